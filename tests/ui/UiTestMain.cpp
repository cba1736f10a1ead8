// GoogleTest main for the window tests: one QApplication on the offscreen platform, set
// up as the program sets it up, and the user's folders in a temporary folder.

#include <gtest/gtest.h>
#include <QApplication>

#include "tests/common/UserFoldersInside.h"
#include "ui/Application.h"

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const merolt::test::TUserFoldersInside userFolders;
    QApplication app(argc, argv);
    merolt::PrepareApplication();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
