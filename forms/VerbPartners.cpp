#include "forms/VerbPartners.h"

#include <array>

#include "forms/Headwords.h"

namespace merolt {
namespace {

// By its ending; the nouns in -ość (zrozumiałość) end as no verb does.
bool IsInfinitive(std::u16string_view Word) {
    return Word.size() > 2 && Word.find(u' ') == std::u16string_view::npos &&
           (Word.ends_with(u'ć') || Word.ends_with(u"c")) && !Word.ends_with(u"ość");
}

// The prefixes that most often make nothing but the perfective (robić: zrobić, czekać:
// poczekać). The others (do-, na-, od-, prze-, przy-, wy- ...) mostly make a verb of its
// own meaning (dowieść, "prove", is no wieść, "lead"); their pairs are in the table.
constexpr std::array<std::u16string_view, 7> kPrefixes = {u"po", u"za", u"ze", u"z",
                                                          u"s",  u"ś",  u"u"};

}  // namespace

TVerbPartners::TVerbPartners(const THeadwords& Headwords, const std::vector<TTableForm>& Pairs)
    : FHeadwords(Headwords) {
    for (const auto& [key, headword] : Headwords.ByKey())
        if (IsInfinitive(headword)) FVerbs.insert(headword);
    for (const TTableForm& p : Pairs)
        if (const std::u16string* partner = Headwords.Find(p.Base))
            FPairs.emplace(p.Form, *partner);
}

bool TVerbPartners::BeginsAnotherVerb(std::u16string_view Prefixed,
                                      std::u16string_view Base) const {
    // The prefixed verb without its ending (zabi- of zabić): an imperfective made from it
    // (zabijać, zostawać, pokazywać) begins so and ends in -ać.
    const std::u16string stem(Prefixed.substr(0, Prefixed.size() - 2));
    for (auto it = FVerbs.lower_bound(stem); it != FVerbs.end() && it->starts_with(stem); ++it)
        if (*it != Prefixed && *it != Base && it->ends_with(u"ać")) return true;
    return false;
}

std::optional<TVerbPartner> TVerbPartners::Find(std::u16string_view Verb) const {
    if (!IsInfinitive(Verb) || FHeadwords.Contains(Verb)) return std::nullopt;
    const std::u16string verb(Verb);
    if (const auto it = FPairs.find(verb); it != FPairs.end())
        return TVerbPartner{it->second, true};
    if (const std::u16string* reflexive = FHeadwords.Find(verb + u" się"))
        return TVerbPartner{*reflexive, false};
    for (std::u16string_view p : kPrefixes) {
        if (!Verb.starts_with(p)) continue;
        const std::u16string_view base = Verb.substr(p.size());
        if (IsInfinitive(base) && FVerbs.count(std::u16string(base)) &&
            !BeginsAnotherVerb(Verb, base))
            return TVerbPartner{std::u16string(base), true};
    }
    return std::nullopt;
}

std::u16string PerfectiveGrammar(std::u16string_view Form, std::u16string_view Verb) {
    if (Form == Verb) return u"aspekt dokonany";
    return std::u16string(Verb) + u", aspekt dokonany";
}

}  // namespace merolt
