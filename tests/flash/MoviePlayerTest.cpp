// The presentations as a person sees them, in a real (virtual) display with the real
// player: the window over the whole screen, the movie drawn in its centre, the stop at the
// last frame, the close picture, a second showing from the beginning, and black for files
// that are no movie. The checks read the screen's pixels.

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>
#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "flash/MovieEngine.h"
#include "flash/MovieEngineLoader.h"
#include "flash/ProcessEngine.h"
#include "flash/ShockwaveFlash.h"
#include "folders/ProgramFolder.h"
#include "tests/flash/ProcessRunning.h"
#include "tests/flash/SwfBuilder.h"
#include "tests/ui/UiFixtures.h"
#include "ui/AdvForm.h"
#include "ui/MainDic.h"

namespace merolt {
namespace {

namespace fs = std::filesystem;

constexpr QRgb Red = 0xFF0000, Green = 0x00FF00, Blue = 0x0000FF;
// Long enough for a cold start of the web engine on a busy machine.
constexpr int SettleMs = 30000;

// Processes events until Done() or Ms have passed; Done()'s last answer.
bool WaitUntil(const std::function<bool()>& Done, int Ms = SettleMs) {
    QElapsedTimer t;
    t.start();
    while (!Done()) {
        if (t.elapsed() > Ms) return false;
        QTest::qWait(20);
    }
    return true;
}

QImage Screen(const QRect& Area) {
    return QGuiApplication::primaryScreen()
        ->grabWindow(0, Area.x(), Area.y(), Area.width(), Area.height())
        .toImage();
}

QRgb PixelAt(const QPoint& At) {
    return Screen(QRect(At, QSize(1, 1))).pixel(0, 0) & 0xFFFFFF;
}

// The share of pixels that are not black, sampled every 5 pixels.
double LitShare(const QRect& Area) {
    const QImage image = Screen(Area);
    int lit = 0, all = 0;
    for (int y = 0; y < image.height(); y += 5)
        for (int x = 0; x < image.width(); x += 5, ++all)
            if ((image.pixel(x, y) & 0xFFFFFF) != 0) ++lit;
    return all == 0 ? 0 : double(lit) / all;
}

QRect MovieArea(const TFormAdv& Form) {
    return QRect(Form.SWF1->mapToGlobal(QPoint(0, 0)), Form.SWF1->size());
}

// Four frames of red, one of green, one of blue, at 4 frames a second.
test::TBytes Traffic() {
    return test::ColourFrames({Red, Red, Red, Red, Green, Blue}, 4);
}

// A second control in the same window, playing three greys in a loop at the rate of the
// movie under test: the clock of the checks that something does not happen. Ruffle draws
// every movie in one renderer process, so when the witness has moved on N frames, a movie
// that plays has had the time for N frames too, however busy the machine is.
class TWitness {
  public:
    // Shown at At in Window, below its other children, with the strip from At to the
    // window's bottom edge in sight.
    TWitness(QWidget& Window, const QPoint& At, const fs::path& Folder) : FControl(&Window) {
        const fs::path file = Folder / "witness.swf";
        const test::TBytes movie = test::ColourFrames({0x404040, 0x808080, 0xC0C0C0}, 4);
        std::ofstream(file, std::ios::binary)
            .write(reinterpret_cast<const char*>(movie.data()), std::streamsize(movie.size()));
        FControl.move(At);
        FControl.lower();
        FControl.LoadMovie(0, QString::fromStdString(file.string()));
        FControl.SetBGColor(QStringLiteral("000000"));
        FControl.show();
        FSpot = FControl.mapTo(&Window, QPoint(FControl.width() / 2, 0)) +
                QPoint(0, (Window.height() - At.y()) / 2);
        FWindow = &Window;
    }

    // Processes events until the witness has shown Frames changes of its picture, calling
    // Look after each look at it; false when it did not get there within SettleMs.
    bool Turn(
        int Frames, const std::function<void()>& Look = [] {}) {
        QRgb last = 0;
        int changes = 0;
        return WaitUntil([&] {
            const QRgb now = PixelAt(FWindow->mapToGlobal(FSpot));
            if (now != 0 && last != 0 && now != last) ++changes;
            if (now != 0) last = now;
            Look();
            return changes >= Frames;
        });
    }

  private:
    TShockwaveFlash FControl;
    QWidget* FWindow = nullptr;
    QPoint FSpot;
};

// More changes of the witness than a whole turn of Traffic().
constexpr int kMoreThanATurn = 8;

// A shade of the quiet grey of the loading word (its text and smoothed edges): not black,
// not white, not a movie's colour.
bool Greyish(QRgb Pixel) {
    return qRed(Pixel) > 40 && qRed(Pixel) <= 0x9a && qRed(Pixel) == qGreen(Pixel) &&
           qGreen(Pixel) == qBlue(Pixel);
}

// With the player program beside the program (--player-process), the movies play in a
// process of its own; without it, in the program's.
bool WithPlayerProgram = false;

class MoviePlayerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        test::WriteDictionaries(FDir.Path());
        // The player and Ruffle lie in the program's folder, as they are built.
        const fs::path built = QCoreApplication::applicationDirPath().toStdString();
        for (const char* part : {"merolt_ruffle.so", "ruffle"})
            fs::create_symlink(built / part, FDir.Path() / part);
        if (WithPlayerProgram)
            fs::create_symlink(built / "merolt-player", FDir.Path() / "merolt-player");
        SetProgramFolder(QString::fromStdString(FDir.Path().string()));
        // A kept player is let go only when a case says so.
        ASSERT_NE(MovieEngine(), nullptr);
        MovieEngine()->SetIdleWait(
            [this](std::function<void()> Release) { FReleases.push_back(std::move(Release)); });
        FMain = std::make_unique<TFormDictionary>();
        FMain->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(FMain.get(), SettleMs));
    }
    void TearDown() override {
        FMain.reset();
        MovieEngine()->SetIdleWait([](std::function<void()>) {});
        SetProgramFolder(QString());
    }

    void Put(const char* Name, const test::TBytes& Bytes) {
        std::ofstream(FDir.Path() / Name, std::ios::binary)
            .write(reinterpret_cast<const char*>(Bytes.data()), std::streamsize(Bytes.size()));
    }
    void PutSchoolMovie(const char* Name) {
        fs::copy_file(fs::path(QCoreApplication::applicationDirPath().toStdString()) / Name,
                      FDir.Path() / Name, fs::copy_options::overwrite_existing);
    }

    // Chooses Command; While runs inside the modal showing, once the window is on screen.
    // Returns when the showing has ended; false when no window came.
    bool Present(QAction* Command, const std::function<void(TFormAdv&)>& While) {
        bool came = false;
        QTimer::singleShot(0, [&] {
            came = WaitUntil([] { return FormAdv != nullptr && FormAdv->isVisible(); });
            if (!came) return;
            EXPECT_TRUE(QTest::qWaitForWindowExposed(FormAdv, SettleMs));
            While(*FormAdv);
            if (FormAdv != nullptr && FormAdv->isVisible()) FormAdv->close();
        });
        Command->trigger();
        return came;
    }

    // Shows O_kursie1.swf, one frame of Colour, and checks that the first picture shown is
    // that colour; While runs then.
    void PresentColour(QRgb Colour, const std::function<void(TFormAdv&)>& While = {}) {
        Put("O_kursie1.swf", test::ColourFrames({Colour}, 4));
        ASSERT_TRUE(Present(FMain->Dlapocztkujcych1, [&](TFormAdv& Form) {
            const QPoint centre = MovieArea(Form).center();
            QRgb first = 0;
            ASSERT_TRUE(WaitUntil([&] {
                first = PixelAt(centre);
                return first != 0 && !Greyish(first);
            }));
            EXPECT_EQ(first, Colour) << "the first picture shown is the movie's";
            if (While) While(Form);
        }));
    }

    test::TTempDir FDir;
    test::TCurrentDir FHere{FDir.Path()};
    std::unique_ptr<TFormDictionary> FMain;
    // The releases of kept players the engine has asked for, in order.
    std::vector<std::function<void()>> FReleases;
};

TEST_F(MoviePlayerTest, ThePresentationPlaysFullScreenAndThePictureClosesIt) {
    PutSchoolMovie("O_kursie1.swf");
    const bool came = Present(FMain->Dlapocztkujcych1, [&](TFormAdv& Form) {
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        EXPECT_EQ(Form.geometry(), screen) << "the whole screen, without a window manager";
        EXPECT_EQ(Form.SWF1->mapToGlobal(QPoint(0, 0)), QPoint(127, 109)) << "1024 x 768";
        EXPECT_EQ(QApplication::activeModalWidget(), &Form);
        // The movie draws in its area; the margins stay black.
        EXPECT_TRUE(WaitUntil([&] { return LitShare(MovieArea(Form)) > 0.5; }))
            << "the movie area stayed dark";
        EXPECT_EQ(LitShare(QRect(0, 200, 120, 300)), 0.0) << "left margin";
        EXPECT_TRUE(Form.SWF1->PlayerStarted());
        // The close picture, red, in the top-right corner.
        const QRgb ring = PixelAt(QPoint(screen.width() - 10, 3));
        EXPECT_GT(qRed(ring), 150);
        EXPECT_LT(qGreen(ring), 80);
        QTest::mouseClick(Form.Image1, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
        EXPECT_FALSE(Form.isVisible());
    });
    ASSERT_TRUE(came);
    EXPECT_EQ(FormAdv, nullptr);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_TRUE(FMain->isEnabled());
    // The main window takes typing again.
    FMain->activateWindow();
    test::TypeText(FMain->EWord, QStringLiteral("zeb"));
    EXPECT_EQ(FMain->EWord->text(), QStringLiteral("zeb"));
}

TEST_F(MoviePlayerTest, TheLoadingWordShowsUntilTheFirstFrame) {
    Put("O_kursie1.swf", test::ColourFrames({Red}, 4));
    ASSERT_TRUE(Present(FMain->Dlapocztkujcych1, [&](TFormAdv& Form) {
        const QRect word(Form.Label1->mapToGlobal(QPoint(0, 0)), Form.Label1->size());
        // The word is on screen, over a black area, while the movie is on its way.
        ASSERT_TRUE(WaitUntil([&] { return Form.SWF1->Loading(); }));
        const QImage meanwhile = Screen(word);
        bool grey = false;
        for (int y = 0; y < meanwhile.height(); ++y)
            for (int x = 0; x < meanwhile.width(); ++x)
                grey = grey || Greyish(meanwhile.pixel(x, y));
        EXPECT_TRUE(Form.Label1->isVisible());
        EXPECT_TRUE(grey) << "the word is not on screen";
        EXPECT_EQ(LitShare(MovieArea(Form)) > 0.5, false);
        // Then the first frame takes its place.
        ASSERT_TRUE(WaitUntil([&] { return !Form.SWF1->Loading(); }));
        EXPECT_FALSE(Form.Label1->isVisible());
        ASSERT_TRUE(WaitUntil([&] { return PixelAt(word.center()) == Red; }));
    }));
}

TEST_F(MoviePlayerTest, LoopOffStopsOnTheLastFrameAndASecondShowingStartsAgain) {
    Put("O_kursie2.swf", Traffic());
    ASSERT_TRUE(Present(FMain->Dlaredniozaawansowanych1, [&](TFormAdv& Form) {
        // In the bottom margin, below the movie.
        TWitness witness(Form, QPoint(0, Form.height() - 100), FDir.Path());
        const QPoint centre = MovieArea(Form).center();
        ASSERT_TRUE(WaitUntil([&] { return PixelAt(centre) == Blue; })) << "never reached the end";
        // More than a whole turn of the movie: still its last frame.
        int moved = 0;
        ASSERT_TRUE(witness.Turn(kMoreThanATurn, [&] { moved += PixelAt(centre) != Blue; }));
        EXPECT_EQ(moved, 0) << "looks away from the last frame";
    }));
    ASSERT_TRUE(Present(FMain->Dlaredniozaawansowanych1, [&](TFormAdv& Form) {
        const QPoint centre = MovieArea(Form).center();
        // The loading word lies over the centre until the first frame: its grey is not one.
        QRgb first = 0;
        ASSERT_TRUE(WaitUntil([&] {
            first = PixelAt(centre);
            return first != 0 && !Greyish(first);
        }));
        EXPECT_EQ(first, Red) << "the first frame drawn is the movie's first";
    }));
}

// A window of the screen's size with a control at its top left and, below, a witness.
class TControlWindow {
  public:
    explicit TControlWindow(const fs::path& Folder) : FControl(&FWindow) {
        FWindow.setGeometry(QGuiApplication::primaryScreen()->geometry());
        FWitness.emplace(FWindow, QPoint(0, TShockwaveFlash::DesignHeight + 20), Folder);
    }
    TShockwaveFlash& Control() { return FControl; }
    TWitness& Witness() { return *FWitness; }
    QPoint Centre() const { return FControl.mapToGlobal(FControl.rect().center()); }
    bool Show() {
        FWindow.show();
        return QTest::qWaitForWindowExposed(&FWindow, SettleMs);
    }

  private:
    QWidget FWindow;
    TShockwaveFlash FControl;
    std::optional<TWitness> FWitness;
};

// The first child of Parent of the class named (the player's web view, the widget it draws in).
QWidget* ChildOfClass(const QWidget& Parent, const char* Class) {
    for (QWidget* child : Parent.findChildren<QWidget*>())
        if (child->inherits(Class)) return child;
    return nullptr;
}

// Keeps a Qt Quick widget from drawing: it renders on a timer, and while its timer events
// are taken away it goes on showing the picture it drew last.
class TDrawingHold : public QObject {
  protected:
    bool eventFilter(QObject*, QEvent* Event) override { return Event->type() == QEvent::Timer; }
};

TEST_F(MoviePlayerTest, APlayerUsedAgainNeverShowsThePictureOfTheMovieBefore) {
    // The player of a closed control serves the next one; the picture it drew last must
    // not come back. Its drawing is held back while the new movie starts, as a busy
    // machine may do, so that the page is done before the picture is.
    constexpr QRgb Magenta = 0xFF00FF;
    Put("before.swf", test::ColourFrames({Magenta}, 4));
    Put("after.swf", Traffic());
    QPointer<QWidget> player;
    {
        QWidget screenful;
        screenful.setGeometry(QGuiApplication::primaryScreen()->geometry());
        TShockwaveFlash control(&screenful);
        control.LoadMovie(0, QString::fromStdString((FDir.Path() / "before.swf").string()));
        screenful.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&screenful, SettleMs));
        const QPoint centre = control.mapToGlobal(control.rect().center());
        ASSERT_TRUE(WaitUntil([&] { return PixelAt(centre) == Magenta; }));
        player = ChildOfClass(control, "QWebEngineView");
    }
    ASSERT_FALSE(player.isNull()) << "the player was not kept for the next control";
    QWidget* drawing = ChildOfClass(*player, "QQuickWidget");
    ASSERT_NE(drawing, nullptr);
    TDrawingHold hold;
    drawing->installEventFilter(&hold);
    QWidget screenful;
    screenful.setGeometry(QGuiApplication::primaryScreen()->geometry());
    TShockwaveFlash control(&screenful);
    control.LoadMovie(0, QString::fromStdString((FDir.Path() / "after.swf").string()));
    control.SetBGColor(QStringLiteral("000000"));
    screenful.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&screenful, SettleMs));
    ASSERT_TRUE(WaitUntil([&] { return control.PlayerStarted(); }));
    ASSERT_EQ(ChildOfClass(control, "QWebEngineView"), player.data())
        << "the next control did not get the kept player";
    // The witness comes after the control has its player, so it gets a new one.
    TWitness witness(screenful, QPoint(0, TShockwaveFlash::DesignHeight + 20), FDir.Path());
    const QPoint centre = control.mapToGlobal(control.rect().center());
    QRgb first = 0;
    const auto look = [&] {
        if (first == 0) first = PixelAt(centre);
    };
    // Time enough for the new movie to start: the witness has come and turned.
    ASSERT_TRUE(witness.Turn(kMoreThanATurn, look));
    drawing->removeEventFilter(&hold);
    ASSERT_TRUE(WaitUntil([&] {
        look();
        return first != 0;
    }));
    EXPECT_EQ(first, Red) << "the first picture shown is the new movie's first frame";
}

TEST_F(MoviePlayerTest, TheSameMovieWithLoopOnStartsAgain) {
    // The check above would pass for a player that never loops at all.
    Put("loop.swf", Traffic());
    TControlWindow window(FDir.Path());
    TShockwaveFlash& control = window.Control();
    control.LoadMovie(0, QString::fromStdString((FDir.Path() / "loop.swf").string()));
    control.SetBGColor(QStringLiteral("000000"));
    ASSERT_TRUE(window.Show());
    const QPoint centre = window.Centre();
    ASSERT_TRUE(WaitUntil([&] { return PixelAt(centre) == Blue; }));
    EXPECT_TRUE(WaitUntil([&] { return PixelAt(centre) == Red; }));
    // Stop holds the frame on show instead of blanking it. The hold reaches the player
    // while the witness turns; from then on the frame stays.
    control.Stop();
    ASSERT_TRUE(window.Witness().Turn(kMoreThanATurn));
    const QRgb held = PixelAt(centre);
    EXPECT_NE(held, 0u);
    int moved = 0;
    ASSERT_TRUE(window.Witness().Turn(kMoreThanATurn, [&] { moved += PixelAt(centre) != held; }));
    EXPECT_EQ(moved, 0) << "looks away from the held frame";
    control.Play();
    EXPECT_TRUE(WaitUntil([&] { return PixelAt(centre) != held; }));
}

TEST_F(MoviePlayerTest, AHoldBeforeTheFirstFrameShowsTheFirstFrame) {
    // As the hidden course window does: load, stop, and only then the control is shown.
    Put("hold.swf", Traffic());
    TControlWindow window(FDir.Path());
    TShockwaveFlash& control = window.Control();
    control.LoadMovie(0, QString::fromStdString((FDir.Path() / "hold.swf").string()));
    control.SetBGColor(QStringLiteral("000000"));
    control.StopPlay();
    ASSERT_TRUE(window.Show());
    const QPoint centre = window.Centre();
    ASSERT_TRUE(WaitUntil([&] { return PixelAt(centre) != 0; })) << "the area stayed black";
    // Playing, the movie would have turned by the time the witness has.
    int moved = 0;
    ASSERT_TRUE(window.Witness().Turn(kMoreThanATurn, [&] { moved += PixelAt(centre) != Red; }));
    EXPECT_EQ(moved, 0) << "looks away from the first frame";
    control.Play();
    EXPECT_TRUE(WaitUntil([&] { return PixelAt(centre) == Blue; }));
}

TEST_F(MoviePlayerTest, FilesThatAreNoMovieShowBlack) {
    std::string noise(4000, '\0');
    for (size_t i = 0; i < noise.size(); ++i) noise[i] = char((i * 7919) >> 3);
    struct {
        const char* What;
        std::string Bytes;
        bool PlayerStarts;
    } cases[] = {
        {"garbage", "<html><body>not a movie</body></html>", false},
        {"a movie's signature before garbage", "FWS\x06\x20\x00\x00\x00" + noise, true},
        {"a compressed movie that is not", "CWS\x0a\x00\x10\x00\x00" + noise, true},
    };
    for (const auto& c : cases) {
        std::ofstream(FDir.Path() / "O_kursie1.swf", std::ios::binary) << c.Bytes;
        ASSERT_TRUE(Present(FMain->Dlapocztkujcych1, [&](TFormAdv& Form) {
            if (c.PlayerStarts) {
                ASSERT_TRUE(WaitUntil([&] { return Form.SWF1->PlayerStarted(); })) << c.What;
            }
            // Time enough for any panel or picture to appear: the witness, loaded after
            // the file, has drawn and turned.
            TWitness witness(Form, QPoint(0, Form.height() - 100), FDir.Path());
            double lit = 0;
            // The grey loading word is no panel: what counts is the area once it has gone.
            ASSERT_TRUE(witness.Turn(kMoreThanATurn, [&] {
                if (!Form.Label1->isVisible()) lit = std::max(lit, LitShare(MovieArea(Form)));
            })) << c.What;
            EXPECT_EQ(Form.SWF1->PlayerStarted(), c.PlayerStarts) << c.What;
            EXPECT_EQ(lit, 0.0) << c.What;
            EXPECT_FALSE(Form.Label1->isVisible()) << c.What << ": still loading";
            EXPECT_TRUE(Form.isVisible());
        })) << c.What;
    }
}

// The processes the web engine's zygotes forked, two levels or more below this one: its
// renderers, and where the sandbox runs, the sandbox's zygote (a renderer's command line
// is a zygote's).
int ForkedProcesses() {
    std::map<long, long> parents;
    for (const auto& [pid, fields] : test::AllStatFields())
        parents[pid] = std::atol(fields[1].c_str());
    int count = 0;
    for (const auto& [pid, parent] : parents) {
        int depth = 1;
        long up = parent;
        for (; up > 1 && up != getpid(); ++depth) up = parents.count(up) ? parents[up] : 0;
        if (up == getpid() && depth >= 2) ++count;
    }
    return count;
}

TEST_F(MoviePlayerTest, AKeptPlayerIsLetGoWhenIdleAndTheNextPresentationStillShowsItsMovie) {
    QPointer<QWidget> player;
    const auto present = [&](QRgb Colour) {
        PresentColour(Colour,
                      [&](TFormAdv& Form) { player = ChildOfClass(*Form.SWF1, "QWebEngineView"); });
    };
    present(Red);
    ASSERT_FALSE(player.isNull()) << "the player was not kept for the next presentation";
    ASSERT_EQ(FReleases.size(), 1u);
    const QPointer<QWidget> first = player;
    // The next presentation, before the idle time is over, takes the kept player; the
    // release meant for the first keeping then leaves it alone.
    present(Green);
    EXPECT_EQ(player.data(), first.data());
    ASSERT_EQ(FReleases.size(), 2u);
    FReleases[0]();
    ASSERT_FALSE(player.isNull()) << "a stale release let the player go";
    const int withPlayer = ForkedProcesses();
    ASSERT_GT(withPlayer, 0);
    // Idle since the second presentation: the player goes, and its renderer with it.
    FReleases[1]();
    EXPECT_TRUE(player.isNull());
    EXPECT_TRUE(WaitUntil([&] { return ForkedProcesses() < withPlayer; }))
        << "the renderer process stayed";
    // A presentation after the release starts a new player and shows its movie.
    present(Blue);
    EXPECT_FALSE(player.isNull());
    EXPECT_EQ(FReleases.size(), 3u);
}

// The same program with the player program beside it: the movies play in a process of its
// own, which ends when the program lets it go, so the web engine never enters the program.
class PlayerProcessTest : public MoviePlayerTest {
  protected:
    void SetUp() override {
        FWasWithPlayerProgram = std::exchange(WithPlayerProgram, true);
        MoviePlayerTest::SetUp();
    }
    void TearDown() override {
        MoviePlayerTest::TearDown();
        WithPlayerProgram = FWasWithPlayerProgram;
    }
    bool FWasWithPlayerProgram = false;
};

using test::Running;

std::string ExecutableOf(qint64 Pid) {
    std::error_code error;
    return fs::read_symlink("/proc/" + std::to_string(Pid) + "/exe", error).filename().string();
}

bool WebEngineLoadedHere() {
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line))
        if (line.find("WebEngine") != std::string::npos) return true;
    return false;
}

TEST_F(PlayerProcessTest, ThePlayerProcessShowsTheMoviesAndEndsWhenLetGo) {
    qint64 player = 0;
    PresentColour(Red, [&](TFormAdv& Form) {
        player = MovieEngine()->PlayerProcessId();
        EXPECT_EQ(ExecutableOf(player), "merolt-player");
        EXPECT_FALSE(Form.Label1->isVisible());
    });
    EXPECT_FALSE(WebEngineLoadedHere()) << "the program loaded the web engine itself";
    ASSERT_EQ(FReleases.size(), 1u);
    EXPECT_TRUE(Running(player)) << "the player was not kept for the next presentation";
    // The next presentation, before the idle time is over, is served by the same process;
    // the release meant for the first quiet time then leaves it alone.
    PresentColour(Green, [&](TFormAdv&) { EXPECT_EQ(MovieEngine()->PlayerProcessId(), player); });
    ASSERT_EQ(FReleases.size(), 2u);
    FReleases[0]();
    EXPECT_TRUE(Running(player)) << "a stale release ended the player";
    // Idle since the second presentation: the process ends.
    FReleases[1]();
    EXPECT_TRUE(WaitUntil([&] { return !Running(player); })) << "the player process stayed";
    EXPECT_EQ(MovieEngine()->PlayerProcessId(), 0);
    // A presentation after that starts a new player and shows its movie.
    PresentColour(Blue, [&](TFormAdv&) {
        EXPECT_NE(MovieEngine()->PlayerProcessId(), 0);
        EXPECT_NE(MovieEngine()->PlayerProcessId(), player);
    });
    EXPECT_FALSE(WebEngineLoadedHere());
}

TEST_F(PlayerProcessTest, APlayerThatDoesNotAnswerDoesNotOutliveTheProgram) {
    qint64 player = 0;
    PresentColour(Red, [&](TFormAdv&) { player = MovieEngine()->PlayerProcessId(); });
    ASSERT_TRUE(Running(player));
    // Kept for the next presentation, and stuck.
    ASSERT_EQ(kill(pid_t(player), SIGSTOP), 0);
    MovieEngine()->QuitAtExit();
    EXPECT_FALSE(Running(player)) << "the player outlives the program";
}

TEST_F(PlayerProcessTest, APlayerThatDiesEndsTheMovieWithAMessageAndTheWindowStillCloses) {
    struct {
        const char* When;
        bool FirstFrame;  // killed once the movie's first frame is on screen, else before
    } cases[] = {{"while the movie plays", true}, {"while the movie loads", false}};
    for (const auto& c : cases) {
        test::TRecordingMessageBox box;
        Put("O_kursie1.swf", test::ColourFrames({Red}, 4));
        ASSERT_TRUE(Present(FMain->Dlapocztkujcych1, [&](TFormAdv& Form) {
            const QPoint centre = MovieArea(Form).center();
            ASSERT_TRUE(WaitUntil([&] {
                return c.FirstFrame ? PixelAt(centre) == Red : Form.SWF1->Loading();
            })) << c.When;
            const qint64 player = MovieEngine()->PlayerProcessId();
            ASSERT_GT(player, 0) << c.When;
            ASSERT_EQ(kill(pid_t(player), SIGKILL), 0);
            ASSERT_TRUE(WaitUntil([&] { return !box.Texts.isEmpty(); })) << c.When;
            EXPECT_EQ(box.Texts,
                      QStringList{QStringLiteral("Odtwarzacz filmów przestał działać.")});
            EXPECT_TRUE(Form.SWF1->PlayerWasLost());
            EXPECT_FALSE(Form.SWF1->Loading()) << c.When;
            EXPECT_FALSE(Form.Label1->isVisible()) << c.When << ": the loading word stayed";
            EXPECT_TRUE(WaitUntil([&] { return LitShare(MovieArea(Form)) == 0.0; }))
                << c.When << ": the movie area is not black";
            EXPECT_TRUE(Form.isVisible());
            // The control, given its movie again, plays it in a new player.
            Form.SWF1->LoadMovie(0, Form.SWF1->Movie());
            EXPECT_TRUE(WaitUntil([&] { return PixelAt(centre) == Red; })) << c.When;
            EXPECT_NE(MovieEngine()->PlayerProcessId(), player) << c.When;
            QTest::mouseClick(Form.Image1, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
            EXPECT_FALSE(Form.isVisible()) << c.When;
        })) << c.When;
        EXPECT_EQ(FormAdv, nullptr);
        // The next presentation is served as any other.
        PresentColour(Green);
        EXPECT_EQ(box.Texts.size(), 1) << c.When;
    }
}

}  // namespace
}  // namespace merolt

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    for (int i = 1; i < argc; ++i)
        merolt::WithPlayerProgram |= argv[i] == std::string("--player-process");
    const int rc = RUN_ALL_TESTS();
    // Ends as the program does, through the event loop, so the player lets go of its page.
    QMetaObject::invokeMethod(&app, &QApplication::quit, Qt::QueuedConnection);
    QApplication::exec();
    return rc;
}
