# Sourced by the tests and by scripts/run.sh that use the programs as a player
# does: start a Windows program under Wine, find its window on the X display,
# click into it, take its picture. Needs wine-env.sh's environment (DISPLAY,
# WINEPREFIX) and xdotool and ImageMagick's import.
#
# Windows are found by their X class, which Wine sets to the program's file
# name ("vexrun.exe"). Coordinates given to vex_gui_click are client
# coordinates of the dialog: the toolkit's dialogs have no frame, so they are
# the window's own.

VEX_GUI_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

# vex_gui_start PROGRAM.exe [ARGUMENTS...]: starts it in the background with no
# inherited output; the process id lands in VEX_GUI_PID.
vex_gui_start() {
    "$VEX_GUI_ROOT/scripts/wine-run" "$@" </dev/null >/dev/null 2>&1 &
    VEX_GUI_PID=$!
}

# vex_gui_window CLASS [SECONDS]: prints the id of the visible window of that
# X class once it is there and mapped; fails after SECONDS (default 30).
vex_gui_window() {
    local class=$1 seconds=${2:-30} id i
    for ((i = 0; i < seconds * 10; i++)); do
        id=$(xdotool search --onlyvisible --classname "^$class\$" 2>/dev/null | tail -n 1)
        if [ -n "$id" ]; then
            echo "$id"
            return 0
        fi
        sleep 0.1
    done
    echo "wine-gui: no visible window of class $class after ${seconds}s" >&2
    return 1
}

# vex_gui_click WINDOW X Y: moves the pointer to the client point and clicks
# the left button, with a short pause for the program to take each event.
vex_gui_click() {
    xdotool mousemove --window "$1" "$2" "$3"
    sleep 0.2
    xdotool mousedown 1
    sleep 0.1
    xdotool mouseup 1
    sleep 0.3
}

# vex_gui_box_key BOX KEY: answers a message box with a key sent to it.
# The box closes on the key's press, so its release reaches no window of
# Wine's and Wine goes on holding the key down: a later dialog of any
# program then saw it pressed (a folder browser that took "OK" on opening).
# The key is released once more through the display, where Wine sees it.
vex_gui_box_key() {
    xdotool key --window "$1" "$2"
    sleep 0.3
    xdotool keyup "$2"
}

# vex_gui_shot WINDOW FILE.png: the window's picture as it is on the screen.
# A picture taken while the window goes away can leave import holding the
# display (seen once, the whole display frozen): it is given 20 seconds.
vex_gui_shot() {
    timeout 20 import -window "$1" "$2"
}

# vex_gui_painted WINDOW [SECONDS]: waits until the window's picture holds
# more than a blank's colours (a window Wine has mapped but its program has
# not yet drawn is one colour); fails after SECONDS (default 30).
vex_gui_painted() {
    local id=$1 seconds=${2:-30} i colours
    for ((i = 0; i < seconds * 10; i++)); do
        colours=$(timeout 20 import -window "$id" -format '%k' info: 2>/dev/null)
        [ "${colours:-0}" -gt 2 ] && return 0
        sleep 0.1
    done
    echo "wine-gui: window $id still blank after ${seconds}s" >&2
    return 1
}

# vex_gui_wait_exit [SECONDS]: waits for VEX_GUI_PID to end (default 30 s);
# its exit status, or 124 after killing it when it does not end in time.
vex_gui_wait_exit() {
    local seconds=${1:-30} i
    for ((i = 0; i < seconds * 10; i++)); do
        if ! kill -0 "$VEX_GUI_PID" 2>/dev/null; then
            wait "$VEX_GUI_PID"
            return $?
        fi
        sleep 0.1
    done
    kill "$VEX_GUI_PID" 2>/dev/null
    wait "$VEX_GUI_PID" 2>/dev/null
    return 124
}
