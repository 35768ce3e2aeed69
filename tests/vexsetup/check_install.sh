#!/usr/bin/env bash
# The setup as a player goes through it, from a kit folder, with the
# default destination "C:\Vexmoor95" in the prefix:
# - all boxes ticked: about, path, the copy (its bar ending at 374) and the
#   last page look as their reference pictures; the files arrive unchanged,
#   the desktop shortcut and the group's five links are made, and the
#   launcher starts from the destination (its window seen, then closed);
# - no box ticked: the files arrive, nothing else is made, no launcher;
# - a kit without "vex.pak": the error page, the files copied before it
#   kept, none after it; "exit" closes the setup.
#   check_install.sh VEXSETUP.exe VEXRUN.exe REFERENCE_DIR SCRATCH_DIR
set -u
# shellcheck disable=SC2034  # read by setup.sh
exe=$1 launcher=$2 reference=$3 scratch=$4
# shellcheck source=setup.sh
source "$(dirname "$0")/setup.sh"
trap setup_clean EXIT

# The path page, but for the free-space figure (the prefix's drive has what
# it has): the part above it and the part below it.
path_page() {
    vexrun_shows page-path-top "$reference/path-top.png" "$VEXRUN_PAGE_PIXELS" 0 0 400 206
    vexrun_shows page-path-bottom "$reference/path-bottom.png" "$VEXRUN_PAGE_PIXELS" 0 222 400 178
}

# Goes from the about page to the finished copy.
copy_all() {
    vexrun_page about
    vexrun_click forward
    path_page
    vexrun_click forward
}

# --- Everything ticked -------------------------------------------------------------
setup_clean
kit="$scratch/full/kit"
if ! setup_kit "$kit" || ! setup_start "$kit"; then fail "the setup opened no dialog"; finish; fi
copy_all
vexrun_page copy
if ! updating; then
    vexrun_picture "$scratch/bar.png"
    end=$(setup_bar_end "$scratch/bar.png")
    [ "$end" = 373 ] || fail "the full bar ends at x $end, not 373"
fi
setup_copied "$kit"
vexrun_click forward
vexrun_page "done"
vexrun_click forward
setup_ends "done"
setup_link "$SETUP_DESKTOP/vexmoor95.lnk" "${SETUP_LINKS[vexmoor95.lnk]}"
for link in "${!SETUP_LINKS[@]}"; do
    setup_link "$SETUP_PROGRAMS/Vexmoor95/$link" "${SETUP_LINKS[$link]}"
done
[ "$(find "$SETUP_PROGRAMS/Vexmoor95" -type f | wc -l)" = "${#SETUP_LINKS[@]}" ] ||
    fail "the group holds more than its links"
if started=$(vex_gui_window vexrun.exe); then
    # Started from the destination.
    [[ "$(tr '\0' ' ' </proc/"$(xdotool getwindowpid "$started")"/cmdline)" == 'C:\Vexmoor95\vexrun.exe '* ]] ||
        fail "the launcher is not the installed one"
    # shellcheck disable=SC2034  # the window vexrun_click clicks
    VEXRUN_WINDOW=$started
    # The launcher's own picture, never renewed from here.
    updating || vexrun_shows launcher-main "$(dirname "$0")/../vexrun/reference/main.png" "$VEXRUN_PAGE_PIXELS"
    vexrun_click Q
    for ((i = 0; i < 100; i++)); do
        xdotool search --onlyvisible --classname '^vexrun.exe$' >/dev/null 2>&1 || break
        sleep 0.1
    done
    [ "$i" -lt 100 ] || fail "the launcher stayed open after Q"
else
    fail "the launcher was not started"
fi

# --- Nothing ticked ------------------------------------------------------------------
setup_clean
kit="$scratch/none/kit"
if ! setup_kit "$kit" || ! setup_start "$kit"; then fail "the setup opened no dialog"; finish; fi
copy_all
vexrun_page copy
setup_copied "$kit"
vexrun_click forward
for box in desktop group launch; do vexrun_click "$box"; done
vexrun_page done-none
vexrun_click forward
setup_ends "done with no box ticked"
[ ! -e "$SETUP_DESKTOP/vexmoor95.lnk" ] || fail "a desktop shortcut with no box ticked"
[ ! -e "$SETUP_PROGRAMS/Vexmoor95" ] || fail "a group with no box ticked"
sleep 2
! xdotool search --onlyvisible --classname '^vexrun.exe$' >/dev/null 2>&1 || fail "a launcher with no box ticked"

# --- A kit without vex.pak -------------------------------------------------------------
setup_clean
kit="$scratch/error/kit"
if ! setup_kit "$kit" vex.pak || ! setup_start "$kit"; then fail "the setup opened no dialog"; finish; fi
copy_all
vexrun_page error
for file in vex.exe fmod.dll; do
    cmp -s "$kit/$file" "$SETUP_DEST/$file" || fail "$file, copied before the missing one, is not kept"
done
for file in vex.pak vex.mp3 vexrun.exe vex.ini readme.txt; do
    [ ! -e "$SETUP_DEST/$file" ] || fail "$file is copied after the missing vex.pak"
done
vexrun_click forward
setup_ends "exit on the error page"
finish
