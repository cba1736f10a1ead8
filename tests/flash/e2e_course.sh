#!/usr/bin/env bash
# The real program from its own folder in a virtual display, twice: with the school's
# movies, "Kursy angielskiego" -> "Dla początkujących" shows the full-screen presentation,
# the close picture ends it and the program ends normally, its movie player process with
# it; without them, the command shows nothing and the program still starts and ends
# normally.
# Usage: with_xvfb.sh e2e_course.sh BIN_FOLDER DICBUILD EN_SOURCE PL_SOURCE
set -euo pipefail
source "$(dirname "$0")/../common/e2e_program.sh"
bin=$1 dicbuild=$2 en_source=$3 pl_source=$4

# The program's folder as it is installed: the program, the player, Ruffle, the movies.
cp "$bin/merolt" "$bin/merolt-player" "$bin/merolt_ruffle.so" "$bin"/*.swf "$WORK/"
cp -r "$bin/ruffle" "$WORK/ruffle"
make_dictionaries "$dicbuild" "$en_source" "$pl_source"

# "Narzędzia" opens; Right three times reaches "Kursy angielskiego"; its first item.
choose_beginners() { menu_keys 100 Right Right Right Return; }
presentation() { SHOW=$(visible "^O kursie...$"); [[ -n $SHOW ]]; }
no_presentation() { ! presentation; }
full_screen() {
    eval "$(xdotool getwindowgeometry --shell "$SHOW" | sed 's/^/SHOW_/')"
    [[ $SHOW_WIDTH -eq 1024 && $SHOW_HEIGHT -eq 768 ]]
}
# The close picture shows with the movie's first frame: it is clicked until the
# presentation has gone.
close_picture_closes() {
    xdotool mousemove 1013 10 click 1
    local _
    for _ in $(seq 10); do no_presentation && return 0; sleep 0.1; done
    return 1
}

# The movie player process started from this folder (its path names the folder).
player_runs() { pgrep -f "^$WORK/merolt-player " >/dev/null; }

start_program
choose_beginners
wait_until presentation || fail "no presentation window after 30 s"
wait_until full_screen || fail "the presentation is ${SHOW_WIDTH}x${SHOW_HEIGHT}, not the whole screen"
player_runs || fail "the presentation plays without the player process"
wait_until close_picture_closes || fail "the close picture did not close the presentation"
# Closed at once: the player is kept for the next presentation, and must not outlive the
# program.
close_program
grep -q "no movie player" "$WORK/log" && fail "the player was not found"
! player_runs || fail "the player process outlived the program"

# Without the movies: nothing shows, nothing is said. A menu opening after the command
# shows it has been handled; a presentation would hold the main window while it showed.
rm "$WORK"/*.swf
start_program
choose_beginners
click_at 100 10
menu_or_presentation() { menu_shown || presentation; }
wait_until menu_or_presentation || fail "the program does not answer after the command"
no_presentation || fail "a presentation window without its movie"
xdotool key Escape
close_program
echo "e2e: course presentation shown by the player process and closed; without the movies nothing shown; exit code 0"
