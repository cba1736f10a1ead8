#pragma once
// Where the program's own files lie. A portable copy (build/bin, a copied folder) keeps
// everything beside the executable. An installed program is PREFIX/bin/merolt with its
// files in PREFIX/share/merolt and its movie player in PREFIX/lib/merolt. Tests run the
// program as if its executable lay in a folder of their own, so they never read or write
// beside the test executable and never meet each other's files.

#include <QString>

namespace merolt {

// The program's folder, with its trailing separator: the help file, the movies, Ruffle,
// and the dictionaries when the current folder has none. The executable's folder, or
// ../share/merolt from it when the program is installed.
QString ProgramFolder();

// The folder of the program's plugins (the movie player), with its trailing separator:
// the executable's folder, or ../lib/merolt from it when the program is installed.
QString ProgramLibraryFolder();

// True when the program is installed rather than a portable copy: a share/merolt folder
// lies beside the executable's folder.
bool ProgramInstalled();

// The program runs as if its executable lay in Folder; an empty Folder restores the
// running executable's folder.
void SetProgramFolder(const QString& Folder);

}  // namespace merolt
