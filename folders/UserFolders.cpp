#include "folders/UserFolders.h"

#include <sys/stat.h>
#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>

#include "folders/ProgramFolder.h"

namespace merolt {
namespace {

QString OwnFolderIn(const QString& Base) {
    return QDir::cleanPath(Base) + QStringLiteral("/merolt/");
}

// The base directory named by Variable; the rules ignore a value that is not an absolute
// path, and the folder Fallback in the home folder stands in.
QString BaseFolder(const char* Variable, const char* Fallback) {
    const QString value = qEnvironmentVariable(Variable);
    if (QDir::isAbsolutePath(value)) return value;
    return QDir::homePath() + QLatin1Char('/') + QLatin1String(Fallback);
}

}  // namespace

bool UserFilesInProgramFolder() {
    // An installed program's folder belongs to the system, even where root could write.
    if (ProgramInstalled()) return false;
    return ::access(QFile::encodeName(ProgramFolder()).constData(), W_OK | X_OK) == 0;
}

QString NotepadFolder() {
    if (UserFilesInProgramFolder()) return ProgramFolder();
    return OwnFolderIn(BaseFolder("XDG_DATA_HOME", ".local/share"));
}

QString ScratchFolder() {
    if (UserFilesInProgramFolder()) return ProgramFolder();
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (QDir::isAbsolutePath(runtime) && QFileInfo(runtime).isDir()) return OwnFolderIn(runtime);
    return OwnFolderIn(BaseFolder("XDG_CACHE_HOME", ".cache"));
}

int MakeFolder(const QString& Folder) {
    const QString path = QDir::cleanPath(Folder);
    if (QFileInfo(path).isDir()) return 0;
    const int parent = path.lastIndexOf(QLatin1Char('/'));
    if (parent > 0) {
        if (const int error = MakeFolder(path.left(parent))) return error;
    }
    if (::mkdir(QFile::encodeName(path).constData(), 0700) == 0 || errno == EEXIST) return 0;
    return errno;
}

}  // namespace merolt
