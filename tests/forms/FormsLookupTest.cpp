// A typed form leads to its base headword: the compiled forms of both languages through
// the look-up Enter makes, and a forms file that is missing or damaged.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>

#include "dictionary/CodePage.h"
#include "dictionary/MeroltDictionary.h"
#include "forms/EnterLookup.h"
#include "forms/FormsWriter.h"
#include "tests/common/TempDir.h"
#include "tests/forms/FormsFixtures.h"

namespace merolt {
namespace {

struct TCase {
    const char* Typed;
    const char* Listed;    // the text Enter lists: the headword shown
    const char* FormLine;  // the line above the entry
};

// One dictionary of each language with its forms, compiled once for all cases.
class CompiledForms : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        Dir = new test::TTempDir;
        test::WriteDictionary(Dir->File("ang_pl.dic"), test::kEnglishHeadwords);
        test::WriteDictionary(Dir->File("pl_ang.dic"), test::kPolishHeadwords);
        CompileForms(test::EnglishForms(Dir->File("ang_pl.dic"), Dir->File("ang_pl.forms")));
        CompileForms(test::PolishForms(Dir->File("pl_ang.dic"), Dir->File("pl_ang.forms")));
    }
    static void TearDownTestSuite() {
        delete Dir;
        Dir = nullptr;
    }
    static void Check(const std::string& Dic, std::initializer_list<TCase> Cases) {
        const TMeroltDictionary dict(Dir->File(Dic));
        const TWordForms forms(FormsFileName(Dir->File(Dic)));
        ASSERT_TRUE(forms.Loaded());
        for (const TCase& c : Cases) {
            SCOPED_TRACE(c.Typed);
            const TEnterLookup r = EnterLookup(dict, &forms, Utf8ToWide(c.Typed));
            EXPECT_EQ(WideToUtf8(r.ListText), c.Listed);
            EXPECT_EQ(WideToUtf8(r.FormLine), c.FormLine);
        }
    }
    static test::TTempDir* Dir;
};
test::TTempDir* CompiledForms::Dir = nullptr;

TEST_F(CompiledForms, English) {
    Check(
        "ang_pl.dic",
        {
            // regular, by WordNet's detachment rules
            {"talked", "talk", "talked → talk (czas przeszły, imiesłów bierny)"},
            {"biggest", "big", "biggest → big (stopień najwyższy)"},
            // irregular, by WordNet's exception lists, the grammar from the verbs' table
            {"went", "go", "went → go (czas przeszły)"},
            {"gone", "go", "gone → go (imiesłów bierny)"},
            {"children", "child", "children → child (liczba mnoga)"},
            {"better", "good", "better → good (stopień wyższy)"},
            {"running", "run", "running → run (forma -ing)"},
            // case
            {"WENT", "go", "WENT → go (czas przeszły)"},
            {"Children", "child", "Children → child (liczba mnoga)"},
            // a form that is a headword itself: its own entry, no line
            {"saw", "saw", ""},
            // two bases, the commonest first
            {"leaves", "leave", "leaves → leave (liczba mnoga lub 3. osoba l. poj.); także: leaf"},
            // an abbreviation without its dot; a single letter is none
            {"Mr", "Mr.", "Mr → Mr. (skrót)"},
            {"p", "p", ""},
            // a pronoun's object form, by the reviewed table
            {"him", "he", "him → he (forma dopełnienia)"},
            // no word at all: the text as typed, as without forms
            {"xqzt", "xqzt", ""},
        });
}

TEST_F(CompiledForms, Polish) {
    Check("pl_ang.dic", {
                            // regular, by Hunspell's stems
                            {"kotem", "kot", "kotem → kot"},
                            {"domu", "dom", "domu → dom"},
                            {"psa", "pies", "psa → pies"},
                            {"wiem", "wiedzieć", "wiem → wiedzieć"},
                            // suppletive, by the table
                            {"jest", "być", "jest → być (czas teraźniejszy)"},
                            {"mnie", "ja", "mnie → ja"},
                            // case
                            {"Domu", "dom", "Domu → dom"},
                            {"JEST", "być", "JEST → być (czas teraźniejszy)"},
                            // a headword
                            {"kot", "kot", ""},
                            // two bases, the commonest first
                            {"mam", "mieć", "mam → mieć (czas teraźniejszy); także: mama"},
                            // a perfective verb: its partner a prefix away ...
                            {"zrobić", "robić", "zrobić → robić (aspekt dokonany)"},
                            {"zrobił", "robić", "zrobił → robić (zrobić, aspekt dokonany)"},
                            {"poczekaj", "czekać", "poczekaj → czekać (poczekać, aspekt dokonany)"},
                            // ... or, where the prefix changes the meaning, by the table
                            {"zabił", "zabijać", "zabił → zabijać (zabić, aspekt dokonany)"},
                            // ... and none where neither knows it: zapisać has a partner of
                            // its own (zapisywać), dopisać a prefix that changes the meaning
                            {"zapisał", "zapisał", ""},
                            {"dopisał", "dopisał", ""},
                            // a verb typed without its pronoun
                            {"podoba", "podobać się", "podoba → podobać się"},
                            // a negated word that is a headword of its own
                            {"niezła", "niezły", "niezła → niezły"},
                            // comparative and second spelling, by the table
                            {"bardziej", "bardzo", "bardziej → bardzo (stopień wyższy)"},
                            {"dziś", "dzisiaj", "dziś → dzisiaj"},
                            // a word of one fixed phrase only, by the table
                            {"prostu", "po prostu", "prostu → po prostu (w wyrażeniu)"},
                            // no word
                            {"qwzx", "qwzx", ""},
                        });
}

// A forms file made for a larger dictionary names bases this one lacks: they do not count.
TEST(FormsLookup, BasesThatAreNoHeadwordsHereAreSkipped) {
    test::TTempDir dir;
    test::WriteDictionary(dir.File("d.dic"), {u"go", u"went away"});
    TFormsWriter w;
    w.Add(u"went", {u"wend", u"czas przeszły"});
    w.Add(u"went", {u"go", u"czas przeszły"});
    w.Add(u"gone", {u"vanish", u""});
    w.SaveToFile(dir.File("d.forms"));
    const TMeroltDictionary dict(dir.File("d.dic"));
    const TWordForms forms(dir.File("d.forms"));
    EXPECT_EQ(WideToUtf8(EnterLookup(dict, &forms, u"went").FormLine), "went → go (czas przeszły)");
    EXPECT_EQ(EnterLookup(dict, &forms, u"gone").FormLine, u"");
    EXPECT_EQ(EnterLookup(dict, &forms, u"gone").ListText, u"gone");
}

// A missing or damaged forms file is no error: Enter lists the typed text as it does
// without forms, and nothing raises.
TEST(FormsLookup, ADamagedFileLeavesEnterAsWithoutForms) {
    test::TTempDir dir;
    test::WriteDictionary(dir.File("d.dic"), {u"dom", u"kot"});
    TFormsWriter w;
    for (const char16_t* f : {u"domy", u"domu", u"kotem", u"kotów", u"psa"})
        w.Add(f, {u"dom", u""});
    w.SaveToFile(dir.File("d.forms"));
    std::string good;
    {
        std::ifstream in(dir.File("d.forms"), std::ios::binary);
        good.assign(std::istreambuf_iterator<char>(in), {});
    }
    const size_t records = 16 + 4 * 5;
    const std::pair<const char*, std::function<void(std::string&)>> damages[] = {
        {"empty", [](std::string& B) { B.clear(); }},
        {"foreign magic", [](std::string& B) { B[0] = 'X'; }},
        {"newer version", [](std::string& B) { B[8] = 2; }},
        {"count past the end", [](std::string& B) { B[15] = '\x7f'; }},
        {"offsets into the header",
         [&](std::string& B) { std::fill(B.begin() + 16, B.begin() + records, '\0'); }},
        {"offsets past the end",
         [&](std::string& B) { std::fill(B.begin() + 16, B.begin() + records, '\x7f'); }},
        {"records cut off", [&](std::string& B) { B.resize(records + 3); }},
        {"lengths past the end",
         [&](std::string& B) { std::fill(B.begin() + records, B.end(), '\xff'); }},
    };
    const TMeroltDictionary dict(dir.File("d.dic"));
    for (const auto& [name, damage] : damages) {
        SCOPED_TRACE(name);
        std::string bytes = good;
        damage(bytes);
        std::ofstream(dir.File("d.forms"), std::ios::binary | std::ios::trunc) << bytes;
        const TWordForms forms(dir.File("d.forms"));
        for (const char16_t* typed : {u"domu", u"kotem", u"kotów"}) {
            const TEnterLookup r = EnterLookup(dict, &forms, typed);
            EXPECT_EQ(r.ListText, typed);
            EXPECT_EQ(r.FormLine, u"");
        }
    }
    // The undamaged file, to show the damage is what made the difference.
    std::ofstream(dir.File("d.forms"), std::ios::binary | std::ios::trunc) << good;
    const TWordForms forms(dir.File("d.forms"));
    EXPECT_EQ(EnterLookup(dict, &forms, u"kotów").FormLine, u"kotów → dom");
}

TEST(FormsLookup, AMissingFileIsNoError) {
    test::TTempDir dir;
    test::WriteDictionary(dir.File("d.dic"), {u"dom"});
    const TWordForms forms(dir.File("d.forms"));
    EXPECT_FALSE(forms.Loaded());
    const TMeroltDictionary dict(dir.File("d.dic"));
    EXPECT_EQ(EnterLookup(dict, &forms, u"domu").ListText, u"domu");
    EXPECT_EQ(EnterLookup(dict, nullptr, u"domu").FormLine, u"");
}

TEST(FormsLookup, TheFormsFileLiesBesideTheDictionary) {
    EXPECT_EQ(FormsFileName("ang_pl.dic"), "ang_pl.forms");
    EXPECT_EQ(FormsFileName("/a.b/pl_ang.dic"), "/a.b/pl_ang.forms");
    EXPECT_EQ(FormsFileName("/a.b/words"), "/a.b/words.forms");
}

}  // namespace
}  // namespace merolt
