#include "tools/dictd/Speech.h"

#include <espeak-ng/espeak_ng.h>
#include <espeak-ng/speak_lib.h>
#include <unistd.h>

#include <utility>

#include "dictionary/CodePage.h"

namespace merolt {
namespace {

// Samples arrive through a callback; user_data on each event points at the target.
int Collect(short* Samples, int Count, espeak_EVENT* Events) {
    if (Samples == nullptr || Count <= 0) return 0;
    auto* out = static_cast<std::vector<int16_t>*>(Events->user_data);
    out->insert(out->end(), Samples, Samples + Count);
    return 0;
}

// libespeak-ng 1.51 cannot start again once terminated (the next espeak_Terminate hangs),
// so it starts once per process and stays until the process ends.
pid_t GEngineProcess = 0;

int StartEngine() {
    static int rate = 0;
    if (GEngineProcess == 0) {
        rate = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, espeakINITIALIZE_DONT_EXIT);
        GEngineProcess = ::getpid();
    } else if (GEngineProcess != ::getpid()) {
        // A copy of the parent's library would talk to the parent's MBROLA process.
        throw ESpeechError("libespeak-ng was started before this process was forked");
    }
    return rate;
}

// The library speaks with one voice at a time for the whole process; speakers of other
// voices (or paces) take turns by selecting theirs again.
std::optional<std::pair<TVoice, TProsody>> GSelected;

espeak_ERROR LoadVoice(TVoice Voice) {
    if (Voice == TVoice::MbEn1) {
        // By name: with the MBROLA voice installed, British English still resolves to the
        // library's own voice.
        return espeak_SetVoiceByName("mb-en1");
    }
    // By language, since "en-gb" is no voice name; the voice file is lang/gmw/en.
    espeak_VOICE voice{};
    voice.languages = "en-gb";
    return espeak_SetVoiceByProperties(&voice);
}

void Select(TVoice Voice, TProsody Prosody) {
    if (GSelected == std::pair(Voice, Prosody)) return;
    GSelected.reset();
    if (LoadVoice(Voice) != EE_OK)
        throw EVoiceMissing("the voice " + VoiceName(Voice) + " cannot be loaded (" +
                            VoicePackages(Voice) + ")");
    espeak_SetParameter(espeakRATE, Prosody.WordsPerMinute, 0);
    espeak_SetParameter(espeakPITCH, Prosody.Pitch, 0);
    GSelected = std::pair(Voice, Prosody);
}

}  // namespace

std::string VoiceName(TVoice Voice) {
    return Voice == TVoice::MbEn1 ? "mb-en1" : "espeak-gb";
}

std::optional<TVoice> VoiceByName(std::string_view Name) {
    for (TVoice v : {TVoice::MbEn1, TVoice::ESpeakGb})
        if (Name == VoiceName(v)) return v;
    return std::nullopt;
}

std::string VoicePackages(TVoice Voice) {
    return Voice == TVoice::MbEn1 ? "Debian packages mbrola and mbrola-en1"
                                  : "Debian package espeak-ng-data";
}

bool SpeechStartedHere() {
    return GEngineProcess == ::getpid();
}

TSpeaker::TSpeaker(TVoice Voice, TProsody Prosody) : FVoice(Voice), FProsody(Prosody) {
    if (StartEngine() <= 0)
        throw ESpeechError("libespeak-ng cannot start (is espeak-ng-data installed?)");
    espeak_SetSynthCallback(Collect);
    Select(FVoice, FProsody);
    FSampleRate = espeak_ng_GetSampleRate();
}

std::vector<int16_t> TSpeaker::Speak(std::u16string_view Text) {
    Select(FVoice, FProsody);
    std::vector<int16_t> samples;
    const std::string utf8 = WideToUtf8(Text);
    const espeak_ERROR rc = espeak_Synth(utf8.c_str(), utf8.size() + 1, 0, POS_CHARACTER, 0,
                                         espeakCHARS_UTF8, nullptr, &samples);
    if (rc != EE_OK)
        throw ESpeechError("libespeak-ng cannot speak \"" + utf8 + "\" (error " +
                           std::to_string(static_cast<int>(rc)) + ")");
    return samples;
}

}  // namespace merolt
