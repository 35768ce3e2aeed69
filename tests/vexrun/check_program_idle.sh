#!/usr/bin/env bash
# A fault check, not a benchmark: a program whose dialog is open and left
# alone must wait for messages, not spin. Starts the program under Wine,
# waits until its dialog is up, then reads the process's processor time
# (user + system, /proc) over a few seconds of real time.
#   check_program_idle.sh PROGRAM.exe SCRATCH_DIR
set -u
exe=$1 scratch=$2
here="$(cd "$(dirname "$0")" && pwd)"
# shellcheck source=../../scripts/wine-gui.sh
source "$here/../../scripts/wine-gui.sh"
fail() { echo "FAIL: $*"; exit 1; }

seconds=4
bound_percent=20   # generous: a spinning loop uses about 100

rm -rf "$scratch" && mkdir -p "$scratch" && cd "$scratch" || exit 1
class=$(basename "$exe" | tr '[:upper:]' '[:lower:]')
cputicks() { awk '{ print $14 + $15 }' "/proc/$VEX_GUI_PID/stat"; }

vex_gui_start "$exe"
window=$(vex_gui_window "$class") || { vex_gui_wait_exit 1; fail "$exe opened no dialog"; }
sleep 1
before=$(cputicks)
sleep "$seconds"
after=$(cputicks)
vex_gui_click "$window" 380 17
vex_gui_wait_exit 30 || fail "$exe did not end after a click on Q"

hz=$(getconf CLK_TCK)
used_percent=$(( (after - before) * 100 / (hz * seconds) ))
echo "$(basename "$exe"): ${used_percent}% of one core while idle (bound ${bound_percent}%)"
[ "$used_percent" -le "$bound_percent" ] || fail "the idle dialog kept the processor busy"
