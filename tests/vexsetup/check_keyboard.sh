#!/usr/bin/env bash
# The setup, the launcher and the uninstall by a player without a mouse:
# every key goes to the program's window (xdotool key --window), the
# pointer is never moved nor clicked.
# - the setup's pages open as their reference pictures, no focus mark on
#   them; after Tab and Shift+Tab the mark frames the forward button;
#   Return goes forward page by page, the copy finishes, Tab reaches the
#   desktop check box, Space unticks it, Return (the check box focused)
#   presses "done": the files are copied, no desktop shortcut, the group is
#   made and the launcher starts;
# - in the launcher Return presses "run", which starts the game;
# - a launcher started again ends on Esc (its cancel button, Q);
# - one more: Tab, Tab and Return open the uninstall page, Return presses
#   "yes", Return presses "done": the installation is gone.
#   check_keyboard.sh VEXSETUP.exe VEXRUN.exe GAME.exe REFERENCE_DIR SCRATCH_DIR
set -u
# shellcheck disable=SC2034  # read by setup.sh
exe=$1 launcher=$2 game=$3 reference=$4 scratch=$5
# shellcheck source=setup.sh
source "$(dirname "$0")/setup.sh"
# A key whose press closed a window leaves Wine holding it down (its release
# reached no window of Wine's): at the end every key used is released
# through the display, so that no later program sees it pressed.
release_keys() {
    xdotool keyup Return space Escape Tab 2>/dev/null
    setup_clean
}
trap release_keys EXIT
launcher_pages="$(dirname "$0")/../vexrun/reference"

# keys KEY...: each key pressed and let go in the window, one at a time.
keys() {
    local key
    for key in "$@"; do
        xdotool key --window "$VEXRUN_WINDOW" "$key"
        sleep 0.4
    done
}

# mark_row NAME X Y W H: prints the dark and the light pixels of the row
# where a focus mark around that button runs (two pixels above it), from
# the window's picture.
mark_row() {
    local name=$1 x=$2 y=$3 w=$4 shot="$scratch/$1.png"
    vexrun_picture "$shot" || return 1
    convert "$shot" -crop "$((w + 4))x1+$((x - 2))+$((y - 2))" +repage -depth 8 txt:- |
        awk -F'[,:() ]+' 'NR > 1 { if ($3 < 64 && $4 < 64 && $5 < 64) dark++; if ($3 > 192 && $4 > 192 && $5 > 192) light++ }
                          END { print dark + 0, light + 0 }'
}

# marked NAME X Y W H: the focus mark frames the button: dark and light
# pixels take turns along its row. The picture stays as NAME.png.
marked() {
    local dark light w=$4
    read -r dark light <<<"$(mark_row "$@")"
    [ "${dark:-0}" -ge $((w / 3)) ] && [ "${light:-0}" -ge $((w / 3)) ] ||
        fail "$1: no focus mark around the button at $2,$3 ($dark dark, $light light pixels; see $scratch/$1.png)"
}

# unmarked NAME X Y W H: no mark there (no dark pixel along its row).
unmarked() {
    local dark light
    read -r dark light <<<"$(mark_row "$@")"
    [ "${dark:-1}" = 0 ] || fail "$1: a focus mark around the button at $2,$3 ($dark dark pixels)"
}

# launcher_window: the launcher's window, once drawn.
launcher_window() {
    VEXRUN_WINDOW=$(vex_gui_window vexrun.exe) && vex_gui_painted "$VEXRUN_WINDOW" >/dev/null && sleep 0.5
}

# --- The setup ---------------------------------------------------------------------------
setup_clean
kit="$scratch/kit"
if ! setup_kit "$kit" || ! cp "$game" "$kit/vex.exe" || ! setup_start "$kit"; then
    fail "the setup opened no dialog"
    finish
fi
vexrun_page about
unmarked about-before-keys 16 352 100 32
keys Tab
marked about-tab-q 370 6 20 22
keys shift+Tab
marked about-forward 16 352 100 32
keys Return
vexrun_shows page-path-top "$reference/path-top.png" "$VEXRUN_PAGE_PIXELS" 0 0 400 206
marked path-forward 16 352 100 32
keys Return
for ((i = 0; i < 600; i++)); do
    [ -e "$SETUP_DEST/readme.txt" ] && break
    sleep 0.1
done
sleep 1
setup_copied "$kit"
marked copy-forward 16 352 100 32
keys Return
marked done-forward 16 352 100 32
keys Tab Tab
marked done-desktop 24 200 18 18
keys space Return
setup_ends "Return on the last page"
[ ! -e "$SETUP_DESKTOP/vexmoor95.lnk" ] || fail "a desktop shortcut though Space unticked it"
[ -e "$SETUP_PROGRAMS/Vexmoor95/vexmoor95.lnk" ] || fail "no group though its box stayed ticked"

# --- The launcher the setup started: run -----------------------------------------------------
if launcher_window; then
    updating || vexrun_shows launcher-main "$launcher_pages/main.png" "$VEXRUN_PAGE_PIXELS"
    keys Return
    if game_window=$(vex_gui_window vex.exe); then
        vex_gui_painted "$game_window" >/dev/null
        # Any key ends the game, on its way down: the window is gone before
        # the key's release, which Wine then takes for a key still held (a
        # key of no meaning to the launcher, then).
        xdotool key --window "$game_window" x 2>/dev/null
    else
        fail "Return on the launcher started no game"
    fi
else
    fail "the setup started no launcher"
fi
for ((i = 0; i < 100; i++)); do
    xdotool search --onlyvisible --classname '^(vexrun|vex)\.exe$' >/dev/null 2>&1 || break
    sleep 0.1
done
[ "$i" -lt 100 ] || fail "the launcher or the game stayed open"

# --- Esc -------------------------------------------------------------------------------------
cd "$SETUP_DEST" || fail "no destination"
if vexrun_start "$SETUP_DEST"; then
    keys Escape
    vexrun_ends "Esc"
else
    fail "the launcher did not start again"
fi

# --- The uninstall -----------------------------------------------------------------------------
if vexrun_start "$SETUP_DEST"; then
    keys Tab Tab
    marked main-uninstall 32 257 110 32
    keys Return
    # The page as its picture, but for the mark around "yes".
    updating || vexrun_shows launcher-uninstall "$launcher_pages/uninstall.png" $((VEXRUN_PAGE_PIXELS + 200))
    marked uninstall-yes 24 344 60 32
    keys Return
    sleep 1
    marked uninstall-done 24 344 60 32
    keys Return
    for ((i = 0; i < 300; i++)); do
        [ -e "$SETUP_DEST" ] || break
        sleep 0.1
    done
    [ ! -e "$SETUP_DEST" ] || fail "after the uninstall the destination holds: $(ls -A "$SETUP_DEST" | tr '\n' ' ')"
    [ ! -e "$SETUP_PROGRAMS/Vexmoor95" ] || fail "the Start menu group is still there"
else
    fail "the launcher did not start for the uninstall"
fi
cd / || true
finish
