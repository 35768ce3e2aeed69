#!/usr/bin/env bash
# "run" as a player uses it: the launcher, started in its installation
# folder beside a stand-in for the game that records its arguments, starts
# the game with the launcher's own command line as the game's arguments
# (after the game's own name, so that the game reads them the ordinary way)
# and closes.
#   check_run.sh VEXRUN.exe STANDIN_VEX.exe REFERENCE_DIR SCRATCH_DIR
set -u
exe=$1 standin=$2 reference=$3 scratch=$4
# shellcheck source=launcher.sh
source "$(dirname "$0")/launcher.sh"

# The launcher's command line | the clicks that lead to the main page | the
# game's arguments, "," after each.
cases=(
    "||"
    "config|back|config,"
    "uninstall|no|uninstall,"
    "1 config|back|1,config,"
)

n=0
for case in "${cases[@]}"; do
    IFS='|' read -r args clicks expected <<<"$case"
    echo "--- vexrun.exe '$args'"
    install="$scratch/$n/Vexmoor95"
    n=$((n + 1))
    vexrun_install "$install" && cp "$standin" "$install/vex.exe" && cd "$install" || exit 1
    # shellcheck disable=SC2086  # no argument at all for the empty case
    vexrun_start "$install" $args || { fail "vexrun.exe '$args' opened no dialog"; continue; }
    for click in $clicks; do vexrun_click "$click"; done
    vexrun_page main
    vexrun_click run
    vexrun_ends "a click on run"

    # The game may still be starting when the launcher has gone.
    for ((i = 0; i < 100; i++)); do
        [ ! -f vex.cmdline ] || break
        sleep 0.1
    done
    if [ ! -f vex.cmdline ]; then
        fail "vexrun.exe '$args': run did not start vex.exe"
        continue
    fi
    recorded=$(tr '\n' ',' <vex.cmdline)
    [ "$recorded" = "$expected" ] ||
        fail "vexrun.exe '$args': vex.exe was started with the arguments '$recorded', expected '$expected'"
done
finish
