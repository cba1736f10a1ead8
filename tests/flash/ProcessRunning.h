#pragma once
// Whether a process of this machine runs, read from /proc.

#include <fstream>
#include <string>

namespace merolt::test {

// True while the process Pid runs (one that has ended but is not yet reaped does not).
inline bool Running(long long Pid) {
    std::ifstream stat("/proc/" + std::to_string(Pid) + "/stat");
    std::string line;
    if (Pid <= 0 || !std::getline(stat, line)) return false;
    return line.substr(line.rfind(')') + 2, 1) != "Z";
}

}  // namespace merolt::test
