#include "tests/audio/SoundFixtures.h"

#include <SDL_mixer.h>
#include <lame/lame.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <numbers>
#include <stdexcept>
#include <thread>

namespace merolt::test {

std::vector<uint8_t> ToneMp3(const std::vector<TTone>& Tones) {
    constexpr int kRate = 44100;
    lame_t lame = lame_init();
    lame_set_num_channels(lame, 1);
    lame_set_in_samplerate(lame, kRate);
    lame_set_mode(lame, MONO);
    lame_set_brate(lame, 64);
    if (lame_init_params(lame) < 0) throw std::runtime_error("LAME refused its parameters");

    std::vector<short> pcm;
    for (const TTone& t : Tones)
        for (int i = 0; i < static_cast<int>(t.Seconds * kRate); ++i)
            pcm.push_back(static_cast<short>(
                t.Amplitude * 32767 * std::sin(2 * std::numbers::pi * t.Frequency * i / kRate)));
    const int count = static_cast<int>(pcm.size());

    std::vector<uint8_t> mp3(static_cast<size_t>(count) * 5 / 4 + 7200 + 7200);
    int size = lame_encode_buffer(lame, pcm.data(), pcm.data(), count, mp3.data(),
                                  static_cast<int>(mp3.size()));
    size += lame_encode_flush(lame, mp3.data() + size, static_cast<int>(mp3.size()) - size);
    mp3.resize(static_cast<size_t>(size));
    // The tag frame at the front tells the decoder the clip's exact length.
    std::vector<uint8_t> tag(2880);
    const size_t tagSize = lame_get_lametag_frame(lame, tag.data(), tag.size());
    if (tagSize > 0 && tagSize <= mp3.size()) std::copy_n(tag.begin(), tagSize, mp3.begin());
    lame_close(lame);
    return mp3;
}

std::vector<uint8_t> ToneMp3(double Seconds, double Amplitude, double Frequency) {
    return ToneMp3({{Seconds, Amplitude, Frequency}});
}

const std::vector<uint8_t>& LoudClip() {
    static const std::vector<uint8_t> clip = ToneMp3(kLoudSeconds, 0.6, 440);
    return clip;
}

const std::vector<uint8_t>& QuietClip() {
    static const std::vector<uint8_t> clip = ToneMp3(kQuietSeconds, 0.25, 660);
    return clip;
}

const std::vector<uint8_t>& LongClip() {
    static const std::vector<uint8_t> clip =
        ToneMp3({{kLongOpeningSeconds, 0.25, 660}, {kLongLoudSeconds, 0.6, 440}});
    return clip;
}

TSoundOutput::TSoundOutput(const std::filesystem::path& File) : FFile(File) {
    ::setenv("SDL_DISKAUDIOFILE", FFile.c_str(), 1);
}

TSoundOutput::~TSoundOutput() {
    ::unsetenv("SDL_DISKAUDIOFILE");
}

bool TSoundOutput::HasFormat() const {
    if (FFrequency > 0) return true;
    Uint16 format = 0;
    if (Mix_QuerySpec(&FFrequency, &format, &FChannels) == 0 || format != AUDIO_S16SYS) {
        FFrequency = 0;
        FChannels = 0;
    }
    return FFrequency > 0;
}

std::vector<int16_t> TSoundOutput::Samples() const {
    const std::vector<uint8_t> bytes = ReadFileBytes(FFile);
    std::vector<int16_t> samples(bytes.size() / 2);
    if (!samples.empty()) std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
    return samples;
}

std::string TSoundOutput::Levels() const {
    if (!HasFormat()) return {};
    const std::vector<int16_t> samples = Samples();
    const size_t window = static_cast<size_t>(FFrequency / 100 * FChannels);
    std::string levels;
    for (size_t at = 0; at + window <= samples.size(); at += window) {
        int peak = 0;
        for (size_t i = at; i < at + window; ++i) peak = std::max(peak, std::abs(int{samples[i]}));
        // The loud clip peaks near 0.6 of full scale, the quiet one near 0.25.
        const double level = peak / 32768.0;
        levels += level < 0.08 ? '-' : level < 0.42 ? 'Q' : 'L';
    }
    return levels;
}

std::vector<TRun> TSoundOutput::Runs() const {
    std::vector<TRun> runs;
    for (char c : Levels()) {
        if (runs.empty() || runs.back().Level != c) runs.push_back({c, 0});
        runs.back().Seconds += 0.01;
    }
    return runs;
}

std::vector<TRun> TSoundOutput::SoundingRuns() const {
    std::vector<TRun> runs;
    for (const TRun& r : Runs())
        if (r.Level != '-') runs.push_back(r);
    return runs;
}

std::vector<TRun> TSoundOutput::PlayedRuns() const {
    std::vector<TRun> runs = Runs();
    while (!runs.empty() && runs.back().Level == '-') runs.pop_back();
    if (!runs.empty() && runs.front().Level == '-') runs.erase(runs.begin());
    return runs;
}

double TSoundOutput::SilenceAfterSound() const {
    const std::vector<TRun> runs = Runs();
    if (runs.size() < 2 || runs.back().Level != '-') return 0;
    return runs.back().Seconds;
}

std::string Shape(const std::vector<TRun>& Runs) {
    std::string shape;
    for (const TRun& r : Runs) shape += r.Level;
    return shape;
}

double TSoundOutput::Seconds(char Level) const {
    const std::string levels = Levels();
    return 0.01 * static_cast<double>(std::count(levels.begin(), levels.end(), Level));
}

double TSoundOutput::SoundingSpan() const {
    if (!HasFormat()) return 0;
    const std::vector<int16_t> samples = Samples();
    auto loud = [](int16_t S) { return std::abs(int{S}) > 327; };
    const auto first = std::find_if(samples.begin(), samples.end(), loud);
    if (first == samples.end()) return 0;
    const auto last = std::find_if(samples.rbegin(), samples.rend(), loud);
    const auto frames = (samples.rend() - last - (first - samples.begin())) / FChannels;
    return static_cast<double>(frames) / FFrequency;
}

bool TSoundOutput::DeviceOpen() {
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    return Mix_QuerySpec(&frequency, &format, &channels) != 0;
}

double TSoundOutput::Length() const {
    return 0.01 * static_cast<double>(Levels().size());
}

bool WaitUntil(const std::function<bool()>& Condition, std::chrono::milliseconds Timeout) {
    const auto end = std::chrono::steady_clock::now() + Timeout;
    while (!Condition()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

std::vector<uint8_t> ReadFileBytes(const std::filesystem::path& File) {
    std::ifstream in(File, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

void WriteFileBytes(const std::filesystem::path& File, const std::vector<uint8_t>& Bytes) {
    std::ofstream out(File, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(Bytes.data()),
              static_cast<std::streamsize>(Bytes.size()));
}

bool FileIsOpen(const std::filesystem::path& File) {
    std::error_code ec;
    const std::filesystem::path target = std::filesystem::weakly_canonical(File, ec);
    for (const auto& fd : std::filesystem::directory_iterator("/proc/self/fd", ec)) {
        std::error_code linkError;
        const std::filesystem::path link = std::filesystem::read_symlink(fd.path(), linkError);
        if (!linkError && (link == target || link.string() == target.string() + " (deleted)"))
            return true;
    }
    return false;
}

}  // namespace merolt::test
