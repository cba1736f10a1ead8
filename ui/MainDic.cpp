#include "ui/MainDic.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QProgressBar>
#include <QScreen>
#include <QStyle>
#include <QTextEdit>
#include <QToolButton>
#include <system_error>

#include "dictionary/MeroltDictionary.h"
#include "folders/ProgramFolder.h"
#include "forms/WordForms.h"
#include "ui/AppTitle.h"
#include "ui/EntryView.h"
#include "ui/ErrorBox.h"
#include "ui/Fonts.h"
#include "ui/QtText.h"
#include "ui/QuestionBox.h"
#include "ui/WordListBox.h"

namespace merolt {
namespace {

// The client area's size at start; it is also the smallest the window gets.
constexpr int kClientWidth = 783;
constexpr int kClientHeight = 534;
constexpr int kPanel1Height = 28;
constexpr int kPanel2Width = 169;

// A dictionary is opened by its bare name, from the current folder. An installed program
// started elsewhere (from the desktop's menu, say) opens the one installed with it.
std::string DictionaryFileName(const char* Name) {
    if (!ProgramInstalled() || QFileInfo::exists(QLatin1String(Name))) return Name;
    return QFile::encodeName(ProgramFolder() + QLatin1String(Name)).toStdString();
}

QFrame* MakePanel(QWidget* Parent, QFrame::Shadow Bevel) {
    auto* p = new QFrame(Parent);
    p->setFrameShape(Bevel == QFrame::Plain ? QFrame::NoFrame : QFrame::Panel);
    p->setFrameShadow(Bevel);
    return p;
}

}  // namespace

TFormDictionary::TFormDictionary(QWidget* Parent) : QMainWindow(Parent) {
    setWindowTitle(ApplicationTitle());
    setAttribute(Qt::WA_DeleteOnClose, false);
    // The intro picture's text takes the longest of the window's drawing before it is
    // shown: the other processor draws it while this one builds the window and opens the
    // dictionaries.
    auto drawIntro = [] { return RenderSvgImage(QStringLiteral(":/intro.svg"), QSize(608, 503)); };
    try {
        FIntro = std::async(std::launch::async, drawIntro);
    } catch (const std::system_error&) {
        FIntro = std::async(std::launch::deferred, drawIntro);  // no thread to be had
    }
    CreateControls();
    CreateActions();
    CreateMenu();
    CreateToolBar();
    ConnectHelpCommands();
    ConnectCourseCommands();
    ConnectNotepadCommands();
    ConnectSearchCommands();
    UpdateActions();

    // The client area at its start size, the window centred on the screen.
    resize(kClientWidth, kClientHeight + menuBar()->sizeHint().height());
    setMinimumSize(size());
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    Guarded(this, [this] { FormCreate(); });
    Image1->setPixmap(QPixmap::fromImage(FIntro.get()));
}

TFormDictionary::~TFormDictionary() {
    FormDestroy();
}

void TFormDictionary::CreateControls() {
    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("ClientArea"));
    client->setFont(PixelFont(QStringLiteral("MS Sans Serif"), 11));
    client->setAutoFillBackground(true);
    client->setBackgroundRole(QPalette::Button);
    setCentralWidget(client);

    // In creation order: a later control lies above an earlier one.
    Panel2 = MakePanel(client, QFrame::Plain);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    LBWords = new TWordListBox(Panel2);
    LBWords->setObjectName(QStringLiteral("LBWords"));
    LBWords->setFont(PixelFont(QStringLiteral("MS Sans Serif"), 16));
    LBWords->setGeometry(2, 0, 164, 505);

    Panel1 = MakePanel(client, QFrame::Plain);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Bevel1 = new QFrame(Panel1);
    Bevel1->setObjectName(QStringLiteral("Bevel1"));
    Bevel1->setFrameShape(QFrame::HLine);
    Bevel1->setFrameShadow(QFrame::Sunken);
    Bevel1->setGeometry(1, 0, 782, 2);
    EWord = new QLineEdit(Panel1);
    EWord->setObjectName(QStringLiteral("EWord"));
    EWord->setGeometry(2, 4, 163, 21);
    ToolBar1 = new QWidget(Panel1);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setGeometry(168, 0, 323, 28);

    REQRTmp = new QTextEdit(client);
    REQRTmp->setObjectName(QStringLiteral("REQRTmp"));
    REQRTmp->setGeometry(295, 208, 361, 201);
    REQRTmp->setFont(PixelFont(QStringLiteral("MS Sans Serif"), 20));
    REQRTmp->setLineWrapMode(QTextEdit::NoWrap);
    REQRTmp->hide();

    REdit = new TEntryView(client);
    REdit->setObjectName(QStringLiteral("REdit"));

    REQR = new QTextEdit(client);
    REQR->setObjectName(QStringLiteral("REQR"));
    REQR->setGeometry(208, 152, 521, 257);
    REQR->setFont(PixelFont(QStringLiteral("Times New Roman"), 20));
    REQR->setLineWrapMode(QTextEdit::NoWrap);
    REQR->hide();

    PIntro = new QWidget(client);
    PIntro->setObjectName(QStringLiteral("PIntro"));
    PIntro->setAutoFillBackground(true);
    QPalette white = PIntro->palette();
    white.setColor(QPalette::Window, Qt::white);
    PIntro->setPalette(white);
    PIntro->setGeometry(171, 30, 609, 504);
    Image1 = new QLabel(PIntro);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(0, 0, 608, 503);

    PProgress = MakePanel(client, QFrame::Raised);
    PProgress->setObjectName(QStringLiteral("PProgress"));
    PProgress->setGeometry(280, 232, 241, 57);
    Label1 = new QLabel(QStringLiteral("Trwa wyszukiwanie..."), PProgress);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(8, 8, 225, 17);
    Label1->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    PBSearch = new QProgressBar(PProgress);
    PBSearch->setObjectName(QStringLiteral("PBSearch"));
    PBSearch->setGeometry(8, 32, 225, 16);
    PBSearch->setMinimum(0);
    PBSearch->setTextVisible(false);
    PProgress->hide();

    // Tab order of the controls that take the focus: list, search box, entry view.
    setTabOrder(LBWords, EWord);
    setTabOrder(EWord, REdit);
    // The user comes to type: the search box has the focus when the window opens.
    EWord->setFocus();

    connect(EWord, &QLineEdit::textEdited, this,
            [this] { Guarded(this, [this] { EWordChange(); }); });
    EWord->installEventFilter(this);
    connect(LBWords, &TWordListBox::UserSelectionChanged, this,
            [this] { Guarded(this, [this] { LBWordsClick(); }); });
}

void TFormDictionary::CreateActions() {
    auto make = [this](const char* Name, const QString& Caption, const QString& Hint, int Image) {
        auto* a = new QAction(Caption, this);
        a->setObjectName(QLatin1String(Name));
        if (!Hint.isEmpty()) {
            a->setToolTip(Hint);
            a->setStatusTip(Hint);
        }
        if (Image >= 0) a->setIcon(FImageList1.Icon(Image));
        return a;
    };
    ACAddToNotepad = make("ACAddToNotepad", QStringLiteral("Dodaj bieżące słówko"),
                          QStringLiteral("Dodaj bieżące słówko do notatnika"), iiNotebook);
    ACEditNotepad = make("ACEditNotepad", QStringLiteral("Edytuj..."), QString(), iiBookOpen);
    ACPrintNotepad = make("ACPrintNotepad", QStringLiteral("Drukuj"),
                          QStringLiteral("Drukuj zawartość notatnika"), iiPrinter);
    ACSetPL = make("ACSetPL", QStringLiteral("Ang -> PL"),
                   QStringLiteral("Słownik angielsko-polski"), iiFlagGB);
    ACSetAng = make("ACSetAng", QStringLiteral("PL -> Ang"),
                    QStringLiteral("Słownik polsko-angielski"), iiFlagPL);
    ACFindByDef = make("ACFindByDef", QStringLiteral("Wyszukiwanie zaawansowane"),
                       QStringLiteral("Wyszukiwanie zaawansowane"), iiCardIndex);

    // The direction is the check state of this radio group: "Ang -> PL" at start.
    DirectionGroup = new QActionGroup(this);
    DirectionGroup->setExclusive(true);
    for (QAction* a : {ACSetPL, ACSetAng}) {
        a->setCheckable(true);
        DirectionGroup->addAction(a);
    }
    ACSetPL->setChecked(true);
    FDirectionInForce = ACSetPL;
    // A direction command runs also on the direction already checked.
    connect(ACSetPL, &QAction::triggered, this, [this] { ACSetPLExecute(ACSetPL); });
    connect(ACSetAng, &QAction::triggered, this, [this] { ACSetAngExecute(ACSetAng); });
}

void TFormDictionary::CreateMenu() {
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu1"));
    auto item = [](QMenu* Menu, const char* Name, const QString& Caption) {
        QAction* a = Menu->addAction(Caption);
        a->setObjectName(QLatin1String(Name));
        return a;
    };
    // A menu item linked to an action is the action itself in the menu.
    auto linked = [](QMenu* Menu, const char*, QAction* Action) {
        Menu->addAction(Action);
        return Action;
    };

    Zamknij1 = bar->addAction(QStringLiteral("Zamknij"));
    Zamknij1->setObjectName(QStringLiteral("Zamknij1"));
    connect(Zamknij1, &QAction::triggered, this,
            [this] { Guarded(this, [this] { Zamknij1Click(); }); });

    Narzdzia1 = bar->addMenu(QStringLiteral("Narzędzia"));
    Narzdzia1->setObjectName(QStringLiteral("Narzdzia1"));
    AngPol1 = linked(Narzdzia1, "AngPol1", ACSetPL);
    PolAng1 = linked(Narzdzia1, "PolAng1", ACSetAng);

    Notatnik1 = bar->addMenu(QStringLiteral("Notatnik"));
    Notatnik1->setObjectName(QStringLiteral("Notatnik1"));
    Dodaj1 = linked(Notatnik1, "Dodaj1", ACAddToNotepad);
    Edytuj1 = linked(Notatnik1, "Edytuj1", ACEditNotepad);
    Drukuj1 = linked(Notatnik1, "Drukuj1", ACPrintNotepad);

    Pomoc1 = bar->addMenu(QStringLiteral("Pomoc"));
    Pomoc1->setObjectName(QStringLiteral("Pomoc1"));
    ematypomocy1 = item(Pomoc1, "ematypomocy1", QStringLiteral("Tematy pomocy"));
    ematypomocy1->setIcon(FImageList1.Icon(iiQuestion));
    Oprogramie1 = item(Pomoc1, "Oprogramie1", QStringLiteral("O programie"));
    Oprogramie1->setIcon(FImageList1.Icon(iiHelpBook));

    Kursyjzykowe1 = bar->addMenu(QStringLiteral("Kursy angielskiego"));
    Kursyjzykowe1->setObjectName(QStringLiteral("Kursyjzykowe1"));
    Dlapocztkujcych1 =
        item(Kursyjzykowe1, "Dlapocztkujcych1", QStringLiteral("Dla początkujących"));
    Dlaredniozaawansowanych1 = item(Kursyjzykowe1, "Dlaredniozaawansowanych1",
                                    QStringLiteral("Dla średnio zaawansowanych"));
    Zapiszsinakurs1 = item(Kursyjzykowe1, "Zapiszsinakurs1", QStringLiteral("Zapisz się na kurs"));
    Zamwbezpatnyinformator1 = item(Kursyjzykowe1, "Zamwbezpatnyinformator1",
                                   QStringLiteral("Zamów bezpłatny informator"));
}

void TFormDictionary::CreateToolBar() {
    // Buttons 23 pixels wide at fixed places, separators 8.
    struct TButton {
        const char* Name;
        int Left;
        QAction* Action;
    };
    const TButton buttons[] = {
        {"ToolButton8", 0, ACFindByDef},     {"ToolButton5", 31, ACSetPL},
        {"ToolButton6", 54, ACSetAng},       {"ToolButton1", 85, ACAddToNotepad},
        {"ToolButton2", 108, ACEditNotepad}, {"ToolButton3", 131, ACPrintNotepad},
    };
    for (const TButton& b : buttons) {
        auto* button = new QToolButton(ToolBar1);
        button->setObjectName(QLatin1String(b.Name));
        button->setDefaultAction(b.Action);
        button->setAutoRaise(true);
        button->setToolButtonStyle(Qt::ToolButtonIconOnly);
        button->setIconSize(QSize(TImageList::kSize, TImageList::kSize));
        button->setGeometry(b.Left, 2, 23, 22);
        button->setFocusPolicy(Qt::NoFocus);
        if (b.Action == ACEditNotepad) button->setToolTip(QStringLiteral("Pokaż notatnik"));
    }
    for (auto [name, left] : {std::pair{"ToolButton7", 23}, std::pair{"ToolButton4", 77}}) {
        auto* sep = new QFrame(ToolBar1);
        sep->setObjectName(QLatin1String(name));
        sep->setFrameShape(QFrame::VLine);
        sep->setFrameShadow(QFrame::Sunken);
        sep->setGeometry(left + 3, 4, 2, 18);
    }
}

void TFormDictionary::FormCreate() {
    const std::string plAng = DictionaryFileName("pl_ang.dic");
    const std::string angPl = DictionaryFileName("ang_pl.dic");
    FPlAngDictionary = std::make_unique<TMeroltDictionary>(plAng);
    FPlAngForms = std::make_unique<TWordForms>(FormsFileName(plAng));
    FAngPlDictionary = std::make_unique<TMeroltDictionary>(angPl);
    FAngPlForms = std::make_unique<TWordForms>(FormsFileName(angPl));
    FAngPlDictionary->FillWordList(ToWide(EWord->text()), LBWords->Items(), true);
    LBWords->SetItemIndex(-1);
    CreatePlayer();
    FSearchMode = false;
}

void TFormDictionary::FormDestroy() {
    FPlAngDictionary.reset();
    FAngPlDictionary.reset();
    FPlAngForms.reset();
    FAngPlForms.reset();
    DestroyPlayer();
}

TMeroltDictionary* TFormDictionary::CurrentDictionary() const {
    return ACSetAng->isChecked() ? FPlAngDictionary.get() : FAngPlDictionary.get();
}

const TWordForms* TFormDictionary::CurrentForms() const {
    return ACSetAng->isChecked() ? FPlAngForms.get() : FAngPlForms.get();
}

void TFormDictionary::resizeEvent(QResizeEvent* Event) {
    QMainWindow::resizeEvent(Event);
    FormResize();
}

void TFormDictionary::FormResize() {
    QWidget* client = centralWidget();
    const int w = client->width();
    const int h = client->height();
    // Panel1 is aligned to the top, Panel2 to the left below it, the entry view takes the
    // rest; inside them the list and the bevel follow their anchors.
    Panel1->setGeometry(0, 0, w, kPanel1Height);
    Bevel1->setGeometry(1, 0, w - 1, 2);
    Panel2->setGeometry(0, kPanel1Height, kPanel2Width, h - kPanel1Height);
    LBWords->setGeometry(2, 0, 164, Panel2->height() - 1);
    REdit->setGeometry(kPanel2Width, kPanel1Height, w - kPanel2Width, h - kPanel1Height);

    if (PIntro->isVisibleTo(this)) {
        PIntro->move(REdit->x() + (REdit->width() - PIntro->width()) / 2,
                     REdit->y() + (REdit->height() - PIntro->height()) / 2);
    }
    // The progress panel is placed by the window's outer size (frame and menu bar
    // included), so it sits a little right of and below the centre.
    const QRect outer = frameGeometry();
    PProgress->move((outer.width() - PProgress->width()) / 2,
                    (outer.height() - PProgress->height()) / 2);
}

void TFormDictionary::closeEvent(QCloseEvent* Event) {
    // A notepad that cannot be saved (a read-only folder) must not hold the program open
    // for good: once the error is shown, the user may close without it.
    if (Guarded(this, [this] { FormClose(); }) ||
        Seam<TQuestionBoxSeam>().AskYesNo(
            this, QStringLiteral("Notatnik nie został zapisany. Czy zamknąć program bez "
                                 "zapisania notatnika?")))
        Event->accept();
    else
        Event->ignore();
}

void TFormDictionary::FormClose() {
    SaveNotepad();
}

void TFormDictionary::Zamknij1Click() {
    close();
}

bool TFormDictionary::eventFilter(QObject* Watched, QEvent* Event) {
    if (Watched == EWord && Event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(Event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            Guarded(this, [this, key] { EWordKeyDown(key); });
        // The key goes on to the search box.
    }
    return QMainWindow::eventFilter(Watched, Event);
}

void TFormDictionary::ACSetPLExecute(QAction* Sender) {
    Guarded(this, [this, Sender] { SwitchDirection(Sender); });
}

void TFormDictionary::ACSetAngExecute(QAction* Sender) {
    Guarded(this, [this, Sender] { SwitchDirection(Sender); });
}

void TFormDictionary::SwitchDirection(QAction* Sender) {
    FSearchMode = false;
    // The notepad is saved under the direction still checked; a failing save stops the
    // switch here.
    FDirectionInForce->setChecked(true);
    SaveNotepad();
    Sender->setChecked(true);
    FDirectionInForce = Sender;
    LoadNotepadOrEmpty();
    TMeroltDictionary* dict = CurrentDictionary();
    if (dict == nullptr) {
        // The dictionary of this direction could not be opened at start (reported then):
        // nothing to list.
        LBWords->Items().Clear();
        LBWords->Tag = -1;
        ShowSelectedEntry(false);
        return;
    }
    LBWords->Tag = dict->FillWordList(ToWide(EWord->text()), LBWords->Items(), true);
    LBWords->SetItemIndex(LBWords->Count() < 2 ? 0 : LBWords->Tag);
    ShowSelectedEntry(LBWords->Count() == 1);
}

void TFormDictionary::UpdateActions() {
    ACAddToNotepad->setEnabled(LBWords->ItemIndex() != -1);
    ACPrintNotepadUpdate();
}

}  // namespace merolt
