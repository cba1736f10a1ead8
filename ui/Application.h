#pragma once
// What the program sets up on the application before it creates a window: its title, the
// desktop's name for it, its icon, the fonts its windows are designed with, and Qt's own
// texts in Polish. The window tests run under the same set-up.

#include <QString>

namespace merolt {

// The name of the program's desktop entry (its .desktop file, without the suffix), by
// which the desktop finds its icon and menu name.
inline QString DesktopEntryName() {
    return QStringLiteral("example.merolt_szkola.Merolt");
}

// Needs the application object.
void PrepareApplication();

// Loads Qt's Polish translations (qtbase_pl.qm from Qt's translations folder) for Qt's own
// texts: standard buttons, the text views' context menus, the print preview and page
// set-up. Returns false when the file is missing; Qt's texts then stay English.
bool InstallQtTranslations();

}  // namespace merolt
