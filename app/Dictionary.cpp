// The program: prepares the toolkit, creates the long-lived windows in their order, runs
// the message loop until the main window closes, then destroys the windows in reverse
// order.

#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "ui/About1.h"
#include "ui/Application.h"
#include "ui/CourseFlash.h"
#include "ui/MainDic.h"
#include "ui/NotepadForm.h"

namespace {

// Qt aborts the process when it cannot reach a display. Tell the user instead.
bool DisplayReachable(std::string& Why) {
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    if (platform != nullptr && std::string(platform) != "xcb" && std::string(platform) != "wayland")
        return true;
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if (wayland != nullptr && *wayland != '\0') return true;
    const char* display = std::getenv("DISPLAY");
    if (display == nullptr || *display == '\0') {
        Why = "no display: DISPLAY is not set";
        return false;
    }
    // A local display ":N" has its socket in /tmp/.X11-unix.
    const std::string d = display;
    if (d.size() > 1 && d[0] == ':') {
        const std::string number = d.substr(1, d.find('.') - 1);
        std::error_code ec;
        if (!std::filesystem::exists("/tmp/.X11-unix/X" + number, ec)) {
            Why = "no display: nothing answers on DISPLAY " + d;
            return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    std::string why;
    if (!DisplayReachable(why)) {
        std::fprintf(stderr, "merolt: %s. Start the program from a graphical desktop session.\n",
                     why.c_str());
        return 1;
    }

    QApplication app(argc, argv);
    merolt::PrepareApplication();

    auto formDictionary = std::make_unique<merolt::TFormDictionary>();
    // Reads the notepad file of the direction the main window starts in.
    auto formNotepad = std::make_unique<merolt::TFormNotepad>(*formDictionary);
    // Hidden until "O programie" shows it; kept above the main window.
    auto aboutBox = std::make_unique<merolt::TAboutBox>(formDictionary.get());
    merolt::AboutBox = aboutBox.get();
    // Hidden for the whole run; its movie is loaded and held without starting the player.
    auto fCourseFlash = std::make_unique<merolt::TFCourseFlash>();
    merolt::FCourseFlash = fCourseFlash.get();
    formDictionary->show();
    const int rc = QApplication::exec();
    merolt::FCourseFlash = nullptr;
    fCourseFlash.reset();
    merolt::AboutBox = nullptr;
    aboutBox.reset();
    formNotepad.reset();
    formDictionary.reset();
    return rc;
}
