// The index reader: records taken from a mapping of the file read as the same records
// through the stream, and fail where it fails.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "dictionary/Exceptions.h"
#include "dictionary/FileMapping.h"
#include "dictionary/IndexReader.h"
#include "tests/common/TempDir.h"
#include "tests/dictionary/DicFixtures.h"

namespace merolt {
namespace {

using test::TRawDic;

// What reading Count records from position 40 on gave: each record as text, or the error
// and where it left the stream.
struct TRead {
    std::vector<std::string> Records;
    bool Failed = false;
    int64_t PositionAfterError = -1;
    bool operator==(const TRead&) const = default;
};

TRead ReadRecords(TXORFileStream& Stream, const TFileMapping& Mapping, int32_t Count,
                  bool Headwords) {
    TRead r;
    Stream.SetPosition(40);
    TNamePool names;
    try {
        TIndexReader index(Stream, Mapping);
        for (int32_t i = 0; i < Count; ++i) {
            TWordInfo w;
            index.ReadRecord(w, names, 1000, Headwords);
            std::string text;
            for (char16_t c : w.Name) text += std::to_string(c) + ",";
            text += "|" + std::to_string(w.DataOffset) + "|" + std::to_string(w.DataSize) + "|" +
                    std::to_string(w.SearchOffset) + "|" + std::to_string(w.SearchSize);
            r.Records.push_back(text);
        }
    } catch (const EReadError& e) {
        EXPECT_EQ(e.Message(), "Stream read error");
        r.Failed = true;
        r.PositionAfterError = Stream.Position();
    }
    return r;
}

struct TTableCase {
    const char* What;
    std::function<TRawDic()> Make;
    int32_t Count;  // records read
    bool Fails;
    friend void PrintTo(const TTableCase& C, std::ostream* Os) { *Os << C.What; }
};

TRawDic ManyRecords(int Count) {
    // Names of varying length: about 600 KB of index, so the reader crosses its blocks
    // with records cut at their edges.
    TRawDic raw;
    raw.Header(Count, 0, 0);
    for (int i = 0; i < Count; ++i)
        raw.Record(std::u16string(static_cast<size_t>(i % 23), char16_t(u'a' + i % 26)) + u"ż",
                   i * 7, -i, static_cast<uint16_t>(i), static_cast<uint16_t>(i * 3));
    return raw;
}

const TTableCase kTables[] = {
    {"one record", [] { return TRawDic().Header(1, 0, 0).Record(u"słowo", 5, 9, 3, 4); }, 1, false},
    {"odd and empty names",
     [] {
         return TRawDic()
             .Header(3, 0, 0)
             .Record({'a', 0, 'X'}, 0, 0, 0, 0, 3)
             .Record(std::vector<uint8_t>{}, 0, 0, 0, 0, 0)
             .Record(u"bc", 1);
     },
     3, false},
    {"offsets that wrap",
     [] { return TRawDic().Header(1, 0, 0).Record(u"w", INT64_MAX, INT64_MIN, 65535, 65535); }, 1,
     false},
    {"the longest name",
     [] {
         return TRawDic()
             .Header(3, 0, 0)
             .Record(u"a", 0)
             .Record(std::u16string(32767, u'x'), 1)
             .Record(u"tail", 2);
     },
     3, false},
    {"records across blocks", [] { return ManyRecords(20000); }, 20000, false},
    {"cut in a fixed part",
     [] {
         TRawDic raw = TRawDic().Header(2, 0, 0).Record(u"a", 0).Record(u"b", 0);
         raw.Bytes.resize(raw.Size() - 20);
         return raw;
     },
     2, true},
    {"cut in a name",
     [] {
         TRawDic raw = TRawDic().Header(2, 0, 0).Record(u"a", 0).Record(u"bcd", 0);
         raw.Bytes.resize(raw.Size() - 1);
         return raw;
     },
     2, true},
    {"name length past the end",
     [] {
         return TRawDic().Header(1, 0, 0).Record({'a', 0}, 0, 0, 0, 0, 60000);
     },
     1, true},
    {"cut after many records",
     [] {
         TRawDic raw = ManyRecords(12000);
         raw.Bytes.resize(raw.Size() - 3);
         return raw;
     },
     12000, true},
};

class IndexReaderTable : public ::testing::TestWithParam<TTableCase> {
  protected:
    test::TTempDir Dir;
};

TEST_P(IndexReaderTable, MappingReadsAsTheStream) {
    const std::string name = Dir.File("d.dic");
    test::WriteScrambled(name, GetParam().Make().Bytes);
    for (bool headwords : {true, false}) {
        TXORFileStream stream(name, fmOpenRead);
        const TFileMapping mapping(stream);
        ASSERT_TRUE(mapping);
        const TRead throughStream =
            ReadRecords(stream, TFileMapping(), GetParam().Count, headwords);
        const TRead fromMapping = ReadRecords(stream, mapping, GetParam().Count, headwords);
        EXPECT_EQ(throughStream.Failed, GetParam().Fails);
        EXPECT_EQ(fromMapping, throughStream);
        if (GetParam().Fails) {
            EXPECT_EQ(fromMapping.PositionAfterError, stream.GetSize());
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Files, IndexReaderTable, ::testing::ValuesIn(kTables),
                         [](const auto& info) {
                             std::string n = info.param.What;
                             for (char& c : n)
                                 if (c == ' ') c = '_';
                             return n;
                         });

TEST(IndexReaderTest, TakesTheBytesFromTheMapping) {
    // Two files of one size: the stream reads the second, the mapping maps the first.
    test::TTempDir dir;
    test::WriteScrambled(dir.File("a.dic"), TRawDic().Header(1, 0, 0).Record(u"mapped", 1).Bytes);
    test::WriteScrambled(dir.File("b.dic"), TRawDic().Header(1, 0, 0).Record(u"stream", 2).Bytes);
    TXORFileStream mapped(dir.File("a.dic"), fmOpenRead);
    TXORFileStream stream(dir.File("b.dic"), fmOpenRead);
    const TFileMapping mapping(mapped);
    const TRead r = ReadRecords(stream, mapping, 1, true);
    ASSERT_EQ(r.Records.size(), 1u);
    EXPECT_EQ(r.Records[0], ReadRecords(mapped, TFileMapping(), 1, true).Records[0]);
}

TEST(IndexReaderTest, FileCutShorterThanItsMappingGivesReadError) {
    test::TTempDir dir;
    const std::string name = dir.File("d.dic");
    test::WriteScrambled(name, ManyRecords(12000).Bytes);
    TXORFileStream stream(name, fmOpenRead);
    const TFileMapping mapping(stream);
    std::filesystem::resize_file(name, 300 * 1024);
    const TRead r = ReadRecords(stream, mapping, 12000, true);
    EXPECT_TRUE(r.Failed);
    EXPECT_EQ(r.PositionAfterError, 300 * 1024);
    EXPECT_GT(r.Records.size(), 1000u);
}

}  // namespace
}  // namespace merolt
