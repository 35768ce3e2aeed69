#!/usr/bin/env bash
# vexart: draws every bitmap, cursor and icon of the two programs from code.
#
#   vexart.sh OUTDIR     draw the whole set into OUTDIR
#   vexart.sh --list     print the names of the files it draws, one a line
#
# The set (the resource scripts name these files; the page scripts rely on
# the sizes, given here in the pages' units, which are pixels at 100 %):
#   title.bmp          the word-mark, 194 x 56, on the key colour white
#   button.bmp         200 x 32: the normal and the pressed 100 x 32 frames,
#                      nine-sliced with 1-unit borders
#   frame-launcher.bmp the 400 x 400 page: window frame with a 2-unit border
#                      (ink, amber) around a ring of the launcher's colour
#   frame-setup.bmp    the same frame in the setup's colours
#   checkbox.bmp       36 x 18: the unchecked and the checked 18 x 18 box
#   cursor-drag.cur    32 x 32 (48 and 64 as well), shown while a window is
#                      dragged
#   cursor-button.cur  32 x 32 (48 and 64 as well), shown over a button
#   vexmoor.ico        16, 32 and 48 pixels
# Each bitmap is drawn again for displays scaled to 150 % and 200 %, at 1.5
# and 2 times the size, as NAME-150.bmp and NAME-200.bmp: the toolkit picks
# the one drawn for the display, so nothing is ever stretched by the
# system. A border of b units is round(b * scale) pixels in every set, as
# the toolkit cuts it.
#
# Contracts:
# - Bitmaps are BMP (BITMAPINFOHEADER): the title uncompressed 24-bit; the
#   frames, buttons and check boxes, which hold few colours in long runs,
#   8-bit with a palette of exactly their colours, run-length encoded (a
#   frame at 200 % is 800 x 800: 1.9 MB uncompressed, some 20 KB so). Cursors are
#   cursor files (type 2) with a hot spot per image; the icon holds three
#   images.
# - Nothing drawn over the title's white is blended with white: the word-mark
#   meets the key colour with a hard edge, so no pale halo shows through.
# - What the dialogs stretch stays clean: frame borders and button edges are
#   uniform along their length, a button's face varies only from top to
#   bottom (a button wider than 100 units stretches its centre). The frame
#   is drawn at the size a page shows it, so its scene is never stretched.
# - The same ImageMagick gives the same bytes on every run: nothing here
#   reads the clock, the place it runs in or a random source.
#
# Needs ImageMagick's convert and the Liberation fonts (Debian packages
# imagemagick and fonts-liberation, see scripts/install-deps.sh).
set -euo pipefail

# The scales the bitmaps are drawn at, in percent; 100 has no suffix.
SCALES=(100 150 200)
BITMAPS=(title button frame-launcher frame-setup checkbox)
FILES=()
for pct in "${SCALES[@]}"; do
    for name in "${BITMAPS[@]}"; do
        if [ "$pct" = 100 ]; then FILES+=("$name.bmp"); else FILES+=("$name-$pct.bmp"); fi
    done
done
FILES+=(cursor-drag.cur cursor-button.cur vexmoor.ico)

if [ "${1:-}" = "--list" ]; then
    printf '%s\n' "${FILES[@]}"
    exit 0
fi
if [ $# -ne 1 ]; then
    echo "usage: vexart.sh OUTDIR | --list" >&2
    exit 64
fi

# One thread: the same pixels whatever the machine's core count.
export MAGICK_THREAD_LIMIT=1
CONVERT=${VEXART_CONVERT:-convert}
FONT=${VEXART_FONT:-/usr/share/fonts/truetype/liberation/LiberationSerif-Bold.ttf}
[ -r "$FONT" ] || { echo "vexart: the font $FONT is missing (package fonts-liberation)" >&2; exit 1; }

out=$1
mkdir -p "$out"
work=$(mktemp -d "${TMPDIR:-/tmp}/vexart.XXXXXX")
trap 'rm -rf "$work"' EXIT

# --- The palette: the moor at dusk, with one lantern-amber accent. ---------
INK='#14182a'          # outlines, the darkest shade
INDIGO='#263052'       # the launcher's border
MOSS='#2f4a3c'         # the setup's border
HEATHER='#5c4d78'      # the word-mark's shadow
MIST='#cdc6de'         # the sky at the top of a page
PAPER='#efe9dc'        # page centre: black and red text read on it
PAPER_LOW='#e3d8c0'    # shade in paper
MOOR_FAR='#ddd3da'     # the far and the near moor along a page's foot
MOOR='#cabdcb'
GLINT='#fff3cf'        # light catching a button's top
AMBER_HI='#fbe3a6'     # lantern amber, light to dark
AMBER='#eeb655'
AMBER_LO='#c9852c'
AMBER_SUNK='#a9691f'   # a pressed button's face, in its own shadow
AMBER_DEEP='#8a5318'
WHITE='#ffffff'        # the title's key colour

# bmp24 OUTFILE CONVERT-ARGS...: writes the result as an uncompressed 24-bit
# BMP (no alpha, no colour table).
bmp24() {
    local file=$1
    shift
    "$CONVERT" "$@" -alpha off -type TrueColor -compress none "BMP3:$file"
}

# bmp8 OUTFILE CONVERT-ARGS...: writes the result as an 8-bit, run-length
# encoded BMP whose palette holds exactly its colours; a picture of more
# than 256 colours is refused (it would lose some).
bmp8() {
    local file=$1 colours
    shift
    bmp24 "$work/bmp8.bmp" "$@"
    colours=$("$CONVERT" "$work/bmp8.bmp" -format '%k' info:)
    [ "$colours" -le 256 ] || { echo "vexart: $file would hold $colours colours, more than 256" >&2; exit 1; }
    "$CONVERT" "$work/bmp8.bmp" +dither -colors 256 -compress RLE "BMP3:$file"
}

# units PCT N: N units in pixels at PCT percent, rounded to the nearest.
units() {
    echo $(( ($2 * $1 + 50) / 100 ))
}

# --- Frames: the 400 x 400 page, 2-unit border. ---------------------------
# The window's border is an ink line and an amber line (2 units in all).
# Inside it a 1-unit ring of the program's colour, then the scene: mist at
# the top running into paper, with a low moor along the foot, its shapes
# given on a 94-unit grid and drawn at the scene's size.
frame() { # COLOUR OUTFILE PCT
    local colour=$1 file=$2 pct=$3
    local size border ink ring inner scale sky
    size=$(units "$pct" 400)
    border=$(units "$pct" 2)
    ink=$(units "$pct" 1)
    ring=$(units "$pct" 1)
    inner=$(( size - 2 * border - 2 * ring ))
    scale=$(awk -v i="$inner" 'BEGIN { printf "%.6f", i / 94 }')
    sky=$(awk -v i="$inner" 'BEGIN { printf "%d", i * 24 / 94 + 0.5 }')
    "$CONVERT" -size "${inner}x$sky" "gradient:$MIST-$PAPER" \
               -size "${inner}x$(( inner - sky ))" "xc:$PAPER" -append \
               -fill "$MOOR_FAR" -draw "scale $scale,$scale path 'M 0,85 C 16,81 30,82 46,85 C 62,88 78,81 94,80 L 94,94 L 0,94 Z'" \
               -fill "$MOOR" -draw "scale $scale,$scale path 'M 0,90 C 24,86 44,86 60,89 C 72,91 84,88 94,87 L 94,94 L 0,94 Z'" \
               -bordercolor "$colour" -border "$ring" \
               -bordercolor "$AMBER_LO" -border $(( border - ink )) \
               -bordercolor "$INK" -border "$ink" \
               "$work/frame.png"
    bmp8 "$file" "$work/frame.png"
}

# --- Button: two 100 x 32 frames side by side. -----------------------------
# Nine-sliced with 1-unit borders: the edges repeat, the centre stretches;
# the face varies only from top to bottom.
button() { # OUTFILE PCT
    local file=$1 pct=$2
    local face="$work/face.png" pressed="$work/pressed.png"
    local b w h
    b=$(units "$pct" 1)
    w=$(( $(units "$pct" 100) - 2 * b ))
    h=$(( $(units "$pct" 32) - 2 * b ))
    # Normal: light from above, a highlight under the top edge, a shade above
    # the bottom edge.
    "$CONVERT" -size "${w}x$h" "gradient:$AMBER_HI-$AMBER_LO" \
               -fill "$GLINT" -draw "rectangle 0,0 $(( w - 1 )),$(( b - 1 ))" \
               -fill "$AMBER_DEEP" -draw "rectangle 0,$(( h - b )) $(( w - 1 )),$(( h - 1 ))" \
               -bordercolor "$INK" -border "$b" "$face"
    # Pressed: sunk in, darker, the shade now under the top edge.
    "$CONVERT" -size "${w}x$h" "gradient:$AMBER_SUNK-$AMBER" \
               -fill "$AMBER_DEEP" -draw "rectangle 0,0 $(( w - 1 )),$(( 2 * b - 1 ))" \
               -bordercolor "$INK" -border "$b" "$pressed"
    bmp8 "$file" "$face" "$pressed" +append
}

# --- Title: the word-mark "Vexmoor", 194 x 56 on white. --------------------
# Amber letters, anti-aliased only against their own ink outline; the
# outline and the heather shadow end in hard edges against the white key.
title() { # OUTFILE PCT
    local file=$1 pct=$2
    local w h point grow shift inset
    w=$(units "$pct" 194)
    h=$(units "$pct" 56)
    point=$(awk -v p="$pct" 'BEGIN { printf "%.2f", 46 * p / 100 }')
    grow=$(awk -v p="$pct" 'BEGIN { printf "%.2f", 2 * p / 100 }')
    inset=$(awk -v p="$pct" 'BEGIN { printf "%.2f", p / 100 }')
    shift=$(units "$pct" 2)
    # Coverage of the letters (anti-aliased, white on black).
    "$CONVERT" -size "${w}x$h" xc:black -font "$FONT" -pointsize "$point" -fill white \
               -gravity center -annotate "+0-$shift" 'Vexmoor' "$work/letters.png"
    # The outline: the letters grown by 2 units, cut hard at half coverage.
    "$CONVERT" "$work/letters.png" -morphology Dilate "Disk:$grow" -threshold 50% "$work/outline.png"
    # The shadow: the outline moved down and right, cut hard too.
    "$CONVERT" "$work/outline.png" -page "+$shift+$shift" -background black -flatten "$work/shadow.png"
    # Fill: amber from light to dark, top to bottom.
    "$CONVERT" -size "${w}x$h" "gradient:$AMBER_HI-$AMBER_LO" "$work/fill.png"
    # Letters over their outline, kept a unit inside its edge; then that over
    # the shadow and the white, through the hard outline alone: every pixel
    # next to the white is ink or shadow.
    "$CONVERT" "$work/outline.png" -morphology Erode "Disk:$inset" \
               "$work/letters.png" -compose Multiply -composite "$work/inside.png"
    "$CONVERT" -size "${w}x$h" "xc:$INK" "$work/fill.png" "$work/inside.png" -composite "$work/mark.png"
    "$CONVERT" -size "${w}x$h" "xc:$WHITE" \
               -size "${w}x$h" "xc:$HEATHER" "$work/shadow.png" -composite \
               "$work/mark.png" "$work/outline.png" -composite \
               "$work/title.png"
    bmp24 "$file" "$work/title.png"
}

# --- Check box: unchecked and checked 18 x 18 side by side. ----------------
checkbox() { # OUTFILE PCT
    local file=$1 pct=$2
    local box="$work/box.png" size b well
    size=$(units "$pct" 18)
    b=$(units "$pct" 1)
    well=$(( size - 2 * b ))
    # A sunk paper well in an ink rim, shaded amber along its top and left.
    "$CONVERT" -size "${well}x$well" "gradient:$PAPER_LOW-$WHITE" \
               -fill "$AMBER_LO" -draw "rectangle 0,0 $(( well - 1 )),$(( b - 1 ))" \
               -draw "rectangle 0,0 $(( b - 1 )),$(( well - 1 ))" \
               -bordercolor "$INK" -border "$b" "$box"
    # The tick: drawn at four times the size and brought down, in ink.
    "$CONVERT" -size 72x72 xc:none -stroke "$INK" -strokewidth 9 -fill none \
               -draw "stroke-linecap round stroke-linejoin round polyline 15,38 29,52 57,19" \
               -filter Box -resize "${size}x$size" "$work/tick.png"
    "$CONVERT" "$box" "$work/tick.png" -composite "$work/checked.png"
    bmp8 "$file" "$box" "$work/checked.png" +append
}

# --- Cursors: 32 x 32, 48 x 48 and 64 x 64, drawn at 128, brought down. ----
# The system takes the image that fits the display's scale. ImageMagick
# writes icon files; a cursor file differs only in its type word and in the
# hot spot each image's entry keeps where an icon keeps planes and bit count.
CURSOR_SIZES=(32 48 64)

to_cursor() { # PNG HOTX HOTY OUTFILE: the hot spot given at 32 x 32
    local png=$1 x=$2 y=$3 file=$4 images=() size i=0
    for size in "${CURSOR_SIZES[@]}"; do
        "$CONVERT" "$png" -filter Box -resize "${size}x$size" "$work/cursor$size.png"
        images+=("$work/cursor$size.png")
    done
    "$CONVERT" "${images[@]}" "ICO:$file.tmp"
    printf '\x02\x00' | dd of="$file.tmp" bs=1 seek=2 conv=notrunc status=none
    for size in "${CURSOR_SIZES[@]}"; do
        local hx=$(( (x * size + 16) / 32 )) hy=$(( (y * size + 16) / 32 ))
        printf "\\x$(printf %02x "$hx")\\x00\\x$(printf %02x "$hy")\\x00" |
            dd of="$file.tmp" bs=1 seek=$(( 10 + 16 * i )) conv=notrunc status=none
        i=$(( i + 1 ))
    done
    mv "$file.tmp" "$file"
}

# Drag: a four-way arrow, ink with a paper rim, hot spot in its middle.
cursor_drag() {
    local arrow="0,-56 -18,-36 -7,-36 -7,-7 -36,-7 -36,-18 -56,0 -36,18 -36,7 -7,7 -7,36 -18,36 0,56 18,36 7,36 7,7 36,7 36,18 56,0 36,-18 36,-7 7,-7 7,-36 18,-36"
    "$CONVERT" -size 128x128 xc:none \
               -draw "translate 64,64 fill $PAPER stroke $PAPER stroke-width 14 stroke-linejoin round polygon $arrow" \
               -draw "translate 64,64 fill $INK stroke $INK stroke-width 2 polygon $arrow" \
               "$work/drag.png"
    to_cursor "$work/drag.png" 16 16 "$out/cursor-drag.cur"
}

# Button: a pointing hand, paper with an ink outline and an amber cuff; the
# hot spot is the tip of the finger.
cursor_button() {
    local hand="path 'M 40,14 C 40,6 54,6 54,14 L 54,56 L 58,56 C 58,48 70,48 70,56 L 70,60 C 70,52 82,52 82,60 L 82,64 C 82,56 94,56 94,64 L 94,92 C 94,104 86,112 76,112 L 52,112 C 44,112 38,106 32,98 L 14,74 C 10,68 16,60 24,64 L 40,78 Z'"
    "$CONVERT" -size 128x128 xc:none \
               -draw "fill $PAPER stroke $INK stroke-width 6 stroke-linejoin round $hand" \
               -draw "fill $AMBER stroke $INK stroke-width 6 rectangle 44,108 88,122" \
               "$work/hand.png"
    to_cursor "$work/hand.png" 11 2 "$out/cursor-button.cur"
}

# --- Icon: an amber moon over the dark moor, in a night-blue tile. --------
icon_at() { # SIZE OUTFILE: drawn on a 256 grid, brought down through four times SIZE
    local size=$1 file=$2 big=$(( $1 * 4 ))
    "$CONVERT" -size 256x256 xc:none \
               -fill "$INK" -draw "roundrectangle 4,4 251,251 40,40" \
               \( -size 240x240 "gradient:$HEATHER-$INDIGO" \) -geometry +8+8 -compose SrcAtop -composite -compose Over \
               \( -size 256x256 xc:none -fill "$AMBER" -draw "circle 150,92 150,40" \
                  \( -size 256x256 xc:none -fill black -draw "circle 126,76 126,34" \) \
                  -compose DstOut -composite \) -compose Over -composite \
               -fill "$INK" -draw "path 'M 8,196 C 60,150 110,170 150,186 C 190,200 220,170 248,160 L 248,240 C 248,246 246,248 240,248 L 16,248 C 10,248 8,246 8,240 Z'" \
               -filter Box -resize ${big}x$big -resize ${size}x$size "$file"
}

icon() {
    icon_at 16 "$work/icon16.png"
    icon_at 32 "$work/icon32.png"
    icon_at 48 "$work/icon48.png"
    "$CONVERT" "$work/icon16.png" "$work/icon32.png" "$work/icon48.png" "ICO:$out/vexmoor.ico"
}

# The bitmaps at each scale, under the names FILES lists.
for pct in "${SCALES[@]}"; do
    suffix=""
    [ "$pct" = 100 ] || suffix="-$pct"
    frame "$INDIGO" "$out/frame-launcher$suffix.bmp" "$pct"
    frame "$MOSS" "$out/frame-setup$suffix.bmp" "$pct"
    button "$out/button$suffix.bmp" "$pct"
    title "$out/title$suffix.bmp" "$pct"
    checkbox "$out/checkbox$suffix.bmp" "$pct"
done
cursor_drag
cursor_button
icon
