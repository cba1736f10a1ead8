#include "audio/Audiere.h"

#include <dlfcn.h>

#include <cstring>
#include <type_traits>

#include <SDL.h>
#include <SDL_mixer.h>

namespace merolt::audiere {

TAdrOpenDevice AdrOpenDevice = nullptr;
TAdrOpenSampleSource AdrOpenSampleSource = nullptr;
TAdrOpenSound AdrOpenSound = nullptr;

namespace {

// SDL2 and SDL2_mixer are opened when a sound is first wanted, not with the program:
// with the forty libraries they load in turn (codecs, sound servers, MIDI) they cost
// every start some 5 ms of processor time before the window could show. The entry
// points below stand in for the libraries' own, under the same names, within this file.
decltype(&::SDL_SetHint) SDL_SetHint = nullptr;
decltype(&::SDL_InitSubSystem) SDL_InitSubSystem = nullptr;
decltype(&::SDL_QuitSubSystem) SDL_QuitSubSystem = nullptr;
decltype(&::SDL_EventState) SDL_EventState = nullptr;
decltype(&::SDL_RWFromFile) SDL_RWFromFile = nullptr;
decltype(&::SDL_RWclose) SDL_RWclose = nullptr;
decltype(&::Mix_OpenAudioDevice) Mix_OpenAudioDevice = nullptr;
decltype(&::Mix_CloseAudio) Mix_CloseAudio = nullptr;
decltype(&::Mix_LoadMUSType_RW) Mix_LoadMUSType_RW = nullptr;
decltype(&::Mix_FreeMusic) Mix_FreeMusic = nullptr;
decltype(&::Mix_PlayMusic) Mix_PlayMusic = nullptr;
decltype(&::Mix_PauseMusic) Mix_PauseMusic = nullptr;
decltype(&::Mix_ResumeMusic) Mix_ResumeMusic = nullptr;
decltype(&::Mix_HaltMusic) Mix_HaltMusic = nullptr;
decltype(&::Mix_PlayingMusic) Mix_PlayingMusic = nullptr;
decltype(&::Mix_PausedMusic) Mix_PausedMusic = nullptr;

// Whether both libraries and every entry point were found; looked for once. Without them
// there is no device and no sound, as on a machine without sound.
bool LibrariesBound() {
    static const bool bound = [] {
        void* sdl = ::dlopen("libSDL2-2.0.so.0", RTLD_NOW | RTLD_GLOBAL);
        void* mixer = sdl == nullptr ? nullptr : ::dlopen("libSDL2_mixer-2.0.so.0", RTLD_NOW);
        if (mixer == nullptr) return false;
        bool all = true;
        auto bind = [&all](void* Library, auto& EntryPoint, const char* Name) {
            EntryPoint = reinterpret_cast<std::remove_reference_t<decltype(EntryPoint)>>(
                ::dlsym(Library, Name));
            all = all && EntryPoint != nullptr;
        };
        bind(sdl, SDL_SetHint, "SDL_SetHint");
        bind(sdl, SDL_InitSubSystem, "SDL_InitSubSystem");
        bind(sdl, SDL_QuitSubSystem, "SDL_QuitSubSystem");
        bind(sdl, SDL_EventState, "SDL_EventState");
        bind(sdl, SDL_RWFromFile, "SDL_RWFromFile");
        bind(sdl, SDL_RWclose, "SDL_RWclose");
        bind(mixer, Mix_OpenAudioDevice, "Mix_OpenAudioDevice");
        bind(mixer, Mix_CloseAudio, "Mix_CloseAudio");
        bind(mixer, Mix_LoadMUSType_RW, "Mix_LoadMUSType_RW");
        bind(mixer, Mix_FreeMusic, "Mix_FreeMusic");
        bind(mixer, Mix_PlayMusic, "Mix_PlayMusic");
        bind(mixer, Mix_PauseMusic, "Mix_PauseMusic");
        bind(mixer, Mix_ResumeMusic, "Mix_ResumeMusic");
        bind(mixer, Mix_HaltMusic, "Mix_HaltMusic");
        bind(mixer, Mix_PlayingMusic, "Mix_PlayingMusic");
        bind(mixer, Mix_PausedMusic, "Mix_PausedMusic");
        return all;
    }();
    return bound;
}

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
    if (Name == nullptr || (std::strcmp(Name, "autodetect") != 0 && Name[0] != '\0'))
        return nullptr;
    if (!LibrariesBound()) return nullptr;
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
    if (!LibrariesBound()) return nullptr;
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

void LoadAudiere() {
    AdrOpenDevice = OpenDevice;
    AdrOpenSampleSource = OpenSampleSource;
    AdrOpenSound = OpenSound;
}

}  // namespace merolt::audiere
