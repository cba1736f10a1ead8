#pragma once
// A phrase looked for in UTF-16LE text as the file stores it, scrambled, without
// unscrambling the text first. The pad repeats every 30 bytes, so a phrase's code unit
// has one stored form per position mod 30; the search compares the stored bytes with the
// forms of the phrase's first and last code units eight positions at a time, and
// unscrambles only the few places where both match. The full-text search looks through
// every search text of a dictionary (16 MB in pl_ang.dic) this way, reading each byte
// once.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace merolt {

class TScrambledPhrase {
  public:
    // Phrase must not be empty.
    explicit TScrambledPhrase(std::u16string_view Phrase);

    // The code unit position of the first occurrence of the phrase in the text of Units
    // code units whose stored bytes begin at Stored, at file position Position: what
    // std::u16string_view::find gives on the plain text. npos when it does not occur.
    // Readable bytes from Stored on may be read (at least the text's 2 * Units); only
    // the text's own bytes decide.
    size_t Find(const uint8_t* Stored, size_t Units, int64_t Position, size_t Readable) const;

    // The ways Find can scan: a generic vector (processors other than x86-64), SSE2 (every
    // x86-64 processor), AVX2 (where the processor has it). Find takes the fastest the
    // processor has; tests compare them all.
    enum class TScan { Portable, Sse2, Avx2 };
    static bool Available(TScan How);
    // Find with the given scan, which must be available.
    size_t FindWith(TScan How, const uint8_t* Stored, size_t Units, int64_t Position,
                    size_t Readable) const;

    // Code unit Index of that text, unscrambled.
    static char16_t UnitAt(const uint8_t* Stored, size_t Index, int64_t Position);

  private:
    size_t FindSse2(const uint8_t* Stored, size_t Units, int64_t Position, size_t Readable) const;
    size_t FindAvx2(const uint8_t* Stored, size_t Units, int64_t Position, size_t Readable) const;
    bool MatchesAt(const uint8_t* Stored, int64_t Position) const;

    std::u16string FPhrase;
    size_t FSize;
    // Per position mod 30 of a vector's first byte: the stored bytes of copies of the
    // phrase's first and last code units there (ScrambledScan.h).
    uint8_t FFirst[30][32] = {};
    uint8_t FLast[30][32] = {};
};

}  // namespace merolt
