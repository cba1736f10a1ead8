#pragma once
// A spoken word made into a clip a learner hears well: the sound starts promptly, ends
// softly after a short pause, and is as loud as every other clip. The synthesiser leaves
// varying silence before a word and often stops in the middle of its last sound.

#include <cstdint>
#include <span>
#include <vector>

namespace merolt {

// A sample below this level counts as silence.
inline constexpr double kClipSilenceDbfs = -40;
// Kept before the first sound, faded in.
inline constexpr double kClipLeadSeconds = 0.010;
// Kept after the last sound: what the synthesiser said there, else silence.
inline constexpr double kClipTailSeconds = 0.070;
// The end of what the synthesiser said fades out over this much.
inline constexpr double kClipFadeSeconds = 0.020;
// The loudness of the speech, from its first to its last sound...
inline constexpr double kClipSpeechRmsDbfs = -20;
// ...unless its peaks would then pass this, a margin below -1 dBFS for the MP3 coding.
inline constexpr double kClipPeakDbfs = -2;

// Pcm is 16-bit mono at SampleRate; the result is too. Pcm without a sound above the
// silence level (or empty) gives an empty clip. LeadSeconds (kClipLeadSeconds unless the
// benchmark tries another) is kept before the first sound.
std::vector<int16_t> ShapeClip(std::span<const int16_t> Pcm, int SampleRate,
                               double LeadSeconds = kClipLeadSeconds);

}  // namespace merolt
