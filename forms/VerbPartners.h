#pragma once
// Polish verbs that are no headwords, led to the headword verb a learner looks up instead.
// The English-Polish source translates with imperfective verbs (robić), so the perfective
// ones (zrobić, zrobił, zrób) find nothing of their own; and a verb that the Polish-English
// source lists only with its pronoun (podobać się) is typed without it (podoba). In the
// order tried:
// - the reviewed table of aspect pairs (forms/data/pl-verb-pairs.tsv): zabić -> zabijać,
//   wziąć -> brać, where the partner is no prefix away;
// - the headword "X się" for the verb X (podobać -> podobać się);
// - the verb a prefix away (zrobić -> robić, poczekać -> czekać) for the prefixes that
//   most often make nothing but the perfective, unless a headword verb in -ać begins as
//   the prefixed one does: zabić, przestać and pokazać have partners of their own
//   (zabijać, przestawać, pokazywać), so their prefix changes the meaning (bić, stać,
//   kazać are other words). Checked on the data in docs/content.md ("Word forms").

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "forms/FormTable.h"

namespace merolt {

class THeadwords;

struct TVerbPartner {
    std::u16string Headword;  // as the dictionary spells it
    bool Perfective = false;  // Headword is the verb's imperfective partner
};

class TVerbPartners {
  public:
    // Pairs: rows "PERFECTIVE<TAB>IMPERFECTIVE"; a row whose partner is no headword is
    // left out.
    TVerbPartners(const THeadwords& Headwords, const std::vector<TTableForm>& Pairs);

    // The headword that the infinitive Verb leads to; none for a headword, for a word that
    // is no verb, and for a verb without a partner among the headwords.
    std::optional<TVerbPartner> Find(std::u16string_view Verb) const;

  private:
    bool BeginsAnotherVerb(std::u16string_view Prefixed, std::u16string_view Base) const;

    const THeadwords& FHeadwords;
    std::unordered_map<std::u16string, std::u16string> FPairs;
    std::set<std::u16string> FVerbs;  // the one-word headword verbs, in code-unit order
};

// The grammar shown for Form of the perfective Verb: "aspekt dokonany", after the
// infinitive for its other forms ("zrobić, aspekt dokonany").
std::u16string PerfectiveGrammar(std::u16string_view Form, std::u16string_view Verb);

}  // namespace merolt
