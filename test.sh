#!/usr/bin/env bash
# Builds the whole suite and runs every test headless. Exits non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
build=${KELVORA_BUILD_DIR:-build}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --parallel "$(nproc)"
export QT_QPA_PLATFORM=offscreen
ctest --test-dir "$build" --output-on-failure --parallel "$(nproc)" --timeout 600
# The Debian package: built, checked with the platform's tools, installed programs run.
./scripts/check-package.sh "$build"
# The Qt-free core for Windows, under Wine, in a build folder of its own.
./scripts/check-windows-core.sh "$build"
# Hostile input: every reader's fuzz target runs briefly, in a build folder of its own.
./scripts/run-fuzzers.sh
