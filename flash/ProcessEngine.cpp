#include "flash/ProcessEngine.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include "folders/ProgramFolder.h"

namespace merolt {

// A control's view drawn by the player process: an empty window of the program inside the
// control, with the player's window inside it. It stays hidden until the movie's first
// frame is drawn, so that what the control's window shows meanwhile stays in sight.
class TProcessView : public TMovieView {
  public:
    TProcessView(TProcessMovieEngine& Engine, quint64 Id, QWidget* Parent)
        : FEngine(Engine), FId(Id), FWindow(new QWindow) {
        FBox = QWidget::createWindowContainer(FWindow, Parent);
        FBox->hide();
    }
    ~TProcessView() override {
        FEngine.CloseView(FId);
        delete FBox;
    }
    QWidget* Widget() override { return FBox; }
    void Load(const TMovieSettings& Settings) override {
        FEngine.Send(
            {"load",
             {PlayerNumberArg(FId), Settings.Loop ? "1" : "0", Settings.Playing ? "1" : "0",
              Settings.BGColor.toUtf8(), Settings.File.toUtf8()}});
    }
    void SetPlaying(bool Playing) override {
        FEngine.Send({"play", {PlayerNumberArg(FId), Playing ? "1" : "0"}});
    }
    void SetLoadEndedHandler(std::function<void(bool Shown)> Handler) override {
        FLoadEnded = std::move(Handler);
    }
    void SetLostHandler(std::function<void()> Handler) override { FLost = std::move(Handler); }

    quint64 WindowNumber() const { return quint64(FWindow->winId()); }
    void Ended(bool Shown) {
        if (Shown) FBox->show();
        if (FLoadEnded) FLoadEnded(Shown);
    }
    void Lost() {
        FBox->hide();
        if (FLost) FLost();
    }

  private:
    TProcessMovieEngine& FEngine;
    const quint64 FId;
    QWindow* FWindow;  // owned by FBox
    QWidget* FBox;
    std::function<void(bool Shown)> FLoadEnded;
    std::function<void()> FLost;
};

TProcessMovieEngine::TProcessMovieEngine(std::function<TMovieEngine*()> InProcess)
    : FInProcess(std::move(InProcess)), FIdleWait([this](std::function<void()> Release) {
          QTimer::singleShot(IdleReleaseMs, this, std::move(Release));
      }) {
    connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this,
            &TProcessMovieEngine::QuitAtExit);
}

TProcessMovieEngine::~TProcessMovieEngine() = default;

void TProcessMovieEngine::SetRuffleFolder(const QString& Folder) {
    FRuffleFolder = Folder;
}

void TProcessMovieEngine::SetIdleWait(TIdleWait Wait) {
    FIdleWait = std::move(Wait);
}

qint64 TProcessMovieEngine::PlayerProcessId() const {
    return FPlayer != nullptr ? FPlayer->processId() : 0;
}

std::unique_ptr<TMovieView> TProcessMovieEngine::CreateView(QWidget* Parent) {
    if (FPlayer == nullptr && !StartPlayer()) {
        TMovieEngine* inProcess = FInProcess();
        if (inProcess == nullptr) return nullptr;
        inProcess->SetIdleWait(FIdleWait);
        return inProcess->CreateView(Parent);
    }
    ++FGeneration;
    const quint64 id = ++FNextId;
    auto view = std::make_unique<TProcessView>(*this, id, Parent);
    FViews[id] = view.get();
    Send({"view", {PlayerNumberArg(id), PlayerNumberArg(view->WindowNumber())}});
    return view;
}

bool TProcessMovieEngine::StartPlayer() {
    // The windows are joined by the X server.
    if (!FUsePlayer || QGuiApplication::platformName() != QLatin1String("xcb")) return false;
    const QString program = ProgramLibraryFolder() + QStringLiteral("merolt-player");
    if (!QFileInfo(program).isExecutable()) return false;
    const QString ruffle =
        FRuffleFolder.isEmpty() ? ProgramFolder() + QStringLiteral("ruffle") : FRuffleFolder;
    auto* player = new QProcess(this);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    player->setProcessEnvironment(environment);
    player->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    player->start(program, {ProgramLibraryFolder() + QStringLiteral("merolt_ruffle"), ruffle});
    if (!player->waitForStarted(AnswerMs)) {
        qWarning("merolt: the movie player did not start: %s", qPrintable(player->errorString()));
        delete player;
        return false;
    }
    FPlayer = player;
    FReader = {};
    connect(player, &QProcess::readyReadStandardOutput, this, &TProcessMovieEngine::ReadMessages);
    connect(player, &QProcess::finished, this, &TProcessMovieEngine::PlayerEnded);
    return true;
}

void TProcessMovieEngine::Send(const TPlayerMessage& Message) {
    if (FPlayer != nullptr && FPlayer->state() == QProcess::Running)
        FPlayer->write(EncodePlayerMessage(Message));
}

void TProcessMovieEngine::ReadMessages() {
    if (FPlayer == nullptr) return;
    std::vector<TPlayerMessage> messages;
    const bool sound = FReader.Feed(FPlayer->readAllStandardOutput(), messages);
    for (const TPlayerMessage& m : messages) {
        const std::optional<quint64> id = PlayerNumber(m.Args.value(0));
        if (!id) continue;
        if (m.Name == "closed") FClosedId = *id;
        const auto view = FViews.find(*id);
        if (m.Name == "ended" && view != FViews.end()) view->second->Ended(m.Args[1] == "1");
    }
    if (!sound) {
        qWarning("merolt: the movie player's answer cannot be read");
        FPlayer->kill();
    }
}

void TProcessMovieEngine::PlayerEnded() {
    if (FPlayer == nullptr) return;
    FPlayer->deleteLater();
    FPlayer = nullptr;
    // Views still shown have lost their movie; a later one starts a new player.
    const std::map<quint64, TProcessView*> lost = std::exchange(FViews, {});
    for (const auto& [id, view] : lost) view->Lost();
}

void TProcessMovieEngine::CloseView(quint64 Id) {
    if (FViews.erase(Id) == 0) return;
    if (FPlayer == nullptr) return;
    // The player's window lies inside the control's, and would go with it: the player
    // takes it away first, if it answers in time.
    Send({"close", {PlayerNumberArg(Id)}});
    const QDeadlineTimer deadline(AnswerMs);
    while (FPlayer != nullptr && FClosedId != Id && !deadline.hasExpired())
        if (!FPlayer->waitForReadyRead(int(deadline.remainingTime()))) break;
    if (!FViews.empty() || FPlayer == nullptr) return;
    const unsigned generation = FGeneration;
    FIdleWait([this, generation] {
        if (generation == FGeneration && FViews.empty()) QuitPlayer();
    });
}

void TProcessMovieEngine::QuitPlayer() {
    if (FPlayer == nullptr) return;
    Send({"quit", {}});
    FPlayer->closeWriteChannel();
    // It ends on its own; what is left of it goes then.
    disconnect(FPlayer, &QProcess::readyReadStandardOutput, this, nullptr);
    disconnect(FPlayer, &QProcess::finished, this, nullptr);
    connect(FPlayer, &QProcess::finished, FPlayer, &QObject::deleteLater);
    FPlayer = nullptr;
}

void TProcessMovieEngine::QuitAtExit() {
    QuitPlayer();
    // Not waited for long: a player that does not end in time is ended.
    for (QProcess* p : findChildren<QProcess*>()) {
        if (p->state() == QProcess::NotRunning) continue;
        if (!p->waitForFinished(AnswerMs)) {
            p->kill();
            p->waitForFinished(AnswerMs);
        }
    }
}

}  // namespace merolt
