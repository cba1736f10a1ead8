#pragma once
// What the benchmarks that need the windows share with their main().

#include <functional>

namespace merolt::bench {

// Runs Release after the last benchmark, while the QApplication still exists: a window
// kept between benchmarks must go before the application does.
void AtEnd(std::function<void()> Release);

}  // namespace merolt::bench
