#!/bin/sh
# The program starts without SDL and the libraries under it: only the sound module, which
# the program opens when the first sound plays, links them.
# Usage: program_links_check.sh MEROLT MODULE
set -eu
program=$1 module=$2
ldd "$module" | grep -q 'libSDL2_mixer' || { echo "$module does not link SDL2_mixer" >&2; exit 1; }
if ldd "$program" | grep 'libSDL2'; then
    echo "$program links SDL itself" >&2
    exit 1
fi
