// merolt-player: the movie engine in a process of its own, so that the web engine's
// libraries and processes, some hundreds of megabytes, leave the program's memory with it
// when no presentation needs them. The program starts it with the engine plugin's path and
// Ruffle's folder, and speaks to it on its standard input and output (PlayerProtocol.h).
//
// Usage: merolt-player PLUGIN RUFFLE_FOLDER

#include <unistd.h>
#include <QApplication>
#include <QPluginLoader>
#include <cstdio>

#include "flash/MovieEngine.h"
#include "flash/player/PlayerHost.h"

int main(int argc, char** argv) {
    // The messages keep the standard output to themselves: whatever else writes there
    // (the web engine, a library) goes to the standard error.
    const int out = dup(STDOUT_FILENO);
    dup2(STDERR_FILENO, STDOUT_FILENO);
    // The web engine looks for an OpenGL context shared by the whole application.
    QApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    const QStringList args = QApplication::arguments();
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: merolt-player PLUGIN RUFFLE_FOLDER\n");
        return 2;
    }
    QPluginLoader loader(args[1]);
    auto* engine = qobject_cast<merolt::TMovieEngine*>(loader.instance());
    if (engine == nullptr) {
        std::fprintf(stderr, "merolt-player: no movie engine: %s\n",
                     qPrintable(loader.errorString()));
        return 1;
    }
    engine->SetRuffleFolder(args[2]);
    // The program tells the player when to go; until then the page stays ready.
    engine->SetIdleWait([](std::function<void()>) {});
    merolt::TPlayerHost host(*engine, STDIN_FILENO, out);
    return QApplication::exec();
}
