#pragma once
// The scan loop of TScrambledPhrase, for the two files that instantiate it: one built for
// every x86-64 processor (SSE2) and one for those with AVX2, chosen when the program runs.
// Only plain data and the vector type's own operations are used here, so that nothing
// built for AVX2 is shared with the other file.

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace merolt::scrambledscan {

inline constexpr size_t kPeriod = 30;
// Bytes the widest vector compares at once, and so the length of a form.
inline constexpr size_t kWidest = 32;
// Fetched ahead of the scan: the texts come straight from the file's pages, which the
// processor's own prefetching does not follow from one page to the next.
inline constexpr size_t kAhead = 1024;

// Per position mod 30 of a vector's first byte: the stored bytes of copies of a code unit.
using TForms = uint8_t[kPeriod][kWidest];

static inline size_t PhaseOf(int64_t Position) {
    return static_cast<size_t>(static_cast<uint64_t>(Position) % kPeriod);
}

static inline size_t Next(size_t Phase, size_t Step) {
    Phase += Step;
    return Phase >= kPeriod ? Phase - kPeriod : Phase;
}

// The first position where a phrase of Size units whose first and last units have the
// stored forms First and Last occurs in the text (TScrambledPhrase::Find); MatchesAt
// (stored bytes, their file position) confirms a candidate.
template <class TVector, class TMatchesAt>
static inline size_t Scan(const uint8_t* Stored, size_t Units, int64_t Position, size_t Readable,
                          const TForms& First, const TForms& Last, size_t Size,
                          const TMatchesAt& MatchesAt) {
    constexpr size_t kLanes = TVector::Width / 2;
    if (Size > Units) return std::u16string_view::npos;
    const size_t end = Units - Size + 1;  // positions where the phrase fits
    const size_t lastBytes = 2 * (Size - 1);
    size_t atFirst = PhaseOf(Position);
    size_t atLast = Next(atFirst, lastBytes % kPeriod);
    size_t i = 0;
    // The last vector of a text may reach past it into what follows, where the file goes
    // on: lanes past the text are left out of its mask.
    for (; i < end && 2 * i + lastBytes + TVector::Width <= Readable; i += kLanes) {
        const uint8_t* at = Stored + 2 * i;
        __builtin_prefetch(at + kAhead);
        uint32_t mask = TVector::Match(at, First[atFirst], at + lastBytes, Last[atLast]);
        if (end - i < kLanes) mask &= static_cast<uint32_t>((uint64_t{1} << (2 * (end - i))) - 1);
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

}  // namespace merolt::scrambledscan
