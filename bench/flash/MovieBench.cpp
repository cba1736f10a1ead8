// What the course presentations cost: the hidden course window at start-up, the time from
// a shown control to the movie's first frame on screen (the web engine's first start, and
// once it runs), what a person sees of a first presentation and when, what starting the
// engine early would cost and save, and the whole process tree's memory and processor time
// while a movie plays. Needs a display (bench/flash/movie_bench.sh runs it in a virtual
// one).

#include <benchmark/benchmark.h>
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
#include <iostream>

#include "bench/flash/ProcessTree.h"
#include "flash/MovieEngine.h"
#include "flash/MovieEngineLoader.h"
#include "flash/ProcessEngine.h"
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
        const double pssBefore = TreeMemory().PssMb;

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
        const double pssAfter = TreeMemory().PssMb;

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

// The process tree's memory before a presentation, while it plays, once it has closed and
// the player is kept, and once the player has been let go after the idle time; then what a
// presentation costs to start after that release, against one started on the kept player.
// Each process is described on the error stream at every step. Alone, once per process.
void BM_MemoryAfterPresentation(benchmark::State& State) {
    const auto note = [&](const char* Step, const char* Counter) {
        const TTreeMemory m = TreeMemory();
        std::cerr << Step << ": " << m.Processes << " processes, RSS " << m.RssMb << " MB, PSS "
                  << m.PssMb << " MB, anonymous " << m.AnonymousMb << " MB\n"
                  << DescribeTree();
        State.counters[std::string(Counter) + "_rss_mb"] = m.RssMb;
        State.counters[std::string(Counter) + "_pss_mb"] = m.PssMb;
        State.counters[std::string(Counter) + "_anon_mb"] = m.AnonymousMb;
    };
    for (auto _ : State) {
        QWidget mainWindow;  // the program's window, shown and idle
        mainWindow.setGeometry(0, 0, 400, 300);
        mainWindow.show();
        QTest::qWait(500);
        note("before", "before");
        {
            TFormAdv form;
            form.SetMovieFile(MovieNamed("O_kursie1.swf"));
            form.show();
            QElapsedTimer t;
            t.start();
            while (!MovieOnScreen(*form.SWF1) && t.elapsed() < 60000) QTest::qWait(20);
            QTest::qWait(3000);
            note("playing", "playing");
        }
        QTest::qWait(1000);
        note("closed, player kept", "kept");
        State.counters["start_on_kept_ms"] = 1000 * ShowAndWait();
        QTest::qWait(TMovieEngine::IdleReleaseMs + 3000);
        note("after the idle time", "released");
        const double start = ShowAndWait();
        State.SetIterationTime(start);
        State.counters["start_after_release_ms"] = 1000 * start;
        QTest::qWait(TMovieEngine::IdleReleaseMs + 3000);
        note("second presentation closed, idle again", "released_again");
    }
}
BENCHMARK(BM_MemoryAfterPresentation)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace merolt

int main(int argc, char** argv) {
    if (argc == 10 && std::string(argv[1]) == "--watch-screen")
        return merolt::WatchScreen(argc, argv);
    QApplication app(argc, argv);
    // The engine in the program's own process, as where no player process can run.
    for (int i = 1; i < argc; ++i)
        if (std::string(argv[i]) == "--in-process") merolt::MovieEngine()->UsePlayerProcess(false);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
