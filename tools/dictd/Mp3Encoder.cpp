#include "tools/dictd/Mp3Encoder.h"

#include <lame/lame.h>

#include <algorithm>
#include <memory>
#include <string>

#include "tools/dictd/Mp3TagFrame.h"

namespace merolt {

std::vector<uint8_t> EncodeMp3(std::span<const int16_t> Pcm, int SampleRate,
                               const TMp3Settings& Settings) {
    std::unique_ptr<lame_global_flags, decltype(&lame_close)> lame(lame_init(), &lame_close);
    if (!lame) throw EMp3Error("LAME cannot start");
    lame_global_flags* g = lame.get();
    lame_set_num_channels(g, 1);
    lame_set_mode(g, MONO);
    lame_set_in_samplerate(g, SampleRate);
    lame_set_out_samplerate(g, kMp3SampleRate);
    // A variable bit rate: at 16 kHz a constant rate below 40 kbit/s leaves no room for
    // the tag in a frame, and LAME then leaves it out without a word.
    if (Settings.VbrQuality) {
        lame_set_VBR(g, vbr_mtrh);
        lame_set_VBR_quality(g, static_cast<float>(*Settings.VbrQuality));
    } else {
        lame_set_VBR(g, vbr_abr);
        lame_set_VBR_mean_bitrate_kbps(g, Settings.KilobitsPerSecond);
    }
    if (Settings.Quality) lame_set_quality(g, *Settings.Quality);
    if (Settings.LowpassHz != 0) lame_set_lowpassfreq(g, Settings.LowpassHz);
    lame_set_bWriteVbrTag(g, 1);
    if (lame_init_params(g) < 0)
        throw EMp3Error("LAME refuses mono " + std::to_string(SampleRate) + " Hz at " +
                        std::to_string(Settings.KilobitsPerSecond) + " kbit/s");

    // LAME's own bound for its output buffer: 1.25 times the samples plus 7,200 bytes
    // (counted at the output rate, never above the input's when LAME resamples down).
    const size_t samples = Pcm.size() * std::max(kMp3SampleRate, SampleRate) / SampleRate;
    std::vector<uint8_t> mp3(samples * 5 / 4 + 7200);
    // Mono: LAME reads the left channel only, but wants a right pointer all the same.
    const int n = lame_encode_buffer(g, Pcm.data(), Pcm.data(), static_cast<int>(Pcm.size()),
                                     mp3.data(), static_cast<int>(mp3.size()));
    if (n < 0) throw EMp3Error("LAME cannot encode (error " + std::to_string(n) + ")");
    const int tail = lame_encode_flush(g, mp3.data() + n, static_cast<int>(mp3.size()) - n);
    if (tail < 0) throw EMp3Error("LAME cannot finish (error " + std::to_string(tail) + ")");
    mp3.resize(static_cast<size_t>(n + tail));

    // The first frame was kept free for the tag, which LAME can fill in only now that it
    // has seen every frame; in a file it would seek back, here the clip is in memory.
    uint8_t tag[2880];
    const size_t tagSize = lame_get_lametag_frame(g, tag, sizeof tag);
    if (tagSize == 0 || tagSize > sizeof tag || tagSize > mp3.size())
        throw EMp3Error("LAME left out the tag frame");
    std::copy_n(tag, tagSize, mp3.begin());
    return CompactTagFrame(mp3);
}

}  // namespace merolt
