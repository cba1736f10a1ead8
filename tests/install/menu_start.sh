#!/usr/bin/env bash
# Inside a system where the Debian package was installed, as an ordinary user in a virtual
# display (with_xvfb.sh): starts the program as the desktop's menu does, from the command
# of its desktop entry in the user's home folder, looks a word up, keeps it in the
# notepad and closes the program. Run by scripts/package-trial.sh.
# Usage: with_xvfb.sh menu_start.sh
set -euo pipefail
source "$(dirname "$0")/e2e_program.sh"

entry=$(grep -l '^Exec=merolt' /usr/share/applications/*.desktop) ||
    fail "no desktop entry starts merolt"
read -r -a command <<<"$(sed -n 's/^Exec=//p' "$entry")"
icon=$(sed -n 's/^Icon=//p' "$entry")
ls /usr/share/icons/hicolor/*/apps/"$icon".* >/dev/null || fail "no icon $icon in the hicolor theme"

start_program "$HOME" "${command[@]}"
no_error_box "at start (the dictionaries not found?)"
search_for house
menu_item 2 1
close_program
notes=$HOME/.local/share/merolt/notes_ang.dcn
[[ $(od -An -c "$notes" | tr -d ' ') == 'house\r\n' ]] ||
    fail "the notepad does not hold \"house\": $(od -c "$notes" 2>&1)"
echo "trial: started from $entry as $(id -un), looked up \"house\", kept it in $notes"
