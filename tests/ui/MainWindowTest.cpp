// The main window driven as a user drives it: typing, Enter, the list, the two
// directions, and what it shows when a dictionary is missing.

#include <gtest/gtest.h>
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QProgressBar>
#include <QTextFrame>
#include <QToolButton>

#include "dictionary/MeroltDictionary.h"
#include "tests/ui/UiFixtures.h"
#include "ui/EntryView.h"
#include "ui/ErrorBox.h"
#include "ui/MainDic.h"
#include "ui/QtText.h"
#include "ui/WordListBox.h"

namespace merolt {
namespace {

using test::TypeText;

class MainWindowTest : public ::testing::Test {
  protected:
    test::TTempDir Dir;
    test::TRecordingMessageBox Box;
    std::unique_ptr<test::TCurrentDir> Cwd;
    std::unique_ptr<TFormDictionary> Form;

    void SetUp() override {
        test::WriteDictionaries(Dir.Path());
        Start();
    }
    void Start() {
        Cwd = std::make_unique<test::TCurrentDir>(Dir.Path());
        Form = std::make_unique<TFormDictionary>();
        Form->show();
    }

    QString View() const { return FromWide(Form->REdit->PlainText()); }
    QStringList Rows() const { return test::Rows(Form->LBWords->Items()); }
    void Type(const QString& Text) { TypeText(Form->EWord, Text); }
    void Enter() { test::PressKey(Form->EWord, Qt::Key_Return); }
    void Clear() { test::Backspace(Form->EWord, Form->EWord->text().size()); }

    const QStringList AllEnglish = {"apple", "Apple", "banana", "cat", "dog", "hot dog", "zebra"};
};

TEST_F(MainWindowTest, StartsWithTheFullEnglishListAndTheIntroPicture) {
    EXPECT_TRUE(Box.Texts.isEmpty());
    EXPECT_EQ(Form->windowTitle(), "Merolt Słownik multimedialny Tavrin");
    EXPECT_EQ(Rows(), AllEnglish);
    EXPECT_EQ(Form->LBWords->ItemIndex(), -1);
    EXPECT_EQ(Form->LBWords->Tag, 0);
    EXPECT_TRUE(Form->ACSetPL->isChecked());
    EXPECT_FALSE(Form->ACSetAng->isChecked());
    EXPECT_FALSE(Form->FSearchMode);
    EXPECT_TRUE(Form->PIntro->isVisible());
    // The intro picture whole, as drawn here (the window has it drawn on another thread),
    // with its title in it.
    const QImage intro = Form->Image1->pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
    EXPECT_EQ(intro, RenderSvgImage(QStringLiteral(":/intro.svg"), QSize(608, 503))
                         .convertToFormat(QImage::Format_ARGB32));
    bool title = false;
    for (int y = 300; y < 340 && !title; ++y)
        for (int x = 200; x < 400 && !title; ++x)
            title = intro.pixelColor(x, y) == QColor(0x1f, 0x3f, 0x6f);
    EXPECT_TRUE(title);
    EXPECT_FALSE(Form->PProgress->isVisible());
    EXPECT_FALSE(Form->ACAddToNotepad->isEnabled());
    EXPECT_TRUE(Form->ACSetAng->isEnabled());
    EXPECT_EQ(View(), "");
}

TEST_F(MainWindowTest, TypingSelectsTheNearestHeadwordAndShowsIt) {
    struct {
        QString Text;
        int Row;
        QString ViewStart;
    } steps[] = {
        {"b", 2, "banana\r\nbanan"},
        {"a", 2, "banana\r\nbanan"},  // "ba"
        {"x", 3, "cat\r\nkot"},       // "bax" sorts before cat
    };
    for (const auto& s : steps) {
        Type(s.Text);
        EXPECT_EQ(Form->LBWords->ItemIndex(), s.Row) << s.Text.toStdString();
        EXPECT_TRUE(View().startsWith(s.ViewStart)) << View().toStdString();
        EXPECT_FALSE(Form->PIntro->isVisible());
    }
    EXPECT_EQ(Form->CurrentWord, "cat");
    EXPECT_EQ(Rows(), AllEnglish);  // typing never changes the items
    EXPECT_TRUE(Form->ACAddToNotepad->isEnabled());

    Clear();
    EXPECT_EQ(Form->LBWords->ItemIndex(), -1);
    EXPECT_EQ(View(), "");
    EXPECT_EQ(Form->CurrentWord, "");
    EXPECT_FALSE(Form->ACAddToNotepad->isEnabled());

    Type("zz");  // after the last headword: the last one
    EXPECT_EQ(Form->LBWords->ItemIndex(), 6);
    EXPECT_EQ(Form->CurrentWord, "zebra");
}

TEST_F(MainWindowTest, PolishLettersTypedOneKeyAtATime) {
    Form->ACSetAng->trigger();
    Type("Żó");
    EXPECT_EQ(Form->LBWords->ItemIndex(), 4);
    EXPECT_EQ(Form->CurrentWord, WideToAnsi(u"żółw"));
    EXPECT_TRUE(View().startsWith("żółw\r\nturtle")) << View().toStdString();
    Type("łw");
    Enter();
    EXPECT_EQ(Rows(), QStringList{"żółw"});
}

TEST_F(MainWindowTest, EnterNarrowsToTheExactHeadwordOrRestoresTheFullList) {
    Type("HOT DOG");
    Enter();
    EXPECT_EQ(Rows(), QStringList{"hot dog"});
    EXPECT_EQ(Form->LBWords->ItemIndex(), 0);
    EXPECT_EQ(Form->LBWords->Tag, 5);
    EXPECT_TRUE(View().startsWith("hot dog"));
    EXPECT_EQ(Form->CurrentWord, "hot dog");

    // Typing on keeps the one item; the position of the full table is set as its
    // selection, which a one-item list only takes when it is 0.
    test::Backspace(Form->EWord, 7);
    Type("a");  // nearest: apple, 0 -> the one item stays selected, its entry on show
    EXPECT_EQ(Rows(), QStringList{"hot dog"});
    EXPECT_EQ(Form->LBWords->ItemIndex(), 0);
    EXPECT_TRUE(View().startsWith("hot dog"));
    Type("x");  // "ax": nearest is banana, 2: beyond the one item, nothing selected
    EXPECT_EQ(Rows(), QStringList{"hot dog"});
    EXPECT_EQ(Form->LBWords->ItemIndex(), -1);
    EXPECT_EQ(View(), "");
    EXPECT_EQ(Form->CurrentWord, "");

    // Enter on a text that is no headword: the full list, the nearest selected.
    Enter();
    EXPECT_EQ(Rows(), AllEnglish);
    EXPECT_EQ(Form->LBWords->Tag, 2);
    EXPECT_EQ(Form->LBWords->ItemIndex(), 2);
    EXPECT_EQ(Form->CurrentWord, "banana");

    // Enter on an empty box: the full list, nothing selected, the view emptied.
    Clear();
    Enter();
    EXPECT_EQ(Rows(), AllEnglish);
    EXPECT_EQ(Form->LBWords->Tag, -1);
    EXPECT_EQ(Form->LBWords->ItemIndex(), -1);
    EXPECT_EQ(View(), "");
}

TEST_F(MainWindowTest, TheListShowsEachRowTheUserSelects) {
    Form->LBWords->setFocus();
    Form->LBWords->SetItemIndex(0);
    test::PressKey(Form->LBWords, Qt::Key_Down);
    EXPECT_EQ(Form->LBWords->ItemIndex(), 1);
    EXPECT_TRUE(View().startsWith("Apple\r\nfirma"));
    EXPECT_EQ(Form->CurrentWord, "Apple");
    test::PressKey(Form->LBWords, Qt::Key_End);
    EXPECT_TRUE(View().startsWith("zebra"));
    EXPECT_EQ(Form->CurrentWord, "zebra");
}

TEST_F(MainWindowTest, DirectionSwitch) {
    struct {
        const char* What;
        QString Text;
        QAction* TFormDictionary::*Action;
        QStringList Rows;
        int Selected;
        QString ViewStart;
    } cases[] = {
        {"empty box",
         "",
         &TFormDictionary::ACSetAng,
         {"jabłko", "kot", "pies", "zebra", "żółw"},
         -1,
         ""},
        {"a headword of the new direction, in another case",
         "ŻÓŁW",
         &TFormDictionary::ACSetAng,
         {"żółw"},
         0,
         "żółw\r\nturtle"},
        {"no headword",
         "kor",
         &TFormDictionary::ACSetAng,
         {"jabłko", "kot", "pies", "zebra", "żółw"},
         1,
         "kot\r\ncat"},
        {"the same direction again", "cat", &TFormDictionary::ACSetPL, {"cat"}, 0, "cat\r\nkot"},
    };
    for (const auto& c : cases) {
        Form->EWord->setText(c.Text);
        Form->FSearchMode = true;
        (Form.get()->*c.Action)->trigger();
        EXPECT_TRUE((Form.get()->*c.Action)->isChecked()) << c.What;
        EXPECT_EQ(Rows(), c.Rows) << c.What;
        EXPECT_EQ(Form->LBWords->ItemIndex(), c.Selected) << c.What;
        EXPECT_TRUE(View().startsWith(c.ViewStart)) << c.What << ": " << View().toStdString();
        EXPECT_EQ(View().isEmpty(), c.ViewStart.isEmpty()) << c.What;
        EXPECT_FALSE(Form->FSearchMode) << c.What;
        Form->ACSetPL->trigger();
    }
    EXPECT_TRUE(Box.Texts.isEmpty());
}

TEST_F(MainWindowTest, TheDirectionButtonsAndMenuItemsFollowTheRadioGroup) {
    auto* plButton = Form->findChild<QToolButton*>("ToolButton5");
    auto* angButton = Form->findChild<QToolButton*>("ToolButton6");
    ASSERT_TRUE(plButton && angButton);
    EXPECT_TRUE(plButton->isChecked());
    angButton->click();
    EXPECT_TRUE(angButton->isChecked());
    EXPECT_FALSE(plButton->isChecked());
    EXPECT_TRUE(Form->PolAng1->isChecked());
    EXPECT_EQ(Rows().first(), "jabłko");
    EXPECT_EQ(Form->CurrentDictionary()->WordCount(), 5);
}

TEST_F(MainWindowTest, AResultsListFetchesEntriesByText) {
    // A list that is neither full nor a single match (as after an advanced search).
    Form->LBWords->Items().Clear();
    Form->LBWords->Items().Add("cat");
    Form->LBWords->Items().Add("CAT");
    Form->LBWords->Items().Add("kangaroo");
    Form->LBWords->SetItemIndex(2);
    Form->LBWordsClick();
    EXPECT_EQ(View(), "Brak definicji dla słowa kangaroo");
    EXPECT_EQ(Form->CurrentWord, "kangaroo");
    EXPECT_EQ(Form->REdit->document()->defaultFont().pixelSize(), 11);
    Form->LBWords->SetItemIndex(1);
    Form->LBWordsClick();
    EXPECT_TRUE(View().startsWith("cat\r\nkot"));
    EXPECT_EQ(Form->CurrentWord, "CAT");
}

TEST_F(MainWindowTest, LayoutFollowsTheWindowSize) {
    QWidget* client = Form->centralWidget();
    EXPECT_EQ(client->size(), QSize(783, 534));
    EXPECT_EQ(Form->LBWords->geometry(), QRect(2, 0, 164, 505));
    EXPECT_EQ(Form->REdit->geometry(), QRect(169, 28, 614, 506));
    EXPECT_EQ(Form->EWord->geometry(), QRect(2, 4, 163, 21));
    EXPECT_EQ(Form->ToolBar1->geometry(), QRect(168, 0, 323, 28));
    EXPECT_EQ(Form->PIntro->pos(), QPoint(171, 29));

    Form->resize(Form->width() + 217, Form->height() + 166);
    QApplication::processEvents();
    EXPECT_EQ(client->size(), QSize(1000, 700));
    EXPECT_EQ(Form->LBWords->geometry(), QRect(2, 0, 164, 671));
    EXPECT_EQ(Form->REdit->geometry(), QRect(169, 28, 831, 672));
    EXPECT_EQ(Form->ToolBar1->geometry(), QRect(168, 0, 323, 28));
    EXPECT_EQ(Form->Bevel1->width(), 999);
    EXPECT_EQ(Form->PIntro->pos(), QPoint(169 + (831 - 609) / 2, 28 + (672 - 504) / 2));
    const QRect outer = Form->frameGeometry();
    EXPECT_EQ(Form->PProgress->pos(), QPoint((outer.width() - 241) / 2, (outer.height() - 57) / 2));

    Form->resize(100, 100);  // never below the start size
    QApplication::processEvents();
    EXPECT_EQ(client->size(), QSize(783, 534));
}

TEST_F(MainWindowTest, TheEntryViewIsReadOnlyWithoutACaret) {
    Type("dog");
    EXPECT_TRUE(Form->REdit->isReadOnly());
    EXPECT_EQ(Form->REdit->textInteractionFlags(), Qt::TextSelectableByMouse);
    EXPECT_EQ(Form->REdit->viewport()->cursor().shape(), Qt::ArrowCursor);
    const QTextFrameFormat root = Form->REdit->document()->rootFrame()->frameFormat();
    EXPECT_EQ(root.leftMargin(), 15);
    EXPECT_EQ(root.rightMargin(), 15);
}

TEST_F(MainWindowTest, TheWindowShowsTheProgramsIcon) {
    // The blue tile of assets/merolt.svg, left of the flags and above the book.
    const QImage icon = Form->windowIcon().pixmap(QSize(64, 64)).toImage();
    ASSERT_FALSE(icon.isNull());
    EXPECT_EQ(icon.pixelColor(5, 40), QColor(0x1f, 0x3f, 0x6f));
    EXPECT_EQ(icon.pixelColor(0, 0).alpha(), 0) << "the tile's rounded corner";
}

TEST_F(MainWindowTest, ZamknijClosesTheWindow) {
    Form->Zamknij1->trigger();
    EXPECT_FALSE(Form->isVisible());
}

TEST(ErrorBoxText, AppendsAFullStopAfterCharactersAboveIt) {
    EXPECT_EQ(ErrorBoxText("Stream read error"), "Stream read error.");
    EXPECT_EQ(ErrorBoxText("Done."), "Done.");
    EXPECT_EQ(ErrorBoxText("Why?"), "Why?.");  // "?" is above "." too
    EXPECT_EQ(ErrorBoxText("(x)"), "(x)");     // ")" is below "."
    EXPECT_EQ(ErrorBoxText("a-"), "a-");
    EXPECT_EQ(ErrorBoxText("1/"), "1/.");
    EXPECT_EQ(ErrorBoxText("ż"), "ż.");
    EXPECT_EQ(ErrorBoxText(""), "");
}

class MissingDictionaryTest : public MainWindowTest {
  protected:
    void SetUp() override {}
};

TEST_F(MissingDictionaryTest, IsReportedAndTheWindowStillWorks) {
    Start();  // no dictionaries in the folder
    ASSERT_EQ(Box.Texts.size(), 1);
    EXPECT_EQ(Box.Captions[0], "Merolt Słownik multimedialny Tavrin");
    EXPECT_EQ(Box.Texts[0], QString::fromStdString("Cannot open file \"" + Dir.File("pl_ang.dic") +
                                                   "\". No such file or directory."));
    EXPECT_TRUE(Form->isVisible());
    EXPECT_EQ(Form->LBWords->Count(), 0);
    // Every command does nothing harmful.
    Type("abc");
    Enter();
    Form->ACSetAng->trigger();
    Form->ACSetPL->trigger();
    Form->LBWordsClick();
    EXPECT_EQ(Form->LBWords->Count(), 0);
    EXPECT_EQ(View(), "");
    EXPECT_EQ(Box.Texts.size(), 1);
}

TEST_F(MissingDictionaryTest, OnlyTheEnglishFileMissing) {
    test::WriteDictionaries(Dir.Path());
    std::filesystem::remove(Dir.Path() / "ang_pl.dic");
    Start();
    ASSERT_EQ(Box.Texts.size(), 1);
    EXPECT_TRUE(Box.Texts[0].contains("ang_pl.dic"));
    EXPECT_EQ(Form->LBWords->Count(), 0);
    Form->ACSetAng->trigger();
    EXPECT_EQ(Rows().size(), 5);
    Form->ACSetPL->trigger();
    EXPECT_EQ(Form->LBWords->Count(), 0);
}

}  // namespace
}  // namespace merolt
