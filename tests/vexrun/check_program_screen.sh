#!/usr/bin/env bash
# The first page of a program as a player sees it: starts the program under
# Wine, takes the picture of its open dialog and compares it with the
# reference picture kept in the repo, pixel by pixel within a small colour
# tolerance (the fonts are the Liberation fonts Wine maps for Arial and
# Courier New, so text renders the same on every machine with the package).
#   check_program_screen.sh PROGRAM.exe REFERENCE.png SCRATCH_DIR
# With VEX_UPDATE_REFERENCE=1 the picture taken replaces the reference. Each
# program's reference is its first page's picture of its own tests
# (tests/vexrun/reference/main.png, tests/vexsetup/reference/about.png).
set -u
exe=$1 reference=$2 scratch=$3
here="$(cd "$(dirname "$0")" && pwd)"
# shellcheck source=../../scripts/wine-gui.sh
source "$here/../../scripts/wine-gui.sh"
fail() { echo "FAIL: $*"; exit 1; }

# Pixels that may differ beyond the colour tolerance (anti-aliased text edges).
allowed=200
fuzz=6%

rm -rf "$scratch" && mkdir -p "$scratch" && cd "$scratch" || exit 1
class=$(basename "$exe" | tr '[:upper:]' '[:lower:]')
vex_gui_start "$exe"
window=$(vex_gui_window "$class") || { vex_gui_wait_exit 1; fail "$exe opened no dialog"; }
sleep 0.5
vex_gui_shot "$window" shot.png
vex_gui_click "$window" 380 17
vex_gui_wait_exit 30 || fail "$exe did not end after a click on Q"

if [ "${VEX_UPDATE_REFERENCE:-0}" = 1 ]; then
    cp shot.png "$reference"
    echo "reference updated: $reference"
    exit 0
fi
[ -f "$reference" ] || fail "no reference picture $reference"
size=$(identify -format '%wx%h' shot.png)
[ "$size" = "$(identify -format '%wx%h' "$reference")" ] || fail "the dialog is $size, the reference $(identify -format '%wx%h' "$reference")"
differing=$(compare -metric AE -fuzz "$fuzz" "$reference" shot.png diff.png 2>&1 >/dev/null)
differing=${differing%%.*}
[ "$differing" -le "$allowed" ] 2>/dev/null ||
    fail "$differing pixels differ from $reference (allowed $allowed); see $scratch/shot.png and diff.png"
echo "$(basename "$exe"): the page matches its reference ($differing pixels differ)"
