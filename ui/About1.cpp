#include "ui/About1.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QSvgRenderer>

#include "ui/AppTitle.h"
#include "ui/BevelPanel.h"
#include "ui/ErrorBox.h"
#include "ui/Fonts.h"
#include "ui/ImageList.h"
#include "ui/ShellOpen.h"
#include "ui/WebAddresses.h"

namespace merolt {

TAboutBox* AboutBox = nullptr;

namespace {

constexpr int kClientWidth = 429;
constexpr int kClientHeight = 312;
const QColor kBoxColour(239, 234, 214);
const QColor kLinkColour(36, 81, 149);

// Each notice is one line of its 369-pixel label.
const QString kMakerNotice = QStringLiteral("Program © 2025 Szkoła Języków Obcych Merolt");
const QString kPublisherNotice =
    QStringLiteral("Słowniki © FreeDict: ang-pol GFDL/GPL, pol-ang CC BY-SA 3.0");
const QString kAuthorsCredit =
    QStringLiteral("Autorzy: T. Piotrowski, Z. Saloni, P. Bański; K. Bartel (WikDict)");

// Linux desktops have no Lucida Sans Unicode; DejaVu Sans is the humanist sans they do
// have, with the same large x-height.
QFont NoticeFont(int PixelHeight) {
    QFont f = PixelFont(QStringLiteral("Lucida Sans Unicode"), PixelHeight);
    f.setFamilies({QStringLiteral("Lucida Sans Unicode"), QStringLiteral("DejaVu Sans")});
    return f;
}

QLabel* MakeNotice(QWidget* Parent, const char* Name, const QString& Text, int Top) {
    auto* l = new QLabel(Text, Parent);
    l->setObjectName(QLatin1String(Name));
    l->setTextFormat(Qt::PlainText);
    l->setFont(NoticeFont(11));
    l->setWordWrap(true);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    l->setGeometry(16, Top, 369, 22);
    return l;
}

// A web address, sized to its text; a click opens it (see CommentsClick).
QLabel* MakeWebAddress(QWidget* Parent, const char* Name, const QString& Host, int Top) {
    auto* l = new QLabel(Host, Parent);
    l->setObjectName(QLatin1String(Name));
    l->setTextFormat(Qt::PlainText);
    l->setFont(NoticeFont(13));
    l->setWordWrap(true);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QPalette pal = l->palette();
    pal.setColor(QPalette::WindowText, kLinkColour);
    l->setPalette(pal);
    l->setCursor(Qt::PointingHandCursor);
    l->setGeometry(16, Top, l->fontMetrics().horizontalAdvance(Host) + 1, 16);
    return l;
}

// The picture scaled to fit Box with its proportions kept, at the box's top left.
QPixmap FitSvg(const QString& Resource, const QSize& Box) {
    const QSize natural = QSvgRenderer(Resource).defaultSize();
    if (natural.isEmpty()) return {};
    return RenderSvg(Resource, natural.scaled(Box, Qt::KeepAspectRatio));
}

}  // namespace

TAboutBox::TAboutBox(QWidget* Parent)
    : QDialog(Parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName(QStringLiteral("AboutBox"));
    setWindowTitle(ApplicationTitle());
    setFixedSize(kClientWidth, kClientHeight);
    setFont(PixelFont(QStringLiteral("MS Sans Serif"), 11));
    QPalette pal = palette();
    pal.setColor(QPalette::Window, kBoxColour);
    setPalette(pal);
    setAutoFillBackground(true);

    Panel1 = new TBevelPanel(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setGeometry(8, 8, 412, 265);
    Panel1->SetBevels(bvRaised, bvLowered);

    ProgramIcon = new QLabel(Panel1);
    ProgramIcon->setObjectName(QStringLiteral("ProgramIcon"));
    ProgramIcon->setGeometry(24, 8, 361, 122);
    ProgramIcon->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    Copyright = MakeNotice(Panel1, "Copyright", kMakerNotice, 146);
    Comments = MakeWebAddress(Panel1, "Comments", SchoolWebHost(), 167);
    Label4 = MakeNotice(Panel1, "Label4", kPublisherNotice, 194);
    Label1 = MakeWebAddress(Panel1, "Label1", PublisherWebHost(), 215);
    Label2 = MakeNotice(Panel1, "Label2", kAuthorsCredit, 238);
    for (QLabel* l : {Comments, Label1}) l->installEventFilter(this);

    OKButton = new QPushButton(QStringLiteral("OK"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    OKButton->setGeometry(183, 281, 75, 25);
    OKButton->setDefault(true);
    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);
}

void TAboutBox::CommentsClick(QLabel* Sender) {
    ShellOpen(this, Sender->text());
}

bool TAboutBox::eventFilter(QObject* Watched, QEvent* Event) {
    if ((Watched == Comments || Watched == Label1) && Event->type() == QEvent::MouseButtonRelease) {
        auto* label = static_cast<QLabel*>(Watched);
        const auto* mouse = static_cast<QMouseEvent*>(Event);
        if (mouse->button() == Qt::LeftButton &&
            label->rect().contains(mouse->position().toPoint())) {
            Guarded(this, [this, label] { CommentsClick(label); });
            return true;
        }
    }
    return QDialog::eventFilter(Watched, Event);
}

void TAboutBox::keyPressEvent(QKeyEvent* Event) {
    // The box has no cancel button, so Escape does not close it.
    if (Event->matches(QKeySequence::Cancel)) {
        Event->accept();
        return;
    }
    QDialog::keyPressEvent(Event);
}

void TAboutBox::showEvent(QShowEvent* Event) {
    // Drawn at the first showing: the box is hidden at start, and the logo's text would
    // cost the start its font.
    if (ProgramIcon->pixmap().isNull())
        ProgramIcon->setPixmap(FitSvg(QStringLiteral(":/logo.svg"), ProgramIcon->size()));
    // Centred on the screen at every showing.
    const QScreen* s = parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen();
    if (s != nullptr) move(s->availableGeometry().center() - rect().center());
    QDialog::showEvent(Event);
}

}  // namespace merolt
