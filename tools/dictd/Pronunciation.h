#pragma once
// A word spoken, shaped and encoded: the clip that a media item of a dictionary holds.
// The compiler and the intelligibility benchmark make their clips through this one path.

#include <cstdint>
#include <string_view>
#include <vector>

#include "tools/dictd/ClipShape.h"
#include "tools/dictd/Mp3Encoder.h"
#include "tools/dictd/Speech.h"

namespace merolt {

// How a spoken word becomes a clip; the defaults are the dictionaries'.
struct TClipSettings {
    double LeadSeconds = kClipLeadSeconds;
    TMp3Settings Mp3;
};

// ESpeechError or EMp3Error when the word cannot be spoken, nothing audible comes of it,
// or its clip is larger than a media item holds.
std::vector<uint8_t> PronunciationClip(TSpeaker& Speaker, std::u16string_view Word,
                                       const TClipSettings& Settings = {});

}  // namespace merolt
