#!/usr/bin/env bash
# Runs bench_movie in a virtual display: each benchmark of the web engine's first start
# once per process (RUNS processes each), then the other benchmarks in one more.
# Usage: bench/flash/movie_bench.sh BENCH_MOVIE [RUNS]
set -euo pipefail
bench=$(readlink -f "$1") runs=${2:-5}
with_xvfb=$(dirname "$0")/../../tests/common/with_xvfb.sh
for first in Cold PresentationOnScreen EarlyEngineStart MemoryAfterPresentation; do
    for _ in $(seq "$runs"); do
        "$with_xvfb" "$bench" --benchmark_filter="$first" 2>/dev/null | grep '^BM_'
    done
done
"$with_xvfb" "$bench" --benchmark_filter='CourseWindow|Warm|Playing' 2>/dev/null | grep '^BM_'
