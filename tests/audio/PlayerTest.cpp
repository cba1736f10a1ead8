// The sound player over the library, heard through SDL's disk driver: playing once to the
// end, starting again, stopping, replacing a sound, files that do not decode, no device,
// no sound module.

#include <SDL.h>
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <QFile>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "audio/QPlayer.h"
#include "folders/ProgramFolder.h"
#include "tests/audio/SoundFixtures.h"
#include "tests/common/TempDir.h"

namespace merolt {
namespace {

using test::TSoundOutput;
using test::WaitUntil;

// Sample counts round to 10 ms windows, and the decoder adds or trims a few milliseconds
// at the ends of a clip.
constexpr double kSlack = 0.06;

class PlayerTest : public ::testing::Test {
  protected:
    test::TTempDir Dir;
    TSoundOutput Output{Dir.Path() / "output.raw"};
    std::unique_ptr<TPlayer> Player;
    std::string Loud = Dir.File("loud.mp3");
    std::string Quiet = Dir.File("quiet.mp3");
    std::string Long = Dir.File("long.mp3");

    void SetUp() override {
        test::WriteFileBytes(Loud, test::LoudClip());
        test::WriteFileBytes(Quiet, test::QuietClip());
        test::WriteFileBytes(Long, test::LongClip());
        Player = std::make_unique<TPlayer>();
    }

    // A new player neither opens the file nor plays it, and takes every command.
    void ExpectSilentPlayer() {
        TPlayer silent;
        silent.Open(Loud);
        EXPECT_FALSE(test::FileIsOpen(Loud));
        silent.Play();
        EXPECT_FALSE(silent.IsPlaying());
        silent.Stop();
        silent.Close();
    }
    // Waits until Seconds of Level have gone out.
    void WaitFor(char Level, double Seconds) {
        ASSERT_TRUE(WaitUntil([&] { return Output.Seconds(Level) >= Seconds; }));
    }
    // The device is open while a sound plays: its format is read then, for the output
    // to be read after the device has closed.
    void WaitForEnd() {
        ASSERT_TRUE(Output.HasFormat());
        ASSERT_TRUE(WaitUntil([&] { return !Player->IsPlaying(); }));
    }
    // Waits until Seconds of silence have followed the last sound.
    void WaitForSilence(double Seconds) {
        ASSERT_TRUE(WaitUntil([&] { return Output.SilenceAfterSound() >= Seconds; }));
    }
    // Waits until Count stretches of sound have gone out, or the sound has ended.
    void WaitForSounds(size_t Count) {
        ASSERT_TRUE(Output.HasFormat());
        ASSERT_TRUE(WaitUntil(
            [&] { return Output.SoundingRuns().size() >= Count || !Player->IsPlaying(); }));
    }
    // Lets the device write Seconds more of output, whatever it holds.
    void Listen(double Seconds) {
        const double until = Output.Length() + Seconds;
        ASSERT_TRUE(WaitUntil([&] { return Output.Length() >= until; }));
    }
};

TEST_F(PlayerTest, PlaysAClipOnceToItsEnd) {
    Player->Open(Loud);
    EXPECT_FALSE(Player->IsPlaying());  // opened stopped
    Player->Play();
    WaitForEnd();
    Listen(0.1);
    Player.reset();  // closes the device: the output is complete

    const auto runs = Output.SoundingRuns();
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].Level, 'L');
    EXPECT_NEAR(runs[0].Seconds, test::kLoudSeconds, kSlack);
}

// The long clip is cut short in each of these: the quiet opening, then less than the loud
// part, is what came out before the command. Its opening once more after the command is
// the sound started again from its beginning.

TEST_F(PlayerTest, PlayWhilePlayingStartsTheSoundAgainFromItsBeginning) {
    Player->Open(Long);
    Player->Play();
    WaitFor('L', 0.2);
    Player->Play();
    EXPECT_TRUE(Player->IsPlaying());
    WaitForSounds(4);
    Player.reset();

    const auto runs = Output.PlayedRuns();
    ASSERT_EQ(test::Shape(runs).substr(0, 4), "QLQL");
    EXPECT_LT(runs[1].Seconds, test::kLongLoudSeconds - 1);
    EXPECT_NEAR(runs[2].Seconds, test::kLongOpeningSeconds, kSlack);
}

TEST_F(PlayerTest, StopHoldsTheSoundAtItsStart) {
    Player->Open(Long);
    Player->Play();
    WaitFor('L', 0.2);
    Player->Stop();
    EXPECT_FALSE(Player->IsPlaying());
    WaitForSilence(0.3);  // a sound that went on would first play to its end

    Player->Play();  // from the start
    EXPECT_TRUE(Player->IsPlaying());
    WaitForSounds(4);
    Player.reset();

    const auto runs = Output.PlayedRuns();
    ASSERT_EQ(test::Shape(runs).substr(0, 5), "QL-QL");
    EXPECT_LT(runs[1].Seconds, test::kLongLoudSeconds - 1);
    EXPECT_NEAR(runs[3].Seconds, test::kLongOpeningSeconds, kSlack);
}

TEST_F(PlayerTest, OpenStopsTheSoundAndLetsGoOfItsFile) {
    Player->Open(Long);
    Player->Play();
    WaitFor('L', 0.1);
    EXPECT_TRUE(test::FileIsOpen(Long));  // streamed from disk

    Player->Open(Quiet);
    EXPECT_FALSE(Player->IsPlaying());
    EXPECT_FALSE(test::FileIsOpen(Long));
    EXPECT_TRUE(test::FileIsOpen(Quiet));
    WaitForSilence(0.3);

    Player->Close();
    EXPECT_FALSE(test::FileIsOpen(Quiet));
    EXPECT_FALSE(Player->IsPlaying());
    Player->Play();  // nothing open: nothing plays
    EXPECT_FALSE(Player->IsPlaying());
    Listen(0.1);
    Player.reset();

    const auto runs = Output.PlayedRuns();
    ASSERT_EQ(test::Shape(runs), "QL");
    EXPECT_LT(runs[1].Seconds, test::kLongLoudSeconds - 1);
}

TEST_F(PlayerTest, FilesThatDoNotDecodePlayNothing) {
    const std::string missing = Dir.File("missing.mp3");
    const std::vector<uint8_t> text = {'n', 'o', 't', ' ', 'a', 'n', ' ', 'M', 'P', '3', '\n'};
    std::vector<uint8_t> noise(5000);
    uint32_t seed = 12345;
    for (uint8_t& b : noise) b = static_cast<uint8_t>((seed = seed * 1103515245 + 12345) >> 16);
    struct {
        const char* Name;
        std::vector<uint8_t> Bytes;
    } files[] = {{"empty.mp3", {}}, {"text.mp3", text}, {"noise.mp3", noise}};
    for (const auto& f : files) test::WriteFileBytes(Dir.File(f.Name), f.Bytes);

    for (const std::string& file : {Dir.File("empty.mp3"), Dir.File("text.mp3"),
                                    Dir.File("noise.mp3"), missing, Dir.File("")}) {
        Player->Open(file);
        Player->Play();
        EXPECT_FALSE(Player->IsPlaying()) << file;
        EXPECT_FALSE(test::FileIsOpen(file)) << file;
    }
    Listen(0.3);
    EXPECT_EQ(Output.SoundingRuns().size(), 0u);

    // The player is whole: the next good file plays.
    Player->Open(Long);
    Player->Play();
    EXPECT_TRUE(Player->IsPlaying());
}

TEST_F(PlayerTest, ATruncatedClipPlaysWhatItHolds) {
    std::vector<uint8_t> half = test::LoudClip();
    half.resize(half.size() / 2);
    test::WriteFileBytes(Loud, half);
    Player->Open(Loud);
    Player->Play();
    WaitForEnd();
    Player.reset();
    EXPECT_GT(Output.Seconds('L'), 0.2);
    EXPECT_LT(Output.Seconds('L'), test::kLoudSeconds - 0.2);
}

TEST_F(PlayerTest, WithoutASoundDeviceThePlayerIsSilent) {
    Player.reset();
    const char* old = std::getenv("SDL_AUDIODRIVER");
    const std::string saved = old ? old : "";
    ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    ExpectSilentPlayer();
    ::setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
}

TEST_F(PlayerTest, WithoutTheSoundModuleThePlayerIsSilentUntilItIsBack) {
    Player.reset();
    // A library that is not the module: it loads, but has none of the entry points.
    Dl_info sdl{};
    ASSERT_NE(dladdr(reinterpret_cast<void*>(&SDL_Init), &sdl), 0);
    const struct {
        const char* Folder;
        const char* CopyOf;  // copied in as merolt_audiere.so
        const char* Text;    // written as merolt_audiere.so
    } cases[] = {
        {"empty", nullptr, nullptr},
        {"text", nullptr, "not a library"},
        {"other", sdl.dli_fname, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Folder);
        const auto folder = Dir.Path() / c.Folder;
        std::filesystem::create_directories(folder);
        if (c.CopyOf != nullptr) std::filesystem::copy_file(c.CopyOf, folder / "merolt_audiere.so");
        if (c.Text != nullptr)
            test::WriteFileBytes(folder / "merolt_audiere.so",
                                 {c.Text, c.Text + std::char_traits<char>::length(c.Text)});
        audiere::SetAudiereFolder(folder.string());
        ExpectSilentPlayer();
    }
    audiere::SetAudiereFolder(QFile::encodeName(ProgramLibraryFolder()).toStdString());
    TPlayer back;
    back.Open(Loud);
    back.Play();
    EXPECT_TRUE(back.IsPlaying());
}

}  // namespace
}  // namespace merolt
