#!/usr/bin/env bash
# Builds every libFuzzer target in a build folder of its own and runs each briefly on its
# seed corpus (KELVORA_FUZZ_SECONDS, 5 by default), so that a crash, a sanitizer report, a
# leak, a hang or an allocation above 2 GiB on hostile input fails. Needs clang with
# libFuzzer (scripts/install-deps.sh installs both); without clang it says so and passes.
set -euo pipefail
cd "$(dirname "$0")/.."

if ! command -v clang >/dev/null || ! command -v clang++ >/dev/null; then
  echo "run-fuzzers: clang is not installed; fuzzing skipped"
  exit 0
fi

build=${KELVORA_FUZZ_BUILD_DIR:-build-fuzz}
seconds=${KELVORA_FUZZ_SECONDS:-5}
CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DKELVORA_FUZZ=ON -DKELVORA_GUI=OFF -DKELVORA_FUZZ_SECONDS="$seconds" >/dev/null
cmake --build "$build" --target kelvora_fuzzers --parallel "$(nproc)"
ctest --test-dir "$build" -L fuzz --output-on-failure --parallel "$(nproc)"
