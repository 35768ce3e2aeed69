# Sourced by the test scripts (and by developers) before running Windows
# programs: sets up the Wine environment of this checkout.
#   - one prefix, build/wineprefix (or $WINEPREFIX), created on first use with
#     the Mono and Gecko installers disabled, Arial and Courier New mapped to
#     the Liberation fonts, and kept to itself: the user folders (Desktop,
#     Documents, ...) are real folders inside the prefix, never links to the
#     user's home, and the menu builder is off, so shortcuts, batch files and
#     .desktop entries stay inside the prefix;
#   - windows unmanaged (X11 Driver "Managed" = "N"): without a window
#     manager, hiding or destroying a managed window costs seconds;
#   - WINEDEBUG quiet;
#   - an Xvfb display at 24-bit colour when there is no DISPLAY.
# Windows programs are then started with scripts/wine-run.
#
# `source wine-env.sh` also starts what is missing (prefix, display, a
# persistent wineserver); `source wine-env.sh --no-start` only sets the
# variables and defines the functions.

VEX_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
export WINEPREFIX="${WINEPREFIX:-$VEX_ROOT/build/wineprefix}"

# The loader for 64-bit programs; 32-bit programs use the i386 loader, which
# needs a kernel that runs 32-bit code (see vex_can_run_win32).
VEX_WINE64=/usr/lib/wine/wine64
VEX_WINE32=/usr/lib/wine/wine

# 1 when this machine can start the 32-bit Wine loader. Kernels built or booted
# without ia32 emulation cannot, whatever packages are installed.
vex_can_run_win32() {
    [ -x "$VEX_WINE32" ] && "$VEX_WINE32" --version >/dev/null 2>&1
}

vex_wine_prefix_ready() {
    mkdir -p "$(dirname "$WINEPREFIX")"
    (
        flock 9
        if [ ! -f "$WINEPREFIX/system.reg" ]; then
            echo "wine-env: creating the Wine prefix $WINEPREFIX (takes a while once)" >&2
            "$VEX_WINE64" wineboot -i </dev/null >/dev/null 2>&1
            local key='HKCU\Software\Wine\Fonts\Replacements'
            "$VEX_WINE64" reg add "$key" /v "Arial" /t REG_SZ /d "Liberation Sans" /f >/dev/null 2>&1
            "$VEX_WINE64" reg add "$key" /v "Courier New" /t REG_SZ /d "Liberation Mono" /f >/dev/null 2>&1
            "$VEX_WINE64" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f >/dev/null 2>&1
            WINEPREFIX="$WINEPREFIX" wineserver -w </dev/null >/dev/null 2>&1
        fi
        vex_wine_own_folders
    ) 9>"$WINEPREFIX.lock"
}

# Turns every user folder that Wine linked to the user's home into a real,
# empty folder of the prefix. Wine makes the links when it creates or updates
# a prefix and leaves real folders alone, so this runs on every start.
vex_wine_own_folders() {
    local link
    for link in "$WINEPREFIX"/drive_c/users/*/*; do
        [ -L "$link" ] || continue
        rm -f "$link" && mkdir -p "$link"
    done
}

vex_xvfb_start() {
    [ -n "${DISPLAY:-}" ] && return 0
    local n
    for n in $(seq 77 99); do
        if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then
            Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp </dev/null >/dev/null 2>&1 &
            VEX_XVFB_PID=$!
            export DISPLAY=":$n"
            sleep 1
            return 0
        fi
    done
    echo "wine-env: no free X display for Xvfb" >&2
    return 1
}

# Runs one of Wine's own programs ("reg", "uninstaller") in the prefix;
# its output with Unix line ends.
vex_wine_tool() {
    "$VEX_WINE64" "$@" </dev/null 2>/dev/null | tr -d '\r'
}

# Ends everything this environment started: Wine processes of the prefix and
# the Xvfb server (if it was started here).
vex_wine_stop() {
    wineserver -k >/dev/null 2>&1 || true
    wineserver -w >/dev/null 2>&1 || true
    if [ -n "${VEX_XVFB_PID:-}" ]; then
        kill "$VEX_XVFB_PID" 2>/dev/null || true
        wait "$VEX_XVFB_PID" 2>/dev/null || true
        unset VEX_XVFB_PID
    fi
}

# Starts everything Windows tests need. The persistent server saves seconds on
# every program start; it is started here, with no inherited output, because a
# server that a test program starts keeps that test's output pipe open (ctest
# would wait for it).
vex_wine_start() {
    vex_wine_prefix_ready
    vex_xvfb_start
    wineserver -p </dev/null >/dev/null 2>&1 || true
    # The first program of a session also starts Wine's background services,
    # which keep that program's output open for as long as the server lives.
    # Start them here, so that no test's output is held.
    "$VEX_WINE64" wineboot </dev/null >/dev/null 2>&1 || true
    vex_wine_own_folders
}

if [ "${1:-}" != "--no-start" ]; then
    vex_wine_start
fi
