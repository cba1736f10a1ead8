// The advanced search driven as a user drives it: the input box answered by a script, the
// scan with its progress panel, the results list, the marks in the entries shown, and the
// ways out of search mode.

#include <gtest/gtest.h>
#include <QAction>
#include <QDialog>
#include <QDialogButtonBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionProgressBar>
#include <QTextBlock>
#include <QTimer>
#include <QToolButton>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <vector>

#include "dictionary/MeroltDictionary.h"
#include "richtext/DocumentPositions.h"
#include "tests/ui/UiFixtures.h"
#include "ui/EntryView.h"
#include "ui/InputBox.h"
#include "ui/MainDic.h"
#include "ui/QtText.h"
#include "ui/WordListBox.h"

namespace merolt {
namespace {

namespace fs = std::filesystem;

// Answers the input box from the test: OK with Answer, or Cancel while Answer is empty.
class TScriptedInputBox : public TInstalledSeam<TInputBoxSeam> {
  public:
    bool InputQuery(QWidget*, const QString& Caption, const QString& Prompt,
                    QString& Value) override {
        Calls.push_back({Caption, Prompt, Value});
        if (!Answer) return false;
        Value = *Answer;
        return true;
    }
    struct TCall {
        QString Caption, Prompt, Value;
    };
    std::vector<TCall> Calls;
    std::optional<QString> Answer;
};

THeadwordSource SearchEntry(const std::u16string& Name, const std::u16string& Body,
                            const std::u16string& Search) {
    return {Name,
            u"{\\rtf1\\ansi\\ansicpg1250\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset238 "
            u"Arial;}}\\f0\\fs20\\b " +
                Name + u"\\b0\\par " + Body + u"}",
            Search,
            {}};
}

// ang_pl.dic: eight headwords whose search texts all end in the word "eng"; pl_ang.dic
// three. Search texts are the headword and its translations, as the compiler writes them.
void WriteSearchDictionaries(const fs::path& Dir) {
    TDictionaryWriter en;
    for (auto [w, body, search] :
         {std::tuple{u"apple", u"jab\\'b3ko; Apple pie: szarlotka", u"apple jabłko szarlotka eng"},
          {u"Apple", u"firma", u"Apple firma eng"},
          {u"banana", u"banan", u"banana banan eng"},
          {u"cat", u"kot; tomcat: kocur", u"cat kot kocur eng"},
          {u"dog", u"pies", u"dog pies eng"},
          {u"hot dog", u"hot dog", u"hot dog eng"},
          {u"tomcat", u"kocur", u"tomcat kocur eng"},
          {u"zebra", u"zebra", u"zebra eng"}})
        en.AddHeadword(SearchEntry(w, body, search));
    en.SortHeadwords();
    en.SaveToFile((Dir / "ang_pl.dic").string());
    TDictionaryWriter pl;
    for (auto [w, body] : {std::pair{u"kot", u"cat"}, {u"pies", u"dog"}, {u"zebra", u"zebra"}})
        pl.AddHeadword(SearchEntry(w, body, w + std::u16string(u" ") + body));
    pl.SortHeadwords();
    pl.SaveToFile((Dir / "pl_ang.dic").string());
}

const QColor kMark(255, 255, 183);

class AdvancedSearchTest : public ::testing::Test {
  protected:
    test::TTempDir Dir;
    test::TRecordingMessageBox Box;
    TScriptedInputBox Input;
    std::unique_ptr<test::TCurrentDir> Cwd;
    std::unique_ptr<TFormDictionary> Form;

    void SetUp() override {
        WriteSearchDictionaries(Dir.Path());
        Start();
    }
    void Start() {
        Form.reset();
        Cwd.reset();
        Cwd = std::make_unique<test::TCurrentDir>(Dir.Path());
        Form = std::make_unique<TFormDictionary>();
        Form->show();
    }

    // OK in the input box with Phrase.
    void Search(const QString& Phrase) {
        Input.Answer = Phrase;
        Form->ACFindByDef->trigger();
    }
    QStringList Rows() const { return test::Rows(Form->LBWords->Items()); }
    QString View() const { return FromWide(Form->REdit->PlainText()); }
    // The view's plain text with each run of marked characters in brackets.
    QString Marked() const {
        QString out;
        const QTextDocument* doc = Form->REdit->document();
        for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
            if (block != doc->begin()) out += "\r\n";
            bool open = false;
            for (auto it = block.begin(); !it.atEnd(); ++it) {
                const QTextFragment f = it.fragment();
                const bool marked = f.charFormat().background().color() == kMark &&
                                    f.charFormat().background().style() != Qt::NoBrush;
                if (marked != open) out += marked ? "[" : "]";
                open = marked;
                out += f.text();
            }
            if (open) out += "]";
        }
        return out.replace("][", "");
    }
    void Type(const QString& Text) { test::TypeText(Form->EWord, Text); }

    const QStringList AllEnglish = {"apple", "Apple",   "banana", "cat",
                                    "dog",   "hot dog", "tomcat", "zebra"};
};

TEST_F(AdvancedSearchTest, AsksWithTheSearchBoxText) {
    Type("ko");
    Input.Answer.reset();
    Form->findChild<QToolButton*>("ToolButton8")->click();
    ASSERT_EQ(Input.Calls.size(), 1u);
    EXPECT_EQ(Input.Calls[0].Caption, "Wyszukiwanie zaawansowane");
    EXPECT_EQ(Input.Calls[0].Prompt, "Wprowadź słowo lub frazę");
    EXPECT_EQ(Input.Calls[0].Value, "ko");
}

TEST_F(AdvancedSearchTest, CancelChangesNothing) {
    Type("do");
    Form->EWord->setCursorPosition(1);
    const QString before = Marked();
    Input.Answer.reset();
    Form->ACFindByDef->trigger();
    EXPECT_EQ(Rows(), AllEnglish);
    EXPECT_EQ(Form->LBWords->ItemIndex(), 4);
    EXPECT_EQ(Form->LBWords->Tag, 0);
    EXPECT_EQ(Form->EWord->text(), "do");
    EXPECT_EQ(Form->EWord->cursorPosition(), 1);
    EXPECT_FALSE(Form->FSearchMode);
    EXPECT_EQ(Marked(), before);
    EXPECT_FALSE(Form->PProgress->isVisible());
    EXPECT_TRUE(Box.Texts.isEmpty());
}

// Each search replaces the one before, so the table also runs second searches in search
// mode.
TEST_F(AdvancedSearchTest, ListsTheHeadwordsFoundAndMarksThePhraseInTheFirst) {
    struct {
        const char* What;
        QString Phrase;
        QStringList Rows;
        int Tag;
        QString Marked;  // the view, marks in brackets
        QString CurrentWord;
    } cases[] = {
        {"one result, fetched by Tag", "kot", {"cat"}, 3, "cat\r\n[kot]; tomcat: kocur", "cat"},
        {"several results, the first shown",
         "kocur",
         {"cat", "tomcat"},
         3,
         "cat\r\nkot; tomcat: [kocur]",
         "cat"},
        {"marks wider than the scan's rule: inside a word",
         "cat",
         {"cat"},
         3,
         "[cat]\r\nkot; tom[cat]: kocur",
         "cat"},
        {"marks wider than the scan's rule: another case",
         "apple",
         {"apple"},
         0,
         "[apple]\r\njabłko; [Apple] pie: szarlotka",
         "apple"},
        {"after a space", "dog", {"dog", "hot dog"}, 4, "[dog]\r\npies", "dog"},
        {"a phrase inside a word is not found", "ocur", {}, -1, "", ""},
        {"the scan counts case", "Kot", {}, -1, "", ""},
        {"an empty phrase finds nothing", "", {}, -1, "", ""},
        {"every headword", "eng", AllEnglish, 0, "apple\r\njabłko; Apple pie: szarlotka", "apple"},
        {"a phrase of two words", "hot dog", {"hot dog"}, 5, "[hot dog]\r\n[hot dog]", "hot dog"},
    };
    for (const auto& c : cases) {
        Search(c.Phrase);
        EXPECT_EQ(Rows(), c.Rows) << c.What;
        EXPECT_EQ(Form->LBWords->Tag, c.Tag) << c.What;
        EXPECT_EQ(Form->LBWords->ItemIndex(), c.Rows.isEmpty() ? -1 : 0) << c.What;
        EXPECT_EQ(Marked(), c.Marked) << c.What;
        EXPECT_EQ(FromAnsi(Form->CurrentWord), c.CurrentWord) << c.What;
        EXPECT_EQ(Form->EWord->text(), c.Phrase) << c.What;
        EXPECT_TRUE(Form->FSearchMode) << c.What;
        EXPECT_FALSE(Form->PIntro->isVisible()) << c.What;
        EXPECT_TRUE(Form->isEnabled()) << c.What;
        EXPECT_FALSE(Form->PProgress->isVisible()) << c.What;
    }
    EXPECT_TRUE(Box.Texts.isEmpty());
}

TEST_F(AdvancedSearchTest, ChoosingAnotherResultShowsItMarked) {
    Search("kocur");
    Form->LBWords->setFocus();
    test::PressKey(Form->LBWords, Qt::Key_Down);
    EXPECT_EQ(Marked(), "tomcat\r\n[kocur]");
    EXPECT_EQ(Form->CurrentWord, "tomcat");
}

TEST_F(AdvancedSearchTest, EveryHeadwordFoundFetchesEntriesByPosition) {
    // In a full list "Apple" is its own entry; a lookup by text would find "apple".
    Search("eng");
    Form->LBWords->setFocus();
    test::PressKey(Form->LBWords, Qt::Key_Down);
    EXPECT_EQ(View(), "Apple\r\nfirma");
    EXPECT_EQ(Form->CurrentWord, "Apple");
}

TEST_F(AdvancedSearchTest, APhraseTheSearchBoxHoldsLeavesTheBoxAlone) {
    Type("kocur");
    Form->EWord->setCursorPosition(2);
    Search("kocur");
    EXPECT_EQ(Rows(), (QStringList{"cat", "tomcat"}));
    EXPECT_EQ(Form->EWord->cursorPosition(), 2);
    EXPECT_TRUE(Form->EWord->isUndoAvailable());

    Search("kot");  // another phrase: set, but not as an edit (no full list)
    EXPECT_EQ(Form->EWord->text(), "kot");
    EXPECT_EQ(Rows(), QStringList{"cat"});
}

TEST_F(AdvancedSearchTest, TypingAfterASearchBringsTheFullListBackAndStopsMarking) {
    Search("kot");
    Type("x");  // "kotx": nearest headword is tomcat
    EXPECT_EQ(Rows(), AllEnglish);
    EXPECT_EQ(Form->LBWords->Tag, -1);
    EXPECT_FALSE(Form->FSearchMode);
    EXPECT_EQ(Form->LBWords->ItemIndex(), 6);
    EXPECT_EQ(Marked(), "tomcat\r\nkocur");

    // The same after an empty phrase: the next edit brings the full list back.
    Search("");
    EXPECT_EQ(Form->LBWords->Count(), 0);
    EXPECT_EQ(View(), "");
    Type("c");
    EXPECT_EQ(Rows(), AllEnglish);
    EXPECT_EQ(Marked(), "cat\r\nkot; tomcat: kocur");
}

TEST_F(AdvancedSearchTest, EnterAfterASearchKeepsMarkingOn) {
    Search("cat");
    test::PressKey(Form->EWord, Qt::Key_Return);  // "cat" is a headword: the single match
    EXPECT_TRUE(Form->FSearchMode);
    EXPECT_EQ(Rows(), QStringList{"cat"});
    EXPECT_EQ(Marked(), "[cat]\r\nkot; tom[cat]: kocur");

    Search("kocur");
    test::PressKey(Form->EWord, Qt::Key_Return);  // no headword: the full list, nearest shown
    EXPECT_TRUE(Form->FSearchMode);
    EXPECT_EQ(Rows(), AllEnglish);
    EXPECT_EQ(Form->LBWords->ItemIndex(), 6);
    EXPECT_EQ(Marked(), "tomcat\r\n[kocur]");

    Type("x");  // the next edit ends it
    EXPECT_FALSE(Form->FSearchMode);
    EXPECT_EQ(Marked(), "tomcat\r\nkocur");
}

TEST_F(AdvancedSearchTest, ADirectionSwitchEndsSearchMode) {
    Search("kot");
    Form->ACSetAng->trigger();  // "kot" is a Polish headword
    EXPECT_FALSE(Form->FSearchMode);
    EXPECT_EQ(Rows(), QStringList{"kot"});
    EXPECT_EQ(Marked(), "kot\r\ncat");
}

TEST_F(AdvancedSearchTest, SearchesTheCurrentDirection) {
    Form->ACSetAng->trigger();
    Search("dog");
    EXPECT_EQ(Rows(), QStringList{"pies"});
    EXPECT_EQ(Form->LBWords->Tag, 1);
    EXPECT_EQ(Marked(), "pies\r\n[dog]");
}

TEST_F(AdvancedSearchTest, MarksIgnoreCaseAndOverlapAndNeedAText) {
    struct {
        QString SearchBox;
        std::u16string Entry;
        QString Marked;
    } cases[] = {
        {"aa", u"baaab", "b[aaa]b"},  // at 1 and at 2
        {"AA", u"baAab", "b[aAa]b"},
        {"ŻÓŁ", u"żółw Żółw", "[żół]w [Żół]w"},
        {QString::fromUtf16(u"z\u0307o\u0301\u0142"), u"żółw", "[żół]w"},  // decomposed
        {"x", u"abc", "abc"},
        {"", u"abc", "abc"},
        {"b", u"{\\rtf1 ab\\par ba}", "a[b]\r\n[b]a"},
    };
    Form->FSearchMode = true;
    for (const auto& c : cases) {
        Form->EWord->setText(c.SearchBox);
        Form->SetEntryText(c.Entry);
        EXPECT_EQ(Marked(), c.Marked) << c.SearchBox.toStdString();
        EXPECT_FALSE(Form->REdit->textCursor().hasSelection()) << c.SearchBox.toStdString();
    }
    // Nothing marked outside search mode.
    Form->FSearchMode = false;
    Form->EWord->setText("aa");
    Form->SetEntryText(u"baaab");
    EXPECT_EQ(Marked(), "baaab");
}

TEST_F(AdvancedSearchTest, TheLastOccurrenceIsScrolledIntoView) {
    std::u16string rtf = u"{\\rtf1 ";
    for (int i = 0; i < 300; ++i) rtf += (i == 150 || i == 280 ? u"needle\\par " : u"hay\\par ");
    rtf += u"}";
    Form->FSearchMode = true;
    Form->EWord->setText("needle");
    Form->SetEntryText(rtf);
    const QString plain = View();
    const int last = static_cast<int>(plain.lastIndexOf("needle"));
    const QTextCursor caret = Form->REdit->textCursor();
    EXPECT_FALSE(caret.hasSelection());
    EXPECT_EQ(caret.position(), DocumentFromPlainPosition(*Form->REdit->document(), last));
    EXPECT_GT(Form->REdit->verticalScrollBar()->value(), 0);
    EXPECT_TRUE(Form->REdit->viewport()->rect().contains(Form->REdit->cursorRect()));
}

// Paints of the progress bar, with what the window looked like at each.
class TPaintRecorder : public QObject {
  public:
    explicit TPaintRecorder(TFormDictionary& Form) : FForm(Form) {
        Form.PBSearch->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* Event) override {
        if (Event->type() == QEvent::Paint)
            Paints.push_back(
                {FForm.PBSearch->value(), FForm.isEnabled(), FForm.PProgress->isVisible()});
        return false;
    }
    struct TPaint {
        int Value;
        bool WindowEnabled;
        bool PanelVisible;
    };
    std::vector<TPaint> Paints;

  private:
    TFormDictionary& FForm;
};

class AdvancedSearchProgressTest : public AdvancedSearchTest {
  protected:
    static constexpr int kCount = 2000;
    void SetUp() override {
        TDictionaryWriter w;
        for (int i = 0; i < kCount; ++i) {
            const std::u16string name = u"w" + ToWide(QString::number(100000 + i));
            w.AddHeadword(SearchEntry(name, u"x", name + (i % 7 == 0 ? u" seven" : u" other")));
        }
        w.SaveToFile(Dir.File("ang_pl.dic"));
        fs::create_directories(Dir.Path() / "pl");
        test::WriteDictionaries(Dir.Path() / "pl");
        fs::copy_file(Dir.Path() / "pl" / "pl_ang.dic", Dir.Path() / "pl_ang.dic");
        Start();
    }
    // The width of the bar's filled part when full.
    int BarWidth() const {
        QStyleOptionProgressBar option;
        option.initFrom(Form->PBSearch);
        return Form->PBSearch->style()
            ->subElementRect(QStyle::SE_ProgressBarContents, &option, Form->PBSearch)
            .width();
    }
    // A clock on which Step milliseconds pass between two readings.
    static std::function<int64_t()> Clock(int64_t Step) {
        return [Step, t = int64_t(0)]() mutable { return t += Step; };
    }
};

TEST_F(AdvancedSearchProgressTest, ASlowScanPaintsEachPixelTheBarGrowsWhileTheWindowIsDisabled) {
    QApplication::processEvents();  // the window exposed: from now on it paints
    Form->FBarClock = Clock(16);    // a frame's time between two pixels of the bar
    TPaintRecorder recorder(*Form);
    Search("seven");
    EXPECT_EQ(Form->LBWords->Count(), (kCount + 6) / 7);
    EXPECT_EQ(Form->PBSearch->maximum(), kCount);
    EXPECT_EQ(Form->PBSearch->value(), kCount - 1);  // the last entry examined

    ASSERT_FALSE(recorder.Paints.empty());
    for (const auto& p : recorder.Paints) {
        EXPECT_FALSE(p.WindowEnabled);
        EXPECT_TRUE(p.PanelVisible);
    }
    // Every length of the filled part that the scan reached was painted...
    const int width = BarWidth();
    auto length = [&](int Value) { return static_cast<int>(qint64(Value) * width / kCount); };
    std::set<int> painted;
    for (const auto& p : recorder.Paints) painted.insert(length(p.Value));
    for (int v = 0; v < kCount; ++v) ASSERT_TRUE(painted.count(length(v))) << "value " << v;
    // ...without a paint per entry.
    EXPECT_LT(recorder.Paints.size(), static_cast<size_t>(2 * width));
    EXPECT_LT(recorder.Paints.size(), static_cast<size_t>(kCount / 4));

    EXPECT_TRUE(Form->isEnabled());
    EXPECT_FALSE(Form->PProgress->isVisible());
    EXPECT_EQ(Form->focusWidget(), Form->EWord);  // the focus comes back
}

TEST_F(AdvancedSearchProgressTest, AFastScanPaintsTheBarAboutOnceAFrameAndLeavesItFull) {
    QApplication::processEvents();
    Form->FBarClock = Clock(1);  // sixteen pixels of the bar to a frame
    TPaintRecorder recorder(*Form);
    Search("seven");
    const int width = BarWidth();
    ASSERT_GT(width, 100);
    ASSERT_FALSE(recorder.Paints.empty());
    // The panel's first paint, one a frame, the last entry's.
    EXPECT_LE(recorder.Paints.size(), static_cast<size_t>(width / 16 + 3));
    EXPECT_GE(recorder.Paints.size(), static_cast<size_t>(width / 16 - 1));
    EXPECT_EQ(recorder.Paints.back().Value, kCount - 1);
    EXPECT_EQ(Form->LBWords->Count(), (kCount + 6) / 7);
}

TEST_F(AdvancedSearchProgressTest, PaintingOnlyAroundTheEndOfTheBarLeavesNoStalePixels) {
    QApplication::processEvents();
    Search("seven");  // sets the bar up for this dictionary
    // The scan's painting again, stopped at a few places: what the window holds then must
    // be what a full repaint of the bar gives. The bar moves by many pixels at a time, as
    // in a fast scan.
    Form->FBarClock = Clock(1);
    Form->PProgress->show();
    Form->setEnabled(false);
    Form->repaint();
    const QRect bar(Form->PBSearch->mapTo(Form.get(), QPoint(0, 0)), Form->PBSearch->size());
    auto painted = [&] {
        return QGuiApplication::primaryScreen()
            ->grabWindow(Form->winId(), bar.x(), bar.y(), bar.width(), bar.height())
            .toImage();
    };
    int index = 0;
    for (int stop : {kCount / 7, kCount / 2, kCount - 1}) {
        for (; index <= stop; ++index) Form->SearchProgress(index);
        const QImage bands = painted();
        Form->PBSearch->repaint();
        EXPECT_EQ(bands, painted()) << "at " << stop;
        EXPECT_FALSE(bands.isNull());
    }
    Form->setEnabled(true);
}

class DamagedDictionarySearchTest : public AdvancedSearchProgressTest {
  protected:
    static constexpr int kBroken = 500;
    void SetUp() override {
        AdvancedSearchProgressTest::SetUp();
        Form.reset();
        Cwd.reset();
        // The file ends inside the search text of headword kBroken.
        int64_t cut = 0;
        {
            TMeroltDictionary d(Dir.File("ang_pl.dic"));
            cut = d.Words()[kBroken].SearchOffset + 3;
        }
        fs::resize_file(Dir.Path() / "ang_pl.dic", static_cast<uintmax_t>(cut));
        Start();
    }
};

TEST_F(DamagedDictionarySearchTest, KeepsWhatWasFoundAndEverythingElseAsItWas) {
    ASSERT_TRUE(Box.Texts.isEmpty());
    Type("w100003");
    test::PressKey(Form->EWord, Qt::Key_Return);  // the single match, Tag 3
    ASSERT_EQ(Form->LBWords->Tag, 3);
    ASSERT_TRUE(Form->ACAddToNotepad->isEnabled());
    const QString view = View();

    Search("seven");
    ASSERT_EQ(Box.Texts.size(), 1);
    EXPECT_EQ(Box.Texts[0], "Stream read error.");
    EXPECT_EQ(Box.Captions[0], "Merolt Słownik multimedialny Tavrin");
    EXPECT_EQ(Form->LBWords->Count(), (kBroken + 6) / 7);  // found before the damage
    EXPECT_EQ(Rows().first(), "w100000");
    EXPECT_EQ(Form->LBWords->Tag, 3);
    EXPECT_FALSE(Form->FSearchMode);
    EXPECT_EQ(Form->EWord->text(), "w100003");
    EXPECT_EQ(View(), view);
    EXPECT_EQ(Marked(), view);
    EXPECT_TRUE(Form->isEnabled());
    EXPECT_FALSE(Form->PProgress->isVisible());
    EXPECT_EQ(Form->focusWidget(), Form->EWord);
    // The list has lost its selection, and the add command with it.
    EXPECT_EQ(Form->LBWords->ItemIndex(), -1);
    EXPECT_FALSE(Form->ACAddToNotepad->isEnabled());

    // The window goes on working.
    Type("1");
    EXPECT_EQ(Form->LBWords->Count(), (kBroken + 6) / 7);
}

TEST_F(AdvancedSearchTest, WithoutTheDictionaryTheCommandDoesNothing) {
    Form.reset();
    Cwd.reset();
    fs::remove(Dir.Path() / "ang_pl.dic");
    Start();
    Box.Texts.clear();
    Search("kot");
    EXPECT_TRUE(Input.Calls.empty());
    EXPECT_TRUE(Box.Texts.isEmpty());
    EXPECT_FALSE(Form->FSearchMode);
}

// The real input box, run modally and answered through its own buttons.
TEST(InputBox, AsksForOneLineCentredOnTheScreen) {
    const QString longText(300, u'x');
    const std::unique_ptr<QDialog> box =
        CreateInputBox(nullptr, "Wyszukiwanie zaawansowane", "Wprowadź słowo lub frazę", "kot");
    EXPECT_EQ(box->windowTitle(), "Wyszukiwanie zaawansowane");
    EXPECT_TRUE(box->isModal());
    EXPECT_EQ(box->findChild<QLabel*>("Prompt")->text(), "Wprowadź słowo lub frazę");
    auto* edit = box->findChild<QLineEdit*>("Edit");
    EXPECT_EQ(edit->text(), "kot");
    EXPECT_EQ(edit->selectedText(), "kot");
    EXPECT_EQ(edit->maxLength(), 255);
    auto* buttons = box->findChild<QDialogButtonBox*>("Buttons");
    EXPECT_EQ(buttons->button(QDialogButtonBox::Ok)->text(), "OK");
    EXPECT_EQ(buttons->button(QDialogButtonBox::Cancel)->text(), "Cancel");
    const QPoint centre = QGuiApplication::primaryScreen()->availableGeometry().center();
    EXPECT_LE((box->geometry().center() - centre).manhattanLength(), 2);

    const std::unique_ptr<QDialog> full = CreateInputBox(nullptr, "c", "p", longText);
    EXPECT_EQ(full->findChild<QLineEdit*>("Edit")->text(), QString(255, u'x'));
}

TEST(InputBox, ReturnsTheEditedLineOnOkOnly) {
    struct {
        QDialogButtonBox::StandardButton Button;
        bool Result;
        QString Value;
    } cases[] = {{QDialogButtonBox::Ok, true, " neu "}, {QDialogButtonBox::Cancel, false, "old"}};
    for (const auto& c : cases) {
        QTimer::singleShot(0, [&] {
            QWidget* box = QApplication::activeModalWidget();
            if (box == nullptr) {
                ADD_FAILURE() << "no input box on show";
                for (QWidget* w : QApplication::topLevelWidgets())
                    if (auto* d = qobject_cast<QDialog*>(w)) d->reject();
                return;
            }
            box->findChild<QLineEdit*>("Edit")->setText(" neu ");
            box->findChild<QDialogButtonBox*>("Buttons")->button(c.Button)->click();
        });
        QString value = "old";
        EXPECT_EQ(Seam<TInputBoxSeam>().InputQuery(nullptr, "c", "p", value), c.Result);
        EXPECT_EQ(value, c.Value);
    }
}

// A headword with letters that the 8-bit list lacks is listed folded ("à la" as "a la"),
// while its entry keeps its spelling; a results list opens it, and so does its own
// spelling typed in the search box.
TEST_F(AdvancedSearchTest, AHeadwordTheListCannotSpellIsFoldedAndFoundBothWays) {
    TDictionaryWriter en;
    en.AddHeadword(SearchEntry(u"\u00E0 la", u"\\u224?  la: na spos\\'f3b", u"a la sposób"));
    en.AddHeadword(SearchEntry(u"na\u00EFve", u"\\u239?ve: naiwny", u"naive naiwny sposób"));
    en.AddHeadword(SearchEntry(u"zebra", u"zebra", u"zebra"));
    en.SortHeadwords();
    en.SaveToFile((Dir.Path() / "ang_pl.dic").string());
    Start();
    EXPECT_EQ(Rows(), (QStringList{"a la", "naive", "zebra"}));

    Search("sposób");
    ASSERT_EQ(Rows(), (QStringList{"a la", "naive"}));
    Form->LBWords->SetItemIndex(1);
    Form->LBWordsClick();
    EXPECT_TRUE(View().contains("ïve: naiwny")) << View().toStdString();
    EXPECT_EQ(Form->CurrentWord, "naive");

    test::Backspace(Form->EWord, Form->EWord->text().size());
    Type("à la");
    test::PressKey(Form->EWord, Qt::Key_Return);
    EXPECT_EQ(Rows(), QStringList{"a la"});
    EXPECT_TRUE(View().contains("à  la: na sposób")) << View().toStdString();
}

}  // namespace
}  // namespace merolt
