#include "RuffleView.h"

#include <QContextMenuEvent>
#include <QUrlQuery>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>

#include "MovieScheme.h"

namespace merolt {
namespace {

// A page that keeps its script's messages to itself: the movie area must never speak.
class TQuietPage : public QWebEnginePage {
  public:
    using QWebEnginePage::QWebEnginePage;

  protected:
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString&, int,
                                  const QString&) override {}
    // No link in a movie leads anywhere.
    bool acceptNavigationRequest(const QUrl& Url, NavigationType, bool IsMainFrame) override {
        return !IsMainFrame || Url.scheme() == QLatin1String(MovieSchemeName);
    }
    QWebEnginePage* createWindow(WebWindowType) override { return nullptr; }
};

QString BoolText(bool Value) { return Value ? QStringLiteral("1") : QStringLiteral("0"); }

}  // namespace

TRuffleView::TRuffleView(QWebEngineProfile* Profile, TMovieScheme& Scheme, QWidget* Parent)
    : QWebEngineView(Parent), FScheme(Scheme) {
    setPage(new TQuietPage(Profile, this));
    page()->setBackgroundColor(Qt::black);
    QWebEngineSettings* s = page()->settings();
    s->setAttribute(QWebEngineSettings::PlaybackRequiresUserGesture, false);
    s->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
    s->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    s->setAttribute(QWebEngineSettings::PluginsEnabled, false);
    s->setAttribute(QWebEngineSettings::FullScreenSupportEnabled, false);
    s->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
    s->setAttribute(QWebEngineSettings::ShowScrollBars, false);
    s->setAttribute(QWebEngineSettings::ErrorPageEnabled, false);
    s->setAttribute(QWebEngineSettings::NavigateOnDropEnabled, false);
    setAcceptDrops(false);
    // Shown once its page is there: until then the control's black shows, not the blank
    // white of a view without a page.
    hide();
    connect(this, &QWebEngineView::loadFinished, this, [this](bool Ok) {
        FPageReady = Ok;
        show();
        // A hold asked for while the page was loading.
        if (Ok && !FPlaying) SetPlaying(false);
    });
}

TRuffleView::~TRuffleView() {
    if (!FMovieAddress.isEmpty()) FScheme.RemoveMovie(FMovieAddress);
}

void TRuffleView::Load(const TMovieSettings& Settings) {
    if (!FMovieAddress.isEmpty()) FScheme.RemoveMovie(FMovieAddress);
    FMovieAddress.clear();
    FPageReady = false;
    FPlaying = Settings.Playing;
    QUrl url(QStringLiteral("%1://player/player.html").arg(QLatin1String(MovieSchemeName)));
    if (!Settings.File.isEmpty()) {
        FMovieAddress = FScheme.AddMovie(Settings.File, Settings.Loop);
        QUrlQuery query;
        query.addQueryItem(QStringLiteral("movie"), FMovieAddress);
        query.addQueryItem(QStringLiteral("bg"), Settings.BGColor);
        query.addQueryItem(QStringLiteral("play"), BoolText(Settings.Playing));
        url.setQuery(query);
    }
    load(url);
}

void TRuffleView::SetPlaying(bool Playing) {
    FPlaying = Playing;
    if (FPageReady)
        page()->runJavaScript(QStringLiteral("merolt.setPlaying(%1)").arg(Playing ? "true" : "false"));
}

// The web view's own menu (back, reload, view source) is not the movie's.
void TRuffleView::contextMenuEvent(QContextMenuEvent* Event) { Event->accept(); }

}  // namespace merolt
