#pragma once
// What the notepad tests share: the main window and the notepad window over the test
// dictionaries, started as the program starts them, in a fresh folder that is both the
// current folder (the dictionaries) and the program's folder (the notepad files). The
// user's own data folder, where the notepad goes when the program's folder takes no files,
// is data/merolt in that folder.

#include <gtest/gtest.h>
#include <QLineEdit>
#include <QStringList>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "folders/ProgramFolder.h"
#include "tests/common/Environment.h"
#include "tests/ui/UiFixtures.h"
#include "ui/MainDic.h"
#include "ui/NotepadForm.h"
#include "ui/NotepadList.h"
#include "ui/QtText.h"

namespace merolt::test {

class NotepadFixture : public ::testing::Test {
  protected:
    TTempDir Dir;
    TRecordingMessageBox Box;
    TRecordingQuestionBox Question;
    std::unique_ptr<TCurrentDir> Cwd;
    std::unique_ptr<TFormDictionary> Form;
    std::unique_ptr<TFormNotepad> Notepad;
    TEnvironment Env;

    void SetUp() override {
        WriteDictionaries(Dir.Path());
        SetProgramFolder(QString::fromStdString(Dir.Path().string()));
        Env.Set("XDG_DATA_HOME", (Dir.Path() / "data").string());
        Cwd = std::make_unique<TCurrentDir>(Dir.Path());
    }
    void TearDown() override {
        Stop();
        SetProgramFolder({});
        // A test that made the folder read-only and stopped halfway: it must still go.
        std::error_code ec;
        std::filesystem::permissions(Dir.Path(), std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ec);
    }

    // The windows in the program's order: the main window, then the notepad window.
    void Start() {
        Stop();
        Form = std::make_unique<TFormDictionary>();
        Notepad = std::make_unique<TFormNotepad>(*Form);
        Form->show();
    }
    void Stop() {
        Notepad.reset();
        Form.reset();
    }

    std::string Path(const std::string& Name) const { return Dir.File(Name); }
    void WriteFile(const std::string& Name, const std::string& Bytes) const {
        std::ofstream(Path(Name), std::ios::binary) << Bytes;
    }
    std::string ReadFile(const std::string& Name) const {
        std::ifstream in(Path(Name), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    // The notepad's words as the list shows them.
    QStringList Words() const { return Rows(Notepad->LBWords->Items()); }

    // Shows Word's entry the way a user does: the search box emptied, the word typed.
    void ShowEntry(const QString& Word) {
        Form->EWord->clear();
        TypeText(Form->EWord, Word);
    }
    void AddToNotepad(const QString& Word) {
        ShowEntry(Word);
        Form->ACAddToNotepad->trigger();
    }
};

// "w01", "w02", ... Prefix followed by From..To, two digits.
inline QStringList Numbered(const QString& Prefix, int From, int To) {
    QStringList words;
    for (int i = From; i <= To; ++i) words << Prefix + QString::number(i).rightJustified(2, u'0');
    return words;
}

// A notepad file's bytes: the words in Windows-1250, CR LF after each.
inline std::string DcnBytes(const QStringList& Words) {
    std::string bytes;
    for (const QString& w : Words) bytes += ToAnsi(w) + "\r\n";
    return bytes;
}

}  // namespace merolt::test
