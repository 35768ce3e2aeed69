// The platform layer: the bottom of the engine.
//
// The few operating-system services that the foundation and the script
// language need, behind one small interface. PlatformWin32.cpp implements it
// with the Win32 API, PlatformPosix.cpp with POSIX (the processor faults in
// PlatformFaultWin32.cpp and PlatformFaultPosix.cpp); exactly one side is
// compiled into a build.
//
// Text, names and paths are UTF-8 throughout the engine; the Windows side
// converts them to UTF-16 for the system's wide calls (PlatformWide.h), so
// any name Windows allows works, whatever the system's legacy code page.
#pragma once

#include <cstddef>
#include <cstdio>

// Bytes that hold any path the Windows side accepts with its terminator: a
// path of at most MAX_PATH (260) UTF-16 units, each of which is at most
// three bytes of UTF-8 (a pair of surrogates is four).
#define PLAT_PATHSIZE (3 * 260)

// --- Console, debugger, message boxes --------------------------------------
int  plat_has_stdout();                          // 1 when the process has a standard output
void plat_yield();                               // give up the rest of the time slice (Sleep(0))
void plat_sleep(unsigned ms);
void plat_debugger_output(const char *text);     // OutputDebugStringA; no-op on POSIX
void plat_debug_break();                         // DebugBreak / SIGTRAP
unsigned plat_tick_count();                      // milliseconds since some fixed point
unsigned plat_thread_id();                       // the calling thread's system-wide id, never 0
// The system's own message box (MessageBoxA on Windows); styles and answers
// are in PlatformBox.h. On POSIX there is none: the text goes to standard
// error and the answer is IDNO (or IDOK).
int  plat_message_box(const char *text, const char *caption, unsigned type);
// The window that owns the boxes from now on (null: none). A modal box
// disables its owner, and every other top-level window of the calling
// thread, while it is up, so none of them takes clicks; a box whose owner
// no longer exists has none, and disables nothing. POSIX ignores it.
void plat_set_box_owner(void *window);

// --- Files and paths ---------------------------------------------------------
int  plat_delete_file(const char *name);         // 1 on success
// fopen for a UTF-8 name (the C runtime's fopen reads names in the legacy
// code page on Windows). Null on failure.
FILE *plat_fopen(const char *name, const char *mode);
// Full path of a name, resolved against the current folder; the name need not
// exist. Returns the length written (without NUL), 0 on failure or overflow
// (on Windows also when the path would be longer than MAX_PATH - 1 UTF-16
// units, which the system's calls refuse).
int  plat_full_path(const char *name, char *out, int outsize);

// --- Memory --------------------------------------------------------------------
size_t plat_block_size(void *block);             // the runtime's size of a malloc block
int  plat_can_read(const void *p, size_t size);  // 1 when the bytes can be read
int  plat_can_write(void *p, size_t size);       // 1 when the bytes can be written

// --- Processor faults ----------------------------------------------------------
// A fault as the guard reports it: the Windows exception code
// (0xC0000005 access violation, 0xC0000094 integer divide by zero, ...),
// the faulting instruction address, for access violations the access kind
// (0 read, non-zero write) and the data address, and the id of the thread
// that faulted (the handler may run on another thread).
struct PlatFault {
    unsigned code;
    void    *address;
    unsigned access;
    void    *data;
    unsigned thread;
};
typedef void (*PlatFaultHandler)(const PlatFault &fault);
// Installs the handler for processor faults and returns the previous one
// (null when none was installed). A null handler removes it. The handler does
// not return: it must end the process. It runs on the faulting thread, except
// for a stack overflow on Windows, which a thread of the platform layer
// reports while the faulting thread waits. What it sees:
// - Windows: every exception that no frame handled, whatever its code, and
//   every stack overflow (0xC00000FD) on any thread.
// - POSIX: the fault signals, as the matching Windows codes; a stack
//   overflow (0xC00000FD) only on the installing thread, which alone has a
//   signal stack to report it on.
PlatFaultHandler plat_fault_install(PlatFaultHandler handler);
[[noreturn]] void plat_exit_process(int code);
