#!/usr/bin/env bash
# Installs what is missing, builds, compiles the dictionaries and starts the program from
# its own folder, where the dictionaries are.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh
scripts/build.sh build -DCMAKE_BUILD_TYPE=RelWithDebInfo
scripts/dictionaries.sh build/bin
cd build/bin
exec ./merolt
