#!/usr/bin/env bash
# gsrun's check of a script's calls, as a script author meets it:
#   check_gsrun.sh GSRUN REPO_ROOT SCRATCH_DIR
# Each case runs gsrun in gsrun/ (where the case scripts are) and compares
# its exit status and its standard error, whole, with the table; the check
# writes nothing on standard output. The programs' real page scripts (the
# shared helpers, the kit's list for the setup, the program's part) pass
# the check for their own program.
set -u
gsrun=$(realpath "$1") root=$(realpath "$2") scratch=$(realpath -m "$3")
here=$(cd "$(dirname "$0")" && pwd)
failed=0
fail() { echo "FAIL: $*"; failed=1; }

# Name | gsrun's arguments | exit status | standard error, line by line.
cases=(
    "a misspelt native is an error at its line|-c misspelt.gs|19|misspelt.gs:5: error: unknown function 'prinln'"
    "functions defined further down or declared ahead are found|-c later.gs|0|"
    "functions of an included file and of the file including it are found|-c includer.gs|0|"
    "an unknown call in an included file is named by that file's line|-c include_unknown.gs|19|included_unknown.gs:3: error: unknown function 'nowhere'"
    "wrong argument counts are warnings and leave the status 0|-c argcount.gs|0|argcount.gs:6: warning: 'strlen' takes 1 argument, given 2
argcount.gs:7: warning: 'two' takes at most 2 arguments, given 3
argcount.gs:10: warning: 'strsub' takes 2 to 3 arguments, given 4"
    "the setup's natives and the toolkit's constants are the setup's|-c --natives vexsetup setup_natives.gs|0|"
    "a native of the setup is unknown to the launcher|-c --natives vexrun setup_natives.gs|19|setup_natives.gs:6: error: unknown function 'AppCopyFiles'"
    "the toolkit alone has none of the programs' natives|-c --natives ui setup_natives.gs|19|setup_natives.gs:6: error: unknown function 'AppCopyFiles'
setup_natives.gs:9: error: unknown function 'AppLaunch'"
    "the standard library alone has no toolkit|-c --natives gs setup_natives.gs|19|setup_natives.gs:5: error: unknown function 'DlgOpen'
setup_natives.gs:6: error: unknown function 'AppCopyFiles'
setup_natives.gs:7: error: unknown function 'ItemNew'
setup_natives.gs:8: error: unknown function 'ItemSet'
setup_natives.gs:9: error: unknown function 'AppLaunch'"
    "natives any checks no call|-c --natives any misspelt.gs|0|"
    "a toolkit native's name cannot be defined, as in the programs|-c --natives ui toolkit_name.gs|5|toolkit_name.gs:3: error: REDECLARATION: ItemNew"
    "a compile error is also told in the compilers' form|-c parse_error.gs|3|PARSE"
    "an unknown set of natives is a usage error|-c --natives nope misspelt.gs|64|gsrun: no natives called nope (gs|ui|vexsetup|vexrun, any)"
    "a run-time error is also told in the compilers' form|misspelt.gs|19|misspelt.gs:5: error: UNKNOWNFUNC: prinln"
)

rm -rf "$scratch" && mkdir -p "$scratch" || exit 1
n=0
for case in "${cases[@]}"; do
    name=${case%%|*} rest=${case#*|}
    args=${rest%%|*} rest=${rest#*|}
    expected_status=${rest%%|*} expected=${rest#*|}
    out="$scratch/$n.out" err="$scratch/$n.err"
    n=$((n + 1))
    read -ra argv <<<"$args"
    (cd "$here/gsrun" && "$gsrun" "${argv[@]}" >"$out" 2>"$err")
    status=$?
    [ "$status" = "$expected_status" ] || fail "$name: exit status $status, expected $expected_status"
    if [ "$expected" = PARSE ]; then
        # The parser's own words stay its own: only the place and the code are fixed.
        grep -q '^parse_error.gs:4: error: PARSER: ' "$err" || fail "$name: no compiler-style line"
        grep -q '^GS_ERROR: *PARSER, .*line=4' "$out" || fail "$name: the script log lost its report"
        continue
    fi
    diff <([ -z "$expected" ] || printf '%s\n' "$expected") "$err" >"$scratch/diff" || { fail "$name: standard error differs"; cat "$scratch/diff"; }
    case $args in
        -c*) [ "$status" != 0 ] && [ "$status" != 19 ] || [ ! -s "$out" ] ||
                 { fail "$name: the check wrote on standard output"; cat "$out"; } ;;
    esac
done

# The real page scripts, whole as the programs carry them.
kit="$scratch/kit"
mkdir -p "$kit" && echo game >"$kit/vex.exe"
cmake "-DFILES=vex.exe=$kit/vex.exe" -DOUTPUT="$kit/kitsums.gs" -P "$root/VexGame/KitSums.cmake" >/dev/null ||
    fail "the kit's list was not made"
cat "$root/VexCommon/vexui.gs" "$root/VexRun/vexrun.gs" >"$scratch/vexrun-whole.gs"
cat "$root/VexCommon/vexui.gs" "$kit/kitsums.gs" "$root/VexSetup/vexsetup.gs" >"$scratch/vexsetup-whole.gs"
for program in vexrun vexsetup; do
    "$gsrun" -c --natives $program "$scratch/$program-whole.gs" >"$scratch/$program.out" 2>&1 ||
        { fail "the $program script does not pass the check"; cat "$scratch/$program.out"; }
    [ ! -s "$scratch/$program.out" ] || { fail "the $program script is warned about"; cat "$scratch/$program.out"; }
done

[ $failed -eq 0 ] && echo "gsrun check: ${#cases[@]} cases and the programs' scripts as expected"
exit $failed
