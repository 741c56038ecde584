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

# The program table as the build wrote it for the package: "folder kind icon opens" per
# program (opens: extensions joined by ",", or -) and "extension type" per file kind.
table="$build/packaging"
programs=()
declare -A kind_of icon_of opens_of
while read -r folder kind icon opens; do
    programs+=("$folder")
    kind_of[$folder]=$kind
    icon_of[$folder]=$icon
    opens_of[$folder]=${opens/#-/}
done <"$table/programs.txt"
declare -A type_of
extensions=()
while read -r extension type; do
    extensions+=("$extension")
    type_of[$extension]=$type
done <"$table/file-kinds.txt"
[ ${#programs[@]} -gt 0 ] && [ ${#extensions[@]} -gt 0 ] || {
    echo "no program table in $table: configure the build folder with the GUI" >&2
    exit 1
}

# ---------------------------------------------------------------- the package
(cd "$build" && cpack -G DEB -B "$work/deb" >"$work/cpack.log") || {
    cat "$work/cpack.log" >&2
    fail "cpack -G DEB"
    exit 1
}
deb=$(ls "$work"/deb/kelvora_*.deb)
# The package stays in the build folder, where the README sends the reader.
rm -f "$build"/kelvora_*.deb
cp "$deb" "$build/"
echo "package: $build/$(basename "$deb") ($(du -k "$deb" | cut -f1) KiB)"
dpkg-deb -f "$deb" Depends Recommends

# Every tag at every level, pedantic ones too, unless the package overrides it with a reason.
lintian --pedantic --display-info --fail-on error,warning,info,pedantic "$deb" >"$work/lintian.log" 2>&1 && pass || {
    cat "$work/lintian.log" >&2
    fail "lintian --pedantic reports tags the package does not override"
}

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
# One menu entry per program, as the build made it from its row; what an entry names is in
# the package.
check "one menu entry per program" test "$(ls "$root"/usr/share/applications/*.desktop | wc -l)" -eq ${#programs[@]}
for program in "${programs[@]}"; do
    name=${icon_of[$program]}.desktop
    installed="$root/usr/share/applications/$name"
    check "entry $name" cmp -s "$table/applications/$name" "$installed"
    check "desktop-file-validate $name" desktop-file-validate "$installed"
    # "kelvora PROGRAM [%f]"; the launcher's entry runs plain "kelvora".
    read -r command started _ < <(sed -n 's/^Exec=//p' "$installed") || true
    check "$name starts $program" test "$command ${started:-kelvora}" = "kelvora $program"
    check "$name icon" test "$(sed -n 's/^Icon=//p' "$installed")" = "${icon_of[$program]}"
    IFS=';' read -r -a types < <(sed -n 's/^MimeType=//p' "$installed") || true
    for type in "${types[@]}"; do
        check "$name type $type" grep -q "<mime-type type=\"$type\">" "$root/usr/share/mime/packages/kelvora.xml"
    done
done
for file in usr/bin/kelvora usr/share/mime/packages/kelvora.xml usr/share/man/man1/kelvora.1.gz \
    usr/share/doc/kelvora/copyright usr/share/doc/kelvora/changelog.gz; do
    check "file /$file" test -s "$root/$file"
done
for size in 48x48 128x128 256x256; do
    for program in "${programs[@]}"; do
        name=${icon_of[$program]}
        check "icon $size $name" test -s "$root/usr/share/icons/hicolor/$size/apps/$name.png"
    done
done

# ---------------------------------------------------------------- file types and their programs
XDG_DATA_DIRS="$root/usr/share:/usr/share" update-mime-database "$root/usr/share/mime"
update-desktop-database "$root/usr/share/applications"
mkdir -p "$work/samples" "$work/xdg/data" "$work/xdg/config"
xdg() {
    env XDG_DATA_DIRS="$root/usr/share:/usr/share" XDG_DATA_HOME="$work/xdg/data" \
        XDG_CONFIG_HOME="$work/xdg/config" XDG_CONFIG_DIRS="$work/xdg/config" XDG_CURRENT_DESKTOP=GNOME "$@"
}
# The file of each kind: a sample where samples/ has one, else a file of the kind's
# extension that begins as every activity file does.
declare -A sample_of
for extension in "${extensions[@]}"; do
    sample=$(ls "$source_dir"/samples/*."$extension" 2>/dev/null | head -n 1 || true)
    if [ -n "$sample" ]; then
        cp "$sample" "$work/samples/"
        sample_of[$extension]=$(basename "$sample")
    else
        printf '@version@\r\n' >"$work/samples/probe.$extension"
        sample_of[$extension]=probe.$extension
    fi
done
# A double click opens a file in the editor (or viewer) that opens its kind; "Open with"
# offers the runners that open it too.
opened_by() { # opened_by EXTENSION KIND...: the programs of those kinds that open it
    local extension=$1 program
    shift
    for program in "${programs[@]}"; do
        case " $* " in *" ${kind_of[$program]} "*) ;; *) continue ;; esac
        case ",${opens_of[$program]}," in *",$extension,"*) echo "$program" ;; esac
    done
}
for extension in "${extensions[@]}"; do
    file=${sample_of[$extension]}
    type=${type_of[$extension]}
    got=$(xdg xdg-mime query filetype "$work/samples/$file" || true)
    [ "$got" = "$type" ] && pass || fail "type of $file: '$got', not $type"
    check "icon of $type" grep -q "<icon name=\"${type/\//-}\"/>" "$root/usr/share/mime/packages/kelvora.xml"
    editor=""
    read -r editor < <(opened_by "$extension" editor viewer) || true
    if [ -n "$editor" ]; then
        got=$(xdg xdg-mime query default "$type" || true)
        [ "$got" = "${icon_of[$editor]}.desktop" ] && pass || fail "program for $type: '$got', not $editor"
    fi
    for runner in $(opened_by "$extension" runner); do
        check "$runner offered for $type" grep -q "^$type=.*${icon_of[$runner]}.desktop" \
            "$root/usr/share/applications/mimeinfo.cache"
    done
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
# Every program that opens a kind opens the sample of its first.
for program in "${programs[@]}"; do
    [ -n "${opens_of[$program]}" ] || continue
    file=${sample_of[${opens_of[$program]%%,*}]}
    [[ $file != probe.* ]] || {
        fail "no sample in samples/ for $program to open"
        continue
    }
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
