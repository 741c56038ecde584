#!/usr/bin/env bash
# Builds the suite and starts it from the program folder: the launcher, or the program
# named on the command line (./run.sh ballot_edit).
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
build=${KELVORA_BUILD_DIR:-build}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --parallel "$(nproc)"
program=${1:-kelvora}
cd "$build/bin"
exec "./$program"
