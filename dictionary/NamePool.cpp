#include "dictionary/NamePool.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "util/LittleEndian.h"

namespace merolt {
namespace {

constexpr size_t kChunkUnits = 32 * 1024;

}  // namespace

std::u16string_view TNamePool::Add(const uint8_t* Bytes, size_t Units) {
    if (Units == 0) return {};
    if (Units > FLeft) {
        // A name longer than a chunk gets a chunk of its own size.
        const size_t size = std::max(kChunkUnits, Units);
        FChunks.push_back(std::make_unique_for_overwrite<char16_t[]>(size));
        FFree = FChunks.back().get();
        FLeft = size;
    }
    char16_t* name = FFree;
    std::memcpy(name, Bytes, Units * 2);
    if constexpr (std::endian::native != std::endian::little) {
        for (size_t i = 0; i < Units; ++i) name[i] = GetLE<uint16_t>(Bytes + 2 * i);
    }
    FFree += Units;
    FLeft -= Units;
    return {name, Units};
}

void TNamePool::Clear() {
    FChunks.clear();
    FFree = nullptr;
    FLeft = 0;
}

}  // namespace merolt
