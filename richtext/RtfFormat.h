#pragma once
// The formatting that the reader hands to its sinks: the character and paragraph
// properties an entry can carry, resolved (colours as values, fonts as names), so a sink
// never needs the document's tables.

#include <cstdint>
#include <optional>
#include <string_view>

namespace merolt {

struct TRtfColor {
    uint8_t Red = 0;
    uint8_t Green = 0;
    uint8_t Blue = 0;
    bool operator==(const TRtfColor&) const = default;
};

enum class TVerticalAlign : uint8_t { Normal, Super, Sub };

enum class TAlignment : uint8_t { Left, Center, Right, Justify };

// A property left unset here takes the view's font: an entry without a font table, or a
// plain-text entry, shows in the view's own face and size.
struct TCharFormat {
    std::u16string_view FontName;  // empty: the view's face; valid during the sink call only
    uint16_t SizeHalfPoints = 0;   // 0: the view's size
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    bool Strike = false;
    TVerticalAlign Vertical = TVerticalAlign::Normal;
    std::optional<TRtfColor> Color;       // none: the automatic (window text) colour
    std::optional<TRtfColor> Background;  // none: no background
    bool operator==(const TCharFormat&) const = default;
};

// Indents and spacing in twips (1/1440 inch), as the document gives them, already clamped.
struct TParaFormat {
    int32_t LeftIndent = 0;
    int32_t RightIndent = 0;
    int32_t FirstIndent = 0;  // relative to LeftIndent; negative for a hanging indent
    int32_t SpaceBefore = 0;
    int32_t SpaceAfter = 0;
    TAlignment Alignment = TAlignment::Left;
    bool operator==(const TParaFormat&) const = default;
};

}  // namespace merolt
