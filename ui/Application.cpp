#include "ui/Application.h"

#include <QApplication>
#include <QFile>
#include <QIcon>
#include <QLibraryInfo>
#include <QTranslator>

#include "audio/Audiere.h"
#include "folders/ProgramFolder.h"
#include "ui/AppTitle.h"
#include "ui/Fonts.h"
#include "ui/ImageList.h"

namespace merolt {

bool InstallQtTranslations() {
    // Polish whatever the user's locale: every text of the program is Polish.
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(QStringLiteral("qtbase_pl"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    return true;
}

void PrepareApplication() {
    // The title is the caption of every error box; it is not set as the display name,
    // which the desktop would append to every window's caption.
    QApplication::setApplicationName(ApplicationTitle());
    QGuiApplication::setDesktopFileName(DesktopEntryName());
    InstallFontSubstitutes();
    InstallQtTranslations();
    // The icon of every window, for task bars that do not look it up through the desktop
    // entry; one small picture, which the desktop scales.
    QApplication::setWindowIcon(QIcon(RenderSvg(QStringLiteral(":/merolt.svg"), QSize(64, 64))));
    // The sound module lies with the movie player; it is opened only when a sound plays.
    audiere::SetAudiereFolder(QFile::encodeName(ProgramLibraryFolder()).toStdString());
}

}  // namespace merolt
