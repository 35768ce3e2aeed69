// The fixtures of the script-binding tests: a machine with the test
// program's script, scripts handing values back through the native "Keep",
// the boxes, script errors and error-channel lines seen, and real boxes
// watched from a second thread.
//
// The test programs carry resource 110 (wuiscript_test.gs) and bitmap 106.
// Tests that need real dialogs or the bitmap and font registry skip, saying
// so, in a tree where those cannot be made yet.
#pragma once

#include <gtest/gtest.h>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <vector>
#include "Debug/Debug.h"
#include "Gs/gsenv.h"
#include "Gs/gs.h"
#include "Platform/Platform.h"
#include "TestSupport.h"
#include "Wui/Wnd.h"
#include "Wui/WndDlg.h"
#include "Wui/WUIItem.h"
#include "Wui/WUIItemEdit.h"
#include "Wui/WUIResource.h"
#include "WuiScript/WUIScript.h"

namespace {

// --- What scripts hand back --------------------------------------------------------------

struct Kept {
    int type;
    int i;
    bool hastext;
    std::string text;
};
std::vector<Kept> s_kept;

int gsKeep(gsVM *vm)
{
    for (int i = 0; i < gs_argcount(vm); i++) {
        const gsObj *arg = gs_arg(vm, i);
        Kept kept = {arg->type, arg->type == GS_INT ? arg->i : 0, false, ""};
        if (arg->type == GS_STR && gso_text(*arg)) {
            kept.hastext = true;
            kept.text = gso_text(*arg);
        }
        s_kept.push_back(kept);
    }
    return 0;
}

std::string s_gslog, s_errlog;   // the script's lines, the error channel's
void CaptureLog(int channel, const char *text)
{
    if (channel == LOGC_GS) s_gslog += text;
    if (channel == LOGC_ERR) s_errlog += text;
}

std::string Format(const char *format, int value)
{
    char text[256];
    snprintf(text, sizeof text, format, value);
    return text;
}

// Destroys every toolkit window and empties the queue, quit messages
// included (a quit message left behind would end the next box at once).
void CloseDialogs()
{
    while (cWnd::m_hwndcount > 0)
        if (!DestroyWindow(cWnd::m_hwndlist[cWnd::m_hwndcount - 1])) break;
    MSG msg;
    while (PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE))
        if (msg.message != WM_QUIT) DispatchMessageA(&msg);
}

inline void PumpMessages()
{
    MSG msg;
    while (PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) continue;
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

// The window classes, registered as the programs register them: the
// engine classes, so that dialogs and items can be created by name, and the
// toolkit's Win32 window class (a second registration fails harmlessly).
void RegisterWindowClasses()
{
    static cRepClass *const classes[] = {
        &cWnd::m_rep, &cWndDlg::m_rep, &cResBitmap::m_rep, &cResFont::m_rep, &cWUIItem::m_rep, &cWUIItemEdit::m_rep,
    };
    ClassRegisterCore();
    ClassRegisterList(classes, (int)(sizeof classes / sizeof classes[0]));
    WndRegisterClass(WND_CLASSNAME, CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS, GetModuleHandleA(NULL), NULL,
                     LoadCursorA(NULL, IDC_ARROW), NULL);
}

// --- Fixtures -----------------------------------------------------------------------------

class WuiScript : public ::testing::Test {
protected:
    void SetUp() override
    {
        LogChannelOpen(LOGC_SYS, "LOGC_SYS", LOGF_ON | LOGF_MSGBUF, 0);
        LogChannelOpen(LOGC_GS, "LOGC_GS", LOGF_ON | LOGF_HOOK, 0);
        LogChannelOpen(LOGC_ERR, "LOGC_ERR", LOGF_ON | LOGF_HOOK, 0);
        g_loghook = CaptureLog;
        RegisterWindowClasses();
        CloseDialogs();
        InitWUIResource();
        StartMachine("#110");
        TestBoxReset();
        s_gslog.clear();
        s_errlog.clear();
    }

    void TearDown() override
    {
        CloseDialogs();
        WUIScriptDone();
        DoneWUIResource();
        g_curdlg = NULL;
        g_lastitem = -1;
        g_mainhwnd = NULL;
        plat_set_box_owner(NULL);
        g_wuibrowse = WUIBrowseSystem;
        TestBoxInstall();
        TestBoxReset();
        LogChannelClose(LOGC_GS);
        LogChannelClose(LOGC_ERR);
        LogChannelClose(LOGC_SYS);
    }

    static void StartMachine(const char *script)
    {
        WUIScriptInit(script);
        if (g_wuivm) gs_regfn(g_wuivm, "Keep", gsKeep);
    }

    // Runs a command text; what it handed to Keep.
    static std::vector<Kept> Do(const std::string &text)
    {
        s_kept.clear();
        WUIScriptDo(text.c_str());
        return s_kept;
    }

    // The int an expression gives; fails when it gives something else.
    static int Int(const std::string &expression)
    {
        std::vector<Kept> kept = Do("Keep(" + expression + ");");
        EXPECT_EQ(1u, kept.size()) << expression;
        if (kept.size() != 1) return -999;
        EXPECT_EQ(GS_INT, kept[0].type) << expression;
        return kept[0].i;
    }

    // 1 when an expression gives nul.
    static bool Nul(const std::string &expression)
    {
        std::vector<Kept> kept = Do("Keep(" + expression + ");");
        return kept.size() == 1 && kept[0].type == GS_NUL;
    }

    // The expressions of the assertions that failed so far, in order.
    static std::vector<std::string> Assertions()
    {
        std::vector<std::string> failed;
        for (const TestBox &box : TestBoxesShown()) {
            if (box.caption != "ASSERTION FAILED") continue;
            size_t start = box.text.find("ASSERT: ");
            size_t end = box.text.find('\n', start);
            failed.push_back(start == std::string::npos ? box.text : box.text.substr(start + 8, end - start - 8));
        }
        return failed;
    }

    // The names of the script errors reported so far, in order.
    static std::vector<std::string> ScriptErrors()
    {
        std::vector<std::string> names;
        const std::string head = "GS_ERROR:   ";
        for (size_t at = s_gslog.find(head); at != std::string::npos; at = s_gslog.find(head, at + 1)) {
            size_t start = at + head.size();
            names.push_back(s_gslog.substr(start, s_gslog.find(',', start) - start));
        }
        return names;
    }

    static int ScriptBoxes()
    {
        int count = 0;
        for (const TestBox &box : TestBoxesShown())
            if (box.caption == "GS ERROR: do you want to exit ?") count++;
        return count;
    }
};

using Strings = std::vector<std::string>;

class WuiDialog : public WuiScript {
protected:
    HWND m_main = NULL;

    void SetUp() override
    {
        WuiScript::SetUp();
        m_main = (HWND)LongToHandle(Int("DlgOpen(\"Main\", WS_POPUP | WS_CLIPCHILDREN, 10, 20, 300, 200)"));
        ASSERT_TRUE(IsWindow(m_main));
        TestBoxReset();
    }

    static cWUIItem *Item(int index) { return g_curdlg ? g_curdlg->m_item[index] : NULL; }
    static cWUIItem *Current() { return Item(g_lastitem); }
};

class WuiResources : public WuiScript {
protected:
    void SetUp() override
    {
        WuiScript::SetUp();
        ASSERT_NE(nullptr, cWUIResource::m_wuiresource) << "InitWUIResource made no registry";
    }
};


// --- Real boxes ------------------------------------------------------------------------------

// Watches for the box of that caption from a second thread: records whether
// the window was enabled while the box was up, then presses the button.
struct BoxWatch {
    HWND window;
    const char *caption;
    WPARAM button;
    bool found = false;
    bool enabled = true;

    void Run()
    {
        HWND box = NULL;
        for (int tries = 0; tries < 1000 && !box; tries++) {
            box = FindWindowA("#32770", caption);
            if (!box) Sleep(10);
        }
        if (!box) return;
        found = true;
        enabled = IsWindowEnabled(window) != 0;
        PostMessageA(box, WM_COMMAND, button, 0);
    }
};

// Shows a real box owned as set, from this thread, while a second thread
// watches the window and presses the button.
int ShowWatchedBox(BoxWatch &watch, const std::function<int()> &show)
{
    std::thread watcher(&BoxWatch::Run, &watch);
    int answer = show();
    watcher.join();
    return answer;
}

inline HWND PlainWindow()
{
    return CreateWindowExA(0, "STATIC", "box owner", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100, NULL, NULL,
                           GetModuleHandleA(NULL), NULL);
}

} // namespace
