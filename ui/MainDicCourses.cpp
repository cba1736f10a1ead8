// The course presentations of the "Kursy angielskiego" menu.

#include "MainDic.h"

namespace merolt {

void TFormDictionary::ConnectCourseCommands() {}

}  // namespace merolt
