#pragma once
// Polish word forms for the forms compiler: every form of the Hunspell dictionary's words
// that are headwords, with the stems Hunspell gives for it that are headwords; and the
// forms of verbs that are no headwords, led to a partner verb (see VerbPartners.h).

#include <string>
#include <vector>

#include "forms/FormTable.h"

namespace merolt {

class THeadwords;
class THunspell;
class TFormsWriter;

// The number of forms examined.
int AddPolishForms(const THeadwords& Headwords, THunspell& Hunspell, TFormsWriter& Writer,
                   const std::string& Unmunch, const std::vector<TTableForm>& AspectPairs);

}  // namespace merolt
