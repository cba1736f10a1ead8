#pragma once
// The tag frame that leads every clip, made as small as a frame can be.
//
// LAME writes its Xing/LAME tag into a frame of 64 kbit/s whatever the clip's own rate:
// 288 bytes at 16 kHz, a tenth of a clip of a word, most of it a seek table of 100 bytes
// and zeros. A clip of a second or two is never seeked in, so the table goes; the rest
// (the Xing fields and LAME's extension with the encoder's delay and padding) then fits
// a 16 kbit/s frame of 72 bytes, and a decoder still starts with the first sample and
// stops with the last. Byte layout: docs/clip-format.md.

#include <cstdint>
#include <span>
#include <vector>

#include "tools/ToolErrors.h"

namespace merolt {

// Mp3 starts with LAME's tag frame; the result is the same clip led by the smallest frame
// that holds the tag without its seek table, the byte counts in the tag brought down by
// what the frame lost and the tag's checksum made again. EMp3Error when the first frame is
// no layer III Xing/Info frame with LAME's extension.
std::vector<uint8_t> CompactTagFrame(std::span<const uint8_t> Mp3);

}  // namespace merolt
