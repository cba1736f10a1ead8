#!/usr/bin/env bash
# Installs what is missing, builds and runs every test: the unit and tool tests of the
# normal build (warnings are errors) and a brief run of each benchmark program, then the
# same tests and the fuzz targets under ASan and UBSan in a clang build. Run as root, the second round runs without the
# superuser's privileges, so that the cases of unreadable and unwritable files run too.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh
jobs=$(nproc)
scripts/check-format.sh

scripts/build.sh build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMEROLT_WERROR=ON
ctest --test-dir build --output-on-failure -j "$jobs"
# Every benchmark program briefly, so that none of them stops running to its end unseen.
bench/run_briefly.sh build/bin

CC=clang CXX=clang++ scripts/build.sh build-asan -DCMAKE_BUILD_TYPE=Debug \
    -DMEROLT_SANITIZE=ON -DMEROLT_WERROR=ON
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
    scripts/unprivileged.sh ctest --test-dir build-asan --output-on-failure -j "$jobs"
