// Test program for processor faults: runs the program entry with a body that
// goes down through its guarded functions (FaultOuter, FaultMiddle,
// FaultInner) and then faults. Usage:
//   debug_fault_prog KIND [COMMANDLINE]
// KIND: write (null write), read (null read), div (integer division by
// zero), break (debug break), overflow (a recursion without end below the
// innermost guarded function), raise (Windows only: an exception code that
// no table names, raised with RaiseException), thread-KIND (the fault KIND on
// a second thread, inside its own guarded functions WorkerOuter and
// WorkerInner, while the main thread waits for it inside FaultInner). The
// log goes to "fault.log" in the current folder; message boxes are answered
// with OK and shown on standard output as "BOX: caption" followed by the
// text.
#include <cstdio>
#include <cstring>
#include <thread>
#include "Debug/Debug.h"
#include "Debug/DebugEntry.h"
#include "Platform/PlatformBox.h"

#ifdef _WIN32
#include <windows.h>
#endif

#if defined(__GNUC__) && !defined(_WIN32)
// The faults must reach the processor, not a sanitizer's check.
#define FAULT_NO_SANITIZE __attribute__((no_sanitize("address", "undefined"), noinline))
#else
#define FAULT_NO_SANITIZE __attribute__((noinline))
#endif

static int RecordBox(const char *text, const char *caption, unsigned type)
{
    printf("BOX: %s\n%s\nBOX END\n", caption, text);
    fflush(stdout);
    return IDOK;
}

static int *volatile s_null = nullptr;
static volatile int s_zero = 0;
static volatile int s_sink = 0;
static volatile int s_stop = 0;

// Goes deeper until the stack runs out. Every frame keeps a buffer alive
// across the call and uses the call's result, so the compiler can make
// neither a loop nor a tail call of it; the guard chain stays that of its
// caller.
FAULT_NO_SANITIZE static int Recurse(int depth)
{
    volatile char frame[256];
    frame[0] = (char)depth;
    if (s_stop) return frame[0];
    return Recurse(depth + 1) + frame[0];
}

FAULT_NO_SANITIZE static void NullWrite() { *s_null = 1; }

static void FaultNow(const char *kind);

static void WorkerInner(const char *kind)
{
    GUARD_ENTER("WorkerInner")
    FaultNow(kind);
    GUARD_LEAVE
}

static void WorkerOuter(const char *kind)
{
    GUARD_ENTER("WorkerOuter")
    WorkerInner(kind);
    GUARD_LEAVE
}

static void WorkerThread(const char *kind)
{
    WorkerOuter(kind);
    GuardThreadDone();
}

FAULT_NO_SANITIZE static void FaultNow(const char *kind)
{
    if (!strcmp(kind, "write")) NullWrite();
    else if (!strcmp(kind, "read")) s_sink = *s_null;
    else if (!strcmp(kind, "div")) s_sink = 100 / s_zero;
    else if (!strcmp(kind, "break")) plat_debug_break();
    else if (!strncmp(kind, "thread-", 7)) std::thread(WorkerThread, kind + 7).join();
    else if (!strcmp(kind, "overflow")) s_sink = Recurse(0);
#ifdef _WIN32
    else if (!strcmp(kind, "raise")) RaiseException(0xE0000001u, 0, 0, NULL);
#endif
}

static void FaultInner(const char *kind)
{
    GUARD_ENTER("FaultInner")
    FaultNow(kind);
    GUARD_LEAVE
}

static void FaultMiddle(const char *kind)
{
    GUARD_ENTER("FaultMiddle")
    void *block = MALLOC(100);   // still allocated when the fault strikes
    FaultInner(kind);
    FREE(block);
    GUARD_LEAVE
}

static void FaultOuter(const char *kind)
{
    GUARD_ENTER("FaultOuter")
    FaultMiddle(kind);
    GUARD_LEAVE
}

static void Body(void *ctx)
{
    FaultOuter(static_cast<const char *>(ctx));
}

int main(int argc, char **argv)
{
    if (argc < 2) {
        fprintf(stderr, "usage: debug_fault_prog write|read|div|break|overflow|raise|thread-KIND [commandline]\n");
        return 2;
    }
    g_debugmsgbox = RecordBox;
    DebugEntryRun(argc > 2 ? argv[2] : "", "fault.log", Body, argv[1]);
    printf("RETURNED\n");   // a fault must end the process in the final handler
    return 3;
}
