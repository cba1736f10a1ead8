// The module merolt_audiere.so: the sound library's three entry points over SDL2_mixer,
// exported by their plain names for LoadAudiere (Audiere.cpp) to find.

#include <SDL.h>
#include <SDL_mixer.h>

#include "audio/Audiere.h"

namespace merolt::audiere {
namespace {

// The sample rate of the dictionaries' pronunciations (docs/content.md).
constexpr int kPronunciationRate = 16000;

// The library's objects count their own references and free themselves at the last
// unref(), so their owners never delete them.
template <typename TInterface>
class TCounted : public TInterface {
  public:
    void ref() override { ++FCount; }
    void unref() override {
        if (--FCount == 0) delete this;
    }

  private:
    int FCount = 0;
};

// A reference held for the length of a scope.
template <typename T>
class TScopedRef {
  public:
    explicit TScopedRef(T* Object) : FObject(Object) {
        if (FObject != nullptr) FObject->ref();
    }
    ~TScopedRef() {
        if (FObject != nullptr) FObject->unref();
    }
    TScopedRef(const TScopedRef&) = delete;
    TScopedRef& operator=(const TScopedRef&) = delete;

  private:
    T* FObject;
};

// SDL's audio subsystem and the mixer, open while the device exists.
class TMixerDevice final : public TCounted<AudioDevice> {
  public:
    ~TMixerDevice() override {
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
};

class TFileSource final : public TCounted<SampleSource> {
  public:
    TFileSource(SDL_RWops* File, FileFormat Format) : FFile(File), FFormat(Format) {}
    ~TFileSource() override {
        if (FFile != nullptr) SDL_RWclose(FFile);
    }

    // The decoder over the file, which takes the file with it (and closes it when it
    // fails); none when the file does not decode. Once only.
    Mix_Music* TakeMusic() {
        SDL_RWops* file = FFile;
        FFile = nullptr;
        if (file == nullptr) return nullptr;
        return Mix_LoadMUSType_RW(file, FFormat == FF_MP3 ? MUS_MP3 : MUS_NONE, SDL_TRUE);
    }

  private:
    SDL_RWops* FFile;
    FileFormat FFormat;
};

class TMixerSound;

// The mixer has one music channel: the sound that started on it last. Mixer calls about
// the playing music are made only on behalf of that sound.
TMixerSound* GStarted = nullptr;

class TMixerSound final : public TCounted<OutputStream> {
  public:
    TMixerSound(TMixerDevice* Device, Mix_Music* Music) : FDevice(Device), FMusic(Music) {
        FDevice->ref();
    }
    ~TMixerSound() override {
        if (Started()) GStarted = nullptr;
        // Frees the decoder, halting it first when it plays, and closes the file.
        Mix_FreeMusic(FMusic);
        FDevice->unref();
    }

    void play() override {
        if (Started() && Mix_PlayingMusic() != 0) {
            if (Mix_PausedMusic() != 0) Mix_ResumeMusic();
            return;
        }
        GStarted = this;
        Mix_PlayMusic(FMusic, FRepeat ? -1 : 0);
    }

    void stop() override {
        if (Started() && Mix_PlayingMusic() != 0) Mix_PauseMusic();
    }

    bool isPlaying() override {
        return Started() && Mix_PlayingMusic() != 0 && Mix_PausedMusic() == 0;
    }

    void reset() override {
        // A sound that is not on the channel starts at its beginning anyway. The mixer's
        // rewind would first play some 50 ms the decoder had ready from where the sound
        // stood: a stopped sound leaves the channel instead, and a playing one starts on
        // it again, which both begin with the sound's first sample.
        if (!Started() || Mix_PlayingMusic() == 0) return;
        if (Mix_PausedMusic() != 0)
            Mix_HaltMusic();
        else
            Mix_PlayMusic(FMusic, FRepeat ? -1 : 0);
    }

    void setRepeat(bool Repeat) override { FRepeat = Repeat; }

  private:
    bool Started() const { return GStarted == this; }

    TMixerDevice* FDevice;
    Mix_Music* FMusic;
    bool FRepeat = false;
};

AudioDevice* OpenDevice(const char* Name, const char* /*Parameters*/) {
    if (Name == nullptr || (SDL_strcmp(Name, "autodetect") != 0 && Name[0] != '\0')) return nullptr;
    // SDL would otherwise turn SIGINT and SIGTERM into events nobody reads, and the
    // program could no longer be stopped by them.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return nullptr;
    // Nobody reads SDL's event queue: devices coming and going need not pile up in it.
    SDL_EventState(SDL_AUDIODEVICEADDED, SDL_IGNORE);
    SDL_EventState(SDL_AUDIODEVICEREMOVED, SDL_IGNORE);
    // The mixer works at the rate of the pronunciations, mono: a sound it has to resample
    // loses its last 32 ms in SDL2_mixer 2.6, the soft end of every word. SDL itself
    // converts the mixer's output for the hardware, as one stream without such ends. 256
    // samples are 16 ms: a stopped sound goes quiet as soon as it did at 44.1 kHz.
    if (Mix_OpenAudioDevice(kPronunciationRate, AUDIO_S16SYS, 1, 256, nullptr, 0) != 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    return new TMixerDevice;
}

SampleSource* OpenSampleSource(const char* FileName, FileFormat Format) {
    if (FileName == nullptr || (Format != FF_MP3 && Format != FF_AUTODETECT)) return nullptr;
    SDL_RWops* file = SDL_RWFromFile(FileName, "rb");
    if (file == nullptr) return nullptr;
    return new TFileSource(file, Format);
}

OutputStream* OpenSound(AudioDevice* Device, SampleSource* Source, bool /*Streaming*/) {
    const TScopedRef<SampleSource> source(Source);
    if (Device == nullptr || Source == nullptr) return nullptr;
    // Only this unit makes devices and sources.
    Mix_Music* music = static_cast<TFileSource*>(Source)->TakeMusic();
    if (music == nullptr) return nullptr;
    return new TMixerSound(static_cast<TMixerDevice*>(Device), music);
}

}  // namespace
}  // namespace merolt::audiere

using namespace merolt::audiere;

extern "C" {

__attribute__((visibility("default"))) AudioDevice* AdrOpenDevice(const char* Name,
                                                                  const char* Parameters) {
    return OpenDevice(Name, Parameters);
}

__attribute__((visibility("default"))) SampleSource* AdrOpenSampleSource(const char* FileName,
                                                                         FileFormat Format) {
    return OpenSampleSource(FileName, Format);
}

__attribute__((visibility("default"))) OutputStream* AdrOpenSound(AudioDevice* Device,
                                                                  SampleSource* Source,
                                                                  bool Streaming) {
    return OpenSound(Device, Source, Streaming);
}

}  // extern "C"
