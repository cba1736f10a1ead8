# Shared by the end-to-end checks (sourced, under with_xvfb.sh): a folder standing in for
# the program's own, the program started there and found on screen, used through its menus
# and search box, and its end through "Zamknij". Sets WORK; after start_program, APP_PID,
# MAIN (the main window) and X, Y (its origin: without a window manager, that of its client
# area, the menu bar on top).

WORK=$(mktemp -d)
APP_PID=""
_e2e_cleanup() {
    [[ -n $APP_PID ]] && kill "$APP_PID" 2>/dev/null || true
    rm -rf "$WORK"
}
trap _e2e_cleanup EXIT

fail() { echo "e2e: $*" >&2; [[ -f $WORK/log ]] && sed 's/^/  program: /' "$WORK/log" >&2; exit 1; }
alive() { kill -0 "$APP_PID" 2>/dev/null || fail "the program died"; }
visible() { xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1 || true; }

# Compiles the two test dictionaries into the folder. Usage: make_dictionaries DICBUILD EN PL
make_dictionaries() {
    "$1" --from-jsonl "$2" --out "$WORK/ang_pl.dic" >/dev/null
    "$1" --from-jsonl "$3" --out "$WORK/pl_ang.dic" >/dev/null
}

# Runs a check until it holds, the program staying alive; whether it held. The limit,
# 30 s, is far above what any step needs on a busy machine: only a fault reaches it.
# The program handles the mouse and keys in the order they come, so a step waits only
# for what it must see before it goes on, never for a fixed time.
wait_until() {
    local _
    for _ in $(seq 300); do
        "$@" && return 0
        alive
        sleep 0.1
    done
    return 1
}
TITLE="^Merolt Słownik multimedialny Tavrin$"
main_window() { MAIN=$(visible "$TITLE"); [[ -n $MAIN ]]; }
# The program's open menu, or nothing: a menu is a window of the program's own title,
# other than the main one.
open_menu() {
    xdotool search --onlyvisible --pid "$APP_PID" --name "$TITLE" 2>/dev/null |
        grep -vx "$MAIN" | head -1 || true
}
menu_shown() { [[ -n $(open_menu) ]]; }
window_gone() { ! xdotool search --onlyvisible --pid "$APP_PID" 2>/dev/null | grep -qx "$1"; }
window_shown() { [[ -n $(visible "$1") ]]; }

# Starts the program and waits for its main window. Usage: start_program [FOLDER COMMAND...]
# (by default ./merolt in $WORK); FOLDER becomes the current folder.
start_program() {
    local folder=${1:-$WORK}
    local command=("${@:2}")
    [[ ${#command[@]} -gt 0 ]] || command=(./merolt)
    cd "$folder"
    "${command[@]}" >>"$WORK/log" 2>&1 &
    APP_PID=$!
    MAIN=""
    wait_until main_window || fail "no main window after 30 s"
    eval "$(xdotool getwindowgeometry --shell "$MAIN")"
}

# Prints the id of the visible window whose title matches TITLE once there is one; fails
# with WHAT after 30 s, or when the program dies. Usage: await_window TITLE WHAT
await_window() {
    wait_until window_shown "$1" || fail "$2 after 30 s"
    visible "$1"
}

# Fails when the main window has an error box beside it (the same title) after start.
no_error_box() {
    local windows
    windows=$(xdotool search --onlyvisible --name "$TITLE" | wc -l)
    [[ $windows -eq 1 ]] || fail "an error box: $1"
}

# Clicks at a point of the main window.
click_at() { xdotool mousemove $((X + $1)) $((Y + $2)) click 1; }

# Types Word over the search box's text, then presses Enter.
search_for() {
    click_at 80 37
    xdotool key ctrl+a
    xdotool type --delay 60 "$1"
    xdotool key Return
}

# Opens the menu of the bar at Left (pixels from the window's left edge), presses Keys in
# it and waits for it to close.
menu_keys() {
    local left=$1 menu
    shift
    click_at "$left" 10
    wait_until menu_shown || fail "no menu at $left after 30 s"
    menu=$(open_menu)
    xdotool key "$@"
    wait_until window_gone "$menu" || fail "the menu at $left stayed open after $*"
}

# Chooses item ITEM of menu MENU, both counted from 1: menu 1 is "Narzędzia" (right of
# "Zamknij"), menu 2 "Notatnik". Usage: menu_item MENU ITEM
menu_item() {
    local lefts=(0 100 165) keys=()
    for _ in $(seq "$2"); do keys+=(Down); done
    menu_keys "${lefts[$1]}" "${keys[@]}" Return
}

# "Zamknij", the first item of the menu bar; the program must end, with exit code 0.
close_program() {
    click_at 30 10
    for _ in $(seq 300); do kill -0 "$APP_PID" 2>/dev/null || break; sleep 0.1; done
    kill -0 "$APP_PID" 2>/dev/null && fail "the program did not end 30 s after Zamknij"
    set +e
    wait "$APP_PID"
    local rc=$?
    set -e
    APP_PID=""
    [[ $rc -eq 0 ]] || fail "the program exited with code $rc"
}
