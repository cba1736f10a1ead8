#pragma once
// The one sound player of the program: one output device for its whole life and at most
// one sound, a file played from disk. Without a sound device, or with a file that does
// not decode, it plays nothing and reports nothing.

#include <string>

#include "Audiere.h"

namespace merolt {

class TPlayer {
public:
    // Opens the device; no sound is open afterwards.
    TPlayer();
    // Stops a playing sound at once and lets go of it and of the device.
    ~TPlayer();
    TPlayer(const TPlayer&) = delete;
    TPlayer& operator=(const TPlayer&) = delete;

    // True while the open sound plays.
    bool IsPlaying() const;
    // Stops the open sound and puts it back at its start.
    void Stop();
    // Stops the open sound and lets go of it, and so of its file.
    void Close();
    // Replaces the open sound with the file FileName (a full path in the file system's
    // encoding), stopped at its start, to be played once.
    void Open(const std::string& FileName);
    // Starts the open sound; one that is playing starts again from its beginning.
    void Play();

private:
    audiere::AudioDevice* FDevice = nullptr;
    audiere::OutputStream* FOutputStream = nullptr;
};

}  // namespace merolt
