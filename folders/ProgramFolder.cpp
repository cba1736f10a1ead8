#include "folders/ProgramFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace merolt {
namespace {

QString ChosenFolder;

QString ExecutableFolder() {
    return ChosenFolder.isEmpty() ? QCoreApplication::applicationDirPath() : ChosenFolder;
}

QString WithSeparator(const QString& Folder) {
    return Folder.endsWith(QLatin1Char('/')) ? Folder : Folder + QLatin1Char('/');
}

// PREFIX/share/merolt or PREFIX/lib/merolt for the executable in PREFIX/bin.
QString InstalledFolder(const char* Kind) {
    return QDir::cleanPath(ExecutableFolder() + QStringLiteral("/../") + QLatin1String(Kind) +
                           QStringLiteral("/merolt"));
}

}  // namespace

bool ProgramInstalled() {
    return QFileInfo(InstalledFolder("share")).isDir();
}

QString ProgramFolder() {
    return WithSeparator(ProgramInstalled() ? InstalledFolder("share") : ExecutableFolder());
}

QString ProgramLibraryFolder() {
    return WithSeparator(ProgramInstalled() ? InstalledFolder("lib") : ExecutableFolder());
}

void SetProgramFolder(const QString& Folder) {
    ChosenFolder = Folder;
}

}  // namespace merolt
