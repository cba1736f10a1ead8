// The presentation windows without a player: their look, the placing of the movie area,
// the control calls of their handlers, the colour conversion, and the menu commands when a
// movie is missing or is no movie. None of these starts the web engine.

#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QTest>
#include <fstream>
#include <stdexcept>

#include "flash/ShockwaveFlash.h"
#include "folders/ProgramFolder.h"
#include "tests/flash/SwfBuilder.h"
#include "tests/ui/UiFixtures.h"
#include "ui/AdvForm.h"
#include "ui/CourseFlash.h"
#include "ui/MainDic.h"

namespace merolt {
namespace {

TEST(ColorToHex, RedGreenBlueOrder) {
    struct {
        uint32_t Color;
        const char* Hex;
    } cases[] = {
        {0x000000, "000000"},  // black
        {0x563412, "123456"},  // red 12, green 34, blue 56
        {0xFFFFFF, "FFFFFF"}, {0x0000FF, "FF0000"}, {0x00FF00, "00FF00"}, {0xFF0000, "0000FF"},
        {0x0A0B0C, "0C0B0A"}, {0x000001, "010000"}, {0xEAEFD6, "D6EFEA"},  // the About box's colour
    };
    for (const auto& c : cases) EXPECT_EQ(ColorToHex(c.Color), QString::fromLatin1(c.Hex)) << c.Hex;
}

TEST(SwapChars, OneBasedPositions) {
    struct {
        const char* Text;
        int Pos1, Pos2;
        const char* Result;
    } cases[] = {
        {"ABCDEF", 1, 5, "EBCDAF"},
        {"ABCDEF", 2, 6, "AFCDEB"},
        {"ABCDEF", 6, 1, "FBCDEA"},
        {"ABCDEF", 3, 3, "ABCDEF"},
        {"ABCDEF", 0, 2, "ABCDEF"},
        {"ABCDEF", 2, 7, "ABCDEF"},
        {"", 1, 2, ""},
    };
    for (const auto& c : cases) {
        QString text = QString::fromLatin1(c.Text);
        SwapChars(text, c.Pos1, c.Pos2);
        EXPECT_EQ(text, QString::fromLatin1(c.Result)) << c.Text << " " << c.Pos1 << " " << c.Pos2;
    }
}

TEST(FormAdv, Design) {
    TFormAdv form;
    EXPECT_EQ(form.windowTitle(), QStringLiteral("O kursie..."));
    EXPECT_TRUE(form.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(form.windowState() & Qt::WindowMaximized);
    EXPECT_EQ(form.palette().color(QPalette::Window), QColor(Qt::black));
    EXPECT_EQ(form.SWF1->size(), QSize(770, 550));
    EXPECT_EQ(form.Panel1->size(), QSize(20, 20));
    EXPECT_EQ(form.Image1->geometry(), QRect(0, 0, 20, 20));
    EXPECT_EQ(form.Image1->parentWidget(), form.Panel1);
    // The panel comes after the movie, so it is drawn above it.
    EXPECT_LT(form.children().indexOf(form.SWF1), form.children().indexOf(form.Panel1));
    const QImage picture = form.Image1->pixmap().toImage();
    const QColor centre = picture.pixelColor(10, 10), ring = picture.pixelColor(10, 3),
                 corner = picture.pixelColor(0, 0);
    EXPECT_GT(centre.red(), 200) << "white cross at the centre";
    EXPECT_TRUE(ring.red() > 150 && ring.green() < 80) << "red circle";
    EXPECT_EQ(corner, QColor(Qt::black));
}

TEST(FormAdv, MovieAreaCentredByIntegerDivision) {
    struct {
        int Width, Height, Left, Top;
    } cases[] = {
        {1024, 768, 127, 109}, {1023, 768, 126, 109}, {641, 480, -64, -35},
        {770, 550, 0, 0},      {771, 549, 0, 0},      {1920, 1080, 575, 265},
    };
    TFormAdv form;
    form.show();                             // no movie file: nothing is loaded
    form.setWindowState(Qt::WindowNoState);  // any size, not the screen's
    for (const auto& c : cases) {
        form.setGeometry(0, 0, c.Width, c.Height);
        QApplication::processEvents();
        EXPECT_EQ(form.SWF1->pos(), QPoint(c.Left, c.Top)) << c.Width << " x " << c.Height;
        EXPECT_EQ(form.SWF1->size(), QSize(770, 550));
        EXPECT_EQ(form.Panel1->pos(), QPoint(c.Width - 20, 0)) << c.Width;
    }
    EXPECT_FALSE(form.SWF1->PlayerStarted());
}

class CourseFolderTest : public ::testing::Test {
  protected:
    void SetUp() override { SetProgramFolder(QString::fromStdString(FDir.Path().string())); }
    void TearDown() override { SetProgramFolder(QString()); }
    QString Write(const char* Name, const std::string& Bytes) {
        std::ofstream(FDir.Path() / Name, std::ios::binary) << Bytes;
        return QString::fromStdString((FDir.Path() / Name).string());
    }
    test::TTempDir FDir;
    test::TRecordingMessageBox FBox;
};

TEST_F(CourseFolderTest, FormShowLoadsPlaysOnBlackWithLoopOff) {
    TFormAdv form;
    const QString movie = Write("O_kursie1.swf", "this is no movie");
    form.SetMovieFile(movie);
    form.show();
    QApplication::processEvents();
    EXPECT_EQ(form.SWF1->Movie(), movie);
    EXPECT_EQ(form.SWF1->BGColor(), QStringLiteral("000000"));
    EXPECT_FALSE(form.SWF1->Loop());
    EXPECT_TRUE(form.SWF1->Playing());
    // Not a movie: black, and no player behind it.
    EXPECT_FALSE(form.SWF1->PlayerStarted());
    EXPECT_TRUE(FBox.Texts.isEmpty());
}

TEST_F(CourseFolderTest, TheLoadingWordGoesWhenNothingWillBeShown) {
    // This folder has no player beside the program: a real movie cannot be shown either.
    const std::string movie(
        reinterpret_cast<const char*>(test::ColourFrames({0xFF0000}, 12).data()),
        test::ColourFrames({0xFF0000}, 12).size());
    struct {
        const char* What;
        std::string Bytes;
    } cases[] = {{"no movie", "this is no movie"}, {"a movie but no player", movie}};
    for (const auto& c : cases) {
        TFormAdv form;
        form.SetMovieFile(Write("O_kursie1.swf", c.Bytes));
        form.show();
        EXPECT_TRUE(form.Label1->isVisible()) << c.What;
        EXPECT_EQ(form.Label1->text(), QStringLiteral("Ładowanie…"));
        EXPECT_TRUE(QTest::qWaitFor([&] { return !form.Label1->isVisible(); }, 5000)) << c.What;
        EXPECT_FALSE(form.SWF1->Loading()) << c.What;
    }
}

TEST_F(CourseFolderTest, FormShowWithoutTheFileCallsNothing) {
    TFormAdv form;
    form.SetMovieFile(Write("gone.swf", "FWS"));
    std::filesystem::remove(FDir.Path() / "gone.swf");
    form.show();
    QApplication::processEvents();
    EXPECT_TRUE(form.isVisible());
    EXPECT_TRUE(form.SWF1->Movie().isEmpty());
    EXPECT_TRUE(form.SWF1->Loop()) << "the control's setting at creation, untouched";
    EXPECT_TRUE(form.Panel1->isVisible());
}

TEST_F(CourseFolderTest, ThePictureClosesTheWindowAndKeysDoNot) {
    TFormAdv form;
    form.show();
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(&form, &escape);
    EXPECT_TRUE(form.isVisible()) << "no key handling of its own";
    const QPointF at(10, 10);
    QMouseEvent press(QEvent::MouseButtonPress, at, form.Image1->mapToGlobal(at), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(form.Image1, &press);
    EXPECT_TRUE(form.isVisible()) << "a click is a press and a release";
    QMouseEvent release(QEvent::MouseButtonRelease, at, form.Image1->mapToGlobal(at),
                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(form.Image1, &release);
    EXPECT_FALSE(form.isVisible());
}

TEST_F(CourseFolderTest, TheHiddenCourseWindowHoldsItsMovieWithoutAPlayer) {
    TFCourseFlash course;
    QApplication::processEvents();
    EXPECT_FALSE(course.isVisible());
    EXPECT_EQ(course.windowTitle(), QStringLiteral("O kursie..."));
    EXPECT_EQ(course.SWF->Movie(), ProgramFolder() + QStringLiteral("o_kursie.swf"));
    EXPECT_EQ(course.SWF->BGColor(), QStringLiteral("000000"));
    EXPECT_FALSE(course.SWF->Loop());
    EXPECT_FALSE(course.SWF->Playing());
    EXPECT_FALSE(course.SWF->PlayerStarted());
    EXPECT_TRUE(FBox.Texts.isEmpty()) << "a missing o_kursie.swf is not reported";
}

TEST(ShockwaveFlash, OneLayerOnly) {
    TShockwaveFlash control;
    EXPECT_THROW(control.LoadMovie(1, QStringLiteral("/x.swf")), std::invalid_argument);
    EXPECT_TRUE(control.Movie().isEmpty());
    control.LoadMovie(0, QStringLiteral("/x.swf"));
    EXPECT_EQ(control.Movie(), QStringLiteral("/x.swf"));
    control.StopPlay();
    EXPECT_FALSE(control.Playing());
    control.Play();
    EXPECT_TRUE(control.Playing());
}

class CourseCommandTest : public CourseFolderTest {
  protected:
    void SetUp() override {
        CourseFolderTest::SetUp();
        test::WriteDictionaries(FDir.Path());
    }
    bool AnyPresentationWindow() {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<TFormAdv*>(w) != nullptr) return true;
        return false;
    }
};

TEST_F(CourseCommandTest, AMissingMovieDoesNothing) {
    test::TCurrentDir here(FDir.Path());
    TFormDictionary main;
    main.show();
    for (QAction* command : {main.Dlapocztkujcych1, main.Dlaredniozaawansowanych1}) {
        command->trigger();  // returns at once: no window to wait for
        QApplication::processEvents();
        EXPECT_EQ(FormAdv, nullptr);
        EXPECT_FALSE(AnyPresentationWindow());
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    }
    // A folder of that name is no file either.
    std::filesystem::create_directory(FDir.Path() / "O_kursie1.swf");
    main.ShowCoursePresentation(QStringLiteral("O_kursie1.swf"));
    EXPECT_FALSE(AnyPresentationWindow());
    EXPECT_TRUE(FBox.Texts.isEmpty());
}

}  // namespace
}  // namespace merolt
