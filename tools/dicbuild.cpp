// dicbuild: compiles a dictionary file from its source.

#include <cstdio>
#include <cstring>
#include <exception>
#include <string>
#include <vector>

#include "DictionaryWriter.h"
#include "JsonlSource.h"

namespace {

constexpr const char* kUsage =
    "usage: dicbuild --from-jsonl SOURCE.jsonl --out FILE.dic [--keep-order]\n";

int Usage(const char* Why) {
    std::fprintf(stderr, "dicbuild: %s\n%s", Why, kUsage);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string jsonl;
    std::string out;
    bool keepOrder = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto value = [&](std::string& Into) {
            if (i + 1 >= argc) return false;
            Into = argv[++i];
            return true;
        };
        if (arg == "--from-jsonl") {
            if (!value(jsonl)) return Usage("--from-jsonl needs a file");
        } else if (arg == "--out") {
            if (!value(out)) return Usage("--out needs a file");
        } else if (arg == "--keep-order") {
            keepOrder = true;
        } else if (arg == "--help" || arg == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        } else {
            return Usage(("unknown argument " + arg).c_str());
        }
    }
    if (jsonl.empty()) return Usage("no source given");
    if (out.empty()) return Usage("no output file given");

    try {
        merolt::TDictionaryWriter writer;
        merolt::ReadJsonlSource(jsonl, writer);
        if (!keepOrder) writer.SortHeadwords();
        writer.SaveToFile(out);
    } catch (const merolt::ESourceError& e) {
        std::fprintf(stderr, "dicbuild: %s: %s\n", jsonl.c_str(), e.what());
        return 2;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "dicbuild: %s\n", e.what());
        return 2;
    }
    return 0;
}
