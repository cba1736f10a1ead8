#include "dictionary/ScrambledSearch.h"

#include <array>
#include <cstring>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include "dictionary/ScrambledScan.h"
#include "dictionary/XORFileStream.h"

namespace merolt {

using namespace scrambledscan;

namespace {

static_assert(kPeriod == std::tuple_size_v<TKeyTable>);

// The byte a plain byte is XORed with at a file position F, by F mod 30.
constexpr std::array<uint8_t, kPeriod> MakePadAt() {
    std::array<uint8_t, kPeriod> pad{};
    for (size_t q = 0; q < kPeriod; ++q) pad[q] = KeyTable[(q + 1) % kPeriod] ^ 0xFF;
    return pad;
}

constexpr std::array<uint8_t, kPeriod> kPadAt = MakePadAt();

}  // namespace

TScrambledPhrase::TScrambledPhrase(std::u16string_view Phrase)
    : FPhrase(Phrase), FSize(Phrase.size()) {
    const char16_t first = FPhrase.front();
    const char16_t last = FPhrase.back();
    for (size_t q = 0; q < kPeriod; ++q) {
        for (size_t b = 0; b < kWidest; ++b) {
            const size_t shift = b % 2 == 0 ? 0 : 8;
            const uint8_t pad = kPadAt[(q + b) % kPeriod];
            FFirst[q][b] = static_cast<uint8_t>((first >> shift) & 0xFF) ^ pad;
            FLast[q][b] = static_cast<uint8_t>((last >> shift) & 0xFF) ^ pad;
        }
    }
}

char16_t TScrambledPhrase::UnitAt(const uint8_t* Stored, size_t Index, int64_t Position) {
    const size_t q = PhaseOf(Position + 2 * static_cast<int64_t>(Index));
    const uint8_t low = Stored[2 * Index] ^ kPadAt[q];
    const uint8_t high = Stored[2 * Index + 1] ^ kPadAt[Next(q, 1)];
    return static_cast<char16_t>(low | high << 8);
}

bool TScrambledPhrase::MatchesAt(const uint8_t* Stored, int64_t Position) const {
    size_t q = PhaseOf(Position);
    for (const char16_t c : FPhrase) {
        if ((*Stored++ ^ kPadAt[q]) != (c & 0xFF)) return false;
        q = Next(q, 1);
        if ((*Stored++ ^ kPadAt[q]) != c >> 8) return false;
        q = Next(q, 1);
    }
    return true;
}

namespace {

// The vector operations of the scan: Width stored bytes loaded, and a mask of the 16-bit
// lanes where two loads both equal their forms, two bits a lane. On x86-64, SSE2 (which
// every such processor has), or AVX2 where the processor has it
// (ScrambledSearchAvx2.cpp).
#if defined(__x86_64__)
struct TSse2 {
    static constexpr size_t Width = 16;
    static uint32_t Match(const uint8_t* A, const uint8_t* FormA, const uint8_t* B,
                          const uint8_t* FormB) {
        const __m128i a = _mm_cmpeq_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(A)),
                                          _mm_loadu_si128(reinterpret_cast<const __m128i*>(FormA)));
        const __m128i b = _mm_cmpeq_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(B)),
                                          _mm_loadu_si128(reinterpret_cast<const __m128i*>(FormB)));
        return static_cast<uint32_t>(_mm_movemask_epi8(_mm_and_si128(a, b)));
    }
};
#endif
// Elsewhere: a generic vector, SIMD where the processor has it.
struct TGeneric {
    static constexpr size_t Width = 16;
    static uint32_t Match(const uint8_t* A, const uint8_t* FormA, const uint8_t* B,
                          const uint8_t* FormB) {
        using TLanes = uint16_t __attribute__((vector_size(Width)));
        TLanes a, formA, b, formB;
        std::memcpy(&a, A, Width);
        std::memcpy(&formA, FormA, Width);
        std::memcpy(&b, B, Width);
        std::memcpy(&formB, FormB, Width);
        const auto both = (a == formA) & (b == formB);
        uint16_t lanes[Width / 2];
        std::memcpy(lanes, &both, sizeof lanes);
        uint32_t mask = 0;
        for (size_t j = 0; j < Width / 2; ++j)
            if (lanes[j] != 0) mask |= 3u << (2 * j);
        return mask;
    }
};

}  // namespace

bool TScrambledPhrase::Available(TScan How) {
#if defined(__x86_64__)
    static const bool avx2 = __builtin_cpu_supports("avx2");
    return How != TScan::Avx2 || avx2;
#else
    return How == TScan::Portable;
#endif
}

size_t TScrambledPhrase::Find(const uint8_t* Stored, size_t Units, int64_t Position,
                              size_t Readable) const {
    static const TScan fastest = Available(TScan::Avx2)   ? TScan::Avx2
                                 : Available(TScan::Sse2) ? TScan::Sse2
                                                          : TScan::Portable;
    return FindWith(fastest, Stored, Units, Position, Readable);
}

size_t TScrambledPhrase::FindWith(TScan How, const uint8_t* Stored, size_t Units, int64_t Position,
                                  size_t Readable) const {
    switch (How) {
#if defined(__x86_64__)
        case TScan::Avx2:
            return FindAvx2(Stored, Units, Position, Readable);
        case TScan::Sse2:
            return FindSse2(Stored, Units, Position, Readable);
#endif
        default:
            return Scan<TGeneric>(Stored, Units, Position, Readable, FFirst, FLast, FSize,
                                  [this](const uint8_t* At, int64_t AtPosition) {
                                      return MatchesAt(At, AtPosition);
                                  });
    }
}

#if defined(__x86_64__)
size_t TScrambledPhrase::FindSse2(const uint8_t* Stored, size_t Units, int64_t Position,
                                  size_t Readable) const {
    return Scan<TSse2>(
        Stored, Units, Position, Readable, FFirst, FLast, FSize,
        [this](const uint8_t* At, int64_t AtPosition) { return MatchesAt(At, AtPosition); });
}
#endif

}  // namespace merolt
