#include "ui/AdvForm.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QSvgRenderer>

#include "flash/ShockwaveFlash.h"
#include "ui/ErrorBox.h"
#include "ui/Fonts.h"

namespace merolt {

TFormAdv* FormAdv = nullptr;

namespace {

constexpr int kCloseSize = 20;
constexpr uint32_t clBlack = 0x000000;

}  // namespace

QString ColorToHex(uint32_t Color) {
    QString hex = QStringLiteral("%1").arg(Color, 6, 16, QLatin1Char('0')).toUpper();
    SwapChars(hex, 1, 5);
    SwapChars(hex, 2, 6);
    return hex;
}

void SwapChars(QString& Text, int Pos1, int Pos2) {
    if (Pos1 < 1 || Pos2 < 1 || Pos1 > Text.size() || Pos2 > Text.size()) return;
    std::swap(Text[Pos1 - 1], Text[Pos2 - 1]);
}

QPixmap ClosePicture() {
    QPixmap picture(kCloseSize, kCloseSize);
    picture.fill(Qt::black);
    QPainter p(&picture);
    QSvgRenderer(QStringLiteral(":/close.svg")).render(&p);
    return picture;
}

void DesignPresentationWindow(QWidget* Window) {
    Window->setWindowFlags(Window->windowFlags() | Qt::FramelessWindowHint);
    Window->setWindowTitle(QStringLiteral("O kursie..."));
    QPalette black = Window->palette();
    black.setColor(QPalette::Window, Qt::black);
    Window->setPalette(black);
    Window->setAutoFillBackground(true);
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen != nullptr) Window->setGeometry(screen->availableGeometry());
    Window->setWindowState(Qt::WindowMaximized);
}

TFormAdv::TFormAdv(QWidget* Parent) : QDialog(Parent) {
    setObjectName(QStringLiteral("FormAdv"));
    SWF1 = new TShockwaveFlash(this);
    SWF1->setObjectName(QStringLiteral("SWF1"));
    // A child made after the movie, so it stays above it.
    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFixedSize(kCloseSize, kCloseSize);
    Panel1->setPalette(QPalette(Qt::black));
    Panel1->setAutoFillBackground(true);
    Image1 = new QLabel(Panel1);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(0, 0, kCloseSize, kCloseSize);
    Image1->setPixmap(ClosePicture());
    Image1->installEventFilter(this);
    // The player's first start takes a second or more (several on a new machine): a quiet
    // word says that something is on its way, until the movie's first frame replaces it.
    Label1 = new QLabel(QStringLiteral("Ładowanie…"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setFont(PixelFont(QStringLiteral("MS Sans Serif"), 16));
    QPalette grey = Label1->palette();
    grey.setColor(QPalette::WindowText, QColor(0x9a, 0x9a, 0x9a));
    Label1->setPalette(grey);
    Label1->adjustSize();
    Label1->hide();
    connect(SWF1, &TShockwaveFlash::LoadEnded, Label1, &QLabel::hide);
    // Said once the player's end has been dealt with, outside its handling.
    connect(
        SWF1, &TShockwaveFlash::PlayerLost, this,
        [this] { ShowErrorMessage(this, QStringLiteral("Odtwarzacz filmów przestał działać")); },
        Qt::QueuedConnection);
    DesignPresentationWindow(this);
}

void TFormAdv::SetMovieFile(const QString& MovieFile) {
    FMovieFile = MovieFile;
}

void TFormAdv::FormShow() {
    if (!QFileInfo(FMovieFile).isFile()) return;
    SWF1->LoadMovie(0, FMovieFile);
    SWF1->SetBGColor(ColorToHex(clBlack));
    SWF1->Stop();
    SWF1->SetLoop(false);
    SWF1->Play();
    Label1->show();
    Label1->raise();
}

void TFormAdv::FormResize() {
    // Integer division truncating toward zero: a window narrower than the movie cuts it
    // equally on both sides.
    SWF1->move((width() - SWF1->width()) / 2, (height() - SWF1->height()) / 2);
    Label1->move((width() - Label1->width()) / 2, (height() - Label1->height()) / 2);
    Panel1->move(width() - Panel1->width(), 0);
    Panel1->raise();
}

void TFormAdv::Image1Click() {
    close();
}

void TFormAdv::showEvent(QShowEvent* Event) {
    QDialog::showEvent(Event);
    if (!Event->spontaneous()) Guarded(this, [this] { FormShow(); });
}

void TFormAdv::resizeEvent(QResizeEvent* Event) {
    QDialog::resizeEvent(Event);
    FormResize();
}

// The window has no keys of its own: not even the dialog's Escape.
void TFormAdv::keyPressEvent(QKeyEvent* Event) {
    QWidget::keyPressEvent(Event);
}

bool TFormAdv::eventFilter(QObject* Watched, QEvent* Event) {
    // The press is taken too, so that the release comes back to the picture.
    if (Watched == Image1 && Event->type() == QEvent::MouseButtonPress) return true;
    if (Watched == Image1 && Event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(Event);
        if (mouse->button() == Qt::LeftButton &&
            Image1->rect().contains(mouse->position().toPoint())) {
            Image1Click();
            return true;
        }
    }
    return QDialog::eventFilter(Watched, Event);
}

}  // namespace merolt
