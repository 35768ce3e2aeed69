// The exception discipline, processor faults, assertions and the error exit.
// The guard stacks themselves are in DebugGuardStack.cpp.
#include "Debug/DebugGuard.h"

#include <cstdint>
#include <cstdlib>
#include <cinttypes>
#include "Platform/PlatformBox.h"

DebugBreakFn g_debugbreak = plat_debug_break;

void GuardThrow()
{
    DebugReport(1);
    throw cDebugGuardCatchDummy();
}

void GuardCatch(const char *name)
{
    DebugReport(1);
    LogPrint(LOGC_SYS, "%s < ", name);
    throw cDebugGuardCatchDummy();
}

void GuardCatchUnknown(const char *name)
{
    DebugReport(1);
    LogPrint(LOGC_SYS, "Unknown exception caught in function %s", name);
    throw cDebugGuardCatchDummy();
}

// --- Processor faults ---------------------------------------------------------------

static const struct {
    unsigned    code;
    const char *name;
} s_faultnames[] = {
    {0x80000003u, "EXCEPTION_BREAKPOINT"},
    {0xC000008Du, "EXCEPTION_FLT_DENORMAL_OPERAND"},
    {0xC000008Eu, "EXCEPTION_FLT_DIVIDE_BY_ZERO"},
    {0xC000008Fu, "EXCEPTION_FLT_INEXACT_RESULT"},
    {0xC0000090u, "EXCEPTION_FLT_INVALID_OPERATION"},
    {0xC0000091u, "EXCEPTION_FLT_OVERFLOW"},
    {0xC0000092u, "EXCEPTION_FLT_STACK_CHECK"},
    {0xC0000093u, "EXCEPTION_FLT_UNDERFLOW"},
    {0xC000001Du, "EXCEPTION_ILLEGAL_INSTRUCTION"},
    {0xC0000006u, "EXCEPTION_IN_PAGE_ERROR"},
    {0xC0000094u, "EXCEPTION_INT_DIVIDE_BY_ZERO"},
    {0xC0000095u, "EXCEPTION_INT_OVERFLOW"},
    {0xC0000096u, "EXCEPTION_PRIV_INSTRUCTION"},
    {0xC00000FDu, "EXCEPTION_STACK_OVERFLOW"},
};

// Addresses print in hexadecimal after "0x" (all digits of a 64-bit address on
// a 64-bit host, which the 32-bit programs never are).
void GuardLogException(const PlatFault &fault)
{
    const uintptr_t address = reinterpret_cast<uintptr_t>(fault.address);
    if (fault.code == 0xC0000005u) {
        LogPrint(LOGC_SYS, "EXCEPTION_ACCESS_VIOLATION at address 0x%" PRIxPTR " (%s 0x%" PRIxPTR ")\n", address,
                 fault.access == 0 ? "read from" : "write to", reinterpret_cast<uintptr_t>(fault.data));
        return;
    }
    for (const auto &entry : s_faultnames) {
        if (entry.code == fault.code) {
            LogPrint(LOGC_SYS, "%s at address 0x%" PRIxPTR "\n", entry.name, address);
            return;
        }
    }
    LogPrint(LOGC_SYS, "EXCEPTION unknown\n");
}

static GuardFaultExitFn s_faultexit = nullptr;
static PlatFaultHandler s_prevfault = nullptr;
static int s_faultsinstalled = 0;

void GuardSetFaultExit(GuardFaultExitFn fn) { s_faultexit = fn; }

// A fault does not unwind: the names still on the faulting thread's guard
// stack are exactly the functions the exception would have climbed through,
// so they are logged the way their handlers would have logged them,
// innermost first.
void GuardFault(const PlatFault &fault)
{
    DebugReport(1);
    GuardLogException(fault);
    GuardLogChain(fault.thread);
    if (s_faultexit) s_faultexit();
    plat_exit_process(0);
}

void GuardInstallFaults()
{
    if (s_faultsinstalled) return;
    s_prevfault = plat_fault_install(GuardFault);
    s_faultsinstalled = 1;
}

void GuardRemoveFaults()
{
    if (!s_faultsinstalled) return;
    plat_fault_install(s_prevfault);
    s_prevfault = nullptr;
    s_faultsinstalled = 0;
}

// --- Assertions and the error exit -------------------------------------------------

// The head of an assertion or error-exit report on channel 1: "KIND: text"
// on one line, the location on the next.
static void DebugLogHead(const char *kind, const char *text, const char *function, int line, const char *file)
{
    LogPrint(LOGC_SYS, "%s: %s\n", kind, text);
    LogPrintWhere(LOGC_SYS, function, line, file);
    LogPrint(LOGC_SYS, "\n");
}

void GuardAssert(const char *expression, const char *function, int line, const char *file)
{
    DebugReport(1);
    DebugLogHead("ASSERT", expression, function, line, file);
    GuardLogStack();
    LogPrint(LOGC_SYS, "\n");
    LogPrint(LOGC_SYS, "Choose YES to exit, NO to ignore and CANCEL to break.\n");
    int answer = DebugMessageBoxText("ASSERTION FAILED", g_logmsg, MB_ICONWARNING | MB_YESNOCANCEL);
    DebugReport(0);
    if (answer == IDYES) DebugErrorExit("Assertion Failed", "Assert", 213, DEBUG_GUARD_SOURCE);
    if (answer == IDCANCEL) g_debugbreak();
}

void DebugErrorExit(const char *message, const char *where, int line, const char *file)
{
    DebugReport(1);
    DebugLogHead("ERROREXIT", message, where, line, file);
    GuardThrow();
}
