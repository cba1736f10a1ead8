#pragma once
// Reads a compiled dictionary back the way the program will: every entry and search
// text, every entry through the RTF reader, every hot-spot cut into a media name as the
// entry view cuts it and confirmed by the dictionary's own media lookup, every media item
// extracted by its name, and the headword order the lookups bisect.

#include <cstdint>
#include <string>
#include <vector>

namespace merolt {

struct TVerifyReport {
    int Headwords = 0;
    int EntriesWithSounds = 0;
    int HotSpots = 0;
    int MediaItems = 0;
    uint64_t MediaBytes = 0;
    uint64_t FileBytes = 0;
    int Problems = 0;
    std::vector<std::string> ProblemSamples;  // the first few, UTF-8
};

// Raises what opening the file raises (EFOpenError, EReadError...); every fault inside
// the file is a problem of the report.
TVerifyReport VerifyDictionary(const std::string& FileName);

}  // namespace merolt
