// The pronunciations of a list of words as the dictionary compiler makes them, in every
// voice installed (or those named): one MP3 clip a word, written to OUT_DIR/VOICE/NNN.mp3
// (NNN the word's line, from 000), for the recogniser of intelligibility.sh to score. For
// each voice it prints the time a word takes (speech, shaping and encoding, the MBROLA
// process included) and the clips' size.
//   bench_voice WORDS.txt OUT_DIR [OPTION...] [mb-en1] [espeak-gb]
// The options try other settings than the dictionaries': --rate WPM, --pitch 0-100,
// --lead MS, --kbps N (an average bit rate), --vbr 0-9 (a variable one by quality),
// --quality 0-9 (LAME's -q), --lowpass HZ (-1: none); --unencoded writes the shaped
// samples as NNN.wav instead, as they would be heard without MP3 coding.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <numeric>
#include <stdexcept>
#include <string>
#include <vector>

#include "dictionary/CodePage.h"
#include "tools/dictd/Pronunciation.h"
#include "tools/dictd/VoiceChoice.h"
#include "util/LittleEndian.h"

namespace {

using namespace merolt;
namespace fs = std::filesystem;

struct TOptions {
    TProsody Prosody;
    TClipSettings Clip;
    bool Unencoded = false;
};

// 16-bit mono PCM in a WAV file.
std::vector<uint8_t> Wav(const std::vector<int16_t>& Pcm, int Rate) {
    const auto data = static_cast<uint32_t>(Pcm.size() * 2);
    std::vector<uint8_t> out(44 + data);
    std::memcpy(&out[0], "RIFF", 4);
    PutLE<uint32_t>(&out[4], 36 + data);
    std::memcpy(&out[8], "WAVEfmt ", 8);
    PutLE<uint32_t>(&out[16], 16);
    PutLE<uint16_t>(&out[20], 1);  // PCM
    PutLE<uint16_t>(&out[22], 1);  // mono
    PutLE<uint32_t>(&out[24], static_cast<uint32_t>(Rate));
    PutLE<uint32_t>(&out[28], static_cast<uint32_t>(Rate) * 2);
    PutLE<uint16_t>(&out[32], 2);
    PutLE<uint16_t>(&out[34], 16);
    std::memcpy(&out[36], "data", 4);
    PutLE<uint32_t>(&out[40], data);
    for (size_t i = 0; i < Pcm.size(); ++i) PutLE<int16_t>(&out[44 + 2 * i], Pcm[i]);
    return out;
}

void Speak(TVoice Voice, const std::vector<std::string>& Words, const fs::path& Out,
           const TOptions& Options) {
    fs::create_directories(Out);
    TSpeaker speaker(Voice, Options.Prosody);
    std::vector<double> ms;
    size_t bytes = 0;
    int failed = 0;
    for (size_t i = 0; i < Words.size(); ++i) {
        const auto start = std::chrono::steady_clock::now();
        std::vector<uint8_t> clip;
        try {
            const std::u16string word = Utf8ToWide(Words[i]);
            clip = Options.Unencoded ? Wav(ShapeClip(speaker.Speak(word), speaker.SampleRate(),
                                                     Options.Clip.LeadSeconds),
                                           speaker.SampleRate())
                                     : PronunciationClip(speaker, word, Options.Clip);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "%s: \"%s\": %s\n", VoiceName(Voice).c_str(), Words[i].c_str(),
                         e.what());
            ++failed;
            continue;
        }
        ms.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count());
        bytes += clip.size();
        char name[32];
        std::snprintf(name, sizeof name, "%03zu.%s", i, Options.Unencoded ? "wav" : "mp3");
        std::ofstream(Out / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(clip.data()),
                   static_cast<std::streamsize>(clip.size()));
    }
    std::sort(ms.begin(), ms.end());
    const double n = static_cast<double>(std::max<size_t>(ms.size(), 1));
    const double mean = std::accumulate(ms.begin(), ms.end(), 0.0) / n;
    std::printf(
        "%-10s %zu words, %d failed; per word %.2f ms (median %.2f); clips %.0f bytes on "
        "average\n",
        VoiceName(Voice).c_str(), Words.size(), failed, mean, ms.empty() ? 0 : ms[ms.size() / 2],
        static_cast<double>(bytes) / n);
}

// The option at Argv[I] with its value at Argv[I + 1]; false when Argv[I] is none.
bool TakeOption(int Argc, char** Argv, int& I, TOptions& Options) {
    const std::string name = Argv[I];
    if (name == "--unencoded") {
        Options.Unencoded = true;
        return true;
    }
    if (name.rfind("--", 0) != 0) return false;
    if (I + 1 >= Argc) throw std::invalid_argument(name + " wants a value");
    const std::string text = Argv[++I];
    size_t used = 0;
    double value = 0;
    try {
        value = std::stod(text, &used);
    } catch (const std::logic_error&) {
    }
    if (used == 0 || used != text.size())
        throw std::invalid_argument(name + " wants a number, not \"" + text + "\"");
    TMp3Settings& mp3 = Options.Clip.Mp3;
    if (name == "--rate")
        Options.Prosody.WordsPerMinute = static_cast<int>(value);
    else if (name == "--pitch")
        Options.Prosody.Pitch = static_cast<int>(value);
    else if (name == "--lead")
        Options.Clip.LeadSeconds = value / 1000;
    else if (name == "--kbps")
        mp3.KilobitsPerSecond = static_cast<int>(value);
    else if (name == "--vbr")
        mp3.VbrQuality = value;
    else if (name == "--quality")
        mp3.Quality = static_cast<int>(value);
    else if (name == "--lowpass")
        mp3.LowpassHz = static_cast<int>(value);
    else
        throw std::invalid_argument("no option " + name);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fputs("usage: bench_voice WORDS.txt OUT_DIR [OPTION...] [mb-en1] [espeak-gb]\n",
                   stderr);
        return 2;
    }
    std::vector<std::string> words;
    std::ifstream in(argv[1]);
    for (std::string w; std::getline(in, w);)
        if (!w.empty()) words.push_back(w);
    TOptions options;
    std::vector<TVoice> voices;
    try {
        for (int i = 3; i < argc; ++i) {
            if (TakeOption(argc, argv, i, options)) continue;
            const auto v = VoiceByName(argv[i]);
            if (!v) throw std::invalid_argument(std::string("no voice ") + argv[i]);
            voices.push_back(*v);
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_voice: %s\n", e.what());
        return 2;
    }
    // Every voice installed; the probe runs before this process speaks.
    if (voices.empty())
        for (TVoice v : {TVoice::MbEn1, TVoice::ESpeakGb})
            if (VoiceInstalled(v)) voices.push_back(v);
    try {
        for (TVoice v : voices) Speak(v, words, fs::path(argv[2]) / VoiceName(v), options);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_voice: %s\n", e.what());
        return 2;
    }
    return 0;
}
