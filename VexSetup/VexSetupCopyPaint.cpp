// Letting the page paint during a copy (VexSetupCopy.h): paint messages go
// through, and so do the calls of other processes into this thread's COM
// objects; posted calls and the quit message wait, everything else is
// dropped (clicks and keys alike: the pages take no input while they copy).
// Nothing here waits: a pass takes what is queued and returns, and a copy
// makes one only when its page looks different or has not painted for a
// while.
#include "VexSetupCopy.h"
#include <cwchar>
#include "Debug/Debug.h"
#include "Wui/WndDlg.h"

// One waiting message other than a posted call; 0 when none waits.
static int PaintTakeMessage(MSG *msg)
{
    GUARD_ENTER("PaintTakeMessage")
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

static int PaintIsCall(const MSG &msg)
{
    GUARD_ENTER("PaintIsCall")
    WCHAR name[32];
    return msg.hwnd && GetClassNameW(msg.hwnd, name, 32) && wcscmp(name, SETUP_COMWINDOWCLASS) == 0;
    GUARD_LEAVE
}

// Paint messages and calls are dispatched. An exception that stopped in
// the window procedure goes on from here, as it would from the message
// loop. The quit message is put back.
int CopyPassPaint()
{
    GUARD_ENTER("CopyPassPaint")
    MSG msg;
    while (PaintTakeMessage(&msg)) {
        if (msg.message == WM_QUIT) {
            PostQuitMessage((int)msg.wParam);
            return 0;
        }
        if (msg.message != WM_PAINT && !PaintIsCall(msg)) continue;
        DispatchMessageW(&msg);
        WndThrowPending();
    }
    return 1;
    GUARD_LEAVE
}

// The tick count's difference as an unsigned number: right across its wrap.
int CopyPaintDue(const cCopyPaint *paint, DWORD now)
{
    GUARD_ENTER("CopyPaintDue")
    if (!paint->passes) return 1;
    DWORD since = now - paint->tick;
    return since >= SETUP_PAINTIDLE || (paint->changed && since >= SETUP_PAINTFRAME);
    GUARD_LEAVE
}

// The time is taken after the pass: however long painting takes, the copy
// has a frame's time between two passes.
void CopyPaintNow(cCopyPaint *paint)
{
    GUARD_ENTER("CopyPaintNow")
    CopyPassPaint();
    paint->passes++;
    paint->changed = 0;
    paint->tick = GetTickCount();
    GUARD_LEAVE
}

void CopyPaintStep(cCopyPaint *paint)
{
    GUARD_ENTER("CopyPaintStep")
    if (CopyPaintDue(paint, GetTickCount())) CopyPaintNow(paint);
    GUARD_LEAVE
}
