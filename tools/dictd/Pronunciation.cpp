#include "tools/dictd/Pronunciation.h"

#include <string>

#include "dictionary/DicFormat.h"

namespace merolt {

std::vector<uint8_t> PronunciationClip(TSpeaker& Speaker, std::u16string_view Word,
                                       const TClipSettings& Settings) {
    const int rate = Speaker.SampleRate();
    const std::vector<int16_t> clip = ShapeClip(Speaker.Speak(Word), rate, Settings.LeadSeconds);
    if (clip.empty()) throw ESpeechError("nothing audible was spoken");
    std::vector<uint8_t> mp3 = EncodeMp3(clip, rate, Settings.Mp3);
    if (mp3.size() > static_cast<size_t>(dicformat::kMaxMediaBytes))
        throw EMp3Error("the recording takes " + std::to_string(mp3.size()) +
                        " bytes, more than a media item holds");
    return mp3;
}

}  // namespace merolt
