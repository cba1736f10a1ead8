#pragma once
// The binding to the sound library: three entry points and the reference-counted objects
// they hand out. The library is the module merolt_audiere.so over SDL2_mixer, opened at
// run time (AudiereMixer.cpp); SDL2_mixer streams a sound file from disk on its
// own thread; the device "autodetect" is SDL's default output (SDL_AUDIODRIVER picks
// another, as the tests do with "disk" and "dummy").
//
// Nothing here raises. Whatever cannot be had (no sound device, a file that is missing,
// empty or not MP3) comes back as none, and the player built on top stays silent.
//
// Objects start with no reference taken: whoever keeps one calls ref() once and unref()
// when done; the last unref() frees it. GUI thread only.

#include <string>

namespace merolt::audiere {

class RefCounted {
  public:
    virtual void ref() = 0;
    virtual void unref() = 0;

  protected:
    virtual ~RefCounted() = default;
};

// An open output. Sounds made for it keep it open while they exist.
class AudioDevice : public RefCounted {};

// A sound file opened for decoding; handed to AdrOpenSound, which takes it over.
class SampleSource : public RefCounted {};

// One sound on a device. The device plays one sound at a time: starting a sound ends
// the one that played before, which then starts from its beginning when played again.
class OutputStream : public RefCounted {
  public:
    // Starts playback in the background and returns at once; a stopped sound goes on
    // from where it stood, one that played to its end starts again.
    virtual void play() = 0;
    // Stops playback at once; the position stays where it was.
    virtual void stop() = 0;
    // True while the sound plays; false again once it has played to its end.
    virtual bool isPlaying() = 0;
    // Back to the start; a playing sound goes on playing from there.
    virtual void reset() = 0;
    // With false the sound plays once. Takes effect at the next start.
    virtual void setRepeat(bool Repeat) = 0;
};

enum FileFormat { FF_AUTODETECT = 0, FF_MP3 = 4 };

using TAdrOpenDevice = AudioDevice* (*)(const char* Name, const char* Parameters);
using TAdrOpenSampleSource = SampleSource* (*)(const char* FileName, FileFormat Format);
using TAdrOpenSound = OutputStream* (*)(AudioDevice* Device, SampleSource* Source, bool Streaming);

// The entry points, none until LoadAudiere has bound them.
//   AdrOpenDevice("autodetect", ""): the default output, none when there is no device.
//   AdrOpenSampleSource(path, FF_MP3): the file opened for decoding, none when it cannot
//     be opened. The file stays open until the sound made from it is freed.
//   AdrOpenSound(device, source, streaming): a sound over the source, stopped at its
//     start; none when the file does not decode. The source belongs to the sound from
//     then on (a source nobody holds is freed when no sound comes of it). The sound
//     always streams from the file.
extern TAdrOpenDevice AdrOpenDevice;
extern TAdrOpenSampleSource AdrOpenSampleSource;
extern TAdrOpenSound AdrOpenSound;

// Binds the three entry points to those of merolt_audiere.so in the module folder; all
// three stay none when the module, or one of them, is missing. Never raises and reports
// nothing.
void LoadAudiere();

// The folder LoadAudiere opens the module from, set once at start (the program's library
// folder). While none is set, the module is looked for where the system looks for
// libraries.
void SetAudiereFolder(const std::string& Folder);

}  // namespace merolt::audiere
