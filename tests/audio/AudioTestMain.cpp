// GoogleTest main for the sound tests: the offscreen platform, and SDL's disk driver as
// the sound device, so that no test reaches a real sound card and every test can read
// back what was played; the user's folders in a temporary folder.

#include <gtest/gtest.h>
#include <QApplication>

#include "tests/common/UserFoldersInside.h"
#include "ui/Application.h"

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const merolt::test::TUserFoldersInside userFolders;
    qputenv("SDL_AUDIODRIVER", "disk");
    QApplication app(argc, argv);
    merolt::PrepareApplication();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
