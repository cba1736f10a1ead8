# Shared by the end-to-end checks (sourced, under with_xvfb.sh): a folder standing in for
# the program's own, the program started there and found on screen, and its end through
# "Zamknij". Sets WORK; after start_program, APP_PID and X, Y (the main window's origin:
# without a window manager, that of its client area, the menu bar on top).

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

# Starts ./merolt in the folder and waits for its main window.
start_program() {
    cd "$WORK"
    ./merolt >>"$WORK/log" 2>&1 &
    APP_PID=$!
    local main=""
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

# Clicks at a point of the main window.
click_at() { xdotool mousemove $((X + $1)) $((Y + $2)) click 1; sleep 0.3; }

# "Zamknij", the first item of the menu bar; the program must end, with exit code 0.
close_program() {
    click_at 30 10
    for _ in $(seq 100); do kill -0 "$APP_PID" 2>/dev/null || break; sleep 0.1; done
    kill -0 "$APP_PID" 2>/dev/null && fail "the program did not end after Zamknij"
    set +e
    wait "$APP_PID"
    local rc=$?
    set -e
    APP_PID=""
    [[ $rc -eq 0 ]] || fail "the program exited with code $rc"
}
