// Helpers of the window-base, dialog, item and edit-item tests: the window
// classes registered by name and the toolkit's window class
// "HWNDCLASS_CWND" (the programs do both in their application layer), a
// bounded message pump, the log lines of the error and system channels, and
// the memory tracker switched on for one test.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>
#include <functional>
#include <string>
#include "Common/Class.h"
#include "Debug/Debug.h"
#include "TestSupport.h"
#include "Wui/Wnd.h"
#include "Wui/WndDlg.h"
#include "Wui/WUIItem.h"
#include "Wui/WUIItemEdit.h"

// The classes created by name (DlgNew, "cWUIItemEdit") and the window class
// of the toolkit, once per test program. The class has no cursor, so the
// default procedure never replaces the cursor a dialog chose.
inline void WtRegisterClasses()
{
    static cRepClass *const reps[] = {
        &cWnd::m_rep, &cWndDlg::m_rep, &cWUIItem::m_rep, &cWUIItemEdit::m_rep,
    };
    static ATOM atom = 0;
    ClassRegisterCore();
    ClassRegisterList(reps, (int)(sizeof reps / sizeof reps[0]));
    if (!atom)
        atom = WndRegisterClass(WND_CLASSNAME, 0, WndInstance(), NULL, NULL, NULL);
    ASSERT_NE(0, atom) << "the window class could not be registered";
}

// Upper bound of every wait on the message queue. It only keeps a broken
// test from hanging; no test depends on its value.
const DWORD kWtPumpBoundMs = 5000;

// Dispatches queued messages until `done` holds or the bound is reached;
// true when `done` held. A quit message (top-level windows post one when
// they are destroyed) is dropped.
inline bool WtPumpUntil(const std::function<bool()> &done)
{
    DWORD start = GetTickCount();
    for (;;) {
        MSG msg;
        while (PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_QUIT) continue;
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
        if (done()) return true;
        if (GetTickCount() - start > kWtPumpBoundMs) return false;
        MsgWaitForMultipleObjects(0, NULL, FALSE, 10, QS_ALLINPUT);
    }
}

// Dispatches what is queued now, quit messages included (dropped).
inline void WtPump()
{
    WtPumpUntil([] { return true; });
}

// Shows a window without activating it. Under Wine without a window
// manager, an activated window counts as managed, and hiding or destroying
// it waits for a window manager that never answers (two seconds each).
inline void WtShow(HWND hwnd)
{
    ShowWindow(hwnd, SW_SHOWNOACTIVATE);
}

// A window of a system class, bound to no object.
inline HWND WtMakeForeign()
{
    HWND hwnd = CreateWindowExA(0, "STATIC", "foreign", WS_POPUP, 0, 0, 10, 10, NULL, NULL,
                                WndInstance(), NULL);
    EXPECT_NE(nullptr, hwnd);
    return hwnd;
}

// Collects the text printed on LOGC_SYS and LOGC_ERR while it exists; the
// assertion boxes shown meanwhile carry their log text.
class WtLog {
public:
    WtLog() : m_previous(g_loghook)
    {
        Text().clear();
        g_loghook = Hook;
        LogChannelOpen(LOGC_SYS, "LOGC_SYS", LOGF_ON | LOGF_HOOK | LOGF_MSGBUF, 0);
        LogChannelOpen(LOGC_ERR, "LOGC_ERR", LOGF_ON | LOGF_HOOK, 0);
    }
    ~WtLog()
    {
        LogChannelClose(LOGC_SYS);
        LogChannelClose(LOGC_ERR);
        g_loghook = m_previous;
    }
    const std::string &text() const { return Text(); }
    bool Has(const std::string &part) const { return Text().find(part) != std::string::npos; }

private:
    static std::string &Text()
    {
        static std::string text;
        return text;
    }
    static void Hook(int channel, const char *text) { Text() += text; }
    LogHook m_previous;
};

// The memory tracker on for the lifetime of the object; what it tracked
// must be released before it ends.
class WtTracker {
public:
    WtTracker()
    {
        MemInit();   // starts only while debugging is still off
        g_debugon = 1;
    }
    ~WtTracker()
    {
        g_debugon = 1;
        MemDone();
        GuardFree();
        g_debugon = 0;
    }
    static int Current() { return MemGetStats().current; }
};

// The assertion boxes shown since the last TestBoxReset whose text holds
// the expression (a WtLog must exist while they are shown).
inline int WtAssertBoxes(const std::string &expression)
{
    int count = 0;
    for (const TestBox &box : TestBoxesShown())
        if (box.caption == "ASSERTION FAILED" &&
            box.text.find("ASSERT: " + expression + "\n") != std::string::npos)
            count++;
    return count;
}
