#!/usr/bin/env bash
# Puts page scripts through the build step that checks them before they go
# into the programs' resources (the project in script_check/):
#   check_script_build.sh GSRUN REPO_ROOT SCRATCH_DIR
# The programs' scripts, the shared helpers followed by the program's own
# part, build into one copy with CR LF line ends and the parts' text, each
# part on lines of its own. A part that does not parse or compile, alone or
# after the parts before it, fails the build, whose output names the part
# as the repository does, with its own line and the error, followed by
# gsrun's report; no copy is left behind. So does a call of a function that
# neither the parts define nor the program gives (the program's natives,
# the toolkit's, the standard library), named by its part and line; a call
# with a wrong number of arguments is a warning, named the same way, and
# the build goes on.
set -u
gsrun=$1 root=$(realpath "$2") scratch=$(realpath -m "$3")
here=$(cd "$(dirname "$0")" && pwd)
failed=0
fail() { echo "FAIL: $*"; failed=1; }

rm -rf "$scratch" && mkdir -p "$scratch" || exit 1

# A part named by its repository path, or by its absolute path when the
# test made it; the build names it by its path relative to the repository.
path_of() { case $1 in /*) echo "$1" ;; *) echo "$root/$1" ;; esac; }
shown() { realpath -m --relative-to="$root" "$(path_of "$1")"; }

# The kit's list the setup's script calls (KitSums), made by the build's own
# generator from two small stand-in files.
kit="$scratch/kit" kitsums="$scratch/kit/kitsums.gs"
mkdir -p "$kit" && echo game >"$kit/vex.exe" && echo data >"$kit/vex.pak"
cmake "-DFILES=vex.exe=$kit/vex.exe|vex.pak=$kit/vex.pak" -DOUTPUT="$kitsums" \
      -P "$root/VexGame/KitSums.cmake" >"$scratch/kitsums.log" 2>&1 || { cat "$scratch/kitsums.log"; exit 1; }

# Copies of the launcher's script with one mistake on the line of its
# DlgOpen call: a misspelt native, and a native given one argument too few.
launcher=VexRun/vexrun.gs
open_line=$(grep -n 'DlgOpen(' "$root/$launcher" | head -1 | cut -d: -f1)
misspelt="$scratch/mistakes/misspelt/vexrun.gs" shortcall="$scratch/mistakes/shortcall/vexrun.gs"
mkdir -p "$(dirname "$misspelt")" "$(dirname "$shortcall")"
sed "${open_line}s/DlgOpen(/DlgOpenx(/" "$root/$launcher" >"$misspelt"
sed "${open_line}s/, 400, 400);/, 400);/" "$root/$launcher" >"$shortcall"
cmp -s "$misspelt" "$root/$launcher" && fail "the misspelt copy has no mistake"
cmp -s "$shortcall" "$root/$launcher" && fail "the short call's copy has no mistake"

common=VexCommon/vexui.gs
scripts=tests/resources/scripts
# Parts (in order) | the program's natives | the line the build must print,
# or "ok" | the file gsrun's report names (a compile error), "check" (the
# check of the calls refused the script) or, with "ok", a warning line the
# build must print.
cases=(
    "$common $launcher|vexrun|ok"
    "$common $kitsums VexSetup/vexsetup.gs|vexsetup|ok"
    "$scripts/no_line_end.gs $launcher|any|ok"
    "$scripts/parse_error.gs|vexrun|$scripts/parse_error.gs:6: error: PARSER: the script does not compile|$scripts/parse_error.gs"
    "$scripts/compile_error.gs|vexrun|$scripts/compile_error.gs:6: error: REDECLARATION: the script does not compile|$scripts/compile_error.gs"
    "$common $scripts/parse_error.gs|vexrun|$scripts/parse_error.gs:6: error: PARSER: the script does not compile|$scripts/parse_error.gs"
    "$common $scripts/helper_twice.gs|vexrun|$scripts/helper_twice.gs:5: error: REDECLARATION: the script does not compile after $common|.*script-crlf.gs.whole.gs"
    "$common $misspelt|vexrun|$(shown "$misspelt"):$open_line: error: unknown function 'DlgOpenx'|check"
    "$misspelt|vexrun|$(shown "$misspelt"):$open_line: error: unknown function 'DlgOpenx'|check"
    "$common $launcher|vexsetup|$launcher:$(grep -n 'IniGetInt(' "$root/$launcher" | head -1 | cut -d: -f1): error: unknown function 'IniGetInt'|check"
    "$common $shortcall|vexrun|ok|$(shown "$shortcall"):$open_line: warning: 'DlgOpen' takes 6 to 7 arguments, given 5"
)

# The copy the build must write: the parts with CR LF line ends, each ended
# by a line end.
expected_copy() {
    local part
    for part in "$@"; do
        awk 1 "$(path_of "$part")"
    done | sed 's/$/\r/'
}

n=0
for case in "${cases[@]}"; do
    IFS='|' read -r parts natives expected reported <<<"$case"
    read -ra list <<<"$parts"
    build="$scratch/$n" log="$scratch/$n.log" copy="$scratch/$n/script-crlf.gs"
    n=$((n + 1))
    absolute=""
    for part in "${list[@]}"; do absolute+="$(path_of "$part");"; done
    if ! cmake -S "$here/script_check" -B "$build" "-DSCRIPT=${absolute%;}" -DNATIVES="$natives" \
               -DGSRUN="$gsrun" >"$log" 2>&1; then
        fail "$parts: the project did not configure"; cat "$log"; continue
    fi
    cmake --build "$build" >>"$log" 2>&1
    status=$?
    if [ "$expected" = ok ]; then
        [ $status -eq 0 ] || { fail "$parts ($natives): the build failed"; cat "$log"; continue; }
        cmp -s "$copy" <(expected_copy "${list[@]}") ||
            fail "$parts: the copy is not the parts with CR LF line ends"
        if [ -n "$reported" ]; then
            grep -qxF "$reported" "$log" || { fail "$parts: the build did not warn: $reported"; cat "$log"; }
        elif grep -q ': warning: ' "$log"; then
            fail "$parts ($natives): the build warned"; grep ': warning: ' "$log"
        fi
    else
        [ $status -ne 0 ] || fail "$parts: the build passed a script that it should refuse"
        grep -qxF "$expected" "$log" || { fail "$parts: the build did not print: $expected"; cat "$log"; }
        if [ "$reported" != check ]; then
            grep -q "^GS_ERROR: .*file=\"$reported\"" "$log" || fail "$parts: the build did not show gsrun's report"
        fi
        [ ! -e "$copy" ] || fail "$parts: a copy was written although the script was refused"
    fi
done
[ $failed -eq 0 ] && echo "script check: ${#cases[@]} scripts built or refused as expected"
exit $failed
