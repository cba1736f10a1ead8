#include "flash/engine/RuffleView.h"

#include <QContextMenuEvent>
#include <QPalette>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <utility>

#include "flash/engine/MovieScheme.h"
#include "flash/engine/PictureWatch.h"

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

// A string as a JavaScript literal.
QString Literal(const QString& Text) {
    QString out = QStringLiteral("\"");
    for (QChar c : Text) {
        if (c == QLatin1Char('"') || c == QLatin1Char('\\')) out += QLatin1Char('\\');
        if (c.unicode() < 0x20) {
            out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
            continue;
        }
        out += c;
    }
    return out + QLatin1Char('"');
}

QString BoolLiteral(bool Value) {
    return Value ? QStringLiteral("true") : QStringLiteral("false");
}

}  // namespace

TRuffleView::TRuffleView(QWebEngineProfile* Profile, TMovieScheme& Scheme) : FScheme(Scheme) {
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
    FCurtain = new QWidget(this);
    FCurtain->setPalette(QPalette(Qt::black));
    FCurtain->setAutoFillBackground(true);
    FPicture = new TPictureWatch(this);
    connect(this, &QWebEngineView::titleChanged, this, [this](const QString& Title) {
        // A movie not yet given to the page has not been shown, nor has it failed, whatever
        // came before it.
        const bool current = !FPendingLoad.has_value();
        const bool shown = current && Title == QLatin1String("shown");
        FCurtain->setVisible(!shown);
        FCurtain->raise();
        if ((shown || (current && Title == QLatin1String("failed"))) && FLoadEnded)
            FLoadEnded(shown);
    });
    connect(this, &QWebEngineView::loadFinished, this, [this](bool Ok) {
        FPageReady = Ok;
        if (Ok) SendPendingLoad();
    });
    load(QUrl(QStringLiteral("%1://player/player.html").arg(QLatin1String(MovieSchemeName))));
}

TRuffleView::~TRuffleView() {
    ForgetMovie();
}

void TRuffleView::ForgetMovie() {
    if (!FMovieAddress.isEmpty()) FScheme.RemoveMovie(FMovieAddress);
    FMovieAddress.clear();
}

void TRuffleView::SendPendingLoad() {
    if (!FPageReady || FClearing || !FPendingLoad) return;
    page()->runJavaScript(QStringLiteral("merolt.load(%1, %2, %3)")
                              .arg(Literal(*std::exchange(FPendingLoad, std::nullopt)),
                                   Literal(FPendingColour), BoolLiteral(FPlaying)));
}

void TRuffleView::Load(const TMovieSettings& Settings) {
    ForgetMovie();
    FCurtain->show();
    FCurtain->raise();
    FPlaying = Settings.Playing;
    if (Settings.File.isEmpty()) {
        Unload();
        return;
    }
    FMovieAddress = FScheme.AddMovie(Settings.File, Settings.Loop);
    FPendingLoad = FMovieAddress;
    FPendingColour = Settings.BGColor;
    if (FPageReady) page()->runJavaScript(QStringLiteral("merolt.unload()"));
    FClearing = true;
    FPicture->WhenBlack([this] {
        FClearing = false;
        SendPendingLoad();
    });
}

void TRuffleView::SetPlaying(bool Playing) {
    FPlaying = Playing;
    if (FPageReady)
        page()->runJavaScript(QStringLiteral("merolt.setPlaying(%1)").arg(BoolLiteral(Playing)));
}

void TRuffleView::SetLoadEndedHandler(std::function<void(bool Shown)> Handler) {
    FLoadEnded = std::move(Handler);
}

void TRuffleView::Unload() {
    ForgetMovie();
    FCurtain->show();
    FCurtain->raise();
    FPendingLoad.reset();
    if (FPageReady) page()->runJavaScript(QStringLiteral("merolt.unload()"));
}

void TRuffleView::resizeEvent(QResizeEvent* Event) {
    QWebEngineView::resizeEvent(Event);
    FCurtain->setGeometry(rect());
    FCurtain->raise();
}

// The web view's own menu (back, reload, view source) is not the movie's.
void TRuffleView::contextMenuEvent(QContextMenuEvent* Event) {
    Event->accept();
}

}  // namespace merolt
