// The About box: its look, its reuse across showings, and its two web addresses, which
// go to the browser while the box stays open.

#include <gtest/gtest.h>
#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QUrl>
#include <functional>

#include "tests/ui/HelpFixtures.h"
#include "tests/ui/UiFixtures.h"
#include "ui/About1.h"
#include "ui/BevelPanel.h"
#include "ui/MainDic.h"

namespace merolt {
namespace {

void LeftClick(QWidget* Widget) {
    const QPointF at(Widget->width() / 2.0, Widget->height() / 2.0);
    const QPointF global = Widget->mapToGlobal(at);
    QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(Widget, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(Widget, &release);
}

class AboutBoxTest : public ::testing::Test {
  protected:
    test::TTempDir Dir;
    test::TRecordingMessageBox Box;
    test::TRecordingShellOpen Shell;
    std::unique_ptr<test::TCurrentDir> Cwd;
    std::unique_ptr<TFormDictionary> Form;
    std::unique_ptr<TAboutBox> About;

    // As at start: the main window, then the About box, hidden.
    void SetUp() override {
        test::WriteDictionaries(Dir.Path());
        Cwd = std::make_unique<test::TCurrentDir>(Dir.Path());
        Form = std::make_unique<TFormDictionary>();
        About = std::make_unique<TAboutBox>(Form.get());
        AboutBox = About.get();
        Form->show();
    }
    void TearDown() override {
        AboutBox = nullptr;
        About.reset();
        Form.reset();
    }

    // Runs "O programie"; While runs inside the modal showing and must end it. The box is
    // closed in any case, so a failing check can never leave the test waiting.
    void ShowAbout(std::function<void()> While) {
        QTimer::singleShot(0, About.get(), [this, While] {
            While();
            if (About->isVisible()) {
                ADD_FAILURE() << "the box was still open";
                About->done(QDialog::Rejected);
            }
        });
        Form->Oprogramie1->trigger();
    }
};

TEST_F(AboutBoxTest, IsBuiltAsDesignedAndHiddenAtStart) {
    EXPECT_FALSE(About->isVisible());
    EXPECT_EQ(About->windowTitle(), "Merolt Słownik multimedialny Tavrin");
    EXPECT_EQ(About->size(), QSize(429, 312));
    EXPECT_EQ(About->minimumSize(), About->maximumSize());
    EXPECT_FALSE(About->windowFlags() & Qt::WindowMinMaxButtonsHint);
    EXPECT_TRUE(About->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_EQ(About->palette().color(QPalette::Window), QColor(239, 234, 214));
    EXPECT_EQ(About->font().pixelSize(), 11);

    EXPECT_EQ(About->Panel1->BevelInner(), bvRaised);
    EXPECT_EQ(About->Panel1->BevelOuter(), bvLowered);
    EXPECT_EQ(About->Panel1->palette().color(QPalette::Window), QColor(239, 234, 214));

    struct {
        QWidget* Control;
        QWidget* Parent;
        QRect Geometry;  // an empty width: sized to its text
    } controls[] = {
        {About->Panel1, About.get(), {8, 8, 412, 265}},
        {About->ProgramIcon, About->Panel1, {24, 8, 361, 122}},
        {About->Copyright, About->Panel1, {16, 146, 369, 22}},
        {About->Comments, About->Panel1, {16, 167, 0, 16}},
        {About->Label4, About->Panel1, {16, 194, 369, 22}},
        {About->Label1, About->Panel1, {16, 215, 0, 16}},
        {About->Label2, About->Panel1, {16, 238, 369, 22}},
        {About->OKButton, About.get(), {183, 281, 75, 25}},
    };
    for (const auto& c : controls) {
        SCOPED_TRACE(c.Control->objectName().toStdString());
        EXPECT_EQ(c.Control->parentWidget(), c.Parent);
        EXPECT_EQ(c.Control->pos(), c.Geometry.topLeft());
        EXPECT_EQ(c.Control->height(), c.Geometry.height());
        if (c.Geometry.width() > 0) {
            EXPECT_EQ(c.Control->width(), c.Geometry.width());
        }
    }

    // The logo is drawn when the box is first shown, not at start, and then fills its
    // box, proportions kept, and stays for later showings.
    EXPECT_TRUE(About->ProgramIcon->pixmap().isNull());
    QImage logo;
    for (int showing = 0; showing < 2; ++showing) {
        ShowAbout([&] {
            logo = About->ProgramIcon->pixmap().toImage();
            About->OKButton->click();
        });
        ASSERT_EQ(logo.size(), QSize(361, 122));
        // Not blank: the title's dark blue is in it.
        bool title = false;
        for (int y = 0; y < logo.height() && !title; ++y)
            for (int x = 0; x < logo.width() && !title; ++x)
                title = logo.pixelColor(x, y) == QColor(0x1f, 0x3f, 0x6f);
        EXPECT_TRUE(title);
    }

    // The notices: 11-pixel text, one line each in its label.
    for (QLabel* notice : {About->Copyright, About->Label4, About->Label2}) {
        SCOPED_TRACE(notice->objectName().toStdString());
        EXPECT_FALSE(notice->text().isEmpty());
        EXPECT_EQ(notice->font().pixelSize(), 11);
        EXPECT_LE(notice->fontMetrics().horizontalAdvance(notice->text()), notice->width());
    }
    EXPECT_TRUE(About->Label4->text().contains("FreeDict"));

    // The web addresses: bare hosts beginning with "www.", 13-pixel text in the link
    // colour, the hand over them, and wide enough for their text.
    EXPECT_EQ(About->Comments->text(), "www.merolt-szkola.example");
    EXPECT_EQ(About->Label1->text(), "www.freedict.example");
    for (QLabel* link : {About->Comments, About->Label1}) {
        SCOPED_TRACE(link->objectName().toStdString());
        EXPECT_EQ(link->font().pixelSize(), 13);
        EXPECT_EQ(link->palette().color(QPalette::WindowText), QColor(36, 81, 149));
        EXPECT_EQ(link->cursor().shape(), Qt::PointingHandCursor);
        EXPECT_GE(link->width(), link->fontMetrics().horizontalAdvance(link->text()));
    }

    // "OK" is the default button, and the only one.
    EXPECT_EQ(About->OKButton->text(), "OK");
    EXPECT_TRUE(About->OKButton->isDefault());
    EXPECT_EQ(About->findChildren<QPushButton*>().size(), 1);
}

TEST_F(AboutBoxTest, WebAddressClicksOpenTheCaptionAndLeaveTheBoxOpen) {
    ShowAbout([this] {
        EXPECT_TRUE(About->isVisible());
        EXPECT_EQ(QApplication::activeModalWidget(), About.get());
        LeftClick(About->Comments);
        LeftClick(About->Label1);
        EXPECT_TRUE(About->isVisible());
        EXPECT_TRUE(About->isEnabled());
        EXPECT_EQ(QApplication::activeModalWidget(), About.get());
        About->OKButton->click();
    });
    EXPECT_FALSE(About->isVisible());
    EXPECT_EQ(Shell.Targets, QStringList({"www.merolt-szkola.example", "www.freedict.example"}));
    EXPECT_EQ(Shell.Owners, QList<QWidget*>({About.get(), About.get()}));
    EXPECT_TRUE(Box.Texts.isEmpty());
}

TEST_F(AboutBoxTest, ShowingTwiceShowsTheSameBoxAndEachWayOfClosingHidesIt) {
    const QPointer<TAboutBox> first = AboutBox;

    // "OK", then Enter (Escape first: without a cancel button it does nothing), then the
    // close box.
    const std::function<void()> closers[] = {
        [this] { About->OKButton->click(); },
        [this] {
            test::PressKey(About.get(), Qt::Key_Escape);
            EXPECT_TRUE(About->isVisible());
            test::PressKey(About.get(), Qt::Key_Return);
        },
        [this] { About->close(); },
    };
    for (const auto& close : closers) {
        ShowAbout([first, &close] {
            EXPECT_EQ(QApplication::activeModalWidget(), first.data());
            close();
        });
        // Hidden, not destroyed: the next showing is the same window.
        ASSERT_FALSE(first.isNull());
        EXPECT_EQ(AboutBox, first.data());
        EXPECT_FALSE(About->isVisible());
    }
    EXPECT_TRUE(Box.Texts.isEmpty());
}

}  // namespace
}  // namespace merolt
