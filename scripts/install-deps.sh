#!/usr/bin/env bash
# Installs everything the build and the tests need, from Debian packages.
# Idempotent: when every package is present it only checks and returns.
set -euo pipefail

NATIVE_PKGS=(cmake make flex bison zlib1g-dev googletest libgtest-dev g++ clang
             libclang-rt-14-dev lua5.4 liblua5.4-dev time hyperfine)
WIN_PKGS=(g++-mingw-w64-i686 g++-mingw-w64-x86-64 libz-mingw-w64-dev wine wine32:i386 wine64
          xvfb xdotool imagemagick fonts-liberation x11-utils libxml2-utils)

missing=()
for p in "${NATIVE_PKGS[@]}" "${WIN_PKGS[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
    echo "install-deps: installing ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    if ! dpkg --print-foreign-architectures | grep -qx i386; then
        dpkg --add-architecture i386
    fi
    apt-get update -qq
    apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

fail() { echo "install-deps: $*" >&2; exit 1; }
command -v i686-w64-mingw32-g++ >/dev/null || fail "the i686 mingw-w64 cross compiler is missing"
command -v flex >/dev/null && command -v bison >/dev/null || fail "flex or bison is missing"
command -v x86_64-w64-mingw32-g++ >/dev/null || fail "the x86_64 mingw-w64 cross compiler is missing"
command -v Xvfb >/dev/null || fail "Xvfb is missing"
command -v convert >/dev/null || fail "ImageMagick's convert is missing (the art is drawn with it)"
command -v xmllint >/dev/null || fail "xmllint is missing"
/usr/lib/wine/wine64 --version >/dev/null 2>&1 || fail "wine64 does not start"
# 32-bit Wine needs a kernel with ia32 emulation; without it the Windows tests
# run in the 64-bit Windows build (scripts/test.sh chooses).
if ! /usr/lib/wine/wine --version >/dev/null 2>&1; then
    echo "install-deps: note: this machine cannot run 32-bit programs; Windows tests will run as 64-bit programs" >&2
fi
exit 0
