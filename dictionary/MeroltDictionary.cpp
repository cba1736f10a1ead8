#include "dictionary/MeroltDictionary.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <stdexcept>

#include "dictionary/Collation.h"
#include "dictionary/DicFormat.h"
#include "dictionary/Exceptions.h"
#include "dictionary/FileMapping.h"
#include "dictionary/IndexReader.h"
#include "dictionary/MediaSort.h"
#include "dictionary/ScrambledSearch.h"
#include "util/LittleEndian.h"

namespace merolt {
namespace {

using TCompare = int (*)(std::u16string_view, std::u16string_view);

constexpr std::u16string_view kNoDefinitionFor = u"Brak definicji dla słowa ";
constexpr std::u16string_view kNoDefinition = u"Brak definicji dla podanego słowa.";

// Sizes are 16-bit fields: no text is longer, and an odd last byte has room too.
constexpr size_t kMaxTextUnits = 65536 / 2;

// The first position of a non-empty Phrase in Text, as u16string::find gives it. Eight
// positions are tried at a time (a generic vector: SIMD where the processor has it): a
// position is a candidate when the code units under the phrase's first and last units
// both match, which few are, and only candidates are compared in full. The full-text
// search looks through every code unit of 36,000 search texts this way.
size_t FindPhrase(std::u16string_view Text, std::u16string_view Phrase) {
    using TLanes = uint16_t __attribute__((vector_size(16)));
    constexpr size_t kLanes = sizeof(TLanes) / sizeof(uint16_t);
    const size_t m = Phrase.size();
    if (m > Text.size()) return std::u16string_view::npos;
    const size_t end = Text.size() - m + 1;  // positions where the phrase fits
    // From a uint16_t, not a char16_t: a vector plus a char16_t crashes Debian's clang 14.
    const TLanes first = TLanes{} + static_cast<uint16_t>(Phrase[0]);
    const TLanes last = TLanes{} + static_cast<uint16_t>(Phrase[m - 1]);
    size_t i = 0;
    for (; i + kLanes <= end; i += kLanes) {
        TLanes atFirst, atLast;
        std::memcpy(&atFirst, Text.data() + i, sizeof atFirst);
        std::memcpy(&atLast, Text.data() + i + m - 1, sizeof atLast);
        const auto candidates = (atFirst == first) & (atLast == last);
        uint64_t any[2];
        std::memcpy(any, &candidates, sizeof any);
        if ((any[0] | any[1]) == 0) continue;
        int16_t lanes[kLanes];
        std::memcpy(lanes, &candidates, sizeof lanes);
        for (size_t j = 0; j < kLanes; ++j)
            if (lanes[j] != 0 && Text.compare(i + j, m, Phrase) == 0) return i + j;
    }
    for (; i < end; ++i)
        if (Text.compare(i, m, Phrase) == 0) return i;
    return std::u16string_view::npos;
}

AnsiString AsciiLower(AnsiString Text) {
    for (char& c : Text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return Text;
}

}  // namespace

TMeroltDictionary::TMeroltDictionary(const std::string& FileName)
    : FSounds(std::make_unique<TAttachedSounds>()) {
    FStream = std::make_unique<TXORFileStream>(FileName, fmOpenRead | fmShareDenyWrite);
    LoadIndex();
}

TMeroltDictionary::~TMeroltDictionary() = default;

void TMeroltDictionary::LoadIndex() {
    using namespace dicformat;
    FStream->SetPosition(0);
    uint8_t header[kHeaderSize];
    FStream->ReadBuffer(header, kHeaderSize);
    const int32_t headwordCount = GetLE<int32_t>(header + kHeaderHeadwordCount);
    const int64_t baseOffset = GetLE<int64_t>(header + kHeaderBaseOffset);
    const int32_t mediaCount = GetLE<int32_t>(header + kHeaderMediaCount);
    const int64_t fileSize = FStream->GetSize();

    // Each record takes at least its fixed part: a count the rest of the file cannot hold
    // (a damaged file, or one scrambled with another key) is refused before the table is
    // sized.
    auto checkCount = [&](int32_t Count, int64_t Position) {
        if (Count < 0) throw ERangeError();
        if (static_cast<int64_t>(Count) * kRecordSize > fileSize - Position) {
            FStream->Seek(0, TSeekOrigin::soEnd);
            throw EReadError();
        }
    };
    checkCount(headwordCount, kHeaderSize);
    FWordCount = headwordCount;
    FBaseOffset = baseOffset;
    FWordsStart = kHeaderSize;
    FMediaCount = mediaCount;
    FMediaLoaded = mediaCount == 0;

    // The media records are only walked through here, so that a file cut short among
    // them is refused on opening; LoadMedia reads them when they are needed.
    auto mapping = std::make_unique<TFileMapping>(*FStream);
    if (*mapping) {
        int64_t at = kHeaderSize;
        FRecordAt.reserve(static_cast<size_t>(headwordCount));
        WalkRecords(*mapping, at, headwordCount, &FRecordAt);
        checkCount(mediaCount, at);
        FMediaStart = at;
        WalkRecords(*mapping, at, mediaCount, nullptr);
        FIndexMapping = std::move(mapping);
        return;
    }
    // Where the file cannot be mapped, the headword table is read at once.
    FWords.assign(static_cast<size_t>(headwordCount), TWordInfo{});
    TIndexReader index(*FStream);
    for (TWordInfo& w : FWords) index.ReadRecord(w, FWordNames, baseOffset, true);
    FWordsLoaded = true;
    checkCount(mediaCount, index.Position());
    FMediaStart = index.Position();
    for (int32_t j = 0; j < mediaCount; ++j) index.SkipRecord();
}

void TMeroltDictionary::WalkRecords(const TFileMapping& Mapping, int64_t& Position, int32_t Count,
                                    std::vector<int64_t>* At) {
    using namespace dicformat;
    const int64_t size = static_cast<int64_t>(Mapping.Size());
    for (int32_t i = 0; i < Count; ++i) {
        int64_t next = size;
        if (Position <= size - kRecordSize) {
            const uint8_t* length = Mapping.Stored(Position + kRecordNameLength, 2);
            __builtin_prefetch(length + 512);
            next = Position + kRecordSize +
                   (UnscrambleByte(length[0], Position) | UnscrambleByte(length[1], Position + 1)
                                                              << 8);
        }
        if (next > size || Position > size - kRecordSize) {
            FStream->Seek(0, TSeekOrigin::soEnd);
            throw EReadError();
        }
        if (At != nullptr) At->push_back(Position);
        Position = next;
    }
}

TWordsArray TMeroltDictionary::ReadTable(int64_t Start, int32_t Count, TNamePool& Names,
                                         bool Headwords, const TFileMapping& Mapping) const {
    TWordsArray table(static_cast<size_t>(Count));
    FStream->SetPosition(Start);
    TIndexReader index(*FStream, Mapping);
    Names.Clear();
    for (TWordInfo& w : table) index.ReadRecord(w, Names, FBaseOffset, Headwords);
    return table;
}

void TMeroltDictionary::LoadWords() const {
    if (FWordsLoaded) return;
    // The opening walked these records in the mapping: its pages are in memory already.
    const TFileMapping none;
    FWords =
        ReadTable(FWordsStart, FWordCount, FWordNames, true, FIndexMapping ? *FIndexMapping : none);
    FWordsLoaded = true;
    FIndexMapping.reset();
    FRecordAt = {};
}

void TMeroltDictionary::KeepToTheFile() const {
    // A file made shorter in place since it was mapped would fault where its pages were:
    // the table is then read through the stream, which raises EReadError for a cut index.
    if (!FWordsLoaded && FStream->GetSize() < static_cast<int64_t>(FIndexMapping->Size()))
        LoadWords();
}

const TWordsArray& TMeroltDictionary::Words() const {
    LoadWords();
    return FWords;
}

TWordInfo TMeroltDictionary::Word(int32_t Index) const {
    if (FWordsLoaded) return FWords[static_cast<size_t>(Index)];
    const int64_t at = FRecordAt[static_cast<size_t>(Index)];
    uint8_t fixed[dicformat::kRecordSize];
    UnscrambleCopy(fixed, FIndexMapping->Stored(at, sizeof fixed), sizeof fixed, at);
    TWordInfo w;
    ParseRecord(fixed, w, FBaseOffset, true);
    return w;
}

std::u16string_view TMeroltDictionary::Name(int32_t Index, std::u16string& Scratch) const {
    if (FWordsLoaded) return FWords[static_cast<size_t>(Index)].Name;
    const int64_t at = FRecordAt[static_cast<size_t>(Index)];
    const uint8_t* stored = FIndexMapping->Stored(at, dicformat::kRecordSize);
    const size_t units = static_cast<size_t>(UnscrambleByte(stored[0], at) |
                                             UnscrambleByte(stored[1], at + 1) << 8) /
                         2;
    const int64_t nameAt = at + dicformat::kRecordSize;
    Scratch.resize(units);
    UnscrambleCopy(reinterpret_cast<uint8_t*>(Scratch.data()),
                   FIndexMapping->Stored(nameAt, 2 * units), 2 * units, nameAt);
    if constexpr (std::endian::native != std::endian::little) {
        for (char16_t& c : Scratch) c = GetLE<uint16_t>(reinterpret_cast<const uint8_t*>(&c));
    }
    return Scratch;
}

void TMeroltDictionary::LoadMedia() const {
    if (FMediaLoaded) return;
    TWordsArray media = ReadTable(FMediaStart, FMediaCount, FMediaNames, false, TFileMapping());
    SortMediaTable(media);
    FMedia = std::move(media);
    FMediaLoaded = true;
}

const TWordsArray& TMeroltDictionary::Media() const {
    LoadMedia();
    return FMedia;
}

int32_t TMeroltDictionary::Search(std::u16string_view Text, TCompare Compare) const {
    KeepToTheFile();
    std::u16string scratch;
    int32_t s = 0;
    int32_t e = WordCount() - 1;
    for (;;) {
        const int32_t n = e - s;
        if (n <= 9) {
            // Headword e itself is never compared: it is the answer when nothing before
            // it qualifies.
            int32_t i = s;
            while (i < e && Compare(Name(i, scratch).substr(0, Text.size()), Text) < 0) ++i;
            return i;
        }
        const int32_t m = s + n / 2;
        const int c = Compare(Name(m, scratch), Text);
        if (c > 0)
            e = m;
        else if (c < 0)
            s = m;
        else
            return m;
    }
}

int32_t TMeroltDictionary::FindWord(std::u16string_view Text) const {
    if (Text.empty() || FWordCount == 0) return -1;
    return Search(NormalizeNFC(Text), &WideCompareText);
}

int32_t TMeroltDictionary::FindWordCase(std::u16string_view Text) const {
    if (Text.empty() || FWordCount == 0) return -1;
    return Search(NormalizeNFC(Text), &WideCompareStr);
}

int32_t TMeroltDictionary::FillWordList(std::u16string_view Text, TStrings& List,
                                        bool Refill) const {
    TUpdateGuard update(List);
    const int32_t r = FindWord(Text);
    if (Refill) {
        List.Clear();
        std::u16string scratch;
        if (r != -1 && WideCompareText(Name(r, scratch), Text) == 0) {
            List.Add(WideToAnsi(Name(r, scratch)));
        } else {
            for (const TWordInfo& w : Words()) List.Add(WideToAnsi(w.Name));
        }
    }
    return r;
}

std::u16string TMeroltDictionary::GetDefinition(std::u16string_view Text) {
    const int32_t i = FindWord(Text);
    std::u16string scratch;
    if (i != -1 && WideCompareText(Name(i, scratch), Text) == 0) return ReadDefinition(i);
    // The message is made as 8-bit text, so a character the code page lacks shows as "?".
    return AnsiToWide(WideToAnsi(kNoDefinitionFor) + WideToAnsi(Text));
}

std::u16string TMeroltDictionary::GetDefinitionCase(std::u16string_view Text) {
    const int32_t i = FindWordCase(Text);
    std::u16string scratch;
    if (i != -1 && WideCompareStr(Name(i, scratch), Text) == 0) return ReadDefinition(i);
    return AnsiToWide(WideToAnsi(kNoDefinitionFor) + WideToAnsi(Text));
}

std::u16string TMeroltDictionary::GetDefinitionAt(int32_t Index) {
    if (Index < 0 || Index >= WordCount()) return std::u16string(kNoDefinition);
    return ReadDefinition(Index);
}

std::u16string TMeroltDictionary::GetWord(int32_t Index) const {
    if (Index < 0 || Index >= WordCount()) return {};
    KeepToTheFile();
    std::u16string scratch;
    return std::u16string(Name(Index, scratch));
}

void TMeroltDictionary::ReadText(int64_t Size, std::u16string& Text) {
    // Sizes are 16-bit fields, so a text is at most 65535 bytes: read whole, never into a
    // fixed buffer. The bytes go straight into the code units (an odd last byte into a
    // spare one, then dropped); the full-text search reads 36,000 texts this way.
    Text.resize(static_cast<size_t>(Size + 1) / 2);
    FStream->ReadBuffer(Text.data(), static_cast<int32_t>(Size));
    Text.resize(static_cast<size_t>(Size) / 2);
    if constexpr (std::endian::native != std::endian::little) {
        for (char16_t& c : Text) c = GetLE<uint16_t>(reinterpret_cast<const uint8_t*>(&c));
    }
}

std::u16string TMeroltDictionary::ReadDefinition(int32_t Index) {
    KeepToTheFile();
    const TWordInfo w = Word(Index);
    FStream->SetPosition(w.DataOffset);
    FSounds->LoadFromStream(*FStream);
    std::u16string text;
    ReadText(w.DataSize, text);
    return text;
}

std::u16string TMeroltDictionary::ReadSearchText(int32_t Index) {
    std::u16string buffer(kMaxTextUnits, u'\0');
    return std::u16string(ReadSearchText(Index, buffer, TFileMapping()));
}

std::u16string_view TMeroltDictionary::ReadSearchText(int32_t Index, std::u16string& Buffer,
                                                      const TFileMapping& Mapping) {
    if (Index < 0 || Index >= WordCount()) throw std::out_of_range("no headword at the index");
    KeepToTheFile();
    const TWordInfo w = Word(Index);
    if (Mapping) {
        Mapping.Read(w.SearchOffset, Buffer.data(), static_cast<size_t>(w.SearchSize));
    } else {
        FStream->SetPosition(w.SearchOffset);
        FStream->ReadBuffer(Buffer.data(), static_cast<int32_t>(w.SearchSize));
    }
    const std::u16string_view text(Buffer.data(), static_cast<size_t>(w.SearchSize) / 2);
    if constexpr (std::endian::native != std::endian::little) {
        for (size_t k = 0; k < text.size(); ++k)
            Buffer[k] = GetLE<uint16_t>(reinterpret_cast<const uint8_t*>(&Buffer[k]));
    }
    return text;
}

int32_t TMeroltDictionary::SearchDefinitions(std::u16string_view Text, TStrings& List,
                                             const TProgressEvent& Progress) {
    const std::u16string phrase = NormalizeNFC(Text);
    int32_t r = -1;
    TUpdateGuard update(List);
    List.Clear();
    std::u16string buffer;
    KeepToTheFile();
    const TFileMapping mapping(*FStream);
    // Only the first occurrence counts, and only at the start of a word.
    auto startsAWord = [](char16_t Before) {
        return Before == u'\n' || Before == u'\r' || Before == u' ';
    };
    auto found = [&](int32_t Index) {
        if (r == -1) r = Index;
        std::u16string scratch;
        List.Add(WideToAnsi(Name(Index, scratch)));
    };
    if (mapping && !phrase.empty()) {
        // The texts are searched as they lie in the mapping, scrambled.
        const TScrambledPhrase scrambled(phrase);
        for (int32_t i = 0; i < WordCount(); ++i) {
            if (Progress) Progress(i);
            const TWordInfo w = Word(i);
            const size_t units = static_cast<size_t>(w.SearchSize) / 2;
            const uint8_t* s = mapping.Stored(w.SearchOffset, static_cast<size_t>(w.SearchSize));
            const size_t p = scrambled.Find(s, units, w.SearchOffset, mapping.From(w.SearchOffset));
            if (p != std::u16string::npos &&
                (p == 0 || startsAWord(TScrambledPhrase::UnitAt(s, p - 1, w.SearchOffset))))
                found(i);
        }
        return r;
    }
    // One buffer for every search text of the scan, as large as a text can be: it is
    // never resized, so no text costs filling it first.
    buffer.assign(kMaxTextUnits, u'\0');
    for (int32_t i = 0; i < WordCount(); ++i) {
        if (Progress) Progress(i);
        const std::u16string_view s = ReadSearchText(i, buffer, mapping);
        if (phrase.empty()) continue;
        const size_t p = FindPhrase(s, phrase);
        if (p != std::u16string::npos && (p == 0 || startsAWord(s[p - 1]))) found(i);
    }
    return r;
}

int32_t TMeroltDictionary::FindMedia(std::string_view Name) const {
    if (Name.empty() || FMediaCount == 0) return -1;
    LoadMedia();
    const std::u16string name = AnsiToWide(Name);
    int32_t s = 0;
    int32_t e = static_cast<int32_t>(FMedia.size()) - 1;
    for (;;) {
        const int32_t n = e - s;
        if (n <= 9) {
            int32_t i = s;
            while (i < e && WideCompareText(FMedia[i].Name, name) != 0) ++i;
            return i;
        }
        const int32_t m = s + n / 2;
        const int c = WideCompareText(FMedia[m].Name, name);
        if (c > 0)
            e = m;
        else if (c < 0)
            s = m;
        else
            return m;
    }
}

bool TMeroltDictionary::ExtractMedia(std::string_view Name, TMemoryStream* Stream, bool CheckOnly) {
    const int32_t i = FindMedia(Name);
    if (i == -1) return false;
    // The collation found the nearest name; the match is confirmed byte for byte, with
    // only the case of ASCII letters ignored.
    const TWordInfo& m = FMedia[i];
    if (AsciiLower(WideToAnsi(m.Name)) != AsciiLower(AnsiString(Name))) return false;
    if (CheckOnly || Stream == nullptr) return true;
    Stream->Clear();
    FStream->SetPosition(m.DataOffset);
    Stream->CopyFrom(*FStream, m.DataSize);
    return true;
}

}  // namespace merolt
