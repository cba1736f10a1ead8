// Pronunciations in the main window: the hand over the hot-spots that have a recording,
// a press that plays it through temp.mp3 beside the program, and what happens around it
// (another hot-spot, the same one again, closing, an unwritable scratch file, a damaged
// dictionary, no sound device). The sound is heard through SDL's disk driver.

#include <gtest/gtest.h>
#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTextDocument>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "audio/QPlayer.h"
#include "dictionary/DictionaryWriter.h"
#include "dictionary/MeroltDictionary.h"
#include "folders/ProgramFolder.h"
#include "tests/audio/SoundFixtures.h"
#include "tests/common/Environment.h"
#include "tests/ui/UiFixtures.h"
#include "ui/AppTitle.h"
#include "ui/EntryView.h"
#include "ui/MainDic.h"
#include "ui/QtText.h"
#include "ui/WordListBox.h"

namespace merolt {
namespace {

namespace fs = std::filesystem;
using test::WaitUntil;

constexpr double kSlack = 0.06;

// ang_pl.dic (plain-text entries, positions as the view counts them):
//   "hello"   "hello big world"  ranges (0,4) -> "hello", (7,10) -> "big", (11,15) -> "world"
//   "hot dog" "a hot dog"        range (3,9) -> "hot_dog"
//   "quiet"   "no sounds here"   no ranges
//   media: hello (long clip), world and hot_dog (quiet clip), Brak (loud); none for "big"
// pl_ang.dic: "kot" "kot miauczy", range (0,3) -> "kot"; media kot (quiet), Brak (loud).
// "Brak" is what a range at 0 would cut from the messages "Brak definicji...".
void WriteSoundDictionaries(const fs::path& Dir) {
    TDictionaryWriter en;
    en.AddHeadword({u"hello", u"hello big world", u"hello big world", {{0, 4}, {7, 10}, {11, 15}}});
    en.AddHeadword({u"hot dog", u"a hot dog", u"a hot dog", {{3, 9}}});
    en.AddHeadword({u"quiet", u"no sounds here", u"no sounds here", {}});
    en.AddMedia({u"hello", test::LongClip()});
    en.AddMedia({u"world", test::QuietClip()});
    en.AddMedia({u"hot_dog", test::QuietClip()});
    en.AddMedia({u"Brak", test::LoudClip()});
    en.SortHeadwords();
    en.SaveToFile((Dir / "ang_pl.dic").string());
    TDictionaryWriter pl;
    pl.AddHeadword({u"kot", u"kot miauczy", u"kot miauczy", {{0, 3}}});
    pl.AddMedia({u"kot", test::QuietClip()});
    pl.AddMedia({u"Brak", test::LoudClip()});
    pl.SaveToFile((Dir / "pl_ang.dic").string());
}

class PronunciationTest : public ::testing::Test {
  protected:
    test::TTempDir Dir;
    test::TRecordingMessageBox Box;
    std::unique_ptr<test::TSoundOutput> Output;
    std::unique_ptr<test::TCurrentDir> Cwd;
    std::unique_ptr<TFormDictionary> Form;
    fs::path TempMp3 = Dir.Path() / "temp.mp3";
    QPoint Pointer;

    void SetUp() override {
        SetProgramFolder(QString::fromStdString(Dir.Path().string()));
        WriteSoundDictionaries(Dir.Path());
        Output = std::make_unique<test::TSoundOutput>(Dir.Path() / "output.raw");
        Start();
    }
    void TearDown() override {
        Form.reset();
        SetProgramFolder(QString());
    }
    void Start() {
        Cwd.reset();
        Cwd = std::make_unique<test::TCurrentDir>(Dir.Path());
        Form = std::make_unique<TFormDictionary>();
        Form->show();
    }
    // Ends the program: the device closes and the output is complete.
    void Quit() { Form.reset(); }

    // Shows the entry of Word as the user does: typed, then Enter.
    void Show(const QString& Word) {
        test::Backspace(Form->EWord, Form->EWord->text().size());
        test::TypeText(Form->EWord, Word);
        test::PressKey(Form->EWord, Qt::Key_Return);
        ASSERT_EQ(Form->CurrentWord, ToAnsi(Word));
        ASSERT_FALSE(FromWide(Form->REdit->PlainText()).startsWith("Brak"));
    }

    // Moves the pointer over the character at plain position Pos: to the first point on
    // its line where the view reports Pos.
    void Hover(int Pos) {
        TEntryView* view = Form->REdit;
        QTextCursor at(view->document());
        at.setPosition(view->CursorForPlainRange(Pos, 1).selectionStart());
        const QRect rect = view->cursorRect(at);
        Pointer = QPoint(rect.left(), rect.center().y());
        while (view->CharFromPos(Pointer) < Pos && Pointer.x() < rect.left() + 20) Pointer.rx()++;
        ASSERT_EQ(view->CharFromPos(Pointer), Pos);
        QMouseEvent move(QEvent::MouseMove, Pointer, view->viewport()->mapToGlobal(Pointer),
                         Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(view->viewport(), &move);
    }
    void Press(Qt::MouseButton Button = Qt::LeftButton) {
        QWidget* viewport = Form->REdit->viewport();
        const QPointF global = viewport->mapToGlobal(Pointer);
        QMouseEvent press(QEvent::MouseButtonPress, Pointer, global, Button, Button,
                          Qt::NoModifier);
        QApplication::sendEvent(viewport, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, Pointer, global, Button, Qt::NoButton,
                            Qt::NoModifier);
        QApplication::sendEvent(viewport, &release);
    }
    void DoubleClickSecondPress() {
        QWidget* viewport = Form->REdit->viewport();
        QMouseEvent dbl(QEvent::MouseButtonDblClick, Pointer, viewport->mapToGlobal(Pointer),
                        Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &dbl);
    }
    bool Hand() const {
        return Form->REdit->viewport()->cursor().shape() == Qt::PointingHandCursor;
    }
    bool Playing() const { return Form->FPlayer && Form->FPlayer->IsPlaying(); }
    // The device is open while a sound plays: its format is read then, for the output
    // to be read after the program has ended.
    void WaitForEnd() {
        ASSERT_TRUE(Output->HasFormat());
        ASSERT_TRUE(WaitUntil([&] { return !Playing(); }));
    }
    void WaitFor(char Level, double Seconds) {
        ASSERT_TRUE(WaitUntil([&] { return Output->Seconds(Level) >= Seconds; }));
    }
    // Waits until Count stretches of sound have gone out, or the sound has ended.
    void WaitForSounds(size_t Count) {
        ASSERT_TRUE(Output->HasFormat());
        ASSERT_TRUE(
            WaitUntil([&] { return Output->SoundingRuns().size() >= Count || !Playing(); }));
    }
};

TEST_F(PronunciationTest, TheHandShowsOverHotSpotsWhoseNameHasARecording) {
    struct {
        QString Word;
        int Pos;
        bool Hand;
        const char* Name;  // FMediaName afterwards
    } cases[] = {
        {"hello", 0, true, "hello"},  // a range at 0 cuts from the first character
        {"hello", 4, true, "hello"},
        {"hello", 5, false, ""},     // the blank between two hot-spots
        {"hello", 7, false, "big"},  // cut, but no recording of that name
        {"hello", 10, false, "big"},
        {"hello", 11, true, "world"},  // the cut starts one before FromPos
        {"hello", 14, true, "world"},
        {"hot dog", 1, false, ""},
        {"hot dog", 3, true, "hot_dog"},  // spaces become "_"
        {"hot dog", 8, true, "hot_dog"},
        {"quiet", 3, false, ""},
    };
    for (const auto& c : cases) {
        Show(c.Word);
        Hover(c.Pos);
        EXPECT_EQ(Hand(), c.Hand) << c.Word.toStdString() << " " << c.Pos;
        EXPECT_EQ(Form->FMediaName, c.Name) << c.Word.toStdString() << " " << c.Pos;
        EXPECT_EQ(Form->FLastMediaName, Form->FMediaName);
    }
    EXPECT_TRUE(Box.Texts.isEmpty());
}

TEST_F(PronunciationTest, LeavingAHotSpotShowsTheArrowAndComingBackTheHand) {
    Show("hello");
    for (auto [pos, hand] : {std::pair{1, true},
                             {2, true},
                             {5, false},
                             {2, true},
                             {12, true},
                             {8, false},
                             {13, true}}) {
        Hover(pos);
        EXPECT_EQ(Hand(), hand) << pos;
    }
}

TEST_F(PronunciationTest, APressOverAHotSpotPlaysItsRecordingToTheEnd) {
    Show("hello");
    Hover(12);
    Press();
    EXPECT_EQ(test::ReadFileBytes(TempMp3), test::QuietClip());
    WaitForEnd();
    Quit();
    const auto runs = Output->SoundingRuns();
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].Level, 'Q');
    EXPECT_NEAR(runs[0].Seconds, test::kQuietSeconds, kSlack);
    EXPECT_TRUE(Box.Texts.isEmpty());
}

// "hello" has the long clip, cut short in the cases below: its quiet opening, then less
// than its loud part, is what came out before the next press. The program writes the
// next recording to its scratch file before it plays it, so some silence may come
// between the two sounds: only the sounding runs are judged.

TEST_F(PronunciationTest, AnotherHotSpotStopsTheSoundAndPlaysFromItsStart) {
    Show("hello");
    Hover(1);
    Press();
    WaitFor('L', 0.15);
    Hover(12);
    Press();
    WaitForEnd();
    Quit();
    // The quiet clip played whole after the cut.
    const auto runs = Output->SoundingRuns();
    ASSERT_EQ(test::Shape(runs), "QLQ");
    EXPECT_LT(runs[1].Seconds, test::kLongLoudSeconds - 1);
    EXPECT_NEAR(runs[2].Seconds, test::kQuietSeconds, kSlack);
    // The scratch file outlives the program, holding the last item played.
    EXPECT_EQ(test::ReadFileBytes(TempMp3), test::QuietClip());
}

TEST_F(PronunciationTest, TheSameHotSpotAgainStartsItsSoundAgain) {
    Show("hello");
    Hover(1);
    Press();
    WaitFor('L', 0.2);
    Hover(2);  // the same hot-spot: no new look-up, the hand stays
    EXPECT_TRUE(Hand());
    Press();
    EXPECT_TRUE(Playing());
    WaitForSounds(4);
    Quit();
    // The opening once more: the clip started again from its beginning.
    const auto runs = Output->SoundingRuns();
    ASSERT_EQ(test::Shape(runs).substr(0, 4), "QLQL");
    EXPECT_LT(runs[1].Seconds, test::kLongLoudSeconds - 1);
    EXPECT_NEAR(runs[2].Seconds, test::kLongOpeningSeconds, kSlack);
}

TEST_F(PronunciationTest, EveryButtonAndEveryPressPlays) {
    Show("hello");
    Hover(5);  // no hot-spot: a press plays nothing
    Press();
    EXPECT_FALSE(fs::exists(TempMp3));
    EXPECT_FALSE(Playing());

    Hover(1);
    for (Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}) {
        fs::remove(TempMp3);
        Press(button);
        EXPECT_TRUE(Playing()) << button;
        EXPECT_EQ(test::ReadFileBytes(TempMp3), test::LongClip()) << button;
    }
    // The second press of a double click comes as its own event; it plays too.
    fs::remove(TempMp3);
    DoubleClickSecondPress();
    EXPECT_TRUE(Playing());
    EXPECT_TRUE(fs::exists(TempMp3));
    EXPECT_TRUE(Box.Texts.isEmpty());
}

TEST_F(PronunciationTest, ClosingTheProgramStopsThePlayingSound) {
    Show("hello");
    Hover(1);
    Press();
    WaitFor('L', 0.1);
    Form->close();
    Quit();
    EXPECT_FALSE(test::TSoundOutput::DeviceOpen());  // nothing more can sound
    const auto runs = Output->PlayedRuns();
    ASSERT_EQ(test::Shape(runs), "QL");
    EXPECT_LT(runs[1].Seconds, test::kLongLoudSeconds - 1);
    EXPECT_EQ(test::ReadFileBytes(TempMp3), test::LongClip());
}

TEST_F(PronunciationTest, AnUnwritableScratchFileIsReportedAndNothingPlays) {
    Show("hello");
    Hover(1);
    Press();
    WaitFor('L', 0.1);
    // A folder where the scratch file should be: it can be neither deleted nor written.
    fs::remove(TempMp3);
    fs::create_directory(TempMp3);
    test::WriteFileBytes(TempMp3 / "keep", {1});

    Hover(12);
    Press();
    ASSERT_EQ(Box.Texts.size(), 1);
    EXPECT_EQ(Box.Texts[0], QString("Cannot create file \"%1\". Is a directory.")
                                .arg(QString::fromStdString(Form->TempSoundFileName())));
    EXPECT_EQ(Box.Captions[0], ApplicationTitle());
    EXPECT_FALSE(Playing());  // the first sound was stopped before the file was touched
    // A sound that went on would first play to its end.
    ASSERT_TRUE(WaitUntil([&] { return Output->SilenceAfterSound() >= 0.3; }));
    Quit();
    const auto runs = Output->PlayedRuns();
    ASSERT_EQ(test::Shape(runs), "QL");
    EXPECT_LT(runs[1].Seconds, test::kLongLoudSeconds - 1);
    EXPECT_TRUE(fs::exists(TempMp3 / "keep"));
}

TEST_F(PronunciationTest, AnInstalledProgramPlaysThroughTheUsersRuntimeOrCacheFolder) {
    // Dir/usr/bin/merolt with its files in Dir/usr/share/merolt, which takes no file.
    const fs::path share = Dir.Path() / "usr/share/merolt";
    fs::create_directories(Dir.Path() / "usr/bin");
    fs::create_directories(share);
    fs::create_directories(Dir.Path() / "run");
    SetProgramFolder(QString::fromStdString((Dir.Path() / "usr/bin").string()));
    struct {
        const char* RuntimeDir;  // under Dir; nullptr: unset
        const char* Scratch;
        int Hotspot;
        const std::vector<uint8_t>& Clip;
    } cases[] = {
        {"run", "run/merolt/temp.mp3", 1, test::LongClip()},
        {nullptr, "cache/merolt/temp.mp3", 12, test::QuietClip()},
    };
    Show("hello");
    for (const auto& c : cases) {
        test::TEnvironment env;
        env.Set("XDG_RUNTIME_DIR", c.RuntimeDir ? (Dir.Path() / c.RuntimeDir).c_str() : nullptr);
        env.Set("XDG_CACHE_HOME", (Dir.Path() / "cache").string());
        Hover(c.Hotspot);
        Press();
        EXPECT_TRUE(Playing()) << c.Scratch;
        EXPECT_EQ(test::ReadFileBytes(Dir.Path() / c.Scratch), c.Clip) << c.Scratch;
    }
    EXPECT_TRUE(Box.Texts.isEmpty());
    EXPECT_FALSE(fs::exists(share / "temp.mp3"));
    EXPECT_FALSE(fs::exists(TempMp3));
}

TEST_F(PronunciationTest, ADamagedRecordingIsReportedAndTheScratchFileKept) {
    Show("hello");
    Hover(12);
    Press();
    WaitForEnd();
    // Cut the dictionary file inside the bytes of "hello": the name is still listed.
    const TWordsArray& media = Form->CurrentDictionary()->Media();
    const auto hello = std::find_if(media.begin(), media.end(),
                                    [](const TWordInfo& m) { return m.Name == u"hello"; });
    ASSERT_NE(hello, media.end());
    fs::resize_file(Dir.Path() / "ang_pl.dic", static_cast<uintmax_t>(hello->DataOffset + 100));

    Hover(1);
    EXPECT_TRUE(Hand());  // checking a name reads nothing from the file
    Press();
    EXPECT_EQ(Box.Texts, QStringList{"Stream read error."});
    EXPECT_FALSE(Playing());
    EXPECT_EQ(test::ReadFileBytes(TempMp3), test::QuietClip());
}

TEST_F(PronunciationTest, TheViewKeepsTheHotSpotsOfTheEntryItShows) {
    TMeroltDictionary* dict = Form->CurrentDictionary();
    const int hello = dict->FindWord(u"hello");
    const int quiet = dict->FindWord(u"quiet");

    // Later reads through the dictionary (the notepad's, say) change nothing on show.
    Show("hello");
    dict->GetDefinitionAt(quiet);
    Hover(1);
    EXPECT_TRUE(Hand());
    Show("quiet");
    dict->GetDefinitionAt(hello);
    Hover(1);
    EXPECT_FALSE(Hand());
    EXPECT_EQ(Form->FMediaName, "");

    // A message brings no hot-spots, though the dictionary still holds the last entry's:
    // a range at 0 would cut "Brak", which has a recording.
    Form->LBWords->Items().Clear();
    Form->LBWords->Items().Add("hello");
    Form->LBWords->Items().Add("nosuch");
    Form->LBWords->SetItemIndex(0);
    Form->ShowSelectedEntry(false);  // fetched by its text
    Hover(1);
    EXPECT_TRUE(Hand());
    Form->LBWords->SetItemIndex(1);
    Form->ShowSelectedEntry(false);
    ASSERT_EQ(FromWide(Form->REdit->PlainText()), "Brak definicji dla słowa nosuch");
    Hover(1);
    EXPECT_FALSE(Hand());
    Press();
    EXPECT_FALSE(fs::exists(TempMp3));
}

TEST_F(PronunciationTest, AMessageAfterAnEntryBringsNoHotSpots) {
    // pl_ang.dic has one headword: Enter on an empty search box lists it with no
    // position, and the view shows the message for no headword.
    Form->ACSetAng->trigger();
    Show("kot");
    Hover(1);
    EXPECT_TRUE(Hand());
    EXPECT_EQ(Form->FMediaName, "kot");
    test::Backspace(Form->EWord, 3);
    test::PressKey(Form->EWord, Qt::Key_Return);
    ASSERT_EQ(FromWide(Form->REdit->PlainText()), "Brak definicji dla podanego słowa.");
    Hover(1);
    EXPECT_FALSE(Hand());
    EXPECT_EQ(Form->FMediaName, "");
}

TEST_F(PronunciationTest, WithoutASoundDeviceTheProgramWorksAndPlaysNothing) {
    Quit();
    const char* old = std::getenv("SDL_AUDIODRIVER");
    const std::string saved = old ? old : "";
    ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    Start();
    EXPECT_EQ(Box.Texts, QStringList());
    Show("hello");
    Hover(1);
    EXPECT_TRUE(Hand());
    Press();  // the player looks for its device with its first sound
    ::setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    EXPECT_FALSE(Playing());
    EXPECT_TRUE(Box.Texts.isEmpty());
}

}  // namespace
}  // namespace merolt
