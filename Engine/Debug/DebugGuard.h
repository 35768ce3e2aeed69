// Log channels, the guard stacks, assertions and the error exit.
//
// Every guarded engine function brackets its body with GUARD_ENTER("Name")
// and GUARD_LEAVE. While the body runs, the name is on its thread's guard
// stack; an exception leaving the body is logged with the name and re-thrown
// as cDebugGuardCatchDummy, so that the log holds the whole chain of active
// functions by the time the exception reaches the program entry.
#pragma once

#include <cstdarg>
#include "Platform/Platform.h"

// --- Log channels ---------------------------------------------------------------
#define LOG_MAXCHANNELS 64

// The channels the system defines, in channel order: X(identifier, colour).
// The channel constants, the channel names (the identifiers' own text) and
// the colours that LogChannelsOpen gives them all come from this one list.
#define LOG_SYSTEM_CHANNELS(X)                                                           \
    X(LOGC_NUL, 0xFF707070u) /* nothing in this system */                                \
    X(LOGC_SYS, 0xFFFF0000u) /* guard chain, faults, assertions, error exits, tracker */ \
    X(LOGC_ERR, 0xFFFF0000u) /* recoverable errors */                                    \
    X(LOGC_ENG, 0xFF0000FFu) /* engine notices */                                        \
    X(LOGC_DBG, 0xFFFF8000u) /* banners, class-registry check, memory report */          \
    X(LOGC_FIL, 0xFF005000u) /* the file layer */                                        \
    X(LOGC_INP, 0xFF00A000u) /* input */                                                 \
    X(LOGC_RND, 0xFFFF4000u) /* rendering */                                             \
    X(LOGC_SND, 0xFFFF4000u) /* sound */                                                 \
    X(LOGC_GS, 0xFF0040FFu)  /* script language */                                       \
    X(LOGC_APP, 0xFF00A000u) /* application progress */

#define LOG_CHANNEL_CONSTANT(id, color) id,
enum {
    LOG_SYSTEM_CHANNELS(LOG_CHANNEL_CONSTANT)
    LOGC_COUNT   // the first slot after the system's channels
};
#undef LOG_CHANNEL_CONSTANT

#define LOGF_ON       0x01u
#define LOGF_FILE     0x02u
#define LOGF_STDOUT   0x04u
#define LOGF_DEBUGGER 0x08u
#define LOGF_HOOK     0x10u
#define LOGF_MSGBUF   0x20u
#define LOGF_OWNFILE  0x40u

struct LogChannel {
    char     m_name[32];
    unsigned m_flags;
    unsigned m_color;
};

typedef void (*LogHook)(int channel, const char *text);

extern LogChannel g_logchannel[LOG_MAXCHANNELS];
extern char       g_logfile[32];
extern char       g_logmsg[1024];
extern LogHook    g_loghook;
extern int        g_debuglevel;
extern int        g_debugon;

void LogChannelsOpen();
// Opens every system channel as debug level 1 does, keeping the log file and
// what it holds: a run that decides late to log everything (an unattended
// one).
void LogChannelsOpenAll();
// Opens one channel slot (name copied with truncation). Used by LogChannelsOpen
// and by tools that route a channel elsewhere (for example to stdout only).
void LogChannelOpen(int channel, const char *name, unsigned flags, unsigned color);
void LogChannelClose(int channel);
void LogPrint(int channel, const char *format, ...);
void LogPrintV(int channel, const char *format, va_list args);
void LogPrintWhere(int channel, const char *function, int line, const char *file);
void LogDeleteFile(int channel);
void LogSetFile(const char *name);   // copies what g_logfile holds of the name, always terminated

// --- Error reports and message boxes ----------------------------------------------
void DebugReport(int on);
int  DebugReporting();                    // the report flag: 1 while an error report is composed
int  DebugMessageBox(const char *caption, unsigned type);
int  DebugMessageBoxText(const char *caption, const char *text, unsigned type);

// Every message box of the system goes through this function. It defaults to
// the platform's box (MessageBoxA); tests and non-interactive tools replace it
// to answer the boxes themselves.
typedef int (*DebugMessageBoxFn)(const char *text, const char *caption, unsigned type);
extern DebugMessageBoxFn g_debugmsgbox;

// The break of an assertion answered CANCEL. Defaults to plat_debug_break;
// tests replace it.
typedef void (*DebugBreakFn)();
extern DebugBreakFn g_debugbreak;

// Source paths that the location lines of the guard and the memory tracker
// report for their own error exits.
#define DEBUG_GUARD_SOURCE "Engine\\Debug\\DebugGuard"
#define DEBUG_MEM_SOURCE   "Engine\\Debug\\DebugMem"

// --- Guard stack ------------------------------------------------------------------
//
// Every thread has its own guard stack: the names its active guarded
// functions pushed, made with the thread's first push while debugging is on.
// A thread that ran guarded functions calls GuardThreadDone before it ends;
// the program entry's thread releases its stack with GuardFree.
struct cDebugGuardCatchDummy {};

// A thread's guard stack. Its owner pushes and pops inline (GuardEnter,
// GuardLeave); the rest is DebugGuardStack.cpp's.
struct GuardStack {
    unsigned     thread;   // plat_thread_id of the owner
    const char **names;    // outermost first
    int          cap;
    int          count;
    int          kept;     // outermost names left in place since GuardNamesKept last looked
    GuardStack  *next;     // next stack of the registry
};
// The calling thread's; null before its first push. A plain thread variable
// (__thread: no constructor), so that the inline push and pop reach it
// without asking first whether it needs one.
extern __thread GuardStack *t_guardstack;

// The push when the stack is not there yet or full: makes or grows it.
int  GuardPush(const char *name);
// Pushes on the calling thread's stack; its new depth, or 0. Inline, so that
// the guarded functions pay one test while debugging is off, and a few
// instructions while it is on.
inline int GuardEnter(const char *name)
{
    if (!g_debugon) return 0;
    GuardStack *stack = t_guardstack;
    if (!stack || stack->count == stack->cap) return GuardPush(name);
    stack->names[stack->count] = name;
    return ++stack->count;
}
inline void GuardLeave()
{
    GuardStack *stack = t_guardstack;
    if (g_debugon && stack && stack->count > 0) {
        stack->count--;
        if (stack->kept > stack->count) stack->kept = stack->count;
    }
}
void GuardLogStack();                     // the calling thread's chain, innermost first, " < " between
// While debugging is on, releases the calling thread's stack. Other threads'
// stacks belong to their threads and are left alone.
void GuardFree();
// Releases the calling thread's stack, whether or not debugging is on.
void GuardThreadDone();
int  GuardDepth();                        // number of names on the calling thread's stack
const char *GuardName(int index);         // 0 = outermost; null outside the stack
// The calling thread's names, outermost first, and their number in *depth:
// one look-up for callers that copy the whole chain (the memory tracker).
const char *const *GuardNames(int *depth);
// GuardNames for a caller that keeps something of its own per name (the
// memory tracker: its interned chains), and so one caller only: in *kept
// also the number of outermost names that stayed in place since its last
// call (none on its first call). Pushes leave names in place; a pop takes the
// popped name and all above it out of the count, even when the same name is
// pushed again.
const char *const *GuardNamesKept(int *depth, int *kept);
// The chain of the thread with this id (plat_thread_id), as a fault reports
// it: innermost first, each name followed by " < ". Nothing when that thread
// has no stack.
void GuardLogChain(unsigned thread);
[[noreturn]] void GuardThrow();
void GuardLogException(const PlatFault &fault);
void GuardAssert(const char *expression, const char *function, int line, const char *file);

// Processor faults. GuardInstallFaults installs the platform's fault handler;
// on a fault it writes the fault line and the faulting thread's guard chain
// (innermost first, each name followed by " < "), calls the exit function set
// here (the program entry's final handler) and ends the process.
typedef void (*GuardFaultExitFn)();
void GuardSetFaultExit(GuardFaultExitFn fn);
void GuardInstallFaults();
void GuardRemoveFaults();                 // puts back the handler GuardInstallFaults found (none in the programs)
// The installed handler: the fault line, the chain, the exit function, then
// the end of the process (exit code 0).
[[noreturn]] void GuardFault(const PlatFault &fault);

// Called by the catch handlers of GUARD_LEAVE.
[[noreturn]] void GuardCatch(const char *name);
[[noreturn]] void GuardCatchUnknown(const char *name);

// Keeps the guard stack balanced on every normal exit of a guarded function.
// Pops only what it pushed (nothing is pushed while g_debugon is 0).
struct cGuardScope {
    explicit cGuardScope(const char *name) : m_pushed(GuardEnter(name)) {}
    ~cGuardScope() { if (m_pushed) GuardLeave(); }
    int m_pushed;
    cGuardScope(const cGuardScope &) = delete;
    cGuardScope &operator=(const cGuardScope &) = delete;
};

// Name reported by code that has no guard of its own (code in headers, code
// outside guarded functions). A guarded function shadows it with its own name.
static const char *const _guard_name = "unknown";

#define GUARD_ENTER(name)                                                   \
    static const char *const _guard_name_here = name;                       \
    const char *const _guard_name = _guard_name_here;                       \
    cGuardScope _guard_scope(_guard_name);                                  \
    try {

#define GUARD_LEAVE                                                         \
    } catch (cDebugGuardCatchDummy &) {                                     \
        GuardCatch(_guard_name);                                            \
    } catch (...) {                                                         \
        GuardCatchUnknown(_guard_name);                                     \
    }

#define ASSERT(expr)                                                        \
    do {                                                                    \
        if (!(expr)) GuardAssert(#expr, _guard_name, __LINE__, __FILE__);   \
    } while (0)

// Error exit: logs the message and the location, then throws. `where` is the
// function name the location reports.
[[noreturn]] void DebugErrorExit(const char *message, const char *where, int line, const char *file);
#define ERROREXIT(message) DebugErrorExit(message, _guard_name, __LINE__, __FILE__)
