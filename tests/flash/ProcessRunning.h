#pragma once
// Processes of this machine as /proc tells them.

#include <dirent.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace merolt::test {

// The fields of /proc/Pid/stat after the command's name: field N of proc(5) is [N - 3]
// ([0] the state, [1] the parent). Empty when the process is not there.
inline std::vector<std::string> StatFields(long long Pid) {
    std::ifstream stat("/proc/" + std::to_string(Pid) + "/stat");
    std::string line;
    if (Pid <= 0 || !std::getline(stat, line)) return {};
    // The name may hold spaces and parentheses: the fields start after its last ')'.
    std::istringstream rest(line.substr(line.rfind(')') + 2));
    std::vector<std::string> fields;
    for (std::string field; rest >> field;) fields.push_back(field);
    return fields;
}

// Every process's fields by its number; none when /proc cannot be read.
inline std::map<long, std::vector<std::string>> AllStatFields() {
    std::map<long, std::vector<std::string>> all;
    DIR* proc = opendir("/proc");
    if (proc == nullptr) return all;
    while (dirent* e = readdir(proc)) {
        const long pid = std::atol(e->d_name);
        if (pid <= 0) continue;
        auto fields = StatFields(pid);
        if (fields.size() >= 2) all[pid] = std::move(fields);
    }
    closedir(proc);
    return all;
}

// True while the process Pid runs (one that has ended but is not yet reaped does not).
inline bool Running(long long Pid) {
    const auto fields = StatFields(Pid);
    return !fields.empty() && fields[0] != "Z";
}

}  // namespace merolt::test
