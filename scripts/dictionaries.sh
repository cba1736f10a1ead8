#!/usr/bin/env bash
# Compiles the two dictionaries, ang_pl.dic and pl_ang.dic, from the FreeDict packages into
# the program's folder, with their pronunciations, and checks them. Usage:
#   scripts/dictionaries.sh DIR        (DIR holds dicbuild, as build/bin does)
# A stamp in DIR records what the files were made from: the versions of the FreeDict
# packages and of the speech and MP3 libraries, and the compiler itself. The files are
# compiled again only when one of these changes, or a file is missing.
set -euo pipefail
cd "$(dirname "$0")/.."
out=$1
dicbuild=$out/dicbuild
data=/usr/share/dictd
stamp=$out/dictionaries.stamp

for f in "$data/freedict-eng-pol.index" "$data/freedict-pol-eng.index" "$dicbuild"; do
    [[ -e $f ]] || { echo "dictionaries: $f is missing (run scripts/setup.sh and build)" >&2; exit 1; }
done

current=$(
    dpkg-query -W -f='${Package} ${Version}\n' dict-freedict-eng-pol dict-freedict-pol-eng \
        espeak-ng-data libespeak-ng1 libmp3lame0
    sha256sum "$dicbuild" | cut -d' ' -f1
)
if [[ -f $out/ang_pl.dic && -f $out/pl_ang.dic && -f $stamp && $(cat "$stamp") == "$current" ]]; then
    echo "dictionaries: ang_pl.dic and pl_ang.dic are up to date"
    exit 0
fi

rm -f "$stamp"
"$dicbuild" --from-dictd "$data/freedict-eng-pol.index" "$data/freedict-eng-pol.dict.dz" \
    --direction en-pl --sounds espeak --out "$out/ang_pl.dic"
"$dicbuild" --from-dictd "$data/freedict-pol-eng.index" "$data/freedict-pol-eng.dict.dz" \
    --direction pl-en --sounds espeak --out "$out/pl_ang.dic"
"$dicbuild" --verify "$out/ang_pl.dic"
"$dicbuild" --verify "$out/pl_ang.dic"
printf '%s\n' "$current" >"$stamp"
