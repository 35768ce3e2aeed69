#!/usr/bin/env bash
# The demo: builds the programs and the demo kit (build/<preset>/kit: the
# setup, the launcher, a stand-in game and stand-in data) and starts
# vexsetup.exe from the kit under Wine, as a player would.
#
# With a display of your own the setup opens on it and you click through it
# yourself; the script returns when the setup, the launcher and the game are
# all closed.
#
# Without one (a server, CI) it runs on a private Xvfb display and plays the
# player itself, through the whole life of an installation: about -> next,
# path -> next, copy -> waits for "next" -> next, shortcuts with all boxes
# on -> done; then the launcher opens, its "run" button starts the stand-in
# game, a click closes that; then, with a saved game in place, the Start
# menu's "uninstall" shortcut opens the launcher's uninstall page, "yes"
# (saved games kept) and "done" remove the game. It keeps a picture of every
# page and a contact sheet of them all in build/demo, checks that every file
# arrived byte for byte, that the shortcuts exist and that Wine's own
# uninstaller lists the game, and that after the uninstall nothing but the
# saved game remains and the list no longer has it. Then a player without
# a mouse does it all again by keys alone (no pointer event: Return through
# the setup, Return on "run", Tab, Tab and Return to the uninstall page,
# Return on "yes" and on "done"), and the setup's first page is shown once
# on a display scaled to 200 % (Wine's LogPixels 192), at twice the size and
# as sharp, for the contact sheet. It exits non-zero at the first step that
# fails.
#
# The Wine prefix is build/demo-prefix (made once, then reused); every run
# first removes the installation folder C:\Vexmoor95 and the shortcuts of an
# earlier run from it. Nothing is written outside the build folder.
# The shipped programs are 32-bit; on a machine whose kernel cannot run 32-bit
# programs the same sources are built and started as 64-bit programs.
set -eu
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"

bash scripts/install-deps.sh
had_display=${DISPLAY:-}
export WINEPREFIX="$root/build/demo-prefix"
source scripts/wine-env.sh
source scripts/wine-gui.sh
# The prefix's display scale: 96 dots per inch (100 %) but while the 200 %
# picture is taken.
demo_dpi() {
    vex_wine_tool reg add 'HKCC\Software\Fonts' /v LogPixels /t REG_DWORD /d "$1" /f >/dev/null
}
# Keys whose press closed a window stay held in Wine: all are let go at the end.
trap 'xdotool keyup Return Escape Tab x 2>/dev/null; demo_dpi 96; vex_wine_stop' EXIT

say() { echo "run: $*"; }
fail() { echo "run: FAILED: $*" >&2; exit 1; }

preset=win32
if ! vex_can_run_win32; then
    say "this machine cannot run 32-bit programs; using the 64-bit Windows build" >&2
    preset=win64
fi
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" -j 2 --target kit
kit="$root/build/$preset/kit"

# The setup installs here and puts its shortcuts in the prefix's own user
# folders: the desktop link and the Start menu group "Vexmoor95".
target="$WINEPREFIX/drive_c/Vexmoor95"
users="$WINEPREFIX/drive_c/users"
rm -rf "$target"
find "$users" -name vexmoor95.lnk -path '*/Desktop/*' -delete
find "$users" -type d -name Vexmoor95 -path '*/Programs/*' -prune -exec rm -rf {} +
vex_wine_tool reg delete 'HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Vexmoor95' /f >/dev/null

cd "$kit"
say "starting vexsetup.exe from the kit $kit"
vex_gui_start "$kit/vexsetup.exe"

# A player's run: wait until no window of the three programs has been open
# for three seconds in a row.
if [ -n "$had_display" ]; then
    vex_gui_window vexsetup.exe >/dev/null || fail "the setup's window did not open"
    say "the setup is open on your display; install the game, then close the launcher and the game"
    quiet=0
    while [ $quiet -lt 30 ]; do
        if xdotool search --onlyvisible --classname '^(vexsetup|vexrun|vex)\.exe$' >/dev/null 2>&1; then
            quiet=0
        else
            quiet=$((quiet + 1))
        fi
        sleep 0.1
    done
    say "all closed"
    exit 0
fi

shots="$root/build/demo"
rm -rf "$shots"
mkdir -p "$shots"
labels=()
# shot WINDOW NAME LABEL: the window's picture as build/demo/NAME.png.
shot() {
    vex_gui_shot "$1" "$shots/$2.png" || fail "no picture of $3"
    labels+=("$3" "$shots/$2.png")
    say "  picture: $shots/$2.png"
}
# The forward button of the setup's pages: 16, 352, 100 x 32.
next_x=66
next_y=368

setup=$(vex_gui_window vexsetup.exe) || fail "the setup's window did not open"
sleep 1   # the first paint
shot "$setup" 1-about "about"
vex_gui_click "$setup" $next_x $next_y

sleep 0.5
shot "$setup" 2-path "installation path"
# The button as it shows "next", to know the end of the copy by.
import -window "$setup" -crop 100x32+16+352 +repage "$shots/next-button.png"
vex_gui_click "$setup" $next_x $next_y

# The page refuses to go on when the drive has too little room ("!!!"):
# then no copy starts and the installation folder never appears.
for ((i = 0; i < 100; i++)); do
    [ -d "$target" ] && break
    sleep 0.1
done
[ -d "$target" ] || fail "the copy did not start (does drive C have 15 MB free?)"
# The demo kit copies in a blink, so no picture here shows the bar moving;
# bash bench/copy.sh takes two of a long copy.
say "waiting for the copy to end"
copied=
for ((i = 0; i < 600; i++)); do
    import -window "$setup" -crop 100x32+16+352 +repage "$shots/button-now.png" 2>/dev/null || true
    if [ "$(compare -metric AE "$shots/next-button.png" "$shots/button-now.png" null: 2>&1 || true)" = 0 ]; then
        copied=1
        break
    fi
    sleep 0.1
done
rm -f "$shots/next-button.png" "$shots/button-now.png"
[ -n "$copied" ] || fail "the copy page never offered \"next\" (within 60 s)"
shot "$setup" 4-copied "copy done"
vex_gui_click "$setup" $next_x $next_y

sleep 0.5
shot "$setup" 5-shortcuts "shortcuts"
vex_gui_click "$setup" $next_x $next_y
vex_gui_wait_exit 30 || fail "the setup did not end after \"done\""

# What the setup left: every file it copies (the list the kit was made from),
# byte for byte, and the links.
installed=0
while read -r file; do
    cmp -s "$kit/$file" "$target/$file" || fail "$file was not installed unchanged in $target"
    installed=$((installed + 1))
done <"$root/build/$preset/kit-files.txt"
links=()
desktop=$(find "$users" -name vexmoor95.lnk -path '*/Desktop/*' | head -n 1)
[ -n "$desktop" ] || fail "no desktop shortcut vexmoor95.lnk"
links+=("Desktop/vexmoor95.lnk")
group=$(find "$users" -type d -name Vexmoor95 -path '*/Programs/*' | head -n 1)
[ -n "$group" ] || fail "no Start menu group Vexmoor95"
for link in vexmoor95.lnk config.lnk uninstall.lnk readme.lnk website.url; do
    [ -f "$group/$link" ] || fail "no $link in the Start menu group"
    links+=("Programs/Vexmoor95/$link")
done

# The player's list of programs, as Wine's own uninstaller shows it.
listed=$(vex_wine_tool uninstaller --list | grep -F '|||Vexmoor 95') || fail "Wine's uninstaller does not list the game"

# "launch Vexmoor 95" was on: the setup started the launcher on its way out.
launcher=$(vex_gui_window vexrun.exe) || fail "the launcher did not open after the setup"
sleep 1
shot "$launcher" 6-launcher "launcher"
say "starting the game with the launcher's \"run\" button"
vex_gui_click "$launcher" 57 177   # "run": 32, 161, 50 x 32

game=$(vex_gui_window vex.exe) || fail "the stand-in game did not open"
sleep 1
shot "$game" 7-game "the game (stand-in)"
vex_gui_click "$game" 240 200
for ((i = 0; i < 100; i++)); do
    xdotool search --onlyvisible --classname '^(vexrun|vex)\.exe$' >/dev/null 2>&1 || break
    sleep 0.1
done
[ $i -lt 100 ] || fail "the launcher or the game did not close"

# The end of the installation's life: a saved game of the player's, then
# the group's "uninstall" shortcut, started as the shell starts it.
echo "a saved game" >"$target/vex.sav"
say "uninstalling with the Start menu's \"uninstall\" shortcut (saved games kept)"
"$VEX_WINE64" start /unix "$group/uninstall.lnk" </dev/null >/dev/null 2>&1 &
uninstaller=$(vex_gui_window vexrun.exe) || fail "the uninstall shortcut opened no launcher"
vex_gui_painted "$uninstaller" >/dev/null || fail "the uninstall page is not drawn"
sleep 1
shot "$uninstaller" 8-uninstall "uninstall"
vex_gui_click "$uninstaller" 54 360   # "yes": 24, 344, 60 x 32
sleep 1
shot "$uninstaller" 9-uninstalled "uninstalled, saves kept"
vex_gui_click "$uninstaller" 54 360   # "done"
for ((i = 0; i < 300; i++)); do
    [ -e "$target/vexrun.exe" ] || break
    sleep 0.1
done
[ "$(ls -A "$target" 2>&1)" = vex.sav ] || fail "after the uninstall C:\\Vexmoor95 holds: $(ls -A "$target" 2>&1 | tr '\n' ' ')"
[ ! -e "$desktop" ] || fail "the desktop shortcut is still there after the uninstall"
[ ! -e "$group" ] || fail "the Start menu group is still there after the uninstall"
! vex_wine_tool uninstaller --list | grep -qF '|||Vexmoor 95' || fail "Wine's uninstaller still lists the game"

# --- The keyboard alone ------------------------------------------------------------------
# key WINDOW KEY...: each key pressed and let go in that window, one at a
# time. A key that closes the window on its way down leaves its release no
# window, which xdotool reports; what the keys did is checked after them.
key() {
    local window=$1 k
    shift
    for k in "$@"; do
        xdotool key --window "$window" "$k" 2>/dev/null || true
        sleep 0.4
    done
}
rm -rf "$target"
say "the same by the keyboard alone: install, run, uninstall"
vex_gui_start "$kit/vexsetup.exe"
setup=$(vex_gui_window vexsetup.exe) || fail "the setup's window did not open (keyboard)"
vex_gui_painted "$setup" >/dev/null
sleep 0.5
key "$setup" Return Return   # about -> path -> copy
for ((i = 0; i < 600; i++)); do
    [ -e "$target/readme.txt" ] && break
    sleep 0.1
done
[ -e "$target/readme.txt" ] || fail "the copy did not end (keyboard)"
sleep 1
key "$setup" Return Return   # copy done -> shortcuts -> done, the launcher started
vex_gui_wait_exit 30 || fail "the setup did not end after Return on \"done\""
launcher=$(vex_gui_window vexrun.exe) || fail "the launcher did not open after the setup (keyboard)"
vex_gui_painted "$launcher" >/dev/null
sleep 0.5
key "$launcher" Return       # "run", the page's default
game=$(vex_gui_window vex.exe) || fail "Return on the launcher started no game"
vex_gui_painted "$game" >/dev/null
key "$game" x                # any key ends the stand-in game
for ((i = 0; i < 100; i++)); do
    xdotool search --onlyvisible --classname '^(vexrun|vex)\.exe$' >/dev/null 2>&1 || break
    sleep 0.1
done
[ $i -lt 100 ] || fail "the launcher or the game did not close (keyboard)"
cd "$target"
vex_gui_start "$target/vexrun.exe"
launcher=$(vex_gui_window vexrun.exe) || fail "the launcher did not start again (keyboard)"
vex_gui_painted "$launcher" >/dev/null
sleep 0.5
key "$launcher" Tab Tab Return Return   # to "uninstall", then "yes"
sleep 1
key "$launcher" Return                  # "done"
cd "$kit"
for ((i = 0; i < 300; i++)); do
    [ -e "$target" ] || break
    sleep 0.1
done
[ ! -e "$target" ] || fail "after the uninstall by keys C:\\Vexmoor95 holds: $(ls -A "$target" 2>&1 | tr '\n' ' ')"
! vex_wine_tool uninstaller --list | grep -qF '|||Vexmoor 95' || fail "Wine's uninstaller still lists the game (keyboard)"

# --- One page at 200 % ----------------------------------------------------------------------
demo_dpi 192
vex_gui_start "$kit/vexsetup.exe"
setup=$(vex_gui_window vexsetup.exe) || fail "the setup's window did not open at 200 %"
vex_gui_painted "$setup" >/dev/null
sleep 1
vex_gui_shot "$setup" "$shots/10-about-200.png" || fail "no picture of the page at 200 %"
say "  picture: $shots/10-about-200.png"
scaled=$(identify -format '%wx%h' "$shots/10-about-200.png")
key "$setup" Escape
vex_gui_wait_exit 30 || fail "the setup did not end on Esc at 200 %"
demo_dpi 96
[ "$scaled" = 800x800 ] || fail "at 200 % the setup's page is $scaled, not 800x800"

sheet="$shots/contact-sheet.png"
args=()
for ((i = 0; i < ${#labels[@]}; i += 2)); do
    args+=(-label "${labels[i]}" "${labels[i + 1]}")
done
# The labels in Liberation Sans (installed with Wine's fonts) when ImageMagick
# knows it, else in its default font.
font=$(convert -list font 2>/dev/null | awk '$1 == "Font:" && $2 ~ /^(Liberation-Sans|DejaVu-Sans)$/ { print $2; exit }')
montage "${args[@]}" -tile 4x -geometry '400x400>+12+12' -background '#1e2230' \
    -fill '#e8e8f0' ${font:+-font "$font"} -pointsize 16 "$shots/pages.png" || fail "no contact sheet"
# Below them the page at 200 %, at its own size.
montage -label "about, on a display at 200 %" "$shots/10-about-200.png" -geometry '+12+12' \
    -background '#1e2230' -fill '#e8e8f0' ${font:+-font "$font"} -pointsize 16 "$shots/scaled.png" ||
    fail "no contact sheet"
convert "$shots/pages.png" "$shots/scaled.png" -background '#1e2230' -gravity center -append +repage "$sheet" ||
    fail "no contact sheet"
rm -f "$shots/pages.png" "$shots/scaled.png"

echo
say "summary"
say "  $installed files installed in C:\\Vexmoor95, each byte-identical to the kit's"
say "  shortcuts created: ${links[*]}"
say "  listed by Wine's uninstaller (uninstaller --list): $listed"
say "  launcher started by the setup; its \"run\" started the game, which closed on a click"
say "  uninstalled through the Start menu's shortcut: only the saved game vex.sav is left in C:\\Vexmoor95;"
say "  the game is gone from Wine's uninstaller list"
say "  by the keyboard alone (no pointer event): installed, ran the game, uninstalled; nothing left"
say "  the setup's first page at 200 % (LogPixels 192): $scaled pixels, its art drawn for that scale"
say "  pictures of every page in $shots"
say "  contact sheet: $sheet"
