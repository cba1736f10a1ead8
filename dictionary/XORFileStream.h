#pragma once
// The stream through which dictionary files are read and written. Every byte of a
// dictionary file is stored scrambled by a rule that depends only on its absolute
// position (docs/dic-format.md, "Scrambling"); this stream hands out plain bytes and
// stores scrambled ones, so the code above it sees a plain file.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "dictionary/Streams.h"

namespace merolt {

// Our scramble key: 34 printable ASCII characters, of which only the first 28 take part.
inline constexpr std::string_view ScrambleKey = "Merolt:Tavrin/EN-PL*slownik#2026!?";
static_assert(ScrambleKey.size() == 34);

using TKeyTable = std::array<uint8_t, 30>;

// Entries 0 and 1 are 0; entry k (2..29) is the byte value of key character k - 1
// (characters counted from 1).
constexpr TKeyTable MakeKeyTable(std::string_view Key) {
    TKeyTable t{};
    for (size_t k = 2; k < t.size(); ++k) t[k] = static_cast<uint8_t>(Key[k - 2]);
    return t;
}

inline constexpr TKeyTable KeyTable = MakeKeyTable(ScrambleKey);

// Applies the transform in place to bytes whose first one lies at file position
// StartPosition: byte n becomes byte XOR 0xFF XOR Table[(StartPosition + n + 1) mod 30].
// The transform is its own inverse.
void Scramble(std::span<uint8_t> Bytes, int64_t StartPosition, const TKeyTable& Table = KeyTable);
// The plain byte of the byte Stored at file position Position, with our key.
inline uint8_t UnscrambleByte(uint8_t Stored, int64_t Position) {
    return Stored ^ 0xFF ^ KeyTable[(static_cast<uint64_t>(Position) + 1) % KeyTable.size()];
}
// The same transform with our key, from Count stored bytes at From (file position
// StartPosition on) into To, in one pass.
void UnscrambleCopy(uint8_t* To, const uint8_t* From, size_t Count, int64_t StartPosition);

class TXORFileStream : public TFileStream {
  public:
    // Opens as TFileStream does (EFOpenError, EFCreateError).
    TXORFileStream(const std::string& FileName, uint16_t Mode);

    // All Count plain bytes from the current position, or EReadError ("Stream read
    // error") with the position moved past the bytes that were there and Buffer left as
    // it was. A Count of 0 reads nothing.
    int32_t Read(void* Buffer, int32_t Count) override;
    // Stores Count bytes scrambled for their positions, or EWriteError ("Stream write
    // error") when the file does not take them all.
    int32_t Write(const void* Buffer, int32_t Count) override;
    // Forgets the bytes read ahead: the next read goes to the file.
    void DropReadAhead() { FReadAhead.clear(); }

  private:
    // Bytes read ahead of the caller, unscrambled: the full-text search reads 36,000
    // search texts one after another, and each must not cost a system call. Bytes only,
    // never entries.
    static constexpr int32_t kReadAhead = 256 * 1024;
    static constexpr int32_t kReadPage = 4 * 1024;
    std::vector<uint8_t> FReadAhead;
    int64_t FReadAheadStart = 0;
    // The file's size as last seen; asked again only when a read seems to pass it.
    int64_t FSize = 0;
};

}  // namespace merolt
