#!/usr/bin/env bash
# Shows each program's first window on Wayland, as on Debian 12's GNOME session: a headless
# weston, Qt's wayland platform plugin (qt6-wayland), one screenshot per program, each
# program opening the sample of its file kind. The program table of the build folder names
# the programs. A program that does not come up, or that Qt warns about on the way, fails.
# Usage: scripts/look-wayland.sh [build-folder] [screenshot-folder] [WIDTHxHEIGHT]
set -euo pipefail

source_dir="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "${1:-$source_dir/build}" && pwd)"
shots="$(mkdir -p "${2:-$build/wayland}" && cd "${2:-$build/wayland}" && pwd)"
size=${3:-1366x768}
work="$(mktemp -d)"
compositor=""
cleanup() {
    [ -n "$compositor" ] && kill "$compositor" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

export XDG_RUNTIME_DIR="$work/run" WAYLAND_DISPLAY=kelvora-look
mkdir -m 700 "$XDG_RUNTIME_DIR"
weston --backend=headless-backend.so --use-pixman --width="${size%x*}" --height="${size#*x}" \
    --socket="$WAYLAND_DISPLAY" --idle-time=0 --debug >"$work/weston.log" 2>&1 &
compositor=$!
for _ in $(seq 1 100); do
    [ -S "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY" ] && break
    sleep 0.1
done
[ -S "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY" ] || {
    cat "$work/weston.log" >&2
    echo "weston did not start" >&2
    exit 1
}

failures=0
while read -r program _ _ opens; do
    file=()
    if [ "$opens" != "-" ]; then
        sample=$(ls "$source_dir"/samples/*."${opens%%,*}" 2>/dev/null | head -n 1 || true)
        [ -n "$sample" ] && file=("$sample")
    fi
    # A folder of its own for what the program writes, and a launcher that stays offline.
    home="$work/home-$program"
    mkdir -p "$home/start"
    printf '0000' >"$home/start/setup.vtd"
    (cd "$home/start" && exec env HOME="$home" XDG_CONFIG_HOME="$home/config" QT_QPA_PLATFORM=wayland \
        "$build/bin/$program" "${file[@]}" >"$work/$program.log" 2>&1) &
    pid=$!
    # Time for the window to appear and draw; there is nothing to wait on from outside.
    sleep 5
    if kill -0 "$pid" 2>/dev/null; then
        (cd "$work" && rm -f wayland-screenshot-*.png && weston-screenshooter >/dev/null 2>&1 &&
            mv wayland-screenshot-*.png "$shots/$program.png") || {
            echo "FAIL: no screenshot of $program" >&2
            failures=$((failures + 1))
        }
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    else
        echo "FAIL: $program ended at start" >&2
        failures=$((failures + 1))
    fi
    if grep -qi 'qt\.qpa\|platform plugin\|wayland' "$work/$program.log"; then
        echo "FAIL: $program on Wayland:" >&2
        cat "$work/$program.log" >&2
        failures=$((failures + 1))
    fi
done <"$build/packaging/programs.txt"
echo "screenshots in $shots; $failures failed"
[ "$failures" -eq 0 ]
