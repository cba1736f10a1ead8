#!/usr/bin/env bash
# Installs every Debian package the project needs to build, test and run.
# Idempotent: asks apt only for what is missing, so a second run costs a dpkg query.
set -euo pipefail

packages=(
    # build and tests
    cmake ninja-build g++ clang clang-format pkg-config libgtest-dev libgmock-dev libbenchmark-dev
    # engine: collation and code page, the hand-written dictionary source
    libicu-dev nlohmann-json3-dev
    # rich text and the windows, their pictures and fonts
    qt6-base-dev qt6-svg-dev libgl-dev fonts-dejavu-core fonts-liberation
    # the dictionaries: FreeDict's English-Polish and Polish-English data, read through
    # zlib; their pronunciations spoken by libespeak-ng in the British MBROLA voice en1
    # (mbrola from contrib, mbrola-en1 from non-free: enabled below) and encoded by LAME;
    # the tests decode the clips with libmpg123
    dict-freedict-eng-pol dict-freedict-pol-eng zlib1g-dev libespeak-ng-dev espeak-ng-data
    mbrola mbrola-en1 libmp3lame-dev libmpg123-dev
    # the intelligibility benchmark: clips decoded (mpg123) and measured (sox), scored by
    # an independent recogniser (pocketsphinx, US English) with British pronunciations
    # from Festival's OALD lexicon (non-free)
    mpg123 sox pocketsphinx pocketsphinx-en-us festlex-oald
    # pronunciations: the sound library (MP3 through libmpg123)
    libsdl2-mixer-dev
    # the help file: Pomoc.chm compiled at build time by chmcmd (fp-utils, which brings the
    # Free Pascal sources along), opened through the desktop's "open" (xdg-open) in xchm
    fp-utils xdg-utils xchm
    # the notepad's printout is checked on paper: pdfinfo and pdftotext read the PDF
    poppler-utils
    # the end-to-end check drives the real program in a virtual display and reads back
    # what it shows through the X selection (xclip)
    xvfb xdotool xclip
    # word forms: a typed inflected form leads to its base headword. Polish stems from
    # Hunspell's Polish dictionary, English from WordNet's exception lists and index and
    # Hunspell's British dictionary; unmunch (hunspell-tools) lists a word's forms when
    # the forms files are compiled. The two Hunspell dictionaries also tell the dictionary
    # compiler the Polish in the English lines of the Polish-English source
    libhunspell-dev hunspell-pl hunspell-en-gb hunspell-tools wordnet-base
    # the course presentations: Ruffle (npm, below) in Qt's web view; compressed movies
    # (zlib, LZMA); the school's movies compiled from Haxe with embedded DejaVu glyphs
    qt6-webengine-dev liblzma-dev zlib1g-dev haxe fonts-dejavu-core
    # the side-by-side comparison with the peers (bench/peers): GoldenDict, sdcv, dictd
    # and its client, timed by hyperfine; the probe watches the screen through the X
    # Damage extension and types through XTest
    goldendict sdcv dictd dict hyperfine python3 libx11-dev libxdamage-dev libxtst-dev
    # Qt's own texts in Polish (qtbase_pl.qm)
    qt6-translations-l10n
    # installing and packaging: the icon rendered to PNG, the desktop entry and the AppStream
    # metainfo checked, the Debian package's library dependencies (dpkg-shlibdeps)
    librsvg2-bin desktop-file-utils appstream dpkg-dev
)
# Node.js and npm install Ruffle; a machine that has them from elsewhere keeps its own.
command -v npm >/dev/null 2>&1 || packages+=(nodejs npm)

missing=()
for p in "${packages[@]}"; do
    status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
    [[ $status == "install ok installed" ]] || missing+=("$p")
done
if [[ ${#missing[@]} -gt 0 ]]; then
    echo "setup: installing ${missing[*]}"
    sudo=()
    [[ $(id -u) -eq 0 ]] || sudo=(sudo)
    export DEBIAN_FRONTEND=noninteractive
    # The British voice and the lexicon live in Debian's contrib and non-free components,
    # which a fresh machine may not list: they are added to its Debian sources once.
    if [[ " ${missing[*]} " =~ \ (mbrola|mbrola-en1|festlex-oald)\  ]]; then
        changed=$("${sudo[@]}" "$(dirname "$0")/apt-components.sh" \
            /etc/apt/sources.list.d/debian.sources /etc/apt/sources.list)
        [[ -z $changed ]] || echo "setup: contrib and non-free added to" $changed
    fi
    "${sudo[@]}" apt-get update -qq
    "${sudo[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
fi

# npm packages, pinned in package-lock.json; installed again only when the lock changed.
cd "$(dirname "$0")/.."
if ! cmp -s package-lock.json node_modules/.merolt-lock 2>/dev/null; then
    echo "setup: npm ci"
    npm ci --no-audit --no-fund
    cp package-lock.json node_modules/.merolt-lock
fi
