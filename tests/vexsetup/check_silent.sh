#!/usr/bin/env bash
# The setup and the uninstall unattended, as the people who set up machines
# run them, and the game's entry in the player's list of programs, as Wine's
# own uninstaller shows and uses it:
# - "vexsetup.exe /S /D=..." from the build's demo kit itself into a folder
#   with blanks: no window, exit 0, the files, the shortcuts, the entry (its
#   values read back), listed by Wine's uninstaller; its log in the current
#   folder; "1 /S" keeps the debug level;
# - the uninstaller's "remove" opens the launcher's uninstall page, whose
#   "yes" and "done" remove the game and its entry from the list;
# - "vexrun.exe uninstall /S": no window, exit 0, the saved games kept,
#   the entry gone; with a file it cannot remove, exit 2 and the entry kept;
# - refused before anything is made, with its reason in the log: a folder
#   too long (exit 3), no drive (exit 2), a kit file of the wrong size or
#   with one flipped byte (exit 3, the file named).
#   check_silent.sh VEXSETUP.exe VEXRUN.exe REFERENCE_DIR SCRATCH_DIR LAUNCHER_REFERENCE_DIR
set -u
# shellcheck disable=SC2034  # read by setup.sh
exe=$1 launcher=$2 reference=$3 scratch=$4 launcher_reference=$5
# shellcheck source=setup.sh
source "$(dirname "$0")/setup.sh"

dest_unix="$WINEPREFIX/drive_c/Silent Test/Vex moor"
dest='C:\Silent Test\Vex moor'
clean() {
    setup_clean
    rm -rf "$WINEPREFIX/drive_c/Silent Test"
}
trap clean EXIT

# silent_run FOLDER PROGRAM ARGUMENTS...: runs the program to its end with
# FOLDER as its current folder (where its log lands), watching for any
# window of it; the exit status lands in SILENT_STATUS. A window fails.
silent_run() {
    local folder=$1 program=$2 class pid seen=0 i
    shift 2
    class=$(basename "$program")
    (cd "$folder" && exec "$VEX_ROOT/scripts/wine-run" "$program" "$@" </dev/null >/dev/null 2>&1) &
    pid=$!
    for ((i = 0; i < 1200; i++)); do
        kill -0 "$pid" 2>/dev/null || break
        xdotool search --onlyvisible --classname "^${class//./\\.}\$" >/dev/null 2>&1 && seen=1
        sleep 0.05
    done
    kill "$pid" 2>/dev/null
    wait "$pid"
    SILENT_STATUS=$?
    [ "$seen" = 0 ] || fail "$class $*: a window was shown"
}

# expect_status WHAT STATUS: the last silent run ended with STATUS.
expect_status() {
    [ "$SILENT_STATUS" = "$2" ] || fail "$1: exit code $SILENT_STATUS, expected $2"
}

# log_has FILE TEXT: the log holds the text.
log_has() {
    tr -d '\r' <"$1" 2>/dev/null | grep -qF -- "$2" || fail "$(basename "$1") does not say \"$2\""
}

# The batch that removes the launcher runs after it: its folder goes within
# a bounded time.
gone_soon() {
    local i
    for ((i = 0; i < 100; i++)); do
        [ -e "$1" ] || return 0
        sleep 0.3
    done
    fail "$1 is still there"
}

logs="$scratch/logs"
mkdir -p "$logs"

# --- Installed unattended from the demo kit ------------------------------------------
clean
silent_run "$logs" "$SETUP_BUILDKIT/vexsetup.exe" /S "/D=$dest"
expect_status "the unattended setup" 0
for file in "${SETUP_FILES[@]}"; do
    cmp -s "$SETUP_BUILDKIT/$file" "$dest_unix/$file" || fail "unattended: $file is not copied as it is"
done
[ -f "$SETUP_DESKTOP/vexmoor95.lnk" ] || fail "unattended: no desktop shortcut"
for link in "${!SETUP_LINKS[@]}"; do
    [ -f "$SETUP_PROGRAMS/Vexmoor95/$link" ] || fail "unattended: no $link in the Start menu group"
done
setup_registered "$dest"
kit_bytes=0
for file in "${SETUP_FILES[@]}"; do kit_bytes=$((kit_bytes + $(stat -c %s "$SETUP_BUILDKIT/$file"))); done
[ "$(printf '%d' "$(setup_reg EstimatedSize)")" = $(((kit_bytes + 1023) / 1024)) ] ||
    fail "entry: EstimatedSize $(setup_reg EstimatedSize) is not the files' $(((kit_bytes + 1023) / 1024)) KB"
log_has "$logs/vexsetup.log" "setup finished."
[ ! -e "$SETUP_BUILDKIT/vexsetup.log" ] || fail "the log is in the kit, not in the current folder"
! xdotool search --onlyvisible --classname '^vexrun\.exe$' >/dev/null 2>&1 || fail "unattended: the launcher was started"

# Again over it, with the debug level first.
rm -f "$logs/vexsetup.log"
silent_run "$logs" "$SETUP_BUILDKIT/vexsetup.exe" 1 /S "/D=$dest"
expect_status "the unattended setup with a debug level" 0
log_has "$logs/vexsetup.log" "KOLT DEBUG INIT"
log_has "$logs/vexsetup.log" "setup finished."

# --- Removed through Wine's uninstaller ----------------------------------------------
"$VEX_WINE64" uninstaller --remove Vexmoor95 </dev/null >/dev/null 2>&1 &
uninstaller=$!
if VEXRUN_WINDOW=$(vex_gui_window vexrun.exe); then
    vex_gui_painted "$VEXRUN_WINDOW" >/dev/null
    sleep 0.5
    vexrun_shows page-uninstall "$launcher_reference/uninstall.png" "$VEXRUN_PAGE_PIXELS"
    vexrun_click yes
    vexrun_shows page-uninstall-done "$launcher_reference/uninstall-done.png" "$VEXRUN_PAGE_PIXELS"
    vexrun_click done
    gone_soon "$dest_unix"
    ! setup_listed || fail "the game is still in the list after its uninstall"
    [ -z "$(setup_reg DisplayName)" ] || fail "the entry is still there after the uninstall"
else
    fail "Wine's uninstaller opened no uninstall page"
fi
wait "$uninstaller" 2>/dev/null

# --- Uninstalled unattended ---------------------------------------------------------------
clean
silent_run "$logs" "$SETUP_BUILDKIT/vexsetup.exe" /S "/D=$dest"
echo "a saved game" >"$dest_unix/vex.sav"
silent_run "$logs" "$dest_unix/vexrun.exe" uninstall /S
expect_status "the unattended uninstall" 0
log_has "$logs/vexrun.log" "uninstall finished"
gone_soon "$dest_unix/vexrun.exe"
[ "$(ls "$dest_unix")" = vex.sav ] || fail "unattended uninstall left $(ls "$dest_unix" | tr '\n' ' ')"
[ ! -e "$SETUP_DESKTOP/vexmoor95.lnk" ] && [ ! -e "$SETUP_PROGRAMS/Vexmoor95" ] ||
    fail "unattended uninstall left shortcuts"
! setup_listed || fail "the game is still in the list after the unattended uninstall"

# A file it cannot remove: exit 2, the game and its entry stay.
clean
silent_run "$logs" "$SETUP_BUILDKIT/vexsetup.exe" /S "/D=$dest"
chmod a-w "$dest_unix/vex.pak"
silent_run "$logs" "$dest_unix/vexrun.exe" uninstall /S
expect_status "an unattended uninstall that leaves vex.pak" 2
log_has "$logs/vexrun.log" "these could not be removed: vex.pak."
[ -f "$dest_unix/vexrun.exe" ] || fail "the launcher went though a file stays"
setup_listed || fail "the entry went though the game stays"
chmod u+w "$dest_unix/vex.pak"

# --- Refused before anything is made ---------------------------------------------------------
long="C:\\$(printf 'v%.0s' $(seq 1 250))"
flipped="$scratch/flipped/kit" short="$scratch/short/kit"
setup_kit "$flipped" && printf '\x5a' | dd of="$flipped/vex.pak" bs=1 seek=1234567 conv=notrunc 2>/dev/null
cmp -s "$flipped/vex.pak" "$SETUP_BUILDKIT/vex.pak" && fail "the byte of vex.pak was not flipped"
setup_kit "$short" && truncate -s -1 "$short/vex.mp3"
clean
drive_before=$(ls "$WINEPREFIX/drive_c")
while IFS='|' read -r what kit folder status says; do
    clean
    rm -f "$logs/vexsetup.log"
    silent_run "$logs" "$kit/vexsetup.exe" /S "/D=$folder"
    expect_status "$what" "$status"
    log_has "$logs/vexsetup.log" "$says"
    [ "$(ls "$WINEPREFIX/drive_c")" = "$drive_before" ] || fail "$what: a folder was made on drive C"
    [ ! -e "$SETUP_DESKTOP/vexmoor95.lnk" ] || fail "$what: a shortcut was made"
    ! setup_listed || fail "$what: the game was entered in the list"
done <<EOF
a folder too long|$SETUP_BUILDKIT|$long|3|path refused, too long
a folder without a drive|$SETUP_BUILDKIT|Silent Test\\Vex|2|MB free
a kit file of the wrong size|$short|$dest|3|vex.mp3 is damaged in the setup kit.
a kit file with a flipped byte|$flipped|$dest|3|vex.pak is damaged in the setup kit.
EOF
log_has "$logs/vexsetup.log" "kit file vex.pak has CRC"
finish
