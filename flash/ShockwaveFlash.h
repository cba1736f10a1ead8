#pragma once
// The Flash control of the presentation windows: the operations they use and nothing
// more, over Ruffle, the Flash Player emulator, in a web view (see MovieEngine.h).
//
// The control keeps its settings itself and hands them to the player only while it is on
// screen: a control that is never shown, like the hidden course window's, never starts the
// web engine. Calls made in a row (load, colour, stop, loop, play) take effect together
// when control returns to the event loop, so the movie is read once, with the loop setting
// in force at that moment. A missing file, or one that is not a Flash movie, shows black.

#include <QString>
#include <QWidget>
#include <memory>

#include "flash/MovieEngine.h"

namespace merolt {

class TShockwaveFlash : public QWidget {
    Q_OBJECT
  public:
    // The size of the movie area, fixed at creation and never changed.
    static constexpr int DesignWidth = 770;
    static constexpr int DesignHeight = 550;

    explicit TShockwaveFlash(QWidget* Parent = nullptr);
    ~TShockwaveFlash() override;

    // Loads the movie at Url, a full file path, into the base layer and plays it from its
    // first frame while playing is on. The control has that one layer: any other raises
    // std::invalid_argument.
    void LoadMovie(int Layer, const QString& Url);
    // The colour the movie is drawn on, six hexadecimal digits (red, green, blue), in
    // place of the movie's own.
    void SetBGColor(const QString& Color);
    QString BGColor() const { return FSettings.BGColor; }
    // With Loop off the main timeline stops at its last frame instead of starting again.
    void SetLoop(bool Loop);
    bool Loop() const { return FSettings.Loop; }
    void Stop();
    void StopPlay();
    void Play();
    bool Playing() const { return FSettings.Playing; }
    // The movie last loaded, as given.
    QString Movie() const { return FMovie; }

    // True once a player (and so the web engine) runs behind this control.
    bool PlayerStarted() const { return FView != nullptr; }
    // True from the moment a shown control hands a movie to its player until LoadEnded.
    bool Loading() const { return FLoading; }
    // True once the player behind this control has ended unexpectedly.
    bool PlayerWasLost() const { return FPlayerLost; }

  signals:
    // The movie last loaded is on screen from its first frame (Shown), or will not be: the
    // file is no movie, there is no player, or the player cannot read it.
    void LoadEnded(bool Shown);
    // The player has ended unexpectedly: the movie area is black until a movie is loaded
    // again.
    void PlayerLost();

  protected:
    void showEvent(QShowEvent* Event) override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;

  private:
    // Hands the settings to the player once the current calls are over.
    void ScheduleSync();
    void Sync();
    // The engine's first start in the program holds the event loop for a second or more,
    // and the player process places its window in this one: true once the window is on
    // screen with what it shows meanwhile, else Sync runs again when it is.
    bool ReadyForPlayerStart();
    void EndLoad(bool Shown);
    void LosePlayer();

    TMovieSettings FSettings;
    QString FMovie;
    bool FLoadPending = false;
    bool FSyncScheduled = false;
    bool FLoading = false;
    bool FAwaitingExposure = false;
    bool FPlayerLost = false;
    std::unique_ptr<TMovieView> FView;
};

}  // namespace merolt
