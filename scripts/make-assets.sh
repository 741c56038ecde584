#!/usr/bin/env bash
# Remakes the built-in media under assets/ from nothing but Debian tools (sox, ffmpeg,
# ImageMagick, fonts-nanum): `./scripts/install-deps.sh assets` brings them. The results
# are committed, so a build never runs this.
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
snd="$root/assets/snd"
img="$root/assets/image"
mkdir -p "$snd" "$img"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

rate=22050
font="/usr/share/fonts/truetype/nanum/NanumGothicBold.ttf"

# ---------------------------------------------------------------- music

# tone FILE SECONDS WAVE MIDI-NOTE VOLUME: one note (MIDI 0 is a rest) with soft edges.
tone() {
    local out=$1 dur=$2 wave=$3 midi=$4 vol=$5
    if [ "$midi" -eq 0 ]; then
        sox -n -r $rate -c 1 -b 16 "$out" trim 0 "$dur"
    else
        sox -n -r $rate -c 1 -b 16 "$out" synth "$dur" "$wave" "%$((midi - 69))" \
            fade q 0.01 "$dur" 0.06 vol "$vol"
    fi
}

# chord FILE SECONDS WAVE VOLUME NOTES...: the notes sounding together.
chord() {
    local out=$1 dur=$2 wave=$3 vol=$4
    shift 4
    local parts=() n=0
    for midi in "$@"; do
        tone "$work/c$n.wav" "$dur" "$wave" "$midi" "$vol"
        parts+=("$work/c$n.wav")
        n=$((n + 1))
    done
    sox -m "${parts[@]}" "$out"
}

# melody FILE SECONDS WAVE VOLUME NOTES...: the notes one after another, each SECONDS long.
melody() {
    local out=$1 dur=$2 wave=$3 vol=$4
    shift 4
    local parts=() n=0
    for midi in "$@"; do
        tone "$work/m$n.wav" "$dur" "$wave" "$midi" "$vol"
        parts+=("$work/m$n.wav")
        n=$((n + 1))
    done
    sox "${parts[@]}" "$out"
}

declare -A voicing=(
    [C]="48 60 64 67" [F]="53 60 65 69" [G]="43 59 62 67" [Am]="45 60 64 69"
    [Em]="40 59 64 67" [D]="50 62 66 69"
)

# "화려한 등장": a bright march in C, plucked melody over sustained chords, 4/4.
make_bgm1() {
    local beat=0.42 bar=1.68
    local chords=(C F G C Am F G C C F G Am F G C C)
    local tune=(
        "72 76 79 76" "77 76 74 72" "74 71 74 79" "76 72 72 0"
        "72 76 81 79" "77 81 77 76" "74 79 77 74" "72 0 67 72"
        "79 79 76 79" "81 79 77 76" "74 76 77 79" "76 72 69 72"
        "77 76 77 81" "79 77 76 74" "72 76 79 84" "84 79 76 72")
    local bars=()
    for i in "${!chords[@]}"; do
        # shellcheck disable=SC2086
        melody "$work/mel.wav" $beat pluck 0.9 ${tune[$i]}
        # shellcheck disable=SC2086
        chord "$work/pad.wav" $bar triangle 0.5 ${voicing[${chords[$i]}]}
        sox -m -v 0.6 "$work/mel.wav" -v 0.4 "$work/pad.wav" "$work/bar1_$i.wav"
        bars+=("$work/bar1_$i.wav")
    done
    sox "${bars[@]}" "$work/bgm1.wav" gain -6 reverb 25 gain -n -2
}

# "바다로의 즐거운 여행": a light waltz in G, sine melody over an oom-pah-pah, 3/4.
make_bgm2() {
    local beat=0.38
    local chords=(G G C G Em C D D G G C G Em D G G C C G Em Am D G G)
    local tune=(
        "71 74 79" "78 79 74" "76 72 76" "74 0 71"
        "71 76 79" "79 76 72" "74 78 81" "78 74 0"
        "71 74 79" "83 81 79" "76 79 84" "83 79 74"
        "76 79 83" "81 78 74" "79 74 71" "67 0 74"
        "76 79 76" "72 76 79" "79 74 71" "71 76 79"
        "81 76 72" "74 78 81" "79 0 74" "71 74 0")
    local bars=()
    for i in "${!chords[@]}"; do
        # shellcheck disable=SC2086
        melody "$work/mel.wav" $beat sine 0.8 ${tune[$i]}
        # shellcheck disable=SC2206
        local v=(${voicing[${chords[$i]}]})
        tone "$work/oom.wav" $beat pluck "${v[0]}" 0.9
        chord "$work/pah.wav" $beat pluck 0.6 "${v[1]}" "${v[2]}" "${v[3]}"
        sox "$work/oom.wav" "$work/pah.wav" "$work/pah.wav" "$work/acc.wav"
        sox -m -v 0.55 "$work/mel.wav" -v 0.45 "$work/acc.wav" "$work/bar2_$i.wav"
        bars+=("$work/bar2_$i.wav")
    done
    sox "${bars[@]}" "$work/bgm2.wav" gain -6 reverb 30 gain -n -2
}

make_bgm1
make_bgm2
for n in 1 2; do
    ffmpeg -v error -y -i "$work/bgm$n.wav" -ac 1 -ar $rate -c:a wmav2 -b:a 48k "$snd/bgm$n.wma"
done

# ---------------------------------------------------------------- sound effects

# effect NAME.EXT SOX-ARGS...: a short mono effect; mp3 through ffmpeg.
effect() {
    local name=$1
    shift
    local wav="$work/${name%.*}.wav"
    sox -n -r $rate -c 1 -b 16 "$wav" "$@"
    case "$name" in
        *.mp3) ffmpeg -v error -y -i "$wav" -c:a libmp3lame -b:a 48k "$snd/$name" ;;
        *) cp "$wav" "$snd/$name" ;;
    esac
}

# run_of_notes NAME SECONDS-PER-NOTE WAVE NOTES...: a quick run of notes as one effect file.
run_of_notes() {
    local name=$1 dur=$2 wave=$3
    shift 3
    local parts=() k=0
    for midi in "$@"; do
        tone "$work/r$k.wav" "$dur" "$wave" "$midi" 0.8
        parts+=("$work/r$k.wav")
        k=$((k + 1))
    done
    local wav="$work/${name%.*}.wav"
    sox "${parts[@]}" "$wav" gain -6 reverb 20 gain -n -3
    case "$name" in
        *.mp3) ffmpeg -v error -y -i "$wav" -c:a libmp3lame -b:a 48k "$snd/$name" ;;
        *) cp "$wav" "$snd/$name" ;;
    esac
}

effect showseat.mp3 synth 0.15 sine 600-1200 fade q 0.005 0.15 0.05 gain -3
effect showseat.wav synth 0.15 sine 600-1200 fade q 0.005 0.15 0.05 gain -3
effect winopen.wav synth 0.45 pinknoise synth 0.45 sine amod 2-8 fade h 0.1 0.45 0.2 gain -8
run_of_notes start.wav 0.14 pluck 67 72 76 79
run_of_notes end.mp3 0.18 pluck 72 76 79 84 79 84
run_of_notes autorand_ok.wav 0.16 sine 84 88
run_of_notes tag_ok.wav 0.12 pluck 79 84 91
run_of_notes randall_ok.mp3 0.12 pluck 60 64 67 72 76 79 84
run_of_notes randall_ok.wav 0.12 pluck 60 64 67 72 76 79 84
run_of_notes elect_ok.wav 0.1 square 81 88
run_of_notes connect.wav 0.12 sine 76 83
effect show_result.wav synth 1.2 brownnoise synth 1.2 sine amod 18 fade q 0.05 1.2 0.2 gain -4
effect result_bang.wav synth 0.6 brownnoise synth 0.6 sine mix 60-40 fade q 0.003 0.6 0.5 gain -1

# ---------------------------------------------------------------- backgrounds

convert -size 1024x768 gradient:'#cfe6fb-#f3f8ec' \
    -fill '#ffffff55' -draw 'ellipse 200 150 160 60 0 360' -draw 'ellipse 760 110 200 70 0 360' \
    -fill '#bcdcb0' -draw 'ellipse 260 820 520 200 0 360' \
    -fill '#a8d19c' -draw 'ellipse 820 860 480 220 0 360' \
    -blur 0x6 -quality 82 "$img/default1.jpg"

convert -size 1024x768 gradient:'#fdf1dc-#e4eefb' \
    -fill '#ffffff44' -draw 'circle 830 170 830 300' \
    -fill '#f6d7b066' -draw 'circle 150 620 150 800' -draw 'circle 560 700 560 790' \
    -fill '#d7e6f766' -draw 'circle 960 640 960 780' -draw 'circle 380 120 380 180' \
    -blur 0x10 -quality 82 "$img/default2.jpg"

# ---------------------------------------------------------------- lots

lot_colours=('#ffd966' '#9fd3f7' '#f7a9a8' '#b6e3a8' '#d3b8f0' '#ffc48c' '#c9c9c9')
for k in 1 2 3 4 5 6 7; do
    convert -size 48x60 xc:none -fill "${lot_colours[$((k - 1))]}" -stroke '#6b6b6b' \
        -draw 'polygon 2,2 46,2 46,46 32,58 2,58' \
        -fill '#00000022' -stroke '#6b6b6b' -draw 'polygon 46,46 32,46 32,58' \
        -stroke none -fill '#555555' -font "$font" -pointsize 26 -gravity center \
        -annotate +0-2 '?' "$img/seattag$k.gif"
done

# ---------------------------------------------------------------- animated pictures

# animate OUT DELAY FRAMES...: an endlessly looping GIF.
animate() {
    local out=$1 delay=$2
    shift 2
    convert -delay "$delay" -loop 0 -dispose background "$@" -layers optimize "$out"
}

# Loading: eight dots around a ring, the bright one walking round.
frames=()
for f in 0 1 2 3 4 5 6 7; do
    draw=()
    for d in 0 1 2 3 4 5 6 7; do
        read -r x y < <(awk -v d=$d 'BEGIN { a = d * 3.14159265 / 4; printf "%d %d\n", 32 + 22 * sin(a), 32 - 22 * cos(a) }')
        age=$(((f - d + 8) % 8))
        shade=$((60 + age * 24))
        draw+=(-fill "rgb($shade,$((shade + 30 > 255 ? 255 : shade + 30)),255)" -draw "circle $x,$y $((x + 5 - age / 3)),$y")
    done
    convert -size 64x64 xc:white "${draw[@]}" "$work/load$f.gif"
    frames+=("$work/load$f.gif")
done
animate "$img/loading.gif" 10 "${frames[@]}"

# Start banner: a star that pulses and turns, beside a still title picture.
frames=()
for f in 0 1 2 3 4 5 6 7; do
    r=$((38 + (f < 4 ? f : 8 - f) * 5))
    points=$(awk -v r=$r -v f=$f 'BEGIN { for (i = 0; i < 10; i++) { a = (i * 36 + f * 9) * 3.14159265 / 180; rr = (i % 2) ? r * 0.45 : r; printf "%d,%d ", 60 + rr * sin(a), 60 - rr * cos(a) } }')
    convert -size 120x120 xc:white -fill '#ffcc33' -stroke '#e08a00' -strokewidth 3 \
        -draw "polygon $points" "$work/star$f.gif"
    frames+=("$work/star$f.gif")
done
animate "$img/start_anim.gif" 12 "${frames[@]}"
convert -size 360x120 xc:white -font "$font" -gravity center \
    -fill '#2d6fb7' -pointsize 22 -annotate +0-28 'Kelvora 2' \
    -fill '#e2543c' -pointsize 48 -annotate +0+18 '자리바꾸기' "$img/start_title.gif"

# Auto random / duty draw one by one: a die rolling through its faces.
die_dots=("32,32" "20,20 44,44" "20,20 32,32 44,44" "20,20 44,20 20,44 44,44"
          "20,20 44,20 32,32 20,44 44,44" "20,20 44,20 20,32 44,32 20,44 44,44")
frames=()
for f in 0 1 2 3 4 5; do
    draw=()
    for p in ${die_dots[$f]}; do
        x=${p%,*}
        y=${p#*,}
        draw+=(-draw "circle $x,$y $((x + 5)),$y")
    done
    convert -size 64x64 xc:white -fill white -stroke '#444444' -strokewidth 2 \
        -draw 'roundrectangle 6,6 58,58 10,10' -stroke none -fill '#d33c3c' "${draw[@]}" \
        -rotate $(((f % 2) * 10 - 5)) -gravity center -extent 64x64 "$work/die$f.gif"
    frames+=("$work/die$f.gif")
done
animate "$img/reveal_random.gif" 12 "${frames[@]}"

# Lot drawing: a paper lot rocking from side to side.
frames=()
for angle in -16 -8 0 8 16 8 0 -8; do
    convert "$img/seattag1.gif" -background white -flatten -background white -rotate "$angle" \
        -gravity center -extent 64x64 "$work/tag$((angle + 16)).gif"
    frames+=("$work/tag$((angle + 16)).gif")
done
animate "$img/reveal_tag.gif" 10 "${frames[@]}"

# Shuffle / duty draw all at once: two arrows chasing each other round.
convert -size 64x64 xc:white -fill none -stroke '#2d8a4e' -strokewidth 5 \
    -draw 'arc 12,12 52,52 200,340' -draw 'arc 12,12 52,52 20,160' \
    -stroke none -fill '#2d8a4e' -draw 'polygon 52,22 58,36 44,34' -draw 'polygon 12,42 6,28 20,30' \
    "$work/arrows.png"
frames=()
for f in 0 1 2 3 4 5 6 7; do
    convert "$work/arrows.png" -background white -distort SRT $((f * 45)) "$work/arr$f.gif"
    frames+=("$work/arr$f.gif")
done
animate "$img/reveal_shuffle.gif" 10 "${frames[@]}"

# ---------------------------------------------------------------- duty draw pictures

# The duty draw's own title, in the seat change title's style.
convert -size 360x120 xc:white -font "$font" -gravity center \
    -fill '#2d6fb7' -pointsize 22 -annotate +0-28 'Kelvora 2' \
    -fill '#2d8a4e' -pointsize 48 -annotate +0+18 '당번정하기' "$img/duty_title.gif"

# One duty at a time: a duty sheet whose lines are ticked off one after another.
frames=()
for f in 0 1 2 3 4; do
    draw=()
    for line in 0 1 2 3; do
        y=$((18 + line * 11))
        draw+=(-stroke '#9a9a9a' -strokewidth 2 -draw "line 26,$y 50,$y")
        if [ "$line" -lt "$f" ]; then
            draw+=(-stroke '#2d8a4e' -strokewidth 3 -draw "polyline 13,$y 17,$((y + 4)) 23,$((y - 4))")
        fi
    done
    if [ "$f" -lt 4 ]; then
        y=$((18 + f * 11))
        draw+=(-stroke none -fill '#e2543c' -draw "polygon 10,$((y - 4)) 16,$y 10,$((y + 4))")
    fi
    convert -size 64x64 xc:white -fill '#fff8dc' -stroke '#6b6b6b' -strokewidth 2 \
        -draw 'roundrectangle 6,6 58,58 6,6' -fill none "${draw[@]}" "$work/sheet$f.gif"
    frames+=("$work/sheet$f.gif")
done
animate "$img/duty_one.gif" 40 "${frames[@]}"

# All duties at once: a board of name cards that light up in turn.
frames=()
for f in 0 1 2 3 4 5 6 7 8; do
    draw=()
    for cell in 0 1 2 3 4 5 6 7 8; do
        x=$((6 + (cell % 3) * 18))
        y=$((6 + (cell / 3) * 18))
        colour='#c9dff2'
        [ $(((cell * 5 + f) % 9)) -lt 3 ] && colour='#ffd966'
        draw+=(-fill "$colour" -draw "roundrectangle $x,$y $((x + 15)),$((y + 15)) 3,3")
    done
    convert -size 64x64 xc:white -stroke '#6b6b6b' -strokewidth 1 "${draw[@]}" "$work/board$f.gif"
    frames+=("$work/board$f.gif")
done
animate "$img/duty_all.gif" 12 "${frames[@]}"

du -sh "$root/assets"
