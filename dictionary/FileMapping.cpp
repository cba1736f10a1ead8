#include "dictionary/FileMapping.h"

#include <sys/mman.h>

#include <cstddef>

#include "dictionary/Exceptions.h"

namespace merolt {

TFileMapping::TFileMapping(TXORFileStream& Stream) {
    const int64_t size = Stream.GetSize();
    if (size <= 0 || static_cast<uint64_t>(size) > SIZE_MAX) return;
    void* map =
        ::mmap(nullptr, static_cast<size_t>(size), PROT_READ, MAP_PRIVATE, Stream.Handle(), 0);
    if (map == MAP_FAILED) return;
    // The texts are read front to back: the system may read ahead generously.
    ::madvise(map, static_cast<size_t>(size), MADV_SEQUENTIAL);
    FBytes = {static_cast<const uint8_t*>(map), static_cast<size_t>(size)};
}

TFileMapping::~TFileMapping() {
    if (!FBytes.empty()) ::munmap(const_cast<uint8_t*>(FBytes.data()), FBytes.size());
}

const uint8_t* TFileMapping::Stored(int64_t Position, size_t Count) const {
    if (Position < 0 || static_cast<uint64_t>(Position) > FBytes.size() ||
        Count > FBytes.size() - static_cast<size_t>(Position))
        throw EReadError();
    return FBytes.data() + Position;
}

void TFileMapping::Read(int64_t Position, void* To, size_t Count) const {
    UnscrambleCopy(static_cast<uint8_t*>(To), Stored(Position, Count), Count, Position);
}

}  // namespace merolt
