// The tag frame that leads a clip, made small: a player still hears exactly the samples
// encoded, and a clip that is not what LAME writes is an error, never a broken clip.

#include <gtest/gtest.h>
#include <lame/lame.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <string>

#include "tests/tools/Mp3Decode.h"
#include "tools/dictd/Mp3TagFrame.h"

namespace merolt {
namespace {

// A tone of Length samples as LAME itself writes it, its tag frame in front.
std::vector<uint8_t> LameClip(int Rate, bool Average, size_t Length) {
    std::unique_ptr<lame_global_flags, decltype(&lame_close)> lame(lame_init(), &lame_close);
    lame_set_num_channels(lame.get(), 1);
    lame_set_mode(lame.get(), MONO);
    lame_set_in_samplerate(lame.get(), Rate);
    lame_set_out_samplerate(lame.get(), Rate);
    lame_set_VBR(lame.get(), Average ? vbr_abr : vbr_mtrh);
    if (Average) lame_set_VBR_mean_bitrate_kbps(lame.get(), Rate > 24000 ? 64 : 24);
    EXPECT_GE(lame_init_params(lame.get()), 0);
    std::vector<int16_t> tone(Length);
    for (size_t i = 0; i < Length; ++i)
        tone[i] = static_cast<int16_t>(8000 * std::sin(2 * std::numbers::pi * 440 * i / Rate));
    std::vector<uint8_t> mp3(Length * 5 / 4 + 7200);
    int n = lame_encode_buffer(lame.get(), tone.data(), tone.data(), static_cast<int>(Length),
                               mp3.data(), static_cast<int>(mp3.size()));
    n += lame_encode_flush(lame.get(), mp3.data() + n, static_cast<int>(mp3.size()) - n);
    mp3.resize(static_cast<size_t>(n));
    lame_get_lametag_frame(lame.get(), mp3.data(), mp3.size());
    return mp3;
}

uint32_t BigEndianAt(const std::vector<uint8_t>& Bytes, size_t At) {
    return uint32_t{Bytes[At]} << 24 | uint32_t{Bytes[At + 1]} << 16 |
           uint32_t{Bytes[At + 2]} << 8 | Bytes[At + 3];
}

TEST(Mp3TagFrameTest, TheSmallTagFramePlaysExactlyAsLamesOwn) {
    const struct {
        int Rate;
        bool Average;
        size_t Saved;  // LAME's 64 kbit/s (MPEG-2) or 128 kbit/s (MPEG-1) tag frame...
        size_t Xing;   // ...and where the tag starts: after the header and side information
    } cases[] = {
        {16000, true, 288 - 72, 13}, {16000, false, 288 - 72, 13}, {44100, true, 417 - 104, 21}};
    for (const auto& c : cases) {
        for (const size_t length : {1, 575, 12345}) {
            const std::string what = std::to_string(c.Rate) + " Hz, " + std::to_string(length);
            const std::vector<uint8_t> lame = LameClip(c.Rate, c.Average, length);
            const std::vector<uint8_t> small = CompactTagFrame(lame);
            EXPECT_EQ(lame.size() - small.size(), c.Saved) << what;

            const test::TDecodedMp3 before = test::DecodeMp3(lame);
            const test::TDecodedMp3 after = test::DecodeMp3(small);
            ASSERT_EQ(before.Samples.size(), length) << what;
            EXPECT_EQ(after.Rate, c.Rate) << what;
            EXPECT_EQ(after.Samples, before.Samples) << what;

            // The tag still counts the clip's bytes, in the Xing field and in LAME's.
            EXPECT_EQ(BigEndianAt(small, c.Xing + 12), small.size()) << what;
            const char name[] = "LAME";
            const auto lameName = std::search(small.begin(), small.end(), name, name + 4);
            ASSERT_NE(lameName, small.end()) << what;
            EXPECT_EQ(BigEndianAt(small, static_cast<size_t>(lameName - small.begin()) + 28),
                      small.size())
                << what;
        }
    }
}

TEST(Mp3TagFrameTest, AClipWithoutLamesTagIsAnError) {
    const std::vector<uint8_t> lame = LameClip(16000, true, 8000);
    auto damaged = [&lame](size_t At, const std::string& Bytes) {
        std::vector<uint8_t> clip = lame;
        std::copy(Bytes.begin(), Bytes.end(), clip.begin() + static_cast<std::ptrdiff_t>(At));
        return clip;
    };
    const struct {
        std::vector<uint8_t> Clip;
        const char* Message;
    } cases[] = {
        {{}, "the clip does not start with a layer III frame without CRC"},
        {damaged(0, "ID3"), "the clip does not start with a layer III frame without CRC"},
        {damaged(1, "\xF2"), "the clip does not start with a layer III frame without CRC"},
        {damaged(2, "\xF8"), "the clip's first frame header is invalid"},
        {{lame.begin(), lame.begin() + 200}, "the clip ends inside its first frame"},
        {damaged(13, "Xang"), "the clip's first frame holds no Xing/Info tag"},
        {damaged(13 + 8 + 4 + 4 + 100 + 4, "LOME"), "the clip's tag frame has no LAME extension"},
    };
    for (const auto& c : cases) {
        try {
            CompactTagFrame(c.Clip);
            ADD_FAILURE() << c.Message;
        } catch (const EMp3Error& e) {
            EXPECT_STREQ(e.what(), c.Message);
        }
    }
}

}  // namespace
}  // namespace merolt
