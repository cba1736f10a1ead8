// Help, the About box and the school's web pages.

#include "MainDic.h"

namespace merolt {

void TFormDictionary::ConnectHelpCommands() {}

}  // namespace merolt
