#pragma once
// The RTF reader behind the entry view: reads a document (the subset of RTF 1.9 that
// entries use, docs/rtf.md) into a sink, keeping its group states on an explicit stack,
// so no input can make it recurse, and bounding every table, skip and value, so no input
// can make it crash or grow without limit.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "RtfSink.h"

namespace merolt {

// Far above what any entry needs; they only bound what hostile input can ask for.
constexpr size_t kRtfMaxDepth = 200;        // groups nested deeper are skipped, text and all
constexpr size_t kRtfMaxFonts = 1000;       // font table entries kept
constexpr size_t kRtfMaxColors = 1000;      // colour table entries kept
constexpr size_t kRtfMaxFontName = 255;     // UTF-16 units kept of a font's name
constexpr int32_t kRtfMaxUnicodeSkip = 16;  // \ucN
constexpr int32_t kRtfMaxIndent = 31680;    // \li \ri \fi \sb \sa, twips: 22 inches
// \fsN in half-points: 2 pt (the least Qt can still shrink for a superscript) to 1638 pt.
constexpr int32_t kRtfMinFontSize = 4;
constexpr int32_t kRtfMaxFontSize = 3276;

// Reads Rtf (8-bit, as the entry view receives it) into Sink, ending with exactly one
// DocumentEnd. Reading stops when the group the document opened with closes; braces left
// open at the end of the input are closed there, with their text kept; a stray closing
// brace at the top is ignored.
void ReadRtf(std::string_view Rtf, TRtfSink& Sink);

}  // namespace merolt
