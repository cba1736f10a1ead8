#pragma once
// The main window: the two dictionaries and the direction, the search box, the headword
// list, the entry view, the intro picture, the progress panel of the advanced search, the
// main menu and the tool bar.
//
// The window's handlers are spread over files by what they serve: MainDic.cpp (layout,
// creation, directions), MainDicLookup.cpp (search box, list, entry view),
// MainDicSound.cpp (pronunciations), MainDicSearch.cpp (advanced search),
// MainDicNotepad.cpp (the notepad and its printout), MainDicHelp.cpp (help, About box,
// web pages), MainDicCourses.cpp (course presentations).

#include <QImage>
#include <QMainWindow>
#include <chrono>
#include <cstdint>
#include <functional>
#include <future>
#include <memory>

#include "dictionary/AttachedSounds.h"
#include "dictionary/CodePage.h"
#include "ui/ImageList.h"

class QAction;
class QActionGroup;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QProgressBar;
class QTextEdit;
class QToolButton;

namespace merolt {

class TEntryView;
class TMeroltDictionary;
class TWordForms;
class TPlayer;
class TWordListBox;

class TFormDictionary : public QMainWindow {
    Q_OBJECT
  public:
    explicit TFormDictionary(QWidget* Parent = nullptr);
    ~TFormDictionary() override;

    // The dictionary of the checked direction: "PL -> Ang" uses pl_ang.dic, else
    // ang_pl.dic. Null when that dictionary could not be opened.
    TMeroltDictionary* CurrentDictionary() const;
    // The word forms beside the current dictionary (pl_ang.forms, ang_pl.forms): empty when
    // that file is missing; null when the dictionary itself could not be opened.
    const TWordForms* CurrentForms() const;

    // Controls; tests and the other windows reach them here.
    QWidget* Panel1 = nullptr;
    QWidget* Panel2 = nullptr;
    QFrame* Bevel1 = nullptr;
    QLineEdit* EWord = nullptr;
    QWidget* ToolBar1 = nullptr;
    TWordListBox* LBWords = nullptr;
    QTextEdit* REQRTmp = nullptr;
    TEntryView* REdit = nullptr;
    QTextEdit* REQR = nullptr;
    QWidget* PIntro = nullptr;
    QLabel* Image1 = nullptr;
    QFrame* PProgress = nullptr;
    QLabel* Label1 = nullptr;
    QProgressBar* PBSearch = nullptr;

    QAction* ACAddToNotepad = nullptr;
    QAction* ACEditNotepad = nullptr;
    QAction* ACPrintNotepad = nullptr;
    QAction* ACSetPL = nullptr;
    QAction* ACSetAng = nullptr;
    QAction* ACFindByDef = nullptr;
    QActionGroup* DirectionGroup = nullptr;

    QAction* Zamknij1 = nullptr;
    QMenu* Narzdzia1 = nullptr;
    QAction* AngPol1 = nullptr;
    QAction* PolAng1 = nullptr;
    QMenu* Notatnik1 = nullptr;
    QAction* Dodaj1 = nullptr;
    QAction* Edytuj1 = nullptr;
    QAction* Drukuj1 = nullptr;
    QMenu* Pomoc1 = nullptr;
    QAction* ematypomocy1 = nullptr;
    QAction* Oprogramie1 = nullptr;
    QMenu* Kursyjzykowe1 = nullptr;
    QAction* Dlapocztkujcych1 = nullptr;
    QAction* Dlaredniozaawansowanych1 = nullptr;
    QAction* Zapiszsinakurs1 = nullptr;
    QAction* Zamwbezpatnyinformator1 = nullptr;

    // State (fields of the window).
    bool FSearchMode = false;
    AnsiString CurrentWord;     // headword of the entry on show
    AnsiString FMediaName;      // media name of the hot-spot under the pointer
    AnsiString FLastMediaName;  // FMediaName after the previous pointer move

    // Handlers.
    void ACSetPLExecute(QAction* Sender);
    void ACSetAngExecute(QAction* Sender);
    void Zamknij1Click();
    void EWordChange();
    void EWordKeyDown(int Key);
    // The search box's text as the lookups take it: folded as the headwords are.
    std::u16string SearchText() const;
    void LBWordsClick();
    void ShowSelectedEntry(bool SingleMatch);
    // Sounds: the hot-spots that came with Text (none for a message or the empty text).
    void SetEntryText(const std::u16string& Text, const TAttachedSounds& Sounds = {});
    // Enables the actions whose state follows the window's (the add command follows the
    // list's selection).
    void UpdateActions();

    const TImageList& ImageList1() const { return FImageList1; }

    // --- Pronunciations (MainDicSound.cpp) ---
    // Creates the sound player; the last step of the window's creation.
    void CreatePlayer();
    void DestroyPlayer();
    // The scratch file of the sound being played: the scratch folder (see UserFolders.h)
    // and "temp.mp3", in the file system's encoding. The folder is made when a sound is.
    std::string TempSoundFileName() const;
    // Plays the media item FMediaName of the current dictionary through the scratch file.
    void PlayCurrentSound();
    void REditMouseMove(const QPoint& Point);
    void REditMouseDown(Qt::MouseButton Button, const QPoint& Point);
    struct TPlayerDeleter {
        void operator()(TPlayer* Player) const;
    };
    std::unique_ptr<TPlayer, TPlayerDeleter> FPlayer;  // none until CreatePlayer
    // The hot-spots of the entry on show, kept from the read that brought it: the
    // dictionary's own table follows every later read (the notepad's, say).
    TAttachedSounds FEntrySounds;

    // --- Advanced search (MainDicSearch.cpp) ---
    // Connects the command of the tool bar's first button; called by the constructor.
    void ConnectSearchCommands();
    // Asks for a phrase, scans every entry of the current dictionary for it, lists the
    // headwords found and shows the first, marked.
    void ACFindByDefExecute(QAction* Sender);
    // The scan's progress: Index is the entry about to be examined.
    void SearchProgress(int Index);
    // Milliseconds of a steady clock, which paces the bar's painting; a test sets its own.
    std::function<int64_t()> FBarClock = [] {
        return std::chrono::duration_cast<std::chrono::milliseconds>(
                   std::chrono::steady_clock::now().time_since_epoch())
            .count();
    };
    int64_t FBarPaintedAt = 0;
    int FBarReached = 0;  // the bar's filled length at the entry examined last, painted or not
    // Marks the search box's text in the entry view; the last step of SetEntryText while
    // FSearchMode is on.
    void HighlightSearchText();

    // --- Notepad (MainDicNotepad.cpp) ---
    // The notepad's word list saved to, and loaded from, the current direction's file.
    void SaveNotepad();
    void LoadNotepadOrEmpty();
    // Connects the notepad commands; called by the constructor.
    void ConnectNotepadCommands();
    // The full path of the current direction's notepad file, worked out afresh each time:
    // the notepad folder (see UserFolders.h) and "notes_pl.dcn" while "PL -> Ang" is
    // checked, else "notes_ang.dcn". Saves go there; the folder is made on the first.
    QString NotepadFileName() const;
    // The file the notepad is read from: NotepadFileName(), or, while that does not exist,
    // the same name in the program's folder when that is another place.
    QString NotepadFileToRead() const;
    // Replaces Target's content with the entries of all notepad words, in list order.
    void BuildNotepadDocument(QTextEdit* Target);
    void ACAddToNotepadExecute();
    void ACEditNotepadExecute();
    void ACPrintNotepadExecute();
    // Enabled while the notepad holds a word.
    void ACPrintNotepadUpdate();

    // --- Help, About box, web pages (MainDicHelp.cpp) ---
    void ConnectHelpCommands();
    void ematypomocy1Click();
    void Oprogramie1Click();
    void Zapiszsinakurs1Click();
    void Zamwbezpatnyinformator1Click();

    // --- Course presentations (MainDicCourses.cpp) ---
    void ConnectCourseCommands();
    void Dlapocztkujcych1Click();
    void Dlaredniozaawansowanych1Click();
    // Shows the movie FileName of the program's folder full-screen in a new TFormAdv,
    // modally; returns once that window is closed and freed. A missing file: nothing.
    void ShowCoursePresentation(const QString& FileName);

  protected:
    void resizeEvent(QResizeEvent* Event) override;
    void closeEvent(QCloseEvent* Event) override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;

  private:
    void CreateControls();
    void CreateActions();
    void CreateMenu();
    void CreateToolBar();
    void FormCreate();
    void FormDestroy();
    void FormResize();
    void FormClose();
    void SwitchDirection(QAction* Sender);
    // The direction whose switch went through last. Triggering a direction action checks
    // it at once; the switch moves the check back here until the notepad is saved.
    QAction* FDirectionInForce = nullptr;

    TImageList FImageList1;
    // The intro picture, drawn on another thread while the window is built.
    std::future<QImage> FIntro;
    std::unique_ptr<TMeroltDictionary> FPlAngDictionary;
    std::unique_ptr<TMeroltDictionary> FAngPlDictionary;
    std::unique_ptr<TWordForms> FPlAngForms;
    std::unique_ptr<TWordForms> FAngPlForms;
    int FBarWidth = 0;  // PBSearch's drawn width, taken when a scan starts (MainDicSearch.cpp)
};

}  // namespace merolt
