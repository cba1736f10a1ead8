#!/usr/bin/env python3
"""The table compare.sh prints: medians of what it measured in WORK, and ours / peer.

Usage: compare_report.py WORK
"""

import glob
import json
import os
import statistics
import sys


def screen(work):
    """{(program, kind): [ms, ...]} from the lines "program kind ms" of WORK/screen."""
    found = {}
    with open(os.path.join(work, "screen")) as f:
        for line in f:
            name, kind, ms = line.split()
            found.setdefault((name, kind), []).append(float(ms))
    return found


def hyperfine(work, prefix):
    """By command, over all of WORK/PREFIX-*.json: every run's wall time in ms, and each
    round's mean processor time (user + system) in ms, which hyperfine gives per round
    only."""
    wall, cpu = {}, {}
    for path in sorted(glob.glob(os.path.join(work, prefix + "-*.json"))):
        for result in json.load(open(path))["results"]:
            wall.setdefault(result["command"], []).extend(t * 1000 for t in result["times"])
            cpu.setdefault(result["command"], []).append(
                (result["user"] + result["system"]) * 1000)
    return list(wall.values()), list(cpu.values())


def advanced(work):
    """Median processor times in ms of the command and of grep, from bench_search."""
    path = os.path.join(work, "advanced.json")
    if not os.path.exists(path):
        return None
    medians = {}
    for b in json.load(open(path))["benchmarks"]:
        if b.get("aggregate_name") == "median":
            scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}[b["time_unit"]]
            # grep runs in a process of its own: its time is the benchmark's grep_cpu_ms.
            cpu = b["grep_cpu_ms"] if "grep_cpu_ms" in b else b["cpu_time"] * scale
            medians[b["run_name"].split("/")[0]] = cpu
    return medians.get("BM_AdvancedSearchCommand"), medians.get("BM_GrepFixedCount")


def main():
    work = sys.argv[1]
    rows = []

    def row(moment, ours, peer_name, peer):
        rows.append((moment, f"{ours:.1f} ms", f"{peer_name} {peer:.1f} ms", f"{ours / peer:.2f}"))

    s = screen(work)
    med = {k: statistics.median(v) for k, v in s.items()}
    for kind, moment in (("start", "exec -> window painted (warm)"),
                         ("key", "each keystroke -> screen settled"),
                         ("enter", "Enter -> entry settled")):
        if ("ours", kind) in med and ("goldendict", kind) in med:
            row(moment, med[("ours", kind)], "GoldenDict", med[("goldendict", kind)])

    define, define_cpu = hyperfine(work, "define")
    if len(define) == 3:
        ours, sdcv, dict_ = (statistics.median(t) for t in define)
        row("dicq define house (whole process)", ours, "sdcv", sdcv)
        row("", ours, "dict + dictd", dict_)
        # dict's processor time leaves out the server's: only sdcv is compared.
        ours, sdcv = (statistics.median(t) for t in define_cpu[:2])
        row("the same, processor time", ours, "sdcv", sdcv)
    search, search_cpu = hyperfine(work, "search")
    if len(search) == 2:
        ours, grep = (statistics.median(t) for t in search)
        row("dicq search przez on pl_ang", ours, "grep -F -c", grep)
        ours, grep = (statistics.median(t) for t in search_cpu)
        row("the same, processor time", ours, "grep -F -c", grep)
    a = advanced(work)
    if a and all(a):
        row("advanced search command (processor)", a[0], "grep -F -c", a[1])

    widths = [max(len(r[i]) for r in rows + [("moment", "ours", "peer", "ours / peer")])
              for i in range(4)]
    for r in [("moment", "ours", "peer", "ours / peer")] + rows:
        print("  ".join(c.ljust(w) for c, w in zip(r, widths)))
    counts = {k: len(v) for k, v in s.items()}
    print(f"samples: {counts}; command line: {sum(len(t) for t in define + search)} runs")


if __name__ == "__main__":
    main()
