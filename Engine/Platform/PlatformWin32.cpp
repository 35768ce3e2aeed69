// Platform layer, Windows side.
#include "Platform/Platform.h"
#include "Platform/PlatformWide.h"

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <malloc.h>


// --- Console, debugger, message boxes --------------------------------------

int plat_has_stdout()
{
    HANDLE h = GetStdHandle(STD_OUTPUT_HANDLE);
    return h != NULL && h != INVALID_HANDLE_VALUE;
}

void plat_yield() { Sleep(0); }

void plat_sleep(unsigned ms) { Sleep(ms); }

void plat_debugger_output(const char *text)
{
    WCHAR *wide = plat_widen_text(text);
    if (wide) OutputDebugStringW(wide);
    free(wide);
}

void plat_debug_break() { DebugBreak(); }

unsigned plat_tick_count() { return GetTickCount(); }

unsigned plat_thread_id() { return GetCurrentThreadId(); }

static HWND s_boxowner;

void plat_set_box_owner(void *window) { s_boxowner = (HWND)window; }

// The thread's other windows a box keeps from the player while it is up:
// the enabled, visible top-level ones it disabled, to enable again after.
struct PlatBoxBlocked {
    HWND  owner;
    HWND *windows;
    int   count, size;
};

static BOOL CALLBACK plat_box_block(HWND hwnd, LPARAM lparam)
{
    PlatBoxBlocked *blocked = (PlatBoxBlocked *)lparam;
    if (hwnd == blocked->owner || !IsWindowVisible(hwnd) || !IsWindowEnabled(hwnd)) return TRUE;
    if (blocked->count == blocked->size) {
        int size = blocked->size ? blocked->size * 2 : 8;
        HWND *grown = (HWND *)realloc(blocked->windows, size * sizeof(HWND));
        if (!grown) return FALSE;
        blocked->windows = grown;
        blocked->size = size;
    }
    EnableWindow(hwnd, FALSE);
    blocked->windows[blocked->count++] = hwnd;
    return TRUE;
}

// Without an owner a click reaches the window behind the box (measured
// under Wine); with one, the box disables it until the box is closed. The
// box disables only its owner: the thread's other top-level windows (a
// second dialog) would still take clicks, and run their commands inside
// the box's call. A box with an owner is the program's: they are disabled
// here while it is up, and enabled again after it (those still there).
int plat_message_box(const char *text, const char *caption, unsigned type)
{
    HWND owner = (s_boxowner && IsWindow(s_boxowner)) ? s_boxowner : NULL;
    PlatBoxBlocked blocked = { owner, NULL, 0, 0 };
    if (owner) EnumThreadWindows(GetCurrentThreadId(), plat_box_block, (LPARAM)&blocked);
    WCHAR *widetext = plat_widen_text(text), *widecaption = plat_widen_text(caption);
    int answer = widetext && widecaption ? MessageBoxW(owner, widetext, widecaption, type)
                                         : MessageBoxA(owner, text, caption, type);
    free(widetext);
    free(widecaption);
    for (int i = 0; i < blocked.count; i++)
        if (IsWindow(blocked.windows[i])) EnableWindow(blocked.windows[i], TRUE);
    free(blocked.windows);
    return answer;
}

// --- Files and paths ---------------------------------------------------------

int plat_delete_file(const char *name)
{
    WCHAR wide[MAX_PATH];
    return plat_widen(name, wide, MAX_PATH) >= 0 && DeleteFileW(wide) != 0;
}

FILE *plat_fopen(const char *name, const char *mode)
{
    WCHAR widename[MAX_PATH], widemode[16];
    if (plat_widen(name, widename, MAX_PATH) < 0 || plat_widen(mode, widemode, 16) < 0) return NULL;
    return _wfopen(widename, widemode);
}

int plat_full_path(const char *name, char *out, int outsize)
{
    if (!name || !*name || !out || outsize <= 0) return 0;
    out[0] = 0;
    WCHAR widename[MAX_PATH], widefull[MAX_PATH];
    if (plat_widen(name, widename, MAX_PATH) < 0) return 0;
    DWORD n = GetFullPathNameW(widename, MAX_PATH, widefull, NULL);
    if (n == 0 || n >= MAX_PATH) return 0;
    int length = plat_narrow(widefull, out, outsize);
    return length > 0 ? length : 0;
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
