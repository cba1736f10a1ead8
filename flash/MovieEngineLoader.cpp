#include "flash/MovieEngineLoader.h"

#include <QCoreApplication>
#include <QOpenGLContext>
#include <QPluginLoader>
#include <QtDebug>

#include "flash/MovieEngine.h"
#include "flash/ProcessEngine.h"
#include "folders/ProgramFolder.h"

// Qt's own, exported by Qt GUI but declared in no public header: the only way to give the
// application its shared OpenGL context after start.
Q_GUI_EXPORT void qt_gl_set_global_share_context(QOpenGLContext* Context);

namespace merolt {
namespace {

// Qt's web engine looks for an OpenGL context shared by the whole application. Made at
// start (Qt::AA_ShareOpenGLContexts before the QApplication), it would load the OpenGL
// driver on every start, for a window most runs never open: half as much processor time
// again and twice the memory by the time the main window shows (docs/performance.md).
// Without one, the engine warns and its GPU set-up finds no graphics backend. So it is
// made here, when the first movie is shown; the player draws in software, so a context
// that could not be made is set all the same.
void ShareOpenGLContext() {
    if (QOpenGLContext::globalShareContext() != nullptr) return;
    auto* context = new QOpenGLContext(QCoreApplication::instance());
    context->create();
    qt_gl_set_global_share_context(context);
}

}  // namespace

TProcessMovieEngine* MovieEngine() {
    // Lives as long as the program, as the plugin does.
    static auto* const engine = new TProcessMovieEngine(&InProcessMovieEngine);
    return engine;
}

TMovieEngine* InProcessMovieEngine() {
    static TMovieEngine* const engine = [] {
        ShareOpenGLContext();
        QPluginLoader loader(ProgramLibraryFolder() + QStringLiteral("merolt_ruffle"));
        TMovieEngine* found = qobject_cast<TMovieEngine*>(loader.instance());
        if (found == nullptr) {
            qWarning("merolt: no movie player: %s", qPrintable(loader.errorString()));
            return found;
        }
        found->SetRuffleFolder(ProgramFolder() + QStringLiteral("ruffle"));
        return found;
    }();
    return engine;
}

}  // namespace merolt
