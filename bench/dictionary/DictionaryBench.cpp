// The engine's hot paths on a dictionary of the size the program ships: opening (the
// whole index), the first media look-up (the media table read and sorted), the lookup run
// on every keystroke, an entry read, and the full-text scan; and the media sort on a
// table the size of pl_ang.dic's, by collation keys against a comparison at each step.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <random>
#include <string>

#include <benchmark/benchmark.h>

#include "dictionary/CodePage.h"
#include "dictionary/Collation.h"
#include "dictionary/DicFormat.h"
#include "dictionary/DictionaryWriter.h"
#include "dictionary/MediaSort.h"
#include "dictionary/MeroltDictionary.h"
#include "util/LittleEndian.h"

namespace merolt {
namespace {

constexpr int kHeadwords = 50'000;

std::u16string RandomWord(std::mt19937& Rng) {
    static const std::u16string letters = u"aąbcćdeęfghijklłmnńoóprsśtuwyzźż";
    std::uniform_int_distribution<int> len(3, 12);
    std::uniform_int_distribution<size_t> pick(0, letters.size() - 1);
    std::u16string w;
    for (int i = len(Rng); i > 0; --i) w += letters[pick(Rng)];
    return w;
}

// A 50,000-headword file with entries of a typical size (about 300 characters of RTF),
// search texts of about 25 words and 5,000 media items of 2 KB, written once.
const std::string& BenchFile() {
    static const std::string name = [] {
        auto path = std::filesystem::temp_directory_path() / "merolt-bench-50k-v2.dic";
        std::mt19937 rng(42);
        TDictionaryWriter w;
        for (int i = 0; i < kHeadwords; ++i) {
            std::u16string head = RandomWord(rng);
            std::u16string search = head;
            for (int k = 0; k < 25; ++k) search += u" " + RandomWord(rng);
            std::u16string entry =
                u"{\\rtf1\\ansi\\ansicpg1250\\deff0{\\fonttbl{\\f0 Arial;}}\\b " + head +
                u"\\b0\\par " + search + u"}";
            w.AddHeadword({head, entry, search, {{0, static_cast<uint16_t>(head.size())}}});
            if (i % 10 == 0) w.AddMedia({head, std::vector<uint8_t>(2000, 0x55)});
        }
        w.SortHeadwords();
        w.SaveToFile(path.string());
        return path.string();
    }();
    return name;
}

void BM_LoadIndex(benchmark::State& State) {
    const std::string& file = BenchFile();
    for (auto _ : State) {
        TMeroltDictionary d(file);
        benchmark::DoNotOptimize(d.WordCount());
    }
    State.counters["headwords"] = kHeadwords;
}
BENCHMARK(BM_LoadIndex)->Unit(benchmark::kMillisecond);

// Opening, then the whole headword table, as the program's list takes it.
void BM_LoadIndexAndAllHeadwords(benchmark::State& State) {
    const std::string& file = BenchFile();
    for (auto _ : State) {
        TMeroltDictionary d(file);
        benchmark::DoNotOptimize(d.Words().data());
    }
}
BENCHMARK(BM_LoadIndexAndAllHeadwords)->Unit(benchmark::kMillisecond);

// Opening, then one media look-up: the 5,000 media records (stored in headword order, not
// by name) read and sorted.
void BM_LoadIndexAndFirstMediaLookUp(benchmark::State& State) {
    const std::string& file = BenchFile();
    for (auto _ : State) {
        TMeroltDictionary d(file);
        benchmark::DoNotOptimize(d.FindMedia("kot"));
    }
}
BENCHMARK(BM_LoadIndexAndFirstMediaLookUp)->Unit(benchmark::kMillisecond);

// 42,980 media names, as many as pl_ang.dic holds: in the compiler's order (ascending), or
// shuffled as a hand-made file may hold them.
struct TMediaTable {
    std::vector<std::u16string> Names;
    TWordsArray Records;  // viewing Names
};

TMediaTable MediaNames(bool Shuffled) {
    std::mt19937 rng(11);
    std::vector<std::u16string> names;
    for (int i = 0; i < 42'980; ++i) names.push_back(RandomWord(rng) + u"_" + RandomWord(rng));
    std::sort(names.begin(), names.end(),
              [](const auto& A, const auto& B) { return WideCompareText(A, B) < 0; });
    names.erase(
        std::unique(names.begin(), names.end(),
                    [](const auto& A, const auto& B) { return WideCompareText(A, B) == 0; }),
        names.end());
    if (Shuffled) std::shuffle(names.begin(), names.end(), rng);
    TMediaTable media{std::move(names), {}};
    for (const auto& n : media.Names) media.Records.push_back({n, 0, 0, 0, 0});
    return media;
}

// The same quicksort with WideCompareText at every step, as the table was sorted before
// it used collation keys.
void SortByComparison(TWordsArray& A, int32_t L, int32_t R) {
    int32_t i = L;
    int32_t j = R;
    const std::u16string p(A[static_cast<size_t>((L + R) / 2)].Name);
    do {
        while (WideCompareText(A[i].Name, p) < 0) ++i;
        while (WideCompareText(A[j].Name, p) > 0) --j;
        if (i <= j) std::swap(A[i++], A[j--]);
    } while (i <= j);
    if (L < j) SortByComparison(A, L, j);
    if (i < R) SortByComparison(A, i, R);
}

void BM_MediaSort(benchmark::State& State) {
    const bool shuffled = State.range(0) != 0;
    const bool keys = State.range(1) != 0;
    const TMediaTable media = MediaNames(shuffled);
    for (auto _ : State) {
        State.PauseTiming();
        TWordsArray table = media.Records;
        State.ResumeTiming();
        if (keys)
            SortMediaTable(table);
        else
            SortByComparison(table, 0, static_cast<int32_t>(table.size()) - 1);
        benchmark::DoNotOptimize(table.data());
    }
    State.SetLabel(std::string(shuffled ? "shuffled" : "ascending") +
                   (keys ? ", SortMediaTable" : ", a comparison each step"));
}
BENCHMARK(BM_MediaSort)
    ->ArgNames({"shuffled", "keys"})
    ->Args({0, 0})
    ->Args({0, 1})
    ->Args({1, 0})
    ->Args({1, 1})
    ->Unit(benchmark::kMillisecond);

// The look-up of each keystroke, on the headword table the program's list has read
// (argument 1), or on headwords read one at a time from the file's mapping, as a
// command-line query finds them (argument 0).
void BM_FindWord(benchmark::State& State) {
    TMeroltDictionary d(BenchFile());
    if (State.range(0) == 1) benchmark::DoNotOptimize(d.Words().data());
    std::mt19937 rng(7);
    std::vector<std::u16string> texts;
    for (int i = 0; i < 1000; ++i) texts.push_back(RandomWord(rng).substr(0, 4));
    size_t i = 0;
    for (auto _ : State) benchmark::DoNotOptimize(d.FindWord(texts[i++ % texts.size()]));
}
BENCHMARK(BM_FindWord)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

void BM_GetDefinitionAt(benchmark::State& State) {
    TMeroltDictionary d(BenchFile());
    std::mt19937 rng(9);
    std::uniform_int_distribution<int32_t> pick(0, d.WordCount() - 1);
    for (auto _ : State) benchmark::DoNotOptimize(d.GetDefinitionAt(pick(rng)));
}
BENCHMARK(BM_GetDefinitionAt)->Unit(benchmark::kMicrosecond);

void BM_SearchDefinitions(benchmark::State& State) {
    TMeroltDictionary d(BenchFile());
    TStringList list;
    int32_t calls = 0;
    for (auto _ : State) {
        benchmark::DoNotOptimize(d.SearchDefinitions(u"kot", list, [&](int32_t) { ++calls; }));
    }
    State.counters["found"] = static_cast<double>(list.Items.size());
}
BENCHMARK(BM_SearchDefinitions)->Unit(benchmark::kMillisecond);

// ---- Growth ---------------------------------------------------------------------------

// A file of Count headwords ("w" and seven digits, in order), each with a short entry and
// search text, and a media item for every tenth, written once a run.
const std::string& GrowthFile(int Count) {
    static std::map<int, std::string> files;
    std::string& name = files[Count];
    if (name.empty()) {
        const auto path = std::filesystem::temp_directory_path() /
                          ("merolt-bench-growth-" + std::to_string(Count) + ".dic");
        TDictionaryWriter w;
        for (int i = 0; i < Count; ++i) {
            char digits[16];
            std::snprintf(digits, sizeof digits, "w%07d", i);
            const std::u16string head = Utf8ToWide(digits);
            w.AddHeadword({head, u"{\\rtf1 " + head + u"\\par}", head + u" słowo", {}});
            if (i % 10 == 0) w.AddMedia({head, std::vector<uint8_t>(16, 0x55)});
        }
        w.SaveToFile(path.string());
        name = path.string();
    }
    return name;
}

// Opening a file of range(0) headwords.
void BM_OpenGrowth(benchmark::State& State) {
    const std::string& file = GrowthFile(static_cast<int>(State.range(0)));
    for (auto _ : State) {
        TMeroltDictionary d(file);
        benchmark::DoNotOptimize(d.WordCount());
    }
    State.SetComplexityN(State.range(0));
}

// Opening, then the whole headword table.
void BM_OpenGrowthAndAllHeadwords(benchmark::State& State) {
    const std::string& file = GrowthFile(static_cast<int>(State.range(0)));
    for (auto _ : State) {
        TMeroltDictionary d(file);
        benchmark::DoNotOptimize(d.Words().data());
    }
    State.SetComplexityN(State.range(0));
}

// What opening cannot do without: the same file's index bytes read and unscrambled,
// nothing made of them.
void BM_ReadIndexBytes(benchmark::State& State) {
    const std::string& file = GrowthFile(static_cast<int>(State.range(0)));
    std::vector<uint8_t> block(256 * 1024);
    int64_t indexEnd = 0;
    {
        TXORFileStream s(file, fmOpenRead);
        s.ReadBuffer(block.data(), dicformat::kHeaderSize);
        indexEnd = GetLE<int64_t>(block.data() + dicformat::kHeaderBaseOffset);
    }
    for (auto _ : State) {
        TXORFileStream s(file, fmOpenRead);
        for (int64_t at = 0; at < indexEnd;) {
            const auto n = static_cast<int32_t>(
                std::min<int64_t>(static_cast<int64_t>(block.size()), indexEnd - at));
            s.ReadBuffer(block.data(), n);
            at += n;
        }
        benchmark::DoNotOptimize(block.data());
    }
    State.counters["index_MB"] = static_cast<double>(indexEnd) / 1e6;
    State.SetComplexityN(State.range(0));
}

// Only when MEROLT_BENCH_GROWTH is set: the million-headword file takes a while to write.
const bool kGrowthRegistered = [] {
    if (std::getenv("MEROLT_BENCH_GROWTH") == nullptr) return false;
    for (auto* b : {benchmark::RegisterBenchmark("BM_OpenGrowth", BM_OpenGrowth),
                    benchmark::RegisterBenchmark("BM_OpenGrowthAndAllHeadwords",
                                                 BM_OpenGrowthAndAllHeadwords),
                    benchmark::RegisterBenchmark("BM_ReadIndexBytes", BM_ReadIndexBytes)})
        b->Arg(62'500)
            ->Arg(250'000)
            ->Arg(1'000'000)
            ->Unit(benchmark::kMillisecond)
            ->Complexity(benchmark::oN);
    return true;
}();

}  // namespace
}  // namespace merolt

BENCHMARK_MAIN();
