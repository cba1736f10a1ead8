#pragma once
// Where the program writes the files it keeps for the user: the notepad files and the
// scratch file of the sound being played. A portable copy the user can write to keeps
// them in the program's folder; an installed program, or a copy in a folder the user
// cannot write to, keeps them in the user's own folders of the XDG base directories.

#include <QString>

namespace merolt {

// True when the program's own folder takes the user's files: a portable copy whose
// folder the user can write to.
bool UserFilesInProgramFolder();

// The folder of the notepad files, with its trailing separator: the program's folder, or
// $XDG_DATA_HOME/merolt/ (~/.local/share/merolt/ when that is unset). Not created here.
QString NotepadFolder();

// The folder of temp.mp3, with its trailing separator: the program's folder, or
// $XDG_RUNTIME_DIR/merolt/, or $XDG_CACHE_HOME/merolt/ (~/.cache/merolt/) when there is no
// runtime folder. Not created here.
QString ScratchFolder();

// Creates Folder with its missing parents, private to the user. Returns 0, or the errno
// of the step that failed.
int MakeFolder(const QString& Folder);

}  // namespace merolt
