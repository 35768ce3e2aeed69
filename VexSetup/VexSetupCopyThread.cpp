// "AppCopyFilesT": the copy on a worker thread (VexSetupCopy.h).
//
// The main thread makes the job and starts the worker; from then on the job
// is the worker's. The worker only copies: everything it reports is posted
// to the dialog and runs on the dialog's thread. Its guarded functions keep
// a guard chain of their own; an exception that leaves them is handed to
// the dialog, whose thread takes the error exit, so the program ends
// through the entry's final handler with its memory report. (The chain is
// logged by the worker as the exception climbs: the one time it writes the
// log, on a path that ends the program.) The thread's handle is closed once
// the thread runs: nobody waits for it.
#include "VexSetupCopy.h"
#include "Debug/Debug.h"
#include "Gs/gs.h"
#include "Wui/WndDlg.h"
#include "WuiScript/WUIScript.h"
#include "WUIApp.h"

static LONG s_copythreads;   // started and not yet ended

int SetupCopyThreads()
{
    return (int)InterlockedCompareExchange(&s_copythreads, 0, 0);
}

// On the dialog's thread, for a worker that stopped on an exception: its
// chain is in the log already.
static void CopyThreadFault(const char *text)
{
    GUARD_ENTER("CopyThreadFault")
    ERROREXIT("the copy thread stopped on an exception");
    GUARD_LEAVE
}

static void ThreadFuncCopy(cCopyJob *job)
{
    GUARD_ENTER("ThreadFuncCopy")
    if (!FuncCopy(job)) WndDlgPostCmd(job->hwnd, "PageError();");
    GUARD_LEAVE
}

// The thread's own frame: nothing leaves it. The job is freed and the guard
// stack released before the thread counts as ended.
static DWORD WINAPI CopyThreadMain(LPVOID param)
{
    cCopyJob *job = (cCopyJob *)param;
    try {
        ThreadFuncCopy(job);
    } catch (...) {
        WndDlgPostCall(job->hwnd, CopyThreadFault, NULL);
    }
    CopyJobFree(job);
    GuardThreadDone();
    InterlockedDecrement(&s_copythreads);
    return 0;
}

// 1 when the worker runs; else the job is freed here.
static int CopyThreadStart(cCopyJob *job)
{
    GUARD_ENTER("CopyThreadStart")
    InterlockedIncrement(&s_copythreads);
    DWORD id;
    HANDLE thread = CreateThread(NULL, 0, CopyThreadMain, job, CREATE_SUSPENDED, &id);
    if (!thread) {
        InterlockedDecrement(&s_copythreads);
        CopyJobFree(job);
        LogPrint(LOGC_ERR, "create thread failed.\n");
        return 0;
    }
    SetThreadPriority(thread, THREAD_PRIORITY_ABOVE_NORMAL);
    ResumeThread(thread);
    CloseHandle(thread);
    return 1;
    GUARD_LEAVE
}

// The reports go to the first dialog the script opened.
int gsAppCopyFilesT(gsVM *vm)
{
    GUARD_ENTER("gsAppCopyFilesT")
    if (!g_mainhwnd) {
        LogPrint(LOGC_ERR, "AppCopyFilesT: no dialog to report to.\n");
        return gs_pushint(vm, 0);
    }
    CopyNoteFault("");
    cCopyJob *job = CopyJobNew(vm, g_mainhwnd);
    if (!job) return gs_pushint(vm, 0);
    CopyMakeFolder(job);
    return gs_pushint(vm, CopyThreadStart(job));
    GUARD_LEAVE
}
