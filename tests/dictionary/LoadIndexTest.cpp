// Opening a dictionary file: the header and records, the media order, and what damaged
// files give.

#include <gtest/gtest.h>

#include <functional>

#include "dictionary/Collation.h"
#include "dictionary/DictionaryWriter.h"
#include "dictionary/Exceptions.h"
#include "dictionary/MeroltDictionary.h"
#include "tests/common/TempDir.h"
#include "tests/dictionary/DicFixtures.h"

namespace merolt {
namespace {

using test::TRawDic;

class LoadIndexTest : public ::testing::Test {
  protected:
    test::TTempDir Dir;
    std::string Name = Dir.File("d.dic");

    std::unique_ptr<TMeroltDictionary> Open(const TRawDic& Raw) {
        test::WriteScrambled(Name, Raw.Bytes);
        return std::make_unique<TMeroltDictionary>(Name);
    }
};

TEST_F(LoadIndexTest, EmptyFileTablesLoad) {
    auto d = Open(TRawDic().Header(0, 0, 0));
    EXPECT_EQ(d->WordCount(), 0);
    EXPECT_TRUE(d->Media().empty());
    EXPECT_EQ(d->FindWord(u"a"), -1);
    EXPECT_EQ(d->FindMedia("a"), -1);
    EXPECT_EQ(d->GetDefinitionAt(0), u"Brak definicji dla podanego słowa.");
    EXPECT_EQ(d->GetDefinition(u"a"), u"Brak definicji dla słowa a");
    TStringList list;
    EXPECT_EQ(d->FillWordList(u"", list, true), -1);
    EXPECT_TRUE(list.Items.empty());
}

TEST_F(LoadIndexTest, OddAndEmptyNameLengths) {
    // "a" plus a stray byte (length 3), then an empty name, then "bc".
    auto d = Open(TRawDic()
                      .Header(3, 0, 0)
                      .Record({'a', 0, 'X'}, 0, 0, 0, 0, 3)
                      .Record(std::vector<uint8_t>{}, 0, 0, 0, 0, 0)
                      .Record(u"bc", 0));
    ASSERT_EQ(d->WordCount(), 3);
    EXPECT_EQ(d->GetWord(0), u"a");
    EXPECT_EQ(d->GetWord(1), u"");
    EXPECT_EQ(d->GetWord(2), u"bc");
}

TEST_F(LoadIndexTest, OffsetsAreBasePlusRecord) {
    TRawDic raw;
    raw.Header(1, 40, 0).Record(u"w", 100, 110, 4, 2);
    raw.Bytes.resize(140);
    raw.Int32(0).Utf16(u"ok");  // entry block at 140: no ranges, "ok"
    raw.Bytes.resize(150);
    raw.Utf16(u"s");  // search text at 150
    auto d = Open(raw);
    EXPECT_EQ(d->Words()[0].DataOffset, 140);
    EXPECT_EQ(d->Words()[0].SearchOffset, 150);
    EXPECT_EQ(d->GetDefinitionAt(0), u"ok");
    EXPECT_EQ(d->ReadSearchText(0), u"s");
}

TEST_F(LoadIndexTest, MediaAreSortedByNameIgnoringCase) {
    TRawDic raw;
    raw.Header(0, 0, 3)
        .Record(u"bed", 1, 77, 1, 9)
        .Record(u"Apple", 2, 0, 1)
        .Record(u"cat", 3, 0, 1);
    auto d = Open(raw);
    ASSERT_EQ(d->Media().size(), 3u);
    EXPECT_EQ(d->Media()[0].Name, u"Apple");
    EXPECT_EQ(d->Media()[1].Name, u"bed");
    EXPECT_EQ(d->Media()[2].Name, u"cat");
    // A media record's search fields mean nothing.
    EXPECT_EQ(d->Media()[1].SearchOffset, 0);
    EXPECT_EQ(d->Media()[1].SearchSize, 0);
    EXPECT_EQ(d->Media()[1].DataOffset, 1);
}

TEST_F(LoadIndexTest, MediaSortHandlesManyEqualAndReversedNames) {
    TRawDic raw;
    raw.Header(0, 0, 300);
    for (int i = 299; i >= 0; --i) {
        std::u16string n = (i % 3 == 0) ? u"same"
                                        : u"n" + std::u16string(1, char16_t(u'a' + i % 26)) +
                                              std::u16string(1, char16_t(u'a' + i / 26));
        raw.Record(n, i);
    }
    auto d = Open(raw);
    for (size_t i = 1; i < d->Media().size(); ++i)
        EXPECT_LE(WideCompareText(d->Media()[i - 1].Name, d->Media()[i].Name), 0) << i;
}

TEST_F(LoadIndexTest, LongNamesAndTextsAreReadWhole) {
    // Names and texts above the usual 24098-byte limit are still read in full.
    const std::u16string longName(20000, u'x');
    TRawDic raw;
    raw.Header(1, 0, 0).Record(longName, 0, 0, 60000, 0);
    const int64_t block = static_cast<int64_t>(raw.Size());
    raw.Int32(0).Utf16(std::u16string(30000, u'y'));
    // Point the record at the block.
    PutLE<int64_t>(&raw.Bytes[40 + 8], block);
    auto d = Open(raw);
    EXPECT_EQ(d->GetWord(0), longName);
    EXPECT_EQ(d->GetDefinitionAt(0), std::u16string(30000, u'y'));
}

// The corruption table: each damaged header gives its exact error, without a crash and
// without sizing a table the file cannot hold.
struct TDamageCase {
    const char* What;
    int32_t Headwords;
    int32_t Media;
    const char* Message;
    friend void PrintTo(const TDamageCase& C, std::ostream* Os) { *Os << C.What; }
};

class DamagedHeader : public LoadIndexTest, public ::testing::WithParamInterface<TDamageCase> {};

TEST_P(DamagedHeader, GivesItsError) {
    TRawDic raw;
    raw.Header(GetParam().Headwords, 0, GetParam().Media).Record(u"a", 0).Record(u"b", 0);
    test::WriteScrambled(Name, raw.Bytes);
    try {
        TMeroltDictionary d(Name);
        FAIL() << "opened";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), GetParam().Message);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, DamagedHeader,
    ::testing::Values(TDamageCase{"negative headwords", -1, 0, "Range check error"},
                      TDamageCase{"negative media", 1, -5, "Range check error"},
                      TDamageCase{"headwords past the end", 3, 0, "Stream read error"},
                      TDamageCase{"huge headwords", 0x7FFFFFFF, 0, "Stream read error"},
                      TDamageCase{"huge media", 2, 1'000'000'000, "Stream read error"},
                      TDamageCase{"media past the end", 1, 2, "Stream read error"}),
    [](const auto& info) {
        std::string n = info.param.What;
        for (char& c : n)
            if (c == ' ') c = '_';
        return n;
    });

TEST_F(LoadIndexTest, FileCutAnywhereInTheIndexGivesReadError) {
    TDictionaryWriter w = test::WordsWriter({u"alpha", u"beta"});
    w.AddMedia({u"snd", {1, 2, 3}});
    w.SaveToFile(Name);
    std::vector<uint8_t> plain;
    {
        TXORFileStream s(Name, fmOpenRead);
        plain.resize(static_cast<size_t>(s.GetSize()));
        s.ReadBuffer(plain.data(), static_cast<int32_t>(plain.size()));
    }
    const size_t indexEnd = 40 + 3 * 32 + 2 * (5 + 4 + 3);
    for (size_t cut = 0; cut < indexEnd; ++cut) {
        test::WriteScrambled(Name, {plain.begin(), plain.begin() + static_cast<long>(cut)});
        try {
            TMeroltDictionary d(Name);
            FAIL() << "opened at cut " << cut;
        } catch (const EReadError& e) {
            EXPECT_EQ(e.Message(), "Stream read error");
        }
    }
    // Cut in the data area: the index loads, and each read that passes the end raises.
    for (size_t cut = indexEnd; cut < plain.size(); ++cut) {
        test::WriteScrambled(Name, {plain.begin(), plain.begin() + static_cast<long>(cut)});
        TMeroltDictionary d(Name);
        TMemoryStream m;
        for (int i = 0; i < 2; ++i) {
            try {
                d.GetDefinitionAt(i);
            } catch (const EReadError&) {
            }
            try {
                d.ReadSearchText(i);
            } catch (const EReadError&) {
            }
        }
        try {
            d.ExtractMedia("snd", &m, false);
        } catch (const EReadError&) {
        }
    }
}

// Opening checks the index and reads headwords from a mapping of the file when they are
// needed: a file made shorter in place afterwards gives the read error, not a fault.
TEST_F(LoadIndexTest, FileCutShortAfterOpeningGivesReadError) {
    TDictionaryWriter w = test::WordsWriter({u"alpha", u"beta"});
    w.AddMedia({u"snd", {1, 2, 3}});
    const std::string whole = Dir.File("whole.dic");
    w.SaveToFile(whole);
    const size_t indexEnd = 40 + 3 * 32 + 2 * (5 + 4 + 3);
    using TQuery = std::function<void(TMeroltDictionary&)>;
    const TQuery queries[] = {
        [](TMeroltDictionary& d) { d.GetWord(1); },
        [](TMeroltDictionary& d) { d.FindWord(u"beta"); },
        [](TMeroltDictionary& d) { d.GetDefinition(u"beta"); },
        [](TMeroltDictionary& d) { d.GetDefinitionAt(0); },
        [](TMeroltDictionary& d) { d.ReadSearchText(0); },
        [](TMeroltDictionary& d) {
            TStringList list;
            d.SearchDefinitions(u"a", list, nullptr);
        },
    };
    auto copy = [&] {
        std::filesystem::copy_file(whole, Name, std::filesystem::copy_options::overwrite_existing);
    };
    for (const TQuery& query : queries) {
        copy();
        TMeroltDictionary d(Name);
        std::filesystem::resize_file(Name, 41);
        EXPECT_THROW(query(d), EReadError);
    }
    // Cut after the index, the headwords are still there.
    copy();
    TMeroltDictionary d(Name);
    std::filesystem::resize_file(Name, indexEnd);
    EXPECT_EQ(d.GetWord(1), u"beta");
    EXPECT_EQ(d.FindWord(u"beta"), 1);
    EXPECT_THROW(d.GetDefinitionAt(0), EReadError);
}

TEST_F(LoadIndexTest, FileOfAnotherKeyIsRefused) {
    test::WordsWriter({u"alpha", u"beta", u"gamma"}).SaveToFile(Name);
    std::vector<uint8_t> plain;
    {
        TXORFileStream s(Name, fmOpenRead);
        plain.resize(static_cast<size_t>(s.GetSize()));
        s.ReadBuffer(plain.data(), static_cast<int32_t>(plain.size()));
    }
    // Scrambled with a key that differs in its first character: the header's counts turn
    // to nonsense, which the reader refuses.
    std::string other(ScrambleKey);
    other[0] = '~';
    Scramble(plain, 0, MakeKeyTable(other));
    {
        TFileStream raw(Name, fmCreate);
        raw.WriteBuffer(plain.data(), static_cast<int32_t>(plain.size()));
    }
    EXPECT_THROW(TMeroltDictionary d(Name), EReadError);
}

TEST_F(LoadIndexTest, MissingFileNamesItsFullPath) {
    const auto old = std::filesystem::current_path();
    std::filesystem::current_path(Dir.Path());
    try {
        TMeroltDictionary d("pl_ang.dic");
        ADD_FAILURE() << "opened";
    } catch (const EFOpenError& e) {
        EXPECT_EQ(e.Message(),
                  "Cannot open file \"" + Dir.File("pl_ang.dic") + "\". No such file or directory");
    }
    std::filesystem::current_path(old);
}

}  // namespace
}  // namespace merolt
