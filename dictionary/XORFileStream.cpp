#include "dictionary/XORFileStream.h"

#include <algorithm>
#include <cstring>

#include "dictionary/Exceptions.h"

namespace merolt {

namespace {

// The transform XORs each byte with a pad: the table's bytes XOR 0xFF, repeated. Held
// for one table period plus a block of whole periods, the pad from any phase on is one
// slice of it; a block is also whole 8-byte words, so it is XORed a word at a time.
// Every text the full-text search reads comes through here.
constexpr size_t kPeriod = std::tuple_size_v<TKeyTable>;
constexpr size_t kBlock = 8 * kPeriod;
using TPad = std::array<uint8_t, kPeriod + kBlock>;

constexpr TPad MakePad(const TKeyTable& Table) {
    TPad pad{};
    for (size_t i = 0; i < pad.size(); ++i)
        pad[i] = static_cast<uint8_t>(Table[i % kPeriod] ^ 0xFF);
    return pad;
}

constexpr TPad KeyPad = MakePad(KeyTable);

void XorPad(uint8_t* Bytes, const uint8_t* Pad, size_t Count) {
    size_t i = 0;
    for (; i + 8 <= Count; i += 8) {
        uint64_t word, key;
        std::memcpy(&word, Bytes + i, 8);
        std::memcpy(&key, Pad + i, 8);
        word ^= key;
        std::memcpy(Bytes + i, &word, 8);
    }
    for (; i < Count; ++i) Bytes[i] ^= Pad[i];
}

}  // namespace

void Scramble(std::span<uint8_t> Bytes, int64_t StartPosition, const TKeyTable& Table) {
    TPad own;
    const TPad* pad = &KeyPad;
    if (&Table != &KeyTable && Table != KeyTable) {
        own = MakePad(Table);
        pad = &own;
    }
    // Positions are 32-bit in the format; the table index of a position is (F + 1) mod 30.
    const uint8_t* p = pad->data() + (static_cast<uint64_t>(StartPosition) + 1) % kPeriod;
    uint8_t* b = Bytes.data();
    size_t left = Bytes.size();
    for (; left >= kBlock; left -= kBlock, b += kBlock) XorPad(b, p, kBlock);
    XorPad(b, p, left);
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
    } else {
        // A read that carries on from the window (the index, the full-text search) is
        // part of a sweep: take a large window. Anything else is a single entry: a page.
        const bool sweep = !FReadAhead.empty() && start >= FReadAheadStart && start <= aheadEnd;
        const int32_t window = sweep ? kReadAhead : std::max(Count, kReadPage);
        FReadAhead.resize(static_cast<size_t>(window));
        int32_t got = ReadAt(start, FReadAhead.data(), window);
        FReadAhead.resize(static_cast<size_t>(got));
        FReadAheadStart = start;
        if (got < Count) throw EReadError();
        std::memcpy(out, FReadAhead.data(), static_cast<size_t>(Count));
    }
    Scramble({out, static_cast<size_t>(Count)}, start);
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
