// Pronunciations: the sound player and the hot-spots of the entry view.

#include "MainDic.h"

namespace merolt {

void TFormDictionary::CreatePlayer() {}
void TFormDictionary::DestroyPlayer() {}

}  // namespace merolt
