#!/usr/bin/env bash
# The copy benchmark: the setup's "AppCopyFiles" against a plain chunked
# copy of the same kit, under Wine.
#   bash bench/copy.sh [--size MB] [--rounds N]
# Builds copybench.exe in build/win32 (-j2; build/win64 on a machine that
# cannot run 32-bit programs), writes a kit of MB megabytes (default 500)
# over the game's seven files in the proportions of their progress weights
# into the Wine prefix's drive C, runs one warm-up and then N rounds
# (default 3) of setup / setup with the kit's check (sizes and CRCs) /
# plain / plain with the setup's pauses alternately, each into a fresh
# destination, and prints the medians. The kit and the destinations are
# removed at the end.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
size_mb=500
rounds=3
while [ $# -gt 0 ]; do
    case "$1" in
        --size) size_mb="$2"; shift 2 ;;
        --rounds) rounds="$2"; shift 2 ;;
        -h|--help) sed -n 2,10p "$0"; exit 0 ;;
        *) echo "copy.sh: unknown argument $1" >&2; exit 2 ;;
    esac
done

cd "$root"
# shellcheck source=../scripts/wine-env.sh
source scripts/wine-env.sh
preset=win32
vex_can_run_win32 || preset=win64
[ -f "build/$preset/CMakeCache.txt" ] || cmake --preset "$preset" >/dev/null
cmake --build "build/$preset" --target copybench -j2 >/dev/null
bench_root="$WINEPREFIX/drive_c/vexbench"
kit="$bench_root/kit"
cleanup() { rm -rf "$bench_root"; vex_wine_stop; }
trap cleanup EXIT

# Room for the kit and one destination, with a margin.
free_mb=$(df -Pm "$(dirname "$WINEPREFIX")" | awk 'NR==2 {print $4}')
if [ "$free_mb" -lt $((size_mb * 2 + 1024)) ]; then
    echo "copy.sh: $free_mb MB free, not enough for a $size_mb MB kit (use --size)" >&2
    exit 1
fi

names=(vex.exe fmod.dll vex.pak vex.mp3 vexrun.exe vex.ini readme.txt)
weights=(27 5 116 178 20 2 2)
total=$((size_mb * 1000 * 1000))
rm -rf "$bench_root"
mkdir -p "$kit"
cp "build/$preset/bench/copybench.exe" "$kit/"
setup_args=() plain_args=()
for i in "${!names[@]}"; do
    bytes=$((total * weights[i] / 350))
    head -c "$bytes" /dev/urandom >"$kit/${names[i]}"
    setup_args+=("${names[i]}" "${weights[i]}")
    plain_args+=("${names[i]}")
done
exe="$kit/copybench.exe"
dest='C:\vexbench\dest'

# One run: prints "<mode> <seconds> <count>".
run() {
    rm -rf "$bench_root/dest"
    sync
    "$root/scripts/wine-run" "$exe" "$@" | tr -d '\r'
}

echo "kit: $size_mb MB in ${#names[@]} files, $rounds rounds after one warm-up, $(nproc) CPUs, $preset"
run setup "$dest" "${setup_args[@]}" >/dev/null
run plain "$dest" "${plain_args[@]}" >/dev/null
setup_times=() checked_times=() plain_times=() paced_times=() chunks=0
for round in $(seq 1 "$rounds"); do
    read -r _ t chunks < <(run setup "$dest" "${setup_args[@]}")
    setup_times+=("$t")
    read -r _ k _ < <(run checked "$dest" "${setup_args[@]}")
    checked_times+=("$k")
    read -r _ p _ < <(run plain "$dest" "${plain_args[@]}")
    plain_times+=("$p")
    read -r _ q _ < <(run paced "$dest" "${plain_args[@]}")
    paced_times+=("$q")
    echo "round $round: setup $t s, with the kit's check $k s, plain $p s, plain with the pauses $q s"
done
read -r _ pause _ < <(run pause "$chunks")
rm -rf "$bench_root/dest"

median() { printf '%s\n' "$@" | sort -g | awk '{a[NR]=$1} END {print (NR % 2) ? a[(NR+1)/2] : (a[NR/2]+a[NR/2+1])/2}'; }
awk -v s="$(median "${setup_times[@]}")" -v k="$(median "${checked_times[@]}")" -v p="$(median "${plain_times[@]}")" \
    -v q="$(median "${paced_times[@]}")" -v c="$chunks" -v w="$pause" '
BEGIN {
    nominal = c * 0.005
    net = s - nominal
    ratio = net / p
    printf "\n%-44s %10s\n", "", "seconds"
    printf "%-44s %10.3f\n", "setup copy (median)", s
    printf "%-44s %10.3f\n", "chunks x 5 ms (" c " chunks)", nominal
    printf "%-44s %10.3f\n", "setup minus the pauses", net
    printf "%-44s %10.3f\n", "plain copy (median)", p
    printf "%-44s %10.2f\n", "ratio (setup - pauses) / plain", ratio
    printf "%-44s %10s\n", "within 1.1x", (ratio <= 1.1 ? "yes" : "no")
    printf "\n%-44s %10.3f\n", "setup copy with the kit check (median)", k
    printf "%-44s %10.3f\n", "cost of the check (checked - setup)", k - s
    printf "%-44s %10.3f\n", "ratio checked / setup", k / s
    printf "\n%-44s %10.3f\n", c " pauses measured alone", w
    printf "%-44s %10.3f\n", "plain copy with the pauses (median)", q
    printf "%-44s %10.3f\n", "plain copy with the pauses, minus them", q - nominal
    printf "%-44s %10.2f\n", "ratio setup / plain copy with the pauses", s / q
    printf "%-44s %10.2f\n", "ratio of their copying (pauses taken out)", net / (q - nominal)
}'
