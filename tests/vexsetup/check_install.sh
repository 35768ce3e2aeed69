#!/usr/bin/env bash
# The setup as a player goes through it, from a kit folder, with the
# default destination "C:\Vexmoor95" in the prefix:
# - all boxes ticked: about, path, the copy (its bar ending at 374) and the
#   last page look as their reference pictures; the files arrive unchanged,
#   the desktop shortcut and the group's five links are made, and the
#   launcher starts from the destination (its window seen, then closed);
# - no box ticked: the files arrive, nothing else is made, no launcher;
# - a reinstall over that: the game's files are replaced, the player's
#   vex.ini stays as the player left it;
# - a kit without "vex.pak": the error page naming it, nothing made in the
#   destination; "back" leads to the path page, whose "next" tries again;
#   "exit" closes;
# - a copy killed while it writes vex.mp3 (a setup of a kit with a 150 MB
#   vex.mp3): no file of the game's name is made (each is written as its
#   ".part" and all take their names at the end); the next setup over the
#   same folder replaces the leftovers;
# - a second setup while one runs says so and ends with 1.
# A finished copy enters the game in the list of programs.
#   check_install.sh VEXSETUP.exe VEXRUN.exe REFERENCE_DIR SCRATCH_DIR BIGKIT_VEXSETUP.exe
set -u
# shellcheck disable=SC2034  # read by setup.sh
exe=$1 launcher=$2 reference=$3 scratch=$4 bigkit_exe=$5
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
setup_registered 'C:\Vexmoor95'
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

# --- A reinstall ---------------------------------------------------------------------
# Over the files of the run before: the player's settings stay, a damaged
# program of the game is replaced.
printf '[VIDEO]\r\nwidth=1920\r\nheight=1080\r\n' >"$SETUP_DEST/vex.ini"
players=$(cat "$SETUP_DEST/vex.ini")
echo "damaged" >"$SETUP_DEST/vex.exe"
kit="$scratch/again/kit"
if ! setup_kit "$kit" || ! setup_start "$kit"; then fail "the setup opened no dialog"; finish; fi
copy_all
vexrun_page copy
for file in "${SETUP_FILES[@]}"; do
    [ "$file" = vex.ini ] && continue
    cmp -s "$kit/$file" "$SETUP_DEST/$file" || fail "reinstall: $file is not replaced by the kit's"
done
[ "$(cat "$SETUP_DEST/vex.ini")" = "$players" ] || fail "reinstall: the player's vex.ini was replaced"
vexrun_click forward
for box in desktop group launch; do vexrun_click "$box"; done
vexrun_click forward
setup_ends "done after a reinstall"

# --- A kit without vex.pak -------------------------------------------------------------
setup_clean
kit="$scratch/error/kit"
if ! setup_kit "$kit" vex.pak || ! setup_start "$kit"; then fail "the setup opened no dialog"; finish; fi
copy_all
vexrun_page error
[ ! -e "$SETUP_DEST" ] || fail "a kit without vex.pak made $(ls "$SETUP_DEST" | tr '\n' ' ')in the destination"
! setup_listed || fail "a failed copy entered the game in the list"
# "back" to the path page, whose "next" tries again.
vexrun_click back
path_page
vexrun_click forward
vexrun_page error
vexrun_click forward
setup_ends "exit on the error page"

# --- A copy killed while it copies --------------------------------------------------------
setup_clean
kit="$scratch/killed/kit"
if setup_kit "$kit" && cp "$bigkit_exe" "$kit/vexsetup.exe" && cp "$(dirname "$bigkit_exe")/bigkit/vex.mp3" "$kit/"; then
    if setup_start "$kit"; then
        vexrun_click forward
        # The copy of the big kit takes well under a second: a watcher,
        # started before the click that starts the copy, looks for the part
        # without pausing and kills the setup the moment vex.mp3 is written.
        (
            end=$((SECONDS + 30))
            while [ ! -e "$SETUP_DEST/vex.mp3.part" ] && [ "$SECONDS" -lt "$end" ]; do :; done
            kill -9 "$VEX_GUI_PID" 2>/dev/null
        ) &
        watcher=$!
        vexrun_click forward
        wait "$watcher"
        wait "$VEX_GUI_PID" 2>/dev/null
        if [ -e "$SETUP_DEST/vex.mp3.part" ] && [ ! -e "$SETUP_DEST/vex.mp3" ]; then
            for file in "${SETUP_FILES[@]}"; do
                [ ! -e "$SETUP_DEST/$file" ] || fail "killed: $file took its name before the copy ended"
            done
        else
            fail "killed: the copy was not caught writing vex.mp3 (is it too fast?)"
        fi
        if setup_start "$kit"; then
            copy_all
            for ((i = 0; i < 600; i++)); do
                [ -e "$SETUP_DEST/readme.txt" ] && break
                sleep 0.1
            done
            sleep 1
            setup_copied "$kit"
            [ -z "$(find "$SETUP_DEST" -name '*.part')" ] || fail "killed: the next setup left the part behind"
            vexrun_click Q
            setup_ends "Q after the copy"
        else
            fail "the setup opened no dialog after the killed one"
        fi
    else
        fail "the setup opened no dialog"
    fi
fi

# --- Two setups -------------------------------------------------------------------------
setup_clean
kit="$scratch/two/kit"
if setup_kit "$kit" && setup_start "$kit"; then
    first_pid=$VEX_GUI_PID
    vex_gui_start "$kit/vexsetup.exe"
    if box=$(setup_box); then
        vex_gui_shot "$box" "$scratch/second-setup-box.png"
        vex_gui_box_key "$box" Return
        vex_gui_wait_exit 30
        status=$?
        [ "$status" = 1 ] || fail "the second setup ended with $status, expected 1"
    else
        fail "the second setup said nothing"
        vex_gui_wait_exit 1
    fi
    VEX_GUI_PID=$first_pid
    vexrun_click Q
    setup_ends "Q on the first setup"
else
    fail "the setup opened no dialog"
fi
finish
