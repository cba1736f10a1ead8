#pragma once
// The forms compiler behind dicbuild --forms: for every word form that the language data
// knows and that is no headword itself, the headwords of the dictionary that are its base
// forms, the commonest first, written to a forms file beside the dictionary.

#include <string>
#include <vector>

namespace merolt {

enum class TFormsLanguage { English, Polish };

struct TFormsOptions {
    std::string Dictionary;  // the .dic whose headwords the bases must be
    std::string Out;         // the .forms file
    TFormsLanguage Language = TFormsLanguage::English;
    std::string Hunspell;     // path without extension; empty: none (English only)
    std::string WordNet;      // folder of WordNet's *.exc and index.* (English)
    std::string Table;        // the reviewed table of irregular forms
    std::string AspectTable;  // Polish: the reviewed table of aspect pairs; empty: none
    std::string Spellings;    // a reviewed table of forms filed as they stand; empty: none
    std::string Frequencies;  // a frequency list of the language; empty: file order
    std::string Unmunch = "unmunch";
};

struct TFormsReport {
    int Headwords = 0;
    int Candidates = 0;                    // word forms examined
    int Forms = 0;                         // forms filed
    int SeveralBases = 0;                  // of them with more than one base
    int TableForms = 0;                    // forms filed from the table
    int Abbreviations = 0;                 // abbreviations filed without their dot
    std::vector<std::string> TableMisses;  // table lines whose base is no headword
};

// Raises EFOpenError for missing data (a missing Hunspell dictionary is fatal for Polish,
// whose forms come from it), the stream errors while writing.
TFormsReport CompileForms(const TFormsOptions& Options);

}  // namespace merolt
