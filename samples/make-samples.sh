#!/bin/sh
# Rebuilds the sample activity files from their JSON sources with kvfile.
# Usage: samples/make-samples.sh [path/to/kvfile]   (default: build/bin/kvfile)
set -eu
here=$(cd "$(dirname "$0")" && pwd)
kvfile=${1:-"$here/../build/bin/kvfile"}
if [ ! -x "$kvfile" ]; then
    echo "make-samples.sh: kvfile not found at $kvfile; build it first (cmake --build build --target kvfile)" >&2
    exit 2
fi
"$kvfile" build "$here/sources/class.json" "$here/class.kvl"
"$kvfile" build "$here/sources/seats.json" "$here/seats.kvc"
"$kvfile" build "$here/sources/duties.json" "$here/duties.kvt"
"$kvfile" build "$here/sources/vote.json" "$here/vote.kve"
"$kvfile" build "$here/sources/vote-result.json" "$here/vote-result.kvr"
"$kvfile" build "$here/sources/groups.json" "$here/groups.kvg"
