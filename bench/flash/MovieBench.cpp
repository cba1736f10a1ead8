// What the course presentations cost: the hidden course window at start-up, the time from
// a shown control to the movie's first frame on screen (the web engine's first start, and
// once it runs), what a person sees of a first presentation and when, what starting the
// engine early would cost and save, and the whole process tree's memory and processor time
// while a movie plays. Needs a display (bench/flash/movie_bench.sh runs it in a virtual
// one).

#include <benchmark/benchmark.h>
#include <dirent.h>
#include <unistd.h>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QProcess>
#include <QScreen>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>

#include "flash/MovieEngine.h"
#include "flash/MovieEngineLoader.h"
#include "flash/ShockwaveFlash.h"
#include "ui/AdvForm.h"
#include "ui/CourseFlash.h"

namespace merolt {
namespace {

QString MovieNamed(const char* Name) {
    return QDir(QCoreApplication::applicationDirPath()).filePath(QLatin1String(Name));
}

// The share of pixels in Area of the screen that are not black, every 10th pixel.
double LitShare(const QRect& Area) {
    const QImage image = QGuiApplication::primaryScreen()
                             ->grabWindow(0, Area.x(), Area.y(), Area.width(), Area.height())
                             .toImage();
    int lit = 0, all = 0;
    for (int y = 0; y < image.height(); y += 10)
        for (int x = 0; x < image.width(); x += 10, ++all)
            if ((image.pixel(x, y) & 0xFFFFFF) != 0) ++lit;
    return all == 0 ? 0 : double(lit) / all;
}

// True when Area of the screen holds a mid grey pixel: the presentation's loading word (the
// text's grey and its smoothed edges; not the white or black of an empty screen).
bool GreyIn(const QRect& Area) {
    const QImage image = QGuiApplication::primaryScreen()
                             ->grabWindow(0, Area.x(), Area.y(), Area.width(), Area.height())
                             .toImage();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            if (qRed(p) > 40 && qRed(p) <= 0x9a && qRed(p) == qGreen(p) && qGreen(p) == qBlue(p))
                return true;
        }
    return false;
}

// The other process of BM_PresentationOnScreen: it watches the screen while the program's
// process may be held up, and reports when the loading word and then the movie appeared,
// in milliseconds from the "go" it reads.
int WatchScreen(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    const QRect word(atoi(argv[2]), atoi(argv[3]), atoi(argv[4]), atoi(argv[5]));
    const QRect movie(atoi(argv[6]), atoi(argv[7]), atoi(argv[8]), atoi(argv[9]));
    std::printf("ready\n");
    std::fflush(stdout);
    std::string go;
    std::getline(std::cin, go);
    QElapsedTimer t;
    t.start();
    qint64 wordAt = -1, frameAt = -1;
    while (frameAt < 0 && t.elapsed() < 60000) {
        if (wordAt < 0 && GreyIn(word)) wordAt = t.elapsed();
        if (LitShare(movie) > 0.5) frameAt = t.elapsed();
        QThread::msleep(5);
    }
    std::printf("%lld %lld\n", static_cast<long long>(wordAt), static_cast<long long>(frameAt));
    return 0;
}

// True once most of the control's area is not black.
bool MovieOnScreen(const TShockwaveFlash& Control) {
    return LitShare(QRect(Control.mapToGlobal(QPoint(0, 0)), Control.size())) > 0.5;
}

// Seconds from show() to the first frame on screen.
double ShowAndWait() {
    QWidget window;
    window.setGeometry(0, 0, 770, 550);
    TShockwaveFlash control(&window);
    control.LoadMovie(0, MovieNamed("O_kursie1.swf"));
    control.SetBGColor(QStringLiteral("000000"));
    control.SetLoop(false);
    QElapsedTimer t;
    t.start();
    window.show();
    while (!MovieOnScreen(control)) {
        if (t.elapsed() > 60000) return -1;
        QTest::qWait(5);
    }
    return double(t.nsecsElapsed()) / 1e9;
}

void BM_CourseWindowAtStart(benchmark::State& State) {
    for (auto _ : State) {
        TFCourseFlash course;
        QApplication::processEvents();
        benchmark::DoNotOptimize(course.SWF->PlayerStarted());
    }
}
BENCHMARK(BM_CourseWindowAtStart)->Unit(benchmark::kMicrosecond);

// Only the first run in a process is cold: run this one alone, once per process.
void BM_FirstFrameColdEngine(benchmark::State& State) {
    for (auto _ : State) State.SetIterationTime(ShowAndWait());
}
BENCHMARK(BM_FirstFrameColdEngine)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_FirstFrameWarmEngine(benchmark::State& State) {
    ShowAndWait();  // the engine runs from here on
    for (auto _ : State) State.SetIterationTime(ShowAndWait());
}
BENCHMARK(BM_FirstFrameWarmEngine)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

// The presentation window as the program shows it, on the web engine's first start in the
// process, watched from another process: how long until the loading word is on screen, and
// until the movie's first frame is. Alone, once per process.
void BM_PresentationOnScreen(benchmark::State& State) {
    for (auto _ : State) {
        TFormAdv form;
        form.SetMovieFile(MovieNamed("O_kursie1.swf"));
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        QRect word(QPoint(0, 0), form.Label1->size());
        word.moveCenter(screen.center());
        QRect movie(0, 0, TShockwaveFlash::DesignWidth, TShockwaveFlash::DesignHeight);
        movie.moveCenter(screen.center());
        QProcess watcher;
        QStringList args{QStringLiteral("--watch-screen")};
        for (const QRect& r : {word, movie})
            args << QString::number(r.x()) << QString::number(r.y()) << QString::number(r.width())
                 << QString::number(r.height());
        watcher.start(QCoreApplication::applicationFilePath(), args);
        watcher.waitForReadyRead(30000);
        watcher.readLine();
        QElapsedTimer t;
        t.start();
        watcher.write("go\n");
        watcher.waitForBytesWritten();
        form.show();
        while (watcher.state() == QProcess::Running && t.elapsed() < 70000) QTest::qWait(20);
        const QList<QByteArray> times = watcher.readAll().trimmed().split(' ');
        State.SetIterationTime(double(t.elapsed()) / 1000);
        State.counters["word_ms"] = times.size() == 2 ? times[0].toDouble() : -1;
        State.counters["frame_ms"] = times.size() == 2 ? times[1].toDouble() : -1;
    }
}
BENCHMARK(BM_PresentationOnScreen)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

struct TProcess {
    long Parent = 0;
    double CpuSeconds = 0;
    double RssMb = 0;
    double PssMb = 0;  // shared pages counted once across the tree
};

double PssMb(long Pid) {
    std::ifstream rollup("/proc/" + std::to_string(Pid) + "/smaps_rollup");
    std::string key;
    double kb = 0;
    while (rollup >> key) {
        if (key == "Pss:") {
            rollup >> kb;
            break;
        }
        rollup.ignore(1 << 20, '\n');
    }
    return kb / 1024;
}

// This process and every process below it (the web engine's), from /proc.
std::map<long, TProcess> ProcessTree() {
    std::map<long, TProcess> all;
    const double tick = double(sysconf(_SC_CLK_TCK));
    const double page = double(sysconf(_SC_PAGESIZE)) / (1024 * 1024);
    DIR* proc = opendir("/proc");
    while (dirent* e = readdir(proc)) {
        const long pid = std::atol(e->d_name);
        if (pid <= 0) continue;
        std::ifstream stat("/proc/" + std::string(e->d_name) + "/stat");
        std::string line;
        if (!std::getline(stat, line)) continue;
        std::istringstream rest(line.substr(line.rfind(')') + 2));
        std::string field;
        TProcess p;
        for (int i = 3; i <= 24 && rest >> field; ++i) {
            if (i == 4) p.Parent = std::atol(field.c_str());
            if (i == 14 || i == 15) p.CpuSeconds += std::atof(field.c_str()) / tick;
            if (i == 24) p.RssMb = std::atof(field.c_str()) * page;
        }
        p.PssMb = PssMb(pid);
        all[pid] = p;
    }
    closedir(proc);
    std::map<long, TProcess> tree;
    tree[getpid()] = all[getpid()];
    for (bool grew = true; grew;) {
        grew = false;
        for (const auto& [pid, p] : all)
            if (!tree.count(pid) && tree.count(p.Parent)) tree[pid] = p, grew = true;
    }
    return tree;
}

void BM_PlayingCost(benchmark::State& State) {
    for (auto _ : State) {
        QWidget window;
        window.setGeometry(0, 0, 770, 550);
        TShockwaveFlash control(&window);
        control.LoadMovie(0, MovieNamed("O_kursie1.swf"));
        control.SetBGColor(QStringLiteral("000000"));
        window.show();
        while (!MovieOnScreen(control)) QTest::qWait(20);
        double cpu0 = 0;
        for (const auto& [pid, p] : ProcessTree()) cpu0 += p.CpuSeconds;
        QElapsedTimer t;
        t.start();
        QTest::qWait(5000);
        double cpu1 = 0, rss = 0, pss = 0;
        int processes = 0;
        for (const auto& [pid, p] : ProcessTree())
            cpu1 += p.CpuSeconds, rss += p.RssMb, pss += p.PssMb, ++processes;
        State.SetIterationTime(double(t.elapsed()) / 1000);
        State.counters["cpu_percent"] = 100 * (cpu1 - cpu0) / (double(t.elapsed()) / 1000);
        State.counters["rss_mb"] = rss;
        State.counters["pss_mb"] = pss;
        State.counters["processes"] = processes;
    }
}
BENCHMARK(BM_PlayingCost)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

// Starting the web engine before it is needed: what the program would do once its main
// window is shown and idle. The engine is loaded and a player page made and given a movie
// to hold (Ruffle compiled), in a window off the screen; then the page is kept. Reported:
// how long the event loop was held at most while it ran (a key typed then waits that long),
// how long it took, the process tree's memory before and after, and then the time from a
// shown control to its movie's first frame, for the first showing and the next. Alone, once
// per process.
void BM_EarlyEngineStart(benchmark::State& State) {
    for (auto _ : State) {
        QWidget mainWindow;  // the program's window, shown and idle
        mainWindow.setGeometry(0, 0, 400, 300);
        mainWindow.show();
        QTest::qWait(500);
        double pssBefore = 0;
        for (const auto& [pid, p] : ProcessTree()) pssBefore += p.PssMb;

        QElapsedTimer gap, took;
        qint64 longest = 0;
        QTimer tick;
        QObject::connect(&tick, &QTimer::timeout,
                         [&] { longest = std::max(longest, gap.restart()); });
        gap.start();
        tick.start(5);
        took.start();
        QWidget host;  // the page's place while it warms up: shown, but off the screen
        host.setGeometry(-3000, -3000, TShockwaveFlash::DesignWidth, TShockwaveFlash::DesignHeight);
        host.show();
        bool ended = false;
        {
            std::unique_ptr<TMovieView> view = MovieEngine()->CreateView(&host);
            view->Widget()->setGeometry(host.rect());
            view->SetLoadEndedHandler([&](bool) { ended = true; });
            view->Load({MovieNamed("o_kursie.swf"), QStringLiteral("000000"), false, false});
            while (!ended && took.elapsed() < 60000) QTest::qWait(5);
        }
        const double startMs = double(took.elapsed());
        QTest::qWait(200);
        tick.stop();
        double pssAfter = 0;
        for (const auto& [pid, p] : ProcessTree()) pssAfter += p.PssMb;

        const double firstFrame = ShowAndWait();
        State.SetIterationTime(firstFrame);
        State.counters["next_ms"] = 1000 * ShowAndWait();
        State.counters["held_ms"] = double(longest);
        State.counters["start_ms"] = startMs;
        State.counters["pss_before_mb"] = pssBefore;
        State.counters["pss_after_mb"] = pssAfter;
    }
}
BENCHMARK(BM_EarlyEngineStart)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace merolt

int main(int argc, char** argv) {
    if (argc == 10 && std::string(argv[1]) == "--watch-screen")
        return merolt::WatchScreen(argc, argv);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
