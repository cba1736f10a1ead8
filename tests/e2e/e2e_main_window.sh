#!/usr/bin/env bash
# Starts the real program from its own folder in a virtual display and uses it as a
# person would: types a word, presses Enter, switches the direction from the menu and
# closes the window from the menu. Fails if the program dies, hangs or exits non-zero.
# Usage: with_xvfb.sh e2e_main_window.sh MEROLT DICBUILD EN_SOURCE PL_SOURCE
set -euo pipefail
merolt=$1 dicbuild=$2 en_source=$3 pl_source=$4

work=$(mktemp -d)
app_pid=""
cleanup() {
    [[ -n $app_pid ]] && kill "$app_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "e2e: $*" >&2; [[ -f $work/log ]] && sed 's/^/  program: /' "$work/log" >&2; exit 1; }

cp "$merolt" "$work/merolt"
"$dicbuild" --from-jsonl "$en_source" --out "$work/ang_pl.dic"
"$dicbuild" --from-jsonl "$pl_source" --out "$work/pl_ang.dic"

cd "$work"
./merolt >"$work/log" 2>&1 &
app_pid=$!

alive() { kill -0 "$app_pid" 2>/dev/null || fail "the program died"; }
window=""
for _ in $(seq 100); do
    window=$(xdotool search --onlyvisible --name "^Merolt Słownik multimedialny Tavrin$" 2>/dev/null | head -1 || true)
    [[ -n $window ]] && break
    alive
    sleep 0.1
done
[[ -n $window ]] || fail "no main window after 10 s"
sleep 0.5

# Without a window manager the window's origin is its client area's, menu bar on top.
eval "$(xdotool getwindowgeometry --shell "$window")"
click_at() { xdotool mousemove $((X + $1)) $((Y + $2)) click 1; sleep 0.3; }

# The search box has the focus at start.
xdotool type --delay 60 "hot d"
sleep 0.2
xdotool key Return
sleep 0.3
alive

# Narzędzia -> PL -> Ang (second item).
click_at 100 10
xdotool key Down Down Return
sleep 0.5
alive
xdotool type --delay 60 "kot"
xdotool key Return
sleep 0.3
alive

# Zamknij: the first item of the menu bar.
click_at 30 10
for _ in $(seq 100); do
    kill -0 "$app_pid" 2>/dev/null || break
    sleep 0.1
done
if kill -0 "$app_pid" 2>/dev/null; then fail "the program did not end after Zamknij"; fi
set +e
wait "$app_pid"
rc=$?
set -e
app_pid=""
[[ $rc -eq 0 ]] || fail "the program exited with code $rc"
echo "e2e: main window: typed, pressed Enter, switched direction, closed; exit code 0"
