# shellcheck shell=bash disable=SC2154,SC2034  # exe, launcher, scratch, reference: see below; globals for the tests
# Sourced by the setup's tests: the setup as a player uses it, started from
# a kit folder of its own (the setup and the game's files next to it),
# clicked with the mouse, its pictures compared with reference pictures, what
# it installs read back. The launcher's test helpers (../vexrun/launcher.sh)
# do the clicking, the pictures and the bookkeeping; this file adds the
# setup's buttons, its kit and what it makes.
#
# Each test script sets, before sourcing this file:
#   exe        the built vexsetup.exe
#   launcher   the built vexrun.exe (part of the kit)
#   scratch    its scratch folder (emptied here)
#   reference  the folder of the reference pictures
# With VEX_UPDATE_REFERENCE=1 the pictures taken replace the references.

# shellcheck source=../vexrun/launcher.sh
source "$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/../vexrun/launcher.sh"

# The setup's buttons: the forward button (next, done, exit, !!!) and
# "browse" of the path page, the three check boxes of the last page.
VEXRUN_BUTTON+=(
    [forward]="66 368" [browse]="66 328" [back]="182 368"
    [desktop]="33 209" [group]="33 241" [launch]="33 273"
)

# The game's files the setup copies, in its order: the uninstaller first.
SETUP_FILES=(vexrun.exe vex.exe fmod.dll vex.pak vex.mp3 vex.ini readme.txt)
# The links of the Start menu group, each with the texts it holds (target,
# description, working folder, arguments), "|" between them; the web site's
# is an Internet shortcut, the two lines of which it is made.
declare -A SETUP_LINKS=(
    [vexmoor95.lnk]='C:\Vexmoor95\vexrun.exe|Vexmoor95|C:\Vexmoor95'
    [config.lnk]='C:\Vexmoor95\vexrun.exe|config|C:\Vexmoor95'
    [uninstall.lnk]='C:\Vexmoor95\vexrun.exe|uninstall|C:\Vexmoor95'
    [readme.lnk]='C:\Vexmoor95\readme.txt|readme|C:\Vexmoor95'
    [website.url]='[InternetShortcut]|URL=http://vexmoor.example.com'
)

# The default destination inside the prefix, and the shell folders.
SETUP_DEST="$WINEPREFIX/drive_c/Vexmoor95"
# (A test may name the shell folders itself before it sources this file.)
SETUP_DESKTOP=${SETUP_DESKTOP:-$(vexrun_shell_folder Desktop)}
SETUP_PROGRAMS=${SETUP_PROGRAMS:-$(vexrun_shell_folder Programs)}
if [ -z "$SETUP_DESKTOP" ] || [ -z "$SETUP_PROGRAMS" ]; then echo "no shell folders in the prefix"; exit 1; fi

# The game's entry in the player's list of programs.
SETUP_KEY='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Vexmoor95'

# Removes everything a setup run may have made in the prefix.
setup_clean() {
    rm -rf "$SETUP_DEST" "$SETUP_DESKTOP/vexmoor95.lnk" "$SETUP_PROGRAMS/Vexmoor95"
    vex_wine_tool reg delete "$SETUP_KEY" /f >/dev/null
}

# setup_reg VALUE: the data of a value of the entry, as "reg query" shows
# it (a number in hexadecimal, "0x1"); nothing when it is not there.
setup_reg() {
    vex_wine_tool reg query "$SETUP_KEY" /v "$1" | sed -n "s/^    $1    REG_[A-Z_]*    //p"
}

# setup_listed: Wine's own uninstaller lists the game.
setup_listed() {
    vex_wine_tool uninstaller --list | grep -qxF 'Vexmoor95|||Vexmoor 95'
}

# setup_registered FOLDER: the entry names the game installed in FOLDER, and
# Wine's uninstaller lists it.
setup_registered() {
    local folder=$1 name expected
    declare -A values=(
        [DisplayName]='Vexmoor 95' [DisplayIcon]="$folder\vexrun.exe" [DisplayVersion]=0.41
        [Publisher]=Vexmoor [InstallLocation]="$folder" [InstallDate]="$(date +%Y%m%d)"
        [URLInfoAbout]=http://vexmoor.example.com [NoModify]=0x1 [NoRepair]=0x1
        [UninstallString]="\"$folder\vexrun.exe\" uninstall"
        [QuietUninstallString]="\"$folder\vexrun.exe\" uninstall /S"
    )
    for name in "${!values[@]}"; do
        expected=${values[$name]}
        [ "$(setup_reg "$name")" = "$expected" ] || fail "entry: $name is \"$(setup_reg "$name")\", not \"$expected\""
    done
    [ -n "$(setup_reg EstimatedSize)" ] || fail "entry: no EstimatedSize"
    setup_listed || fail "Wine's uninstaller does not list the game"
}

# The demo kit the build made beside the setup: the files the setup's list
# of sizes and CRCs describes, so the only kit it takes.
SETUP_BUILDKIT="$(cd "$(dirname "$exe")/../kit" && pwd)"

# setup_kit FOLDER [LEFT_OUT...]: a fresh kit: the setup and the build's
# kit files, all but those left out.
setup_kit() {
    local folder=$1 file
    shift
    rm -rf "$folder" && mkdir -p "$folder" && cp "$exe" "$folder/vexsetup.exe" || return 1
    for file in "${SETUP_FILES[@]}"; do
        case " $* " in *" $file "*) continue ;; esac
        cp "$SETUP_BUILDKIT/$file" "$folder/$file" || return 1
    done
}

# setup_start KIT: starts the kit's setup from the kit folder; its window
# lands in VEXRUN_WINDOW.
setup_start() {
    cd "$1" || return 1
    vex_gui_start "$1/vexsetup.exe"
    VEXRUN_WINDOW=$(vex_gui_window vexsetup.exe) || { vex_gui_wait_exit 1; return 1; }
    vex_gui_painted "$VEXRUN_WINDOW" >/dev/null
    sleep 0.5
}

# setup_box: prints the id of a second visible window of a setup (a message
# box) once it is there; fails after 10 seconds.
setup_box() {
    local id i
    for ((i = 0; i < 100; i++)); do
        id=$(xdotool search --onlyvisible --classname '^vexsetup\.exe$' 2>/dev/null | grep -vx "$VEXRUN_WINDOW" | tail -n 1)
        [ -n "$id" ] && { echo "$id"; return 0; }
        sleep 0.1
    done
    return 1
}

# setup_ends WHAT: the setup ends within a bounded time after WHAT.
setup_ends() {
    vex_gui_wait_exit 30 || fail "the setup did not end after $1 (status $?)"
}

# setup_copied KIT: every file of the kit is in the destination, the same.
setup_copied() {
    local file
    for file in "${SETUP_FILES[@]}"; do
        cmp -s "$1/$file" "$SETUP_DEST/$file" || fail "$file is not copied as it is"
    done
}

# setup_bar_end PICTURE: the last column of the bar in its middle row
# (y 170): the run of pixels from x 24 on that are red well above green and
# blue (the bar goes from dark to full red; the page inside its frame is
# not red).
setup_bar_end() {
    convert "$1" -crop 400x1+0+170 +repage -depth 8 txt:- |
        awk -F'[,:() ]+' 'NR > 1 && $1 >= 24 {
                              if (!($3 > $4 + 60 && $3 > $5 + 60)) exit
                              last = $1
                          }
                          END { print last + 0 }'
}

# setup_link LINK TEXTS: the shortcut file is there and holds each of the
# texts ("|" between them) as one of its strings, narrow or wide.
setup_link() {
    local link=$1 text strings texts
    [ -f "$link" ] || { fail "no shortcut $link"; return 1; }
    strings=$({ strings -a "$link"; strings -el "$link"; } | sed 's/^[[:space:]]*//')
    IFS='|' read -ra texts <<<"$2"
    for text in "${texts[@]}"; do
        grep -qxF -- "$text" <<<"$strings" || fail "$(basename "$link") does not hold \"$text\""
    done
}
