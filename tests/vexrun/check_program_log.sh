#!/usr/bin/env bash
# Starts one of the programs the way a player would, closes its dialog with a
# click on its "Q" button, and checks the log it leaves:
#   check_program_log.sh PROGRAM.exe APPNAME LOGFILE SCRATCH_DIR
# "1" writes LOGFILE with the banners, the registry check, the version line,
# the toolkit's lines, the loop lines and a clean memory report, in this
# order; no number, or the word "config", writes no log at all.
set -u
exe=$1 appname=$2 log=$3 scratch=$4
here="$(cd "$(dirname "$0")" && pwd)"
# shellcheck source=../../scripts/wine-gui.sh
source "$here/../../scripts/wine-gui.sh"
fail() { echo "FAIL: $*"; [ -f "$log" ] && { echo "--- $log"; cat "$log"; }; exit 1; }

rm -rf "$scratch" && mkdir -p "$scratch" && cd "$scratch" || exit 1
class=$(basename "$exe" | tr '[:upper:]' '[:lower:]')

# run_and_close ARGUMENTS...: the program opens its dialog; "Q" closes it.
run_and_close() {
    vex_gui_start "$exe" "$@"
    local window
    window=$(vex_gui_window "$class") || { vex_gui_wait_exit 1; fail "$exe $* opened no dialog"; }
    vex_gui_click "$window" 380 17
    vex_gui_wait_exit 30 || fail "$exe $* did not end after a click on Q (status $?)"
}

run_and_close 1
[ -f "$log" ] || fail "$exe 1 wrote no $log"

dash42=$(printf -- '-%.0s' $(seq 42))
dash70=$(printf -- '-%.0s' $(seq 70))
expected=(
    "$dash42"
    "| KOLT DEBUG INIT  ( _RELEASE )          |"
    "$dash42"
    "REPLICATORS OK: registered=12"
    "\"$appname v0.41b\" *$(basename "$exe")"
    "INIT WUIResource."
    "Main loop start."
    "Main loop finished."
    "DONE WUIResource."
    "$dash70"
    "MEMORY REPORT  (* Kb used)"
    "$dash70"
    "$dash42"
    "| KOLT DEBUG DONE                        |"
    "$dash42"
)
mapfile -t lines < <(tr -d '\r' < "$log")
[ "${#lines[@]}" -eq "${#expected[@]}" ] || fail "$log has ${#lines[@]} lines, expected ${#expected[@]}"
for i in "${!expected[@]}"; do
    # shellcheck disable=SC2053  # the expected lines are glob patterns
    [[ "${lines[$i]}" == ${expected[$i]} ]] || fail "line $((i + 1)) is '${lines[$i]}', expected '${expected[$i]}'"
done
grep -q "MEMORY LEAKS DETECTED" "$log" && fail "a clean run reported leaks"

for args in "" "config"; do
    rm -f "$log"
    # shellcheck disable=SC2086  # no argument at all for the empty case
    run_and_close $args
    [ -f "$log" ] && fail "$exe '$args' wrote a log file"
done
echo "$log checks passed"
