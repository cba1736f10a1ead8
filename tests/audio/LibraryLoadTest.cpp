// The sound libraries are opened when a sound is first wanted, not when the program
// starts nor when the player is made. A program of its own: nothing else in it may have
// loaded them.

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "audio/QPlayer.h"

namespace merolt {
namespace {

bool Loaded(const char* Library) {
    void* handle = ::dlopen(Library, RTLD_NOW | RTLD_NOLOAD);
    if (handle != nullptr) ::dlclose(handle);
    return handle != nullptr;
}

TEST(SoundLibraries, OpenWithTheFirstSoundNotWithThePlayer) {
    // The module lies beside the test, as beside the program that is built.
    const auto folder = std::filesystem::read_symlink("/proc/self/exe").parent_path();
    const std::string module = (folder / "merolt_audiere.so").string();
    audiere::SetAudiereFolder(folder.string());
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);

    TPlayer player;
    EXPECT_FALSE(Loaded(module.c_str()));
    EXPECT_FALSE(Loaded("libSDL2-2.0.so.0"));
    EXPECT_FALSE(Loaded("libSDL2_mixer-2.0.so.0"));

    // Any file will do: the device opens before anything decodes it.
    player.Open("/proc/self/exe");
    EXPECT_TRUE(Loaded(module.c_str()));
    EXPECT_TRUE(Loaded("libSDL2-2.0.so.0"));
    EXPECT_TRUE(Loaded("libSDL2_mixer-2.0.so.0"));
}

}  // namespace
}  // namespace merolt
