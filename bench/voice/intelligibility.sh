#!/usr/bin/env bash
# How often an independent recogniser understands the pronunciations, voice by voice.
#   bench/voice/intelligibility.sh BIN_DIR [WORK_DIR [BENCH_VOICE_OPTION...]]
# (BIN_DIR holds bench_voice; the options, such as --kbps 28 or --unencoded, try other
# settings than the dictionaries', see bench/voice/VoiceBench.cpp.)
# 200 common English words (bench/voice/recogniser.mjs says which and why) are spoken and
# encoded as the dictionary compiler does (bench_voice), decoded as a player decodes them
# (mpg123), set in 0.3 s of silence either side, as a listener hears a clip, and given to
# pocketsphinx with its US English model, forced to choose one of the 200 words. A word
# counts as understood when the recogniser names it, or a word it cannot be told from by
# sound (a homophone in the recogniser's dictionary: "two" for "too").
# WORDS=N takes the N commonest words instead of 200 (400 for less noise).
# With CLIPS_READY=1 the clips already in WORK_DIR/clips/NAME/NNN.mp3 are scored as they
# are (clips made by another build of the compiler, for a before and after).
set -euo pipefail
cd "$(dirname "$0")/../.."
bin=$1
work=${2:-$(mktemp -d)}
shift $(($# < 2 ? $# : 2))
model=/usr/share/pocketsphinx/model/en-us/en-us

if [[ ${CLIPS_READY:-} != 1 ]]; then
    node bench/voice/recogniser.mjs "$work" "${WORDS:-200}"
    rm -rf "$work/clips"
    "$bin/bench_voice" "$work/words.txt" "$work/clips" "$@"
fi

for dir in "$work"/clips/*/; do
    voice=$(basename "$dir")
    rm -rf "$dir/heard"
    mkdir -p "$dir/heard"
    shopt -s nullglob
    for clip in "$dir"/*.mp3; do
        mpg123 -q -s "$clip" |
            sox -t raw -r 16000 -e signed -b 16 -c 1 - -t raw - pad 0.3 0.3 \
                >"$dir/heard/$(basename "$clip" .mp3).raw"
    done
    # Clips left unencoded (--unencoded): the shaped samples as the encoder would get them.
    for clip in "$dir"/*.wav; do
        sox "$clip" -r 16000 -t raw - pad 0.3 0.3 >"$dir/heard/$(basename "$clip" .wav).raw"
    done
    shopt -u nullglob
    ls "$dir/heard" | sed 's/\.raw$//' >"$dir/utterances"
    pocketsphinx_batch -adcin yes -adchdr 0 -samprate 16000 -cepdir "$dir/heard" -cepext .raw \
        -ctl "$dir/utterances" -hmm "$model" -dict "$work/words.dict" -jsgf "$work/words.jsgf" \
        -hyp "$dir/heard.txt" >"$dir/pocketsphinx.log" 2>&1
    # "word (NNN score)" lines, "(NNN score)" when nothing was heard: the word asked for
    # beside it, found by NNN, its line in words.txt. A word without a clip (it failed to
    # be spoken) is missed.
    sed -E 's/^(.*) ?\(([0-9]+) [^)]*\)$/\2 \1/' "$dir/heard.txt" |
        awk 'FNR == NR { heard[$1 + 0] = $2; next } { print $1, heard[FNR - 1] }' - \
            "$work/words.txt" >"$dir/pairs"
    awk -v voice="$voice" '
        FNR == NR { w = $1; sub(/\(.*/, "", w); $1 = ""; sounds[w] = sounds[w] "|" $0; said[w "|" $0] = 1; next }
        {
            n++
            if ($1 == $2) { strict++; sound++; next }
            k = split(sounds[$1], p, "|"); alike = 0
            for (i = 2; i <= k; i++) if ((($2 "|" p[i]) in said)) alike = 1
            if (alike) sound++; else missed = missed " " $1 "->" ($2 == "" ? "?" : $2)
        }
        END {
            printf "%-10s understood %d of %d (%d naming the word itself)\n", voice, sound, n, strict
            printf "%-10s missed:%s\n", "", missed
        }' "$work/words.dict" "$dir/pairs"
done
