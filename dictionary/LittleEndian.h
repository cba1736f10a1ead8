#pragma once
// Little-endian integers in byte buffers, whatever the host's byte order.

#include <cstdint>
#include <type_traits>

namespace merolt {

template <typename T>
T GetLE(const uint8_t* p) {
    using U = std::make_unsigned_t<T>;
    U v = 0;
    for (size_t i = 0; i < sizeof(T); ++i) v |= static_cast<U>(static_cast<U>(p[i]) << (8 * i));
    return static_cast<T>(v);
}

template <typename T>
void PutLE(uint8_t* p, T Value) {
    using U = std::make_unsigned_t<T>;
    auto v = static_cast<U>(Value);
    for (size_t i = 0; i < sizeof(T); ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}

}  // namespace merolt
