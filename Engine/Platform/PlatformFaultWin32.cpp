// Platform layer, Windows side: processor faults, reported as PlatFault.
//
// While a handler is installed, faults reach it as follows.
//
// - The process's unhandled-exception filter takes every exception that no
//   frame of the program (nor of the system, for example inside IsBadReadPtr
//   or OutputDebugStringA) handled, whatever its code: one that nobody wants
//   would otherwise end the process without a report (under Wine, at the
//   debugger's prompt). The report runs on the faulting thread.
//
// - A stack overflow never reaches that filter under Wine, and where it does,
//   the filter runs on the exhausted stack. A vectored handler, which sees
//   every exception before any frame does, acts on the stack-overflow code
//   alone (it also sees C++ throws, the probes of IsBadReadPtr and debugger
//   output, none of which are its business). With what stack is left it
//   stores the fault, wakes the reporter thread made when the handler was
//   installed, and waits. The reporter runs the report on its own stack; the
//   faulting thread stands still meanwhile, its guard chain intact, and ends
//   with the process. (SetThreadStackGuarantee does not help under Wine: the
//   process is killed all the same.)
//
// One fault is reported at a time: a fault on the reporting thread ends the
// process at once (the report itself broke); a fault on another thread waits
// for the report, which ends the process.
#include "Platform/Platform.h"

#include <windows.h>

#include <cstdio>

static PlatFaultHandler s_handler = NULL;
static LPTOP_LEVEL_EXCEPTION_FILTER s_oldfilter = NULL;
static int s_installed = 0;
static volatile LONG s_reporting = 0;   // id of the thread making the report; 0 for none

// The stack-overflow way.
static PVOID  s_vectored = NULL;
static HANDLE s_reporter = NULL;        // the reporter thread
static DWORD  s_reporterid = 0;
static HANDLE s_wake = NULL;            // wakes the reporter: a fault to report, or the end
static volatile LONG s_reporterquit = 0;
static PlatFault s_overflow;            // written by the faulting thread before the wake

static void fault_fill(PlatFault *fault, const EXCEPTION_RECORD *rec)
{
    fault->code = rec->ExceptionCode;
    fault->address = rec->ExceptionAddress;
    fault->access = 0;
    fault->data = NULL;
    fault->thread = GetCurrentThreadId();
    if ((rec->ExceptionCode == EXCEPTION_ACCESS_VIOLATION || rec->ExceptionCode == EXCEPTION_IN_PAGE_ERROR) &&
        rec->NumberParameters >= 2) {
        fault->access = (unsigned)rec->ExceptionInformation[0];
        fault->data = (void *)rec->ExceptionInformation[1];
    }
}

// Claims the report for the thread `reporter`; returns only when the claim
// succeeded.
static void fault_claim(DWORD reporter)
{
    LONG busy = InterlockedCompareExchange(&s_reporting, (LONG)reporter, 0);
    if (busy == 0) return;
    if ((DWORD)busy == GetCurrentThreadId()) {
        fflush(NULL);
        ExitProcess(EXCEPTION_ACCESS_VIOLATION);
    }
    Sleep(INFINITE);
}

static LONG WINAPI fault_filter(EXCEPTION_POINTERS *ep)
{
    const EXCEPTION_RECORD *rec = ep ? ep->ExceptionRecord : NULL;
    PlatFaultHandler handler = s_handler;
    if (!rec || !handler)
        return s_oldfilter ? s_oldfilter(ep) : EXCEPTION_CONTINUE_SEARCH;
    fault_claim(GetCurrentThreadId());
    PlatFault fault;
    fault_fill(&fault, rec);
    handler(fault);   // does not return
    return EXCEPTION_EXECUTE_HANDLER;
}

// Runs on the overflowing thread with little stack left: no more than a few
// system calls.
static LONG CALLBACK overflow_vectored(EXCEPTION_POINTERS *ep)
{
    if (ep->ExceptionRecord->ExceptionCode != EXCEPTION_STACK_OVERFLOW || !s_handler)
        return EXCEPTION_CONTINUE_SEARCH;
    fault_claim(s_reporterid);
    fault_fill(&s_overflow, ep->ExceptionRecord);
    SetEvent(s_wake);
    WaitForSingleObject(s_reporter, INFINITE);   // the report ends the process
    ExitProcess(EXCEPTION_STACK_OVERFLOW);
}

static DWORD WINAPI overflow_reporter(LPVOID)
{
    WaitForSingleObject(s_wake, INFINITE);
    if (s_reporterquit) return 0;
    PlatFaultHandler handler = s_handler;
    if (handler) handler(s_overflow);   // does not return
    fflush(NULL);
    ExitProcess(EXCEPTION_STACK_OVERFLOW);
}

static void overflow_start()
{
    s_reporterquit = 0;
    s_wake = CreateEventA(NULL, FALSE, FALSE, NULL);
    if (!s_wake) return;
    s_reporter = CreateThread(NULL, 0, overflow_reporter, NULL, 0, &s_reporterid);
    if (!s_reporter) {
        CloseHandle(s_wake);
        s_wake = NULL;
        return;
    }
    s_vectored = AddVectoredExceptionHandler(1, overflow_vectored);
}

// The reporter's own report removes the handler too; there is nothing to
// wait for then, as the report ends the process.
static void overflow_stop()
{
    if (s_vectored) RemoveVectoredExceptionHandler(s_vectored);
    s_vectored = NULL;
    if (!s_reporter || GetCurrentThreadId() == s_reporterid) return;
    InterlockedExchange(&s_reporterquit, 1);
    SetEvent(s_wake);
    WaitForSingleObject(s_reporter, INFINITE);
    CloseHandle(s_reporter);
    CloseHandle(s_wake);
    s_reporter = NULL;
    s_wake = NULL;
    s_reporterid = 0;
}

PlatFaultHandler plat_fault_install(PlatFaultHandler handler)
{
    PlatFaultHandler previous = s_handler;
    s_handler = handler;
    if (handler && !s_installed) {
        s_oldfilter = SetUnhandledExceptionFilter(fault_filter);
        overflow_start();
        s_installed = 1;
    } else if (!handler && s_installed) {
        overflow_stop();
        SetUnhandledExceptionFilter(s_oldfilter);
        s_oldfilter = NULL;
        s_installed = 0;
    }
    return previous;
}
