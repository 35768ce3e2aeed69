#!/usr/bin/env bash
# --shots pictures every page a program's buttons lead to: for each
# program's script (and for the setup's with a copy that fails, which
# leads to its error page) the preview ends with 0, and its folder holds
# exactly the pictures of the pages listed, in the order they are reached,
# each named after its page's function, those with a reference picture of
# the program's own tests showing that page, and a contact sheet showing
# them all.
#   check_shots.sh VEXPREVIEW.exe SCRATCH_DIR
set -u
exe=$1 scratch=$2
# shellcheck source=preview.sh
source "$(dirname "$0")/preview.sh"

# Name | options and script | the pages, in the order they are reached.
cases=(
    "setup|VexSetup/vexsetup.gs|PageAbout PagePath PageCopy PageDone"
    "setup-copy-fails|--copy-fails VexSetup/vexsetup.gs|PageAbout PagePath PageError"
    "launcher|VexRun/vexrun.gs|PageMain PageConfig PageUninstall PageRemoved"
)

# The contact sheet's layout (PreviewPicture.cpp): rows of three 400 x 400
# pictures, a margin of 12 around each and a band of 28 for its name.
SHEET_COLUMNS=3 SHEET_MARGIN=12 SHEET_LABEL=28 PAGE=400

cd "$repo" || exit 1
for case in "${cases[@]}"; do
    IFS='|' read -r name args pages <<<"$case"
    folder="$scratch/$name"
    # shellcheck disable=SC2086  # the options and the script are words
    "$repo/scripts/wine-run" "$exe" --shots "$folder" $args </dev/null >"$scratch/$name.log" 2>&1
    status=$?
    [ "$status" -eq 0 ] || fail "$name: --shots ended with $status (see $scratch/$name.log)"
    expected=$(for page in $pages contact; do echo "$page.bmp"; done | sort)
    written=$(find "$folder" -mindepth 1 -printf '%f\n' 2>/dev/null | sort)
    [ "$written" = "$expected" ] || fail "$name: the pictures are ${written//$'\n'/ }; expected ${expected//$'\n'/ }"
    i=0
    for page in $pages; do
        picture="$folder/$page.bmp"
        [ -f "$picture" ] || continue
        [ -z "${PREVIEW_REFERENCE[$page]:-}" ] ||
            preview_matches "$name: $page" "$picture" "${PREVIEW_REFERENCE[$page]}"
        x=$((SHEET_MARGIN + i % SHEET_COLUMNS * (PAGE + SHEET_MARGIN)))
        row=$((i / SHEET_COLUMNS))
        y=$((SHEET_MARGIN + row * (PAGE + SHEET_LABEL + SHEET_MARGIN)))
        convert "$folder/contact.bmp" -crop "${PAGE}x$PAGE+$x+$y" +repage "$scratch/$name-sheet-$page.png" &&
            preview_matches "$name: $page on the contact sheet" "$scratch/$name-sheet-$page.png" "$picture"
        i=$((i + 1))
    done
done
finish
