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

int plat_message_box(const char *text, const char *caption, unsigned type)
{
    return MessageBoxA(NULL, text, caption, type);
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

// --- Processor faults ----------------------------------------------------------
//
// The handler sits in the process's unhandled-exception filter, so it sees an
// exception only when no frame of the program (nor the system, for example
// inside IsBadReadPtr or OutputDebugStringA) handled it. While it is installed
// it takes every such exception, whatever its code: one that no frame wants
// would otherwise end the process without a report (under Wine, at the
// debugger's prompt).

static PlatFaultHandler s_handler = NULL;
static LPTOP_LEVEL_EXCEPTION_FILTER s_oldfilter = NULL;
static int s_installed = 0;
static volatile LONG s_infault = 0;

static LONG WINAPI fault_filter(EXCEPTION_POINTERS *ep)
{
    const EXCEPTION_RECORD *rec = ep ? ep->ExceptionRecord : NULL;
    PlatFaultHandler handler = s_handler;
    if (!rec || !handler)
        return s_oldfilter ? s_oldfilter(ep) : EXCEPTION_CONTINUE_SEARCH;

    // A fault inside the handler itself ends the process at once.
    if (InterlockedExchange(&s_infault, 1) != 0) {
        fflush(NULL);
        ExitProcess(0xC0000005u);
    }

    PlatFault fault;
    fault.code = rec->ExceptionCode;
    fault.address = rec->ExceptionAddress;
    fault.access = 0;
    fault.data = NULL;
    fault.thread = GetCurrentThreadId();
    if ((rec->ExceptionCode == 0xC0000005u || rec->ExceptionCode == 0xC0000006u) &&
        rec->NumberParameters >= 2) {
        fault.access = (unsigned)rec->ExceptionInformation[0];
        fault.data = (void *)rec->ExceptionInformation[1];
    }
    handler(fault);   // does not return
    return EXCEPTION_EXECUTE_HANDLER;
}

PlatFaultHandler plat_fault_install(PlatFaultHandler handler)
{
    PlatFaultHandler previous = s_handler;
    s_handler = handler;
    if (handler && !s_installed) {
        s_oldfilter = SetUnhandledExceptionFilter(fault_filter);
        s_installed = 1;
    } else if (!handler && s_installed) {
        SetUnhandledExceptionFilter(s_oldfilter);
        s_oldfilter = NULL;
        s_installed = 0;
    }
    return previous;
}

void plat_exit_process(int code)
{
    fflush(NULL);
    ExitProcess((UINT)code);
}
