#!/usr/bin/env bash
# Checks what the art generator draws, as the programs will use it:
#   check_art.sh VEXART_SH SCRATCH_DIR
# - formats: 24-bit uncompressed BMPs of the sizes the page scripts map;
#   cursor files (type 2) whose hot spot lies on the drawn shape; an icon
#   with its 16, 32 and 48 pixel images;
# - the title meets its white key colour with a hard edge (an edge blended
#   with white would show a pale halo around the word-mark);
# - what the dialogs stretch stays clean: frame borders and the button's
#   edges are uniform along their length, the button's face varies only
#   from top to bottom;
# - the page text reads on the frame: black and the launcher's red;
# - the pressed button is visibly darker than the normal one;
# - two runs, from different folders, give the same bytes.
set -u
gen=$(realpath "$1") scratch=$(realpath -m "$2")
failed=0
fail() { echo "FAIL: $*"; failed=1; }

rm -rf "$scratch" && mkdir -p "$scratch/one" "$scratch/two" "$scratch/tmp" || exit 1
bash "$gen" "$scratch/one" || { echo "FAIL: the generator failed"; exit 1; }
(cd "$scratch/tmp" && TMPDIR="$scratch/tmp" bash "$gen" ../two) || { echo "FAIL: the second run failed"; exit 1; }
mapfile -t files < <(bash "$gen" --list)
for f in "${files[@]}"; do
    [ -f "$scratch/one/$f" ] || fail "$f was not drawn"
    cmp -s "$scratch/one/$f" "$scratch/two/$f" || fail "$f differs between two runs"
done
cd "$scratch/one" || exit 1

u8()  { od -An -tu1 -j "$2" -N 1 "$1" | tr -d ' '; }
u16() { od -An -tu2 -j "$2" -N 2 "$1" | tr -d ' '; }
u32() { od -An -tu4 -j "$2" -N 4 "$1" | tr -d ' '; }
expect() { # WHAT ACTUAL EXPECTED
    [ "$2" = "$3" ] || fail "$1 is $2, expected $3"
}

# --- Formats. ---------------------------------------------------------------
# File, width, height: the sizes the page scripts map.
bitmaps=("title.bmp 194 56" "button.bmp 200 32" "frame-launcher.bmp 100 100"
         "frame-setup.bmp 100 100" "checkbox.bmp 36 18")
for entry in "${bitmaps[@]}"; do
    read -r f w h <<<"$entry"
    expect "$f's signature" "$(head -c 2 "$f")" BM
    expect "$f's pixel offset" "$(u32 "$f" 10)" 54
    expect "$f's header size" "$(u32 "$f" 14)" 40
    expect "$f's width" "$(u32 "$f" 18)" "$w"
    expect "$f's height" "$(u32 "$f" 22)" "$h"
    expect "$f's bits per pixel" "$(u16 "$f" 28)" 24
    expect "$f's compression" "$(u32 "$f" 30)" 0
    expect "$f's size" "$(stat -c %s "$f")" $(( 54 + (w * 3 + 3) / 4 * 4 * h ))
done

# A pixel's alpha (0..1) in a cursor or icon image.
alpha() { convert "ICO:$1" -format "%[fx:p{$2,$3}.a]" info:; }
for f in cursor-drag.cur cursor-button.cur; do
    expect "$f's type" "$(u16 "$f" 2)" 2
    expect "$f's image count" "$(u16 "$f" 4)" 1
    expect "$f's width" "$(u8 "$f" 6)" 32
    expect "$f's height" "$(u8 "$f" 7)" 32
    x=$(u16 "$f" 10) y=$(u16 "$f" 12)
    expect "$f's bits per pixel" "$(u16 "$f" $(( $(u32 "$f" 18) + 14 )))" 32
    if [ "$x" -lt 32 ] && [ "$y" -lt 32 ]; then
        [ "$(alpha "$f" "$x" "$y")" != 0 ] || fail "$f's hot spot $x,$y lies outside the drawn shape"
    else
        fail "$f's hot spot $x,$y lies outside the image"
    fi
done
expect "vexmoor.ico's type" "$(u16 vexmoor.ico 2)" 1
expect "vexmoor.ico's image count" "$(u16 vexmoor.ico 4)" 3
expect "vexmoor.ico's image sizes" "$(u8 vexmoor.ico 6) $(u8 vexmoor.ico 22) $(u8 vexmoor.ico 38)" "16 32 48"

# --- Pixels. ----------------------------------------------------------------
# pixels FILE: one line "x y r g b" per pixel.
pixels() { convert "$1" -depth 8 txt:- | awk -F'[,:() ]+' 'NR > 1 { print $1, $2, $3, $4, $5 }'; }

# The title: the pixels that touch the key colour use only a few colours; an
# anti-aliased edge against white shows a ramp of them. No pixel is almost
# white without being the key.
pixels title.bmp | awk '
    { c = $3 " " $4 " " $5; px[$1, $2] = c
      if (c != "255 255 255" && $3 >= 224 && $4 >= 224 && $5 >= 224) pale++ }
    END {
        for (k in px) {
            split(k, p, SUBSEP)
            if (px[k] == "255 255 255") continue
            if (px[p[1]+1, p[2]] == "255 255 255" || px[p[1]-1, p[2]] == "255 255 255" ||
                px[p[1], p[2]+1] == "255 255 255" || px[p[1], p[2]-1] == "255 255 255")
                edge[px[k]] = 1
        }
        for (c in edge) n++
        if (n > 3) { print "FAIL: the title meets its key colour in " n " colours (anti-aliased against white)"; bad = 1 }
        if (pale) { print "FAIL: the title has " pale " pale pixels that are not its key colour"; bad = 1 }
        exit bad
    }' || failed=1

# A frame: rows 0, 1 and the ring in row 2 (and their mirrors, and the same
# columns) are uniform along the stretched part; the rows where page text
# stands read in black (contrast 7 or more) and in red 0x0000ff (3 or more).
for f in frame-launcher.bmp frame-setup.bmp; do
    pixels "$f" | awk -v f="$f" '
        function lin(v) { v /= 255; return v <= 0.04045 ? v / 12.92 : ((v + 0.055) / 1.055) ^ 2.4 }
        function lum(r, g, b) { return 0.2126 * lin(r) + 0.7152 * lin(g) + 0.0722 * lin(b) }
        { c = $3 " " $4 " " $5; x = $1; y = $2
          if (x >= 3 && x <= 96) { if (y <= 2 || y >= 97) row[y, c] = 1 }
          if (y >= 3 && y <= 96) { if (x <= 2 || x >= 97) col[x, c] = 1 }
          # Text stands from 100 to 340 of 400, rows 25 to 82 here.
          if (y >= 25 && y <= 82 && x >= 3 && x <= 96) {
              l = lum($3, $4, $5)
              black = (l + 0.05) / 0.05; red = (l + 0.05) / (lum(255, 0, 0) + 0.05)
              if (black < 7) lowblack++
              if (red < 3) lowred++
          } }
        END {
            for (k in row) { split(k, p, SUBSEP); rows[p[1]]++ }
            for (k in col) { split(k, p, SUBSEP); cols[p[1]]++ }
            for (i in rows) if (rows[i] > 1) { print "FAIL: " f " row " i " is not uniform along the border"; bad = 1 }
            for (i in cols) if (cols[i] > 1) { print "FAIL: " f " column " i " is not uniform along the border"; bad = 1 }
            if (lowblack) { print "FAIL: " f " has " lowblack " pixels where black text reads badly"; bad = 1 }
            if (lowred) { print "FAIL: " f " has " lowred " pixels where red text reads badly"; bad = 1 }
            exit bad
        }' || failed=1
done

# The button: in each frame the outline rows and columns are uniform (they
# repeat) and every row of the face is uniform (it stretches); the pressed
# face is darker by a tenth or more.
pixels button.bmp | awk '
    function lum(r, g, b) { return 0.2126 * r + 0.7152 * g + 0.0722 * b }
    { frame = int($1 / 100); x = $1 % 100; y = $2; c = $3 " " $4 " " $5
      if (y == 0 || y == 31) edge[frame, "row " y, c] = 1
      else if (x == 0 || x == 99) edge[frame, "column " x, c] = 1
      else { edge[frame, "face row " y, c] = 1; face[frame] += lum($3, $4, $5); n[frame]++ } }
    END {
        for (k in edge) { split(k, p, SUBSEP); seen[p[1] SUBSEP p[2]]++ }
        for (k in seen) if (seen[k] > 1) {
            split(k, p, SUBSEP)
            print "FAIL: button frame " p[1] " " p[2] " is not uniform"; bad = 1
        }
        if (face[1] / n[1] > 0.9 * face[0] / n[0]) { print "FAIL: the pressed button is hardly darker than the normal one"; bad = 1 }
        exit bad
    }' || failed=1

# The check box: the checked box differs from the unchecked one inside the
# same rim.
convert checkbox.bmp -crop 18x18+0+0 +repage off.png && convert checkbox.bmp -crop 18x18+18+0 +repage on.png
convert off.png -fill red -draw 'rectangle 1,1 16,16' off-rim.png
convert on.png -fill red -draw 'rectangle 1,1 16,16' on-rim.png
[ "$(compare -metric AE off.png on.png null: 2>&1)" != 0 ] || fail "the checked box looks like the unchecked one"
[ "$(compare -metric AE off-rim.png on-rim.png null: 2>&1)" = 0 ] || fail "the two boxes have different rims"

[ $failed -eq 0 ] && echo "art: ${#files[@]} files as the programs need them"
exit $failed
