#include "bench/flash/ProcessTree.h"

#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "tests/flash/ProcessRunning.h"

namespace merolt {
namespace {

// Pss and Anonymous from the process's smaps_rollup.
void ReadRollup(long Pid, TProcess& Process) {
    std::ifstream rollup("/proc/" + std::to_string(Pid) + "/smaps_rollup");
    std::string key;
    double kb = 0;
    while (rollup >> key) {
        if (key == "Pss:" && rollup >> kb) Process.PssMb = kb / 1024;
        if (key == "Anonymous:" && rollup >> kb) Process.AnonymousMb = kb / 1024;
        rollup.ignore(1 << 20, '\n');
    }
}

std::string Kind(long Pid) {
    std::ifstream cmdline("/proc/" + std::to_string(Pid) + "/cmdline");
    std::string arg, first;
    while (std::getline(cmdline, arg, '\0')) {
        if (arg.rfind("--type=", 0) == 0) return arg.substr(7);
        if (first.empty()) first = arg;
    }
    return first.ends_with("merolt-player") ? "player" : "program";
}

}  // namespace

std::map<long, TProcess> ProcessTree() {
    std::map<long, TProcess> all;
    const double tick = double(sysconf(_SC_CLK_TCK));
    const double page = double(sysconf(_SC_PAGESIZE)) / (1024 * 1024);
    for (const auto& [pid, fields] : test::AllStatFields()) {
        TProcess p;
        p.Parent = std::atol(fields[1].c_str());
        if (fields.size() > 21) {
            p.CpuSeconds = (std::atof(fields[11].c_str()) + std::atof(fields[12].c_str())) / tick;
            p.RssMb = std::atof(fields[21].c_str()) * page;
        }
        all[pid] = p;
    }
    std::map<long, TProcess> tree;
    tree[getpid()] = all[getpid()];
    for (bool grew = true; grew;) {
        grew = false;
        for (const auto& [pid, p] : all)
            if (!tree.count(pid) && tree.count(p.Parent)) tree[pid] = p, grew = true;
    }
    for (auto& [pid, p] : tree) {
        ReadRollup(pid, p);
        p.Kind = Kind(pid);
    }
    return tree;
}

TTreeMemory TreeMemory() {
    TTreeMemory sum;
    for (const auto& [pid, p] : ProcessTree()) {
        sum.RssMb += p.RssMb;
        sum.PssMb += p.PssMb;
        sum.AnonymousMb += p.AnonymousMb;
        ++sum.Processes;
    }
    return sum;
}

std::string DescribeTree() {
    std::string out;
    char line[160];
    for (const auto& [pid, p] : ProcessTree()) {
        std::snprintf(line, sizeof line, "  %-10s RSS %6.1f MB  PSS %6.1f MB  anonymous %6.1f MB\n",
                      p.Kind.c_str(), p.RssMb, p.PssMb, p.AnonymousMb);
        out += line;
    }
    return out;
}

}  // namespace merolt
