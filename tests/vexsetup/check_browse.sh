#!/usr/bin/env bash
# The path page's "browse": the system's folder browser under Wine, worked
# with the mouse and the keyboard as a player would.
# - Cancelled, it changes nothing: the path page stays as it was.
# - A drive with less room than the game needs (a 14 MB tmpfs mounted in the
#   scratch folder, the prefix's drive T:), picked under "My Computer":
#   the path becomes "T:\Vexmoor95", the page shows "14MB !!!" and "!!!"
#   on the forward button, and that button does nothing.
# - The same drive with 15 MB, just enough: the page shows "15MB" and
#   "next", and the files are copied there unchanged.
# Mounting needs root; without it the drive cases are skipped (said so).
#   check_browse.sh VEXSETUP.exe VEXRUN.exe REFERENCE_DIR SCRATCH_DIR
set -u
# shellcheck disable=SC2034  # read by setup.sh
exe=$1 launcher=$2 reference=$3 scratch=$4
# shellcheck source=setup.sh
source "$(dirname "$0")/setup.sh"

drive="$WINEPREFIX/dosdevices/t:"
mounted="$scratch/small"
# Wine's server learns the prefix's drives when it starts: after a drive
# comes or goes it is restarted (with no inherited output, as the test
# environment starts it), so that the browser lists what is there.
restart_wine() {
    wineserver -k >/dev/null 2>&1
    wineserver -w >/dev/null 2>&1
    wineserver -p </dev/null >/dev/null 2>&1
}
# shellcheck disable=SC2317  # run by the trap
cleanup() {
    if [ -L "$drive" ]; then
        rm -f "$drive"
        restart_wine
    fi
    if mountpoint -q "$mounted"; then umount "$mounted"; fi
    setup_clean
}
trap cleanup EXIT

# The browser's window, once it is there (its first start in a prefix may
# take a while).
browser() {
    local id i
    for ((i = 0; i < 300; i++)); do
        id=$(xdotool search --onlyvisible --name '^Browse for Folder$' 2>/dev/null | tail -n 1)
        [ -n "$id" ] && { echo "$id"; return 0; }
        sleep 0.1
    done
    return 1
}

# Opens the path page of a fresh kit and the folder browser on it.
browse() {
    local kit="$scratch/$1/kit"
    if ! setup_kit "$kit" || ! setup_start "$kit"; then fail "$1: the setup opened no dialog"; return 1; fi
    vexrun_click forward
    vexrun_click browse
    if ! BROWSER=$(browser); then
        vex_gui_shot "$VEXRUN_WINDOW" "$scratch/$1-no-browser.png"
        fail "$1: no folder browser (the setup's window: $scratch/$1-no-browser.png)"
        return 1
    fi
    vex_gui_painted "$BROWSER" || { fail "$1: the folder browser is not drawn"; return 1; }
    sleep 0.5
}

# Picks the drive T: in the open browser with the keyboard, whatever else
# its tree holds: a click into the tree's empty part gives it the focus
# (the OK button has it first), Home goes to "Desktop", "M" to "My
# Computer", the right arrow key opens it and goes to its first drive,
# "(C:)", the down arrow key to the next one, "(T:)", and the return key
# is OK.
pick_t() {
    xdotool mousemove --window "$BROWSER" 150 210 click 1
    sleep 0.3
    xdotool key Home
    sleep 0.2
    xdotool type --delay 100 M
    sleep 0.3
    xdotool key Right
    sleep 0.5
    xdotool key Right
    sleep 0.2
    xdotool key Down
    sleep 0.3
    xdotool key Return
    sleep 0.5
}

# Closes the setup with Q.
close() {
    vexrun_click Q
    setup_ends "Q on the path page"
}

# --- Cancelled ------------------------------------------------------------------------
setup_clean
if browse cancel; then
    xdotool key Escape
    sleep 0.5
    # The install test's picture, never renewed from here.
    updating || vexrun_shows page-path-bottom "$reference/path-bottom.png" "$VEXRUN_PAGE_PIXELS" 0 222 400 178
    close
fi

# --- A drive with too little room ---------------------------------------------------------
mkdir -p "$mounted"
if [ "$(id -u)" != 0 ]; then
    echo "not root: no drive of a given size can be mounted; the drive cases are skipped"
    finish
fi
for size in 14 15; do
    mount -t tmpfs -o "size=${size}m" tmpfs "$mounted" || { fail "no ${size} MB tmpfs"; continue; }
    if [ ! -L "$drive" ]; then
        ln -sfn "$mounted" "$drive"
        restart_wine
    fi
    if browse "drive$size"; then
        pick_t
        vexrun_page "path-t$size"
        vexrun_click forward
        if [ "$size" = 14 ]; then
            sleep 1
            vexrun_page "path-t$size"
            [ ! -e "$mounted/Vexmoor95" ] || fail "the blocked forward button copied to T:"
            close
        else
            vexrun_page copy
            for file in "${SETUP_FILES[@]}"; do
                cmp -s "$scratch/drive$size/kit/$file" "$mounted/Vexmoor95/$file" || fail "$file is not copied to T: as it is"
            done
            close
        fi
    fi
    umount "$mounted"
done
finish
