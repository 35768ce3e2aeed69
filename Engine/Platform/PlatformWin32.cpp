// Platform layer, Windows side.
#include "Platform/Platform.h"

#include <windows.h>

#include <cstdio>
#include <malloc.h>


// --- Console, debugger, message boxes --------------------------------------

int plat_has_stdout()
{
    HANDLE h = GetStdHandle(STD_OUTPUT_HANDLE);
    return h != NULL && h != INVALID_HANDLE_VALUE;
}

void plat_yield() { Sleep(0); }

void plat_sleep(unsigned ms) { Sleep(ms); }

void plat_debugger_output(const char *text) { OutputDebugStringA(text); }

void plat_debug_break() { DebugBreak(); }

unsigned plat_tick_count() { return GetTickCount(); }

unsigned plat_thread_id() { return GetCurrentThreadId(); }

static HWND s_boxowner;

void plat_set_box_owner(void *window) { s_boxowner = (HWND)window; }

// Without an owner a click reaches the window behind the box (measured
// under Wine); with one, the box disables it until the box is closed.
int plat_message_box(const char *text, const char *caption, unsigned type)
{
    HWND owner = (s_boxowner && IsWindow(s_boxowner)) ? s_boxowner : NULL;
    return MessageBoxA(owner, text, caption, type);
}

// --- Files and paths ---------------------------------------------------------

int plat_delete_file(const char *name)
{
    return name && DeleteFileA(name) != 0;
}

int plat_full_path(const char *name, char *out, int outsize)
{
    if (!name || !*name || !out || outsize <= 0) return 0;
    DWORD n = GetFullPathNameA(name, (DWORD)outsize, out, NULL);
    if (n == 0 || n >= (DWORD)outsize) return 0;
    return (int)n;
}

// --- Memory --------------------------------------------------------------------

size_t plat_block_size(void *block)
{
    return block ? _msize(block) : 0;
}

int plat_can_read(const void *p, size_t size)
{
    return !IsBadReadPtr(p, size);
}

int plat_can_write(void *p, size_t size)
{
    return !IsBadWritePtr(p, size);
}

// --- Process ----------------------------------------------------------------------

void plat_exit_process(int code)
{
    fflush(NULL);
    ExitProcess((UINT)code);
}
