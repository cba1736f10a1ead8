#pragma once
// The memory and processor time of this process and every process below it (the web
// engine's), read from /proc.

#include <map>
#include <string>

namespace merolt {

struct TProcess {
    long Parent = 0;
    std::string Kind;  // the web engine's --type= (renderer, zygote, utility), "player" or
                       // "program"
    double CpuSeconds = 0;
    double RssMb = 0;
    double PssMb = 0;  // shared pages counted once across the tree
    // Memory of the process's own (heap, stacks): what RSS holds beyond mapped files.
    double AnonymousMb = 0;
};

std::map<long, TProcess> ProcessTree();

struct TTreeMemory {
    double RssMb = 0;
    double PssMb = 0;
    double AnonymousMb = 0;
    int Processes = 0;
};
TTreeMemory TreeMemory();

// One line a process: its kind, RSS, PSS and anonymous memory.
std::string DescribeTree();

}  // namespace merolt
