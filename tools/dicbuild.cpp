// dicbuild: compiles a dictionary file from its source (hand-written JSON Lines, or a
// FreeDict dictd database), and verifies a compiled one.

#include <unistd.h>

#include <charconv>
#include <chrono>
#include <cstdio>
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "dictionary/CodePage.h"
#include "dictionary/DictionaryWriter.h"
#include "forms/FormsCompiler.h"
#include "tools/DicVerify.h"
#include "tools/JsonlSource.h"
#include "tools/ToolErrors.h"
#include "tools/dictd/DictdCompiler.h"
#include "tools/dictd/VoiceChoice.h"

namespace {

using namespace merolt;

constexpr const char* kUsage =
    "usage: dicbuild --from-jsonl SOURCE.jsonl --out FILE.dic [--keep-order]\n"
    "       dicbuild --from-dictd INDEX DICT.dz --direction en-pl|pl-en --out FILE.dic\n"
    "                [--sounds espeak|none] [--voice mb-en1|espeak-gb] [--jobs N]\n"
    "                [--reverse INDEX DICT.dz] [--english-frequencies FILE]\n"
    "                [--polish-frequencies FILE]\n"
    "       dicbuild --verify FILE.dic\n"
    "       dicbuild --forms FILE.dic --language en|pl --out FILE.forms [--hunspell BASE]\n"
    "                [--wordnet DIR] [--table FILE.tsv] [--aspect-table FILE.tsv]\n"
    "                [--spellings FILE.tsv] [--frequencies FILE]\n";

struct TArgs {
    std::string Jsonl, Index, Data, Out, Verify, OtherIndex, OtherData;
    TFormsOptions Forms;
    bool LanguageGiven = false;
    bool KeepOrder = false;
    bool Help = false;
    bool DirectionGiven = false;
    TDirection Direction = TDirection::EnPl;
    TCompileOptions Compile;
    std::optional<TVoice> Voice;  // none named: the clearest one installed
};

TArgs ParseArgs(int argc, char** argv) {
    TArgs a;
    const long cores = ::sysconf(_SC_NPROCESSORS_ONLN);
    a.Compile.Jobs = cores > 0 ? static_cast<int>(cores) : 1;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // An option's value is never another option: "--from-dictd X --out F" lacks a file.
        auto value = [&](const char* What) -> std::string {
            if (i + 1 >= argc || std::string_view(argv[i + 1]).starts_with("--"))
                throw EUsage(arg + " needs " + What);
            return argv[++i];
        };
        if (arg == "--from-jsonl") {
            a.Jsonl = value("a file");
        } else if (arg == "--from-dictd") {
            a.Index = value("an index and a data file");
            a.Data = value("a data file after the index");
        } else if (arg == "--reverse") {
            a.OtherIndex = value("the other direction's index and data file");
            a.OtherData = value("a data file after the index");
        } else if (arg == "--english-frequencies") {
            a.Compile.EnglishFrequencies = value("a frequency list");
        } else if (arg == "--polish-frequencies") {
            a.Compile.PolishFrequencies = value("a frequency list");
        } else if (arg == "--direction") {
            const std::string d = value("en-pl or pl-en");
            if (d != "en-pl" && d != "pl-en")
                throw EUsage("--direction is en-pl or pl-en, not " + d);
            a.Direction = d == "en-pl" ? TDirection::EnPl : TDirection::PlEn;
            a.DirectionGiven = true;
        } else if (arg == "--sounds") {
            const std::string s = value("espeak or none");
            if (s != "espeak" && s != "none") throw EUsage("--sounds is espeak or none, not " + s);
            a.Compile.Sounds = s == "espeak";
        } else if (arg == "--voice") {
            const std::string v = value("mb-en1 or espeak-gb");
            a.Voice = VoiceByName(v);
            if (!a.Voice) throw EUsage("--voice is mb-en1 or espeak-gb, not " + v);
        } else if (arg == "--jobs") {
            const std::string n = value("a number");
            int jobs = 0;
            const auto [end, ec] = std::from_chars(n.data(), n.data() + n.size(), jobs);
            if (ec != std::errc() || end != n.data() + n.size() || jobs < 1 || jobs > 256)
                throw EUsage("--jobs takes a number from 1 to 256, not " + n);
            a.Compile.Jobs = jobs;
        } else if (arg == "--out") {
            a.Out = value("a file");
        } else if (arg == "--keep-order") {
            a.KeepOrder = true;
        } else if (arg == "--verify") {
            a.Verify = value("a file");
        } else if (arg == "--forms") {
            a.Forms.Dictionary = value("a dictionary file");
        } else if (arg == "--language") {
            const std::string l = value("en or pl");
            if (l != "en" && l != "pl") throw EUsage("--language is en or pl, not " + l);
            a.Forms.Language = l == "en" ? TFormsLanguage::English : TFormsLanguage::Polish;
            a.LanguageGiven = true;
        } else if (arg == "--hunspell") {
            a.Forms.Hunspell = value("a dictionary path without its extension");
        } else if (arg == "--wordnet") {
            a.Forms.WordNet = value("a folder");
        } else if (arg == "--table") {
            a.Forms.Table = value("a file");
        } else if (arg == "--spellings") {
            a.Forms.Spellings = value("a file");
        } else if (arg == "--aspect-table") {
            a.Forms.AspectTable = value("a file");
        } else if (arg == "--frequencies") {
            a.Forms.Frequencies = value("a file");
        } else if (arg == "--help" || arg == "-h") {
            a.Help = true;
            return a;
        } else {
            throw EUsage("unknown argument " + arg);
        }
    }
    const int sources =
        !a.Jsonl.empty() + !a.Index.empty() + !a.Verify.empty() + !a.Forms.Dictionary.empty();
    if (sources == 0) throw EUsage("no source given");
    if (!a.OtherIndex.empty() && a.Index.empty()) throw EUsage("--reverse goes with --from-dictd");
    if (sources > 1) throw EUsage("give one of --from-jsonl, --from-dictd, --verify and --forms");
    if (!a.Forms.Dictionary.empty() && !a.LanguageGiven) throw EUsage("--forms needs --language");
    if (!a.Forms.Dictionary.empty() && a.Forms.Language == TFormsLanguage::English &&
        a.Forms.WordNet.empty())
        throw EUsage("English forms need --wordnet");
    if (a.Verify.empty() && a.Out.empty()) throw EUsage("no output file given");
    if (!a.Index.empty() && !a.DirectionGiven) throw EUsage("--from-dictd needs --direction");
    if (a.Voice && !a.Compile.Sounds) throw EUsage("--voice has no use with --sounds none");
    return a;
}

std::string Percent(int Part, int Whole) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f %%", Whole > 0 ? 100.0 * Part / Whole : 0.0);
    return buf;
}

void PrintSamples(const char* Title, int Count, const std::vector<std::string>& Samples) {
    if (Count == 0) return;
    std::printf("%s: %d\n", Title, Count);
    for (const std::string& s : Samples) std::printf("  %s\n", s.c_str());
}

int CompileDictdSource(TArgs A) {
    const auto start = std::chrono::steady_clock::now();
    if (A.Compile.Sounds) {
        const TVoiceChoice voice = ChooseVoice(A.Voice);
        if (!voice.Note.empty())
            std::fprintf(stderr, "dicbuild: %s: speaking with %s\n", voice.Note.c_str(),
                         VoiceName(voice.Voice).c_str());
        A.Compile.Voice = voice.Voice;
    }
    TDictionaryWriter writer;
    const TCompileReport r =
        CompileDictd({A.Index, A.Data, A.Direction, A.OtherIndex, A.OtherData}, A.Compile, writer);
    writer.SortHeadwords();
    writer.SaveToFile(A.Out);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    const char* english =
        A.Direction == TDirection::EnPl ? "English headwords" : "English translations";
    std::printf("%s: %d entries from %d index lines (%d entries joined a headword before them)\n",
                A.Out.c_str(), r.Headwords, r.IndexLines, r.MergedEntries);
    std::printf(
        "headwords: %d (%d second spellings listed apart), %d folded to letters the "
        "list can show\n",
        r.Headwords + r.SpellingHeadwords, r.SpellingHeadwords, r.FoldedHeadwords);
    if (A.Compile.Sounds) {
        std::printf("%s with a pronunciation: %d of %d (%s)\n", english, r.EnglishItemsSounded,
                    r.EnglishItems, Percent(r.EnglishItemsSounded, r.EnglishItems).c_str());
        std::printf("entries with sounds: %d, hot-spots: %d, media items: %d (%llu bytes)\n",
                    r.EntriesWithSounds, r.HotSpots, r.MediaItems,
                    static_cast<unsigned long long>(r.MediaBytes));
    }
    if (!A.OtherIndex.empty()) {
        std::printf("entries made from the other direction: %d", r.ReversedEntries);
        if (A.Direction == TDirection::EnPl)
            std::printf(", %d with a pronunciation", r.ReversedPronunciations);
        std::printf("\ncommon words given senses from the other direction: %d",
                    r.EntriesGivenReversedSenses);
        for (const auto& w : r.GivenReversedSenses) std::printf(" %s", WideToUtf8(w).c_str());
        std::printf("\n");
    }
    if (r.ShortenedEntries > 0) std::printf("entries shortened to fit: %d\n", r.ShortenedEntries);
    if (r.NameClashes > 0)
        std::printf(
            "hot-spots left out, their name differing from another only in the case of a "
            "non-ASCII letter: %d\n",
            r.NameClashes);
    std::vector<std::string> unrecognised;
    for (const auto& u : r.UnrecognisedSamples) unrecognised.push_back(WideToUtf8(u));
    PrintSamples("source lines not recognised, kept as plain text", r.UnrecognisedLines,
                 unrecognised);
    PrintSamples("words that could not be spoken", r.SpeechFailures, r.SpeechFailureSamples);
    if (A.Compile.Sounds)
        std::printf("compiled in %.1f s with %d speech process(es) speaking with %s\n", seconds,
                    A.Compile.Jobs, VoiceName(A.Compile.Voice).c_str());
    else
        std::printf("compiled in %.1f s without pronunciations\n", seconds);
    return 0;
}

int CompileFormsFile(TArgs A) {
    A.Forms.Out = A.Out;
    const TFormsReport r = CompileForms(A.Forms);
    std::printf("%s: %d forms of %d headwords (%d with several bases) from %d forms examined\n",
                A.Out.c_str(), r.Forms, r.Headwords, r.SeveralBases, r.Candidates);
    if (r.TableForms > 0) std::printf("from the tables: %d forms\n", r.TableForms);
    if (!r.TableMisses.empty()) {
        const std::vector<std::string> samples(
            r.TableMisses.begin(),
            r.TableMisses.begin() + std::min<size_t>(r.TableMisses.size(), 5));
        PrintSamples("table rows whose base is no headword", static_cast<int>(r.TableMisses.size()),
                     samples);
    }
    std::printf("abbreviations without their dot: %d\n", r.Abbreviations);
    PrintSamples("table lines whose base is no headword", static_cast<int>(r.TableMisses.size()),
                 r.TableMisses);
    return 0;
}

int Verify(const std::string& FileName) {
    const TVerifyReport r = VerifyDictionary(FileName);
    std::printf(
        "%s: %d headwords, %d entries with sounds, %d hot-spots, %d media items "
        "(%llu bytes), %llu bytes in all\n",
        FileName.c_str(), r.Headwords, r.EntriesWithSounds, r.HotSpots, r.MediaItems,
        static_cast<unsigned long long>(r.MediaBytes),
        static_cast<unsigned long long>(r.FileBytes));
    if (r.Problems == 0) {
        std::printf("every entry reads, every hot-spot names a media item\n");
        return 0;
    }
    PrintSamples("problems", r.Problems, r.ProblemSamples);
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        const TArgs a = ParseArgs(argc, argv);
        if (a.Help) {
            std::fputs(kUsage, stdout);
            return 0;
        }
        if (!a.Verify.empty()) return Verify(a.Verify);
        if (!a.Index.empty()) return CompileDictdSource(a);
        if (!a.Forms.Dictionary.empty()) return CompileFormsFile(a);
        TDictionaryWriter writer;
        try {
            ReadJsonlSource(a.Jsonl, writer);
        } catch (const ESourceError& e) {
            std::fprintf(stderr, "dicbuild: %s: %s\n", a.Jsonl.c_str(), e.what());
            return 2;
        }
        if (!a.KeepOrder) writer.SortHeadwords();
        writer.SaveToFile(a.Out);
    } catch (const EUsage& e) {
        std::fprintf(stderr, "dicbuild: %s\n%s", e.what(), kUsage);
        return 2;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "dicbuild: %s\n", e.what());
        return 2;
    }
    return 0;
}
