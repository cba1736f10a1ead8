#!/usr/bin/env bash
# Builds the Debian package of the program, with both dictionaries inside:
#   scripts/package.sh [--dictionaries DIR]
# It builds as ./run.sh does (build/), compiles the dictionaries and their word-forms files
# into build/bin unless DIR holds compiled ones to take instead (ang_pl.dic and pl_ang.dic,
# with ang_pl.forms and pl_ang.forms where DIR has them), and leaves
# build/package/merolt_VERSION_ARCH.deb. Its library dependencies are computed by
# dpkg-shlibdeps. scripts/package-trial.sh installs it on a clean system.
set -euo pipefail
cd "$(dirname "$0")/.."
dictionaries=""
if [[ ${1:-} == --dictionaries ]]; then
    dictionaries=$(readlink -f "${2:?--dictionaries needs a folder}")
elif [[ $# -gt 0 ]]; then
    echo "usage: scripts/package.sh [--dictionaries DIR]" >&2
    exit 2
fi

scripts/setup.sh
scripts/build.sh build -DCMAKE_BUILD_TYPE=RelWithDebInfo
if [[ -n $dictionaries ]]; then
    taken=()
    for f in ang_pl.dic pl_ang.dic; do
        [[ -f $dictionaries/$f ]] || { echo "package: $dictionaries/$f is missing" >&2; exit 1; }
        cp "$dictionaries/$f" build/bin/
        build/bin/dicbuild --verify "build/bin/$f"
        taken+=("$f")
    done
    # Their word-forms files where the folder has them; without, the program finds
    # headwords only.
    rm -f build/bin/ang_pl.forms build/bin/pl_ang.forms
    for f in ang_pl.forms pl_ang.forms; do
        if [[ -f $dictionaries/$f ]]; then
            cp "$dictionaries/$f" build/bin/
            taken+=("$f")
        fi
    done
    # Taken, not made here: the next scripts/dictionaries.sh compiles its own again.
    rm -f build/bin/dictionaries.stamp build/bin/forms.stamp
    printf '%s\n' "${taken[@]}" >build/bin/dictionaries.files
else
    scripts/dictionaries.sh build/bin
fi

rm -rf build/package
cpack --config build/CPackConfig.cmake -B build/package >build/package.log ||
    { cat build/package.log >&2; exit 1; }
deb=$(ls build/package/merolt_*.deb)
echo "package: $deb"
dpkg-deb --field "$deb" Package Version Architecture Installed-Size Depends Recommends
