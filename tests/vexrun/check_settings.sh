#!/usr/bin/env bash
# The settings page and the game's settings file "vex.ini", as a player uses
# them: each case starts the launcher with "config" in a fresh installation
# folder (holding the settings file of the case, or none), clicks its way
# through, closes it with "Q" and reads the file back.
#   check_settings.sh VEXRUN.exe REFERENCE_DIR SCRATCH_DIR
#
# A case's steps, in order:
#   BUTTON                   a click on the button of that caption (the
#                            options by their names: windowed, scale,
#                            filter, screen)
#   see:CAPTION              the option's button shows the caption (its
#                            picture matches reference/caption/CAPTION.png;
#                            "_" stands for a space)
#   page:NAME                the window shows the page of reference/NAME.png
#   file:SECTION.KEY=VALUE   the settings file holds that value now
# and what the file must hold once the launcher has ended: SECTION.KEY=VALUE
# pairs ("~" stands for a space), and "every-key" for exactly the keys the
# launcher writes.
set -u
exe=$1 reference=$2 scratch=$3
# shellcheck source=launcher.sh
source "$(dirname "$0")/launcher.sh"

# The keys the launcher keeps, in its order, with their defaults.
video_defaults=(adapter=0 windowed=1 bpp=32 width=640 height=480 scale=2 filter=0 manual=0 refresh=0
                pfscr=PF_X8R8G8B8 pfz=PF_D16 pftexo=PF_X8R8G8B8 pftexa=PF_A8R8G8B8 pftext=PF_A8R8G8B8)
sound_defaults=(silent=0)

# Name | settings file before, its lines joined by ";" ("none": no file) |
# steps | what the file holds at the end.
cases=(
    "a missing file is created with every key and its default|none|
     see:windowed see:scale_x2 see:filter_off see:screen_640x480|
     every-key ${video_defaults[*]/#/VIDEO.} ${sound_defaults[*]/#/SOUND.}"

    "at 640 x 480 the scale steps x1, x2 and back to x1, and save writes it|none|
     scale see:scale_x1 scale see:scale_x2 scale see:scale_x1 file:VIDEO.scale=2 save page:main file:VIDEO.scale=1|
     VIDEO.scale=1 VIDEO.width=640 VIDEO.height=480"

    "at 320 x 200 the scale stays x1|[VIDEO];width=320;height=200;scale=1|
     see:screen_320x200 see:scale_x1 scale see:scale_x1 scale see:scale_x1 windowed see:full_screen save page:main|
     VIDEO.scale=1 VIDEO.width=320 VIDEO.height=200 VIDEO.windowed=0"

    "at 1024 x 768 the scale steps up to x3, then back to x1|[VIDEO];width=1024;height=768;scale=1|
     see:screen_1024x768 scale see:scale_x2 scale see:scale_x3 scale see:scale_x1 scale scale see:scale_x3 save|
     VIDEO.scale=3 VIDEO.width=1024 VIDEO.height=768"

    "the screen steps through every size and the scale falls back to what fits|none|
     screen see:screen_800x600 see:scale_x2 screen see:screen_1024x768 screen see:screen_1280x1024
     scale see:scale_x3 scale see:scale_x4 screen see:screen_320x200 see:scale_x1
     screen see:screen_640x400 scale see:scale_x2 screen see:screen_640x480 see:scale_x2
     screen see:screen_800x600 save page:main|
     VIDEO.width=800 VIDEO.height=600 VIDEO.scale=2"

    "at 1280 x 1024 the scale after x4 is x1|[VIDEO];width=1280;height=1024;scale=4|
     see:scale_x4 scale see:scale_x1 save|
     VIDEO.scale=1"

    "windowed and filter toggle, and the settings page shows what was saved|none|
     windowed see:full_screen filter see:filter_on save page:main file:VIDEO.windowed=0 file:VIDEO.filter=1
     config see:full_screen see:filter_on windowed see:windowed filter see:filter_off windowed see:full_screen save|
     VIDEO.windowed=0 VIDEO.filter=0"

    "back discards the changes|none|
     windowed scale filter screen see:full_screen see:scale_x1 see:filter_on see:screen_800x600 back page:main
     config see:windowed see:scale_x2 see:filter_off see:screen_640x480|
     VIDEO.windowed=1 VIDEO.scale=2 VIDEO.filter=0 VIDEO.width=640 VIDEO.height=480"

    "a file with 800 x 600 shows screen 800x600|[VIDEO];width=800;height=600;scale=2;windowed=0;filter=1|
     page:config-800x600 see:screen_800x600 see:full_screen see:filter_on see:scale_x2|
     VIDEO.width=800 VIDEO.height=600 VIDEO.windowed=0 VIDEO.filter=1 VIDEO.scale=2"

    "a size not in the list is shown and kept, one more step of the screen's cycle|[VIDEO];width=1000;height=700;scale=1|
     see:screen_1000x700 screen see:screen_320x200 screen screen screen screen screen see:screen_1280x1024
     screen see:screen_1000x700 back page:main|
     VIDEO.width=1000 VIDEO.height=700"

    "a size not in the list is saved as the size chosen|[VIDEO];width=1000;height=700;scale=1|
     screen see:screen_320x200 save|
     VIDEO.width=320 VIDEO.height=200"

    "a scale of 7 shows x1 and stays in the file until save|[VIDEO];scale=7|
     see:scale_x1 back config save|
     VIDEO.scale=1"

    "opening the page changes no value the player has, it only adds the keys missing|[VIDEO];width=1920;height=1080;windowed=-1;scale=7;bpp=abc|
     see:screen_1920x1080 see:full_screen see:scale_x1 file:VIDEO.windowed=-1 file:VIDEO.adapter=0 back page:main|
     VIDEO.width=1920 VIDEO.height=1080 VIDEO.windowed=-1 VIDEO.scale=7 VIDEO.bpp=abc VIDEO.adapter=0 VIDEO.filter=0
     VIDEO.pftext=PF_A8R8G8B8 SOUND.silent=0"

    "keys the launcher does not change survive a save|[SOUND];silent=1;volume=80;[VIDEO];gamma=3;adapter=1;bpp=16;manual=1;refresh=60;pfz=PF_D24S8;[EXTRA];name=Vexmoor 95|
     see:windowed windowed save|
     VIDEO.windowed=0 VIDEO.gamma=3 VIDEO.adapter=1 VIDEO.bpp=16 VIDEO.manual=1 VIDEO.refresh=60 VIDEO.pfz=PF_D24S8
     VIDEO.pfscr=PF_X8R8G8B8 SOUND.silent=1 SOUND.volume=80 EXTRA.name=Vexmoor~95"
)

# file_holds FILE SECTION.KEY=VALUE WHEN: the file holds the value ("~" in
# the value stands for a space).
file_holds() {
    local file=$1 pair=$2 when=$3 key=${2%%=*} value=${2#*=} actual
    value=${value//\~/ }
    [ -f "$file" ] || { fail "$when: there is no settings file"; return 1; }
    actual=$(ini_value "$file" "${key%%.*}" "${key#*.}") || { fail "$when: the settings file has no $key"; return 1; }
    [ "$actual" = "$value" ] || fail "$when: $key is '$actual', expected '$value'"
}

# The file holds exactly the keys the launcher writes, in its order.
file_has_every_key() {
    local file=$1 when=$2 expected
    expected=$(printf '%s\n' "${video_defaults[@]%%=*}")
    [ "$(ini_keys "$file" VIDEO)" = "$expected" ] ||
        fail "$when: the VIDEO keys are: $(ini_keys "$file" VIDEO | tr '\n' ' ')"
    expected=$(printf '%s\n' "${sound_defaults[@]%%=*}")
    [ "$(ini_keys "$file" SOUND)" = "$expected" ] ||
        fail "$when: the SOUND keys are: $(ini_keys "$file" SOUND | tr '\n' ' ')"
}

trim() { sed 's/^ *//; s/ *$//' <<<"$1"; }

set -f   # steps and pairs are split into words, never expanded as file names
n=0
for case in "${cases[@]}"; do
    IFS='|' read -r name before steps after <<<"$(tr '\n' ' ' <<<"$case")"
    name=$(trim "$name") before=$(trim "$before")
    echo "--- $name"
    install="$scratch/$n/Vexmoor95"
    n=$((n + 1))
    vexrun_install "$install" && cd "$install" || exit 1
    [ "$before" = none ] || tr ';' '\n' <<<"$before" | sed 's/$/\r/' >vex.ini
    vexrun_start "$install" config || { fail "$name: the launcher opened no dialog"; continue; }
    for step in $steps; do
        case "$step" in
            see:*) vexrun_caption "$(tr '_' ' ' <<<"${step#see:}")" ;;
            page:*) vexrun_page "${step#page:}" ;;
            file:*) updating || file_holds vex.ini "${step#file:}" "$name, then" ;;
            *) vexrun_click "$step" ;;
        esac
    done
    vexrun_click Q
    vexrun_ends "a click on Q"
    updating && continue
    for pair in $after; do
        if [ "$pair" = every-key ]; then
            file_has_every_key vex.ini "$name"
        else
            file_holds vex.ini "$pair" "$name"
        fi
    done
done

# Every option's captions can be told apart in their pictures.
vexrun_distinct windowed "full screen"
vexrun_distinct "scale x1" "scale x2" "scale x3" "scale x4"
vexrun_distinct "filter on" "filter off"
vexrun_distinct "screen 320x200" "screen 640x400" "screen 640x480" "screen 800x600" "screen 1024x768" "screen 1280x1024" \
                "screen 1000x700" "screen 1920x1080"

# --- A settings file that cannot be written ---------------------------------------------
# The installation on a read-only medium (a small tmpfs, mounted read-only
# after the files are in place): "save" says the settings could not be
# saved and stays on the page; the file is as it was. Mounting needs root.
if [ "$(id -u)" != 0 ]; then
    echo "not root: no read-only medium can be mounted; the case is skipped"
    finish
fi
echo "--- save into a settings file that cannot be written says so and stays"
medium="$scratch/readonly"
mkdir -p "$medium"
if mount -t tmpfs -o size=4m tmpfs "$medium"; then
    install="$medium/Vexmoor95"
    vexrun_install "$install" && printf '[VIDEO]\r\nwidth=800\r\nheight=600\r\n' >"$install/vex.ini"
    before=$(cat "$install/vex.ini")
    mount -o remount,ro "$medium" && cd "$install" || fail "the medium could not be made read-only"
    if vexrun_start "$install" config; then
        vexrun_click windowed
        vexrun_click save
        if box=$(vexrun_box); then
            vex_gui_shot "$box" "$scratch/save-refused-box.png"
            vex_gui_box_key "$box" Return
            sleep 0.5
        else
            fail "save into a read-only file showed no message"
        fi
        vexrun_caption "full screen"
        vexrun_click Q
        vexrun_ends "a click on Q"
    else
        fail "the launcher opened no dialog on the read-only medium"
    fi
    [ "$(cat "$install/vex.ini")" = "$before" ] || fail "the read-only settings file changed"
    cd "$scratch" && umount "$medium"
else
    fail "no tmpfs for the read-only medium"
fi
finish
