#pragma once
// The folder of the running program, where it keeps its own files (the notepad files
// among them). Tests point it at a folder of their own, so that they never write beside
// the test executable and never meet each other's files.

#include <QString>

namespace merolt {

// The program's folder with its trailing separator: the executable's folder, or the one
// a test set.
QString ProgramFolder();

// Makes Folder the program's folder; an empty Folder restores the executable's.
void SetProgramFolder(const QString& Folder);

}  // namespace merolt
