#!/usr/bin/env bash
# The copy benchmark: the setup's copy against a plain copy of the same kit,
# under Wine, and pictures of the setup's page at two moments of a copy.
#   bash bench/copy.sh [--size MB] [--rounds N] [--preset win32|win64]
#                      [--before REVISION] [--no-pictures]
# Builds copybench.exe (-j2) in build/win32, or in build/win64 on a machine
# that cannot start 32-bit programs (or in the tree --preset names), writes
# a kit of MB megabytes (default 500; 1024 for a 1 GB kit) over the game's
# seven files in the proportions of their progress weights into the Wine
# prefix's drive C, runs one warm-up and then N rounds (default 3) of each
# copy alternately, each into a fresh destination on the same drive, and
# prints the medians of their wall and processor times:
#   setup    the setup's "AppCopyFiles" with progress functions that do
#            nothing (the copy's own cost: reading, writing, the CRC, the
#            reports to the script)
#   checked  the same with the kit's list of sizes and CRCs, as the setup
#            copies
#   page     checked, from a shown page whose progress functions set the
#            bar and repaint it when its width changes, as the setup's do
#   plain    ReadFile/WriteFile of the same files, nothing else, in pieces
#            of 100 KB, 1 MB and 4 MB; the best of them is "the plain copy"
# and the ratios of setup, checked and page to the plain copy.
# --before REVISION also builds copybench from that revision of the
# repository (exported into build/bench-before, kept for the next run of
# the same revision) and runs its setup and checked copies in each round
# beside this tree's, to compare a change.
# Then, unless --no-pictures, it builds the setup for this kit
# (vexsetup_benchkit), starts it from the kit on the display and takes it
# to its copy page twice: once to time its copy as the player sees it
# (painting and all, watched from outside), once to take two pictures of
# the page while it copies (a tenth of a second after vex.pak and after
# vex.mp3 begin), saved in build/bench/copy-bar-1.png and copy-bar-2.png,
# with the bar's end in each (a kit of a gigabyte keeps the copy long
# enough to catch each file). It installs into the prefix's C:\Vexmoor95,
# as the setup's tests do: run it while they do not. The kit and the
# destinations are removed at the end.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
size_mb=500
rounds=3
preset=
before=
pictures=1
while [ $# -gt 0 ]; do
    case "$1" in
        --size) size_mb="$2"; shift 2 ;;
        --rounds) rounds="$2"; shift 2 ;;
        --preset) preset="$2"; shift 2 ;;
        --before) before="$2"; shift 2 ;;
        --no-pictures) pictures=0; shift ;;
        -h|--help) awk 'NR > 1 && !/^#/ {exit} NR > 1 {print}' "$0"; exit 0 ;;
        *) echo "copy.sh: unknown argument $1" >&2; exit 2 ;;
    esac
done

cd "$root"
# shellcheck source=../scripts/wine-env.sh
source scripts/wine-env.sh
# shellcheck source=../scripts/wine-gui.sh
source scripts/wine-gui.sh
if [ -z "$preset" ]; then
    preset=win32
    vex_can_run_win32 || preset=win64
fi

# build_copybench SOURCE_TREE: builds copybench in the preset's tree of that
# checkout and prints the program's path.
build_copybench() {
    local tree="$1/build/$preset"
    [ -f "$tree/CMakeCache.txt" ] || (cd "$1" && cmake --preset "$preset" >/dev/null)
    cmake --build "$tree" --target copybench -j2 >/dev/null
    echo "$tree/bench/copybench.exe"
}

bench_root="$WINEPREFIX/drive_c/vexbench"
kit="$bench_root/kit"
setup_dest="$WINEPREFIX/drive_c/Vexmoor95"
setup_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Vexmoor95'
cleanup() {
    if [ -n "${VEX_GUI_PID:-}" ]; then kill "$VEX_GUI_PID" 2>/dev/null || true; fi
    rm -rf "$bench_root"
    if [ "$pictures" = 1 ]; then rm -rf "$setup_dest"; fi
    vex_wine_stop
}
trap cleanup EXIT

# Room for the kit, one destination and the setup's, with a margin.
free_mb=$(df -Pm "$(dirname "$WINEPREFIX")" | awk 'NR==2 {print $4}')
if [ "$free_mb" -lt $((size_mb * 3 + 1024)) ]; then
    echo "copy.sh: $free_mb MB free, not enough for a $size_mb MB kit (use --size)" >&2
    exit 1
fi

exe=$(build_copybench "$root")
before_exe=
if [ -n "$before" ]; then
    # Exported once per revision; its tree is kept for the next run.
    before_src="$root/build/bench-before"
    revision=$(git -C "$root" rev-parse --verify "$before^{commit}")
    if [ "$(cat "$before_src/.revision" 2>/dev/null)" != "$revision" ]; then
        rm -rf "$before_src" && mkdir -p "$before_src"
        git -C "$root" archive "$revision" | tar -x -C "$before_src"
        echo "$revision" >"$before_src/.revision"
    fi
    before_exe=$(build_copybench "$before_src")
fi

names=(vex.exe fmod.dll vex.pak vex.mp3 vexrun.exe vex.ini readme.txt)
weights=(27 5 116 178 20 2 2)
total=$((size_mb * 1000 * 1000))
rm -rf "$bench_root"
mkdir -p "$kit"
cp "$exe" "$kit/copybench.exe"
[ -z "$before_exe" ] || cp "$before_exe" "$kit/copybench-before.exe"
setup_args=() plain_args=()
for i in "${!names[@]}"; do
    bytes=$((total * weights[i] / 350))
    head -c "$bytes" /dev/urandom >"$kit/${names[i]}"
    setup_args+=("${names[i]}" "${weights[i]}")
    plain_args+=("${names[i]}")
done
dest='C:\vexbench\dest'

# One copy: prints "<mode> <seconds> <steps> <processor seconds> <paints>"
# (the processor seconds and paints empty from an older copybench).
run() {
    local program=$1
    shift
    rm -rf "$bench_root/dest"
    sync
    "$root/scripts/wine-run" "$kit/$program" "$@" | tr -d '\r'
}

# The copies of a round, by their names in the table: program and arguments.
declare -A copies=(
    [setup]="copybench.exe setup" [checked]="copybench.exe checked" [page]="copybench.exe page"
    [plain-100k]="copybench.exe plain 100000" [plain-1m]="copybench.exe plain 1000000"
    [plain-4m]="copybench.exe plain 4000000"
)
order=(setup checked page plain-100k plain-1m plain-4m)
if [ -n "$before_exe" ]; then
    copies[before-setup]="copybench-before.exe setup"
    copies[before-checked]="copybench-before.exe checked"
    order+=(before-setup before-checked)
fi

# run_copy NAME: one copy of the table.
run_copy() {
    local program mode rest
    read -r program mode rest <<<"${copies[$1]}"
    case "$mode" in
        plain) run "$program" plain "$dest" "$rest" "${plain_args[@]}" ;;
        *) run "$program" "$mode" "$dest" "${setup_args[@]}" ;;
    esac
}

read -r _ step _ piece _ frame _ idle < <(run copybench.exe info)
echo "kit: $size_mb MB in ${#names[@]} files, $rounds rounds after one warm-up, $(nproc) CPUs, $preset," \
     "load average $(cut -d' ' -f1-3 /proc/loadavg)"
echo "the setup copies in pieces of $piece bytes, reports the bar every $step bytes and lets its page paint" \
     "at most every $frame ms when it changed, at least every $idle ms${before:+; before: $before}"
for name in "${order[@]}"; do run_copy "$name" >/dev/null; done
declare -A wall cpu paints
steps=0
for round in $(seq 1 "$rounds"); do
    line="round $round:"
    # Each round starts one copy further on, so that no copy always
    # follows the same one (here the copy right after the older revision's
    # minute-long ones ran slower, round after round).
    for ((k = 0; k < ${#order[@]}; k++)); do
        name=${order[(k + round - 1) % ${#order[@]}]}
        read -r _ w s c p < <(run_copy "$name")
        wall[$name]+=" $w" cpu[$name]+=" ${c:--}" paints[$name]+=" ${p:--}"
        steps=$s
        line+=" $name $w s"
    done
    echo "$line"
done
echo "load average after: $(cut -d' ' -f1-3 /proc/loadavg)"

# median FIGURE...: "-" (a figure an older copybench does not give) left out.
median() {
    printf '%s\n' "$@" | awk '$1 != "-"' | sort -g |
        awk '{a[NR]=$1} END {if (!NR) print "-"; else print (NR % 2) ? a[(NR+1)/2] : (a[NR/2]+a[NR/2+1])/2}'
}
table=
for name in "${order[@]}"; do
    # shellcheck disable=SC2086  # the lists split into their figures
    table+="$name $(median ${wall[$name]}) $(median ${cpu[$name]}) $(median ${paints[$name]})"$'\n'
done
printf '%s' "$table" | awk -v steps="$steps" '
{ name[NR] = $1; wall[$1] = $2; cpu[$1] = $3; paints[$1] = $4 }
END {
    best = ""
    for (i = 1; i <= NR; i++)
        if (name[i] ~ /^plain/ && (best == "" || wall[name[i]] < wall[best])) best = name[i]
    printf "\n%-16s %12s %12s %8s %10s\n", "median of", "seconds", "processor s", "paints", "/ plain"
    for (i = 1; i <= NR; i++) {
        n = name[i]
        printf "%-16s %12.3f %12s %8s %10.2f\n", n, wall[n], cpu[n], paints[n], wall[n] / wall[best]
    }
    printf "\nthe plain copy: %s (%s steps of the bar in the kit)\n", best, steps
    printf "setup / plain %.2f, checked / plain %.2f, page / plain %.2f: within 1.1x: %s\n",
           wall["setup"] / wall[best], wall["checked"] / wall[best], wall["page"] / wall[best],
           (wall["checked"] / wall[best] <= 1.1 ? "yes" : "no")
    if ("before-checked" in wall)
        printf "before / after: setup %.2f, checked %.2f\n",
               wall["before-setup"] / wall["setup"], wall["before-checked"] / wall["checked"]
}'
rm -rf "$bench_root/dest"

[ "$pictures" = 1 ] || exit 0

# --- Pictures of the page -----------------------------------------------------------------------

# bar_end PICTURE: the last column of the bar in its middle row (y 170):
# the run of pixels from x 24 on that are red well above green and blue,
# as the setup's tests read it.
bar_end() {
    convert "$1" -crop 400x1+0+170 +repage -depth 8 txt:- |
        awk -F'[,:() ]+' 'NR > 1 && $1 >= 24 { if (!($3 > $4 + 60 && $3 > $5 + 60)) exit; last = $1 }
                          END { print last + 0 }'
}

# wait_for FILE [SECONDS]: polls every 10 ms until the file is there.
wait_for() {
    local i
    for ((i = 0; i < ${2:-60} * 100; i++)); do
        [ -e "$1" ] && return 0
        sleep 0.01
    done
    return 1
}

# setup_copy [PICTURE...]: starts the setup from the kit, goes to its copy
# page and lets it copy into C:\Vexmoor95, then closes it and removes what
# it installed. Without pictures it prints the copy's seconds, from its
# first part to its last file in place, watched from outside (every 5 ms).
# With pictures it takes them a tenth of a second after vex.pak and
# vex.mp3 begin (away from the moment a new name comes up).
setup_copy() {
    local window watcher i part shots=("$@")
    rm -rf "$setup_dest"
    vex_wine_tool reg delete "$setup_key" /f >/dev/null || true
    cd "$kit"   # the setup's current folder, where it would write its log
    vex_gui_start "$kit/vexsetup.exe"
    cd "$root"
    window=$(vex_gui_window vexsetup.exe)
    vex_gui_painted "$window" >/dev/null
    sleep 0.5
    vex_gui_click "$window" 66 368   # the about page's "next"
    sleep 0.5
    # The path page's "next" starts the copy as the button is released.
    xdotool mousemove --window "$window" 66 368
    sleep 0.2
    xdotool mousedown 1
    sleep 0.1
    if [ $# -eq 0 ]; then
        (
            end=$((SECONDS + 300))
            while [ ! -e "$setup_dest/vexrun.exe.part" ] && [ "$SECONDS" -lt "$end" ]; do :; done
            start=$(date +%s.%N)
            while [ ! -e "$setup_dest/readme.txt" ] && [ "$SECONDS" -lt "$end" ]; do sleep 0.005; done
            awk -v a="$start" -v b="$(date +%s.%N)" 'BEGIN {printf "%.2f\n", b - a}'
        ) &
        watcher=$!
        xdotool mouseup 1
        wait "$watcher"
    else
        xdotool mouseup 1
        part=(vex.pak.part vex.mp3.part)
        for i in 0 1; do
            wait_for "$setup_dest/${part[i]}" || { echo "copy.sh: the setup never wrote ${part[i]}" >&2; return 1; }
            sleep 0.1
            vex_gui_shot "$window" "$root/${shots[i]}"
        done
    fi
    wait_for "$setup_dest/readme.txt" 300 || { echo "copy.sh: the setup's copy did not end" >&2; return 1; }
    sleep 0.5
    vex_gui_click "$window" 380 17   # "Q"
    vex_gui_wait_exit 30 || true
    rm -rf "$setup_dest"
    vex_wine_tool reg delete "$setup_key" /f >/dev/null || true
}

# The setup for this kit: its list of sizes and CRCs, then the program.
benchkit="$root/build/$preset/bench/benchkit"
mkdir -p "$benchkit"
"$root/scripts/wine-run" "$kit/copybench.exe" kitsums 'C:\vexbench\kit\kitsums.gs' "${plain_args[@]}"
cmp -s "$kit/kitsums.gs" "$benchkit/kitsums.gs" || cp "$kit/kitsums.gs" "$benchkit/kitsums.gs"
cmake --build "build/$preset" --target vexsetup_benchkit -j2 >/dev/null
cp "build/$preset/bench/vexsetup_benchkit.exe" "$kit/vexsetup.exe"

# shellcheck disable=SC2086  # the list splits into its figures
checked=$(median ${wall[checked]})
echo
echo "the setup on its page (vexsetup_benchkit), from the first part to the last file in place:" \
     "$(setup_copy) s (checked: $checked s)"
mkdir -p build/bench
shots=(build/bench/copy-bar-1.png build/bench/copy-bar-2.png)
rm -f "${shots[@]}"
setup_copy "${shots[@]}"
for i in 0 1; do
    echo "picture $((i + 1)), a tenth of a second after ${names[2 + i]} began: ${shots[i]}" \
         "(the bar ends at x $(bar_end "${shots[i]}"))"
done
