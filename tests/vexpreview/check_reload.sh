#!/usr/bin/env bash
# The live preview as an author uses it, on a copy of the launcher's script
# in a folder of the test's own (laid out as the repository is, so the
# preview finds the shared helpers itself):
#   - left alone, it waits without keeping the processor busy;
#   - a saved edit of a caption of the page on screen (the settings page,
#     reached by its button, the dialog dragged away from the centre) is on
#     screen in a picture taken within a second of the save, on the same
#     page at the same place;
#   - a save that breaks the script (a syntax error, a page that fails
#     while it is built) leaves the last good page on screen and prints the
#     error with the file and its line; the next good save shows the page
#     again;
#   - a save of a file the script includes rebuilds the page too;
#   - "Q" closes the dialog and the preview ends.
#   check_reload.sh VEXPREVIEW.exe SCRATCH_DIR
set -u
exe=$1 scratch=$2
# shellcheck source=preview.sh
source "$(dirname "$0")/preview.sh"

src="$scratch/src"
script="$src/VexRun/vexrun.gs"
good="$scratch/good.gs"
log="$scratch/console.log"
mkdir -p "$src/VexRun" "$src/VexCommon" &&
    cp "$repo/VexRun/vexrun.gs" "$script" && cp "$repo/VexCommon/vexui.gs" "$src/VexCommon/" || exit 1
cd "$scratch" || exit 1

# The edit of a caption, the settings page's "save" button (x y w h), and
# the place the dialog is dragged to, from a point of the page's background.
EDIT='s/button_next("save",/button_next("keep",/'
SAVE=(24 260 60 32)
DRAG_FROM=(300 240)
DRAG_BY=(-150 -120)

# The dialog's top left corner on the screen, "x y".
corner() { xdotool getwindowgeometry "$PREVIEW_WINDOW" | sed -n 's/^ *Position: \([0-9]*\),\([0-9]*\).*/\1 \2/p'; }
# shot FILE: the dialog's place on the screen (the window a rebuild makes
# is another one, at the same place).
shot() { timeout 20 import -window root -crop "400x400+$X+$Y" +repage "$1"; }
# part FILE OUT: the "save" button's part of a picture.
part() { convert "$1" -crop "${SAVE[2]}x${SAVE[3]}+${SAVE[0]}+${SAVE[1]}" +repage "$2"; }
# the pixels of two pictures that differ beyond the tolerance
differing() { preview_differing "$1" "$2"; }
elapsed_ns() { echo $(($(date +%s%N) - $1)); }
# rebuilt WHAT: waits for the settings page to be built once more than
# $built times, then for its paint.
rebuilt() {
    preview_more "$log" "^vexpreview: on screen: PageConfig$" "$built" && { sleep 0.5; return 0; }
    fail "$1 did not rebuild the settings page"
    return 1
}

# The settings page with the edited caption, as the preview pictures it
# (--shots) from a copy edited beforehand.
mkdir -p "$scratch/expected/VexRun" && sed "$EDIT" "$script" >"$scratch/expected/VexRun/vexrun.gs" || exit 1
"$repo/scripts/wine-run" "$exe" --common "$src/VexCommon/vexui.gs" --page PageConfig --shots "$scratch/expected" \
    "$scratch/expected/VexRun/vexrun.gs" </dev/null >"$scratch/expected.log" 2>&1 ||
    fail "--shots of the edited copy failed"
convert "$scratch/expected/PageConfig.bmp" "$scratch/keep.png" || finish
part "$scratch/keep.png" "$scratch/keep-part.png"
part "${PREVIEW_REFERENCE[PageConfig]}" "$scratch/save-part.png"
[ "$(differing "$scratch/keep-part.png" "$scratch/save-part.png")" -gt 20 ] ||
    fail "the edited caption cannot be told from the caption it replaces"

preview_start "$log" "$script" || { fail "the preview opened no dialog"; vex_gui_wait_exit 1; finish; }

# --- Left alone --------------------------------------------------------------------------

cputicks() { awk '{ print $14 + $15 }' "/proc/$VEX_GUI_PID/stat"; }
seconds=3 bound_percent=20   # generous: a loop that spins uses about 100
before=$(cputicks)
sleep "$seconds"
used_percent=$(( ($(cputicks) - before) * 100 / ($(getconf CLK_TCK) * seconds) ))
[ "$used_percent" -le "$bound_percent" ] || fail "the preview kept the processor busy while nothing changed"

# --- The settings page, dragged away ------------------------------------------------------

preview_click 72 225
preview_said "$log" "^vexpreview: on screen: PageConfig$" || fail "\"config\" did not open the settings page"
read -r X Y <<<"$(corner)"
centred="$X $Y"
xdotool mousemove --window "$PREVIEW_WINDOW" "${DRAG_FROM[0]}" "${DRAG_FROM[1]}"
sleep 0.2
xdotool mousedown 1
for _ in 1 2 3; do
    xdotool mousemove_relative -- $((DRAG_BY[0] / 3)) $((DRAG_BY[1] / 3))
    sleep 0.1
done
xdotool mouseup 1
sleep 0.3
read -r X Y <<<"$(corner)"
[ "$X $Y" != "$centred" ] || fail "the dialog did not move when dragged"
shot "$scratch/config.png"
preview_matches "the settings page" "$scratch/config.png" "${PREVIEW_REFERENCE[PageConfig]}"

# --- A saved caption ---------------------------------------------------------------------

built=$(preview_count "$log" "^vexpreview: on screen: PageConfig$")
start=$(date +%s%N)
sed -i "$EDIT" "$script"
seen=0
while [ "$(elapsed_ns "$start")" -le 1000000000 ]; do
    shot "$scratch/edited.png"
    taken=$(elapsed_ns "$start")
    if [ "$taken" -le 1000000000 ] && [ "$(differing "$scratch/edited.png" "$scratch/keep.png")" -le "$PREVIEW_PIXELS" ]; then
        seen=1
        break
    fi
done
[ "$seen" -eq 1 ] || fail "the saved caption was not on screen within a second of the save"
rebuilt "the save of the caption"
preview_window
[ "$(corner)" = "$X $Y" ] || fail "the rebuilt page's dialog is at $(corner), the dialog was at $X $Y"
cp "$script" "$good"

# --- Saves that break the script ------------------------------------------------------------

# What breaks | the edit (sed) | the error's report | a text of the broken line.
breaks=(
    'a syntax error|s/button_next("back", 24, 304, 60,/button_next("back", 24, 304, 60/|PARSER, fn=unknown|button_next("back", 24, 304, 60 '
    'a page that fails while it is built|s/^    ConfigLoad();$/    ConfigLoad(); NoSuchFunction();/|UNKNOWNFUNC, fn=PageConfig|NoSuchFunction'
)
for case in "${breaks[@]}"; do
    IFS='|' read -r what edit report text <<<"$case"
    stays=$(preview_count "$log" "the last good page stays")
    built=$(preview_count "$log" "^vexpreview: on screen: PageConfig$")
    sed -i "$edit" "$script"
    line=$(grep -nF -- "$text" "$script" | head -n 1 | cut -d: -f1)
    [ -n "$line" ] || { fail "$what: the edit changed nothing"; continue; }
    preview_said "$log" "^GS_ERROR: +$report, line=$line, file=\"[^\"]*vexrun\\.gs\"" 5 ||
        fail "$what: the console does not name the file and line $line"
    preview_more "$log" "the last good page stays" "$stays" ||
        fail "$what: the console does not say the last good page stays"
    kill -0 "$VEX_GUI_PID" 2>/dev/null || { fail "$what: the preview ended"; finish; }
    shot "$scratch/broken.png"
    preview_matches "$what: the last good page" "$scratch/broken.png" "$scratch/keep.png"
    cp "$good" "$script"
    rebuilt "$what: the good save" || continue
    shot "$scratch/mended.png"
    preview_matches "$what: the page after the good save" "$scratch/mended.png" "$scratch/keep.png"
done

# --- A file the script includes -------------------------------------------------------------

# The caption comes from a function of an included file (named as the
# compiler takes it, from the current folder), which then gets the caption
# of the program's own page back.
printf 'func IncludedCaption()\n{\n    return "keep";\n}\n' >"$scratch/caption.gs"
built=$(preview_count "$log" "^vexpreview: on screen: PageConfig$")
sed -i -e '1i #include "caption.gs"' -e 's/button_next("keep",/button_next(IncludedCaption(),/' "$script"
if rebuilt "the save of the script with its include"; then
    shot "$scratch/included.png"
    preview_matches "the caption from the included file" "$scratch/included.png" "$scratch/keep.png"
fi
built=$(preview_count "$log" "^vexpreview: on screen: PageConfig$")
sed -i 's/"keep"/"save"/' "$scratch/caption.gs"
if rebuilt "the save of the included file"; then
    shot "$scratch/included.png"
    preview_matches "the caption the included file changed" "$scratch/included.png" "${PREVIEW_REFERENCE[PageConfig]}"
fi

# --- The end -------------------------------------------------------------------------------

preview_window
preview_click 380 17
preview_ends "a click on Q"
finish
