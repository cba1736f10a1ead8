// The program's side of the player process, with stand-ins for the player: small scripts
// that answer as a player would, answer what is no message, end, or never answer. What the
// program sends, what it shows, and that it never hangs on a player nor leaves one behind.
// The web engine is not involved, so these run in the sanitizer build too.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <QApplication>
#include <QFile>
#include <QSignalSpy>
#include <QTest>
#include <fstream>

#include "flash/MovieEngineLoader.h"
#include "flash/ProcessEngine.h"
#include "flash/ShockwaveFlash.h"
#include "folders/ProgramFolder.h"
#include "tests/common/TempDir.h"
#include "tests/flash/ProcessRunning.h"
#include "tests/flash/SwfBuilder.h"

namespace merolt {
namespace {

namespace fs = std::filesystem;

constexpr int SettleMs = 30000;

// A player that writes each line it reads to the file "heard" beside it, and answers as
// the real one does: every movie is shown at once.
constexpr const char* PlayingPlayer = R"(#!/bin/bash
heard="$(dirname "$0")/heard"
while IFS= read -r line; do
    printf '%s\n' "$line" >>"$heard"
    set -- $line
    case $1 in
        load) echo "ended $2 1" ;;
        close) echo "closed $2" ;;
        quit) exit 0 ;;
    esac
done
)";

class PlayerEngineTest : public ::testing::Test {
  protected:
    void SetUp() override {
        SetProgramFolder(QString::fromStdString(FDir.Path().string()));
        MovieEngine()->SetIdleWait(
            [this](std::function<void()> Release) { FReleases.push_back(std::move(Release)); });
        const test::TBytes movie = test::ColourFrames({0xFF0000}, 4);
        std::ofstream(FMovie, std::ios::binary)
            .write(reinterpret_cast<const char*>(movie.data()), std::streamsize(movie.size()));
        FWindow.setGeometry(0, 0, 800, 600);
    }
    void TearDown() override {
        MovieEngine()->QuitAtExit();
        MovieEngine()->SetIdleWait([](std::function<void()>) {});
        SetProgramFolder(QString());
    }

    void PutPlayer(const char* Script) {
        const fs::path player = FDir.Path() / "merolt-player";
        std::ofstream(player) << Script;
        fs::permissions(player, fs::perms::owner_all);
    }

    // A control in a shown window, given the movie; its view made by the engine.
    TShockwaveFlash& ShowControl() {
        FControl = new TShockwaveFlash(&FWindow);
        FControl->LoadMovie(0, QString::fromStdString(FMovie.string()));
        FControl->SetBGColor(QStringLiteral("000000"));
        FControl->SetLoop(false);
        FControl->show();
        FWindow.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&FWindow, SettleMs));
        EXPECT_TRUE(QTest::qWaitFor([&] { return FControl->PlayerStarted(); }, SettleMs));
        return *FControl;
    }

    QStringList Heard() const {
        QFile file(QString::fromStdString((FDir.Path() / "heard").string()));
        if (!file.open(QIODevice::ReadOnly)) return {};
        return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    test::TTempDir FDir;
    const fs::path FMovie = FDir.Path() / "Dla początkujących 1.swf";
    QWidget FWindow;
    TShockwaveFlash* FControl = nullptr;
    std::vector<std::function<void()>> FReleases;
};

TEST_F(PlayerEngineTest, TheProgramSaysWhatTheDocumentedLinesSayAndShowsTheMovieWhenToldItIs) {
    PutPlayer(PlayingPlayer);
    TShockwaveFlash& control = ShowControl();
    QSignalSpy ended(&control, &TShockwaveFlash::LoadEnded);
    ASSERT_TRUE(QTest::qWaitFor([&] { return ended.size() == 1; }, SettleMs));
    EXPECT_EQ(ended[0][0].toBool(), true);
    const qint64 player = MovieEngine()->PlayerProcessId();
    EXPECT_TRUE(test::Running(player));
    // The program's window for the player shows once the first frame is drawn.
    QWidget* box = control.findChild<QWidget*>();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isVisible());
    EXPECT_EQ(box->geometry(), control.rect());
    delete FControl;
    ASSERT_EQ(FReleases.size(), 1u);
    EXPECT_TRUE(test::Running(player)) << "ended before the idle time";
    FReleases[0]();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !test::Running(player); }, SettleMs));

    const QStringList heard = Heard();
    ASSERT_EQ(heard.size(), 4) << heard.join(QLatin1Char('|')).toStdString();
    const QStringList view = heard[0].split(QLatin1Char(' '));
    ASSERT_EQ(view.size(), 3);
    EXPECT_EQ(view[0], QStringLiteral("view"));
    EXPECT_TRUE(PlayerNumber(view[2].toLatin1()).has_value()) << "a window's number";
    const QString id = view[1];
    EXPECT_EQ(
        heard[1],
        QStringLiteral("load %1 0 1 000000 %2")
            .arg(id, QString::fromLatin1(QFile::encodeName(QString::fromStdString(FMovie.string()))
                                             .toPercentEncoding())));
    EXPECT_EQ(heard[2], QStringLiteral("close ") + id);
    EXPECT_EQ(heard[3], QStringLiteral("quit"));
}

TEST_F(PlayerEngineTest, APlayerThatEndsOrSpeaksNonsenseLosesTheMovieCleanly) {
    struct {
        const char* What;
        const char* Script;
    } cases[] = {
        {"ends", "#!/bin/bash\nread -r line\nexit 3\n"},
        {"answers what is no message",
         "#!/bin/bash\nread -r line\necho 'shoot 1'\nexec sleep 600\n"},
        {"answers half a message and ends", "#!/bin/bash\nread -r line\nprintf 'ended'\n"},
    };
    for (const auto& c : cases) {
        PutPlayer(c.Script);
        TShockwaveFlash& control = ShowControl();
        QSignalSpy ended(&control, &TShockwaveFlash::LoadEnded);
        QSignalSpy lost(&control, &TShockwaveFlash::PlayerLost);
        const qint64 player = MovieEngine()->PlayerProcessId();
        ASSERT_TRUE(QTest::qWaitFor([&] { return lost.size() == 1; }, SettleMs)) << c.What;
        EXPECT_TRUE(control.PlayerWasLost()) << c.What;
        ASSERT_EQ(ended.size(), 1) << c.What;
        EXPECT_EQ(ended[0][0].toBool(), false) << c.What;
        EXPECT_FALSE(control.Loading()) << c.What;
        EXPECT_FALSE(test::Running(player)) << c.What;
        EXPECT_EQ(MovieEngine()->PlayerProcessId(), 0) << c.What;
        delete FControl;
        EXPECT_TRUE(FReleases.empty()) << c.What << ": nothing left to let go";
    }
}

TEST_F(PlayerEngineTest, APlayerThatNeverAnswersHoldsNothingUp) {
    PutPlayer("#!/bin/bash\nexec sleep 600\n");
    TShockwaveFlash& control = ShowControl();
    const qint64 player = MovieEngine()->PlayerProcessId();
    EXPECT_TRUE(control.Loading());
    // The control goes although its window is never given back; the player is ended when
    // the program ends.
    delete FControl;
    ASSERT_EQ(FReleases.size(), 1u);
    EXPECT_TRUE(test::Running(player));
    MovieEngine()->QuitAtExit();
    EXPECT_FALSE(test::Running(player));
}

}  // namespace
}  // namespace merolt

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
