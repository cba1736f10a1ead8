// main() of the benchmarks that need the windows: one QApplication on the offscreen
// platform, set up as the program sets it up, around Google Benchmark's run.

#include "bench/common/WindowBenchMain.h"

#include <benchmark/benchmark.h>
#include <QApplication>
#include <vector>

#include "ui/Application.h"

namespace merolt::bench {
namespace {

std::vector<std::function<void()>>& Releases() {
    static std::vector<std::function<void()>> releases;
    return releases;
}

}  // namespace

void AtEnd(std::function<void()> Release) {
    Releases().push_back(std::move(Release));
}

}  // namespace merolt::bench

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    merolt::PrepareApplication();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    for (auto it = merolt::bench::Releases().rbegin(); it != merolt::bench::Releases().rend(); ++it)
        (*it)();
    return 0;
}
