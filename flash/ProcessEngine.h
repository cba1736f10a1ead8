#pragma once
// The movie engine in a process of its own, merolt-player, beside the engine plugin: the
// web engine's libraries and processes never enter the program, and leave the machine's
// memory when the player process ends, which it does when no control has taken a view for
// the idle time. Each view is the player's window placed inside the control's window, so
// the movie is seen and clicked as if it were drawn by the program.
//
// The process needs an X11 display (the windows are joined there); elsewhere, or when the
// player program is missing or cannot be started, views come from the engine loaded into
// the program (InProcess). A player that ends while views are shown leaves them black and
// calls their lost handlers.

#include <QObject>
#include <functional>
#include <map>

#include "flash/MovieEngine.h"
#include "flash/PlayerProtocol.h"

class QProcess;

namespace merolt {

class TProcessView;

class TProcessMovieEngine : public QObject, public TMovieEngine {
    Q_OBJECT
  public:
    // InProcess gives the engine loaded into the program, or null when there is none.
    explicit TProcessMovieEngine(std::function<TMovieEngine*()> InProcess);
    ~TProcessMovieEngine() override;

    void SetRuffleFolder(const QString& Folder) override;
    std::unique_ptr<TMovieView> CreateView(QWidget* Parent) override;
    void SetIdleWait(TIdleWait Wait) override;

    // The running player process's id, or 0.
    qint64 PlayerProcessId() const;
    // With false, views come from the engine in the program even where the player process
    // could run: the two are compared so.
    void UsePlayerProcess(bool Use) { FUsePlayer = Use; }

    // How long the program waits for the player: to give a view's window back, at exit.
    static constexpr int AnswerMs = 2000;

    // Tells the player to end and waits for it at most AnswerMs, then ends it: called when
    // the application's event loop has ended.
    void QuitAtExit();

  private:
    friend class TProcessView;

    bool StartPlayer();
    void Send(const TPlayerMessage& Message);
    void ReadMessages();
    void PlayerEnded();
    void CloseView(quint64 Id);
    void QuitPlayer();

    std::function<TMovieEngine*()> FInProcess;
    QString FRuffleFolder;
    QProcess* FPlayer = nullptr;
    TPlayerMessageReader FReader;
    std::map<quint64, TProcessView*> FViews;
    quint64 FNextId = 0;
    quint64 FClosedId = 0;  // the last view the player has given back
    // Counts the views made, so that an idle release meant for an earlier quiet time leaves
    // a player that has served since alone.
    unsigned FGeneration = 0;
    TIdleWait FIdleWait;
    bool FUsePlayer = true;
};

}  // namespace merolt
