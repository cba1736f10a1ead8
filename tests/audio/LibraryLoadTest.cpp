// The sound libraries are opened when a sound is first wanted, not when the program
// starts. A program of its own: nothing else in it may have loaded them.

#include <dlfcn.h>
#include <gtest/gtest.h>

#include "audio/Audiere.h"

namespace merolt::audiere {
namespace {

bool Loaded(const char* Library) {
    void* handle = ::dlopen(Library, RTLD_NOW | RTLD_NOLOAD);
    if (handle != nullptr) ::dlclose(handle);
    return handle != nullptr;
}

TEST(SoundLibraries, OpenWithTheFirstSoundNotBefore) {
    LoadAudiere();
    ASSERT_NE(AdrOpenSampleSource, nullptr);
    EXPECT_FALSE(Loaded("libSDL2-2.0.so.0"));
    EXPECT_FALSE(Loaded("libSDL2_mixer-2.0.so.0"));

    // Any file will do: the source is made before anything decodes it.
    SampleSource* source = AdrOpenSampleSource("/proc/self/exe", FF_MP3);
    ASSERT_NE(source, nullptr);
    source->ref();
    source->unref();
    EXPECT_TRUE(Loaded("libSDL2-2.0.so.0"));
    EXPECT_TRUE(Loaded("libSDL2_mixer-2.0.so.0"));
}

}  // namespace
}  // namespace merolt::audiere
