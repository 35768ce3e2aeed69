#!/usr/bin/env bash
# preview: composes the art the way the programs' pages show it, to look at
# before a build (nothing here goes into the programs).
#
#   preview.sh ARTDIR OUTDIR
#
# ARTDIR holds what vexart.sh drew; OUTDIR receives
#   launcher.png  the launcher's frame stretched to 400 x 400 with the title,
#                 page texts in black and red, and nine-sliced buttons
#   setup.png     the setup's frame with its 1:1 buttons and check boxes
#   parts.png     every bitmap, cursor and icon, enlarged four times
#
# The dialogs' drawing is imitated: a frame's centre and edges stretch
# without smoothing (nearest pixel), a button's edges repeat and its centre
# stretches smoothed; the title's white is the key colour. The fonts are the
# Liberation faces that stand in for Arial and Courier New.
set -euo pipefail
[ $# -eq 2 ] || { echo "usage: preview.sh ARTDIR OUTDIR" >&2; exit 64; }
art=$1 out=$2
mkdir -p "$out"
CONVERT=${VEXART_CONVERT:-convert}
FONTS=/usr/share/fonts/truetype/liberation
ARIAL=$FONTS/LiberationSans-Regular.ttf
ARIAL_BOLD=$FONTS/LiberationSans-Bold.ttf
COURIER_BOLD=$FONTS/LiberationMono-Bold.ttf
work=$(mktemp -d "${TMPDIR:-/tmp}/vexpreview.XXXXXX")
trap 'rm -rf "$work"' EXIT

# slice9 IMAGE SX SY SW SH BORDER W H EDGE CENTRE OUT: the nine-slice painter
# with equal borders; EDGE and CENTRE are "stretch", "smooth" (stretched with
# smoothing) or "repeat".
slice9() {
    local img=$1 sx=$2 sy=$3 sw=$4 sh=$5 b=$6 w=$7 h=$8 edge=$9 centre=${10} dst=${11}
    local iw=$(( sw - 2 * b )) ih=$(( sh - 2 * b )) ow=$(( w - 2 * b )) oh=$(( h - 2 * b ))
    piece() { # X Y PW PH DW DH MODE OUT
        local mode=$7 how
        case $mode in
            stretch) how=(-filter point -resize "$5x$6!") ;;
            smooth)  how=(-filter triangle -resize "$5x$6!") ;;
            repeat)  how=(-write mpr:tile +delete -size "$5x$6" tile:mpr:tile) ;;
        esac
        "$CONVERT" "$img" -crop "$3x$4+$(( sx + $1 ))+$(( sy + $2 ))" +repage "${how[@]}" "$8"
    }
    piece 0 0 "$b" "$b" "$b" "$b" stretch "$work/p1.png"
    piece "$b" 0 "$iw" "$b" "$ow" "$b" "$edge" "$work/p2.png"
    piece $(( sw - b )) 0 "$b" "$b" "$b" "$b" stretch "$work/p3.png"
    piece 0 "$b" "$b" "$ih" "$b" "$oh" "$edge" "$work/p4.png"
    piece "$b" "$b" "$iw" "$ih" "$ow" "$oh" "$centre" "$work/p5.png"
    piece $(( sw - b )) "$b" "$b" "$ih" "$b" "$oh" "$edge" "$work/p6.png"
    piece 0 $(( sh - b )) "$b" "$b" "$b" "$b" stretch "$work/p7.png"
    piece "$b" $(( sh - b )) "$iw" "$b" "$ow" "$b" "$edge" "$work/p8.png"
    piece $(( sw - b )) $(( sh - b )) "$b" "$b" "$b" "$b" stretch "$work/p9.png"
    "$CONVERT" \( "$work/p1.png" "$work/p2.png" "$work/p3.png" +append \) \
               \( "$work/p4.png" "$work/p5.png" "$work/p6.png" +append \) \
               \( "$work/p7.png" "$work/p8.png" "$work/p9.png" +append \) -append "$dst"
}

# A launcher button (nine-sliced, edges repeated, centre smoothed) of W x 32,
# normal or pressed.
launcher_button() { # W PRESSED OUT
    slice9 "$art/button.bmp" $(( $2 * 100 )) 0 100 32 1 "$1" 32 repeat smooth "$3"
}

# The title with its white keyed out.
"$CONVERT" "$art/title.bmp" -transparent white "$work/title.png"

# Launcher: the config page's look, with a pressed button and a red option.
slice9 "$art/frame-launcher.bmp" 0 0 100 100 2 400 400 stretch stretch "$work/bg.png"
launcher_button 50 0 "$work/b_run.png"
launcher_button 80 1 "$work/b_config.png"
launcher_button 110 0 "$work/b_uninstall.png"
launcher_button 100 0 "$work/b_30.png"
"$CONVERT" "$work/bg.png" "$work/title.png" -geometry +23+23 -composite \
    -font "$ARIAL_BOLD" -pointsize 24 -fill black -annotate +373+24 'Q' \
    -annotate +24+122 'Game launcher' \
    -font "$COURIER_BOLD" -pointsize 19 -fill black -annotate +250+122 'windowed' \
    -fill '#ff0000' -annotate +250+146 'scale x2' \
    "$work/b_run.png" -geometry +32+161 -composite \
    "$work/b_config.png" -geometry +32+209 -composite \
    "$work/b_uninstall.png" -geometry +32+257 -composite \
    "$work/b_30.png" -geometry +200+257 -composite \
    -font "$COURIER_BOLD" -pointsize 19 -fill black -gravity NorthWest \
    -annotate +42+166 'run' -annotate +46+214 'config' -annotate +37+262 'uninstall' \
    -annotate +222+262 'exit' \
    -font "$ARIAL" -pointsize 14 -annotate +24+314 'Are you shure you want to proceed ?' \
    -fill '#ff0000' -annotate +24+334 'filter on  (red option text)' \
    "$out/launcher.png"

# Setup: buttons and boxes copied 1:1, normal and pressed.
"$CONVERT" "$art/button.bmp" -crop 100x32+0+0 +repage "$work/s_next.png"
"$CONVERT" "$art/button.bmp" -crop 100x32+100+0 +repage "$work/s_down.png"
"$CONVERT" "$art/checkbox.bmp" -crop 18x18+0+0 +repage "$work/c_off.png"
"$CONVERT" "$art/checkbox.bmp" -crop 18x18+18+0 +repage "$work/c_on.png"
slice9 "$art/frame-setup.bmp" 0 0 100 100 2 400 400 stretch stretch "$work/bg2.png"
"$CONVERT" "$work/bg2.png" "$work/title.png" -geometry +23+23 -composite \
    -font "$ARIAL_BOLD" -pointsize 24 -fill black -annotate +373+24 'Q' \
    -annotate +24+122 'Game Setup' \
    -font "$ARIAL" -pointsize 14 \
    -annotate +24+152 'You can choose below to create a desktop shortcut' \
    -annotate +24+168 'and a program group in the Start menu.' \
    "$work/c_on.png" -geometry +24+200 -composite -annotate +48+214 'create desktop shortcut' \
    "$work/c_off.png" -geometry +24+232 -composite -annotate +48+246 'create program group' \
    "$work/c_on.png" -geometry +24+264 -composite -annotate +48+278 'launch Vexmoor 95' \
    "$work/s_next.png" -geometry +16+352 -composite \
    "$work/s_down.png" -geometry +132+352 -composite \
    -font "$COURIER_BOLD" -pointsize 19 -annotate +43+374 'done' -annotate +153+374 'browse' \
    "$out/setup.png"

# Parts, enlarged without smoothing, on a neutral grey.
parts=()
for f in title.bmp button.bmp frame-launcher.bmp frame-setup.bmp checkbox.bmp; do
    "$CONVERT" "$art/$f" -filter point -resize 400% "$work/part-$f.png"
    parts+=("$work/part-$f.png")
done
for f in cursor-drag.cur cursor-button.cur; do
    "$CONVERT" "ICO:$art/$f" -background '#808080' -flatten -filter point -resize 400% "$work/part-$f.png"
    parts+=("$work/part-$f.png")
done
for i in 0 1 2; do
    "$CONVERT" "$art/vexmoor.ico[$i]" -background '#808080' -flatten -filter point -resize 400% "$work/part-ico$i.png"
    parts+=("$work/part-ico$i.png")
done
"$CONVERT" -background '#808080' "${parts[@]}" -splice 0x8 -append "$out/parts.png"
