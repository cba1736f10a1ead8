// The media table's order: exactly the quicksort's, names equal under the collation
// included, on made-up tables full of such names and on the compiled dictionaries.

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <filesystem>
#include <random>

#include "dictionary/Collation.h"
#include "dictionary/DicFormat.h"
#include "dictionary/MediaSort.h"
#include "dictionary/MeroltDictionary.h"
#include "dictionary/XORFileStream.h"
#include "util/LittleEndian.h"

namespace merolt {
namespace {

// The quicksort step by step, each comparison made with WideCompareText: the order that
// every other way of sorting the table must reproduce.
void ReferenceSort(TWordsArray& A, int32_t L, int32_t R) {
    int32_t i = L;
    int32_t j = R;
    const std::u16string p(A[static_cast<size_t>((L + R) / 2)].Name);
    do {
        while (WideCompareText(A[i].Name, p) < 0) ++i;
        while (WideCompareText(A[j].Name, p) > 0) --j;
        if (i <= j) {
            std::swap(A[i], A[j]);
            ++i;
            --j;
        }
    } while (i <= j);
    if (L < j) ReferenceSort(A, L, j);
    if (i < R) ReferenceSort(A, i, R);
}

// A table made here, with the names its records view.
struct TTable {
    std::deque<std::u16string> Names;
    TWordsArray Records;

    void Add(std::u16string Name) {
        Names.push_back(std::move(Name));
        Records.push_back({Names.back(), 0, 0, 0, 0});
    }
};

// Records tell apart names that compare equal by their DataOffset: their position in the
// table as it was given.
std::vector<int64_t> Order(const TWordsArray& Media) {
    std::vector<int64_t> v;
    for (const TWordInfo& m : Media) v.push_back(m.DataOffset);
    return v;
}

void ExpectSortedAsTheQuicksort(TWordsArray Media, const std::string& What) {
    for (size_t i = 0; i < Media.size(); ++i) Media[i].DataOffset = static_cast<int64_t>(i);
    TWordsArray expected = Media;
    if (!expected.empty()) ReferenceSort(expected, 0, static_cast<int32_t>(expected.size()) - 1);
    SortMediaTable(Media);
    EXPECT_EQ(Order(Media), Order(expected)) << What;
}

// Names that collide under the collation in every way it knows: case (Apple, apple,
// APPLE), a precomposed letter against a letter and a combining mark (é, e + U+0301),
// names that differ only in case of a Polish letter (Łódź, łódź), and plain distinct ones.
TTable CollidingNames(size_t Count, unsigned Seed) {
    const std::u16string stems[] = {u"apple",
                                    u"Apple",
                                    u"APPLE",
                                    u"caf\u00e9",
                                    u"cafe\u0301",
                                    u"CAF\u00c9",
                                    u"\u0141\u00f3d\u017a",
                                    u"\u0142\u00f3d\u017a",
                                    u"zebra",
                                    u"a",
                                    u"",
                                    u"\u017c\u00f3\u0142w"};
    std::mt19937 rng(Seed);
    std::uniform_int_distribution<size_t> pick(0, std::size(stems) - 1);
    std::uniform_int_distribution<int> suffix(0, 3);
    TTable media;
    for (size_t i = 0; i < Count; ++i) {
        const std::u16string& stem = stems[pick(rng)];
        media.Add(stem + std::u16string(static_cast<size_t>(suffix(rng)), u's'));
    }
    return media;
}

TEST(MediaSort, EqualNamesEndWhereTheQuicksortPutsThem) {
    const struct {
        size_t Count;
        unsigned Seed;
    } tables[] = {{0, 1}, {1, 1}, {2, 3}, {3, 4}, {10, 5}, {11, 6}, {257, 7}, {5000, 8}};
    for (const auto& t : tables)
        ExpectSortedAsTheQuicksort(CollidingNames(t.Count, t.Seed).Records,
                                   std::to_string(t.Count) + " names");
}

TEST(MediaSort, OrderedAndReversedTables) {
    TTable table;
    for (int i = 0; i < 3000; ++i) table.Add(u"w" + Utf8ToWide(std::to_string(100000 + i)));
    table.Add(u"W" + std::u16string(table.Records[1499].Name.substr(1)));
    TWordsArray media = table.Records;
    media.pop_back();
    ExpectSortedAsTheQuicksort(media, "ascending");
    std::reverse(media.begin(), media.end());
    ExpectSortedAsTheQuicksort(media, "descending");
    // Ascending but for one pair of equal names: not strictly ascending, so sorted.
    std::reverse(media.begin(), media.end());
    media[1500].Name = table.Records.back().Name;
    ExpectSortedAsTheQuicksort(media, "ascending with one equal pair");
}

// The compiled dictionaries of the program's folder, when ./run.sh has made them.
class CompiledMedia : public ::testing::TestWithParam<const char*> {
  protected:
    // The media records in file order, read as the format lays them out.
    static TTable FileOrder(const std::string& FileName) {
        using namespace dicformat;
        TXORFileStream s(FileName, fmOpenRead);
        uint8_t header[kHeaderSize];
        s.ReadBuffer(header, kHeaderSize);
        const int32_t headwords = GetLE<int32_t>(header + kHeaderHeadwordCount);
        const int64_t base = GetLE<int64_t>(header + kHeaderBaseOffset);
        const int32_t media = GetLE<int32_t>(header + kHeaderMediaCount);
        TTable table;
        for (int32_t i = 0; i < headwords + media; ++i) {
            uint8_t rec[kRecordSize];
            s.ReadBuffer(rec, kRecordSize);
            std::vector<uint8_t> name(GetLE<uint16_t>(rec + kRecordNameLength));
            s.ReadBuffer(name.data(), static_cast<int32_t>(name.size()));
            if (i < headwords) continue;
            std::u16string n;
            for (size_t k = 0; k + 1 < name.size(); k += 2)
                n += static_cast<char16_t>(GetLE<uint16_t>(&name[k]));
            table.Add(std::move(n));
            table.Records.back().DataOffset = base + GetLE<int64_t>(rec + kRecordDataOffset);
            table.Records.back().DataSize = GetLE<uint16_t>(rec + kRecordDataSize);
        }
        return table;
    }
};

TEST_P(CompiledMedia, OpenedInTheQuicksortsOrder) {
    const std::string file = std::string(PROGRAM_FOLDER) + "/" + GetParam();
    if (!std::filesystem::exists(file)) GTEST_SKIP() << file << " not compiled (./run.sh)";
    const TTable table = FileOrder(file);
    TWordsArray expected = table.Records;
    ASSERT_FALSE(expected.empty());
    ReferenceSort(expected, 0, static_cast<int32_t>(expected.size()) - 1);
    TMeroltDictionary d(file);
    EXPECT_EQ(Order(d.Media()), Order(expected));

    // The same names in an order no compiler writes, so that every comparison counts.
    TWordsArray shuffled = table.Records;
    std::shuffle(shuffled.begin(), shuffled.end(), std::mt19937(42));
    ExpectSortedAsTheQuicksort(shuffled, std::string(GetParam()) + " shuffled");
}

INSTANTIATE_TEST_SUITE_P(Files, CompiledMedia, ::testing::Values("ang_pl.dic", "pl_ang.dic"),
                         [](const auto& Info) { return std::string(Info.param).substr(0, 6); });

}  // namespace
}  // namespace merolt
