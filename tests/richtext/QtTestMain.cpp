// The QtGui tests need a QGuiApplication for fonts; the offscreen platform gives one
// without a display.

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <cstdlib>

// Fontconfig keeps the patterns of the families Qt asks it for and never frees them; the
// leak checker of the sanitizer build is told they are not ours.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
