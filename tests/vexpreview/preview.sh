# shellcheck shell=bash disable=SC2154  # exe, scratch: see below
# Sourced by the preview's tests: vexpreview.exe as an author uses it,
# started under Wine on the shared display with its console in a file,
# clicked with the mouse, its pictures compared with the programs' own
# reference pictures (tests/vexrun/reference, tests/vexsetup/reference).
# Needs the environment of scripts/wine-env.sh and, through
# scripts/wine-gui.sh, xdotool and ImageMagick.
#
# Each test script sets, before sourcing this file:
#   exe      the built vexpreview.exe (its resource modules beside it)
#   scratch  its scratch folder (emptied here)

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
repo="$(cd "$here/../.." && pwd)"
# shellcheck source=../../scripts/wine-env.sh
source "$repo/scripts/wine-env.sh" --no-start
# shellcheck source=../../scripts/wine-gui.sh
source "$repo/scripts/wine-gui.sh"

# shellcheck source=../checks.sh
source "$here/../checks.sh"

rm -rf "$scratch" && mkdir -p "$scratch" || exit 1

# The programs' reference pictures, by the preview's page functions.
declare -A PREVIEW_REFERENCE=(
    [PageMain]="$repo/tests/vexrun/reference/main.png"
    [PageConfig]="$repo/tests/vexrun/reference/config.png"
    [PageUninstall]="$repo/tests/vexrun/reference/uninstall.png"
    [PageAbout]="$repo/tests/vexsetup/reference/about.png"
    [PageCopy]="$repo/tests/vexsetup/reference/copy.png"
    [PageDone]="$repo/tests/vexsetup/reference/done.png"
    [PageError]="$repo/tests/vexsetup/reference/error.png"
)

# Pixels that may differ beyond the colour tolerance, as the programs'
# page tests allow (anti-aliased text edges).
PREVIEW_FUZZ=6%
PREVIEW_PIXELS=200

# The number of pixels of two pictures that differ beyond the tolerance.
preview_differing() {
    local count
    count=$(compare -metric AE -fuzz "$PREVIEW_FUZZ" "$1" "$2" null: 2>&1)
    echo "${count%%.*}"
}

# preview_matches NAME PICTURE REFERENCE: the picture shows the reference's page.
preview_matches() {
    local differing
    differing=$(preview_differing "$3" "$2")
    [ "$differing" -le "$PREVIEW_PIXELS" ] 2>/dev/null ||
        fail "$1: $differing pixels of $2 differ from $3 (allowed $PREVIEW_PIXELS)"
}

# preview_start LOG ARGUMENTS...: starts the preview with its console in
# LOG; its process id lands in VEX_GUI_PID, its window in PREVIEW_WINDOW.
preview_start() {
    local log=$1
    shift
    "$repo/scripts/wine-run" "$exe" "$@" </dev/null >"$log" 2>&1 &
    VEX_GUI_PID=$!
    PREVIEW_WINDOW=$(vex_gui_window vexpreview.exe) || return 1
    vex_gui_painted "$PREVIEW_WINDOW" >/dev/null
    sleep 0.5   # the first paint done, its input taken from now on
}

# preview_window: the preview's dialog now (a rebuilt page has a window of
# its own) into PREVIEW_WINDOW.
preview_window() {
    PREVIEW_WINDOW=$(vex_gui_window vexpreview.exe 5)
}

# preview_click X Y: clicks that point of the dialog, the pointer coming
# to it in two moves, as a hand moves a mouse (see vexrun_click).
preview_click() {
    xdotool mousemove --window "$PREVIEW_WINDOW" $(($1 - 1)) "$2"
    sleep 0.1
    vex_gui_click "$PREVIEW_WINDOW" "$1" "$2"
}

# preview_ends WHAT: the preview ends, with 0, within a bounded time after WHAT.
preview_ends() {
    local status
    vex_gui_wait_exit 30
    status=$?
    [ "$status" -eq 0 ] || fail "the preview did not end well after $1 (status $status)"
}

# preview_said LOG PATTERN [SECONDS]: the console shows a line matching the
# extended regular expression within SECONDS (default 10).
preview_said() {
    local i
    for ((i = 0; i < ${3:-10} * 10; i++)); do
        tr -d '\r' <"$1" | grep -Eq -- "$2" && return 0
        sleep 0.1
    done
    return 1
}

# preview_count LOG PATTERN: the console's lines matching it, so far.
preview_count() {
    tr -d '\r' <"$1" | grep -Ec -- "$2"
}

# preview_more LOG PATTERN COUNT [SECONDS]: the console shows more than
# COUNT lines matching the pattern within SECONDS (default 5).
preview_more() {
    local i
    for ((i = 0; i < ${4:-5} * 10; i++)); do
        [ "$(preview_count "$1" "$2")" -gt "$3" ] && return 0
        sleep 0.1
    done
    return 1
}
