#!/usr/bin/env bash
# Puts page scripts through the build step that checks them before they go
# into the programs' resources (the project in script_check/):
#   check_script_build.sh GSRUN REPO_ROOT SCRATCH_DIR
# The programs' own scripts build into copies with CR LF line ends and the
# same text. A script that does not parse or compile fails the build, whose
# output names it as the repository does, with its line and error, followed
# by gsrun's report; no copy is left behind.
set -u
gsrun=$1 root=$(realpath "$2") scratch=$(realpath -m "$3")
here=$(cd "$(dirname "$0")" && pwd)
failed=0
fail() { echo "FAIL: $*"; failed=1; }

# Script (repository path) | the line the build must print, or "ok".
cases=(
    "VexRun/vexrun.gs|ok"
    "VexSetup/vexsetup.gs|ok"
    "tests/resources/scripts/parse_error.gs|tests/resources/scripts/parse_error.gs:6: error: PARSER: the script does not compile"
    "tests/resources/scripts/compile_error.gs|tests/resources/scripts/compile_error.gs:6: error: REDECLARATION: the script does not compile"
)

rm -rf "$scratch" && mkdir -p "$scratch" || exit 1
n=0
for case in "${cases[@]}"; do
    script=${case%%|*} expected=${case#*|}
    build="$scratch/$n" log="$scratch/$n.log" copy="$scratch/$n/script-crlf.gs"
    n=$((n + 1))
    if ! cmake -S "$here/script_check" -B "$build" -DSCRIPT="$root/$script" -DGSRUN="$gsrun" >"$log" 2>&1; then
        fail "$script: the project did not configure"; cat "$log"; continue
    fi
    cmake --build "$build" >>"$log" 2>&1
    status=$?
    if [ "$expected" = ok ]; then
        [ $status -eq 0 ] || { fail "$script: the build failed"; cat "$log"; continue; }
        cmp -s "$copy" <(sed 's/$/\r/' "$root/$script") ||
            fail "$script: the copy is not the script with CR LF line ends"
    else
        [ $status -ne 0 ] || fail "$script: the build passed a script that does not compile"
        grep -qxF "$expected" "$log" || { fail "$script: the build did not print: $expected"; cat "$log"; }
        grep -q "^GS_ERROR: .*file=\"$script\"" "$log" || fail "$script: the build did not show gsrun's report"
        [ ! -e "$copy" ] || fail "$script: a copy was written although the script does not compile"
    fi
done
[ $failed -eq 0 ] && echo "script check: ${#cases[@]} scripts built or refused as expected"
exit $failed
