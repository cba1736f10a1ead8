#include "tools/dictd/ClipShape.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace merolt {
namespace {

constexpr double kFullScale = 32768.0;

double FromDbfs(double Dbfs) {
    return kFullScale * std::pow(10.0, Dbfs / 20.0);
}

size_t Samples(double Seconds, int SampleRate) {
    return static_cast<size_t>(std::lround(Seconds * SampleRate));
}

// First and one past the last sample at or above Level; an empty range when none is.
std::pair<size_t, size_t> Sounding(std::span<const int16_t> Pcm, double Level) {
    auto loud = [Level](int16_t S) { return std::abs(int{S}) >= Level; };
    const auto first = std::find_if(Pcm.begin(), Pcm.end(), loud);
    if (first == Pcm.end()) return {0, 0};
    const auto last = std::find_if(Pcm.rbegin(), Pcm.rend(), loud);
    return {static_cast<size_t>(first - Pcm.begin()), static_cast<size_t>(Pcm.rend() - last)};
}

// The gain that brings the speech to its loudness, held back where its peaks would pass
// theirs. The speech is judged relative to its own peak, before any gain.
double SpeechGain(std::span<const int16_t> Pcm) {
    int peak = 0;
    for (int16_t s : Pcm) peak = std::max(peak, std::abs(int{s}));
    if (peak == 0) return 0;
    const auto [from, to] = Sounding(Pcm, peak * FromDbfs(kClipSilenceDbfs) / kFullScale);
    double sum = 0;
    for (size_t i = from; i < to; ++i) sum += static_cast<double>(Pcm[i]) * Pcm[i];
    const double rms = std::sqrt(sum / static_cast<double>(to - from));
    return std::min(FromDbfs(kClipSpeechRmsDbfs) / rms, FromDbfs(kClipPeakDbfs) / peak);
}

int16_t Scaled(double Sample) {
    return static_cast<int16_t>(std::clamp(std::lround(Sample), -32768L, 32767L));
}

}  // namespace

std::vector<int16_t> ShapeClip(std::span<const int16_t> Pcm, int SampleRate, double LeadSeconds) {
    const double gain = SpeechGain(Pcm);
    std::vector<int16_t> loud(Pcm.size());
    std::transform(Pcm.begin(), Pcm.end(), loud.begin(),
                   [gain](int16_t S) { return Scaled(S * gain); });
    const auto [onset, end] = Sounding(loud, FromDbfs(kClipSilenceDbfs));
    if (onset == end) return {};

    const size_t lead = std::min(onset, Samples(LeadSeconds, SampleRate));
    const size_t start = onset - lead;
    const size_t length = end + Samples(kClipTailSeconds, SampleRate) - start;
    const size_t spoken = std::min(loud.size(), start + length) - start;
    std::vector<int16_t> clip(length, 0);
    std::copy_n(loud.begin() + static_cast<std::ptrdiff_t>(start), spoken, clip.begin());

    for (size_t i = 0; i < lead; ++i)
        clip[i] = Scaled(clip[i] * static_cast<double>(i) / static_cast<double>(lead));
    const size_t fade = std::min(spoken, Samples(kClipFadeSeconds, SampleRate));
    for (size_t i = 0; i < fade; ++i) {
        int16_t& s = clip[spoken - 1 - i];
        s = Scaled(s * static_cast<double>(i) / static_cast<double>(fade));
    }
    return clip;
}

}  // namespace merolt
