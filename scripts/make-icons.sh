#!/usr/bin/env bash
# Draws the suite's icons for the desktop menu and the file manager with ImageMagick
# (`./scripts/install-deps.sh assets` brings it): one tile per activity, the editors'
# tiles with a pencil, and a page for each of the file kinds. Bold shapes on strong
# colours, so a menu entry reads across a classroom on the projector. The PNGs under
# packaging/icons/ are committed; a build never runs this.
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
out="$root/packaging/icons/hicolor"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
# Debian's ImageMagick, not a stand-in earlier on the PATH.
convert=/usr/bin/convert
font="/usr/share/fonts/truetype/nanum/NanumGothicBold.ttf"
sizes=(48 64 128 256)

# ------------------------------------------------------------- symbols (256 x 256, transparent)

# symbol NAME COLOUR ACCENT FILE: one activity's sign in the given colours.
symbol() {
    local name=$1 c=$2 a=$3 file=$4
    local draw=()
    case "$name" in
    seats)
        # Six desks in two rows and the swap arrows above them.
        draw=(-fill "$c" -draw "roundrectangle 40,132 96,172 8,8" -draw "roundrectangle 100,132 156,172 8,8"
              -draw "roundrectangle 160,132 216,172 8,8" -draw "roundrectangle 40,184 96,224 8,8"
              -draw "roundrectangle 100,184 156,224 8,8" -draw "roundrectangle 160,184 216,224 8,8"
              -stroke "$a" -strokewidth 16 -fill none -draw "arc 64,40 192,136 200,340"
              -stroke none -fill "$a" -draw "polygon 176,52 216,84 168,100"
              -draw "polygon 80,52 40,84 88,100")
        ;;
    plan)
        # The seat layout alone: a front bar and three rows of desks.
        draw=(-fill "$a" -draw "roundrectangle 64,32 192,60 8,8" -fill "$c")
        for y in 84 132 180; do
            for x in 36 100 164; do
                draw+=(-draw "roundrectangle $x,$y $((x + 56)),$((y + 36)) 8,8")
            done
        done
        ;;
    duty)
        # A clipboard of duties, each ticked.
        draw=(-fill "$c" -draw "roundrectangle 52,36 204,232 16,16" -fill "$a"
              -draw "roundrectangle 92,20 164,56 10,10")
        for y in 88 138 188; do
            draw+=(-stroke "$a" -strokewidth 14 -fill none
                   -draw "polyline 72,$y 86,$((y + 14)) 110,$((y - 12))"
                   -stroke none -fill "$a" -draw "roundrectangle 124,$((y - 6)) 184,$((y + 8)) 6,6")
        done
        ;;
    vote)
        # A ballot going into the box.
        draw=(-fill "$a" -draw "polygon 92,24 172,24 172,120 92,120" -stroke "$c" -strokewidth 12 -fill none
              -draw "polyline 108,72 126,92 158,50" -stroke none -fill "$c"
              -draw "roundrectangle 36,108 220,228 14,14" -fill "$a"
              -draw "roundrectangle 76,124 180,140 6,6")
        ;;
    netvote)
        # The ballot box with the waves of the network above it.
        draw=(-fill "$c" -draw "roundrectangle 36,128 220,232 14,14" -fill "$a"
              -draw "roundrectangle 76,144 180,160 6,6" -stroke "$c" -strokewidth 16 -fill none
              -draw "arc 48,24 208,184 225,315" -draw "arc 84,60 172,148 225,315"
              -stroke none -fill "$c" -draw "circle 128,112 128,96")
        ;;
    results)
        # Three bars of a tally and the base line.
        draw=(-fill "$c" -draw "roundrectangle 44,120 92,216 6,6" -fill "$a"
              -draw "roundrectangle 104,40 152,216 6,6" -fill "$c"
              -draw "roundrectangle 164,88 212,216 6,6" -draw "rectangle 32,220 224,234")
        ;;
    list)
        # A list of students: heads and name lines.
        draw=(-fill "$c")
        for y in 44 112 180; do
            draw+=(-draw "circle 60,$((y + 22)) 60,$((y + 2))" -draw "roundrectangle 96,$((y + 10)) 220,$((y + 34)) 10,10")
        done
        draw+=(-fill "$a" -draw "roundrectangle 96,$((44 + 10)) 170,$((44 + 34)) 10,10")
        ;;
    groups)
        # Two tables, each with its group around it.
        draw=()
        for cx in 70 186; do
            draw+=(-fill "$a" -draw "circle $cx,146 $cx,112" -fill "$c"
                   -draw "circle $((cx - 36)),88 $((cx - 36)),68" -draw "circle $((cx + 36)),88 $((cx + 36)),68"
                   -draw "circle $cx,212 $cx,192")
        done
        ;;
    launcher)
        # The suite's letter and the four activities' colours.
        draw=(-fill "$c" -font "$font" -pointsize 190 -gravity center -annotate +0-14 "K" -gravity northwest
              -fill "#ffd23f" -draw "circle 58,214 58,198" -fill "#5fd08a" -draw "circle 104,214 104,198"
              -fill "#ff8a5c" -draw "circle 150,214 150,198" -fill "#b893ff" -draw "circle 196,214 196,198")
        ;;
    esac
    "$convert" -size 256x256 xc:none "${draw[@]}" "$file"
}

# ------------------------------------------------------------- tiles and pages

# tile COLOUR SYMBOL-FILE FILE: the application icon, a rounded square with a soft edge.
tile() {
    "$convert" -size 256x256 xc:none -fill "#00000040" -draw "roundrectangle 10,14 250,252 40,40" -blur 0x4 \
        -fill "$1" -draw "roundrectangle 8,6 248,246 40,40" \
        \( "$2" -resize 200x200 \) -gravity center -geometry +0-2 -composite "$3"
}

# pencil FILE: a yellow pencil laid over the bottom right corner of an application icon.
pencil() {
    "$convert" "$1" \( -size 256x256 xc:none -stroke "#202020" -strokewidth 5 \
        -fill "#ffc83d" -draw "polygon 236,120 256,140 156,240 136,220" \
        -fill "#f3d9b1" -draw "polygon 136,220 156,240 122,254" \
        -fill "#e86a6a" -draw "polygon 236,120 256,140 246,150 226,130" \) -composite "$1"
}

# page COLOUR SYMBOL-FILE LABEL FILE: a file of one kind: a page with a folded corner, the
# activity's sign and the extension on a band of the activity's colour.
page() {
    "$convert" -size 256x256 xc:none -fill "#00000030" -draw "polygon 44,12 180,12 228,60 228,250 44,250" \
        -blur 0x3 -stroke "#7a7a7a" -strokewidth 4 -fill white -draw "polygon 36,6 176,6 224,54 224,244 36,244" \
        -fill "#dcdcdc" -draw "polygon 176,6 176,54 224,54" -stroke none \
        \( "$2" -resize 140x140 \) -gravity north -geometry +0+36 -composite -gravity northwest \
        -fill "$1" -draw "rectangle 38,184 222,242" -fill white -font "$font" -pointsize 50 -gravity south \
        -annotate +0+6 "$3" "$4"
}

# install FILE NAME CONTEXT: the icon in every size of the hicolor theme.
install_icon() {
    for size in "${sizes[@]}"; do
        mkdir -p "$out/${size}x${size}/$3"
        "$convert" "$1" -filter Lanczos -resize "${size}x${size}" -strip \
            -define png:exclude-chunks=date,time "$out/${size}x${size}/$3/$2.png"
    done
}

rm -rf "$out"

# name:colour:symbol for each application icon; "edit" adds the pencil.
apps=(
    "kelvora:#243b6b:launcher"
    "kelvora-seatswap:#1f6fd1:seats"
    "kelvora-seatswap-edit:#1f6fd1:seats:edit"
    "kelvora-dutydraw:#23894a:duty"
    "kelvora-dutydraw-edit:#23894a:duty:edit"
    "kelvora-ballot:#d9482b:vote"
    "kelvora-ballot-edit:#d9482b:vote:edit"
    "kelvora-netballot-host:#7446c4:netvote"
    "kelvora-netballot-client:#7446c4:netvote"
    "kelvora-ballot-results:#0f7f86:results"
    "kelvora-groupdraw:#d2691e:groups"
    "kelvora-groupdraw-edit:#d2691e:groups:edit"
)
for entry in "${apps[@]}"; do
    IFS=: read -r name colour sign edit <<<"$entry"
    symbol "$sign" white "#ffd23f" "$work/$name-sign.png"
    tile "$colour" "$work/$name-sign.png" "$work/$name.png"
    [ "${edit:-}" = edit ] && pencil "$work/$name.png"
    install_icon "$work/$name.png" "$name" apps
done

# The file kinds: the icon names the MIME description gives.
kinds=(
    "application-x-kelvora-seatchange:#1f6fd1:seats:KVC"
    "application-x-kelvora-seatplan:#1f6fd1:plan:KVP"
    "application-x-kelvora-studentlist:#5a5f6b:list:KVL"
    "application-x-kelvora-dutydraw:#23894a:duty:KVT"
    "application-x-kelvora-vote:#d9482b:vote:KVE"
    "application-x-kelvora-voteresult:#0f7f86:results:KVR"
    "application-x-kelvora-groups:#d2691e:groups:KVG"
)
for entry in "${kinds[@]}"; do
    IFS=: read -r name colour sign label <<<"$entry"
    symbol "$sign" "$colour" "#f0a000" "$work/$name-sign.png"
    page "$colour" "$work/$name-sign.png" "$label" "$work/$name.png"
    install_icon "$work/$name.png" "$name" mimetypes
done
echo "icons written to $out"
