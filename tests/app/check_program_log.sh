#!/usr/bin/env bash
# Starts one of the programs the way a player would and checks the log it leaves:
#   check_program_log.sh EMULATOR PROGRAM.exe APPNAME LOGFILE SCRATCH_DIR
# "1" writes LOGFILE with the banners, the registry check, the version line,
# the loop lines and a clean memory report, in this order; no number, or the
# word "config", writes no log at all.
set -u
emulator=$1 exe=$2 appname=$3 log=$4 scratch=$5
fail() { echo "FAIL: $*"; [ -f "$log" ] && { echo "--- $log"; cat "$log"; }; exit 1; }

rm -rf "$scratch" && mkdir -p "$scratch" && cd "$scratch" || exit 1

"$emulator" "$exe" 1 >/dev/null || fail "$exe 1 exited with $?"
[ -f "$log" ] || fail "$exe 1 wrote no $log"

dash42=$(printf -- '-%.0s' $(seq 42))
dash70=$(printf -- '-%.0s' $(seq 70))
expected=(
    "$dash42"
    "| KOLT DEBUG INIT  ( _RELEASE )          |"
    "$dash42"
    "REPLICATORS OK: registered=12"
    "\"$appname v0.41b\" *$(basename "$exe")"
    "Main loop start."
    "Main loop finished."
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
    "$emulator" "$exe" $args >/dev/null || fail "$exe $args exited with $?"
    [ -f "$log" ] && fail "$exe '$args' wrote a log file"
done
echo "$log checks passed"
