#!/usr/bin/env bash
# The real program from its own folder in a virtual display, twice: with the school's
# movies, "Kursy angielskiego" -> "Dla początkujących" shows the full-screen presentation,
# the close picture ends it and the program ends normally; without them, the command shows
# nothing and the program still starts and ends normally.
# Usage: with_xvfb.sh e2e_course.sh BIN_FOLDER DICBUILD EN_SOURCE PL_SOURCE
set -euo pipefail
source "$(dirname "$0")/../common/e2e_program.sh"
bin=$1 dicbuild=$2 en_source=$3 pl_source=$4

# The program's folder as it is installed: the program, the player, Ruffle, the movies.
cp "$bin/merolt" "$bin/merolt_ruffle.so" "$bin"/*.swf "$WORK/"
cp -r "$bin/ruffle" "$WORK/ruffle"
make_dictionaries "$dicbuild" "$en_source" "$pl_source"

# "Narzędzia" opens; Right three times reaches "Kursy angielskiego"; its first item.
choose_beginners() {
    xdotool mousemove $((X + 100)) $((Y + 10)) click 1
    sleep 0.3
    xdotool key Right Right Right
    sleep 0.3
    xdotool key Return
}

start_program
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
close_program
grep -q "no movie player" "$WORK/log" && fail "the player was not found"

# Without the movies: nothing shows, nothing is said.
rm "$WORK"/*.swf
start_program
choose_beginners
sleep 2
alive
[[ -z $(visible "^O kursie...$") ]] || fail "a presentation window without its movie"
close_program
echo "e2e: course presentation shown and closed; without the movies nothing shown; exit code 0"
