#pragma once
// The names of a dictionary's table, held together: a table of 36,000 headwords then
// costs a few allocations instead of one a name, both when the file is opened and when it
// is closed. Names keep their place for the pool's life; the table's records view them.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace merolt {

class TNamePool {
  public:
    // A name of Units code units stored little-endian at Bytes, copied into the pool.
    std::u16string_view Add(const uint8_t* Bytes, size_t Units);
    void Clear();

  private:
    std::vector<std::unique_ptr<char16_t[]>> FChunks;
    char16_t* FFree = nullptr;  // the free end of the last chunk
    size_t FLeft = 0;           // code units free there
};

}  // namespace merolt
