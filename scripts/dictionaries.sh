#!/usr/bin/env bash
# Compiles the dictionaries into the program's folder. Usage: scripts/dictionaries.sh DIR
set -euo pipefail
cd "$(dirname "$0")/.."
out=$1
"$out/dicbuild" --from-jsonl tests/data/sample.jsonl --out "$out/sample.dic"
echo "compiled $out/sample.dic: $("$out/dicq" "$out/sample.dic" count) headwords"
