#!/usr/bin/env bash
# What the preview refuses, and how it says so: a command line it cannot
# take ends with 64 and the usage or the reason (asked for, the usage ends
# with 0); a script it cannot read, or
# that does not compile, leaves --shots without pictures, ending with 1 and
# the reason (the compiler's report with the file and the line).
#   check_refusals.sh VEXPREVIEW.exe SCRATCH_DIR
set -u
exe=$1 scratch=$2
# shellcheck source=preview.sh
source "$(dirname "$0")/preview.sh"

printf 'func main()\n{\n    x = ;\n}\n' >"$scratch/vexrun-broken.gs"

# What | the arguments | the exit status | a line of the output (extended regular expression).
cases=(
    "the usage asked for|--help|0|^usage: vexpreview"
    "no script||64|^usage: vexpreview"
    "an unknown option|--frobnicate VexRun/vexrun.gs|64|^usage: vexpreview"
    "an option without its value|--page|64|^usage: vexpreview"
    "an unknown program|--program vexgame VexRun/vexrun.gs|64|no program vexgame"
    "a script of no program's name|$scratch/notes.gs|64|Give --program vexsetup or vexrun"
    "a script that is not there|--shots $scratch/none VexRun/vexrun-nosuch.gs|1|cannot read .*vexrun-nosuch\\.gs"
    "a script that does not compile|--common none --shots $scratch/none $scratch/vexrun-broken.gs|1|^GS_ERROR: +PARSER, fn=unknown, line=3, file=\"[^\"]*vexrun-broken\\.gs\""
)

cd "$repo" || exit 1
for case in "${cases[@]}"; do
    IFS='|' read -r what args expected line <<<"$case"
    # shellcheck disable=SC2086  # the arguments are words
    "$repo/scripts/wine-run" "$exe" $args </dev/null >"$scratch/out.log" 2>&1
    status=$?
    [ "$status" -eq "$expected" ] || fail "$what: the preview ended with $status, not $expected"
    tr -d '\r' <"$scratch/out.log" | grep -Eq -- "$line" || fail "$what: no line \"$line\" (see $scratch/out.log)"
    [ ! -e "$scratch/none" ] || [ -z "$(ls -A "$scratch/none")" ] || fail "$what: pictures were written"
done
finish
