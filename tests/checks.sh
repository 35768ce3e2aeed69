# shellcheck shell=bash
# The tally of a check script's checks, sourced by the helpers of the GUI
# tests (tests/vexrun/launcher.sh, tests/vexpreview/preview.sh): fail says
# what failed and goes on to the next check; finish ends the script, passed
# when nothing failed.

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
finish() {
    [ "$failures" -eq 0 ] || { echo "$failures checks failed"; exit 1; }
    echo "$(basename "$0"): all checks passed"
    exit 0
}
