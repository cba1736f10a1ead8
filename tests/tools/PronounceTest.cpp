// Speech into MP3 in memory, and the worker processes that make items side by side.

#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "tests/tools/Mp3Decode.h"
#include "tools/dictd/ClipShape.h"
#include "tools/dictd/Mp3Encoder.h"
#include "tools/dictd/Pronunciation.h"
#include "tools/dictd/Speech.h"
#include "tools/dictd/WorkerProcesses.h"

namespace merolt {
namespace {

// The two voices take their own sample rates; the clip is heard at the speaker's pace
// only when the encoder is told the rate the samples really have.
TEST(PronounceTest, EachVoiceIsHeardAtItsOwnRate) {
    const struct {
        TVoice Voice;
        int Rate;
    } voices[] = {{TVoice::MbEn1, 16000}, {TVoice::ESpeakGb, 22050}};
    double seconds[2] = {};
    for (size_t v = 0; v < 2; ++v) {
        TSpeaker speaker(voices[v].Voice);
        EXPECT_EQ(speaker.SampleRate(), voices[v].Rate) << VoiceName(voices[v].Voice);
        const std::vector<uint8_t> clip = PronunciationClip(speaker, u"dictionary");
        const test::TDecodedMp3 heard = test::DecodeMp3(clip);
        ASSERT_EQ(heard.Rate, kMp3SampleRate);
        ASSERT_EQ(heard.Channels, 1);
        const std::vector<int16_t> shaped =
            ShapeClip(speaker.Speak(u"dictionary"), speaker.SampleRate());
        EXPECT_NEAR(heard.Seconds(), static_cast<double>(shaped.size()) / voices[v].Rate, 0.02)
            << VoiceName(voices[v].Voice);
        seconds[v] = heard.Seconds();
    }
    // Both voices take the word's timing from the same synthesiser: at a wrong rate the
    // MBROLA voice would be over a quarter shorter.
    EXPECT_NEAR(seconds[0] / seconds[1], 1.0, 0.12) << seconds[0] << " s against " << seconds[1];
}

// A tone of a known length, encoded and decoded: the tag frame leads, and the decoder
// gives back exactly the samples encoded, from the first, without the encoder's delay.
TEST(PronounceTest, TheTagTellsTheDecoderWhereTheSoundStartsAndEnds) {
    for (const int length : {1, 575, 8000, 12345}) {
        std::vector<int16_t> tone(static_cast<size_t>(length));
        for (size_t i = 0; i < tone.size(); ++i)
            tone[i] = static_cast<int16_t>(8000 * std::sin(2 * 3.14159265 * 440 * i / 16000.0));
        const std::vector<uint8_t> mp3 = EncodeMp3(tone, 16000);
        // The first frame: sync, MPEG-2 layer III, 16 kbit/s (72 bytes, the smallest that
        // holds the tag), 16 kHz, mono, and in it the tag.
        ASSERT_GT(mp3.size(), 72u);
        EXPECT_EQ(mp3[0], 0xFF);
        EXPECT_EQ(mp3[1] & 0xFE, 0xF2);
        EXPECT_EQ(mp3[2] >> 4, 2);
        EXPECT_EQ((mp3[2] >> 2) & 3, 2);
        EXPECT_EQ(mp3[3] >> 6, 3);
        const std::string first(mp3.begin(), mp3.begin() + 72);
        EXPECT_TRUE(first.find("Info") != std::string::npos ||
                    first.find("Xing") != std::string::npos)
            << length;
        EXPECT_NE(first.find("LAME"), std::string::npos) << length;

        const test::TDecodedMp3 heard = test::DecodeMp3(mp3);
        ASSERT_EQ(heard.Samples.size(), tone.size()) << length;
        if (length < 8000) continue;
        // Sound from the first millisecond on, as loud as the tone.
        int peak = 0;
        for (size_t i = 0; i < 16; ++i) peak = std::max(peak, std::abs(int{heard.Samples[i]}));
        EXPECT_GT(peak, 4000) << length;
    }
}

TEST(PronounceTest, SamplesAtAnotherRateAreResampledTo16kHz) {
    const std::vector<int16_t> second(22050, 3000);
    const test::TDecodedMp3 heard = test::DecodeMp3(EncodeMp3(second, 22050));
    EXPECT_EQ(heard.Rate, 16000);
    EXPECT_NEAR(heard.Seconds(), 1.0, 0.002);
}

// The hiss of s, sh and f lies high, up to the 8 kHz that a 16 kHz clip can carry: the
// coding keeps a 6.5 kHz tone nearly as loud as it was, and cuts only above 7 kHz.
TEST(PronounceTest, TheHissOfSibilantsSurvivesTheCoding) {
    auto heardRms = [](double Frequency) {
        std::vector<int16_t> tone(16000);
        for (size_t i = 0; i < tone.size(); ++i)
            tone[i] =
                static_cast<int16_t>(8000 * std::sin(2 * 3.14159265 * Frequency * i / 16000.0));
        const test::TDecodedMp3 heard = test::DecodeMp3(EncodeMp3(tone, 16000));
        double sum = 0;
        for (int16_t s : heard.Samples) sum += static_cast<double>(s) * s;
        return std::sqrt(sum / static_cast<double>(heard.Samples.size())) / (8000 / std::sqrt(2.0));
    };
    EXPECT_GT(heardRms(1000), 0.8);
    EXPECT_GT(heardRms(6500), 0.7);
    EXPECT_LT(heardRms(7800), 0.3);
}

// A hot-spot must never play silence: the word is then left without one.
TEST(PronounceTest, NothingAudibleIsAnErrorNotASilentClip) {
    TSpeaker speaker(TVoice::MbEn1);
    EXPECT_THROW(PronunciationClip(speaker, u""), ESpeechError);
    EXPECT_FALSE(PronunciationClip(speaker, u"cat").empty());
}

TItemMaker Doubler() {
    return [](size_t I) -> std::vector<uint8_t> {
        if (I % 5 == 3) throw std::runtime_error("no " + std::to_string(I));
        return std::vector<uint8_t>(I * 7 % 300, static_cast<uint8_t>(I));
    };
}

TEST(WorkerProcessesTest, ResultsDoNotDependOnTheNumberOfWorkers) {
    const std::vector<TItemResult> one = MakeInProcesses(40, 1, Doubler);
    for (int jobs : {2, 3, 64}) {
        const std::vector<TItemResult> many = MakeInProcesses(40, jobs, Doubler);
        ASSERT_EQ(many.size(), 40u);
        for (size_t i = 0; i < 40; ++i) {
            EXPECT_EQ(many[i].Ok, i % 5 != 3) << i;
            EXPECT_EQ(many[i].Ok, one[i].Ok) << i;
            EXPECT_EQ(many[i].Bytes, one[i].Bytes) << i;
            EXPECT_EQ(many[i].Error, one[i].Error) << i;
        }
    }
    EXPECT_EQ(one[3].Error, "no 3");
    EXPECT_TRUE(MakeInProcesses(0, 4, Doubler).empty());
}

TEST(WorkerProcessesTest, LargeItemsPassThroughThePipes) {
    auto big = [] {
        return [](size_t I) { return std::vector<uint8_t>(200000 + I, static_cast<uint8_t>(I)); };
    };
    const std::vector<TItemResult> r = MakeInProcesses(6, 2, big);
    for (size_t i = 0; i < 6; ++i)
        EXPECT_EQ(r[i].Bytes, std::vector<uint8_t>(200000 + i, static_cast<uint8_t>(i)));
}

TEST(WorkerProcessesTest, AFailedSetUpOrADeadWorkerIsAnError) {
    auto failing = []() -> TItemMaker { throw std::runtime_error("no voice"); };
    for (int jobs : {1, 2}) {
        try {
            MakeInProcesses(4, jobs, failing);
            ADD_FAILURE() << jobs;
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), "no voice");
        }
    }
    auto dying = [] {
        return [](size_t I) -> std::vector<uint8_t> {
            if (I == 2) ::kill(::getpid(), SIGKILL);
            return {1};
        };
    };
    try {
        MakeInProcesses(4, 2, dying);
        ADD_FAILURE();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "a worker process died of signal 9");
    }
}

TEST(WorkerProcessesTest, WorkersSpeakToo) {
    // The synthesiser carries a little state from word to word (a clip's length varies
    // by a few samples): a clip depends on what its process spoke before, so clips made
    // in different processes are alike, not identical.
    const std::u16string words[] = {u"cat", u"hot dog", u"abide by", u"Łódź"};
    auto speak = [&]() -> TItemMaker {
        auto speaker = std::make_shared<TSpeaker>(TVoice::MbEn1);
        return [speaker, &words](size_t I) { return PronunciationClip(*speaker, words[I]); };
    };
    // Workers first: a process that has spoken forks no speakers.
    const auto there = MakeInProcesses(4, 2, speak);
    const auto here = MakeInProcesses(4, 1, speak);
    for (size_t i = 0; i < 4; ++i) {
        ASSERT_TRUE(here[i].Ok && there[i].Ok) << there[i].Error;
        EXPECT_NEAR(static_cast<double>(there[i].Bytes.size()),
                    static_cast<double>(here[i].Bytes.size()), here[i].Bytes.size() * 0.2)
            << i;
    }
}

}  // namespace
}  // namespace merolt
