#!/usr/bin/env bash
# Builds the Debian package from a build folder and checks it as a technician and a
# teacher would meet it: lintian, the menu entries, the unpacked contents, the file types
# and their programs, each program opening a sample file, and settings kept per teacher.
# Usage: scripts/check-package.sh [build-folder]. Exits non-zero on any failure.
set -euo pipefail

source_dir="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "${1:-$source_dir/build}" && pwd)"
work="$(mktemp -d)"
cleanup() {
    jobs -p | xargs -r kill 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
failures=0
checks=0
pass() { checks=$((checks + 1)); }
fail() {
    checks=$((checks + 1))
    failures=$((failures + 1))
    echo "FAIL: $*" >&2
}
check() { # check DESCRIPTION COMMAND...
    local what=$1
    shift
    if "$@"; then pass; else fail "$what"; fi
}

programs=(kelvora seatswap seatswap_edit dutydraw dutydraw_edit ballot ballot_edit ballot_results netballot_host
    netballot_client)

# ---------------------------------------------------------------- the package
(cd "$build" && cpack -G DEB -B "$work/deb" >"$work/cpack.log") || {
    cat "$work/cpack.log" >&2
    fail "cpack -G DEB"
    exit 1
}
deb=$(ls "$work"/deb/kelvora_*.deb)
echo "package: $(basename "$deb") ($(du -k "$deb" | cut -f1) KiB)"
dpkg-deb -f "$deb" Depends

lintian --fail-on error "$deb" >"$work/lintian.log" 2>&1 || {
    cat "$work/lintian.log" >&2
    fail "lintian reports errors"
}
grep -q '^E:' "$work/lintian.log" && fail "lintian error lines" || pass

root="$work/root"
dpkg-deb -x "$deb" "$root"
chmod 755 "$work" "$root"
lib="$root/usr/lib/kelvora"

# ---------------------------------------------------------------- contents
for program in "${programs[@]}"; do
    check "program $program" test -x "$lib/$program" -a -f "$lib/$program"
done
while IFS= read -r medium; do
    check "medium $medium" cmp -s "$source_dir/assets/$medium" "$lib/$medium"
done < <(cd "$source_dir/assets" && find . -type f | sed 's|^\./||')
while IFS= read -r icon; do
    check "icon $icon" cmp -s "$source_dir/packaging/icons/$icon" "$root/usr/share/icons/$icon"
done < <(cd "$source_dir/packaging/icons" && find . -type f | sed 's|^\./||')
for entry in "$source_dir"/packaging/applications/*.desktop; do
    installed="$root/usr/share/applications/$(basename "$entry")"
    check "entry $(basename "$entry")" cmp -s "$entry" "$installed"
    check "desktop-file-validate $(basename "$entry")" desktop-file-validate "$installed"
done
for file in usr/bin/kelvora usr/share/mime/packages/kelvora.xml usr/share/man/man1/kelvora.1.gz \
    usr/share/doc/kelvora/copyright usr/share/doc/kelvora/changelog.gz; do
    check "file /$file" test -s "$root/$file"
done
for size in 48x48 128x128 256x256; do
    for name in kelvora kelvora-seatswap kelvora-seatswap-edit kelvora-dutydraw kelvora-dutydraw-edit kelvora-ballot \
        kelvora-ballot-edit kelvora-ballot-results kelvora-netballot-host kelvora-netballot-client; do
        check "icon $size $name" test -s "$root/usr/share/icons/hicolor/$size/apps/$name.png"
    done
done

# ---------------------------------------------------------------- file types and their programs
XDG_DATA_DIRS="$root/usr/share:/usr/share" update-mime-database "$root/usr/share/mime"
update-desktop-database "$root/usr/share/applications"
mkdir -p "$work/samples" "$work/xdg/data" "$work/xdg/config"
cp "$source_dir"/samples/*.kv? "$work/samples/"
printf '@version@\r\n' >"$work/samples/plan.kvp"
xdg() {
    env XDG_DATA_DIRS="$root/usr/share:/usr/share" XDG_DATA_HOME="$work/xdg/data" \
        XDG_CONFIG_HOME="$work/xdg/config" XDG_CONFIG_DIRS="$work/xdg/config" XDG_CURRENT_DESKTOP=GNOME "$@"
}
# file:type:default program (editor):other program offered by "Open with"
kinds=(
    "seats.kvc:application/x-kelvora-seatchange:kelvora-seatswap-edit.desktop:kelvora-seatswap.desktop"
    "duties.kvt:application/x-kelvora-dutydraw:kelvora-dutydraw-edit.desktop:kelvora-dutydraw.desktop"
    "vote.kve:application/x-kelvora-vote:kelvora-ballot-edit.desktop:kelvora-ballot.desktop"
    "vote-result.kvr:application/x-kelvora-voteresult:kelvora-ballot-results.desktop:"
    "class.kvl:application/x-kelvora-studentlist::"
    "plan.kvp:application/x-kelvora-seatplan::"
)
for kind in "${kinds[@]}"; do
    IFS=: read -r file type default other <<<"$kind"
    got=$(xdg xdg-mime query filetype "$work/samples/$file" || true)
    [ "$got" = "$type" ] && pass || fail "type of $file: '$got', not $type"
    check "icon of $type" grep -q "<icon name=\"${type/\//-}\"/>" "$root/usr/share/mime/packages/kelvora.xml"
    if [ -n "$default" ]; then
        got=$(xdg xdg-mime query default "$type" || true)
        [ "$got" = "$default" ] && pass || fail "program for $type: '$got', not $default"
    fi
    if [ -n "$other" ]; then
        check "$other offered for $type" grep -q "^$type=.*$other" "$root/usr/share/applications/mimeinfo.cache"
    fi
done

# ---------------------------------------------------------------- programs open their files
# run_traced LOG USER PROGRAM [FILE]: the installed command under strace, offscreen, as USER,
# with a home of its own; the process group is left running for wait_for_open.
run_traced() {
    local log=$1 user=$2
    shift 2
    local home="$work/home-$user"
    mkdir -p "$home"
    chown "$user" "$home"
    setsid strace -f -qq -e trace=openat -o "$log" \
        setpriv --reuid="$user" --regid="$(id -g "$user")" --clear-groups \
        env -i PATH=/usr/bin:/bin HOME="$home" QT_QPA_PLATFORM=offscreen LANG=C.UTF-8 \
        "$root/usr/bin/kelvora" "$@" >"$log.out" 2>&1 &
    echo $!
}
# wait_for_open LOG PATH: until the traced program opened PATH without an error; gives up
# after two minutes of a program that never does.
wait_for_open() {
    local log=$1 path=$2
    for _ in $(seq 1 240); do
        grep -F "\"$path\"" "$log" 2>/dev/null | grep -vq '= -1 ' && return 0
        sleep 0.5
    done
    return 1
}
stop() { kill -- "-$1" 2>/dev/null || true; wait "$1" 2>/dev/null || true; }

chmod -R a+rX "$work/samples"
opens=(
    "seatswap:seats.kvc" "seatswap_edit:seats.kvc" "dutydraw:duties.kvt" "dutydraw_edit:duties.kvt"
    "ballot:vote.kve" "ballot_edit:vote.kve" "netballot_host:vote.kve" "ballot_results:vote-result.kvr"
)
for entry in "${opens[@]}"; do
    IFS=: read -r program file <<<"$entry"
    log="$work/open-$program.log"
    pid=$(run_traced "$log" nobody "$program" "$work/samples/$file")
    if wait_for_open "$log" "$work/samples/$file"; then pass; else
        cat "$log.out" >&2
        fail "$program did not open $file"
    fi
    stop "$pid"
done

# ---------------------------------------------------------------- settings per teacher
# The program folder belongs to root; a teacher's program keeps its settings in the
# teacher's folder, seeded from the program folder's copy, and reads them from there.
printf '0000' >"$lib/setup.vtd"
cp "$source_dir/common/ui/tests/setup_seat_runner_options.vtd" "$lib/setup_seat.vtd"
own="$work/home-nobody/.config/kelvora"
for entry in "kelvora:setup.vtd" "seatswap:setup_seat.vtd"; do
    IFS=: read -r program file <<<"$entry"
    log="$work/settings-$program.log"
    pid=$(run_traced "$log" nobody "$program")
    wait_for_open "$log" "$own/$file" && pass || fail "$program did not read $own/$file"
    stop "$pid"
    check "$file seeded from the program folder" cmp -s "$lib/$file" "$own/$file"
    # The teacher's own settings stay theirs on the next start.
    printf 'mine' >>"$own/$file"
    pid=$(run_traced "$log.2" nobody "$program")
    wait_for_open "$log.2" "$own/$file" && pass || fail "$program did not read $own/$file again"
    stop "$pid"
    check "$file kept" grep -q 'mine$' "$own/$file"
done
check "the program folder unchanged" test "$(cat "$lib/setup.vtd")" = 0000

echo "$((checks - failures)) passed, $failures failed"
[ "$failures" -eq 0 ]
