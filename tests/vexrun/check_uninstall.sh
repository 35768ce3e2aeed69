#!/usr/bin/env bash
# The uninstall as a player uses it, on an installation made for it: the
# game's files beside the launcher, the desktop shortcut and the Start menu
# group with its links in the Wine prefix's own user folders.
#   check_uninstall.sh VEXRUN.exe REFERENCE_DIR SCRATCH_DIR
# - "no" returns to the main page and deletes nothing;
# - "yes" deletes the game's files, the shortcut, the links and the group,
#   and says so; "done" closes the launcher, and its batch then removes the
#   launcher and the folder, left empty, and itself;
# - a file that is not the game's stays, and so does its folder (only the
#   launcher goes);
# - started with "1" from another folder, the launcher logs the run, each
#   deletion included, to vexrun.log there, and ends without a leak.
set -u
exe=$1 reference=$2 scratch=$3
# shellcheck source=launcher.sh
source "$(dirname "$0")/launcher.sh"

# What the uninstall removes: the game's files in the installation folder,
# the desktop shortcut, and the group's links in the Start menu's programs.
game_files=(vex.exe fmod.dll vex.pak vex.mp3 vex.ini readme.txt vex.hof vex.sav vex.log vexrun.log)
shortcut=vexmoor95.lnk
group=Vexmoor95
group_links=(vexmoor95.lnk config.lnk uninstall.lnk readme.lnk website.lnk)
batch=_deltmp.bat

if ! desktop=$(vexrun_shell_folder Desktop) || [ ! -d "$desktop" ]; then
    echo "FAIL: no desktop folder in the Wine prefix"; exit 1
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
    rm -rf "${desktop:?}/$shortcut" "${programs:?}/$group" "${desktop:?}/$batch"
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

# uninstalled FOLDER WHEN: the uninstall left only the launcher of the
# installation (and the files named after WHEN).
uninstalled() {
    local folder=$1 when=$2 path
    shift 2
    for path in "${game_files[@]/#/$folder/}" "$desktop/$shortcut" "$programs/$group"; do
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

# uninstall_with_yes: the uninstall page's "yes", its result, then "done".
uninstall_with_yes() {
    vexrun_click yes
    vexrun_page uninstall-done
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

echo "--- yes removes the game, done removes the launcher and its folder"
folder="$scratch/yes/Vexmoor95"
install "$folder" && cd "$folder" || exit 1
if vexrun_start "$folder" uninstall; then
    uninstall_with_yes
    updating || uninstalled "$folder" "yes"
    vexrun_click "done"
    vexrun_ends "a click on done"
    cd "$scratch" || exit 1
    updating || gone "$folder" "done"
    gone "$desktop/$batch" "done"
else
    fail "vexrun.exe uninstall opened no dialog"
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
    gone "$desktop/$batch" "done"
    [ "$(ls -A "$folder" 2>&1)" = notes.txt ] || fail "done: the folder holds: $(ls -A "$folder" 2>&1 | tr "\n" " ")"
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
    gone "$desktop/$batch" "done"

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
