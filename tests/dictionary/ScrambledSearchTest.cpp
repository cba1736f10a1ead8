// The search on stored bytes against the plain search, and the full-text search that uses
// it over texts at every position mod 30 of the file.

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "dictionary/CodePage.h"
#include "dictionary/MeroltDictionary.h"
#include "dictionary/ScrambledSearch.h"
#include "dictionary/WordList.h"
#include "dictionary/XORFileStream.h"
#include "tests/common/TempDir.h"
#include "tests/dictionary/DicFixtures.h"
#include "util/LittleEndian.h"

namespace merolt {
namespace {

// Text stored at file position Position, followed by After, as a file holds them.
std::vector<uint8_t> Stored(std::u16string_view Text, std::u16string_view After, int64_t Position) {
    std::vector<uint8_t> bytes;
    for (const char16_t c : Text) AppendLE<uint16_t>(bytes, c);
    for (const char16_t c : After) AppendLE<uint16_t>(bytes, c);
    Scramble(bytes, Position);
    return bytes;
}

// Every phrase at every position mod 30 (so at even and odd ones), in texts long and short enough
// to take both the vector loop and its end, with the phrase's units split or overlapping.
TEST(ScrambledSearch, FindsWhatThePlainSearchFindsAtEveryPosition) {
    std::mt19937 rng(5);
    const std::u16string letters = u"przeź z\n\u7a00\u0170";
    std::uniform_int_distribution<size_t> letter(0, letters.size() - 1), length(0, 70);
    std::vector<std::u16string> texts = {u"",       u"p",         u"przez",
                                         u"aprzez", u"przeprzez", u"\u7a70\u657a\u7a00"};
    for (int i = 0; i < 60; ++i) {
        std::u16string text;
        for (size_t n = length(rng); n > 0; --n) text += letters[letter(rng)];
        texts.push_back(text);
    }
    const std::u16string phrases[] = {u"p",      u"przez",  u"z ",     u"zz",       u"ź",
                                      u"\u7a00", u"\u7a70", u"prz\nz", u"przeprzez"};
    // Every scan this processor can run.
    using TScan = TScrambledPhrase::TScan;
    std::vector<TScan> scans;
    for (const TScan scan : {TScan::Portable, TScan::Sse2, TScan::Avx2})
        if (TScrambledPhrase::Available(scan)) scans.push_back(scan);
    EXPECT_GE(scans.size(), 1u);
    for (const std::u16string& phrase : phrases) {
        const TScrambledPhrase scrambled(phrase);
        for (const std::u16string& text : texts) {
            const size_t expected = std::u16string_view(text).find(phrase);
            for (int64_t position = 0; position < 30; ++position) {
                // The text alone, then with the file going on after it.
                for (const std::u16string_view after : {u"", u"przez przez przez przez"}) {
                    const std::vector<uint8_t> s = Stored(text, after, position);
                    EXPECT_EQ(scrambled.Find(s.data(), text.size(), position, s.size()), expected)
                        << WideToUtf8(phrase) << " in \"" << WideToUtf8(text) << "\" at "
                        << position << " followed by " << after.size();
                    for (const TScan scan : scans)
                        EXPECT_EQ(
                            scrambled.FindWith(scan, s.data(), text.size(), position, s.size()),
                            expected)
                            << "scan " << static_cast<int>(scan);
                }
            }
        }
    }
}

TEST(ScrambledSearch, UnitsAreUnscrambledAtTheirPositions) {
    const std::u16string text = u"aąb\u7a00\uffff";
    for (int64_t position = 0; position < 60; ++position) {
        const std::vector<uint8_t> s = Stored(text, u"", position);
        for (size_t i = 0; i < text.size(); ++i)
            EXPECT_EQ(TScrambledPhrase::UnitAt(s.data(), i, position), text[i]) << position;
    }
}

class ScrambledSearchFile : public ::testing::Test {
  protected:
    test::TTempDir Dir;
};

// Search texts laid one after another from every position mod 30, even and odd: a phrase
// whose start ends one text and whose end begins the next is no occurrence.
TEST_F(ScrambledSearchFile, TextsAtEveryPositionAndNoMatchAcrossTwoTexts) {
    const std::vector<std::u16string> texts = {u"kot przez", u"prz",           u"ez dom",
                                               u" przez",    u"zaprzez przez", u"przez"};
    const std::vector<AnsiString> expected = {"h0", "h3", "h5"};
    const std::string name = Dir.File("shift.dic");
    for (int64_t shift = 0; shift < 60; ++shift) {
        test::TRawDic raw;
        const int64_t start = 400 + shift;
        raw.Header(static_cast<int32_t>(texts.size()), 0, 0);
        int64_t at = start;
        for (size_t i = 0; i < texts.size(); ++i) {
            const auto size = static_cast<uint16_t>(2 * texts[i].size());
            raw.Record(u"h" + Utf8ToWide(std::to_string(i)), 0, at, 0, size);
            at += size;
        }
        raw.Bytes.resize(static_cast<size_t>(start));
        for (const std::u16string& t : texts) raw.Utf16(t);
        test::WriteScrambled(name, raw.Bytes);
        TMeroltDictionary d(name);
        TStringList list;
        EXPECT_EQ(d.SearchDefinitions(u"przez", list, nullptr), 0) << shift;
        EXPECT_EQ(list.Items, expected) << shift;
    }
}

}  // namespace
}  // namespace merolt
