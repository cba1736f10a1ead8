#!/usr/bin/env bash
# Runs a command in a virtual display of its own, 1024 x 768, without a window manager.
# Usage: with_xvfb.sh COMMAND [ARGS...]
set -euo pipefail
# A display number nobody uses, and a server that answers on it (the socket appears before
# the server answers; another program may take the number first).
display=""
for n in $(seq 191 240); do
    [[ -e /tmp/.X11-unix/X$n || -e /tmp/.X$n-lock ]] && continue
    # -noreset: the server would otherwise reset, refusing connections for a moment,
    # whenever its last client leaves (between two runs of the program, say).
    Xvfb ":$n" -screen 0 1024x768x24 -nolisten tcp -noreset >/dev/null 2>&1 &
    XVFB_PID=$!
    for _ in $(seq 300); do DISPLAY=":$n" xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.1; done
    # The answer must come from this server, not from one that is still closing there.
    if kill -0 "$XVFB_PID" 2>/dev/null && DISPLAY=":$n" xdotool getdisplaygeometry >/dev/null 2>&1
    then
        display=":$n"
        break
    fi
    kill "$XVFB_PID" 2>/dev/null || true
done
[[ -n $display ]] || { echo "with_xvfb: no virtual display could be started" >&2; exit 1; }
# Waits for the server to be gone, so that the next user of the number finds it free.
trap 'kill $XVFB_PID 2>/dev/null || true; wait $XVFB_PID 2>/dev/null || true' EXIT
export DISPLAY=$display
unset QT_QPA_PLATFORM
"$@"
