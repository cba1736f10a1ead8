#include "ui/NotepadForm.h"

#include <QAction>
#include <QFile>
#include <QFrame>
#include <QPushButton>
#include <QResizeEvent>
#include <QScreen>
#include <QTextEdit>
#include <QToolButton>
#include <algorithm>
#include <cerrno>

#include "dictionary/Exceptions.h"
#include "notepad/DcnFile.h"
#include "ui/ErrorBox.h"
#include "ui/Fonts.h"
#include "ui/MainDic.h"
#include "ui/NotepadList.h"

namespace merolt {

TFormNotepad* FormNotepad = nullptr;

namespace {

// The client size the window is laid out for; it takes the main window's size when it is shown and
// the controls follow their anchors.
constexpr int kClientWidth = 596;
constexpr int kClientHeight = 409;

std::string LocalPath(const QString& FileName) {
    return QFile::encodeName(FileName).toStdString();
}

// What the window frame adds around the client area; before a window was first shown
// the desktop has not framed it yet, and the main window's frame is the best guess.
QSize FrameExtra(const QWidget& Window) {
    return Window.frameGeometry().size() - Window.size();
}

}  // namespace

TFormNotepad::TFormNotepad(TFormDictionary& Owner) : QDialog(&Owner), FOwner(Owner) {
    FormNotepad = this;
    setObjectName(QStringLiteral("FormNotepad"));
    setWindowTitle(QStringLiteral("Notatnik"));
    // A fixed dialog border: a caption with a close box, no resizing by the user.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setFont(PixelFont(QStringLiteral("MS Sans Serif"), 11));
    CreateControls();
    CreateToolBar();
    setFixedSize(kClientWidth, kClientHeight);
    Guarded(this, [this] { FormCreate(); });
    UpdateActions();
}

TFormNotepad::~TFormNotepad() {
    if (FormNotepad == this) FormNotepad = nullptr;
}

void TFormNotepad::CreateControls() {
    LBWords = new TNotepadListBox(this);
    LBWords->setObjectName(QStringLiteral("LBWords"));
    LBWords->setFont(PixelFont(QStringLiteral("MS Sans Serif"), 16));
    LBWords->setGeometry(2, 3, 164, 374);

    Button1 = new QPushButton(QStringLiteral("Zamknij"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry(0, 383, 167, 25);
    Button1->setAutoDefault(false);

    ToolBar1 = new QWidget(this);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setGeometry(168, 0, 425, 28);

    REDic = new QTextEdit(this);
    REDic->setObjectName(QStringLiteral("REDic"));
    REDic->setGeometry(168, 28, 426, 381);
    REDic->setFont(PixelFont(QStringLiteral("Times New Roman"), 20));
    REDic->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    REDic->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    REDic->setReadOnly(true);
    REDic->setUndoRedoEnabled(false);

    connect(Button1, &QPushButton::clicked, this,
            [this] { Guarded(this, [this] { Button1Click(); }); });
    connect(LBWords, &TNotepadListBox::Changed, this, [this] { UpdateActions(); });
}

void TFormNotepad::CreateToolBar() {
    ACDel = new QAction(QStringLiteral("Usuń zaznaczone słówko z listy"), this);
    ACDel->setObjectName(QStringLiteral("ACDel"));
    ACDel->setIcon(FOwner.ImageList1().Icon(iiCrossRed));
    ACClear = new QAction(QStringLiteral("Wyczyść słownik"), this);
    ACClear->setObjectName(QStringLiteral("ACClear"));
    ACClear->setIcon(FOwner.ImageList1().Icon(iiBrush));
    connect(ACDel, &QAction::triggered, this,
            [this] { Guarded(this, [this] { ACDelExecute(); }); });
    connect(ACClear, &QAction::triggered, this,
            [this] { Guarded(this, [this] { ACClearExecute(); }); });

    // Buttons 23 pixels wide, the separator 8; the print button is the main window's
    // command itself.
    struct TButton {
        const char* Name;
        int Left;
        QAction* Action;
    };
    const TButton buttons[] = {{"ToolButton1", 0, ACDel},
                               {"ToolButton2", 23, ACClear},
                               {"ToolButton4", 54, FOwner.ACPrintNotepad}};
    for (const TButton& b : buttons) {
        auto* button = new QToolButton(ToolBar1);
        button->setObjectName(QLatin1String(b.Name));
        button->setDefaultAction(b.Action);
        button->setAutoRaise(true);
        button->setToolButtonStyle(Qt::ToolButtonIconOnly);
        button->setIconSize(QSize(TImageList::kSize, TImageList::kSize));
        button->setGeometry(b.Left, 2, 23, 22);
        button->setFocusPolicy(Qt::NoFocus);
    }
    auto* sep = new QFrame(ToolBar1);
    sep->setObjectName(QStringLiteral("ToolButton3"));
    sep->setFrameShape(QFrame::VLine);
    sep->setFrameShadow(QFrame::Sunken);
    sep->setGeometry(46 + 3, 4, 2, 18);
}

void TFormNotepad::LoadFromFile(const QString& FileName) {
    LBWords->Items().Assign(LoadDcnFile(LocalPath(FileName)));
}

void TFormNotepad::LoadFromFileOrEmpty(const QString& FileName) {
    FUnreadFile.clear();
    QString reason;
    try {
        LoadFromFile(FileName);
        return;
    } catch (const EFOpenError& e) {
        // No file there, not even behind a file standing where a folder should be.
        if (e.ErrorCode() == ENOENT || e.ErrorCode() == ENOTDIR) {
            LBWords->Items().Clear();
            return;
        }
        reason = QString::fromStdString(SysErrorMessage(e.ErrorCode()));
    } catch (const std::exception& e) {
        reason = QString::fromUtf8(e.what());
    } catch (...) {
        reason = QStringLiteral("Unknown error");
    }
    // The words are still in the file, only out of reach: an empty list saved over them
    // would lose them for good.
    LBWords->Items().Clear();
    FUnreadFile = FileName;
    if (FToldUnread.contains(FileName)) return;
    FToldUnread.insert(FileName);
    ShowErrorMessage(&FOwner, QStringLiteral("Nie można wczytać notatnika z pliku „%1”: %2. "
                                             "Plik pozostanie bez zmian, a słówka dodane teraz "
                                             "do notatnika nie zostaną w nim zapisane.")
                                  .arg(FileName, reason));
}

void TFormNotepad::SaveToFile(const QString& FileName) const {
    if (FileName == FUnreadFile) return;
    SaveDcnFile(LocalPath(FileName), LBWords->Items().Strings());
}

void TFormNotepad::FormCreate() {
    LoadFromFileOrEmpty(FOwner.NotepadFileToRead());
}

void TFormNotepad::showEvent(QShowEvent* Event) {
    Guarded(this, [this] { FormShow(); });
    QDialog::showEvent(Event);
}

void TFormNotepad::FormShow() {
    // The main window's outer size, and centred on the screen.
    const QSize outer = FOwner.frameGeometry().size();
    QSize extra = FrameExtra(*this);
    if (extra.isNull()) extra = FrameExtra(FOwner);
    setFixedSize(outer - extra);
    const QScreen* screen = FOwner.screen();
    const QRect area = screen ? screen->geometry() : QRect(0, 0, outer.width(), outer.height());
    move(area.x() + std::max(0, (area.width() - outer.width()) / 2),
         area.y() + std::max(0, (area.height() - outer.height()) / 2));
}

void TFormNotepad::resizeEvent(QResizeEvent* Event) {
    QDialog::resizeEvent(Event);
    const int dw = width() - kClientWidth;
    const int dh = height() - kClientHeight;
    LBWords->setGeometry(2, 3, 164, 374 + dh);
    Button1->setGeometry(0, 383 + dh, 167, 25);
    REDic->setGeometry(168, 28, 426 + dw, 381 + dh);
}

void TFormNotepad::Button1Click() {
    close();
}

void TFormNotepad::ACDelExecute() {
    LBWords->Items().Delete(LBWords->ItemIndex());
    LBWords->SetItemIndex(-1);
    FOwner.BuildNotepadDocument(REDic);
}

void TFormNotepad::ACDelUpdate() {
    ACDel->setEnabled(LBWords->ItemIndex() != -1);
}

void TFormNotepad::ACClearExecute() {
    LBWords->Items().Clear();
    FOwner.BuildNotepadDocument(REDic);
}

void TFormNotepad::ACClearUpdate() {
    ACClear->setEnabled(LBWords->Count() > 0);
}

void TFormNotepad::UpdateActions() {
    ACDelUpdate();
    ACClearUpdate();
    FOwner.UpdateActions();
}

}  // namespace merolt
