// The plugin: the web engine set up once for movies, then one TRuffleView per control.
//
// The engine is prepared for a player, not a browser: an off-the-record profile (nothing
// written to disk), every request outside the merolt scheme refused, software drawing
// (there is no GPU to count on, and a 770 x 550 movie does not need one).

#include <QCoreApplication>
#include <QDir>
#include <QLoggingCategory>
#include <QObject>
#include <QQuickWindow>
#include <QWebEngineProfile>
#include <QWebEngineUrlRequestInterceptor>
#include <unistd.h>

#include "MovieEngine.h"
#include "MovieScheme.h"
#include "RuffleView.h"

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

class TRuffleEngine : public QObject, public TMovieEngine {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID MeroltMovieEngineIid)
    Q_INTERFACES(merolt::TMovieEngine)
  public:
    std::unique_ptr<TMovieView> CreateView(QWidget* Parent) override {
        if (FProfile == nullptr) Start();
        return std::make_unique<TRuffleView>(FProfile, *FScheme, Parent);
    }

  private:
    void Start() {
        PrepareEnvironment();
        TMovieScheme::Register();
        FProfile = new QWebEngineProfile(this);  // no storage name: off the record
        FProfile->setHttpCacheType(QWebEngineProfile::MemoryHttpCache);
        FProfile->setPersistentCookiesPolicy(QWebEngineProfile::NoPersistentCookies);
        FProfile->setSpellCheckEnabled(false);
        FProfile->setUrlRequestInterceptor(new TOfflineInterceptor(FProfile));
        FScheme = new TMovieScheme(
            QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("ruffle")), this);
        FProfile->installUrlSchemeHandler(MovieSchemeName, FScheme);
    }

    QWebEngineProfile* FProfile = nullptr;
    TMovieScheme* FScheme = nullptr;
};

}  // namespace merolt

#include "RuffleEngine.moc"
