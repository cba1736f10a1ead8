#pragma once
// The bounds the reader keeps hostile input within. Far above what any entry needs; they
// only limit what a document can ask for.

#include <cstddef>
#include <cstdint>

namespace merolt {

constexpr size_t kRtfMaxDepth = 200;        // groups nested deeper are skipped, text and all
constexpr size_t kRtfMaxFonts = 1000;       // font table entries kept
constexpr size_t kRtfMaxColors = 1000;      // colour table entries kept
constexpr size_t kRtfMaxFontName = 255;     // UTF-16 units kept of a font's name
constexpr int32_t kRtfMaxUnicodeSkip = 16;  // \ucN
constexpr int32_t kRtfMaxIndent = 31680;    // \li \ri \fi \sb \sa, twips: 22 inches
// \fsN in half-points: 2 pt (the least Qt can still shrink for a superscript) to 1638 pt.
constexpr int32_t kRtfMinFontSize = 4;
constexpr int32_t kRtfMaxFontSize = 3276;

}  // namespace merolt
