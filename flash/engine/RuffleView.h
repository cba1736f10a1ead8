#pragma once
// One player: the page merolt://player/player.html in a web view of its own, with Ruffle
// playing one movie on it. Commands go to the page's script (player.js).

#include <QWebEngineView>

#include "MovieEngine.h"

class QWebEngineProfile;

namespace merolt {

class TMovieScheme;

class TRuffleView : public QWebEngineView, public TMovieView {
    Q_OBJECT
  public:
    TRuffleView(QWebEngineProfile* Profile, TMovieScheme& Scheme, QWidget* Parent);
    ~TRuffleView() override;

    QWidget* Widget() override { return this; }
    void Load(const TMovieSettings& Settings) override;
    void SetPlaying(bool Playing) override;

  protected:
    void contextMenuEvent(QContextMenuEvent* Event) override;

  private:
    TMovieScheme& FScheme;
    QString FMovieAddress;
    bool FPageReady = false;
    bool FPlaying = true;
};

}  // namespace merolt
