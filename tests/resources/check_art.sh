#!/usr/bin/env bash
# Checks what the art generator draws, as the programs will use it:
#   check_art.sh VEXART_SH SCRATCH_DIR
# - formats: BMPs of the sizes the page scripts map, at 100 % and drawn
#   again at 150 and 200 % (NAME-150.bmp, NAME-200.bmp): the title 24-bit
#   uncompressed, the rest 8-bit run-length encoded with at most 256
#   colours; cursor files (type 2) with 32, 48 and 64 pixel images whose
#   hot spots lie on the drawn shape; an icon with its 16, 32 and 48 pixel
#   images;
# - the title meets its white key colour with a hard edge (an edge blended
#   with white would show a pale halo around the word-mark);
# - what the dialogs repeat or stretch stays clean, at every scale: frame
#   borders and the button's edges are uniform along their length, the
#   button's face varies only from top to bottom;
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
# units PCT N: N units in pixels at PCT percent, as the generator rounds.
units() { echo $(( ($2 * $1 + 50) / 100 )); }
# scaled NAME PCT: the file of that bitmap drawn at the scale.
scaled() { if [ "$2" = 100 ]; then echo "$1.bmp"; else echo "$1-$2.bmp"; fi; }
SCALES=(100 150 200)

# Name, width, height (the sizes the page scripts map, in units), bits.
bitmaps=("title 194 56 24" "button 200 32 8" "frame-launcher 400 400 8"
         "frame-setup 400 400 8" "checkbox 36 18 8")
for entry in "${bitmaps[@]}"; do
    read -r name w h bits <<<"$entry"
    for pct in "${SCALES[@]}"; do
        f=$(scaled "$name" "$pct")
        pw=$(units "$pct" "$w") ph=$(units "$pct" "$h")
        expect "$f's signature" "$(head -c 2 "$f")" BM
        expect "$f's header size" "$(u32 "$f" 14)" 40
        expect "$f's width" "$(u32 "$f" 18)" "$pw"
        expect "$f's height" "$(u32 "$f" 22)" "$ph"
        expect "$f's bits per pixel" "$(u16 "$f" 28)" "$bits"
        if [ "$bits" = 24 ]; then
            expect "$f's pixel offset" "$(u32 "$f" 10)" 54
            expect "$f's compression" "$(u32 "$f" 30)" 0
            expect "$f's size" "$(stat -c %s "$f")" $(( 54 + (pw * 3 + 3) / 4 * 4 * ph ))
        else
            expect "$f's compression" "$(u32 "$f" 30)" 1
            colours=$(u32 "$f" 46)
            [ "$colours" -ge 1 ] && [ "$colours" -le 256 ] || fail "$f's palette holds $colours colours"
            expect "$f's pixel offset" "$(u32 "$f" 10)" $(( 54 + 4 * colours ))
        fi
    done
done

# A pixel's alpha (0..1) in an image of a cursor or icon file.
alpha() { convert "ICO:$1[$2]" -format "%[fx:p{$3,$4}.a]" info:; }
for f in cursor-drag.cur cursor-button.cur; do
    expect "$f's type" "$(u16 "$f" 2)" 2
    expect "$f's image count" "$(u16 "$f" 4)" 3
    i=0
    for size in 32 48 64; do
        entry=$(( 6 + 16 * i ))
        expect "$f's image $i width" "$(u8 "$f" "$entry")" "$size"
        expect "$f's image $i height" "$(u8 "$f" $(( entry + 1 )))" "$size"
        x=$(u16 "$f" $(( entry + 4 ))) y=$(u16 "$f" $(( entry + 6 )))
        expect "$f's image $i bits per pixel" "$(u16 "$f" $(( $(u32 "$f" $(( entry + 12 ))) + 14 )))" 32
        if [ "$x" -lt "$size" ] && [ "$y" -lt "$size" ]; then
            [ "$(alpha "$f" "$i" "$x" "$y")" != 0 ] || fail "$f's hot spot $x,$y at $size lies outside the drawn shape"
        else
            fail "$f's hot spot $x,$y lies outside its $size-pixel image"
        fi
        i=$(( i + 1 ))
    done
done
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

# A frame, at each scale: its border and ring (2 + 1 units: rows 0 to
# edge - 1, and their mirrors, and the same columns) are uniform along the
# page; at 100 % the rows where page text stands (100 to 330) read in black
# (contrast 7 or more) and in red 0x0000ff (3 or more).
for name in frame-launcher frame-setup; do
    for pct in "${SCALES[@]}"; do
        f=$(scaled "$name" "$pct")
        size=$(units "$pct" 400)
        edge=$(( $(units "$pct" 2) + $(units "$pct" 1) ))
        pixels "$f" | awk -v f="$f" -v size="$size" -v edge="$edge" -v text="$([ "$pct" = 100 ] && echo 1)" '
            function lin(v) { v /= 255; return v <= 0.04045 ? v / 12.92 : ((v + 0.055) / 1.055) ^ 2.4 }
            function lum(r, g, b) { return 0.2126 * lin(r) + 0.7152 * lin(g) + 0.0722 * lin(b) }
            { c = $3 " " $4 " " $5; x = $1; y = $2; last = size - 1
              if (x >= edge && x <= last - edge) { if (y < edge || y > last - edge) row[y, c] = 1 }
              if (y >= edge && y <= last - edge) { if (x < edge || x > last - edge) col[x, c] = 1 }
              if (text && y >= 100 && y <= 330 && x >= edge && x <= last - edge) {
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
done

# The button, at each scale: in each frame the outline rows and columns (1
# unit) are uniform (they repeat) and every row of the face is uniform (it
# stretches); the pressed face is darker by a tenth or more.
for pct in "${SCALES[@]}"; do
    f=$(scaled button "$pct")
    pixels "$f" | awk -v f="$f" -v w="$(units "$pct" 100)" -v h="$(units "$pct" 32)" -v b="$(units "$pct" 1)" '
        function lum(r, g, b) { return 0.2126 * r + 0.7152 * g + 0.0722 * b }
        { frame = int($1 / w); x = $1 % w; y = $2; c = $3 " " $4 " " $5
          if (y < b || y >= h - b) edge[frame, "row " y, c] = 1
          else if (x < b || x >= w - b) edge[frame, "column " x, c] = 1
          else { edge[frame, "face row " y, c] = 1; face[frame] += lum($3, $4, $5); n[frame]++ } }
        END {
            for (k in edge) { split(k, p, SUBSEP); seen[p[1] SUBSEP p[2]]++ }
            for (k in seen) if (seen[k] > 1) {
                split(k, p, SUBSEP)
                print "FAIL: " f " frame " p[1] " " p[2] " is not uniform"; bad = 1
            }
            if (face[1] / n[1] > 0.9 * face[0] / n[0]) { print "FAIL: " f ": the pressed button is hardly darker than the normal one"; bad = 1 }
            exit bad
        }' || failed=1
done

# The check box, at each scale: the checked box differs from the unchecked
# one inside the same rim.
for pct in "${SCALES[@]}"; do
    f=$(scaled checkbox "$pct") box=$(units "$pct" 18) b=$(units "$pct" 1)
    convert "$f" -crop "${box}x$box+0+0" +repage off.png && convert "$f" -crop "${box}x$box+$box+0" +repage on.png
    convert off.png -fill red -draw "rectangle $b,$b $(( box - b - 1 )),$(( box - b - 1 ))" off-rim.png
    convert on.png -fill red -draw "rectangle $b,$b $(( box - b - 1 )),$(( box - b - 1 ))" on-rim.png
    [ "$(compare -metric AE off.png on.png null: 2>&1)" != 0 ] || fail "$f: the checked box looks like the unchecked one"
    [ "$(compare -metric AE off-rim.png on-rim.png null: 2>&1)" = 0 ] || fail "$f: the two boxes have different rims"
done

[ $failed -eq 0 ] && echo "art: ${#files[@]} files as the programs need them"
exit $failed
