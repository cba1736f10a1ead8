#include "flash/player/PlayerHost.h"

#include <unistd.h>
#include <QCoreApplication>
#include <QPalette>
#include <QSocketNotifier>
#include <QWidget>
#include <QWindow>
#include <cerrno>

namespace merolt {

// A view and the window it is drawn in, a child of the control's window in the program.
struct TPlayerHost::THosted {
    std::unique_ptr<QWidget> Window;
    std::unique_ptr<TMovieView> View;
    std::unique_ptr<QWindow> Parent;  // the control's window, not ours: never destroyed

    ~THosted() {
        // The view gives its page back to the engine before the window it lies in goes.
        View.reset();
        Window.reset();
    }
};

TPlayerHost::TPlayerHost(TMovieEngine& Engine, int In, int Out)
    : FEngine(Engine),
      FIn(In),
      FOut(Out),
      FReadable(new QSocketNotifier(In, QSocketNotifier::Read, this)) {
    connect(FReadable, &QSocketNotifier::activated, this, &TPlayerHost::ReadMessages);
    // The pages go back to the engine, which lets them go before the web engine ends.
    connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this,
            [this] { FViews.clear(); });
}

TPlayerHost::~TPlayerHost() = default;

void TPlayerHost::ReadMessages() {
    char buffer[4096];
    const ssize_t got = read(FIn, buffer, sizeof buffer);
    if (got < 0 && (errno == EINTR || errno == EAGAIN)) return;
    std::vector<TPlayerMessage> messages;
    const bool sound = got > 0 && FReader.Feed(QByteArrayView(buffer, got), messages);
    for (const TPlayerMessage& m : messages) Handle(m);
    if (!sound) {
        // The program has gone, or speaks what this player does not understand.
        FReadable->setEnabled(false);
        if (got != 0) qWarning("merolt-player: a message from the program cannot be read");
        QCoreApplication::quit();
    }
}

TPlayerHost::THosted* TPlayerHost::Find(const QByteArray& Id) {
    const std::optional<quint64> id = PlayerNumber(Id);
    const auto found = id ? FViews.find(*id) : FViews.end();
    return found == FViews.end() ? nullptr : found->second.get();
}

void TPlayerHost::Handle(const TPlayerMessage& Message) {
    const QByteArray& name = Message.Name;
    if (name == "quit") {
        QCoreApplication::quit();
    } else if (name == "view") {
        const std::optional<quint64> id = PlayerNumber(Message.Args[0]);
        const std::optional<quint64> window = PlayerNumber(Message.Args[1]);
        if (id && window && FViews.count(*id) == 0) CreateView(*id, *window);
    } else if (name == "load") {
        THosted* hosted = Find(Message.Args[0]);
        if (hosted == nullptr) return;
        TMovieSettings settings;
        settings.Loop = Message.Args[1] == "1";
        settings.Playing = Message.Args[2] == "1";
        settings.BGColor = QString::fromUtf8(Message.Args[3]);
        settings.File = QString::fromUtf8(Message.Args[4]);
        hosted->View->Load(settings);
    } else if (name == "play") {
        if (THosted* hosted = Find(Message.Args[0]))
            hosted->View->SetPlaying(Message.Args[1] == "1");
    } else if (name == "close") {
        const std::optional<quint64> id = PlayerNumber(Message.Args[0]);
        if (id) FViews.erase(*id);
        // Answered for any id, so that the program never waits for one it got wrong.
        Send({"closed", {Message.Args[0]}});
    }
}

void TPlayerHost::CreateView(quint64 Id, quint64 Window) {
    auto hosted = std::make_unique<THosted>();
    hosted->Window = std::make_unique<QWidget>();
    QWidget& window = *hosted->Window;
    window.setPalette(QPalette(Qt::black));
    window.setAutoFillBackground(true);
    window.setFixedSize(770, 550);
    hosted->Parent.reset(QWindow::fromWinId(WId(Window)));
    window.winId();
    window.windowHandle()->setParent(hosted->Parent.get());
    window.move(0, 0);
    hosted->View = FEngine.CreateView(&window);
    if (hosted->View == nullptr) {
        Send({"ended", {PlayerNumberArg(Id), "0"}});
        return;
    }
    hosted->View->Widget()->setGeometry(window.rect());
    hosted->View->SetLoadEndedHandler([this, Id](bool Shown) {
        Send({"ended", {PlayerNumberArg(Id), Shown ? "1" : "0"}});
    });
    window.show();
    FViews[Id] = std::move(hosted);
}

void TPlayerHost::Send(const TPlayerMessage& Message) {
    const QByteArray line = EncodePlayerMessage(Message);
    for (qsizetype sent = 0; sent < line.size();) {
        const ssize_t n = write(FOut, line.constData() + sent, size_t(line.size() - sent));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;  // the program has gone; its end of the pipe with it
        sent += n;
    }
}

}  // namespace merolt
