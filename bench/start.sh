#!/usr/bin/env bash
# shellcheck source-path=SCRIPTDIR/..
# The launcher's start under Wine against a minimal Windows program's, seen
# from outside: the time from starting the process until its window is
# visible on the X display and its picture is no longer blank (more than two
# colours, as scripts/wine-gui.sh's vex_gui_painted has it).
#
#   bash bench/start.sh [--rounds N] [--preset win32|win64]
#
# Builds vexrun.exe and bench/minwin.exe (a 400 x 400 window painted with
# three bands and a line of text) in the win32 tree (-j2; win64 on a machine
# that cannot run 32-bit programs, or the tree --preset names), starts the checkout's Wine environment
# (scripts/wine-env.sh: prefix, Xvfb display, persistent wineserver), runs
# one warm-up of each, then N rounds (default 5) of launcher and minwin
# alternately, each closed with a click before the next starts, and prints
# every round, the medians and their ratio. Not a test: the figures depend
# on the machine and its load.
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
rounds=5
preset=
while [ $# -gt 0 ]; do
    case "$1" in
        --rounds) rounds=${2:?--rounds needs a number}; shift 2 ;;
        --preset) preset=${2:?--preset needs win32 or win64}; shift 2 ;;
        -h | --help) sed -n '3,17s/^# \{0,1\}//p' "$0"; exit 0 ;;
        *) echo "start.sh: unknown option $1" >&2; exit 64 ;;
    esac
done
[[ "$rounds" =~ ^[1-9][0-9]*$ ]] || { echo "start.sh: --rounds wants a positive number" >&2; exit 64; }
case "$preset" in
    "" | win32 | win64) ;;
    *) echo "start.sh: --preset wants win32 or win64" >&2; exit 64 ;;
esac

cd "$root"
source scripts/wine-env.sh --no-start
source scripts/wine-gui.sh
if [ -z "$preset" ]; then
    preset=win32
    vex_can_run_win32 || preset=win64
fi

mkdir -p build
echo "=== build $preset (vexrun, minwin)"
if ! { cmake --preset "$preset" >"build/$preset-bench-configure.log" 2>&1 &&
       cmake --build --preset "$preset" -j2 --target vexrun minwin >"build/$preset-bench-build.log" 2>&1; }; then
    echo "start.sh: the $preset tree did not build; see build/$preset-bench-configure.log and build/$preset-bench-build.log" >&2
    tail -n 30 "build/$preset-bench-build.log" >&2 || true
    exit 1
fi

scratch="$root/build/bench-start"
rm -rf "$scratch"
mkdir -p "$scratch/Vexmoor95" "$scratch/minwin"
cp "build/$preset/VexRun/vexrun.exe" "$scratch/Vexmoor95/"
cp "build/$preset/bench/minwin.exe" "$scratch/minwin/"

vex_wine_start
trap 'vex_wine_stop; rm -rf "$scratch"' EXIT

# start_once NAME: starts NAME.exe in its folder and prints the milliseconds
# until its window is visible and painted; closes it again (a click in its
# top right corner: the launcher's close button, anywhere for minwin).
start_once() {
    local name=$1 folder t0 t1 id="" colours=0 i
    folder="$scratch/$([ "$name" = vexrun ] && echo Vexmoor95 || echo minwin)"
    cd "$folder"
    t0=$EPOCHREALTIME
    vex_gui_start "$folder/$name.exe"
    for ((i = 0; i < 3000 && ${colours:-0} <= 2; i++)); do
        if [ -z "$id" ]; then
            id=$(xdotool search --onlyvisible --classname "^$name.exe\$" 2>/dev/null | tail -n 1) || id=""
            [ -n "$id" ] || continue
        fi
        colours=$(import -window "$id" -format '%k' info: 2>/dev/null) || colours=0
    done
    t1=$EPOCHREALTIME
    cd "$root"
    if [ "${colours:-0}" -le 2 ]; then
        echo "start.sh: $name.exe showed no painted window" >&2
        vex_gui_wait_exit 1 || true
        return 1
    fi
    vex_gui_click "$id" 380 17
    if ! vex_gui_wait_exit 30; then
        echo "start.sh: $name.exe did not end after a click" >&2
        return 1
    fi
    awk -v a="$t0" -v b="$t1" 'BEGIN { printf "%.0f\n", (b - a) * 1000 }'
}

median() {
    printf '%s\n' "$@" | sort -n | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

echo "=== warm-up"
start_once vexrun >/dev/null
start_once minwin >/dev/null
launcher=() minimal=()
echo "| round | launcher ms | minwin ms |"
echo "|---|---:|---:|"
for ((round = 1; round <= rounds; round++)); do
    l=$(start_once vexrun)
    m=$(start_once minwin)
    launcher+=("$l")
    minimal+=("$m")
    echo "| $round | $l | $m |"
done
lm=$(median "${launcher[@]}")
mm=$(median "${minimal[@]}")
echo
echo "median: launcher $lm ms, minwin $mm ms, ratio launcher/minwin $(awk -v a="$lm" -v b="$mm" 'BEGIN { printf "%.2f", a / b }')"
