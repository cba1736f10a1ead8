// What a keystroke repaints: only what changed, and what the window then holds on the
// screen is what a full repaint of it gives.

#include <gtest/gtest.h>
#include <QApplication>
#include <QPaintEvent>
#include <QScreen>
#include <QStyle>
#include <QStyleFactory>
#include <QTextCursor>
#include <functional>
#include <map>

#include "dictionary/DictionaryWriter.h"
#include "tests/ui/UiFixtures.h"
#include "ui/EntryView.h"
#include "ui/MainDic.h"
#include "ui/ScrollBar.h"
#include "ui/WordListBox.h"

namespace merolt {
namespace {

// What a window holds on the screen (the offscreen platform's backing store) in the part
// that Widget covers.
QImage OnScreen(const QWidget& Widget) {
    const QPoint at = Widget.mapTo(Widget.window(), QPoint(0, 0));
    return QGuiApplication::primaryScreen()
        ->grabWindow(Widget.window()->winId(), at.x(), at.y(), Widget.width(), Widget.height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

// Widget painted whole, now.
QImage Repainted(QWidget& Widget) {
    return Widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Whether two pictures are the same, pixel for pixel; where they differ if not.
::testing::AssertionResult SamePixels(const QImage& Screen, const QImage& Full) {
    if (Screen.size() != Full.size())
        return ::testing::AssertionFailure() << "sizes " << Screen.width() << "x" << Screen.height()
                                             << " and " << Full.width() << "x" << Full.height();
    QRect differ;
    int count = 0;
    for (int y = 0; y < Screen.height(); ++y)
        for (int x = 0; x < Screen.width(); ++x)
            if (Screen.pixel(x, y) != Full.pixel(x, y)) {
                differ |= QRect(x, y, 1, 1);
                ++count;
            }
    if (count == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << count << " pixels differ from a full repaint, within " << differ.x() << ","
           << differ.y() << " " << differ.width() << "x" << differ.height();
}

// The regions each watched widget was asked to paint.
class TPaintRegions : public QObject {
  public:
    void Watch(QWidget* Widget) { Widget->installEventFilter(this); }
    bool eventFilter(QObject* Object, QEvent* Event) override {
        if (Event->type() == QEvent::Paint) {
            Painted[Object] += static_cast<QPaintEvent*>(Event)->region();
            ++Paints[Object];
        }
        return false;
    }
    std::map<QObject*, QRegion> Painted;
    std::map<QObject*, int> Paints;
};

class ScrollBarRepaintTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Window.resize(40, 320);
        Bar = new TScrollBar(Qt::Vertical, &Window);
        Bar->setStyle(Style.get());
        Bar->setGeometry(10, 10, 16, 300);
        Bar->setRange(0, 1000);
        Bar->setPageStep(100);
        Window.show();
        QApplication::processEvents();
        Regions.Watch(Bar);
    }
    std::unique_ptr<QStyle> Style{QStyleFactory::create(QStringLiteral("Fusion"))};
    QWidget Window;
    TScrollBar* Bar = nullptr;
    TPaintRegions Regions;
};

TEST_F(ScrollBarRepaintTest, TheHandleMovesAndResizesWithoutTheGrooveRepainted) {
    ASSERT_TRUE(SamePixels(OnScreen(*Bar), Repainted(*Bar)));
    struct TStep {
        const char* What;
        std::function<void(QScrollBar&)> Change;
    };
    const TStep steps[] = {
        {"down a little", [](QScrollBar& b) { b.setValue(30); }},
        {"far down", [](QScrollBar& b) { b.setValue(700); }},
        {"to the end", [](QScrollBar& b) { b.setValue(1000); }},
        {"a shorter range", [](QScrollBar& b) { b.setRange(0, 200); }},
        {"a larger page", [](QScrollBar& b) { b.setPageStep(400); }},
        {"two moves before one paint",
         [](QScrollBar& b) {
             b.setValue(0);
             b.setValue(120);
         }},
        {"nothing to scroll", [](QScrollBar& b) { b.setRange(0, 0); }},
        {"a long range again", [](QScrollBar& b) { b.setRange(0, 5000); }},
    };
    for (const TStep& s : steps) {
        Regions.Painted.clear();
        const QRect before = Bar->HandleRect();
        s.Change(*Bar);
        QApplication::processEvents();
        const QRegion painted = Regions.Painted[Bar];
        EXPECT_TRUE(SamePixels(OnScreen(*Bar), Repainted(*Bar))) << s.What;
        // The paint covered the handle where it was and is, and far from all the groove.
        EXPECT_TRUE(painted.contains(before.united(Bar->HandleRect()).adjusted(1, 1, -1, -1)))
            << s.What;
        EXPECT_LT(painted.boundingRect().height(), Bar->height() - 20) << s.What;
    }
}

TEST_F(ScrollBarRepaintTest, AValueThatLeavesTheHandleInPlacePaintsNothing) {
    Bar->setValue(1);  // less than a pixel of the groove
    QApplication::processEvents();
    EXPECT_TRUE(Regions.Painted[Bar].isEmpty());
    EXPECT_TRUE(SamePixels(OnScreen(*Bar), Repainted(*Bar)));
}

// The main window on a dictionary long enough for the list to scroll, with entries short
// and long enough for the view to scroll.
class WindowRepaintTest : public ::testing::Test {
  protected:
    void SetUp() override {
        TDictionaryWriter w;
        const std::u16string letters = u"abcdefgh";
        for (char16_t a : letters)
            for (char16_t b : letters)
                for (char16_t c : letters) {
                    const std::u16string word{a, b, c};
                    std::u16string body = u"short " + word;
                    if (c == u'h')
                        for (int i = 0; i < 60; ++i) body += u"\\par line " + word;
                    w.AddHeadword(test::Entry(word, body));
                }
        w.SortHeadwords();
        w.SaveToFile((Dir.Path() / "ang_pl.dic").string());
        w.SaveToFile((Dir.Path() / "pl_ang.dic").string());
        Cwd = std::make_unique<test::TCurrentDir>(Dir.Path());
        Form = std::make_unique<TFormDictionary>();
        Form->show();
        QApplication::processEvents();
    }
    // A letter, or "\b" for Backspace.
    void Key(const char* Text) {
        if (QLatin1String(Text) == QLatin1String("\b"))
            test::PressKey(Form->EWord, Qt::Key_Backspace);
        else
            test::TypeText(Form->EWord, QString::fromLatin1(Text));
        QApplication::processEvents();
    }
    test::TTempDir Dir;
    std::unique_ptr<test::TCurrentDir> Cwd;
    std::unique_ptr<TFormDictionary> Form;
};

TEST_F(WindowRepaintTest, AfterEachKeystrokeTheScreenHoldsWhatAFullRepaintGives) {
    // Far jumps of the list and near ones, entries that scroll and entries that fit.
    for (const char* k : {"c", "h", "h", "\b", "a", "\b", "\b", "g", "b", "\b", "\b", "a"}) {
        Key(k);
        ASSERT_TRUE(SamePixels(OnScreen(*Form), Repainted(*Form)))
            << "after " << k << " (" << Form->EWord->text().toStdString() << ")";
    }
}

TEST_F(WindowRepaintTest, AKeystrokeRepaintsTheTextAndTheHandlesOnly) {
    Key("c");  // the intro picture gone, an entry that fits on show
    TPaintRegions regions;
    QScrollBar* listBar = Form->LBWords->verticalScrollBar();
    QScrollBar* viewBar = Form->REdit->verticalScrollBar();
    for (QWidget* w : {static_cast<QWidget*>(listBar), static_cast<QWidget*>(viewBar),
                       static_cast<QWidget*>(Form->REdit), Form->REdit->viewport(),
                       Form->LBWords->viewport(), static_cast<QWidget*>(Form->EWord)})
        regions.Watch(w);
    Key("f");  // caa -> cfa: the list moves by a screen, another entry that fits
    ASSERT_EQ(Form->EWord->text(), "cf");
    // One paint each for the box, the rows and the text: no second pass after the first.
    EXPECT_EQ(regions.Paints[Form->EWord], 1);
    EXPECT_EQ(regions.Paints[Form->LBWords->viewport()], 1);
    EXPECT_EQ(regions.Paints[Form->REdit->viewport()], 1);
    // Of the view's text area, as far down as the two short entries reach.
    const QRegion textPainted = regions.Painted[Form->REdit->viewport()];
    EXPECT_FALSE(textPainted.isEmpty());
    EXPECT_LT(textPainted.boundingRect().height(), Form->REdit->viewport()->height() / 3);
    // The view's frame and scroll bar stay as they were; of the list's bar, its handle.
    EXPECT_TRUE(regions.Painted[Form->REdit].isEmpty());
    EXPECT_TRUE(regions.Painted[viewBar].isEmpty());
    const QRegion listBarPainted = regions.Painted[listBar];
    EXPECT_FALSE(listBarPainted.isEmpty());
    EXPECT_LT(listBarPainted.boundingRect().height(), listBar->height() / 2);
    EXPECT_TRUE(SamePixels(OnScreen(*Form), Repainted(*Form)));
}

TEST_F(WindowRepaintTest, ANewEntryAfterTheViewWasScrolledOrSelectedIsPaintedWhole) {
    Key("c");
    Key("a");
    Key("h");  // cah: an entry longer than the view
    ASSERT_GT(Form->REdit->verticalScrollBar()->maximum(), 100);
    struct TStep {
        const char* What;
        std::function<void()> Do;
    };
    const TStep steps[] = {
        {"scrolled down", [&] { Form->REdit->verticalScrollBar()->setValue(150); }},
        {"a short entry", [&] { Key("\b"); }},
        {"a long one again", [&] { Key("h"); }},
        {"text selected",
         [&] {
             QTextCursor c(Form->REdit->document());
             c.setPosition(3);
             c.setPosition(40, QTextCursor::KeepAnchor);
             Form->REdit->setTextCursor(c);
         }},
        {"the selection gone with the next entry", [&] { Key("\b"); }},
        {"scrolled to the end and a long entry",
         [&] {
             Key("h");
             Form->REdit->verticalScrollBar()->setValue(
                 Form->REdit->verticalScrollBar()->maximum());
             QApplication::processEvents();
             Key("\b");
             Key("g");
             Key("h");
         }},
    };
    for (const TStep& s : steps) {
        s.Do();
        QApplication::processEvents();
        EXPECT_TRUE(SamePixels(OnScreen(*Form), Repainted(*Form))) << s.What;
    }
}

}  // namespace
}  // namespace merolt
