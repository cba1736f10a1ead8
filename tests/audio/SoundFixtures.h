#pragma once
// What the sound tests share: MP3 clips encoded on the spot, SDL's disk driver as the
// sound device with its output read back, and waiting for the player's thread.
//
// The clips are sine tones of two loudness levels, so the output tells which clip played
// and for how long, in sample counts: nothing here depends on how fast the machine is.
//
// The disk driver writes through the C library's buffer, 4 KiB at a time (128 ms at the
// mixer's 16 kHz mono), so while the device is open the file lags behind what has been
// played. A test therefore never compares what the file holds at two moments of the
// playing: it waits for a state of the output that more output can only confirm, and
// judges the whole output once the device has closed (the file is complete then).

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace merolt::test {

// One stretch of a clip: a sine tone, Amplitude a fraction of full scale.
struct TTone {
    double Seconds;
    double Amplitude;
    double Frequency;
};

// A mono MP3 (LAME, 44.1 kHz) of the tones one after the other.
std::vector<uint8_t> ToneMp3(const std::vector<TTone>& Tones);
std::vector<uint8_t> ToneMp3(double Seconds, double Amplitude, double Frequency);

// The clips of the tests: a loud 0.8 s one, a quiet 0.4 s one, and a long one that opens
// with 0.3 s at the quiet level and goes on loud for 6 s. The long clip is for cutting
// short: the sound is still on whenever a test gets to stop it, however slowly the test
// runs, and its quiet opening shows in the output wherever it starts again.
const std::vector<uint8_t>& LoudClip();
const std::vector<uint8_t>& QuietClip();
const std::vector<uint8_t>& LongClip();
inline constexpr double kLoudSeconds = 0.8;
inline constexpr double kQuietSeconds = 0.4;
inline constexpr double kLongOpeningSeconds = 0.3;
inline constexpr double kLongLoudSeconds = 6;

// A stretch of the output at one level: 'L' the loud clip, 'Q' the quiet one, '-' silence.
struct TRun {
    char Level;
    double Seconds;
};

// SDL's disk driver as the device, writing into File for the life of the object.
class TSoundOutput {
  public:
    explicit TSoundOutput(const std::filesystem::path& File);
    ~TSoundOutput();
    TSoundOutput(const TSoundOutput&) = delete;
    TSoundOutput& operator=(const TSoundOutput&) = delete;

    // Whether the device's format is known: it is read the first time it is asked for
    // while the device is open (the player opens its device with its first sound).
    bool HasFormat() const;

    // The level of each 10 ms of output so far.
    std::string Levels() const;
    // Levels() in runs, the silence between clips included.
    std::vector<TRun> Runs() const;
    // The runs that sound, in order.
    std::vector<TRun> SoundingRuns() const;
    // The runs from the first that sounds to the last, the silences between included.
    std::vector<TRun> PlayedRuns() const;
    // Seconds of silence after the last sound, none before any sound.
    double SilenceAfterSound() const;
    // Seconds of output at Level so far.
    double Seconds(char Level) const;
    // Seconds of output so far, sounding or not.
    double Length() const;
    // Seconds from the first sample above -40 dBFS to the last, to the sample.
    double SoundingSpan() const;
    // Whether a sound device is open in this process: once none is, the file is complete.
    static bool DeviceOpen();

  private:
    std::vector<int16_t> Samples() const;

    std::filesystem::path FFile;
    mutable int FFrequency = 0;
    mutable int FChannels = 0;
};

// The levels of Runs, a letter each: "QL-Q".
std::string Shape(const std::vector<TRun>& Runs);

// Polls Condition until it holds or Timeout passes; whether it held. The timeout is a
// safety net far above what any wait here needs.
bool WaitUntil(const std::function<bool()>& Condition,
               std::chrono::milliseconds Timeout = std::chrono::seconds(20));

std::vector<uint8_t> ReadFileBytes(const std::filesystem::path& File);
void WriteFileBytes(const std::filesystem::path& File, const std::vector<uint8_t>& Bytes);

// Whether a descriptor of this process refers to File.
bool FileIsOpen(const std::filesystem::path& File);

}  // namespace merolt::test
