#!/usr/bin/env bash
# The setup and the launcher as a screen reader reads and works them: from
# another process, through the accessible objects of their windows
# (wnddlg_accread: the system's accessibility calls only). The mouse and
# the keyboard are never used.
# - the about page reads as a dialog "Vexmoor Setup" with its texts and
#   buttons, "next" focused and the default (Enter), "Q" the cancel (Esc),
#   each where it is drawn on the screen;
# - "next" pressed through the reader: the path page names the folder;
# - "next" again: the copy page's bar reads as a progress bar, read while
#   the copy runs, until it stands at 100% and "next" is free;
# - the last page's check boxes are named by the words beside them, all
#   checked; the reader unticks the desktop shortcut and the launch, and
#   "done" makes the group alone and starts nothing;
# - the launcher the group holds reads as a dialog "Vexmoor" whose "run" is
#   the default; its uninstall page's check box reads "keep my saved
#   games", checked; "no" leads back and "exit" closes the launcher.
#   check_reader.sh VEXSETUP.exe VEXRUN.exe READER.exe REFERENCE_DIR SCRATCH_DIR
set -u
# shellcheck disable=SC2034  # read by setup.sh
exe=$1 launcher=$2 reader=$3 reference=$4 scratch=$5
# shellcheck source=setup.sh
source "$(dirname "$0")/setup.sh"
trap setup_clean EXIT

# read_page TITLE STEP...: the reader's lines for the window of that title,
# into READ (and the scratch folder's reader.txt, for a failed check).
read_page() {
    READ=$("$VEX_GUI_ROOT/scripts/wine-run" "$reader" "$@" 2>&1 | tr -d '\r')
    printf '%s\n' "$READ" >>"$scratch/reader.txt"
}

# reads LINE: the last reading holds that whole line.
reads() {
    grep -qxF -- "$1" <<<"$READ" || fail "the reader did not hear: $1 (see $scratch/reader.txt)"
}

# The dialog's client area is centred on the screen; a child's place is
# its rectangle there: "at LEFT,TOP,WIDTH,HEIGHT" for a page rectangle.
origin_x=$(($(xdpyinfo 2>/dev/null | awk '/dimensions:/ { split($2, d, "x"); print d[1] }') / 2 - 200))
origin_y=$(($(xdpyinfo 2>/dev/null | awk '/dimensions:/ { split($2, d, "x"); print d[2] }') / 2 - 200))
at() { echo "at $((origin_x + $1)),$((origin_y + $2)),$3,$4"; }

# --- The setup ---------------------------------------------------------------------------
setup_clean
kit="$scratch/kit"
if ! setup_kit "$kit" || ! setup_start "$kit"; then
    fail "the setup opened no dialog"
    finish
fi
title="Vexmoor Setup"
read_page "$title" dump
reads "dialog \"$title\" dialog children=5"
reads "1 pushbutton \"Q\" [focusable] value=\"\" action=\"Press\" shortcut=\"Esc\" $(at 370 6 20 22)"
reads "2 statictext \"Game Setup\" [readonly] value=\"\" action=\"\" shortcut=\"\" $(at 24 100 200 40)"
reads "4 pushbutton \"http://vexmoor.example.com\" [focusable] value=\"\" action=\"Press\" shortcut=\"\" $(at 24 290 200 40)"
reads "5 pushbutton \"next\" [focusable,focused,default] value=\"\" action=\"Press\" shortcut=\"Enter\" $(at 16 352 100 32)"

read_page "$title" press next dump
reads "press \"next\" 5: 0x00000000"
reads "7 statictext \"C:\\Vexmoor95\" [readonly] value=\"\" action=\"\" shortcut=\"\" $(at 24 238 350 60)"
reads "8 pushbutton \"browse\" [focusable] value=\"\" action=\"Press\" shortcut=\"\" $(at 16 312 100 32)"
reads "9 pushbutton \"next\" [focusable,focused,default] value=\"\" action=\"Press\" shortcut=\"Enter\" $(at 16 352 100 32)"

# The copy: read until the forward button is free (a reader's calls are
# answered while the setup copies).
read_page "$title" press next
reads "press \"next\" 9: 0x00000000"
for ((i = 0; i < 120; i++)); do
    read_page "$title" dump
    grep -qF '6 pushbutton "next" [focusable,focused,default]' <<<"$READ" && break
    sleep 0.5
done
reads "3 statictext \"Setup has successfully copied the files.\" [readonly] value=\"\" action=\"\" shortcut=\"\" $(at 24 140 350 200)"
reads "4 progressbar \"\" [readonly] value=\"100%\" action=\"\" shortcut=\"\" $(at 24 160 350 20)"
reads "6 pushbutton \"next\" [focusable,focused,default] value=\"\" action=\"Press\" shortcut=\"Enter\" $(at 16 352 100 32)"
setup_copied "$kit"

read_page "$title" press next dump
for box in "create desktop shortcut 200" "create program group 232" "launch Vexmoor 95 264"; do
    y=${box##* }
    reads "$((7 + (y - 200) / 32)) checkbutton \"${box% *}\" [focusable,checked] value=\"\" action=\"Press\" shortcut=\"\" $(at 24 "$y" 18 18)"
done
read_page "$title" press "create desktop shortcut" press "launch Vexmoor 95" dump
reads "7 checkbutton \"create desktop shortcut\" [focusable] value=\"\" action=\"Press\" shortcut=\"\" $(at 24 200 18 18)"
reads "8 checkbutton \"create program group\" [focusable,checked] value=\"\" action=\"Press\" shortcut=\"\" $(at 24 232 18 18)"
reads "9 checkbutton \"launch Vexmoor 95\" [focusable,focused] value=\"\" action=\"Press\" shortcut=\"\" $(at 24 264 18 18)"
# The press's answer may race the setup's end: what counts is what it did.
read_page "$title" press done
setup_ends "\"done\" pressed through the reader"
[ ! -e "$SETUP_DESKTOP/vexmoor95.lnk" ] || fail "a desktop shortcut though the reader unticked it"
[ -e "$SETUP_PROGRAMS/Vexmoor95/vexmoor95.lnk" ] || fail "no group though its box stayed ticked"
! xdotool search --onlyvisible --classname '^vexrun\.exe$' >/dev/null 2>&1 ||
    fail "the launcher started though the reader unticked it"

# --- The launcher ------------------------------------------------------------------------
cd "$SETUP_DEST" || fail "no destination"
if vexrun_start "$SETUP_DEST"; then
    read_page Vexmoor dump
    reads "dialog \"Vexmoor\" dialog children=6"
    grep -qF 'pushbutton "run" [focusable,focused,default]' <<<"$READ" || fail "the launcher's run is not the default"
    read_page Vexmoor press uninstall dump
    grep -qF 'checkbutton "keep my saved games" [focusable,checked]' <<<"$READ" ||
        fail "the uninstall page's check box does not read as checked \"keep my saved games\""
    read_page Vexmoor press no dump
    grep -qF 'pushbutton "exit" [focusable]' <<<"$READ" || fail "\"no\" did not lead back to the launcher's page"
    read_page Vexmoor press exit
    vexrun_ends "\"exit\" pressed through the reader"
else
    fail "the launcher did not start"
fi
[ -e "$SETUP_DEST/vexrun.exe" ] || fail "the launcher's \"no\" removed the game"
cd / || true
finish
