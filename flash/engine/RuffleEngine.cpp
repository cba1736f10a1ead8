// The plugin: the web engine set up once for movies, and one player page, lent to the
// control that shows a movie and kept when that control goes, with Ruffle compiled, for
// the next (a second page is made only while two controls show movies at once). A page
// nobody takes for a few seconds is let go, and its renderer process with it: the next
// movie then compiles Ruffle again, a second or so, instead of the program holding some
// hundreds of megabytes until it ends.
//
// The engine is prepared for a player, not a browser: an off-the-record profile (nothing
// written to disk), every request outside the merolt scheme refused, software drawing
// (there is no GPU to count on, and a 770 x 550 movie does not need one).

#include <malloc.h>
#include <unistd.h>
#include <QCoreApplication>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QObject>
#include <QPointer>
#include <QQuickWindow>
#include <QTimer>
#include <QWebEngineProfile>
#include <QWebEngineUrlRequestInterceptor>

#include "flash/MovieEngine.h"
#include "flash/engine/MovieScheme.h"
#include "flash/engine/RuffleView.h"

namespace merolt {
namespace {

class TOfflineInterceptor : public QWebEngineUrlRequestInterceptor {
  public:
    using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;
    void interceptRequest(QWebEngineUrlRequestInfo& Info) override {
        const QString scheme = Info.requestUrl().scheme();
        if (scheme != QLatin1String(MovieSchemeName) && scheme != QLatin1String("data") &&
            scheme != QLatin1String("blob"))
            Info.block(true);
    }
};

void SetIfUnset(const char* Name, const QByteArray& Value) {
    if (!qEnvironmentVariableIsSet(Name)) qputenv(Name, Value);
}

// Chromium reads these when its first profile is created.
void PrepareEnvironment() {
    SetIfUnset("QTWEBENGINE_CHROMIUM_FLAGS",
               // Drawing in software, in the program's process; the network service in it
               // too: fewer processes, less memory.
               "--disable-gpu --disable-gpu-compositing --in-process-gpu "
               "--enable-features=NetworkServiceInProcess "
               "--disable-features=AudioServiceOutOfProcess "
               "--renderer-process-limit=1 --disable-background-networking "
               "--disable-component-update --disable-domain-reliability --no-pings");
    // Chromium cannot sandbox a process run by root; a desktop user keeps the sandbox.
    if (geteuid() == 0) SetIfUnset("QTWEBENGINE_DISABLE_SANDBOX", "1");
    // The engine's report of its settings at start is for its developers.
    QLoggingCategory::setFilterRules(QStringLiteral("qt.webenginecontext.info=false"));
    // The view draws through Qt Quick; its software renderer is enough, and cheaper.
    // The web engine asks for the backend by name, and would otherwise look for the
    // OpenGL context that an application of its own would have made before starting.
    SetIfUnset("QT_QUICK_BACKEND", "software");
    QQuickWindow::setSceneGraphBackend(QStringLiteral("software"));
}

}  // namespace

class TRuffleEngine;

// A control's hold on a page; gives the page back to the engine when the control goes.
class TLentView : public TMovieView {
  public:
    TLentView(TRuffleEngine& Engine, TRuffleView* View) : FEngine(Engine), FView(View) {}
    ~TLentView() override;
    QWidget* Widget() override { return FView; }
    void Load(const TMovieSettings& Settings) override { FView->Load(Settings); }
    void SetPlaying(bool Playing) override { FView->SetPlaying(Playing); }
    void SetLoadEndedHandler(std::function<void(bool Shown)> Handler) override {
        FView->SetLoadEndedHandler(std::move(Handler));
    }

  private:
    TRuffleEngine& FEngine;
    TRuffleView* FView;
};

class TRuffleEngine : public QObject, public TMovieEngine {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID MeroltMovieEngineIid)
    Q_INTERFACES(merolt::TMovieEngine)
  public:
    void SetRuffleFolder(const QString& Folder) override {
        // A folder reached through a link is followed once, so the files stay found
        // however the link changes later.
        const QString real = QFileInfo(Folder).canonicalFilePath();
        FRuffleFolder = real.isEmpty() ? Folder : real;
    }

    std::unique_ptr<TMovieView> CreateView(QWidget* Parent) override {
        if (FProfile == nullptr) Start();
        ++FLent;
        TRuffleView* view = FKept.isNull() ? new TRuffleView(FProfile, *FScheme) : FKept.data();
        FKept.clear();
        ++FKeptGeneration;
        view->setParent(Parent);
        view->show();
        return std::make_unique<TLentView>(*this, view);
    }

    // Called while the control is being destroyed: the page leaves it before its children
    // go, ends its movie and waits, hidden, for the next control.
    void GiveBack(TRuffleView* View) {
        View->SetLoadEndedHandler({});
        View->Unload();
        View->hide();
        View->setParent(nullptr);
        --FLent;
        if (!FKept.isNull()) {
            View->deleteLater();
            return;
        }
        FKept = View;
        const unsigned generation = ++FKeptGeneration;
        FIdleWait([this, generation] {
            if (generation == FKeptGeneration) Release();
        });
    }

    void SetIdleWait(TIdleWait Wait) override { FIdleWait = std::move(Wait); }

  private:
    // Lets the kept page go, and with no page left, the profile too (its memory cache
    // holds Ruffle and the movies read), after the pages still on their way out.
    void Release() {
        delete FKept.data();
        if (FLent > 0) return;
        FProfile->deleteLater();
        FProfile = nullptr;
        // What the engine gave back to the heap goes back to the system.
        QTimer::singleShot(1000, this, [] { malloc_trim(0); });
    }

    void Start() {
        if (FScheme == nullptr) {
            PrepareEnvironment();
            TMovieScheme::Register();
            FScheme = new TMovieScheme(FRuffleFolder, this);
            // The kept page must go before the web engine ends with the application, which
            // would otherwise warn of trouble; when the event loop ends, widgets can still go.
            connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this,
                    [this] { delete FKept.data(); });
        }
        FProfile = new QWebEngineProfile(this);  // no storage name: off the record
        FProfile->setHttpCacheType(QWebEngineProfile::MemoryHttpCache);
        FProfile->setPersistentCookiesPolicy(QWebEngineProfile::NoPersistentCookies);
        FProfile->setSpellCheckEnabled(false);
        FProfile->setUrlRequestInterceptor(new TOfflineInterceptor(FProfile));
        FProfile->installUrlSchemeHandler(MovieSchemeName, FScheme);
    }

    QString FRuffleFolder;
    QWebEngineProfile* FProfile = nullptr;
    TMovieScheme* FScheme = nullptr;
    QPointer<TRuffleView> FKept;
    // Counts the times a page was kept or taken, so that a release meant for one keeping
    // leaves the next alone.
    unsigned FKeptGeneration = 0;
    int FLent = 0;  // pages in controls
    TIdleWait FIdleWait = [this](std::function<void()> Release) {
        QTimer::singleShot(IdleReleaseMs, this, std::move(Release));
    };
};

TLentView::~TLentView() {
    FEngine.GiveBack(FView);
}

}  // namespace merolt

#include "RuffleEngine.moc"
