#!/usr/bin/env bash
# The program as a package installs it: `cmake --install` into a staging root (DESTDIR),
# its layout, its desktop entry and AppStream metainfo validated, then the installed
# program used as a student would, started from their home folder with the whole installed
# tree read-only: the dictionaries come from PREFIX/share/merolt, and the notepad is kept in
# the student's own data folder. As root the program runs as the user nobody, for whom the
# tree is as read-only as /usr is for a student.
# Usage: with_xvfb.sh install_check.sh BUILD_DIR EN_SOURCE PL_SOURCE
set -euo pipefail
source "$(dirname "$0")/../common/e2e_program.sh"
build=$(readlink -f "$1") en_source=$2 pl_source=$3

root=$WORK/root
prefix=$root/usr
share=$prefix/share/merolt
entry=example.merolt_szkola.Merolt
DESTDIR=$root cmake --install "$build" --prefix /usr >"$WORK/install.log" ||
    { cat "$WORK/install.log" >&2; fail "cmake --install failed"; }

# --- The layout ---
expected=(
    bin/merolt
    lib/merolt/merolt_ruffle.so lib/merolt/merolt-player lib/merolt/merolt_audiere.so
    share/merolt/Pomoc.chm share/merolt/o_kursie.swf share/merolt/O_kursie1.swf
    share/merolt/O_kursie2.swf share/merolt/ruffle/ruffle.js share/merolt/ruffle/LICENSE_MIT
    share/merolt/ruffle/LICENSE_APACHE
    share/applications/$entry.desktop share/metainfo/$entry.metainfo.xml
    share/icons/hicolor/scalable/apps/merolt.svg share/doc/merolt/copyright
)
for size in 16 22 24 32 48 64 128 256; do
    expected+=("share/icons/hicolor/${size}x${size}/apps/merolt.png")
done
if [[ -f $build/bin/dictionaries.files ]]; then
    while read -r name; do expected+=("share/merolt/$name"); done <"$build/bin/dictionaries.files"
fi
for f in "${expected[@]}"; do [[ -f $prefix/$f ]] || fail "not installed: $f"; done
[[ -x $prefix/bin/merolt ]] || fail "bin/merolt is not executable"
[[ -x $prefix/lib/merolt/merolt-player ]] || fail "lib/merolt/merolt-player is not executable"
ls "$prefix/share/merolt/ruffle/"*.wasm >/dev/null 2>&1 || fail "Ruffle's WebAssembly is not installed"
# Nothing of the build or the tests comes along.
unexpected=$(cd "$prefix" && find . -type f | grep -E '_tests$|/dicbuild$|/dicq$|bench_|\.stamp$|notes_|temp\.mp3' || true)
[[ -z $unexpected ]] || fail "installed but not part of the program: $unexpected"
# Each PNG is the size its folder says: width and height, big-endian, at byte 16.
for size in 16 22 24 32 48 64 128 256; do
    png=$prefix/share/icons/hicolor/${size}x${size}/apps/merolt.png
    dims=$(od -An -tu4 --endian=big -j16 -N8 "$png" | tr -s ' ')
    [[ $dims == " $size $size" ]] || fail "$png is not $size x $size ($dims)"
done
# The program runs from any prefix: nothing points back into the build.
! readelf -d "$prefix/bin/merolt" "$prefix"/lib/merolt/*.so "$prefix/lib/merolt/merolt-player" | grep -E 'R(UN)?PATH' ||
    fail "an installed binary keeps a search path"
! ldd "$prefix/bin/merolt" "$prefix"/lib/merolt/*.so "$prefix/lib/merolt/merolt-player" | grep -q 'not found' ||
    fail "a library of the installed program is not found"

# --- The desktop's files ---
desktop=$prefix/share/applications/$entry.desktop
validation=$(desktop-file-validate "$desktop" 2>&1) || fail "desktop-file-validate: $validation"
grep -E '(error|warning):' <<<"$validation" && fail "desktop-file-validate: $validation"
grep -qx 'Exec=merolt' "$desktop" || fail "the desktop entry does not run merolt"
grep -qx 'Icon=merolt' "$desktop" || fail "the desktop entry's icon is not merolt"
grep -q '^Categories=Education;.*Dictionary;' "$desktop" || fail "the desktop entry is not under Education"
grep -q '^Name\[pl\]=' "$desktop" || fail "the desktop entry has no Polish name"
appstreamcli validate --no-net "$prefix/share/metainfo/$entry.metainfo.xml" >"$WORK/appstream.log" 2>&1 ||
    { cat "$WORK/appstream.log" >&2; fail "appstreamcli validate failed"; }
grep -q "<launchable type=\"desktop-id\">$entry.desktop</launchable>" \
    "$prefix/share/metainfo/$entry.metainfo.xml" || fail "the metainfo does not launch $entry.desktop"

# --- The installed program in use ---
# The test dictionaries in place of whatever was installed, as the package puts its own.
"$build/bin/dicbuild" --from-jsonl "$en_source" --out "$share/ang_pl.dic" >/dev/null
"$build/bin/dicbuild" --from-jsonl "$pl_source" --out "$share/pl_ang.dic" >/dev/null
home=$WORK/home
mkdir -p "$home"
run_as=()
if [[ $(id -u) -eq 0 ]]; then
    chmod 755 "$WORK"
    chown nobody "$home"
    run_as=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
fi
trap 'chmod -R u+w "$root" 2>/dev/null; _e2e_cleanup' EXIT
chmod -R a-w "$root"
before=$(cd "$root" && find . -printf '%p %s %T@\n' | sort)
export HOME=$home
unset XDG_DATA_HOME XDG_CACHE_HOME XDG_RUNTIME_DIR

start_program "$home" "${run_as[@]}" env HOME="$home" "$prefix/bin/merolt"
no_error_box "at start (the dictionaries not found?)"
# An English word, into the notepad; "PL -> Ang"; a Polish word, into its notepad; close.
search_for cat
menu_item 2 1
menu_item 1 2
search_for kot
menu_item 2 1
close_program

notes=$home/.local/share/merolt
[[ $(od -An -c "$notes/notes_ang.dcn" | tr -d ' ') == 'cat\r\n' ]] ||
    fail "notes_ang.dcn in the user's folder is not \"cat\" CR LF: $(od -c "$notes/notes_ang.dcn" 2>&1)"
[[ $(od -An -c "$notes/notes_pl.dcn" | tr -d ' ') == 'kot\r\n' ]] ||
    fail "notes_pl.dcn in the user's folder is not \"kot\" CR LF: $(od -c "$notes/notes_pl.dcn" 2>&1)"
after=$(cd "$root" && find . -printf '%p %s %T@\n' | sort)
[[ $before == "$after" ]] || fail "the installed tree changed: $(diff <(echo "$before") <(echo "$after"))"
chmod -R u+w "$root"
echo "install: layout, desktop entry and metainfo valid; the installed program, read-only, kept its notepad in $notes"
