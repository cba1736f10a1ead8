#include "flash/ShockwaveFlash.h"

#include <QFileInfo>
#include <QMetaObject>
#include <QPalette>
#include <QWindow>
#include <stdexcept>

#include "flash/MovieEngineLoader.h"
#include "flash/ProcessEngine.h"
#include "flash/SwfFile.h"

namespace merolt {

TShockwaveFlash::TShockwaveFlash(QWidget* Parent) : QWidget(Parent) {
    setFixedSize(DesignWidth, DesignHeight);
    QPalette black = palette();
    black.setColor(QPalette::Window, Qt::black);
    setPalette(black);
    setAutoFillBackground(true);
}

TShockwaveFlash::~TShockwaveFlash() = default;

void TShockwaveFlash::LoadMovie(int Layer, const QString& Url) {
    if (Layer != 0) throw std::invalid_argument("LoadMovie: the control has layer 0 only");
    FMovie = Url;
    FSettings.Playing = true;
    FLoadPending = true;
    ScheduleSync();
}

void TShockwaveFlash::SetBGColor(const QString& Color) {
    FSettings.BGColor = Color;
    ScheduleSync();
}

void TShockwaveFlash::SetLoop(bool Loop) {
    FSettings.Loop = Loop;
    ScheduleSync();
}

void TShockwaveFlash::Stop() {
    FSettings.Playing = false;
    ScheduleSync();
}

void TShockwaveFlash::StopPlay() {
    Stop();
}

void TShockwaveFlash::Play() {
    FSettings.Playing = true;
    ScheduleSync();
}

void TShockwaveFlash::showEvent(QShowEvent* Event) {
    QWidget::showEvent(Event);
    ScheduleSync();
}

void TShockwaveFlash::ScheduleSync() {
    if (FSyncScheduled) return;
    FSyncScheduled = true;
    QMetaObject::invokeMethod(this, &TShockwaveFlash::Sync, Qt::QueuedConnection);
}

void TShockwaveFlash::Sync() {
    FSyncScheduled = false;
    // Hidden: nothing is played, and the web engine is not started for it.
    if (!isVisible()) return;
    if (!FLoadPending) {
        if (FView != nullptr) FView->SetPlaying(FSettings.Playing);
        return;
    }
    const QString file = QFileInfo(FMovie).absoluteFilePath();
    // Ruffle's own panel for a file it cannot play would speak to the user; a file that is
    // not a movie is simply not played.
    FSettings.File = !FMovie.isEmpty() && IsMovieFile(file.toStdString()) ? file : QString();
    if (FView == nullptr && !FSettings.File.isEmpty()) {
        if (!ReadyForPlayerStart()) return;
        FView = MovieEngine()->CreateView(this);
        if (FView != nullptr) {
            FView->Widget()->setGeometry(rect());
            FView->SetLoadEndedHandler([this](bool Shown) { EndLoad(Shown); });
            FView->SetLostHandler([this] { LosePlayer(); });
        }
    }
    FLoadPending = false;
    if (FView == nullptr) {
        EndLoad(false);
        return;
    }
    FLoading = !FSettings.File.isEmpty();
    FView->Load(FSettings);
    if (!FLoading) EndLoad(false);
}

bool TShockwaveFlash::ReadyForPlayerStart() {
    QWindow* shown = window()->windowHandle();
    if (shown == nullptr) return false;
    if (!shown->isExposed()) {
        if (!FAwaitingExposure) shown->installEventFilter(this);
        FAwaitingExposure = true;
        return false;
    }
    if (FAwaitingExposure) shown->removeEventFilter(this);
    FAwaitingExposure = false;
    // Drawn now, and handed to the display, rather than after the wait.
    window()->repaint();
    return true;
}

bool TShockwaveFlash::eventFilter(QObject* Watched, QEvent* Event) {
    if (FAwaitingExposure && Event->type() == QEvent::Expose) ScheduleSync();
    return QWidget::eventFilter(Watched, Event);
}

void TShockwaveFlash::LosePlayer() {
    FPlayerLost = true;
    if (FLoading) EndLoad(false);
    // The view is let go once the player's end has been dealt with; a movie loaded after
    // that gets a new player.
    QMetaObject::invokeMethod(
        this, [this] { FView.reset(); }, Qt::QueuedConnection);
    emit PlayerLost();
}

void TShockwaveFlash::EndLoad(bool Shown) {
    FLoading = false;
    emit LoadEnded(Shown);
}

}  // namespace merolt
