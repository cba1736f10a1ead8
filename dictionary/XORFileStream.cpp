#include "dictionary/XORFileStream.h"

#include <algorithm>
#include <cstring>

#include "dictionary/Exceptions.h"

namespace merolt {

namespace {

// The transform XORs each byte with a pad: the table's bytes XOR 0xFF, repeated. Held
// for one table period plus a block of whole periods, the pad from any phase on is one
// slice of it; a block is also whole 16-byte vectors, so it is XORed a vector at a time.
// Every text the full-text search reads comes through here.
constexpr size_t kPeriod = std::tuple_size_v<TKeyTable>;
constexpr size_t kBlock = 8 * kPeriod;
static_assert(kBlock % 16 == 0);
using TPad = std::array<uint8_t, kPeriod + kBlock>;

constexpr TPad MakePad(const TKeyTable& Table) {
    TPad pad{};
    for (size_t i = 0; i < pad.size(); ++i)
        pad[i] = static_cast<uint8_t>(Table[i % kPeriod] ^ 0xFF);
    return pad;
}

constexpr TPad KeyPad = MakePad(KeyTable);

void XorPad(uint8_t* To, const uint8_t* From, const uint8_t* Pad, size_t Count) {
    // Sixteen bytes at a time (a generic vector: SIMD where the processor has it).
    using TBytes = uint8_t __attribute__((vector_size(16)));
    size_t i = 0;
    for (; i + sizeof(TBytes) <= Count; i += sizeof(TBytes)) {
        TBytes bytes, key;
        std::memcpy(&bytes, From + i, sizeof bytes);
        std::memcpy(&key, Pad + i, sizeof key);
        bytes ^= key;
        std::memcpy(To + i, &bytes, sizeof bytes);
    }
    for (; i < Count; ++i) To[i] = From[i] ^ Pad[i];
}

// Count bytes from From to To (which may be the same), transformed for positions from
// StartPosition on with Pad.
void XorCopy(uint8_t* To, const uint8_t* From, size_t Count, int64_t StartPosition,
             const TPad& Pad) {
    // Positions are 32-bit in the format; the table index of a position is (F + 1) mod 30.
    const uint8_t* p = Pad.data() + (static_cast<uint64_t>(StartPosition) + 1) % kPeriod;
    for (; Count >= kBlock; Count -= kBlock, To += kBlock, From += kBlock)
        XorPad(To, From, p, kBlock);
    XorPad(To, From, p, Count);
}

}  // namespace

void Scramble(std::span<uint8_t> Bytes, int64_t StartPosition, const TKeyTable& Table) {
    if (&Table == &KeyTable || Table == KeyTable) {
        XorCopy(Bytes.data(), Bytes.data(), Bytes.size(), StartPosition, KeyPad);
    } else {
        const TPad pad = MakePad(Table);
        XorCopy(Bytes.data(), Bytes.data(), Bytes.size(), StartPosition, pad);
    }
}

void UnscrambleCopy(uint8_t* To, const uint8_t* From, size_t Count, int64_t StartPosition) {
    XorCopy(To, From, Count, StartPosition, KeyPad);
}

TXORFileStream::TXORFileStream(const std::string& FileName, uint16_t Mode)
    : TFileStream(FileName, Mode), FSize(TFileStream::GetSize()) {}

int32_t TXORFileStream::Read(void* Buffer, int32_t Count) {
    if (Count <= 0) return 0;
    const int64_t start = FPosition;
    int64_t size = FSize;
    if (start < 0 || start > size || Count > size - start) size = FSize = GetSize();
    if (start < 0 || start > size || Count > size - start) {
        // Past the end: the position moves by what was there, the caller gets nothing.
        if (start >= 0 && start < size) FPosition = size;
        throw EReadError();
    }
    auto* out = static_cast<uint8_t*>(Buffer);
    const int64_t aheadEnd = FReadAheadStart + static_cast<int64_t>(FReadAhead.size());
    if (start >= FReadAheadStart && start + Count <= aheadEnd) {
        std::memcpy(out, FReadAhead.data() + (start - FReadAheadStart), static_cast<size_t>(Count));
    } else if (Count >= kReadAhead) {
        if (ReadAt(start, out, Count) != Count) throw EReadError();
        Scramble({out, static_cast<size_t>(Count)}, start);
    } else {
        // A read that carries on from the window (the index, the full-text search) is
        // part of a sweep: take a large window. Anything else is a single entry: a page.
        // The window is unscrambled once, as a whole: a sweep then only copies.
        const bool sweep = !FReadAhead.empty() && start >= FReadAheadStart && start <= aheadEnd;
        const int32_t window = sweep ? kReadAhead : std::max(Count, kReadPage);
        FReadAhead.resize(static_cast<size_t>(window));
        int32_t got = ReadAt(start, FReadAhead.data(), window);
        FReadAhead.resize(static_cast<size_t>(got));
        FReadAheadStart = start;
        if (got < Count) throw EReadError();
        Scramble(FReadAhead, start);
        std::memcpy(out, FReadAhead.data(), static_cast<size_t>(Count));
    }
    FPosition = start + Count;
    return Count;
}

int32_t TXORFileStream::Write(const void* Buffer, int32_t Count) {
    if (Count <= 0) return 0;
    FReadAhead.clear();
    std::vector<uint8_t> scrambled(static_cast<const uint8_t*>(Buffer),
                                   static_cast<const uint8_t*>(Buffer) + Count);
    Scramble(scrambled, FPosition);
    int32_t stored = WriteAt(FPosition, scrambled.data(), Count);
    FPosition += stored;
    FSize = std::max(FSize, FPosition);
    if (stored != Count) throw EWriteError();
    return Count;
}

}  // namespace merolt
