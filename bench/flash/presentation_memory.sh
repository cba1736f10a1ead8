#!/usr/bin/env bash
# The program's memory around a course presentation: its process tree (the program and the
# web engine's processes) before the first presentation, while it plays, just after it
# closes (the player kept for the next), and once the idle time has passed (the player let
# go); then the same for a second presentation. Each process on its own line: RSS, PSS and
# anonymous memory (heap and stacks, not mapped files), from /proc/PID/smaps_rollup.
# With "in-process" the player program is left out of the program's folder, so the web
# engine runs in the program's own process, as where the player process cannot run.
# Usage: tests/common/with_xvfb.sh bench/flash/presentation_memory.sh BIN_FOLDER DICTIONARIES [in-process]
set -euo pipefail
source "$(dirname "$0")/../../tests/common/e2e_program.sh"
bin=$(readlink -f "$1") dicts=$(readlink -f "$2")
cp "$bin/merolt" "$bin/merolt_ruffle.so" "$bin"/*.swf "$dicts"/*.dic "$WORK/"
[[ ${3:-} == in-process ]] || cp "$bin/merolt-player" "$WORK/"
cp -r "$bin/ruffle" "$WORK/ruffle"

# The process and everything below it, deepest last.
tree() {
    local pid=$1
    echo "$pid"
    for child in $(cat /proc/"$pid"/task/*/children 2>/dev/null); do tree "$child"; done
}
rollup() { awk -v k="$2:" '$1 == k { print $2 }' /proc/"$1"/smaps_rollup 2>/dev/null || echo 0; }
report() {
    local rss=0 pss=0 anon=0 kind r p a
    echo "$1:"
    for pid in $(tree "$APP_PID"); do
        kind=$(tr '\0' '\n' </proc/"$pid"/cmdline 2>/dev/null | sed -n 's/^--type=//p' | head -1)
        [[ -z $kind && $(readlink /proc/"$pid"/exe) == */merolt-player ]] && kind=player
        r=$(rollup "$pid" Rss) p=$(rollup "$pid" Pss) a=$(rollup "$pid" Anonymous)
        printf '  %-8s RSS %5d MB  PSS %5d MB  anonymous %5d MB\n' "${kind:-program}" \
            $((r / 1024)) $((p / 1024)) $((a / 1024))
        rss=$((rss + r)) pss=$((pss + p)) anon=$((anon + a))
    done
    printf '  tree     RSS %5d MB  PSS %5d MB  anonymous %5d MB\n' \
        $((rss / 1024)) $((pss / 1024)) $((anon / 1024))
}

presentation() { SHOW=$(visible "^O kursie...$"); [[ -n $SHOW ]]; }
no_presentation() { ! presentation; }
close_picture_closes() {
    xdotool mousemove 1013 10 click 1
    local _
    for _ in $(seq 10); do no_presentation && return 0; sleep 0.1; done
    return 1
}
# "Kursy angielskiego" -> "Dla początkujących", played for 8 s, then closed.
present() {
    menu_keys 100 Right Right Right Return
    wait_until presentation || fail "no presentation window after 30 s"
    sleep 8
    report "$1, playing"
    wait_until close_picture_closes || fail "the close picture did not close the presentation"
}

start_program
sleep 2
report "before any presentation"
for n in first second; do
    present "$n presentation"
    sleep 1
    report "$n presentation closed, 1 s later"
    sleep 10
    report "$n presentation closed, 11 s later"
done
close_program
