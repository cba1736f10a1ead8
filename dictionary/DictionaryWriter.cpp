#include "dictionary/DictionaryWriter.h"

#include <algorithm>

#include "dictionary/AtomicSave.h"
#include "dictionary/CodePage.h"
#include "dictionary/Collation.h"
#include "dictionary/DicFormat.h"
#include "dictionary/Exceptions.h"
#include "dictionary/XORFileStream.h"
#include "util/LittleEndian.h"

namespace merolt {
namespace {

using namespace dicformat;

void PutUtf16LE(std::vector<uint8_t>& Out, std::u16string_view Text) {
    // resize, not reserve of the exact size: the vector keeps growing geometrically.
    const size_t at = Out.size();
    Out.resize(at + Text.size() * 2);
    for (size_t i = 0; i < Text.size(); ++i) PutLE<uint16_t>(&Out[at + 2 * i], Text[i]);
}

int64_t ByteSize(std::u16string_view Text) {
    return static_cast<int64_t>(Text.size()) * 2;
}

// The name in quotes, its line breaks and NULs written as \r, \n and \0 so that a message
// stays on one line.
std::string Quoted(std::u16string_view Name) {
    std::string shown = "\"";
    for (const char c : WideToUtf8(Name)) {
        if (c == '\r')
            shown += "\\r";
        else if (c == '\n')
            shown += "\\n";
        else if (c == '\0')
            shown += "\\0";
        else
            shown += c;
    }
    return shown + "\"";
}

// A headword or a media name is one line of the program's lists and of the notepad files
// (docs/dcn-format.md), where CR and LF end a line and NUL ends the text: such a name would
// come back as other words, or none.
void CheckOneLine(const char* What, std::u16string_view Name) {
    const size_t at = Name.find_first_of(std::u16string_view(u"\r\n\0", 3));
    if (at == std::u16string_view::npos) return;
    const char* kind = Name[at] == u'\r'   ? "a carriage return (CR)"
                       : Name[at] == u'\n' ? "a line feed (LF)"
                                           : "a NUL character";
    throw EDicWriteError(std::string(What) + " " + Quoted(Name.substr(0, 40)) + " holds " + kind);
}

}  // namespace

void TDictionaryWriter::AddHeadword(THeadwordSource Headword) {
    // The list holds 8-bit items: a letter it lacks would show as "?" and find nothing.
    Headword.Name = FoldToCodePage(Headword.Name);
    FHeadwords.push_back(std::move(Headword));
}

void TDictionaryWriter::AddMedia(TMediaSource Media) {
    FMedia.push_back(std::move(Media));
}

void TDictionaryWriter::SortHeadwords() {
    std::stable_sort(FHeadwords.begin(), FHeadwords.end(),
                     [](const THeadwordSource& a, const THeadwordSource& b) {
                         int c = WideCompareText(a.Name, b.Name);
                         if (c == 0) c = WideCompareStr(a.Name, b.Name);
                         return c < 0;
                     });
}

void TDictionaryWriter::CheckHeadword(const THeadwordSource& Headword) {
    const std::string limit =
        " is longer than " + std::to_string(kMaxTextBytes / 2) + " characters";
    if (ByteSize(Headword.Name) > kMaxTextBytes)
        throw EDicWriteError("Headword " + Quoted(Headword.Name.substr(0, 40)) + limit);
    CheckOneLine("Headword", Headword.Name);
    if (ByteSize(Headword.Entry) > kMaxTextBytes)
        throw EDicWriteError("Entry of " + Quoted(Headword.Name) + limit);
    if (ByteSize(Headword.Search) > kMaxTextBytes)
        throw EDicWriteError("Search text of " + Quoted(Headword.Name) + limit);
    if (Headword.Ranges.size() > static_cast<size_t>(kMaxRanges))
        throw EDicWriteError("Entry of " + Quoted(Headword.Name) + " has more than " +
                             std::to_string(kMaxRanges) + " sound ranges");
}

void TDictionaryWriter::CheckMedia(const TMediaSource& Media) {
    if (ByteSize(Media.Name) > kMaxTextBytes)
        throw EDicWriteError("Media name " + Quoted(Media.Name.substr(0, 40)) + " is longer than " +
                             std::to_string(kMaxTextBytes / 2) + " characters");
    CheckOneLine("Media name", Media.Name);
    if (Media.Data.size() > static_cast<size_t>(kMaxMediaBytes))
        throw EDicWriteError("Media item " + Quoted(Media.Name) + " is larger than " +
                             std::to_string(kMaxMediaBytes) + " bytes");
}

void TDictionaryWriter::Validate() const {
    for (const THeadwordSource& h : FHeadwords) CheckHeadword(h);
    for (const TMediaSource& m : FMedia) CheckMedia(m);
    if (FHeadwords.size() > INT32_MAX / kRecordSize || FMedia.size() > INT32_MAX / kRecordSize)
        throw EDicWriteError("Too many records");
}

void TDictionaryWriter::SaveToStream(TStream& Stream) const {
    Validate();
    // Layout: header, headword records, media records, then the data area with every
    // entry block, every search text (together, so the full-text search reads them in
    // one sweep) and every media item. Record offsets count from the data area.
    int64_t indexSize = kHeaderSize;
    for (const auto& h : FHeadwords) indexSize += kRecordSize + ByteSize(h.Name);
    for (const auto& m : FMedia) indexSize += kRecordSize + ByteSize(m.Name);
    const int64_t base = indexSize;

    std::vector<uint8_t> index;
    index.reserve(static_cast<size_t>(indexSize));
    index.resize(kHeaderSize);
    PutLE<int32_t>(&index[kHeaderHeadwordCount], static_cast<int32_t>(FHeadwords.size()));
    PutLE<int64_t>(&index[kHeaderBaseOffset], base);
    PutLE<int32_t>(&index[kHeaderMediaCount], static_cast<int32_t>(FMedia.size()));

    std::vector<uint8_t> blocks;
    std::vector<uint8_t> searches;
    std::vector<uint8_t> media;
    auto putRecord = [&](std::u16string_view Name, int64_t DataOffset, int64_t SearchOffset,
                         int64_t DataSize, int64_t SearchSize) {
        size_t at = index.size();
        index.resize(at + kRecordSize);
        PutLE<uint16_t>(&index[at + kRecordNameLength], static_cast<uint16_t>(ByteSize(Name)));
        PutLE<int64_t>(&index[at + kRecordDataOffset], DataOffset);
        PutLE<int64_t>(&index[at + kRecordSearchOffset], SearchOffset);
        PutLE<uint16_t>(&index[at + kRecordDataSize], static_cast<uint16_t>(DataSize));
        PutLE<uint16_t>(&index[at + kRecordSearchSize], static_cast<uint16_t>(SearchSize));
        PutUtf16LE(index, Name);
    };

    int64_t blocksSize = 0;
    for (const auto& h : FHeadwords)
        blocksSize += 4 + kRangeSize * static_cast<int64_t>(h.Ranges.size()) + ByteSize(h.Entry);
    int64_t searchesSize = 0;
    for (const auto& h : FHeadwords) searchesSize += ByteSize(h.Search);
    int64_t mediaSize = 0;
    for (const auto& m : FMedia) mediaSize += static_cast<int64_t>(m.Data.size());
    if (base + blocksSize + searchesSize + mediaSize > kMaxFileSize)
        throw EDicWriteError("The dictionary would be larger than 2 GiB");
    blocks.reserve(static_cast<size_t>(blocksSize));
    searches.reserve(static_cast<size_t>(searchesSize));
    media.reserve(static_cast<size_t>(mediaSize));

    for (const auto& h : FHeadwords) {
        const int64_t blockAt = static_cast<int64_t>(blocks.size());
        const int64_t searchAt = blocksSize + static_cast<int64_t>(searches.size());
        uint8_t count[4];
        PutLE<int32_t>(count, static_cast<int32_t>(h.Ranges.size()));
        blocks.insert(blocks.end(), count, count + 4);
        for (const TSoundRange& r : h.Ranges) {
            uint8_t range[kRangeSize];
            PutLE<uint16_t>(range, r.FromPos);
            PutLE<uint16_t>(range + 2, r.ToPos);
            blocks.insert(blocks.end(), range, range + kRangeSize);
        }
        PutUtf16LE(blocks, h.Entry);
        PutUtf16LE(searches, h.Search);
        putRecord(h.Name, blockAt, searchAt, ByteSize(h.Entry), ByteSize(h.Search));
    }
    for (const auto& m : FMedia) {
        const int64_t mediaAt = blocksSize + searchesSize + static_cast<int64_t>(media.size());
        media.insert(media.end(), m.Data.begin(), m.Data.end());
        putRecord(m.Name, mediaAt, 0, static_cast<int64_t>(m.Data.size()), 0);
    }

    Stream.SetPosition(0);
    for (const auto* part : {&index, &blocks, &searches, &media}) {
        // Written in pieces: a 32-bit count per write.
        size_t at = 0;
        while (at < part->size()) {
            auto n = static_cast<int32_t>(std::min<size_t>(part->size() - at, 1 << 20));
            Stream.WriteBuffer(part->data() + at, n);
            at += static_cast<size_t>(n);
        }
    }
}

void TDictionaryWriter::SaveToFile(const std::string& FileName) const {
    Validate();
    SaveFileAtomically(FileName, [this](const std::string& TempName) {
        TXORFileStream stream(TempName, fmCreate);
        SaveToStream(stream);
    });
}

}  // namespace merolt
