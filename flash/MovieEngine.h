#pragma once
// The player behind TShockwaveFlash. It lives in a plugin of its own (merolt_ruffle, beside
// the program), loaded by a process of its own (merolt-player, ProcessEngine.h) or, where
// that cannot run, by the program when a movie is first shown, never at start-up.

#include <QString>
#include <QtPlugin>
#include <functional>
#include <memory>

class QWidget;

namespace merolt {

// What a view plays: the control's settings at the moment the movie is loaded.
struct TMovieSettings {
    QString File;     // absolute path of a file that begins with a movie's signature
    QString BGColor;  // six hexadecimal digits, red green blue
    bool Loop = true;
    bool Playing = true;
};

// One player: a widget of 770 x 550 pixels that shows one movie at a time on black.
class TMovieView {
  public:
    virtual ~TMovieView() = default;
    // The view's widget, owned by the view; a child of the parent it was created with. It
    // shows itself once it has something to draw.
    virtual QWidget* Widget() = 0;
    // Shows Settings.File from its first frame, held there when Settings.Playing is false.
    virtual void Load(const TMovieSettings& Settings) = 0;
    // Goes on playing, or holds the frame on show. A hold asked for before the movie has
    // drawn its first frame waits for that frame, so the area is never left black.
    virtual void SetPlaying(bool Playing) = 0;
    // Handler is called when a load has ended: with true once the movie's first frame is on
    // screen, with false when the player cannot show the movie.
    virtual void SetLoadEndedHandler(std::function<void(bool Shown)> Handler) = 0;
    // Handler is called when the player behind the view has ended while the view was
    // there: the view shows nothing more. A player in the program's own process never is.
    virtual void SetLostHandler(std::function<void()> Handler) { (void)Handler; }
};

class TMovieEngine {
  public:
    virtual ~TMovieEngine() = default;
    // Where Ruffle's files lie; given once, before the first view.
    virtual void SetRuffleFolder(const QString& Folder) = 0;
    virtual std::unique_ptr<TMovieView> CreateView(QWidget* Parent) = 0;

    // The player kept for the next control is let go (its renderer process ends with it;
    // the player process, its whole engine) when no control has taken it within a few
    // seconds of the last one going. Wait is
    // called each time a player is kept, with what lets it go; a release that comes after
    // the player was taken again does nothing. By default a timer of IdleReleaseMs.
    using TIdleWait = std::function<void(std::function<void()> Release)>;
    static constexpr int IdleReleaseMs = 5000;
    virtual void SetIdleWait(TIdleWait Wait) = 0;
};

}  // namespace merolt

#define MeroltMovieEngineIid "org.merolt.MovieEngine/4"
Q_DECLARE_INTERFACE(merolt::TMovieEngine, MeroltMovieEngineIid)
