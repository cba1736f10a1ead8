#pragma once
// The one sound player of the program: one output device for its whole life and at most
// one sound, a file played from disk. Without a sound device, or with a file that does
// not decode, it plays nothing and reports nothing.
//
// The sound library is loaded and the device opened when the first sound is: loading the
// library and finding and opening a sound device can take a tenth of a second (more where
// there is no sound server), which the program's start-up need not wait for.

#include <string>

#include "audio/Audiere.h"

namespace merolt {

class TPlayer {
  public:
    // No sound is open afterwards; the library loads and the device opens with the first
    // sound.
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
    // Loads the library and opens the device the first time it is needed; false when
    // either is missing.
    bool DeviceOpen();

    bool FDeviceTried = false;
    audiere::AudioDevice* FDevice = nullptr;
    audiere::OutputStream* FOutputStream = nullptr;
};

}  // namespace merolt
