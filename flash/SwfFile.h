#pragma once
// What the program knows of a Flash movie file without playing it: whether a file is one
// at all (by its signature), and the movie's bytes uncompressed. No Qt, so the checks are
// tested and fuzzed on their own.
//
// A movie begins with an 8-byte header: "FWS" (uncompressed), "CWS" (zlib after the
// header) or "ZWS" (LZMA after the header), a version byte, and the length of the whole
// movie uncompressed (32 bits, little-endian, header included).

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <vector>

namespace merolt {

inline constexpr size_t SwfHeaderSize = 8;
// Movies larger than this, uncompressed, are not unpacked: a header may claim 4 GB.
inline constexpr uint32_t SwfMaxLength = 64u * 1024 * 1024;

// True when Bytes begins with one of the three signatures.
bool HasSwfSignature(std::span<const uint8_t> Bytes);

// True when File exists, is a regular file (or a link to one) and begins with a movie's
// signature. Never throws.
bool IsMovieFile(const std::filesystem::path& File);

// The whole movie uncompressed, beginning with "FWS", its header's length field telling
// the true length. Nothing when Bytes is not a movie, is damaged or claims more than
// SwfMaxLength. A compressed stream that ends early gives nothing either.
std::optional<std::vector<uint8_t>> InflateSwf(std::span<const uint8_t> Bytes);

}  // namespace merolt
