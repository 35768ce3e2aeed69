#!/usr/bin/env bash
# The main job: builds the launcher for Windows, starts "vexrun.exe 1" under
# Wine in build/run and shows the log it wrote.
# The shipped programs are 32-bit; on a machine whose kernel cannot run 32-bit
# programs the same sources are built and started as 64-bit programs.
set -eu
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"

bash scripts/install-deps.sh
source scripts/wine-env.sh
trap 'vex_wine_stop' EXIT

preset=win32
if ! vex_can_run_win32; then
    echo "run: this machine cannot run 32-bit programs; using the 64-bit Windows build" >&2
    preset=win64
fi
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" -j "$(nproc)" --target vexrun

rundir="$root/build/run"
mkdir -p "$rundir"
cd "$rundir"
rm -f vexrun.log
echo "run: starting vexrun.exe 1 in $rundir"
"$root/scripts/wine-run" "$root/build/$preset/VexRun/vexrun.exe" 1 >/dev/null
echo "--- $rundir/vexrun.log"
cat vexrun.log
