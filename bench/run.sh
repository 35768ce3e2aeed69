#!/usr/bin/env bash
# Times gs against Lua 5.4 on the same programs (bench/gs, bench/lua) and
# prints one table: medians of wall time, their ratio, peak memory, the gs
# side again with the memory tracker on, as the programs run it, and the
# ratio of the medians of processor time (user + system), which a machine
# shared with other work disturbs less than wall time.
#
#   bash bench/run.sh [--rounds N] [--only NAME[,NAME...]]
#
# Builds the optimised tree (preset "release": gsrun and bench/gscompile),
# then runs every command once as a warm-up under GNU time (peak memory, and
# the outputs of the gs side, the Lua side and the tracked gs side must
# agree), then N rounds (default 5); a round runs every benchmark once, its
# gs, Lua and tracked gs commands one after another. A command whose output
# differs from the warm-up's gs output, or which fails, ends the run with
# status 1. "start" times one process start with an empty script; it runs
# START_REPS times per round and counts the mean.
#
# The last lines give the worst tracked/untracked ratio and, last, the worst
# gs/Lua ratio (without "map", a map of strings written in gs against Lua's
# own table: reported, not targeted).
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
bench="$root/bench"
# The first set, then a second one written apart from it (sieve .. sort), so
# that the machine is not tuned to one set of programs.
BENCHES=(fib loop calls strings tables map compile settings start sieve floats tree scan sort)
COMPILES=150      # compiles of the 10 KB text per run of "compile"
START_REPS=20     # process starts per round of "start"
rounds=5
only=""

usage() {
    sed -n '2,22s/^# \{0,1\}//p' "$0"
    exit "${1:-0}"
}

while [ $# -gt 0 ]; do
    case "$1" in
        --rounds) rounds=${2:?--rounds needs a number}; shift 2 ;;
        --only) only=${2:?--only needs names}; shift 2 ;;
        -h | --help) usage 0 ;;
        *) echo "run.sh: unknown option $1" >&2; usage 64 >&2 ;;
    esac
done
[[ "$rounds" =~ ^[1-9][0-9]*$ ]] || { echo "run.sh: --rounds wants a positive number" >&2; exit 64; }

if [ -n "$only" ]; then
    chosen=()
    IFS=',' read -r -a wanted <<<"$only"
    for name in "${wanted[@]}"; do
        [[ " ${BENCHES[*]} " == *" $name "* ]] || { echo "run.sh: no benchmark $name (${BENCHES[*]})" >&2; exit 64; }
        chosen+=("$name")
    done
    BENCHES=("${chosen[@]}")
fi

command -v lua5.4 >/dev/null || { echo "run.sh: lua5.4 is missing (bash scripts/install-deps.sh)" >&2; exit 1; }
[ -x /usr/bin/time ] || { echo "run.sh: GNU time is missing (bash scripts/install-deps.sh)" >&2; exit 1; }

cd "$root"
mkdir -p build
echo "=== build release (gsrun, gscompile)"
if ! { cmake --preset release >build/release-configure.log 2>&1 &&
       cmake --build --preset release -j2 --target gsrun gscompile >build/release-build.log 2>&1; }; then
    echo "run.sh: the release tree did not build; see build/release-configure.log and build/release-build.log" >&2
    tail -n 30 build/release-build.log >&2 || true
    exit 1
fi
GSRUN="$root/build/release/tools/gsrun/gsrun"
GSCOMPILE="$root/build/release/bench/gscompile"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# bench_cmd NAME SIDE: the command of one side (gs, lua, gsm = tracked gs)
# of one benchmark, into the array CMD.
bench_cmd() {
    case "$1:$2" in
        compile:gs) CMD=("$GSCOMPILE" "$COMPILES") ;;
        compile:gsm) CMD=("$GSCOMPILE" -m "$COMPILES") ;;
        compile:lua) CMD=(lua5.4 "$bench/lua/compile.lua" "$COMPILES") ;;
        *:gs) CMD=("$GSRUN" "$bench/gs/$1.gs") ;;
        *:gsm) CMD=("$GSRUN" -m "$bench/gs/$1.gs") ;;
        *:lua) CMD=(lua5.4 "$bench/lua/$1.lua") ;;
    esac
}

fail() {
    echo "run.sh: FAILED: $*" >&2
    exit 1
}

# check_output NAME SIDE FILE: the output must be the warm-up's gs output.
check_output() {
    if ! cmp -s "$work/$1.expect" "$3"; then
        echo "--- gs output of $1:" >&2
        cat "$work/$1.expect" >&2
        echo "--- $2 output of $1:" >&2
        cat "$3" >&2
        fail "the outputs of $1 differ ($2 against gs)"
    fi
}

load_now() {
    cut -d' ' -f1-3 /proc/loadavg
}
echo "load average before: $(load_now)"

# Warm-up: every command once under GNU time for its peak memory (KB).
echo "=== warm-up and peak memory"
for name in "${BENCHES[@]}"; do
    for side in gs lua gsm; do
        bench_cmd "$name" "$side"
        status=0
        /usr/bin/time -f %M -o "$work/$name.$side.mem" "${CMD[@]}" >"$work/out" 2>"$work/err" || status=$?
        if [ "$status" -ne 0 ]; then
            cat "$work/err" >&2
            fail "$name ($side) exited with status $status"
        fi
        if [ "$side" = gs ]; then cp "$work/out" "$work/$name.expect"; fi
        check_output "$name" "$side" "$work/out"
    done
    printf '%-9s %s\n' "$name" "$(head -c 60 "$work/$name.expect" | head -n 1)"
done

# time_cmd NAME SIDE: one timed run (START_REPS runs for "start"); appends
# the milliseconds per run to NAME.SIDE.ms (wall) and NAME.SIDE.cpu (user
# and system time of the process).
time_cmd() {
    local name=$1 side=$2 reps=1 i status=0 real user sys TIMEFORMAT='%3R %3U %3S'
    [ "$name" = start ] && reps=$START_REPS
    bench_cmd "$name" "$side"
    { time for ((i = 0; i < reps; i++)); do
          "${CMD[@]}" >"$work/out" 2>"$work/err" || { status=$?; break; }
      done; } 2>"$work/time"
    if [ "$status" -ne 0 ]; then
        cat "$work/err" >&2
        fail "$name ($side) exited with status $status"
    fi
    check_output "$name" "$side" "$work/out"
    read -r real user sys <"$work/time"
    awk -v t="$real" -v n="$reps" 'BEGIN { printf "%.3f\n", t * 1000 / n }' >>"$work/$name.$side.ms"
    awk -v u="$user" -v s="$sys" -v n="$reps" 'BEGIN { printf "%.3f\n", (u + s) * 1000 / n }' >>"$work/$name.$side.cpu"
}

for ((round = 1; round <= rounds; round++)); do
    echo "=== round $round of $rounds"
    for name in "${BENCHES[@]}"; do
        for side in gs lua gsm; do
            time_cmd "$name" "$side"
        done
    done
done

median() {
    sort -n "$1" | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

echo
echo "gs against Lua 5.4: medians of $rounds rounds, wall time in ms (start: per process start)"
echo
echo "| benchmark | gs ms | Lua ms | gs/Lua | gs peak KB | Lua peak KB | gs tracked ms | tracked/gs | gs/Lua CPU |"
echo "|---|---:|---:|---:|---:|---:|---:|---:|---:|"
worst=0 worstname="" worstm=0 worstmname=""
for name in "${BENCHES[@]}"; do
    gs=$(median "$work/$name.gs.ms")
    lua=$(median "$work/$name.lua.ms")
    gsm=$(median "$work/$name.gsm.ms")
    ratio=$(awk -v a="$gs" -v b="$lua" 'BEGIN { printf "%.2f", a / b }')
    ratiom=$(awk -v a="$gsm" -v b="$gs" 'BEGIN { printf "%.2f", a / b }')
    ratiocpu=$(awk -v a="$(median "$work/$name.gs.cpu")" -v b="$(median "$work/$name.lua.cpu")" \
               'BEGIN { if (b > 0) printf "%.2f", a / b; else print "-" }')
    printf '| %s | %.1f | %.1f | %s | %s | %s | %.1f | %s | %s |\n' "$name" "$gs" "$lua" "$ratio" \
        "$(cat "$work/$name.gs.mem")" "$(cat "$work/$name.lua.mem")" "$gsm" "$ratiom" "$ratiocpu"
    if [ "$name" != map ] && awk -v a="$ratio" -v b="$worst" 'BEGIN { exit !(a > b) }'; then
        worst=$ratio worstname=$name
    fi
    if awk -v a="$ratiom" -v b="$worstm" 'BEGIN { exit !(a > b) }'; then
        worstm=$ratiom worstmname=$name
    fi
done
echo
echo "load average after: $(load_now)"
echo "worst tracked/untracked ratio: ${worstm} (${worstmname:-none})"
echo "worst gs/Lua ratio (map excluded): ${worst} (${worstname:-none})"
