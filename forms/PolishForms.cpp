#include "forms/PolishForms.h"

#include <unordered_set>

#include "forms/FormKey.h"
#include "forms/FormsWriter.h"
#include "forms/Headwords.h"
#include "forms/Hunspell.h"
#include "forms/VerbPartners.h"

namespace merolt {

int AddPolishForms(const THeadwords& Headwords, THunspell& Hunspell, TFormsWriter& Writer,
                   const std::string& Unmunch, const std::vector<TTableForm>& AspectPairs) {
    const TVerbPartners partners(Headwords, AspectPairs);
    // Only the words that are headwords, or verbs that lead to one, are expanded: a form
    // whose stem is a headword comes from that headword's own line.
    const std::vector<std::u16string> forms = Hunspell.ExpandWords(
        [&](std::u16string_view Stem) {
            return Headwords.Contains(Stem) || partners.Find(Stem).has_value() ||
                   Headwords.Contains(u"nie" + std::u16string(Stem));
        },
        Unmunch);
    // Spellings apart: Hunspell may know "Domu" (of the name Dom) where it lists "domu" as
    // a word of its own.
    std::unordered_set<std::u16string> seen;
    for (const std::u16string& form : forms) {
        if (!seen.insert(form).second || Headwords.Contains(form)) continue;
        // Hunspell's stems of the form count all the words it may be a form of (mam: mama,
        // mamić), not just the line it came from.
        std::vector<std::u16string> stems = Hunspell.Stems(form);
        bool linked = false;
        for (const std::u16string& stem : stems)
            if (const std::u16string* headword = Headwords.Find(stem)) {
                Writer.Add(form, {*headword, u""});
                linked = true;
            }
        // A form that the reviewed table files (pięciu: pięć) takes no guess besides.
        if (linked || Writer.Forms().count(FormKey(form))) continue;
        // A negated word that is a headword of its own (niezły, nieważny): Hunspell makes
        // its forms with the prefix, so they lead to the positive word, which is no
        // headword (zły is, so niezła stays out of this).
        if (form.starts_with(u"nie") && form.size() > 3) {
            std::vector<std::u16string> positive = Hunspell.Stems(form.substr(3));
            positive.push_back(form.substr(3));
            for (const std::u16string& stem : positive)
                if (const std::u16string* headword = Headwords.Find(u"nie" + stem)) {
                    Writer.Add(form, {*headword, u""});
                    linked = true;
                    break;
                }
            if (linked) continue;
        }
        // A verb that is no headword, by its partner; the infinitive is its own stem.
        stems.push_back(form);
        for (const std::u16string& stem : stems)
            if (const auto partner = partners.Find(stem)) {
                Writer.Add(form, {partner->Headword,
                                  partner->Perfective ? PerfectiveGrammar(form, stem) : u""});
                break;
            }
    }
    return static_cast<int>(seen.size());
}

}  // namespace merolt
