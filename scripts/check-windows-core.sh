#!/usr/bin/env bash
# The Qt-free core for Windows: built with mingw-w64 in a build folder of its own, its tests
# run under Wine (one Wine process per test program), and kvfile.exe checked against the
# Linux kvfile: dump and build of every sample give the same bytes.
#   scripts/check-windows-core.sh LINUX_BUILD [WINDOWS_BUILD]
set -euo pipefail
cd "$(dirname "$0")/.."
linux_build=${1:?usage: check-windows-core.sh LINUX_BUILD [WINDOWS_BUILD]}
windows_build=${2:-build-windows}
if ! command -v x86_64-w64-mingw32-g++-posix >/dev/null || ! command -v wine >/dev/null; then
  echo "check-windows-core: no mingw-w64 or Wine here; the Windows core is not checked"
  exit 0
fi

export WINEDEBUG=-all
export WINEPREFIX=${WINEPREFIX:-$PWD/$windows_build/wine-prefix}
cmake -S . -B "$windows_build" -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake >/dev/null
cmake --build "$windows_build" --parallel "$(nproc)"
# Wine makes its prefix on the first start; done once here, not by tests racing each other.
wineboot --init >/dev/null 2>&1 || true
wineserver --wait || true
ctest --test-dir "$windows_build" --output-on-failure --parallel "$(nproc)"

linux_kvfile=$linux_build/bin/kvfile
windows_kvfile=$windows_build/bin/kvfile.exe
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failed=0
for sample in samples/*.kv?; do
  name=$(basename "$sample")
  "$linux_kvfile" dump "$sample" >"$scratch/$name.linux.json"
  wine "$windows_kvfile" dump "$sample" >"$scratch/$name.windows.json"
  "$linux_kvfile" build "$scratch/$name.linux.json" "$scratch/linux-$name"
  wine "$windows_kvfile" build "$scratch/$name.linux.json" "$scratch/windows-$name"
  for pair in "$name.linux.json $name.windows.json" "linux-$name windows-$name"; do
    set -- $pair
    if ! cmp -s "$scratch/$1" "$scratch/$2"; then
      echo "check-windows-core: $1 and $2 differ" >&2
      failed=1
    fi
  done
done
[ $failed -eq 0 ] && echo "check-windows-core: kvfile.exe gives the Linux bytes for every sample"
exit $failed
