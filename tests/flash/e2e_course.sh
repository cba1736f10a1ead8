#!/usr/bin/env bash
# The real program from its own folder in a virtual display, twice: with the school's
# movies, "Kursy angielskiego" -> "Dla początkujących" shows the full-screen presentation,
# the close picture ends it and the program ends normally; without them, the command shows
# nothing and the program still starts and ends normally.
# Usage: with_xvfb.sh e2e_course.sh BIN_FOLDER DICBUILD EN_SOURCE PL_SOURCE
set -euo pipefail
bin=$1 dicbuild=$2 en_source=$3 pl_source=$4

work=$(mktemp -d)
app_pid=""
cleanup() {
    [[ -n $app_pid ]] && kill "$app_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "e2e: $*" >&2; [[ -f $work/log ]] && sed 's/^/  program: /' "$work/log" >&2; exit 1; }

# The program's folder as it is installed: the program, the player, Ruffle, the movies.
cp "$bin/merolt" "$bin/merolt_ruffle.so" "$bin"/*.swf "$work/"
cp -r "$bin/ruffle" "$work/ruffle"
"$dicbuild" --from-jsonl "$en_source" --out "$work/ang_pl.dic" >/dev/null
"$dicbuild" --from-jsonl "$pl_source" --out "$work/pl_ang.dic" >/dev/null

cd "$work"

alive() { kill -0 "$app_pid" 2>/dev/null || fail "the program died"; }
visible() { xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1 || true; }

start() {
    ./merolt >>"$work/log" 2>&1 &
    app_pid=$!
    main=""
    for _ in $(seq 100); do
        main=$(visible "^Merolt Słownik multimedialny Tavrin$")
        [[ -n $main ]] && break
        alive
        sleep 0.1
    done
    [[ -n $main ]] || fail "no main window after 10 s"
    sleep 0.5
    eval "$(xdotool getwindowgeometry --shell "$main")"
}

# "Narzędzia" opens; Right three times reaches "Kursy angielskiego"; its first item.
choose_beginners() {
    xdotool mousemove $((X + 100)) $((Y + 10)) click 1
    sleep 0.3
    xdotool key Right Right Right
    sleep 0.3
    xdotool key Return
}

finish() {
    xdotool mousemove $((X + 30)) $((Y + 10)) click 1  # Zamknij
    for _ in $(seq 100); do kill -0 "$app_pid" 2>/dev/null || break; sleep 0.1; done
    kill -0 "$app_pid" 2>/dev/null && fail "the program did not end after Zamknij"
    set +e
    wait "$app_pid"
    local rc=$?
    set -e
    app_pid=""
    [[ $rc -eq 0 ]] || fail "the program exited with code $rc"
}

start
choose_beginners
show=""
for _ in $(seq 100); do
    show=$(visible "^O kursie...$")
    [[ -n $show ]] && break
    alive
    sleep 0.1
done
[[ -n $show ]] || fail "no presentation window after 10 s"
eval "$(xdotool getwindowgeometry --shell "$show" | sed 's/^/SHOW_/')"
[[ $SHOW_WIDTH -eq 1024 && $SHOW_HEIGHT -eq 768 ]] ||
    fail "the presentation is ${SHOW_WIDTH}x${SHOW_HEIGHT}, not the whole screen"
sleep 2
alive
xdotool mousemove 1013 10 click 1  # the close picture
for _ in $(seq 50); do [[ -z $(visible "^O kursie...$") ]] && break; sleep 0.1; done
[[ -z $(visible "^O kursie...$") ]] || fail "the close picture did not close the presentation"
alive
finish
grep -q "no movie player" "$work/log" && fail "the player was not found"

# Without the movies: nothing shows, nothing is said.
rm "$work"/*.swf
start
choose_beginners
sleep 2
alive
[[ -z $(visible "^O kursie...$") ]] || fail "a presentation window without its movie"
finish
echo "e2e: course presentation shown and closed; without the movies nothing shown; exit code 0"
