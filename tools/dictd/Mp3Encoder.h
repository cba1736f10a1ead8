#pragma once
// Speech samples encoded to MP3 in memory with libmp3lame: mono, 16 kHz, a bit rate that
// varies about an average, led by the Xing/LAME tag frame. The tag tells a decoder the
// encoder's delay and padding, so a player starts with the first sample spoken instead of
// some 70 ms of silence, and stops with the last.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "tools/ToolErrors.h"

namespace merolt {

inline constexpr int kMp3SampleRate = 16000;

// How LAME encodes; the defaults are the dictionaries'. The intelligibility benchmark
// tries others.
struct TMp3Settings {
    // The average the frames' bit rates keep to (LAME's ABR)...
    int KilobitsPerSecond = 26;
    // ...or instead a variable rate that keeps to a quality, 0 (best) to 9 (LAME's -V).
    std::optional<double> VbrQuality;
    // LAME's algorithm quality, 0 (best, slowest) to 9 (its -q); unset: LAME's choice for
    // the mode (3 for an average rate).
    std::optional<int> Quality;
    // The lowpass filter's corner in Hz; 0: LAME's choice for the bit rate, -1: none.
    // LAME would cut at 5.9 kHz for this rate, taking much of the hiss of s, sh and f,
    // which lies between 4 and 8 kHz.
    int LowpassHz = 7000;
};

// Pcm is 16-bit mono at SampleRate, which LAME resamples to kMp3SampleRate when they
// differ. EMp3Error when LAME refuses the settings or the samples, or leaves out the tag.
std::vector<uint8_t> EncodeMp3(std::span<const int16_t> Pcm, int SampleRate,
                               const TMp3Settings& Settings = {});

}  // namespace merolt
