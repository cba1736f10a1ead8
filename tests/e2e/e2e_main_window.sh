#!/usr/bin/env bash
# Starts the real program from its own folder in a virtual display and uses it as a
# person would, checking what the person would see: types a word and presses Enter, reads
# the entry shown (selected with the mouse, as the X selection), adds the word to the
# notepad from the menu, switches the direction from the menu, does the same there, and
# closes the window from the menu; then the notepad files hold the two words, byte for
# byte, and the next run shows the first in its notepad window.
# Usage: with_xvfb.sh e2e_main_window.sh MEROLT DICBUILD EN_SOURCE PL_SOURCE
set -euo pipefail
source "$(dirname "$0")/../common/e2e_program.sh"
merolt=$1 dicbuild=$2 en_source=$3 pl_source=$4

cp "$merolt" "$WORK/merolt"
make_dictionaries "$dicbuild" "$en_source" "$pl_source"

# The text of the entry view: dragged over with the mouse, from its top left corner to
# its bottom right, and read back as the X selection.
shown_entry() {
    xdotool mousemove $((X + 175)) $((Y + 60)) mousedown 1 \
        mousemove $((X + 500)) $((Y + 300)) mousemove $((X + 775)) $((Y + 540)) mouseup 1
    xclip -o -selection primary 2>/dev/null || true
}
entry_is() { [[ $(shown_entry) == "$1" ]]; }
expect_entry() {
    wait_until entry_is "$1" ||
        fail "the entry view shows $(printf '%q' "$(shown_entry)"), not $(printf '%q' "$1")"
}
file_bytes() { od -An -c "$WORK/$1" 2>/dev/null | tr -s ' ' || true; }
file_is() { [[ $(file_bytes "$1") == "$(printf '%s' "$2" | od -An -c | tr -s ' ')" ]]; }
expect_file() {
    local bytes
    wait_until file_is "$1" "$2" || {
        bytes=$(file_bytes "$1")
        fail "$1 holds${bytes:- nothing}, not $(printf '%q' "$2")"
    }
}
# Notatnik -> the item at Position (1: "Dodaj bieżące słówko", 2: "Edytuj...").
notepad_menu() { menu_item 2 "$1"; }
notepad_window() { NOTEPAD=$(visible "^Notatnik$"); [[ -n $NOTEPAD ]]; }
shown_notes() {
    xdotool mousemove $((NOTEPAD_X + 175)) $((NOTEPAD_Y + 35)) mousedown 1 \
        mousemove $((NOTEPAD_X + NOTEPAD_WIDTH - 20)) $((NOTEPAD_Y + NOTEPAD_HEIGHT - 20)) mouseup 1
    xclip -o -selection primary 2>/dev/null || true
}
notes_are() { [[ $(shown_notes) == "$1" ]]; }

start_program
search_for "hot dog"
expect_entry $'hot dog\nrzecz. hot dog, parówka w bułce'
notepad_menu 1
alive

# Narzędzia -> PL -> Ang (second item): the English notepad is saved as it switches.
menu_item 1 2
expect_file notes_ang.dcn $'hot dog\r\n'
search_for kot
expect_entry $'kot\nm cat'
notepad_menu 1

close_program
expect_file notes_ang.dcn $'hot dog\r\n'
expect_file notes_pl.dcn $'kot\r\n'

# The next run starts English-Polish: its notepad window shows the word's entry.
start_program
search_for cat
notepad_menu 2
wait_until notepad_window || fail "no notepad window after Notatnik -> Edytuj..."
eval "$(xdotool getwindowgeometry --shell "$NOTEPAD" | sed 's/^/NOTEPAD_/')"
expected=$'hot dog\nrzecz. hot dog, parówka w bułce'
wait_until notes_are "$expected" ||
    fail "the notepad window shows $(printf '%q' "$(shown_notes)")"
xdotool key Escape
wait_until window_gone "$NOTEPAD" || fail "Escape did not close the notepad window"
close_program
echo "e2e: main window: entries shown for typed words, each added to its direction's notepad, files written, the notepad window shown again"
