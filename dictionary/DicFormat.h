#pragma once
// The layout of a dictionary file (.dic), as the reader and the writer share it.
// Described byte by byte in docs/dic-format.md; every field is little-endian and every
// byte of the file is stored scrambled by its position (XORFileStream.h).

#include <cstdint>

namespace merolt::dicformat {

// Header (TDicHeader), 40 bytes at offset 0.
inline constexpr int kHeaderSize = 40;
inline constexpr int kHeaderHeadwordCount = 0;  // int32: number of headword records
inline constexpr int kHeaderBaseOffset = 8;     // int64: added to every record's offsets
inline constexpr int kHeaderMediaCount = 24;    // int32: number of media records

// Record (TDicItemRecord): 32 fixed bytes, then NameLength bytes of UTF-16LE name.
inline constexpr int kRecordSize = 32;
inline constexpr int kRecordNameLength = 0;     // uint16: byte length of the name
inline constexpr int kRecordDataOffset = 8;     // int64: entry block / media bytes
inline constexpr int kRecordSearchOffset = 16;  // int64: search text (headwords only)
inline constexpr int kRecordDataSize = 24;      // uint16: entry text / media item bytes
inline constexpr int kRecordSearchSize = 26;    // uint16: search text bytes (headwords only)

// Entry block: int32 range count K, K ranges of two uint16 (FromPos, ToPos), the text.
inline constexpr int kRangeSize = 4;

// Limits every file of the format keeps. Readers of the format read a name, an entry text
// and a search text into a buffer of kMaxTextBytes and an entry's ranges into a buffer of
// kMaxRanges; a media item's size is a 16-bit field.
inline constexpr int kMaxTextBytes = 24098;
inline constexpr int kMaxRanges = 1025;
inline constexpr int kMaxMediaBytes = 65535;

// Positions enter the scrambling as signed 32-bit values.
inline constexpr int64_t kMaxFileSize = 0x7FFFFFFE;

}  // namespace merolt::dicformat
