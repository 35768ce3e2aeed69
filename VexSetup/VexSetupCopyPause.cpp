// The pause between a copy's chunks (VexSetupCopy.h): paint messages go
// through, and so do the calls of other processes into this thread's COM
// objects; posted calls and the quit message wait, everything else is
// dropped (clicks and keys alike: the pages take no input while they copy),
// and the pauses of one copy add up to their lengths.
#include "VexSetupCopy.h"
#include <cwchar>
#include "Debug/Debug.h"
#include "Wui/WndDlg.h"

// One waiting message other than a posted call; 0 when none waits.
static int SleepTakeMessage(MSG *msg)
{
    GUARD_ENTER("SleepTakeMessage")
    return PeekMessageW(msg, NULL, 0, WM_WNDDLG_POSTED - 1, PM_REMOVE) ||
           PeekMessageW(msg, NULL, WM_WNDDLG_POSTED + 1, 0xFFFFFFFF, PM_REMOVE);
    GUARD_LEAVE
}

// COM brings a call of another process into a thread's objects (a screen
// reader asking the dialog's accessible object, Wui/WndDlgAcc.h) as a
// message to its own window of the thread, of this class on Windows and
// Wine alike. Dropped, the call would never return: the caller would hang,
// even after the copy.
#define SETUP_COMWINDOWCLASS L"OleMainThreadWndClass"

static int SleepIsCall(const MSG &msg)
{
    GUARD_ENTER("SleepIsCall")
    WCHAR name[32];
    return msg.hwnd && GetClassNameW(msg.hwnd, name, 32) && wcscmp(name, SETUP_COMWINDOWCLASS) == 0;
    GUARD_LEAVE
}

// Takes every waiting message, dispatching paint messages and calls only. An
// exception that stopped in the window procedure goes on from here, as it
// would from the message loop. 0 when the quit message came: it is put back.
static int SleepPump()
{
    GUARD_ENTER("SleepPump")
    MSG msg;
    while (SleepTakeMessage(&msg)) {
        if (msg.message == WM_QUIT) {
            PostQuitMessage((int)msg.wParam);
            return 0;
        }
        if (msg.message != WM_PAINT && !SleepIsCall(msg)) continue;
        DispatchMessageW(&msg);
        WndThrowPending();
    }
    return 1;
    GUARD_LEAVE
}

static LONGLONG SleepMicroseconds()
{
    GUARD_ENTER("SleepMicroseconds")
    // Asked each time, not cached: the copy worker and the main thread both
    // pause, and a 64-bit cache could be read half written on 32-bit builds.
    LARGE_INTEGER frequency, now;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&now);
    LONGLONG seconds = now.QuadPart / frequency.QuadPart, rest = now.QuadPart % frequency.QuadPart;
    return seconds * 1000000 + rest * 1000000 / frequency.QuadPart;
    GUARD_LEAVE
}

// Never blocks on an empty queue: it waits for new messages at most for
// the time left, in whole milliseconds rounded up. Once the program is
// quitting it no longer waits.
void CopyPause(cCopyPace *pace, int ms)
{
    GUARD_ENTER("CopyPause")
    LONGLONG start = SleepMicroseconds();
    LONGLONG length = (LONGLONG)ms * 1000 - pace->over;
    for (;;) {
        if (!SleepPump()) break;
        LONGLONG left = length - (SleepMicroseconds() - start);
        if (left <= 0) break;
        MsgWaitForMultipleObjects(0, NULL, FALSE, (DWORD)((left + 999) / 1000), QS_ALLINPUT);
    }
    LONGLONG over = pace->over + (SleepMicroseconds() - start) - (LONGLONG)ms * 1000;
    LONGLONG most = (LONGLONG)ms * 1000 * SETUP_PACECARRY;
    pace->over = over < -most ? -most : over > most ? most : over;
    GUARD_LEAVE
}

void WindowsSleep(int ms)
{
    GUARD_ENTER("WindowsSleep")
    cCopyPace pace = {};
    CopyPause(&pace, ms);
    GUARD_LEAVE
}
