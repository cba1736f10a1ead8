#pragma once
// English words spoken by libespeak-ng into memory, in one of its British English voices.
// libespeak-ng keeps its state in globals and is not thread-safe: speakers of one process
// must speak from one thread (the compiler speaks in several processes, never threads),
// and a process that has spoken must not fork speakers: the copies would share its MBROLA
// process. A speaker in such a copy refuses with ESpeechError.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/ToolErrors.h"

namespace merolt {

enum class TVoice {
    MbEn1,     // libespeak-ng driving the MBROLA diphone voice en1 (Debian mbrola, mbrola-en1)
    ESpeakGb,  // libespeak-ng's own formant voice for British English
};

// "mb-en1", "espeak-gb": the names dicbuild takes and prints.
std::string VoiceName(TVoice Voice);
std::optional<TVoice> VoiceByName(std::string_view Name);
// Where the voice comes from, for a message that tells the user what to install.
std::string VoicePackages(TVoice Voice);

// Whether this process has started the library (a speaker has been made here).
bool SpeechStartedHere();

// How fast and how high a voice speaks; the defaults are the dictionaries'. The
// intelligibility benchmark tries others.
struct TProsody {
    // A little slower than conversation, as a learner wants to hear a word.
    int WordsPerMinute = 150;
    // libespeak-ng's base pitch, 0 to 100; 50 is the voice's own.
    int Pitch = 50;
    bool operator==(const TProsody&) const = default;
};

class TSpeaker {
  public:
    // EVoiceMissing when the voice cannot be loaded, ESpeechError when the library cannot.
    explicit TSpeaker(TVoice Voice, TProsody Prosody = {});
    TSpeaker(const TSpeaker&) = delete;
    TSpeaker& operator=(const TSpeaker&) = delete;

    TVoice Voice() const { return FVoice; }
    // The rate of the voice's samples; the MBROLA voice has its own, whatever rate the
    // library started with.
    int SampleRate() const { return FSampleRate; }

    // Text spoken as 16-bit mono samples at SampleRate. ESpeechError when synthesis fails.
    std::vector<int16_t> Speak(std::u16string_view Text);

  private:
    TVoice FVoice;
    TProsody FProsody;
    int FSampleRate = 0;
};

}  // namespace merolt
