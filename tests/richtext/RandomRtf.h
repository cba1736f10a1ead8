#pragma once
// Entries made up from a seed: RTF pieces of every kind the reader treats specially,
// mixed at random and sometimes left unbalanced, or plain text with its own line breaks.
// The same seed always gives the same entry.

#include <cstdint>
#include <string>

namespace merolt {

std::string RandomEntry(uint32_t Seed);

}  // namespace merolt
