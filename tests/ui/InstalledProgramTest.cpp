// The program installed under a prefix the user cannot write to, started from the user's
// home folder as the desktop's menu starts it: the dictionaries come from the installed
// folder, and the notepad lives in the user's own data folder; a notepad left in the
// installed folder is read and never touched.

#include <gtest/gtest.h>
#include <QAction>
#include <filesystem>
#include <set>

#include "dictionary/DictionaryWriter.h"
#include "folders/ProgramFolder.h"
#include "tests/ui/NotepadTestFixture.h"
#include "ui/WordListBox.h"

namespace merolt {
namespace {

namespace fs = std::filesystem;

class InstalledProgramTest : public test::NotepadFixture {
  protected:
    // Dir/usr/bin/merolt, its files in Dir/usr/share/merolt; the home folder Dir/home is the
    // current folder, with the base directory variables unset.
    void SetUp() override {
        fs::create_directories(Dir.Path() / "usr/bin");
        fs::create_directories(Share);
        fs::create_directories(Home);
        test::WriteDictionaries(Share);
        SetProgramFolder(QString::fromStdString((Dir.Path() / "usr/bin").string()));
        Env.Set("HOME", Home.string());
        Env.Set("XDG_DATA_HOME", nullptr);
        Cwd = std::make_unique<test::TCurrentDir>(Home);
    }

    std::set<std::string> FilesIn(const fs::path& Folder) const {
        std::set<std::string> names;
        for (const auto& e : fs::directory_iterator(Folder)) names.insert(e.path().filename());
        return names;
    }
    std::string Bytes(const fs::path& File) const {
        std::ifstream in(File, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    const fs::path Share = Dir.Path() / "usr/share/merolt";
    const fs::path Home = Dir.Path() / "home";
    const fs::path UserFolder = Home / ".local/share/merolt";
    const std::set<std::string> Installed{"ang_pl.dic", "pl_ang.dic"};
};

TEST_F(InstalledProgramTest, StartedElsewhereItOpensTheInstalledDictionaries) {
    Start();
    EXPECT_TRUE(Box.Texts.isEmpty());
    EXPECT_EQ(Form->LBWords->Count(), 7);
    Form->ACSetAng->trigger();
    EXPECT_EQ(Form->LBWords->Count(), 5);

    // A dictionary in the current folder comes first, as for a portable copy.
    TDictionaryWriter own;
    own.AddHeadword(test::Entry(u"quokka", u"kuoka"));
    own.SaveToFile((Home / "ang_pl.dic").string());
    Start();
    EXPECT_EQ(Form->LBWords->Count(), 1);
    EXPECT_TRUE(Box.Texts.isEmpty());
}

TEST_F(InstalledProgramTest, AMissingDictionaryIsReportedWhereItWasLookedFor) {
    fs::remove(Share / "pl_ang.dic");
    Start();
    ASSERT_EQ(Box.Texts.size(), 1);
    EXPECT_EQ(Box.Texts[0],
              QString::fromStdString("Cannot open file \"" + (Share / "pl_ang.dic").string() +
                                     "\". No such file or directory."));
}

TEST_F(InstalledProgramTest, TheNotepadLivesInTheUsersDataFolder) {
    Start();
    AddToNotepad("dog");
    AddToNotepad("cat");
    Form->ACSetAng->trigger();
    AddToNotepad("żółw");
    ASSERT_TRUE(Form->close());
    EXPECT_TRUE(Box.Texts.isEmpty());
    EXPECT_EQ(Bytes(UserFolder / "notes_ang.dcn"), "cat\r\ndog\r\n");
    EXPECT_EQ(Bytes(UserFolder / "notes_pl.dcn"), "\xBF\xF3\xB3w\r\n");
    EXPECT_EQ(fs::status(UserFolder).permissions() & fs::perms::all, fs::perms::owner_all);
    EXPECT_EQ(FilesIn(Share), Installed) << "nothing written in the installed folder";

    // The next run finds the words again.
    Start();
    EXPECT_EQ(Words(), (QStringList{"cat", "dog"}));
}

TEST_F(InstalledProgramTest, ANotepadLeftInTheInstalledFolderIsReadAndKept) {
    const std::string left = "apple\r\ndog\r\n";
    std::ofstream(Share / "notes_ang.dcn", std::ios::binary) << left;
    Start();
    EXPECT_EQ(Words(), (QStringList{"apple", "dog"}));
    AddToNotepad("cat");
    ASSERT_TRUE(Form->close());
    EXPECT_EQ(Bytes(UserFolder / "notes_ang.dcn"), "apple\r\ncat\r\ndog\r\n");
    EXPECT_EQ(Bytes(Share / "notes_ang.dcn"), left);

    // From now on the user's own file is the notepad.
    Start();
    EXPECT_EQ(Words(), (QStringList{"apple", "cat", "dog"}));
}

TEST_F(InstalledProgramTest, AUserFolderThatCannotBeMadeIsReportedAndTheWordsKept) {
    std::ofstream(Dir.Path() / "file") << "in the way";
    Env.Set("XDG_DATA_HOME", (Dir.Path() / "file").string());
    Start();
    AddToNotepad("cat");
    Form->ACSetAng->trigger();
    ASSERT_EQ(Box.Texts.size(), 1);
    EXPECT_EQ(Box.Texts[0], QString::fromStdString("Cannot create file \"" +
                                                   (Dir.Path() / "file/merolt").string() +
                                                   "\". Not a directory."));
    // The switch stopped before anything changed.
    EXPECT_TRUE(Form->ACSetPL->isChecked());
    EXPECT_EQ(Words(), QStringList{"cat"});
}

}  // namespace
}  // namespace merolt
