# Cross compiling for 32-bit Windows with mingw-w64 (Debian: g++-mingw-w64-i686):
# the shipped programs.
set(CMAKE_SYSTEM_PROCESSOR i686)
set(TOOLCHAIN_PREFIX i686-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/toolchain-mingw.cmake)
