#include "dictionary/IndexReader.h"

#include <algorithm>
#include <cstring>

#include "dictionary/DicFormat.h"
#include "dictionary/Exceptions.h"
#include "util/LittleEndian.h"

namespace merolt {
namespace {

constexpr size_t kBlock = 256 * 1024;

// Offsets in a record are relative to the header's base; a damaged file may hold any
// values, so the sum wraps instead of overflowing.
int64_t AddOffsets(int64_t Base, int64_t Offset) {
    return static_cast<int64_t>(static_cast<uint64_t>(Base) + static_cast<uint64_t>(Offset));
}

}  // namespace

TIndexReader::TIndexReader(TXORFileStream& Stream)
    : FStream(Stream), FFileSize(Stream.GetSize()), FBufferStart(Stream.Position()) {}

TIndexReader::TIndexReader(TXORFileStream& Stream, const TFileMapping& Mapping)
    : FStream(Stream),
      FMapping(Mapping ? &Mapping : nullptr),
      FFileSize(Stream.GetSize()),
      FBufferStart(Stream.Position()) {}

const uint8_t* TIndexReader::Take(size_t Count) {
    if (Count > FBuffer.size() - FAt) {
        // What is left of the block moves to the front, the next block comes behind it.
        FBuffer.erase(FBuffer.begin(), FBuffer.begin() + static_cast<ptrdiff_t>(FAt));
        FBufferStart += static_cast<int64_t>(FAt);
        FAt = 0;
        const int64_t next = FBufferStart + static_cast<int64_t>(FBuffer.size());
        const int64_t left = std::max<int64_t>(FFileSize - next, 0);
        if (static_cast<int64_t>(Count - FBuffer.size()) > left) {
            FStream.Seek(0, TSeekOrigin::soEnd);
            throw EReadError();
        }
        const size_t add = static_cast<size_t>(
            std::min<int64_t>(left, static_cast<int64_t>(std::max(kBlock, Count))));
        const size_t had = FBuffer.size();
        FBuffer.resize(had + add);
        if (FMapping != nullptr && static_cast<uint64_t>(next) + add <= FMapping->Size()) {
            FMapping->Read(next, FBuffer.data() + had, add);
        } else {
            FStream.SetPosition(next);
            FStream.ReadBuffer(FBuffer.data() + had, static_cast<int32_t>(add));
        }
    }
    const uint8_t* p = FBuffer.data() + FAt;
    FAt += Count;
    return p;
}

uint16_t ParseRecord(const uint8_t* Fixed, TWordInfo& Info, int64_t BaseOffset, bool Headword) {
    using namespace dicformat;
    Info.DataOffset = AddOffsets(BaseOffset, GetLE<int64_t>(Fixed + kRecordDataOffset));
    Info.DataSize = GetLE<uint16_t>(Fixed + kRecordDataSize);
    if (Headword) {
        Info.SearchOffset = AddOffsets(BaseOffset, GetLE<int64_t>(Fixed + kRecordSearchOffset));
        Info.SearchSize = GetLE<uint16_t>(Fixed + kRecordSearchSize);
    }
    return GetLE<uint16_t>(Fixed + kRecordNameLength);
}

void TIndexReader::ReadRecord(TWordInfo& Info, TNamePool& Names, int64_t BaseOffset,
                              bool Headword) {
    const uint16_t nameLength =
        ParseRecord(Take(dicformat::kRecordSize), Info, BaseOffset, Headword);
    // Read after the fixed part: taking the name may move the block's bytes.
    Info.Name = Names.Add(Take(nameLength), nameLength / 2);
}

void TIndexReader::SkipRecord() {
    const uint8_t* rec = Take(dicformat::kRecordSize);
    Take(GetLE<uint16_t>(rec + dicformat::kRecordNameLength));
}

}  // namespace merolt
