#!/usr/bin/env bash
# The main job: builds the launcher for Windows, starts "vexrun.exe 1" under
# Wine in build/run, closes its dialog with a click on "Q" and shows the log
# it wrote. Without a display of its own (an Xvfb one is started) it saves a
# picture of the open dialog as build/run/vexrun.png.
# The shipped programs are 32-bit; on a machine whose kernel cannot run 32-bit
# programs the same sources are built and started as 64-bit programs.
set -eu
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"

bash scripts/install-deps.sh
had_display=${DISPLAY:-}
source scripts/wine-env.sh
source scripts/wine-gui.sh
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
rm -f vexrun.log vexrun.png
echo "run: starting vexrun.exe 1 in $rundir"
vex_gui_start "$root/build/$preset/VexRun/vexrun.exe" 1
window=$(vex_gui_window vexrun.exe)
sleep 0.5   # the first paint
if [ -z "$had_display" ]; then
    vex_gui_shot "$window" vexrun.png
    echo "run: the open dialog: $rundir/vexrun.png"
fi
echo "run: closing the dialog with its Q button"
vex_gui_click "$window" 380 17
vex_gui_wait_exit 30
echo "--- $rundir/vexrun.log"
cat vexrun.log
