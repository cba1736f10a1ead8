#!/usr/bin/env bash
# Runs a command in a virtual display of its own, 1024 x 768, without a window manager.
# Usage: with_xvfb.sh COMMAND [ARGS...]
set -euo pipefail
for n in $(seq 191 240); do
    if [[ ! -e /tmp/.X11-unix/X$n && ! -e /tmp/.X$n-lock ]]; then display=:$n; break; fi
done
[[ -n ${display:-} ]] || { echo "with_xvfb: no free display number" >&2; exit 1; }
Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true' EXIT
export DISPLAY=$display
# The socket appears before the server answers: wait for an answer.
for _ in $(seq 100); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.1; done
unset QT_QPA_PLATFORM
"$@"
