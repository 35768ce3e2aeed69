# shellcheck shell=bash disable=SC2154  # exe, scratch, reference: see below
# Sourced by the launcher's tests: the launcher as a player uses it, run from
# an installation folder of its own, clicked with the mouse, its pictures
# compared with reference pictures, its files read back. Needs the
# environment of scripts/wine-env.sh and, through scripts/wine-gui.sh,
# xdotool and ImageMagick.
#
# Each test script sets, before sourcing this file:
#   exe        the built vexrun.exe
#   scratch    its scratch folder (emptied here)
#   reference  the folder of the reference pictures
# With VEX_UPDATE_REFERENCE=1 the pictures taken replace the references
# instead of being compared with them.

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
# shellcheck source=../../scripts/wine-env.sh
source "$here/../../scripts/wine-env.sh" --no-start
# shellcheck source=../../scripts/wine-gui.sh
source "$here/../../scripts/wine-gui.sh"

# shellcheck source=../checks.sh
source "$here/../checks.sh"
updating() { [ "${VEX_UPDATE_REFERENCE:-0}" = 1 ]; }

rm -rf "$scratch" && mkdir -p "$scratch" || exit 1

# --- The launcher's buttons ------------------------------------------------------

# Client points inside each button of the launcher's pages, by its caption
# (the option buttons of the settings page by their option).
declare -A VEXRUN_BUTTON=(
    [Q]="380 17"
    [run]="57 177" [config]="72 225" [uninstall]="87 273" [exit]="62 321"
    [windowed]="94 110" [scale]="74 134" [filter]="84 158" [screen]="124 182"
    [save]="54 276" [back]="54 320"
    [yes]="54 360" [no]="130 360" [done]="54 360" [retry]="130 360" [keep]="33 289"
)

# The option buttons' rectangles, x y w h, for their captions' pictures.
declare -A VEXRUN_OPTION=(
    [windowed]="24 100 140 20" [scale]="24 124 100 20"
    [filter]="24 148 120 20" [screen]="24 172 200 20"
)

# The option whose button shows a caption.
vexrun_option_of() {
    case "$1" in
        windowed|"full screen") echo windowed ;;
        scale*) echo scale ;;
        filter*) echo filter ;;
        screen*) echo screen ;;
        *) return 1 ;;
    esac
}

# --- The installation ------------------------------------------------------------

# The Unix path of one of the user's shell folders of the Wine prefix, by its
# name under "Shell Folders" ("Desktop", "Programs"), as the launcher finds it.
vexrun_shell_folder() {
    local windows
    windows=$("$VEX_WINE64" reg query 'HKCU\Software\Microsoft\Windows\CurrentVersion\Explorer\Shell Folders' /v "$1" 2>/dev/null |
              tr -d '\r' | sed -n "s/^ *$1 *REG_SZ *//p")
    [ -n "$windows" ] || return 1
    "$VEX_WINE64" winepath -u "$windows" 2>/dev/null | tr -d '\r'
}

# The Unix path of the user's temporary folder of the Wine prefix.
vexrun_temp_folder() {
    local windows
    windows=$("$VEX_WINE64" cmd /c 'echo %TEMP%' 2>/dev/null | tr -d '\r')
    [ -n "$windows" ] || return 1
    "$VEX_WINE64" winepath -u "$windows" 2>/dev/null | tr -d '\r'
}

# vexrun_install FOLDER [FILE...]: a fresh installation folder holding the
# launcher and a stand-in of each file named (its name as its content).
vexrun_install() {
    local folder=$1 file
    shift
    rm -rf "$folder" && mkdir -p "$folder" && cp "$exe" "$folder/vexrun.exe" || return 1
    for file in "$@"; do echo "$file" >"$folder/$file"; done
}

# --- Running it --------------------------------------------------------------------

# vexrun_start FOLDER [ARGUMENTS...]: starts the launcher of that folder with
# the current folder as it is; its window lands in VEXRUN_WINDOW.
vexrun_start() {
    local folder=$1
    shift
    vex_gui_start "$folder/vexrun.exe" "$@"
    VEXRUN_WINDOW=$(vex_gui_window vexrun.exe) || { vex_gui_wait_exit 1; return 1; }
    vex_gui_painted "$VEXRUN_WINDOW" >/dev/null
    sleep 0.5   # the first paint done, its input taken from now on
}

# The display's dots per inch the program runs at (Wine's LogPixels); the
# points and rectangles the helpers take are the page's units, pixels at 96.
VEXRUN_DPI=96

# vexrun_px UNITS: the pixel of the display at VEXRUN_DPI, rounded half up
# as the toolkit rounds.
vexrun_px() {
    echo $(( ($1 * VEXRUN_DPI + 48) / 96 ))
}

# vexrun_click CAPTION: clicks the button of that caption. The pointer
# comes to it in two moves, the last pixel apart, as a hand moves a mouse:
# a dialog lets go of the item the pointer leaves on one move and takes the
# item it enters on the next, so a single jump from one button straight
# onto another (which only a program can make) would press nothing.
vexrun_click() {
    local point=${VEXRUN_BUTTON[$1]:-} x y
    [ -n "$point" ] || { fail "no button \"$1\" is known"; return 1; }
    read -r x y <<<"$point"
    x=$(vexrun_px "$x")
    y=$(vexrun_px "$y")
    xdotool mousemove --window "$VEXRUN_WINDOW" $((x - 1)) "$y"
    sleep 0.1
    vex_gui_click "$VEXRUN_WINDOW" "$x" "$y"
}

# vexrun_box: prints the id of a second visible window of the launcher (a
# message box over its dialog) once it is there; fails after 10 seconds.
vexrun_box() {
    local id i
    for ((i = 0; i < 100; i++)); do
        id=$(xdotool search --onlyvisible --classname '^vexrun\.exe$' 2>/dev/null | grep -vx "$VEXRUN_WINDOW" | tail -n 1)
        [ -n "$id" ] && { echo "$id"; return 0; }
        sleep 0.1
    done
    return 1
}

# vexrun_ends WHAT: the launcher ends within a bounded time after WHAT.
vexrun_ends() {
    vex_gui_wait_exit 30 || fail "the launcher did not end after $1 (status $?)"
}

# --- Pictures ------------------------------------------------------------------------

# Pixels that may differ beyond the colour tolerance: a page's picture may
# differ at anti-aliased text edges; a caption's picture must be the same
# (captions of one option differ by far more, which vexrun_distinct checks).
VEXRUN_FUZZ=6%
VEXRUN_PAGE_PIXELS=200
VEXRUN_CAPTION_PIXELS=4

# The number of pixels of two pictures that differ beyond the tolerance.
vexrun_differing() {
    local count
    count=$(compare -metric AE -fuzz "$VEXRUN_FUZZ" "$1" "$2" "$3" 2>&1 >/dev/null)
    echo "${count%%.*}"
}

# vexrun_picture FILE [x y w h]: the launcher's window, or a part of it.
vexrun_picture() {
    vex_gui_shot "$VEXRUN_WINDOW" "$1" || return 1
    [ $# -eq 5 ] || return 0
    mogrify -crop "$(vexrun_px "$4")x$(vexrun_px "$5")+$(vexrun_px "$2")+$(vexrun_px "$3")" +repage "$1"
}

# vexrun_shows NAME REFERENCE ALLOWED [x y w h]: the window (or that part of
# it) matches the reference picture. The page may still be on its way, so
# the picture is taken again for a few seconds until it matches; after that
# the last one and its difference stay in the scratch folder.
vexrun_shows() {
    local name=$1 ref=$2 allowed=$3 shot="$scratch/$1.png" diff="$scratch/$1-diff.png" differing i
    shift 3
    if updating; then
        sleep 0.5
        vexrun_picture "$ref" "$@" && echo "reference updated: $ref"
        return 0
    fi
    [ -f "$ref" ] || { fail "$name: no reference picture $ref"; return 1; }
    for ((i = 0; i < 20; i++)); do
        vexrun_picture "$shot" "$@" || { fail "$name: no picture of the window"; return 1; }
        differing=$(vexrun_differing "$ref" "$shot" "$diff")
        [ "$differing" -le "$allowed" ] 2>/dev/null && return 0
        sleep 0.25
    done
    fail "$name: $differing pixels differ from $ref (allowed $allowed); see $shot and $diff"
    return 1
}

# vexrun_page NAME: the whole window shows the page of that reference.
vexrun_page() {
    vexrun_shows "page-$1" "$reference/$1.png" "$VEXRUN_PAGE_PIXELS"
}

# vexrun_page_around NAME TOP BOTTOM: the window shows the page of that
# reference but for the band from TOP to BOTTOM, which shows a folder of
# the test's own (where the test tree is): reference/NAME-top.png and
# reference/NAME-bottom.png hold the rest.
vexrun_page_around() {
    vexrun_shows "page-$1-top" "$reference/$1-top.png" "$VEXRUN_PAGE_PIXELS" 0 0 400 "$2"
    vexrun_shows "page-$1-bottom" "$reference/$1-bottom.png" "$VEXRUN_PAGE_PIXELS" 0 "$3" 400 $((400 - $3))
}

# vexrun_caption CAPTION: its option button shows that caption.
vexrun_caption() {
    local option
    option=$(vexrun_option_of "$1") || { fail "\"$1\" is no option's caption"; return 1; }
    # shellcheck disable=SC2086  # the rectangle
    vexrun_shows "caption-${1// /_}" "$reference/caption/${1// /_}.png" "$VEXRUN_CAPTION_PIXELS" \
                 ${VEXRUN_OPTION[$option]}
}

# vexrun_distinct CAPTION...: the reference pictures of these captions,
# which one option shows in turn, differ clearly from one another, so that
# showing one of them for another cannot pass.
vexrun_distinct() {
    local a b differing
    updating && return 0
    for a in "$@"; do
        for b in "$@"; do
            [[ "$a" < "$b" ]] || continue
            differing=$(vexrun_differing "$reference/caption/${a// /_}.png" "$reference/caption/${b// /_}.png" null:)
            [ "$differing" -gt $((4 * VEXRUN_CAPTION_PIXELS)) ] 2>/dev/null ||
                fail "the captions \"$a\" and \"$b\" cannot be told apart ($differing pixels differ)"
        done
    done
}

# --- Settings files --------------------------------------------------------------------

# ini_value FILE SECTION KEY: the value of the key, if the file has it.
ini_value() {
    tr -d '\r' <"$1" | awk -v section="[$2]" -v key="$3" '
        /^\[/ { inside = ($0 == section); next }
        inside && index($0, key "=") == 1 { print substr($0, length(key) + 2); found = 1; exit }
        END { exit !found }'
}

# ini_keys FILE SECTION: the section's keys in the file's order, one a line.
ini_keys() {
    tr -d '\r' <"$1" | awk -v section="[$2]" '
        /^\[/ { inside = ($0 == section); next }
        inside && /=/ { print substr($0, 1, index($0, "=") - 1) }'
}
