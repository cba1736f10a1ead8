#include "audio/Audiere.h"

#include <dlfcn.h>

namespace merolt::audiere {

TAdrOpenDevice AdrOpenDevice = nullptr;
TAdrOpenSampleSource AdrOpenSampleSource = nullptr;
TAdrOpenSound AdrOpenSound = nullptr;

namespace {

std::string ModuleFolder;

}  // namespace

void SetAudiereFolder(const std::string& Folder) {
    ModuleFolder = Folder;
    if (!ModuleFolder.empty() && ModuleFolder.back() != '/') ModuleFolder += '/';
}

void LoadAudiere() {
    AdrOpenDevice = nullptr;
    AdrOpenSampleSource = nullptr;
    AdrOpenSound = nullptr;
    // The module and SDL under it pull in some forty libraries (sound servers, Wayland,
    // decoders): bound here, when the first sound needs the device, rather than by the
    // program's loader at every start. A module once opened stays loaded: its threads
    // may outlive the player.
    void* module = dlopen((ModuleFolder + "merolt_audiere.so").c_str(), RTLD_NOW | RTLD_LOCAL);
    if (module == nullptr) return;
    auto* openDevice = reinterpret_cast<TAdrOpenDevice>(dlsym(module, "AdrOpenDevice"));
    auto* openSource = reinterpret_cast<TAdrOpenSampleSource>(dlsym(module, "AdrOpenSampleSource"));
    auto* openSound = reinterpret_cast<TAdrOpenSound>(dlsym(module, "AdrOpenSound"));
    // All three or none: a player with only some of them would open files it cannot play.
    if (openDevice == nullptr || openSource == nullptr || openSound == nullptr) return;
    AdrOpenDevice = openDevice;
    AdrOpenSampleSource = openSource;
    AdrOpenSound = openSound;
}

}  // namespace merolt::audiere
