#!/usr/bin/env bash
# Puts page scripts through the build step that checks them before they go
# into the programs' resources (the project in script_check/):
#   check_script_build.sh GSRUN REPO_ROOT SCRATCH_DIR
# The programs' scripts, the shared helpers followed by the program's own
# part, build into one copy with CR LF line ends and the parts' text, each
# part on lines of its own. A part that does not parse or compile, alone or
# after the parts before it, fails the build, whose output names the part
# as the repository does, with its own line and the error, followed by
# gsrun's report; no copy is left behind.
set -u
gsrun=$1 root=$(realpath "$2") scratch=$(realpath -m "$3")
here=$(cd "$(dirname "$0")" && pwd)
failed=0
fail() { echo "FAIL: $*"; failed=1; }

common=VexCommon/vexui.gs
scripts=tests/resources/scripts
# Parts (repository paths, in order) | the line the build must print, or "ok"
# | the file gsrun's report names.
cases=(
    "$common VexRun/vexrun.gs|ok"
    "$common VexSetup/vexsetup.gs|ok"
    "$scripts/no_line_end.gs VexRun/vexrun.gs|ok"
    "$scripts/parse_error.gs|$scripts/parse_error.gs:6: error: PARSER: the script does not compile|$scripts/parse_error.gs"
    "$scripts/compile_error.gs|$scripts/compile_error.gs:6: error: REDECLARATION: the script does not compile|$scripts/compile_error.gs"
    "$common $scripts/parse_error.gs|$scripts/parse_error.gs:6: error: PARSER: the script does not compile|$scripts/parse_error.gs"
    "$common $scripts/helper_twice.gs|$scripts/helper_twice.gs:5: error: REDECLARATION: the script does not compile after $common|.*script-crlf.gs.whole.gs"
)

# The copy the build must write: the parts with CR LF line ends, each ended
# by a line end.
expected_copy() {
    local part
    for part in "$@"; do
        awk 1 "$root/$part"
    done | sed 's/$/\r/'
}

rm -rf "$scratch" && mkdir -p "$scratch" || exit 1
n=0
for case in "${cases[@]}"; do
    IFS='|' read -r parts expected reported <<<"$case"
    read -ra list <<<"$parts"
    build="$scratch/$n" log="$scratch/$n.log" copy="$scratch/$n/script-crlf.gs"
    n=$((n + 1))
    absolute=$(printf "$root/%s;" "${list[@]}")
    if ! cmake -S "$here/script_check" -B "$build" "-DSCRIPT=${absolute%;}" -DGSRUN="$gsrun" >"$log" 2>&1; then
        fail "$parts: the project did not configure"; cat "$log"; continue
    fi
    cmake --build "$build" >>"$log" 2>&1
    status=$?
    if [ "$expected" = ok ]; then
        [ $status -eq 0 ] || { fail "$parts: the build failed"; cat "$log"; continue; }
        cmp -s "$copy" <(expected_copy "${list[@]}") ||
            fail "$parts: the copy is not the parts with CR LF line ends"
    else
        [ $status -ne 0 ] || fail "$parts: the build passed a script that does not compile"
        grep -qxF "$expected" "$log" || { fail "$parts: the build did not print: $expected"; cat "$log"; }
        grep -q "^GS_ERROR: .*file=\"$reported\"" "$log" || fail "$parts: the build did not show gsrun's report"
        [ ! -e "$copy" ] || fail "$parts: a copy was written although the script does not compile"
    fi
done
[ $failed -eq 0 ] && echo "script check: ${#cases[@]} scripts built or refused as expected"
exit $failed
