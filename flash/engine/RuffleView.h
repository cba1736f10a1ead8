#pragma once
// The player's page, merolt://player/player.html, in a web view, with Ruffle playing one
// movie at a time on it. Commands go to the page's script (player.js). The page outlives
// the controls that use it: the engine keeps it, with Ruffle compiled and ready, for the
// next movie.

#include <QWebEngineView>
#include <functional>
#include <optional>

#include "flash/MovieEngine.h"

class QWebEngineProfile;

namespace merolt {

class TMovieScheme;
class TPictureWatch;

class TRuffleView : public QWebEngineView {
    Q_OBJECT
  public:
    // A hidden page without a parent; the engine places it in a control.
    TRuffleView(QWebEngineProfile* Profile, TMovieScheme& Scheme);
    ~TRuffleView() override;

    void Load(const TMovieSettings& Settings);
    void SetPlaying(bool Playing);
    void SetLoadEndedHandler(std::function<void(bool Shown)> Handler);
    // Ends the movie on show and leaves the page black, ready for the next.
    void Unload();

  protected:
    void contextMenuEvent(QContextMenuEvent* Event) override;
    void resizeEvent(QResizeEvent* Event) override;

  private:
    // Gives the page the movie waiting for it, once the page is there and the view's
    // picture is black.
    void SendPendingLoad();
    void ForgetMovie();

    TMovieScheme& FScheme;
    // Black over the page from a load until the movie's first frame is on screen, so that
    // neither a blank page nor the frame of the movie before is ever seen. The page goes
    // on drawing under it.
    QWidget* FCurtain = nullptr;
    QString FMovieAddress;
    bool FPageReady = false;
    // The view keeps the picture of the movie before (while hidden, too, to show it again
    // when it is shown) until a new frame of the page reaches it, and the page can tell
    // of a new movie's first frame before that frame is on screen: a movie is loaded only
    // once the view has drawn black.
    TPictureWatch* FPicture = nullptr;
    bool FClearing = false;
    // The movie loaded while the page was not there yet or the picture not black: its
    // colour, given to the page with the movie's address.
    std::optional<QString> FPendingLoad;
    QString FPendingColour;
    bool FPlaying = true;
    std::function<void(bool Shown)> FLoadEnded;
};

}  // namespace merolt
