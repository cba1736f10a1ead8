#pragma once
// The movie player process's side of its conversation with the program: reads the
// program's messages from one file descriptor, hosts a view of the engine for each control
// that shows a movie, in a window placed inside the control's window, and answers on
// another descriptor. The end of the program's messages, or "quit", ends the event loop.

#include <QObject>
#include <map>
#include <memory>

#include "flash/MovieEngine.h"
#include "flash/PlayerProtocol.h"

class QSocketNotifier;
class QWidget;

namespace merolt {

class TPlayerHost : public QObject {
    Q_OBJECT
  public:
    TPlayerHost(TMovieEngine& Engine, int In, int Out);
    ~TPlayerHost() override;

  private:
    struct THosted;

    void ReadMessages();
    void Handle(const TPlayerMessage& Message);
    void Send(const TPlayerMessage& Message);
    void CreateView(quint64 Id, quint64 Window);
    THosted* Find(const QByteArray& Id);

    TMovieEngine& FEngine;
    int FIn, FOut;
    QSocketNotifier* FReadable;
    TPlayerMessageReader FReader;
    std::map<quint64, std::unique_ptr<THosted>> FViews;
};

}  // namespace merolt
