#!/usr/bin/env bash
# The uninstall as a player uses it, on an installation made for it: the
# game's files beside the launcher, the desktop shortcut and the Start menu
# group with its links in the Wine prefix's own user folders.
#   check_uninstall.sh VEXRUN.exe STANDIN_VEX.exe REFERENCE_DIR SCRATCH_DIR
# - "no" returns to the main page and deletes nothing;
# - "yes" (saved games kept, as the page offers) deletes the game's files
#   but the saved games, the shortcut, the links and the group, and says
#   where the saved games stay; "done" closes the launcher, and its batch,
#   in the temporary folder, then removes the launcher and itself; the
#   folder stays with the saved games;
# - "keep my saved games" unticked, "yes" deletes them too, and the batch
#   removes the folder, left empty;
# - a file that is not the game's stays, and so does its folder;
# - a file of the batch's name that the player has stays as it is;
# - while the game runs, its program stays: the page says so, and the
#   launcher, the shortcuts and the folder stay; after the game has ended,
#   "retry" removes everything;
# - on a read-only medium nothing can be removed: the page says so, and no
#   batch starts (needs root to mount it; skipped otherwise);
# - a second launcher while one runs says so and ends with 1;
# - started with "1" from another folder, the launcher logs the run, each
#   deletion included, to vexrun.log there, and ends without a leak.
set -u
exe=$1 game=$2 reference=$3 scratch=$4
# shellcheck source=launcher.sh
source "$(dirname "$0")/launcher.sh"

# What the uninstall removes: the game's files in the installation folder,
# the desktop shortcut, and the group's links in the Start menu's programs.
game_files=(vex.exe fmod.dll vex.pak vex.mp3 vex.ini readme.txt vex.hof vex.sav vex.log vexrun.log)
shortcut=vexmoor95.lnk
group=Vexmoor95
group_links=(vexmoor95.lnk config.lnk uninstall.lnk readme.lnk website.url)
saves=(vex.sav vex.hof)
batch=_deltmp.bat

if ! desktop=$(vexrun_shell_folder Desktop) || [ ! -d "$desktop" ]; then
    echo "FAIL: no desktop folder in the Wine prefix"; exit 1
fi
if ! temp=$(vexrun_temp_folder) || ! mkdir -p "$temp"; then
    echo "FAIL: no temporary folder in the Wine prefix"; exit 1
fi
if ! programs=$(vexrun_shell_folder Programs) || ! mkdir -p "$programs"; then
    echo "FAIL: no Start menu in the Wine prefix"; exit 1
fi

# install FOLDER [FILE...]: the launcher, the game's files and these, the
# shortcut and the group.
install() {
    local folder=$1 link
    shift
    vexrun_install "$folder" "${game_files[@]}" "$@" || return 1
    rm -rf "${desktop:?}/$shortcut" "${programs:?}/$group" "${temp:?}/$batch"
    echo "$shortcut" >"$desktop/$shortcut"
    mkdir -p "$programs/$group"
    for link in "${group_links[@]}"; do echo "$link" >"$programs/$group/$link"; done
}

# installed FOLDER WHEN: every file of the installation is still there, but
# for vexrun.log: a launcher started in its folder deletes its old log at
# every start.
installed() {
    local folder=$1 when=$2 path
    for path in "$folder/vexrun.exe" "${game_files[@]/#/$folder/}" "$desktop/$shortcut" \
                "${group_links[@]/#/$programs/$group/}"; do
        [ "$path" = "$folder/vexrun.log" ] || [ -f "$path" ] || fail "$when: $path is gone"
    done
}

# uninstalled FOLDER WHEN [FILE...]: the uninstall left only the launcher
# of the installation (and the files named after WHEN).
uninstalled() {
    local folder=$1 when=$2 path
    shift 2
    for path in "${game_files[@]/#/$folder/}" "$desktop/$shortcut" "$programs/$group"; do
        case " $* " in *" ${path##*/} "*) continue ;; esac
        [ ! -e "$path" ] || fail "$when: $path is still there"
    done
    [ -f "$folder/vexrun.exe" ] || fail "$when: the running launcher is gone"
    for path in "$@"; do
        [ -f "$folder/$path" ] || fail "$when: $folder/$path, not the game's, is gone"
    done
}

# gone PATH WHAT: the path disappears within a bounded time (the batch
# retries about once a second while the launcher's file is still in use).
gone() {
    local i
    for ((i = 0; i < 600; i++)); do
        [ -e "$1" ] || break
        sleep 0.1
    done
    [ ! -e "$1" ] || fail "$2: $1 is still there"
}

# end_game: the held stand-in game of the running case ends (killed, and
# killed hard if it does not go in a bounded time).
end_game() {
    local i
    kill "$game_pid" 2>/dev/null
    for ((i = 0; i < 100; i++)); do
        kill -0 "$game_pid" 2>/dev/null || break
        sleep 0.1
    done
    kill -9 "$game_pid" 2>/dev/null
    wait "$game_pid" 2>/dev/null
    for ((i = 0; i < 50; i++)); do
        pgrep -f "$folder/vex.exe" >/dev/null || break
        sleep 0.1
    done
}

# uninstall_with_yes [keep]: the uninstall page's "yes" with the saved games
# kept ("keep", the page's own choice) or not (the box unticked first), and
# the page of its result.
uninstall_with_yes() {
    if [ "${1:-}" = keep ]; then
        vexrun_click yes
        vexrun_page_around uninstall-kept 188 240
    else
        vexrun_click keep
        vexrun_click yes
        vexrun_page uninstall-done
    fi
}

echo "--- no keeps everything"
folder="$scratch/no/Vexmoor95"
install "$folder" && cd "$folder" || exit 1
if vexrun_start "$folder" uninstall; then
    vexrun_click no
    vexrun_page main
    vexrun_click Q
    vexrun_ends "a click on Q"
    installed "$folder" "no"
else
    fail "vexrun.exe uninstall opened no dialog"
fi

echo "--- yes keeps the saved games, done removes the launcher; the folder stays with the saves"
folder="$scratch/yes/Vexmoor95"
install "$folder" && cd "$folder" || exit 1
if vexrun_start "$folder" uninstall; then
    uninstall_with_yes keep
    updating || uninstalled "$folder" "yes" "${saves[@]}"
    vexrun_click "done"
    vexrun_ends "a click on done"
    cd "$scratch" || exit 1
    updating || gone "$folder/vexrun.exe" "done"
    gone "$temp/$batch" "done"
    [ "$(ls -A "$folder" 2>&1 | sort | tr '\n' ' ')" = "vex.hof vex.sav " ] ||
        fail "done: the folder holds: $(ls -A "$folder" 2>&1 | tr '\n' ' ')"
else
    fail "vexrun.exe uninstall opened no dialog"
fi

echo "--- yes with the saved games unticked removes the game, done the launcher and its folder"
folder="$scratch/all/Vexmoor95"
install "$folder" && cd "$folder" || exit 1
if vexrun_start "$folder" uninstall; then
    uninstall_with_yes
    updating || uninstalled "$folder" "yes"
    vexrun_click "done"
    vexrun_ends "a click on done"
    cd "$scratch" || exit 1
    updating || gone "$folder" "done"
    gone "$temp/$batch" "done"
else
    fail "vexrun.exe uninstall opened no dialog"
fi

echo "--- while the game runs its program stays, and retry removes it once the game has ended"
folder="$scratch/running/Vexmoor95"
install "$folder" && cp "$game" "$folder/vex.exe" && cd "$folder" || exit 1
# The stand-in game, held running: no window, no input to end it by mistake.
"$VEX_GUI_ROOT/scripts/wine-run" "$folder/vex.exe" --hold </dev/null >/dev/null 2>&1 &
game_pid=$!
# The game runs once its program is loaded.
for ((i = 0; i < 100; i++)); do
    pgrep -f "$folder/vex.exe" >/dev/null && break
    sleep 0.1
done
sleep 2
if ! kill -0 "$game_pid" 2>/dev/null; then
    fail "the game did not start"
elif vexrun_start "$folder" uninstall; then
    vexrun_click yes
    vexrun_page_around uninstall-running 220 260
    if ! updating; then
        [ -f "$folder/vex.exe" ] || fail "running: the running game's program was deleted"
        [ ! -e "$folder/vex.pak" ] || fail "running: vex.pak is still there"
        [ -f "$desktop/$shortcut" ] && [ -d "$programs/$group" ] ||
            fail "running: the shortcuts went while the game stays"
    fi
    # The game ends.
    end_game
    vexrun_click retry
    vexrun_page_around uninstall-kept 188 240
    updating || uninstalled "$folder" "retry" "${saves[@]}"
    vexrun_click "done"
    vexrun_ends "a click on done"
    cd "$scratch" || exit 1
    updating || gone "$folder/vexrun.exe" "done after retry"
else
    fail "vexrun.exe uninstall opened no dialog beside the game"
fi
end_game

echo "--- on a read-only medium nothing can be removed, the page says so and no batch starts"
if [ "$(id -u)" = 0 ]; then
    medium="$scratch/readonly"
    mkdir -p "$medium"
    if mount -t tmpfs -o size=4m tmpfs "$medium"; then
        folder="$medium/Vexmoor95"
        install "$folder" && mount -o remount,ro "$medium" && cd "$folder" || fail "no read-only installation"
        if vexrun_start "$folder" uninstall; then
            vexrun_click yes
            vexrun_page_around uninstall-readonly 220 260
            vexrun_click "done"
            vexrun_ends "a click on done"
            cd "$scratch" || exit 1
            updating || installed "$folder" "read-only"
            [ ! -e "$temp/$batch" ] || fail "read-only: a batch was written"
        else
            fail "vexrun.exe uninstall opened no dialog on the read-only medium"
        fi
        cd "$scratch" && umount "$medium"
    else
        fail "no tmpfs for the read-only medium"
    fi
else
    echo "not root: no read-only medium can be mounted; the case is skipped"
fi

if updating; then finish; fi

echo "--- a file that is not the game's keeps its folder"
folder="$scratch/foreign/Vexmoor95"
install "$folder" notes.txt && cd "$folder" || exit 1
if vexrun_start "$folder" uninstall; then
    uninstall_with_yes
    uninstalled "$folder" "yes" notes.txt
    vexrun_click "done"
    vexrun_ends "a click on done"
    cd "$scratch" || exit 1
    gone "$folder/vexrun.exe" "done"
    gone "$temp/$batch" "done"
    [ "$(ls -A "$folder" 2>&1)" = notes.txt ] || fail "done: the folder holds: $(ls -A "$folder" 2>&1 | tr "\n" " ")"
else
    fail "vexrun.exe uninstall opened no dialog"
fi

echo "--- a file of the batch's name that the player has stays as it is"
folder="$scratch/own-batch/Vexmoor95"
install "$folder" && cd "$folder" || exit 1
echo "the player's own" >"$temp/$batch"
if vexrun_start "$folder" uninstall; then
    uninstall_with_yes
    vexrun_click "done"
    vexrun_ends "a click on done"
    cd "$scratch" || exit 1
    gone "$folder" "done"
    [ "$(cat "$temp/$batch" 2>&1)" = "the player's own" ] || fail "the player's $batch was changed"
    gone "$temp/_deltmp1.bat" "done"
else
    fail "vexrun.exe uninstall opened no dialog"
fi
rm -f "${temp:?}/$batch"

echo "--- a second launcher while one runs says so and ends with 1"
folder="$scratch/second/Vexmoor95"
install "$folder" && cd "$folder" || exit 1
if vexrun_start "$folder" uninstall; then
    first_pid=$VEX_GUI_PID
    vex_gui_start "$folder/vexrun.exe" uninstall
    if box=$(vexrun_box); then
        vex_gui_shot "$box" "$scratch/second-launcher-box.png"
        vex_gui_box_key "$box" Return
        vex_gui_wait_exit 30
        status=$?
        [ "$status" = 1 ] || fail "the second launcher ended with $status, expected 1"
    else
        fail "the second launcher said nothing"
        vex_gui_wait_exit 1
    fi
    VEX_GUI_PID=$first_pid
    installed "$folder" "a second launcher"
    vexrun_click Q
    vexrun_ends "a click on Q"
else
    fail "vexrun.exe uninstall opened no dialog"
fi

echo "--- 1 logs the uninstall"
folder="$scratch/log/Vexmoor95"
here_folder="$scratch/log/started-here"
log="$here_folder/vexrun.log"
install "$folder" && mkdir -p "$here_folder" && cd "$here_folder" || exit 1
if vexrun_start "$folder" 1; then
    vexrun_click uninstall
    vexrun_page uninstall
    uninstall_with_yes
    vexrun_click "done"
    vexrun_ends "a click on done"
    cd "$scratch" || exit 1
    gone "$folder" "done"
    gone "$temp/$batch" "done"

    # The Windows form of a path, as a pattern that matches it literally.
    windows() { local path; path=$("$VEX_WINE64" winepath -w "$1" 2>/dev/null | tr -d '\r'); echo "${path//\\/\\\\}"; }
    deleted=()
    for path in "${game_files[@]/#/$folder/}" "$desktop/$shortcut" "${group_links[@]/#/$programs/$group/}" \
                "$programs/$group"; do
        deleted+=("deleting $(windows "$path") ... ok")
    done
    dash42=$(printf -- '-%.0s' $(seq 42))
    dash70=$(printf -- '-%.0s' $(seq 70))
    expected=(
        "$dash42"
        "| KOLT DEBUG INIT  ( _RELEASE )          |"
        "$dash42"
        "REPLICATORS OK: registered=12"
        "\"VexRun v0.41b\" $(windows "$folder/vexrun.exe")"
        "INIT WUIResource."
        "Main loop start."
        "${deleted[@]}"
        "Main loop finished."
        "DONE WUIResource."
        "$dash70"
        "MEMORY REPORT  (* Kb used)"
        "$dash70"
        "$dash42"
        "| KOLT DEBUG DONE                        |"
        "$dash42"
    )
    if [ -f "$log" ]; then
        mapfile -t lines < <(tr -d '\r' <"$log")
        for i in "${!expected[@]}"; do
            # shellcheck disable=SC2053  # the expected lines are glob patterns
            [[ "${lines[$i]:-}" == ${expected[$i]} ]] ||
                { fail "$log: line $((i + 1)) is '${lines[$i]:-}', expected '${expected[$i]}'"; break; }
        done
        [ "${#lines[@]}" -eq "${#expected[@]}" ] || fail "$log has ${#lines[@]} lines, expected ${#expected[@]}"
        grep -q "MEMORY LEAKS DETECTED" "$log" && fail "$log reports leaks"
        [ "$failures" -eq 0 ] || { echo "--- $log"; cat "$log"; }
    else
        fail "vexrun.exe 1 wrote no $log"
    fi
else
    fail "vexrun.exe 1 opened no dialog"
fi
finish
