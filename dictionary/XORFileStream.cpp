#include "XORFileStream.h"

#include <algorithm>
#include <cstring>

#include "Exceptions.h"

namespace merolt {

void Scramble(std::span<uint8_t> Bytes, int64_t StartPosition, const TKeyTable& Table) {
    // Positions are 32-bit in the format; the table index of a position is (F + 1) mod 30.
    auto k = static_cast<size_t>((static_cast<uint64_t>(StartPosition) + 1) % Table.size());
    for (uint8_t& b : Bytes) {
        b = static_cast<uint8_t>(b ^ 0xFF ^ Table[k]);
        if (++k == Table.size()) k = 0;
    }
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
