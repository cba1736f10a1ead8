#include "audio/QPlayer.h"

namespace merolt {

using namespace audiere;

TPlayer::TPlayer() = default;

bool TPlayer::DeviceOpen() {
    if (!FDeviceTried) {
        FDeviceTried = true;
        // The sound library is loaded here, with the first sound, not when the window
        // that owns the player is made: start-up does not pay for loading it.
        LoadAudiere();
        if (AdrOpenDevice != nullptr) FDevice = AdrOpenDevice("autodetect", "");
        if (FDevice != nullptr) FDevice->ref();
    }
    return FDevice != nullptr;
}

TPlayer::~TPlayer() {
    if (IsPlaying()) Stop();
    if (FOutputStream != nullptr) {
        FOutputStream->unref();
        FOutputStream = nullptr;
    }
    if (FDevice != nullptr) FDevice->unref();
}

bool TPlayer::IsPlaying() const {
    return FOutputStream != nullptr && FOutputStream->isPlaying();
}

void TPlayer::Stop() {
    if (FOutputStream == nullptr) return;
    FOutputStream->stop();
    FOutputStream->reset();
}

void TPlayer::Close() {
    Stop();
    if (FOutputStream != nullptr) {
        FOutputStream->unref();
        FOutputStream = nullptr;
    }
}

void TPlayer::Open(const std::string& FileName) {
    if (IsPlaying()) Stop();
    if (FOutputStream != nullptr) {
        FOutputStream->unref();
        FOutputStream = nullptr;
    }
    // Without a device no source is opened: the file stays untouched.
    if (!DeviceOpen() || AdrOpenSampleSource == nullptr || AdrOpenSound == nullptr) return;
    SampleSource* source = AdrOpenSampleSource(FileName.c_str(), FF_MP3);
    FOutputStream = AdrOpenSound(FDevice, source, true);
    if (FOutputStream == nullptr) return;
    FOutputStream->setRepeat(false);
    FOutputStream->ref();
}

void TPlayer::Play() {
    if (FOutputStream == nullptr) return;
    if (IsPlaying())
        FOutputStream->reset();
    else
        FOutputStream->play();
}

}  // namespace merolt
