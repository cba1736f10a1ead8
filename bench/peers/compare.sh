#!/usr/bin/env bash
# Our program beside its peers on the same FreeDict data, in one run, taking turns:
#   - start-up: exec to the screen settled, ours against GoldenDict, each started in the
#     same virtual display and watched by pixel_probe (a change of any pixel counts);
#   - each keystroke of "house" typed into the search box, and Enter, to the screen
#     settled, in the same programs;
#   - a definition from the command line: dicq define against sdcv (the same data as a
#     StarDict dictionary) and dict with a dictd of our own;
#   - a search from the command line: dicq search against grep -F -c over the unpacked
#     FreeDict text;
#   - the advanced search command against grep, processor time (bench_search).
# Prints each figure's median and the ratio ours / peer.
#
# Usage: bench/peers/compare.sh BIN [ROUNDS [screen]]
#   BIN: the program's folder (build/bin) holding merolt, dicq, pixel_probe, bench_search
#   and the compiled ang_pl.dic and pl_ang.dic (./run.sh makes them). ROUNDS: default 7.
#   screen: only start-up and keystrokes, the command line left out.
# Needs goldendict, sdcv, dictd, dict, hyperfine and python3 (scripts/setup.sh).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
bin=$(cd "$1" && pwd) rounds=${2:-7} only=${3:-}
[[ -z $only || $only == screen ]] || { echo "compare: unknown part $only" >&2; exit 2; }
# GoldenDict keeps one instance per user: two comparisons at once would measure each
# other's windows, so a second one waits for the first.
if [[ -z ${MEROLT_COMPARE_LOCKED:-} ]]; then
    exec 9>"${TMPDIR:-/tmp}/merolt-compare-$(id -u).lock"
    flock -n 9 || { echo "compare: waiting for another comparison to end" >&2; flock 9; }
    export MEROLT_COMPARE_LOCKED=1
fi
if [[ -z ${MEROLT_IN_XVFB:-} ]]; then
    MEROLT_IN_XVFB=1 exec "$here/../../tests/common/with_xvfb.sh" "$0" "$@"
fi
for f in merolt dicq pixel_probe ang_pl.dic pl_ang.dic; do
    [[ -e $bin/$f ]] || { echo "compare: $bin/$f is missing" >&2; exit 1; }
done
probe=$bin/pixel_probe
dictd_data=/usr/share/dictd

work=$(mktemp -d)
chmod 755 "$work"  # dictd leaves root for an account of its own
running=()
cleanup() {
    for p in "${running[@]}"; do kill "$p" 2>/dev/null || true; done
    [[ -f $work/dictd.pid ]] && kill "$(cat "$work/dictd.pid")" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
log() { echo "compare: $*" >&2; }

# --- the peers' data -------------------------------------------------------------------
if [[ $only != screen ]]; then
log "StarDict copies of the FreeDict data for sdcv"
for d in eng-pol pol-eng; do
    python3 "$here/dictd_to_stardict.py" "$dictd_data/freedict-$d.index" \
        "$dictd_data/freedict-$d.dict.dz" "$work/stardict/$d" "$d"
done
sdcv_args=(-n -e -x -2 "$work/stardict" -u eng-pol)
sdcv "${sdcv_args[@]}" house >/dev/null  # sdcv writes its offset cache on the first run
zcat "$dictd_data/freedict-pol-eng.dict.dz" >"$work/pol-eng.txt"

port=$((26000 + RANDOM % 2000))
cat >"$work/dictd.conf" <<EOF
global { listen_to 127.0.0.1
         port $port }
access { allow 127.0.0.1 }
database fd-eng-pol { data "$dictd_data/freedict-eng-pol.dict.dz"
                      index "$dictd_data/freedict-eng-pol.index" }
EOF
dictd -c "$work/dictd.conf" --pid-file "$work/dictd.pid"
for _ in $(seq 50); do dict -h 127.0.0.1 -p "$port" -d fd-eng-pol house >/dev/null 2>&1 && break; sleep 0.1; done
fi

# GoldenDict in a home of its own: one start writes its settings, with the check for new
# releases and the full-text index (built in the background at start) turned off; the next
# builds its indexes of the two dictionaries. Measured starts are warm, as ours are.
export HOME=$work/home
mkdir -p "$HOME"
gd_settle() {
    "$probe" start --quiet 3000 --timeout 60000 --log "$work/goldendict.log" -- goldendict \
        >"$work/out"
    local pid
    pid=$(awk '{print $3}' "$work/out")
    kill "$pid"
    wait "$pid" 2>/dev/null || true
}
log "GoldenDict's settings and indexes"
gd_settle
config=$HOME/.config/goldendict/config
[[ -f $config ]] || { echo "compare: GoldenDict wrote no settings" >&2; exit 1; }
sed -i -e 's|<checkForNewReleases>1<|<checkForNewReleases>0<|' \
    -e '/<fullTextSearch>/,/<\/fullTextSearch>/s|<enabled>1<|<enabled>0<|' "$config"
gd_settle

# --- start-up and keystrokes -------------------------------------------------------------
# One start: "painted MS", then "key K MS" for each key; the program is closed after it.
one_start() {  # NAME TITLE COMMAND...
    local name=$1 title=$2
    shift 2
    (cd "$bin" && "$probe" start --quiet 1000 --timeout 20000 --log "$work/$name.log" -- "$@") \
        >"$work/out"
    local pid window
    pid=$(awk '{print $3}' "$work/out")
    running+=("$pid")
    echo "$name start $(awk '{print $2}' "$work/out")" >>"$work/screen"
    window=$(xdotool search --onlyvisible --name "$title" | head -1 || true)
    if [[ -z $window ]]; then
        log "$name: no window"
    else
        "$probe" keys --quiet 500 "$window" h o u s e Return |
            awk -v n="$name" '{print n, ($2 == "Return" ? "enter" : "key"), $3}' >>"$work/screen"
    fi
    kill "$pid"
    wait "$pid" 2>/dev/null || true
}
ours_title='^Merolt Słownik multimedialny Tavrin$'
gd_title='GoldenDict'
log "start-up and keystrokes, $rounds rounds"
one_start warmup "$ours_title" ./merolt
one_start warmup "$gd_title" goldendict
: >"$work/screen"
for r in $(seq "$rounds"); do
    if ((r % 2)); then
        one_start ours "$ours_title" ./merolt
        one_start goldendict "$gd_title" goldendict
    else
        one_start goldendict "$gd_title" goldendict
        one_start ours "$ours_title" ./merolt
    fi
done

# --- the command line ------------------------------------------------------------------
if [[ $only == screen ]]; then python3 "$here/compare_report.py" "$work"; exit 0; fi
log "the command line, $rounds rounds of hyperfine"
for r in $(seq "$rounds"); do
    hyperfine -N --warmup 3 --runs 15 --export-json "$work/define-$r.json" \
        "$bin/dicq $bin/ang_pl.dic define house" \
        "sdcv ${sdcv_args[*]} house" \
        "dict -h 127.0.0.1 -p $port -d fd-eng-pol house" >/dev/null
    hyperfine -N --warmup 3 --runs 15 --export-json "$work/search-$r.json" \
        "$bin/dicq $bin/pl_ang.dic search przez" \
        "grep -F -c przez $work/pol-eng.txt" >/dev/null
done

# --- the advanced search ---------------------------------------------------------------
if [[ -x $bin/bench_search ]]; then
    log "the advanced search against grep (bench_search)"
    MEROLT_BENCH_DICTIONARIES=$bin QT_QPA_PLATFORM=offscreen "$bin/bench_search" \
        --benchmark_filter='BM_AdvancedSearchCommand|BM_GrepFixedCount' \
        --benchmark_repetitions="$rounds" --benchmark_report_aggregates_only=true \
        --benchmark_format=json >"$work/advanced.json" 2>/dev/null
fi

python3 "$here/compare_report.py" "$work"
