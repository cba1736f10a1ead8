// Where the program finds its files and keeps the user's: a portable copy keeps everything
// beside the executable; an installed one reads from PREFIX/share/merolt and
// PREFIX/lib/merolt and writes to the user's folders, chosen by the XDG base directory
// rules.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QString>
#include <cerrno>
#include <filesystem>
#include <fstream>

#include "folders/ProgramFolder.h"
#include "folders/UserFolders.h"
#include "tests/common/Environment.h"
#include "tests/common/TempDir.h"

namespace merolt {
namespace {

namespace fs = std::filesystem;

class FoldersTest : public ::testing::Test {
  protected:
    void TearDown() override { SetProgramFolder({}); }

    // A folder of Root, with its trailing separator, as the functions give folders.
    QString Folder(const std::string& Relative) const {
        return QString::fromStdString((Root.Path() / Relative).string()) + '/';
    }
    void MakeDirs(const std::string& Relative) const {
        fs::create_directories(Root.Path() / Relative);
    }
    // The executable in Root/app with its files beside it.
    void Portable() {
        MakeDirs("app");
        SetProgramFolder(Folder("app"));
    }
    // The executable in Root/usr/bin, its files in Root/usr/share/merolt.
    void Installed() {
        MakeDirs("usr/bin");
        MakeDirs("usr/share/merolt");
        SetProgramFolder(Folder("usr/bin"));
    }

    test::TTempDir Root;
    test::TEnvironment Env;
};

TEST_F(FoldersTest, APortableCopyKeepsEverythingBesideTheExecutable) {
    Portable();
    EXPECT_FALSE(ProgramInstalled());
    EXPECT_EQ(ProgramFolder(), Folder("app"));
    EXPECT_EQ(ProgramLibraryFolder(), Folder("app"));
    EXPECT_TRUE(UserFilesInProgramFolder());
    EXPECT_EQ(NotepadFolder(), Folder("app"));
    EXPECT_EQ(ScratchFolder(), Folder("app"));
}

TEST_F(FoldersTest, AnInstalledProgramReadsItsFilesFromShareAndLib) {
    Installed();
    EXPECT_TRUE(ProgramInstalled());
    EXPECT_EQ(ProgramFolder(), Folder("usr/share/merolt"));
    EXPECT_EQ(ProgramLibraryFolder(), Folder("usr/lib/merolt"));
    // Even where the user (root, say) could write there.
    EXPECT_FALSE(UserFilesInProgramFolder());
}

TEST_F(FoldersTest, TheUsersFilesGoWhereTheBaseDirectoryRulesSay) {
    Installed();
    MakeDirs("run");
    struct {
        const char* DataHome;  // nullptr: unset
        const char* RuntimeDir;
        const char* CacheHome;
        const char* Notepad;
        const char* Scratch;
    } cases[] = {
        {"data", "run", "cache", "data/merolt", "run/merolt"},
        {nullptr, "run", nullptr, "home/.local/share/merolt", "run/merolt"},
        {"data", nullptr, "cache", "data/merolt", "cache/merolt"},
        {"data", nullptr, nullptr, "data/merolt", "home/.cache/merolt"},
        // Relative paths do not count; nor does a runtime folder that is not there.
        {"relative/data", "relative/run", "relative/cache", "home/.local/share/merolt",
         "home/.cache/merolt"},
        {"data", "missing", "cache", "data/merolt", "cache/merolt"},
    };
    Env.Set("HOME", (Root.Path() / "home").string());
    for (const auto& c : cases) {
        // Absolute under Root unless the case gives a relative path on purpose.
        auto value = [&](const char* Relative) -> std::string {
            if (Relative == nullptr) return {};
            if (std::string(Relative).starts_with("relative/")) return Relative;
            return (Root.Path() / Relative).string();
        };
        test::TEnvironment env;
        for (auto [name, relative] : {std::pair{"XDG_DATA_HOME", c.DataHome},
                                      {"XDG_RUNTIME_DIR", c.RuntimeDir},
                                      {"XDG_CACHE_HOME", c.CacheHome}})
            env.Set(name, relative ? value(relative).c_str() : nullptr);
        EXPECT_EQ(NotepadFolder(), Folder(c.Notepad)) << c.Notepad;
        EXPECT_EQ(ScratchFolder(), Folder(c.Scratch)) << c.Scratch;
    }
}

TEST_F(FoldersTest, APortableCopyTheUserCannotWriteToLeavesTheirFilesInTheirFolders) {
    Portable();
    Env.Set("XDG_DATA_HOME", (Root.Path() / "data").string());
    Env.Set("XDG_RUNTIME_DIR", nullptr);
    Env.Set("XDG_CACHE_HOME", (Root.Path() / "cache").string());
    fs::permissions(Root.Path() / "app", fs::perms::owner_write, fs::perm_options::remove);
    if (::access((Root.Path() / "app").c_str(), W_OK) == 0) {
        fs::permissions(Root.Path() / "app", fs::perms::owner_write, fs::perm_options::add);
        GTEST_SKIP() << "this user writes into a read-only folder";
    }
    EXPECT_EQ(ProgramFolder(), Folder("app"));
    EXPECT_FALSE(UserFilesInProgramFolder());
    EXPECT_EQ(NotepadFolder(), Folder("data/merolt"));
    EXPECT_EQ(ScratchFolder(), Folder("cache/merolt"));
    fs::permissions(Root.Path() / "app", fs::perms::owner_write, fs::perm_options::add);
}

TEST_F(FoldersTest, MakeFolderMakesTheMissingFoldersPrivateToTheUser) {
    MakeDirs("home");
    const QString folder = Folder("home/.local/share/merolt");
    ASSERT_EQ(MakeFolder(folder), 0);
    for (const char* made : {"home/.local", "home/.local/share", "home/.local/share/merolt"}) {
        struct stat st {};
        ASSERT_EQ(::stat((Root.Path() / made).c_str(), &st), 0) << made;
        EXPECT_TRUE(S_ISDIR(st.st_mode)) << made;
        EXPECT_EQ(st.st_mode & 0777, 0700u) << made;
    }
    EXPECT_EQ(MakeFolder(folder), 0) << "a folder that is there already";
}

TEST_F(FoldersTest, MakeFolderReportsWhyItCouldNot) {
    std::ofstream(Root.Path() / "file") << "x";
    EXPECT_EQ(MakeFolder(Folder("file/merolt")), ENOTDIR);
    MakeDirs("locked");
    fs::permissions(Root.Path() / "locked", fs::perms::owner_write, fs::perm_options::remove);
    // Only for a user the permission bits hold for.
    if (::access((Root.Path() / "locked").c_str(), W_OK) != 0) {
        EXPECT_EQ(MakeFolder(Folder("locked/merolt")), EACCES);
    }
    fs::permissions(Root.Path() / "locked", fs::perms::owner_write, fs::perm_options::add);
}

}  // namespace
}  // namespace merolt
