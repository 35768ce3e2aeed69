#!/usr/bin/env bash
# Runs every test of the project and ends with one line "N passed, M failed".
#
#   native  Linux build, unit tests and tool tests
#   asan    the same under AddressSanitizer + UndefinedBehaviorSanitizer
#   win32   the shipped 32-bit Windows build; its tests run under Wine when
#           this machine can run 32-bit programs
#   win64   the same sources for 64-bit Windows; its tests run under Wine on
#           machines whose kernel cannot run 32-bit programs
#   the win32 programs must be reproducible: a second build from a copy of
#           the sources at another path gives the same bytes (one test)
#
# Exit status 0 only when every tree built and every test passed.
set -u
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"

bash scripts/install-deps.sh || exit 1

jobs=$(nproc 2>/dev/null || echo 2)
passed=0
failed=0

# Builds one preset; a tree that does not configure or build counts as one failure.
build_tree() {
    local preset=$1
    echo "=== build $preset"
    if cmake --preset "$preset" >"build/$preset-configure.log" 2>&1 &&
       cmake --build --preset "$preset" -j "$jobs" >"build/$preset-build.log" 2>&1; then
        return 0
    fi
    echo "test: the $preset tree did not build; see build/$preset-configure.log and build/$preset-build.log" >&2
    tail -n 30 "build/$preset-build.log" 2>/dev/null >&2
    failed=$((failed + 1))
    return 1
}

# Runs the ctest tests of one tree and adds its counts. Extra ctest
# arguments follow the preset.
test_tree() {
    local preset=$1
    shift
    local log="build/$preset-test.log"
    echo "=== test $preset"
    ctest --preset "$preset" -j "$jobs" --timeout 300 "$@" 2>&1 | tee "$log" | grep -E "tests passed|\*\*\*Failed|\*\*\*Timeout|Not Run|Exception" || true
    local line total bad
    line=$(grep -E "tests passed, [0-9]+ tests failed out of [0-9]+" "$log" | tail -n 1)
    if [ -z "$line" ]; then
        echo "test: no test result from the $preset tree" >&2
        failed=$((failed + 1))
        return
    fi
    bad=$(sed -E 's/.* ([0-9]+) tests failed out of ([0-9]+).*/\1/' <<<"$line")
    total=$(sed -E 's/.* ([0-9]+) tests failed out of ([0-9]+).*/\2/' <<<"$line")
    passed=$((passed + total - bad))
    failed=$((failed + bad))
}

# Under Wine a test program now and then dies of a crash of the Wine loader
# itself (a Linux SIGSEGV after the program's own output is complete, seen
# on the first run in a fresh prefix). A Windows test that fails is run once
# more; the failed attempt stays in the output above the final count.
WINE_RETRY=(--repeat until-pass:2)

mkdir -p build

build_tree native && test_tree native
build_tree asan && test_tree asan

# Windows: one prefix for this test run, created once and reused by every
# Windows test, removed at the end.
export WINEPREFIX="$root/build/wineprefix-test"
if [ -d "$WINEPREFIX" ]; then
    WINEPREFIX="$WINEPREFIX" wineserver -k >/dev/null 2>&1 || true
    WINEPREFIX="$WINEPREFIX" wineserver -w >/dev/null 2>&1 || true
    rm -rf "$WINEPREFIX"
fi
source scripts/wine-env.sh
trap 'vex_wine_stop' EXIT

if build_tree win32; then
    echo "=== check win32 reproducible"
    if bash scripts/check-reproducible.sh win32; then
        passed=$((passed + 1))
    else
        failed=$((failed + 1))
    fi
    if vex_can_run_win32; then
        test_tree win32 "${WINE_RETRY[@]}"
    else
        echo "=== test win32: this machine cannot run 32-bit programs; the Windows tests run in the win64 tree"
    fi
fi
if ! vex_can_run_win32; then
    build_tree win64 && test_tree win64 "${WINE_RETRY[@]}"
fi

vex_wine_stop
trap - EXIT
WINEPREFIX="$WINEPREFIX" wineserver -w >/dev/null 2>&1 || true
rm -rf "$WINEPREFIX" "$WINEPREFIX.lock"

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
