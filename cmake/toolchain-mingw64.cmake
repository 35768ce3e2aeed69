# Cross compiling for 64-bit Windows with mingw-w64 (Debian: g++-mingw-w64-x86-64).
# Used to run the Windows tests where the machine cannot run 32-bit code.
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(TOOLCHAIN_PREFIX x86_64-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/toolchain-mingw.cmake)
