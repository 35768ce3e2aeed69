#!/usr/bin/env bash
# The launcher's three pages as a player first sees them: started with
# nothing, with "config" and with "uninstall" it opens on the main page, the
# settings page (of a fresh installation: the settings' defaults) and the
# uninstall page; each is compared with its reference picture, and "Q"
# closes it.
#   check_pages.sh VEXRUN.exe REFERENCE_DIR SCRATCH_DIR
set -u
exe=$1 reference=$2 scratch=$3
# shellcheck source=launcher.sh
source "$(dirname "$0")/launcher.sh"

# Command line | the page it opens.
cases=(
    "|main"
    "config|config"
    "uninstall|uninstall"
)

for case in "${cases[@]}"; do
    args=${case%%|*} page=${case#*|}
    install="$scratch/$page/Vexmoor95"
    vexrun_install "$install" && cd "$install" || exit 1
    # shellcheck disable=SC2086  # no argument at all for the empty case
    vexrun_start "$install" $args || { fail "vexrun.exe '$args' opened no dialog"; continue; }
    vexrun_page "$page"
    vexrun_click Q
    vexrun_ends "a click on Q"
done
finish
