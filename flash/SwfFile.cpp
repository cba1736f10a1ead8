#include "SwfFile.h"

#include <lzma.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <fstream>
#include <limits>
#include <system_error>

namespace merolt {
namespace {

uint32_t ReadU32(const uint8_t* P) {
    return uint32_t(P[0]) | uint32_t(P[1]) << 8 | uint32_t(P[2]) << 16 | uint32_t(P[3]) << 24;
}

void WriteU32(uint8_t* P, uint32_t Value) {
    for (int i = 0; i < 4; ++i) P[i] = uint8_t(Value >> (8 * i));
}

// Out holds the 8-byte header; the body goes after it. True when exactly the body's
// length came out.
bool Inflate(std::span<const uint8_t> In, std::vector<uint8_t>& Out) {
    z_stream z{};
    if (inflateInit(&z) != Z_OK) return false;
    const size_t want = Out.size() - SwfHeaderSize;
    // zlib counts in 32-bit units; the output is bounded by SwfMaxLength.
    z.next_in = const_cast<Bytef*>(In.data());
    z.avail_in = static_cast<uInt>(std::min<size_t>(In.size(), std::numeric_limits<uInt>::max()));
    z.next_out = Out.data() + SwfHeaderSize;
    z.avail_out = static_cast<uInt>(want);
    const int rc = inflate(&z, Z_FINISH);
    const size_t done = want - z.avail_out;
    inflateEnd(&z);
    // A stream that claims more than it holds ends early: Z_BUF_ERROR with output to spare.
    return done == want && (rc == Z_STREAM_END || rc == Z_BUF_ERROR || rc == Z_OK);
}

// ZWS: 4 bytes compressed length, 5 bytes LZMA properties, then the LZMA data without
// the size field of the .lzma format. liblzma reads the .lzma format, so one is formed.
bool UnLzma(std::span<const uint8_t> In, std::vector<uint8_t>& Out) {
    if (In.size() < 4 + 5) return false;
    const uint64_t bodyLength = Out.size() - SwfHeaderSize;
    std::vector<uint8_t> alone;
    alone.reserve(13 + In.size() - 9);
    alone.insert(alone.end(), In.begin() + 4, In.begin() + 9);
    for (int i = 0; i < 8; ++i) alone.push_back(uint8_t(bodyLength >> (8 * i)));
    alone.insert(alone.end(), In.begin() + 9, In.end());

    lzma_stream s = LZMA_STREAM_INIT;
    if (lzma_alone_decoder(&s, UINT64_MAX) != LZMA_OK) return false;
    s.next_in = alone.data();
    s.avail_in = alone.size();
    s.next_out = Out.data() + SwfHeaderSize;
    s.avail_out = bodyLength;
    const lzma_ret rc = lzma_code(&s, LZMA_FINISH);
    const bool complete = s.avail_out == 0;
    lzma_end(&s);
    return complete && (rc == LZMA_STREAM_END || rc == LZMA_OK);
}

}  // namespace

bool HasSwfSignature(std::span<const uint8_t> Bytes) {
    if (Bytes.size() < 3 || Bytes[1] != 'W' || Bytes[2] != 'S') return false;
    return Bytes[0] == 'F' || Bytes[0] == 'C' || Bytes[0] == 'Z';
}

bool IsMovieFile(const std::filesystem::path& File) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(File, ec)) return false;
    std::ifstream in(File, std::ios::binary);
    std::array<uint8_t, 3> head{};
    if (!in.read(reinterpret_cast<char*>(head.data()), head.size())) return false;
    return HasSwfSignature(head);
}

std::optional<std::vector<uint8_t>> InflateSwf(std::span<const uint8_t> Bytes) {
    if (Bytes.size() < SwfHeaderSize || !HasSwfSignature(Bytes)) return std::nullopt;
    const uint32_t length = ReadU32(Bytes.data() + 4);
    if (length < SwfHeaderSize || length > SwfMaxLength) return std::nullopt;

    const auto body = Bytes.subspan(SwfHeaderSize);
    std::vector<uint8_t> out;
    if (Bytes[0] == 'F') {
        // The length field of an uncompressed movie is trusted no further than the file.
        if (Bytes.size() > SwfMaxLength) return std::nullopt;
        out.assign(Bytes.begin(), Bytes.end());
    } else {
        out.resize(length);
        std::memcpy(out.data(), Bytes.data(), SwfHeaderSize);
        const bool ok = Bytes[0] == 'C' ? Inflate(body, out) : UnLzma(body, out);
        if (!ok) return std::nullopt;
    }
    out[0] = 'F';
    WriteU32(out.data() + 4, static_cast<uint32_t>(out.size()));
    return out;
}

}  // namespace merolt
