#pragma once
// The index of a dictionary file read in large blocks: one system call and one
// unscrambling pass per block, where reading record by record cost two small reads each.
// Opening pl_ang.dic goes through 79,000 records this way.

#include <cstdint>
#include <vector>

#include "dictionary/FileMapping.h"
#include "dictionary/MeroltDictionary.h"
#include "dictionary/NamePool.h"
#include "dictionary/XORFileStream.h"

namespace merolt {

// The fixed part of a record at Fixed, plain, into Info (not its name), offsets made
// absolute with BaseOffset; a media record's search fields are left as they are. Returns
// the name's byte length.
uint16_t ParseRecord(const uint8_t* Fixed, TWordInfo& Info, int64_t BaseOffset, bool Headword);

class TIndexReader {
  public:
    // Reads from the stream's current position on, up to its size. The stream keeps
    // nothing of the index read ahead afterwards: later reads of entries and media items
    // go to the file, and see it as it is then.
    explicit TIndexReader(TXORFileStream& Stream);
    // The same, with the bytes taken from Mapping, a mapping of the stream's file, where
    // it holds them: an index the opening has walked in the mapping is not read again
    // from the file. The file's size is still asked of the stream, so that a file made
    // shorter since it was mapped gives EReadError instead of a fault.
    TIndexReader(TXORFileStream& Stream, const TFileMapping& Mapping);
    ~TIndexReader() { FStream.DropReadAhead(); }
    TIndexReader(const TIndexReader&) = delete;
    TIndexReader& operator=(const TIndexReader&) = delete;

    // The file position of the next byte.
    int64_t Position() const { return FBufferStart + static_cast<int64_t>(FAt); }
    int64_t FileSize() const { return FFileSize; }

    // One record at Position(): its fixed part and its name, kept in Names, offsets made
    // absolute with BaseOffset. A media record's search fields are left at 0.
    void ReadRecord(TWordInfo& Info, TNamePool& Names, int64_t BaseOffset, bool Headword);
    // Passes over one record, checking only that the file holds all of it.
    void SkipRecord();

  private:
    // The next Count plain bytes, valid until the next call. When the file ends first:
    // the stream's position at the end and EReadError ("Stream read error").
    const uint8_t* Take(size_t Count);

    TXORFileStream& FStream;
    const TFileMapping* FMapping = nullptr;
    const int64_t FFileSize;
    std::vector<uint8_t> FBuffer;
    size_t FAt = 0;
    int64_t FBufferStart;
};

}  // namespace merolt
