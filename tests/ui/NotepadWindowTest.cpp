// The notepad as the user meets it: the add command and its twenty-word rule, the files
// read and written at start, at each direction switch and at closing, a file that cannot
// be written or cannot be read, the notepad window and the document made of the entries.

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTextBlock>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <filesystem>
#include <functional>

#include <unistd.h>

#include "dictionary/MeroltDictionary.h"
#include "richtext/DocumentPositions.h"
#include "tests/ui/NotepadTestFixture.h"
#include "ui/EntryView.h"
#include "ui/QuestionBox.h"
#include "ui/WordListBox.h"

namespace merolt {
namespace {

class NotepadWindowTest : public test::NotepadFixture {
  protected:
    QString Document(const QTextEdit* Edit) const {
        return FromWide(DocumentPlainText(*Edit->document()));
    }

    // Runs Check while the notepad window is on show, modal, then closes it with its
    // button; returns when the window is closed, as the command does.
    void WhileNotepadShown(const std::function<void()>& Check) {
        bool ran = false;
        QTimer::singleShot(0, Notepad.get(), [&] {
            ran = true;
            EXPECT_EQ(QApplication::activeModalWidget(), Notepad.get());
            Check();
            Notepad->Button1->click();
        });
        Form->ACEditNotepad->trigger();
        EXPECT_TRUE(ran);
        EXPECT_FALSE(Notepad->isVisible());
    }
};

TEST_F(NotepadWindowTest, TheAddCommandKeepsTheListAtTwentyWords) {
    const QStringList twenty = test::Numbered("d", 1, 20);
    struct {
        const char* What;
        QStringList File;  // the notepad file at start; none when empty
        QString Shown;     // the entry on show; empty: a row selected with the view empty
        QStringList Expected;
    } cases[] = {
        {"an empty list takes the word", {}, "dog", {"dog"}},
        {"twenty words and one sorting after the first: the first goes", twenty, "zebra",
         test::Numbered("d", 2, 20) << "zebra"},
        {"twenty words and one sorting first: it goes itself", twenty, "apple", twenty},
        {"a word listed in another case is not added", {"APPLE", "cat"}, "apple", {"APPLE", "cat"}},
        {"twenty words with the word in another case: nothing changes",
         test::Numbered("d", 1, 19) << "ZEBRA", "zebra", test::Numbered("d", 1, 19) << "ZEBRA"},
        {"25 words and a new one: still 25, the first gone", test::Numbered("d", 1, 25), "zebra",
         test::Numbered("d", 2, 25) << "zebra"},
        {"25 words and a listed one: 24, the first gone", test::Numbered("d", 1, 24) << "cat",
         "cat", test::Numbered("d", 1, 24)},
        {"an empty entry view changes nothing", {"cat"}, "", {"cat"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        std::filesystem::remove(Path("notes_ang.dcn"));
        if (!c.File.isEmpty()) WriteFile("notes_ang.dcn", test::DcnBytes(c.File));
        Start();
        ASSERT_EQ(Words().size(), c.File.size());
        if (c.Shown.isEmpty()) {
            // A row selected by the program: the command is enabled, the view still empty.
            Form->LBWords->SetItemIndex(3);
            Form->UpdateActions();
            ASSERT_TRUE(Form->REdit->PlainText().empty());
        } else {
            ShowEntry(c.Shown);
            ASSERT_EQ(FromAnsi(Form->CurrentWord), c.Shown);
        }
        ASSERT_TRUE(Form->ACAddToNotepad->isEnabled());
        Form->ACAddToNotepad->trigger();
        EXPECT_EQ(Words(), c.Expected);
    }
    EXPECT_TRUE(Box.Texts.isEmpty());
}

TEST_F(NotepadWindowTest, TheListIsSortedWithoutRegardToCaseAndTheFileOrderDoesNotMatter) {
    // LF and CR line ends, an empty line, Polish letters in Windows-1250, a case-only pair.
    WriteFile("notes_ang.dcn",
              "zebra\nCat\r\xBF\xF3\xB3w\n\nbanana\r\ncat\r\n\xB3\xF3"
              "d\n");
    Start();
    EXPECT_EQ(Words(), (QStringList{"", "banana", "Cat", "cat", "łód", "zebra", "żółw"}));
}

TEST_F(NotepadWindowTest, MissingFilesGiveAnEmptyListAndEachDirectionKeepsItsOwn) {
    Start();
    EXPECT_TRUE(Words().isEmpty());
    EXPECT_FALSE(Form->ACPrintNotepad->isEnabled());
    AddToNotepad("dog");
    AddToNotepad("cat");
    EXPECT_TRUE(Form->ACPrintNotepad->isEnabled());

    // "PL -> Ang": the English list is saved under its name; the Polish file is missing.
    Form->ACSetAng->trigger();
    EXPECT_EQ(ReadFile("notes_ang.dcn"), "cat\r\ndog\r\n");
    EXPECT_TRUE(Words().isEmpty());
    EXPECT_FALSE(Form->ACPrintNotepad->isEnabled());
    AddToNotepad("żółw");

    Form->ACSetPL->trigger();
    EXPECT_EQ(ReadFile("notes_pl.dcn"), "\xBF\xF3\xB3w\r\n");
    EXPECT_EQ(Words(), (QStringList{"cat", "dog"}));

    // The same direction again saves and reloads its own file.
    Form->ACSetPL->trigger();
    EXPECT_EQ(Words(), (QStringList{"cat", "dog"}));
    EXPECT_TRUE(Form->ACSetPL->isChecked());

    // An emptied list is saved as an empty file.
    Form->ACSetAng->trigger();
    EXPECT_EQ(Words(), QStringList{"żółw"});
    WhileNotepadShown([&] { Notepad->ACClear->trigger(); });
    Form->ACSetPL->trigger();
    EXPECT_TRUE(std::filesystem::exists(Path("notes_pl.dcn")));
    EXPECT_EQ(ReadFile("notes_pl.dcn"), "");
    EXPECT_TRUE(Box.Texts.isEmpty());

    // Closing the main window saves the list of the direction in force.
    AddToNotepad("zebra");
    EXPECT_TRUE(Form->close());
    EXPECT_EQ(ReadFile("notes_ang.dcn"), "cat\r\ndog\r\nzebra\r\n");
}

const QString kTitle = QStringLiteral("Merolt Słownik multimedialny Tavrin");

// A way the notepad file cannot be written. Prepare makes it so in Folder, or returns
// false when it cannot fail that way for this user; File is where the program then tries
// to save, under Folder.
struct TUnwritable {
    const char* What;
    bool (*Prepare)(const std::filesystem::path& Folder);
    const char* File;
    const char* SystemText;
    friend void PrintTo(const TUnwritable& C, std::ostream* Os) { *Os << C.What; }
};

class NotepadUnwritableTest : public NotepadWindowTest,
                              public ::testing::WithParamInterface<TUnwritable> {};

TEST_P(NotepadUnwritableTest, TheSwitchStopsAndClosingAsksToGoWithoutTheNotepad) {
    Start();
    AddToNotepad("dog");
    AddToNotepad("cat");
    if (!GetParam().Prepare(Dir.Path())) GTEST_SKIP() << "saves cannot fail this way for this user";
    const QString message =
        QStringLiteral("Cannot create file \"%1\". %2.")
            .arg(QString::fromStdString(Path(GetParam().File)), GetParam().SystemText);

    Form->ACSetAng->trigger();
    EXPECT_EQ(Box.Texts, QStringList{message});
    EXPECT_EQ(Box.Captions, QStringList{kTitle});
    // The switch stopped before the check mark moved.
    EXPECT_TRUE(Form->ACSetPL->isChecked());
    EXPECT_FALSE(Form->ACSetAng->isChecked());
    EXPECT_EQ(Form->CurrentDictionary()->GetWord(0), u"apple");
    EXPECT_EQ(FromAnsi(Form->LBWords->Items().Item(0)), "apple");
    EXPECT_EQ(Words(), (QStringList{"cat", "dog"}));
    EXPECT_FALSE(std::filesystem::exists(Path("notes_pl.dcn")));
    EXPECT_TRUE(Question.Texts.isEmpty());

    // Closing shows the error, then asks; "Nie" keeps the window open, the list as it was.
    const QString question = QStringLiteral(
        "Notatnik nie został zapisany. Czy zamknąć program bez zapisania notatnika?");
    Question.Answer = false;
    EXPECT_FALSE(Form->close());
    EXPECT_TRUE(Form->isVisible());
    EXPECT_EQ(Box.Texts, (QStringList{message, message}));
    EXPECT_EQ(Question.Texts, QStringList{question});
    EXPECT_EQ(Words(), (QStringList{"cat", "dog"}));

    // "Tak" closes it, and nothing is written.
    Question.Answer = true;
    EXPECT_TRUE(Form->close());
    EXPECT_FALSE(Form->isVisible());
    EXPECT_EQ(Question.Texts, (QStringList{question, question}));
    EXPECT_FALSE(std::filesystem::is_regular_file(Path("notes_ang.dcn")));

    // Once the folder takes files again, closing saves without a question.
    std::filesystem::permissions(Dir.Path(), std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add);
    std::filesystem::remove(Path("notes_ang.dcn"));
    Form->show();
    EXPECT_TRUE(Form->close());
    EXPECT_EQ(ReadFile("notes_ang.dcn"), "cat\r\ndog\r\n");
    EXPECT_EQ(Question.Texts.size(), 2);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, NotepadUnwritableTest,
    ::testing::Values(TUnwritable{"read-only folders",
                                  // The program's folder, and then the user's own.
                                  [](const std::filesystem::path& Folder) {
                                      const auto user = Folder / "data/merolt";
                                      std::filesystem::create_directories(user);
                                      for (const auto& f : {user, Folder})
                                          std::filesystem::permissions(
                                              f, std::filesystem::perms::owner_write,
                                              std::filesystem::perm_options::remove);
                                      return ::access(user.c_str(), W_OK) != 0;
                                  },
                                  "data/merolt/notes_ang.dcn", "Permission denied"},
                      TUnwritable{"a folder in the notepad file's place",
                                  [](const std::filesystem::path& Folder) {
                                      return std::filesystem::create_directory(Folder /
                                                                               "notes_ang.dcn");
                                  },
                                  "notes_ang.dcn", "Is a directory"}),
    [](const auto& Info) { return Info.index == 0 ? "ReadOnlyFolders" : "FolderInItsPlace"; });

// A notepad file that is there but cannot be read. Prepare makes File so, or returns false
// when it stays readable for this user; Recover makes it readable again and returns
// whether it is still what Prepare left.
struct TUnreadable {
    const char* What;
    bool (*Prepare)(const std::string& File);
    const char* Reason;
    bool (*Recover)(const std::string& File);
    friend void PrintTo(const TUnreadable& C, std::ostream* Os) { *Os << C.What; }
};

class NotepadUnreadableTest : public NotepadWindowTest,
                              public ::testing::WithParamInterface<TUnreadable> {};

TEST_P(NotepadUnreadableTest, ItsWordsAreNeverOverwritten) {
    WriteFile("notes_ang.dcn", "cat\r\ndog\r\n");
    const std::string file = Path("notes_ang.dcn");
    if (!GetParam().Prepare(file)) GTEST_SKIP() << "the file stays readable for this user";

    // The list starts empty and the user is told.
    Start();
    EXPECT_TRUE(Words().isEmpty());
    const QString told =
        QStringLiteral(
            "Nie można wczytać notatnika z pliku „%1”: %2. Plik pozostanie bez "
            "zmian, a słówka dodane teraz do notatnika nie zostaną w nim zapisane.")
            .arg(QString::fromStdString(file), GetParam().Reason);
    EXPECT_EQ(Box.Texts, QStringList{told});
    EXPECT_EQ(Box.Captions, QStringList{kTitle});

    // A word added, then the direction switched away and back, then the window closed:
    // each goes through, none writes the file, and the user is not told again.
    AddToNotepad("zebra");
    Form->ACSetAng->trigger();
    EXPECT_TRUE(Form->ACSetAng->isChecked());
    Form->ACSetPL->trigger();
    EXPECT_TRUE(Form->ACSetPL->isChecked());
    EXPECT_TRUE(Words().isEmpty());
    EXPECT_TRUE(Form->close());
    EXPECT_EQ(Box.Texts, QStringList{told});
    EXPECT_TRUE(Question.Texts.isEmpty());
    ASSERT_TRUE(GetParam().Recover(file));

    // The next run reads the words and saves as usual.
    Start();
    EXPECT_EQ(Words(), (QStringList{"cat", "dog"}));
    AddToNotepad("zebra");
    EXPECT_TRUE(Form->close());
    EXPECT_EQ(ReadFile("notes_ang.dcn"), "cat\r\ndog\r\nzebra\r\n");
    EXPECT_EQ(Box.Texts, QStringList{told});
}

INSTANTIATE_TEST_SUITE_P(
    Ways, NotepadUnreadableTest,
    ::testing::Values(TUnreadable{"no permission to read it",
                                  [](const std::string& File) {
                                      std::filesystem::permissions(File,
                                                                   std::filesystem::perms::none);
                                      return ::access(File.c_str(), R_OK) != 0;
                                  },
                                  "Permission denied",
                                  [](const std::string& File) {
                                      if (std::filesystem::status(File).permissions() !=
                                          std::filesystem::perms::none)
                                          return false;
                                      std::filesystem::permissions(
                                          File, std::filesystem::perms::owner_read |
                                                    std::filesystem::perms::owner_write);
                                      return true;
                                  }},
                      // Reading this process's memory from address 0 fails with an I/O error.
                      TUnreadable{"an input/output error",
                                  [](const std::string& File) {
                                      std::filesystem::rename(File, File + ".words");
                                      std::filesystem::create_symlink("/proc/self/mem", File);
                                      return true;
                                  },
                                  "Stream read error",
                                  [](const std::string& File) {
                                      if (!std::filesystem::is_symlink(File) ||
                                          std::filesystem::read_symlink(File) != "/proc/self/mem")
                                          return false;
                                      std::filesystem::remove(File);
                                      std::filesystem::rename(File + ".words", File);
                                      return true;
                                  }}),
    [](const auto& Info) { return Info.index == 0 ? "NoPermission" : "InputOutputError"; });

// The real question box, answered as a person would: "Tak" with a click, "Nie" with Escape.
TEST(QuestionBoxTest, AsksInPolishAndEscapeAnswersNo) {
    const std::unique_ptr<QMessageBox> box = CreateQuestionBox(nullptr, "Zamknąć?");
    EXPECT_EQ(box->windowTitle(), kTitle);
    EXPECT_EQ(box->text(), "Zamknąć?");
    EXPECT_EQ(box->icon(), QMessageBox::Question);
    QStringList buttons;
    for (QAbstractButton* b : box->buttons()) buttons << b->text();
    buttons.sort();
    EXPECT_EQ(buttons, (QStringList{"Nie", "Tak"}));
    EXPECT_EQ(box->defaultButton()->text(), "Nie");

    struct {
        std::function<void(QMessageBox&)> Answer;
        bool Expected;
    } cases[] = {
        {[](QMessageBox& Box) { Box.button(QMessageBox::Yes)->click(); }, true},
        {[](QMessageBox& Box) { test::PressKey(&Box, Qt::Key_Escape); }, false},
        {[](QMessageBox& Box) { test::PressKey(&Box, Qt::Key_Return); }, false},
    };
    for (const auto& c : cases) {
        bool answered = false;
        QTimer::singleShot(0, [&] {
            auto* shown = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(shown, nullptr);
            answered = true;
            c.Answer(*shown);
        });
        EXPECT_EQ(Seam<TQuestionBoxSeam>().AskYesNo(nullptr, "Zamknąć?"), c.Expected);
        EXPECT_TRUE(answered);
    }
}

TEST_F(NotepadWindowTest, TheWindowShowsTheListBesideTheEntriesAndRemovesWords) {
    WriteFile("notes_ang.dcn", test::DcnBytes({"zebra", "cat", "dog"}));
    Start();
    Form->resize(900, 640);
    WhileNotepadShown([&] {
        EXPECT_EQ(Notepad->windowTitle(), "Notatnik");
        // The main window's outer size, fixed, centred on the screen.
        EXPECT_EQ(Notepad->frameGeometry().size(), Form->frameGeometry().size());
        EXPECT_EQ(Notepad->minimumSize(), Notepad->maximumSize());
        const QRect screen = Form->screen()->geometry();
        EXPECT_EQ(Notepad->frameGeometry().left(),
                  std::max(0, (screen.width() - Notepad->frameGeometry().width()) / 2));
        EXPECT_EQ(Notepad->frameGeometry().top(),
                  std::max(0, (screen.height() - Notepad->frameGeometry().height()) / 2));
        // The controls follow their anchors from the 596 x 409 the window is laid out for.
        const int dw = Notepad->width() - 596, dh = Notepad->height() - 409;
        EXPECT_EQ(Notepad->LBWords->geometry(), QRect(2, 3, 164, 374 + dh));
        EXPECT_EQ(Notepad->Button1->geometry(), QRect(0, 383 + dh, 167, 25));
        EXPECT_EQ(Notepad->ToolBar1->geometry(), QRect(168, 0, 425, 28));
        EXPECT_EQ(Notepad->REDic->geometry(), QRect(168, 28, 426 + dw, 381 + dh));
        EXPECT_EQ(Notepad->Button1->text(), "Zamknij");
        EXPECT_EQ(Notepad->ACDel->text(), "Usuń zaznaczone słówko z listy");
        EXPECT_EQ(Notepad->ACClear->text(), "Wyczyść słownik");
        QStringList buttons;
        for (auto* b : Notepad->ToolBar1->findChildren<QToolButton*>())
            buttons << b->defaultAction()->objectName();
        EXPECT_EQ(buttons, (QStringList{"ACDel", "ACClear", "ACPrintNotepad"}));

        EXPECT_EQ(Document(Notepad->REDic), "cat\r\nkot\r\ndog\r\npies\r\nzebra\r\nzebra");
        EXPECT_TRUE(Notepad->REDic->isReadOnly());
        EXPECT_FALSE(Notepad->ACDel->isEnabled());
        EXPECT_TRUE(Notepad->ACClear->isEnabled());

        Notepad->LBWords->SetItemIndex(1);
        EXPECT_TRUE(Notepad->ACDel->isEnabled());
        Notepad->ACDel->trigger();
        EXPECT_EQ(Words(), (QStringList{"cat", "zebra"}));
        EXPECT_EQ(Notepad->LBWords->ItemIndex(), -1);
        EXPECT_FALSE(Notepad->ACDel->isEnabled());
        EXPECT_EQ(Document(Notepad->REDic), "cat\r\nkot\r\nzebra\r\nzebra");

        Notepad->ACClear->trigger();
        EXPECT_TRUE(Words().isEmpty());
        EXPECT_EQ(Document(Notepad->REDic), "");
        EXPECT_FALSE(Notepad->ACClear->isEnabled());
        EXPECT_FALSE(Form->ACPrintNotepad->isEnabled());
    });
    // Removing words does not write the file.
    EXPECT_EQ(ReadFile("notes_ang.dcn"), "zebra\r\ncat\r\ndog\r\n");

    // Shown again, it takes the main window's new size.
    AddToNotepad("dog");
    Form->resize(820, 600);
    WhileNotepadShown([&] {
        EXPECT_EQ(Notepad->frameGeometry().size(), Form->frameGeometry().size());
        EXPECT_EQ(Document(Notepad->REDic), "dog\r\npies");
    });
    EXPECT_TRUE(Box.Texts.isEmpty());
}

TEST_F(NotepadWindowTest, TheDocumentHoldsEachEntryWithItsFormattingAndLeavesTheClipboardAlone) {
    // An empty word and a word whose case differs from its headword have no entry.
    WriteFile("notes_ang.dcn", "Zebra\r\n\r\ncat\r\nhot dog\r\n");
    Start();
    QGuiApplication::clipboard()->setText("the user's own text");
    Form->BuildNotepadDocument(Notepad->REDic);
    EXPECT_EQ(Document(Notepad->REDic),
              "Brak definicji dla słowa \r\ncat\r\nkot\r\nhot dog\r\nhot dog\r\nBrak definicji dla "
              "słowa Zebra");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "the user's own text");

    // Each entry keeps its own formatting: the bold headword, the plain sense.
    const QTextDocument& doc = *Notepad->REDic->document();
    const QTextBlock cat = doc.findBlockByNumber(1);
    ASSERT_EQ(cat.text(), "cat");
    QTextCursor inCat(cat);
    inCat.movePosition(QTextCursor::NextCharacter);
    EXPECT_EQ(inCat.charFormat().fontWeight(), QFont::Bold);
    QTextCursor inKot(doc.findBlockByNumber(2));
    inKot.movePosition(QTextCursor::NextCharacter);
    EXPECT_EQ(inKot.charFormat().fontWeight(), QFont::Normal);
    EXPECT_EQ(inKot.charFormat().font().family(), inCat.charFormat().font().family());
    // A message brings no formatting: it keeps the staging control's font, not the view's.
    QTextCursor inMessage(doc.firstBlock());
    inMessage.movePosition(QTextCursor::NextCharacter);
    EXPECT_EQ(inMessage.charFormat().font().family(), "MS Sans Serif");
    EXPECT_EQ(inMessage.charFormat().font().pixelSize(), 20);
    EXPECT_EQ(Notepad->REDic->font().family(), "Times New Roman");

    // Polish entries after a switch: the other direction's words and dictionary.
    Form->ACSetAng->trigger();
    AddToNotepad("kot");
    Form->BuildNotepadDocument(Form->REQR);
    EXPECT_EQ(Document(Form->REQR), "kot\r\ncat");
    EXPECT_TRUE(Form->REQR->isReadOnly());
    EXPECT_TRUE(Box.Texts.isEmpty());
}

}  // namespace
}  // namespace merolt
