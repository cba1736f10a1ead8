#!/usr/bin/env bash
# Runs every benchmark program of a build once, briefly, so that none of them breaks
# unnoticed: each must end with exit code 0. The figures of such a run mean nothing.
# Usage: bench/run_briefly.sh BIN    (BIN: the build's bin folder, e.g. build/bin)
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
bin=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
printf 'house\ndom\n' >"$work/words.txt"
failed=0
for program in "$bin"/bench_*; do
    name=$(basename "$program")
    run=(env QT_QPA_PLATFORM=offscreen)
    args=(--benchmark_min_time=0.01)
    case $name in
        bench_voice) args=("$work/words.txt" "$work/voice" espeak-gb) ;;
        # The web engine draws nothing on the offscreen platform.
        bench_movie) run=("$here/../tests/common/with_xvfb.sh") ;;
    esac
    # The benchmarks' own files go to the temporary folder, removed at the end.
    if TMPDIR=$work "${run[@]}" "$program" "${args[@]}" >"$work/out" 2>&1; then
        echo "$name: ok"
    else
        echo "$name: exit code $?" >&2
        tail -n 20 "$work/out" >&2
        failed=1
    fi
done
exit "$failed"
