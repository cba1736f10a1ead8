#include "forms/FormsCompiler.h"

#include <unordered_map>

#include "dictionary/CodePage.h"
#include "dictionary/MeroltDictionary.h"
#include "forms/EnglishForms.h"
#include "forms/FormKey.h"
#include "forms/FormTable.h"
#include "forms/FormsWriter.h"
#include "forms/Headwords.h"
#include "forms/Hunspell.h"
#include "forms/PolishForms.h"
#include "forms/WordFrequency.h"

namespace merolt {
namespace {

// The table's forms whose base is a headword and which are no headword themselves.
void AddTable(const std::vector<TTableForm>& Table, const THeadwords& Headwords,
              TFormsWriter& Writer, TFormsReport& Report) {
    for (const TTableForm& t : Table) {
        const std::u16string* headword = Headwords.Find(t.Base);
        if (headword == nullptr) {
            Report.TableMisses.push_back(WideToUtf8(t.Form) + " -> " + WideToUtf8(t.Base));
            continue;
        }
        if (Headwords.Contains(t.Form)) continue;
        Writer.Add(t.Form, {*headword, t.Grammar});
        ++Report.TableForms;
    }
}

// An abbreviation typed without its dot (Mr, Dr, St) leads to the headword with it, unless
// that is a headword of its own. A single letter typed is the letter, not "p." or "r.".
void AddAbbreviations(const THeadwords& Headwords, TFormsWriter& Writer, TFormsReport& Report) {
    for (const auto& [key, headword] : Headwords.ByKey()) {
        if (headword.size() < 3 || !headword.ends_with(u'.')) continue;
        const std::u16string_view bare =
            std::u16string_view(headword).substr(0, headword.size() - 1);
        // One word: "et al." and "p.m." stay as they are typed.
        if (bare.find_first_of(u" .") != std::u16string_view::npos || Headwords.Contains(bare))
            continue;
        Writer.Add(bare, {headword, u"skrót"});
        ++Report.Abbreviations;
    }
}

// The commonest base first: a base's weight is the share of use of all the forms filed
// under it, itself included (mieć, with mam, ma, masz ..., before mama).
void OrderBases(const TWordFrequency& Frequency, TFormsWriter& Writer) {
    std::unordered_map<std::u16string, double> weight;
    for (const auto& [key, bases] : Writer.Forms())
        for (const TBaseForm& b : bases) weight[b.Headword] += Frequency.ShareOfKey(key);
    for (auto& [headword, w] : weight) w += Frequency.Share(headword);
    Writer.SortBases([&](const TBaseForm& A, const TBaseForm& B) {
        return weight[A.Headword] > weight[B.Headword];
    });
}

}  // namespace

TFormsReport CompileForms(const TFormsOptions& Options) {
    TFormsReport report;
    const TMeroltDictionary dict(Options.Dictionary);
    const THeadwords headwords(dict);
    report.Headwords = dict.WordCount();
    const std::vector<TTableForm> table =
        Options.Table.empty() ? std::vector<TTableForm>() : LoadFormTable(Options.Table);
    const TWordFrequency frequency =
        Options.Frequencies.empty() ? TWordFrequency() : TWordFrequency(Options.Frequencies);
    std::unique_ptr<THunspell> hunspell;
    if (!Options.Hunspell.empty()) hunspell = std::make_unique<THunspell>(Options.Hunspell);

    TFormsWriter writer;
    if (Options.Language == TFormsLanguage::English) {
        const TEnglishForms english(Options.WordNet, table);
        std::vector<std::u16string> candidates;
        if (hunspell)
            candidates =
                hunspell->ExpandWords([](std::u16string_view) { return true; }, Options.Unmunch);
        report.Candidates = english.AddForms(candidates, headwords, hunspell.get(), writer);
    } else {
        AddTable(table, headwords, writer, report);
        if (hunspell)
            report.Candidates =
                AddPolishForms(headwords, *hunspell, writer, Options.Unmunch,
                               Options.AspectTable.empty() ? std::vector<TTableForm>()
                                                           : LoadFormTable(Options.AspectTable));
    }
    // What the libraries link comes first: a row here adds a base, it replaces none.
    if (!Options.Spellings.empty())
        AddTable(LoadFormTable(Options.Spellings), headwords, writer, report);
    AddAbbreviations(headwords, writer, report);
    if (!frequency.Empty()) OrderBases(frequency, writer);
    for (const auto& [key, bases] : writer.Forms()) report.SeveralBases += bases.size() > 1;
    report.Forms = writer.FormCount();
    writer.SaveToFile(Options.Out);
    return report;
}

}  // namespace merolt
