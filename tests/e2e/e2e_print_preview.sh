#!/usr/bin/env bash
# The notepad's print preview in a display without a window manager, where nothing
# maximizes a window: it still takes most of the screen, and Escape closes it.
# Usage: with_xvfb.sh e2e_print_preview.sh MEROLT DICBUILD EN_SOURCE PL_SOURCE
set -euo pipefail
source "$(dirname "$0")/../common/e2e_program.sh"
merolt=$1 dicbuild=$2 en_source=$3 pl_source=$4

cp "$merolt" "$WORK/merolt"
make_dictionaries "$dicbuild" "$en_source" "$pl_source"
start_program

# A word's entry on show, added to the notepad ("Notatnik", "Dodaj bieżące słówko"), then
# printed ("Notatnik", "Drukuj").
search_for cat
menu_item 2 1
menu_item 2 3
preview=$(await_window "^Słownik Merolt$" "no print preview")
eval "$(xdotool getwindowgeometry --shell "$preview" | sed 's/^/PREVIEW_/')"
eval "$(xdotool getdisplaygeometry --shell | sed 's/^/SCREEN_/')"
(( PREVIEW_WIDTH * 10 >= SCREEN_WIDTH * 8 && PREVIEW_HEIGHT * 10 >= SCREEN_HEIGHT * 8 )) ||
    fail "the print preview is ${PREVIEW_WIDTH}x${PREVIEW_HEIGHT} on a ${SCREEN_WIDTH}x${SCREEN_HEIGHT} screen"
(( PREVIEW_WIDTH <= SCREEN_WIDTH && PREVIEW_HEIGHT <= SCREEN_HEIGHT )) ||
    fail "the print preview is larger than the screen"

xdotool key Escape
wait_until window_gone "$preview" || fail "Escape did not close the print preview"
close_program
echo "e2e: print preview ${PREVIEW_WIDTH}x${PREVIEW_HEIGHT} on ${SCREEN_WIDTH}x${SCREEN_HEIGHT}, closed; exit code 0"
