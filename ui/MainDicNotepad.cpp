// The notepad: its word list per direction, its files, and its printout.

#include "MainDic.h"

namespace merolt {

void TFormDictionary::SaveNotepad() {}
void TFormDictionary::LoadNotepadOrEmpty() {}

}  // namespace merolt
