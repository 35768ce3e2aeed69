// Posted calls of the dialog: commands and calls posted to an open dialog
// run on the dialog's thread, in order, when its loop dispatches them, and
// every copy of a text is freed, whether it ran, was refused, was still
// queued when the dialog's window was destroyed, or its call threw; posts
// from another thread arrive the same way, also while the dialog is being
// destroyed.
#include "WndTestSupport.h"
#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace {

struct Ran {
    std::string how;   // "cmd" through the command runner, "call" a posted function
    bool hastext;
    std::string text;
    DWORD thread;
};
std::vector<Ran> s_ran;

void Record(const char *how, const char *text)
{
    s_ran.push_back({how, text != nullptr, text ? text : "", GetCurrentThreadId()});
}
void RecordCmd(const char *text) { Record("cmd", text); }
void RecordCall(const char *text) { Record("call", text); }

void ThrowingCall(const char *text)
{
    GUARD_ENTER("ThrowingCall")
    Record("call", text);
    GuardThrow();
    GUARD_LEAVE
}

// Removes a quit message (a throwing call ends the loop with one).
bool TakeQuit()
{
    MSG msg;
    return PeekMessageA(&msg, NULL, WM_QUIT, WM_QUIT, PM_REMOVE) != 0;
}

class DlgPost : public testing::Test {
protected:
    cWndDlg *m_dlg = nullptr;
    HWND m_hwnd = NULL;

    void SetUp() override
    {
        WtRegisterClasses();
        WtPump();
        s_ran.clear();
        g_dlgcmd = RecordCmd;
        m_hwnd = MakeDialog();
    }

    void TearDown() override
    {
        if (IsWindow(m_hwnd)) DestroyWindow(m_hwnd);
        WtPump();
        g_dlgcmd = NULL;
        EXPECT_EQ(0, WndDlgPostedTexts()) << "copies of posted texts left";
    }

    HWND MakeDialog()
    {
        cWndDlg *dlg = DlgNew();
        EXPECT_NE(nullptr, dlg);
        if (!dlg) return NULL;
        EXPECT_EQ(1, dlg->CreateDlg("posts", WS_POPUP, 10, 10, 100, 100, nullptr));
        return dlg->m_hwnd;
    }
};

} // namespace

TEST_F(DlgPost, PostedCommandsRunThroughTheCommandRunnerInOrderWhenTheLoopDispatchesThem)
{
    const std::vector<std::string> texts = {
        "First();", "Say(\"a \\\"quoted\\\" word\");", "", "Path(\"C:\\\\Vexmoor95\");", "Last();",
    };
    for (const std::string &text : texts) EXPECT_EQ(1, WndDlgPostCmd(m_hwnd, text.c_str())) << text;
    EXPECT_TRUE(s_ran.empty()) << "nothing runs before the loop dispatches";
    EXPECT_EQ((int)texts.size(), WndDlgPostedTexts());
    WtPump();
    ASSERT_EQ(texts.size(), s_ran.size());
    for (size_t i = 0; i < texts.size(); i++) {
        SCOPED_TRACE(texts[i]);
        EXPECT_EQ("cmd", s_ran[i].how);
        EXPECT_EQ(texts[i], s_ran[i].text);
        EXPECT_EQ(GetCurrentThreadId(), s_ran[i].thread);
    }
    EXPECT_EQ(0, WndDlgPostedTexts());
}

TEST_F(DlgPost, APostedCallRunsItsFunctionWithItsTextOrWithNone)
{
    const struct {
        const char *text;
    } cases[] = {{"a line\n"}, {""}, {nullptr}};
    for (const auto &c : cases) EXPECT_EQ(1, WndDlgPostCall(m_hwnd, RecordCall, c.text));
    WtPump();
    ASSERT_EQ(3u, s_ran.size());
    for (size_t i = 0; i < s_ran.size(); i++) {
        SCOPED_TRACE(i);
        EXPECT_EQ("call", s_ran[i].how);
        EXPECT_EQ(cases[i].text != nullptr, s_ran[i].hastext);
        EXPECT_EQ(cases[i].text ? cases[i].text : "", s_ran[i].text);
    }
}

TEST_F(DlgPost, PostsAreRefusedWhereNoOpenDialogTakesThem)
{
    HWND foreign = WtMakeForeign();
    cWnd *plain = NEW cWnd();
    ASSERT_EQ(1, plain->CreateHWND(0, "plain", WS_POPUP, 0, 0, 10, 10, nullptr, NULL, WndInstance()));
    HWND plainhwnd = plain->m_hwnd;
    HWND closed = MakeDialog();
    DestroyWindow(closed);
    const struct {
        const char *what;
        HWND hwnd;
    } cases[] = {{"no window", NULL}, {"a foreign window", foreign}, {"a window that is no dialog", plainhwnd},
                 {"a destroyed dialog", closed}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(0, WndDlgPostCmd(c.hwnd, "Refused();"));
        EXPECT_EQ(0, WndDlgPostCall(c.hwnd, RecordCall, "refused"));
        EXPECT_EQ(0, WndDlgPostedTexts());
    }
    WtPump();
    EXPECT_TRUE(s_ran.empty());
    DestroyWindow(foreign);
    DestroyWindow(plainhwnd);
    WtPump();
}

TEST_F(DlgPost, CallsStillQueuedWhenTheDialogIsDestroyedAreFreedUnrun)
{
    for (int i = 0; i < 5; i++) EXPECT_EQ(1, WndDlgPostCmd(m_hwnd, "Queued();"));
    EXPECT_EQ(1, WndDlgPostCall(m_hwnd, RecordCall, "queued"));
    EXPECT_EQ(6, WndDlgPostedTexts());
    DestroyWindow(m_hwnd);
    EXPECT_EQ(0, WndDlgPostedTexts());
    WtPump();
    EXPECT_TRUE(s_ran.empty());
}

TEST_F(DlgPost, PostsFromAnotherThreadRunOnTheDialogsThreadInTheirOrder)
{
    const int count = 500;
    std::atomic<int> refused(0);
    std::thread poster([&] {
        for (int i = 0; i < count; i++)
            if (!WndDlgPostCmd(m_hwnd, std::to_string(i).c_str())) refused++;
    });
    EXPECT_TRUE(WtPumpUntil([&] { return (int)s_ran.size() + refused >= count; }));
    poster.join();
    WtPump();
    EXPECT_EQ(0, refused.load());
    ASSERT_EQ((size_t)count, s_ran.size());
    for (int i = 0; i < count; i++) {
        EXPECT_EQ(std::to_string(i), s_ran[i].text);
        EXPECT_EQ(GetCurrentThreadId(), s_ran[i].thread);
    }
}

// A thread that keeps posting while the dialog goes: every post it made
// either ran before the window was destroyed or was freed with it, and once
// the destruction began no post is taken.
TEST_F(DlgPost, APosterRacingTheDialogsDestructionLeavesNoCopyBehind)
{
    std::atomic<int> accepted(0);
    std::atomic<bool> stop(false);
    std::thread poster([&] {
        while (!stop && WndDlgPostCmd(m_hwnd, "Racing();")) accepted++;
    });
    EXPECT_TRUE(WtPumpUntil([&] { return s_ran.size() >= 50; }));
    DestroyWindow(m_hwnd);
    size_t ranbefore = s_ran.size();
    EXPECT_EQ(0, WndDlgPostCmd(m_hwnd, "After();"));
    stop = true;
    poster.join();
    WtPump();
    EXPECT_EQ(ranbefore, s_ran.size()) << "nothing runs after the destruction";
    EXPECT_LE(s_ran.size(), (size_t)accepted.load());
    EXPECT_EQ(0, WndDlgPostedTexts());
}

TEST_F(DlgPost, ACallThatThrowsFreesItsTextAndTheLoopThrowsItOn)
{
    WtLog log;
    TakeQuit();
    g_debugon = 1;
    EXPECT_EQ(1, WndDlgPostCall(m_hwnd, ThrowingCall, "thrown"));
    WtPump();
    g_debugon = 0;
    ASSERT_EQ(1u, s_ran.size());
    EXPECT_EQ("thrown", s_ran[0].text);
    EXPECT_EQ(0, WndDlgPostedTexts());
    EXPECT_TRUE(log.Has("ThrowingCall < cWndDlg::RunPosted < cWndDlg::WndProc < cWnd::GlobalWndProc < "))
        << log.text();
    EXPECT_THROW(WndThrowPending(), cDebugGuardCatchDummy);
    GuardFree();
    DebugReport(0);
}
