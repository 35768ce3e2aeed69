#!/usr/bin/env bash
# Sharp at any display scale: at 96, 144 and 192 dots per inch (Wine's
# LogPixels, the 100, 150 and 200 % of a player's display settings) the
# setup and the launcher open at 400, 600 and 800 pixels, their pages match
# the reference pictures of that scale (reference/scale/: the setup's path
# page but for its free-space figure, the launcher's main page), and clicks
# at the scaled places land on the right buttons: "next" leads to the path
# page, "Q" closes the setup, "exit" closes the launcher.
#   check_scale.sh VEXSETUP.exe VEXRUN.exe REFERENCE_DIR SCRATCH_DIR
# The prefix is set back to 96 dots per inch when the test ends.
set -u
# shellcheck disable=SC2034  # read by setup.sh
exe=$1 launcher=$2 reference=$3 scratch=$4
# shellcheck source=setup.sh
source "$(dirname "$0")/setup.sh"

scale_dpi() {
    vex_wine_tool reg add 'HKCC\Software\Fonts' /v LogPixels /t REG_DWORD /d "$1" /f >/dev/null
}
trap 'scale_dpi 96; setup_clean' EXIT

# scale_size WHAT: the program's window is the page's 400 x 400 units at
# the scale.
scale_size() {
    local size
    size=$(vexrun_px 400)
    vexrun_picture "$scratch/size.png" || { fail "$1: no picture of the window"; return; }
    [ "$(identify -format '%wx%h' "$scratch/size.png")" = "${size}x$size" ] ||
        fail "$1 at $VEXRUN_DPI dpi: the window is $(identify -format '%wx%h' "$scratch/size.png"), not ${size}x$size"
}

# The pixels a page may differ by grow with the length of its text's edges.
scale_allowed() {
    echo $(( VEXRUN_PAGE_PIXELS * VEXRUN_DPI * VEXRUN_DPI / (96 * 96) ))
}

setup_kit "$scratch/kit" || { fail "no kit"; finish; }
for VEXRUN_DPI in 96 144 192; do
    scale_dpi "$VEXRUN_DPI"
    refs="$reference/scale/$VEXRUN_DPI"
    mkdir -p "$refs"

    if setup_start "$scratch/kit"; then
        scale_size "the setup"
        vexrun_click forward
        vexrun_shows "path-top-$VEXRUN_DPI" "$refs/path-top.png" "$(scale_allowed)" 0 0 400 206
        vexrun_shows "path-bottom-$VEXRUN_DPI" "$refs/path-bottom.png" "$(scale_allowed)" 0 222 400 178
        vexrun_click Q
        setup_ends "Q at $VEXRUN_DPI dpi"
    else
        fail "the setup opened no dialog at $VEXRUN_DPI dpi"
    fi

    if vexrun_start "$(dirname "$launcher")"; then
        scale_size "the launcher"
        vexrun_shows "main-$VEXRUN_DPI" "$refs/main.png" "$(scale_allowed)"
        vexrun_click exit
        vex_gui_wait_exit 30 || fail "the launcher did not end after exit at $VEXRUN_DPI dpi"
    else
        fail "the launcher opened no dialog at $VEXRUN_DPI dpi"
    fi
done
finish
