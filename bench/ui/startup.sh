#!/usr/bin/env bash
# Whole-process start-up: from exec to the main window mapped on a virtual display, with
# the dictionaries of FOLDER. Usage: bench/ui/startup.sh MEROLT FOLDER [RUNS]
# Prints each run and the median in milliseconds.
set -euo pipefail
merolt=$(readlink -f "$1") folder=$2 runs=${3:-11}
for n in $(seq 141 190); do
    [[ ! -e /tmp/.X11-unix/X$n && ! -e /tmp/.X$n-lock ]] && { display=:$n; break; }
done
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null' EXIT
export DISPLAY=$display
# The socket appears before the server answers: wait for an answer.
for _ in $(seq 100); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.1; done
unset QT_QPA_PLATFORM
cd "$folder"
times=()
for _ in $(seq "$runs"); do
    start=$(date +%s%N)
    "$merolt" >/dev/null 2>&1 &
    pid=$!
    until xdotool search --onlyvisible --name "^Merolt Słownik multimedialny Tavrin$" >/dev/null 2>&1; do
        sleep 0.002
    done
    end=$(date +%s%N)
    times+=($(( (end - start) / 1000000 )))
    kill "$pid"
    wait "$pid" 2>/dev/null || true
done
echo "runs (ms): ${times[*]}"
printf '%s\n' "${times[@]}" | sort -n | awk '{a[NR]=$1} END {print "median (ms): " a[int((NR+1)/2)]}'
