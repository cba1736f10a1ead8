// The scan of ScrambledScan.h with AVX2: 32 bytes compared at once. This file alone is
// built for AVX2; TScrambledPhrase::Find calls it only where the processor has it.

#include "dictionary/ScrambledSearch.h"

#if defined(__x86_64__)
#include <immintrin.h>

#include "dictionary/ScrambledScan.h"

namespace merolt {
namespace {

struct TAvx2 {
    static constexpr size_t Width = 32;
    static uint32_t Match(const uint8_t* A, const uint8_t* FormA, const uint8_t* B,
                          const uint8_t* FormB) {
        const __m256i a =
            _mm256_cmpeq_epi16(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(A)),
                               _mm256_loadu_si256(reinterpret_cast<const __m256i*>(FormA)));
        const __m256i b =
            _mm256_cmpeq_epi16(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(B)),
                               _mm256_loadu_si256(reinterpret_cast<const __m256i*>(FormB)));
        return static_cast<uint32_t>(_mm256_movemask_epi8(_mm256_and_si256(a, b)));
    }
};

}  // namespace

size_t TScrambledPhrase::FindAvx2(const uint8_t* Stored, size_t Units, int64_t Position,
                                  size_t Readable) const {
    return scrambledscan::Scan<TAvx2>(
        Stored, Units, Position, Readable, FFirst, FLast, FSize,
        [this](const uint8_t* At, int64_t AtPosition) { return MatchesAt(At, AtPosition); });
}

}  // namespace merolt
#endif
