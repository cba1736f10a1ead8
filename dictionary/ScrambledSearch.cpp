#include "dictionary/ScrambledSearch.h"

#include <cstring>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include "dictionary/XORFileStream.h"

namespace merolt {
namespace {

constexpr size_t kPeriod = std::tuple_size_v<TKeyTable>;

// The byte a plain byte is XORed with at a file position F, by F mod 30.
constexpr std::array<uint8_t, kPeriod> MakePadAt() {
    std::array<uint8_t, kPeriod> pad{};
    for (size_t q = 0; q < kPeriod; ++q) pad[q] = KeyTable[(q + 1) % kPeriod] ^ 0xFF;
    return pad;
}

constexpr std::array<uint8_t, kPeriod> kPadAt = MakePadAt();

// Fetched ahead of the scan: the texts come straight from the file's pages, which the
// processor's own prefetching does not follow from one page to the next.
constexpr size_t kAhead = 1024;

size_t PhaseOf(int64_t Position) {
    return static_cast<size_t>(static_cast<uint64_t>(Position) % kPeriod);
}

size_t Next(size_t Phase, size_t Step) {
    Phase += Step;
    return Phase >= kPeriod ? Phase - kPeriod : Phase;
}

}  // namespace

TScrambledPhrase::TScrambledPhrase(std::u16string_view Phrase) : FPhrase(Phrase) {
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

// The vector operations FindWith needs: Width stored bytes loaded, and a mask of the
// 16-bit lanes where two loads both equal their forms, two bits a lane. On x86-64, SSE2
// (which every such processor has); AVX2 gained nothing measurable, the scan waiting on
// memory rather than on compares.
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

template <class TVector>
size_t TScrambledPhrase::FindWith(const uint8_t* Stored, size_t Units, int64_t Position,
                                  size_t Readable) const {
    constexpr size_t kLanes = TVector::Width / 2;
    const size_t m = FPhrase.size();
    if (m > Units) return std::u16string_view::npos;
    const size_t end = Units - m + 1;  // positions where the phrase fits
    const size_t lastBytes = 2 * (m - 1);
    size_t atFirst = PhaseOf(Position);
    size_t atLast = Next(atFirst, lastBytes % kPeriod);
    size_t i = 0;
    // The last vector of a text may reach past it into what follows, where the file goes
    // on: lanes past the text are left out of its mask.
    for (; i < end && 2 * i + lastBytes + TVector::Width <= Readable; i += kLanes) {
        const uint8_t* at = Stored + 2 * i;
        __builtin_prefetch(at + kAhead);
        uint32_t mask =
            TVector::Match(at, FFirst[atFirst].data(), at + lastBytes, FLast[atLast].data());
        if (end - i < kLanes) mask &= (1u << (2 * (end - i))) - 1;
        atFirst = Next(atFirst, TVector::Width % kPeriod);
        atLast = Next(atLast, TVector::Width % kPeriod);
        while (mask != 0) {
            const unsigned bit = static_cast<unsigned>(__builtin_ctz(mask));
            mask &= ~(3u << bit);
            if (MatchesAt(at + bit, Position + static_cast<int64_t>(2 * i + bit)))
                return i + bit / 2;
        }
    }
    for (; i < end; ++i)
        if (MatchesAt(Stored + 2 * i, Position + 2 * static_cast<int64_t>(i))) return i;
    return std::u16string_view::npos;
}

#if defined(__x86_64__)
#endif

size_t TScrambledPhrase::Find(const uint8_t* Stored, size_t Units, int64_t Position,
                              size_t Readable) const {
#if defined(__x86_64__)
    return FindWith<TSse2>(Stored, Units, Position, Readable);
#else
    return FindWith<TGeneric>(Stored, Units, Position, Readable);
#endif
}

size_t TScrambledPhrase::FindPortable(const uint8_t* Stored, size_t Units, int64_t Position,
                                      size_t Readable) const {
    return FindWith<TGeneric>(Stored, Units, Position, Readable);
}

}  // namespace merolt
