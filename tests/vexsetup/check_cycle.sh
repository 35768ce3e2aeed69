#!/usr/bin/env bash
# The whole life of an installation for a player whose user name and whose
# folders lie beyond any legacy code page: a Wine prefix of its own, made
# for the user "Дмитрий" (his desktop, Start menu and temporary folder are
# under C:\users\Дмитрий), a kit in a folder with Greek and Han letters, and
# the game installed under "C:\Jeux\Épreuve Ω 漢字", picked with the folder
# browser by keyboard.
# - the setup copies every file there unchanged, makes the desktop shortcut
#   and the group's links, which read back and start what they name, and
#   starts the launcher, whose "run" starts the game;
# - "config.lnk" opens the settings page; a change saved lands in vex.ini;
# - "uninstall.lnk" opens the uninstall page; with a saved game in place,
#   "yes" and "done" leave the folder holding the saved game alone: the
#   game's files, the launcher, the shortcuts and the batch are gone.
#   check_cycle.sh VEXSETUP.exe VEXRUN.exe GAME.exe REFERENCE_DIR SCRATCH_DIR
set -u
# shellcheck disable=SC2034  # read by setup.sh
exe=$1 launcher=$2 game=$3 reference=$4 scratch=$5

root="$(cd "$(dirname "$0")/../.." && pwd)"
player="Дмитрий"
export USER=$player LOGNAME=$player
export WINEPREFIX="$root/build/wineprefix-cycle"
# shellcheck source=../../scripts/wine-env.sh
source "$root/scripts/wine-env.sh"
# The player's folders, as Wine lays them out for the user (asked through
# "reg", they come back in the console's code page, which lacks his name).
home="$WINEPREFIX/drive_c/users/$player"
SETUP_DESKTOP="$home/Desktop"
SETUP_PROGRAMS="$home/AppData/Roaming/Microsoft/Windows/Start Menu/Programs"
temp="$home/AppData/Local/Temp"
# shellcheck source=setup.sh
source "$(dirname "$0")/setup.sh"
trap 'wineserver -k >/dev/null 2>&1' EXIT
[ -d "$SETUP_DESKTOP" ] || { echo "FAIL: the prefix has no user $player"; exit 1; }
mkdir -p "$temp"

folder_name="Épreuve Ω 漢字"
parent="$WINEPREFIX/drive_c/Jeux/$folder_name"
dest="$parent/Vexmoor95"
windows_dest="C:\\Jeux\\$folder_name\\Vexmoor95"
rm -rf "$WINEPREFIX/drive_c/Jeux" "$SETUP_DESKTOP/vexmoor95.lnk" "$SETUP_PROGRAMS/Vexmoor95"
mkdir -p "$parent"

# wine_start PATH: opens a file of the prefix as the shell does (a shortcut
# starts what it names, in its working folder).
wine_start() {
    "$VEX_WINE64" start /unix "$1" </dev/null >/dev/null 2>&1 &
}

# window_of CLASS: the visible window of that program, waited for.
window_of() {
    local id
    id=$(vex_gui_window "$1") || return 1
    vex_gui_painted "$id" >/dev/null || return 1
    sleep 0.5
    echo "$id"
}

# --- The setup ----------------------------------------------------------------------
kit="$scratch/kit Ω 漢字"
if ! setup_kit "$kit" || ! cp "$game" "$kit/vex.exe" || ! setup_start "$kit"; then
    fail "the setup opened no dialog"
    finish
fi
vexrun_click forward
vexrun_click browse
browser=
for ((i = 0; i < 100; i++)); do
    browser=$(xdotool search --onlyvisible --name '^Browse for Folder$' 2>/dev/null | tail -n 1)
    [ -n "$browser" ] && break
    sleep 0.1
done
if [ -n "$browser" ] && vex_gui_painted "$browser"; then
    sleep 0.5
    # Into the tree (the OK button has the focus first), Home for "Desktop",
    # "M" for "My Computer", Right to open it and go to "(C:)", Right to
    # open C:, "J" for "Jeux", Right to open it and go to its one folder,
    # Return for OK.
    xdotool mousemove --window "$browser" 150 210 click 1
    for key in Home M Right Right Right J Right Right Return; do
        if [ ${#key} = 1 ]; then xdotool type --delay 100 "$key"; else xdotool key "$key"; fi
        sleep 0.4
    done
else
    fail "no folder browser"
fi
sleep 0.5
# The path as the page shows it, the letters beyond the code page drawn.
vexrun_shows page-path-foreign "$reference/path-foreign.png" "$VEXRUN_PAGE_PIXELS" 0 222 400 90
vexrun_picture "$scratch/path-page.png"
vexrun_click forward
copied=
for ((i = 0; i < 600; i++)); do
    [ -e "$dest/readme.txt" ] && { copied=1; break; }
    sleep 0.1
done
[ -n "$copied" ] || fail "the copy into $windows_dest did not end"
sleep 1
for file in "${SETUP_FILES[@]}"; do
    cmp -s "$kit/$file" "$dest/$file" || fail "$file is not copied to $windows_dest unchanged"
done
vexrun_click forward
vexrun_click forward
setup_ends "done"

# --- The shortcuts, read back ----------------------------------------------------------
links=("$SETUP_DESKTOP/vexmoor95.lnk")
for link in vexmoor95.lnk config.lnk uninstall.lnk readme.lnk; do links+=("$SETUP_PROGRAMS/Vexmoor95/$link"); done
for link in "${links[@]}"; do [ -f "$link" ] || fail "no shortcut $link"; done
[ "$(tr -d '\r' <"$SETUP_PROGRAMS/Vexmoor95/website.url" 2>/dev/null)" = $'[InternetShortcut]\nURL=http://vexmoor.example.com' ] ||
    fail "website.url is not the Internet shortcut of the web site"

# --- The launcher the setup started, and the game --------------------------------------
launcher_pages="$(dirname "$0")/../vexrun/reference"
if VEXRUN_WINDOW=$(window_of vexrun.exe); then
    updating || vexrun_shows launcher-main "$launcher_pages/main.png" "$VEXRUN_PAGE_PIXELS"
    vexrun_click run
    if game_window=$(window_of vex.exe); then
        vex_gui_shot "$game_window" "$scratch/game.png"
        vex_gui_click "$game_window" 240 200
    else
        fail "run started no game"
    fi
else
    fail "the setup started no launcher"
fi
for ((i = 0; i < 100; i++)); do
    xdotool search --onlyvisible --classname '^(vexrun|vex)\.exe$' >/dev/null 2>&1 || break
    sleep 0.1
done

# --- config.lnk -----------------------------------------------------------------------------
wine_start "$SETUP_PROGRAMS/Vexmoor95/config.lnk"
if VEXRUN_WINDOW=$(window_of vexrun.exe); then
    updating || vexrun_shows launcher-config "$launcher_pages/config.png" "$VEXRUN_PAGE_PIXELS"
    vexrun_click windowed
    vexrun_click save
    updating || vexrun_shows launcher-main "$launcher_pages/main.png" "$VEXRUN_PAGE_PIXELS"
    vexrun_click Q
    sleep 1
    [ "$(ini_value "$dest/vex.ini" VIDEO windowed)" = 0 ] || fail "config.lnk: the change was not saved in $windows_dest\\vex.ini"
else
    fail "config.lnk opened no launcher"
fi

# --- uninstall.lnk, a saved game kept ----------------------------------------------------
echo "a saved game" >"$dest/vex.sav"
wine_start "$SETUP_PROGRAMS/Vexmoor95/uninstall.lnk"
if VEXRUN_WINDOW=$(window_of vexrun.exe); then
    updating || vexrun_shows launcher-uninstall "$launcher_pages/uninstall.png" "$VEXRUN_PAGE_PIXELS"
    vexrun_click yes
    vexrun_picture "$scratch/uninstall-kept.png"
    vexrun_click "done"
    for ((i = 0; i < 300; i++)); do
        [ -e "$dest/vexrun.exe" ] || break
        sleep 0.1
    done
    sleep 1
    [ "$(ls -A "$dest" 2>&1)" = vex.sav ] || fail "after the uninstall $windows_dest holds: $(ls -A "$dest" 2>&1 | tr '\n' ' ')"
    for link in "${links[@]}"; do [ ! -e "$link" ] || fail "$link is still there"; done
    [ ! -e "$SETUP_PROGRAMS/Vexmoor95" ] || fail "the Start menu group is still there"
    [ -z "$(find "$temp" -name '_deltmp*.bat')" ] || fail "the batch is still in $temp"
else
    fail "uninstall.lnk opened no launcher"
fi
finish
