#include "tools/dictd/Mp3TagFrame.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace merolt {
namespace {

constexpr size_t kHeaderBytes = 4;
constexpr size_t kSeekTableBytes = 100;
// LAME's extension, from its encoder name to the tag's own checksum.
constexpr size_t kLameBytes = 36;
constexpr size_t kLameMusicLength = 28;  // the clip's bytes, within the extension
constexpr size_t kLameChecksum = 34;

enum : uint32_t { kHasFrames = 1, kHasBytes = 2, kHasSeekTable = 4, kHasQuality = 8 };

uint32_t GetBE32(const uint8_t* P) {
    return uint32_t{P[0]} << 24 | uint32_t{P[1]} << 16 | uint32_t{P[2]} << 8 | P[3];
}

void PutBE(uint8_t* P, uint32_t Value, size_t Bytes) {
    for (size_t i = 0; i < Bytes; ++i) P[i] = static_cast<uint8_t>(Value >> (8 * (Bytes - 1 - i)));
}

// CRC-16 with the polynomial 0x8005, bits reflected, from 0: the checksum LAME puts over
// every byte of its tag frame before the checksum.
uint16_t TagChecksum(std::span<const uint8_t> Bytes) {
    uint16_t crc = 0;
    for (uint8_t b : Bytes) {
        crc ^= b;
        for (int bit = 0; bit < 8; ++bit) crc = (crc & 1) ? (crc >> 1) ^ 0xA001 : crc >> 1;
    }
    return crc;
}

// What the 4 header bytes of a layer III frame say about its size.
struct TFrameHeader {
    bool Mpeg1 = false;  // else MPEG-2 or 2.5, which carry half the samples a frame
    bool Mono = false;
    int SampleRate = 0;

    size_t SideInfoBytes() const { return Mpeg1 ? (Mono ? 17 : 32) : (Mono ? 9 : 17); }
    const std::array<int, 15>& Kilobits() const {
        static constexpr std::array<int, 15> mpeg1{0,   32,  40,  48,  56,  64,  80, 96,
                                                   112, 128, 160, 192, 224, 256, 320};
        static constexpr std::array<int, 15> mpeg2{0,  8,  16, 24,  32,  40,  48, 56,
                                                   64, 80, 96, 112, 128, 144, 160};
        return Mpeg1 ? mpeg1 : mpeg2;
    }
    size_t FrameBytes(int BitrateIndex) const {
        return static_cast<size_t>((Mpeg1 ? 144000 : 72000) * Kilobits()[BitrateIndex] /
                                   SampleRate);
    }
};

TFrameHeader ReadHeader(std::span<const uint8_t> Mp3) {
    if (Mp3.size() < kHeaderBytes || Mp3[0] != 0xFF || (Mp3[1] & 0xE0) != 0xE0 ||
        (Mp3[1] & 0x07) != 0x03)
        throw EMp3Error("the clip does not start with a layer III frame without CRC");
    static constexpr int rates[3][3] = {{11025, 12000, 8000},   // MPEG-2.5
                                        {22050, 24000, 16000},  // MPEG-2
                                        {44100, 48000, 32000}};
    const int version = (Mp3[1] >> 3) & 3;  // 0: 2.5, 1: reserved, 2: MPEG-2, 3: MPEG-1
    const int rateIndex = (Mp3[2] >> 2) & 3;
    if (version == 1 || rateIndex == 3) throw EMp3Error("the clip's first frame header is invalid");
    TFrameHeader h;
    h.Mpeg1 = version == 3;
    h.Mono = (Mp3[3] >> 6) == 3;
    h.SampleRate = rates[version == 0 ? 0 : version - 1][rateIndex];
    const int bitrateIndex = Mp3[2] >> 4;
    if (bitrateIndex == 0 || bitrateIndex == 15)
        throw EMp3Error("the clip's first frame header is invalid");
    return h;
}

}  // namespace

std::vector<uint8_t> CompactTagFrame(std::span<const uint8_t> Mp3) {
    const TFrameHeader header = ReadHeader(Mp3);
    const size_t oldFrame = header.FrameBytes(Mp3[2] >> 4) + ((Mp3[2] >> 1) & 1);
    const size_t xing = kHeaderBytes + header.SideInfoBytes();
    if (oldFrame > Mp3.size()) throw EMp3Error("the clip ends inside its first frame");
    if (xing + 8 > oldFrame ||
        (std::memcmp(&Mp3[xing], "Xing", 4) != 0 && std::memcmp(&Mp3[xing], "Info", 4) != 0))
        throw EMp3Error("the clip's first frame holds no Xing/Info tag");
    const uint32_t flags = GetBE32(&Mp3[xing + 4]);

    // The fields after the flags, in their order; the seek table left out.
    std::vector<uint8_t> fields;
    size_t at = xing + 8;
    auto take = [&](size_t Bytes, bool Keep) {
        if (at + Bytes > oldFrame) throw EMp3Error("the clip's tag frame is cut short");
        if (Keep) fields.insert(fields.end(), &Mp3[at], &Mp3[at] + Bytes);
        at += Bytes;
    };
    size_t bytesField = SIZE_MAX;
    if (flags & kHasFrames) take(4, true);
    if (flags & kHasBytes) {
        bytesField = fields.size();
        take(4, true);
    }
    if (flags & kHasSeekTable) take(kSeekTableBytes, false);
    if (flags & kHasQuality) take(4, true);
    const size_t lame = fields.size();
    take(kLameBytes, true);
    if (std::memcmp(&fields[lame], "LAME", 4) != 0)
        throw EMp3Error("the clip's tag frame has no LAME extension");

    const size_t needed = xing + 8 + fields.size();
    int index = 1;
    while (index < 14 && header.FrameBytes(index) < needed) ++index;
    const size_t newFrame = header.FrameBytes(index);
    if (newFrame < needed || newFrame >= oldFrame) return {Mp3.begin(), Mp3.end()};
    const auto saved = static_cast<uint32_t>(oldFrame - newFrame);

    std::vector<uint8_t> out(newFrame, 0);
    std::copy_n(Mp3.begin(), xing + 4, out.begin());
    out[2] = static_cast<uint8_t>((index << 4) | (Mp3[2] & 0x0D));  // no padding byte
    PutBE(&out[xing + 4], flags & ~uint32_t{kHasSeekTable}, 4);
    if (bytesField != SIZE_MAX) PutBE(&fields[bytesField], GetBE32(&fields[bytesField]) - saved, 4);
    if (const uint32_t music = GetBE32(&fields[lame + kLameMusicLength]); music != 0)
        PutBE(&fields[lame + kLameMusicLength], music - saved, 4);
    std::copy(fields.begin(), fields.end(), out.begin() + static_cast<std::ptrdiff_t>(xing + 8));
    const size_t checksum = xing + 8 + lame + kLameChecksum;
    PutBE(&out[checksum], TagChecksum({out.data(), checksum}), 2);

    out.insert(out.end(), Mp3.begin() + static_cast<std::ptrdiff_t>(oldFrame), Mp3.end());
    return out;
}

}  // namespace merolt
