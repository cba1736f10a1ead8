#!/usr/bin/env bash
# Starts the real program from its own folder in a virtual display and uses it as a
# person would: types a word, presses Enter, switches the direction from the menu and
# closes the window from the menu. Fails if the program dies, hangs or exits non-zero.
# Usage: with_xvfb.sh e2e_main_window.sh MEROLT DICBUILD EN_SOURCE PL_SOURCE
set -euo pipefail
source "$(dirname "$0")/../common/e2e_program.sh"
merolt=$1 dicbuild=$2 en_source=$3 pl_source=$4

cp "$merolt" "$WORK/merolt"
make_dictionaries "$dicbuild" "$en_source" "$pl_source"
start_program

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

close_program
echo "e2e: main window: typed, pressed Enter, switched direction, closed; exit code 0"
