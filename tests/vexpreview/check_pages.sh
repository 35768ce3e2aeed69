#!/usr/bin/env bash
# The preview shows a program's page as the program itself shows it: the
# preview of each program's script, started as an author starts it (with
# the program's command line, or a page function), shows the page of the
# program's own reference picture; the buttons work ("Q" closes the dialog,
# and the preview ends with it).
#   check_pages.sh VEXPREVIEW.exe SCRATCH_DIR
set -u
exe=$1 scratch=$2
# shellcheck source=preview.sh
source "$(dirname "$0")/preview.sh"

# Options and script | the page it shows first.
cases=(
    "VexRun/vexrun.gs|PageMain"
    "VexRun/vexrun.gs config|PageConfig"
    "--page PageUninstall VexRun/vexrun.gs|PageUninstall"
    "VexSetup/vexsetup.gs|PageAbout"
    "--program vexsetup --page PageDone VexSetup/vexsetup.gs|PageDone"
)

cd "$repo" || exit 1
for case in "${cases[@]}"; do
    args=${case%%|*} page=${case#*|}
    log="$scratch/$page.log"
    # shellcheck disable=SC2086  # the options and the script are words
    preview_start "$log" $args || { fail "vexpreview $args opened no dialog"; vex_gui_wait_exit 1; continue; }
    vex_gui_shot "$PREVIEW_WINDOW" "$scratch/$page.png"
    preview_matches "vexpreview $args" "$scratch/$page.png" "${PREVIEW_REFERENCE[$page]}"
    preview_said "$log" "^vexpreview: on screen: $page$" 1 || fail "vexpreview $args does not name $page on its console"
    preview_click 380 17
    preview_ends "a click on Q"
done
finish
