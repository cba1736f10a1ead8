#pragma once
// A dictionary file mapped read-only into memory for the length of one full-text search:
// 36,000 search texts are then read without a system call or a copy through the kernel
// each. Where the system cannot map the file, the mapping is empty and the caller reads
// through the stream as usual.

#include <cstdint>
#include <span>

#include "dictionary/XORFileStream.h"

namespace merolt {

class TFileMapping {
  public:
    // No mapping: reads go through the stream.
    TFileMapping() = default;
    explicit TFileMapping(TXORFileStream& Stream);
    ~TFileMapping();
    TFileMapping(const TFileMapping&) = delete;
    TFileMapping& operator=(const TFileMapping&) = delete;

    explicit operator bool() const { return !FBytes.empty(); }
    size_t Size() const { return FBytes.size(); }

    // Count plain bytes from file position Position into To. A range that passes the end
    // of the file (as it was mapped) raises EReadError ("Stream read error").
    void Read(int64_t Position, void* To, size_t Count) const;
    // The Count stored (scrambled) bytes from file position Position on, checked as Read
    // checks them.
    const uint8_t* Stored(int64_t Position, size_t Count) const;
    // The bytes mapped from Position (within the file) to the end.
    size_t From(int64_t Position) const { return FBytes.size() - static_cast<size_t>(Position); }

  private:
    std::span<const uint8_t> FBytes;  // the whole file, scrambled
};

}  // namespace merolt
