// pixel_probe: when the screen of an X display stops changing. It watches every change of
// the display's pixels (the X Damage extension on the root window) and reports, in
// milliseconds, how long after a start the last change came before a quiet spell:
//
//   pixel_probe start [OPTIONS] -- COMMAND [ARGS...]
//       waits for the screen to be still, starts COMMAND and reports "painted MS PID":
//       exec to the last change before the screen stayed still again; COMMAND keeps running, its
//       output going to the file of
//       --log FILE (default /dev/null), never to the probe's own.
//   pixel_probe keys [OPTIONS] WINDOW KEY...
//       gives WINDOW (an X window id) the keyboard, then for each KEY (an X key name such
//       as "a", "Return", "BackSpace") waits for the screen to be still, presses and
//       releases the key through XTest and reports "key KEY MS": the press to the last
//       change before the screen stayed still (0 when nothing changed).
//   pixel_probe watch [OPTIONS]
//       prints every change "MS X Y WIDTH HEIGHT" until the time-out: what the two modes
//       above see, for checking them.
//
// OPTIONS: --quiet MS, the still spell that ends a measurement (default 300); --timeout MS
// (default 10000). Changes no larger than the text cursor are not counted: it blinks in a
// search box and never stops. Creating the watch reports the whole screen once; the probe
// lets that and anything else still moving settle before it starts a measurement. Peers and our
// program are measured alike, so the figures compare what a user sees.

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

using TClock = std::chrono::steady_clock;

// The largest change that is a text cursor blinking (Qt redraws ours as a box about 10
// pixels wide, as tall as the line).
constexpr int kCaretWidth = 12;
constexpr int kCaretHeight = 40;

struct TOptions {
    int QuietMs = 300;
    int TimeoutMs = 10000;
    const char* Log = "/dev/null";
};

[[noreturn]] void Usage(const char* Why) {
    std::fprintf(stderr,
                 "pixel_probe: %s\n"
                 "usage: pixel_probe start [--quiet MS] [--timeout MS] [--log FILE] -- COMMAND...\n"
                 "       pixel_probe keys [--quiet MS] [--timeout MS] WINDOW KEY...\n",
                 Why);
    std::exit(2);
}

double Ms(TClock::duration D) {
    return std::chrono::duration<double, std::milli>(D).count();
}

class TProbe {
  public:
    TProbe() {
        FDisplay = XOpenDisplay(nullptr);
        if (FDisplay == nullptr) Usage("no X display (DISPLAY)");
        int error = 0;
        if (!XDamageQueryExtension(FDisplay, &FDamageEvent, &error))
            Usage("the X server has no Damage extension");
        int event = 0, major = 0, minor = 0;
        if (!XTestQueryExtension(FDisplay, &event, &error, &major, &minor))
            Usage("the X server has no XTest extension");
        FDamage = XDamageCreate(FDisplay, DefaultRootWindow(FDisplay), XDamageReportRawRectangles);
        XSync(FDisplay, False);
    }
    ~TProbe() {
        XDamageDestroy(FDisplay, FDamage);
        XCloseDisplay(FDisplay);
    }

    Display* Dpy() const { return FDisplay; }

    // Reads changes until none came for the quiet spell (counted from the first change
    // when FirstChange is asked for, else from Start), or until the time-out after Start.
    // The time of the last change counted, or Start when none came.
    TClock::time_point Settle(TClock::time_point Start, const TOptions& Options,
                              bool FirstChange = false) {
        const auto quiet = std::chrono::milliseconds(Options.QuietMs);
        const TClock::time_point deadline = Start + std::chrono::milliseconds(Options.TimeoutMs);
        TClock::time_point last = Start;
        bool changed = false;
        for (;;) {
            if (Drain()) {
                last = TClock::now();
                changed = true;
            }
            const TClock::time_point now = TClock::now();
            if (now >= deadline) return last;
            if ((changed || !FirstChange) && now - last >= quiet) return last;
            const TClock::time_point wake =
                (changed || !FirstChange) ? std::min(last + quiet, deadline) : deadline;
            pollfd p{ConnectionNumber(FDisplay), POLLIN, 0};
            const auto wait = std::chrono::ceil<std::chrono::milliseconds>(wake - now);
            ::poll(&p, 1, static_cast<int>(wait.count()));
        }
    }

    // Prints each change until the time-out.
    void Watch(const TOptions& Options) {
        const TClock::time_point start = TClock::now();
        const TClock::time_point deadline = start + std::chrono::milliseconds(Options.TimeoutMs);
        while (TClock::now() < deadline) {
            while (XPending(FDisplay) > 0) {
                XEvent e;
                XNextEvent(FDisplay, &e);
                if (e.type != FDamageEvent + XDamageNotify) continue;
                const auto& d = reinterpret_cast<const XDamageNotifyEvent&>(e);
                std::printf("%.1f %d %d %d %d\n", Ms(TClock::now() - start), d.area.x, d.area.y,
                            d.area.width, d.area.height);
            }
            std::fflush(stdout);
            pollfd p{ConnectionNumber(FDisplay), POLLIN, 0};
            ::poll(&p, 1, 50);
        }
    }

  private:
    // Reads the events waiting; whether any of them was a change that counts.
    bool Drain() {
        bool counted = false;
        while (XPending(FDisplay) > 0) {
            XEvent e;
            XNextEvent(FDisplay, &e);
            if (e.type != FDamageEvent + XDamageNotify) continue;
            const auto& d = reinterpret_cast<const XDamageNotifyEvent&>(e);
            if (d.area.width > kCaretWidth || d.area.height > kCaretHeight) counted = true;
        }
        return counted;
    }

    Display* FDisplay = nullptr;
    int FDamageEvent = 0;
    Damage FDamage = 0;
};

int Start(const TOptions& Options, char** Command) {
    TProbe probe;
    // What a program closed just before still leaves on the screen must not count.
    probe.Settle(TClock::now(), Options);
    const TClock::time_point start = TClock::now();
    const pid_t pid = ::fork();
    if (pid < 0) Usage("cannot fork");
    if (pid == 0) {
        // Whoever reads the probe's output waits for it to end, not for COMMAND's.
        const int log = ::open(Options.Log, O_WRONLY | O_CREAT | O_APPEND, 0644);
        if (log >= 0) {
            ::dup2(log, 1);
            ::dup2(log, 2);
        }
        ::execvp(Command[0], Command);
        std::fprintf(stderr, "pixel_probe: cannot run %s: %s\n", Command[0], std::strerror(errno));
        std::_Exit(127);
    }
    const TClock::time_point last = probe.Settle(start, Options, true);
    std::printf("painted %.1f %d\n", Ms(last - start), static_cast<int>(pid));
    return 0;
}

int Keys(const TOptions& Options, const char* WindowArg, char** Keys, int KeyCount) {
    TProbe probe;
    Display* d = probe.Dpy();
    const Window window = std::strtoul(WindowArg, nullptr, 0);
    // Without a window manager the keyboard goes where it is set and the pointer is.
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(d, window, &attributes)) Usage("no such window");
    XWarpPointer(d, None, window, 0, 0, 0, 0, attributes.width / 2, attributes.height / 2);
    XSetInputFocus(d, window, RevertToPointerRoot, CurrentTime);
    XSync(d, False);
    for (int i = 0; i < KeyCount; ++i) {
        const KeySym sym = XStringToKeysym(Keys[i]);
        if (sym == NoSymbol) Usage("unknown key name");
        const KeyCode code = XKeysymToKeycode(d, sym);
        if (code == 0) Usage("the keyboard has no such key");
        probe.Settle(TClock::now(), Options);
        const TClock::time_point start = TClock::now();
        XTestFakeKeyEvent(d, code, True, CurrentTime);
        XTestFakeKeyEvent(d, code, False, CurrentTime);
        XFlush(d);
        const TClock::time_point last = probe.Settle(start, Options);
        std::printf("key %s %.2f\n", Keys[i], Ms(last - start));
        std::fflush(stdout);
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) Usage("no mode");
    const std::string mode = argv[1];
    TOptions options;
    int i = 2;
    for (; i + 1 < argc; i += 2) {
        const std::string o = argv[i];
        if (o == "--quiet")
            options.QuietMs = std::atoi(argv[i + 1]);
        else if (o == "--timeout")
            options.TimeoutMs = std::atoi(argv[i + 1]);
        else if (o == "--log")
            options.Log = argv[i + 1];
        else
            break;
    }
    if (mode == "start") {
        if (i >= argc || std::string(argv[i]) != "--" || i + 1 >= argc) Usage("start -- COMMAND");
        return Start(options, argv + i + 1);
    }
    if (mode == "watch") {
        TProbe().Watch(options);
        return 0;
    }
    if (mode == "keys") {
        if (i + 1 >= argc) Usage("keys WINDOW KEY...");
        return Keys(options, argv[i], argv + i + 1, argc - i - 1);
    }
    Usage("unknown mode");
}
