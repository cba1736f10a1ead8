// The advanced search: every entry scanned for a phrase, the results listed, the phrase
// marked in each entry shown.

#include "MainDic.h"

namespace merolt {

void TFormDictionary::HighlightSearchText() {}

}  // namespace merolt
