#!/usr/bin/env bash
# Checks that the programs are reproducible: a second build of the same
# sources, from a copy of the checkout at another path, must give programs
# byte for byte equal to the ones in build/PRESET (which must be built).
# Source paths of the build machine must not end up in the programs.
#   check-reproducible.sh PRESET
set -u
preset=${1:-win32}
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"

copy=$(mktemp -d /tmp/vex-repro.XXXXXX)
trap 'rm -rf "$copy"' EXIT

# The working tree as it is (uncommitted changes included), without builds.
git ls-files -z --cached --others --exclude-standard |
    tar --null -T - -cf - | tar -xf - -C "$copy" || exit 1

log="$root/build/$preset-reproducible.log"
if ! (cd "$copy" && cmake --preset "$preset" && cmake --build --preset "$preset" -j "$(nproc)" --target vexrun vexsetup) >"$log" 2>&1; then
    echo "reproducible: the copy at $copy did not build; see $log" >&2
    exit 1
fi

fail=0
for program in VexRun/vexrun.exe VexSetup/vexsetup.exe; do
    first="$root/build/$preset/$program"
    second="$copy/build/$preset/$program"
    if ! cmp -s "$first" "$second"; then
        echo "reproducible: $program differs between two builds of the same sources" >&2
        fail=1
    fi
    if grep -a -q -e "$root" -e "$copy" "$first"; then
        echo "reproducible: $program holds a path of the build machine" >&2
        fail=1
    fi
done
[ $fail -eq 0 ] && echo "reproducible: the $preset programs are the same bytes from $root and $copy"
exit $fail
