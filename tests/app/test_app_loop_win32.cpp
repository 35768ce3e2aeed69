// The message loop: between messages it runs the idle step once and then
// waits for the next message, so an idle program takes almost no processor
// time; posted messages are still dispatched and the quit message ends it.
#include <gtest/gtest.h>
#include <windows.h>
#include "App/App.h"

namespace {

const int kTicks = 25;          // timer messages before the window quits
const UINT kTickMs = 100;
const int kPosted = 3;

int s_ticks, s_posted, s_idle;

LRESULT CALLBACK CountingProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam)
{
    if (msg == WM_TIMER) {
        if (++s_ticks == kTicks) PostQuitMessage(0);
        return 0;
    }
    if (msg == WM_APP) {
        s_posted++;
        return 0;
    }
    return DefWindowProcA(hwnd, msg, wparam, lparam);
}

class cIdleCountingApp : public cApp {
public:
    int MainLoop() override
    {
        s_idle++;
        return 1;
    }
};

// Processor time of this process so far, user and kernel, in milliseconds.
double ProcessorMs()
{
    FILETIME created, exited, kernel, user;
    GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user);
    auto ms = [](const FILETIME &t) {
        return (double)(((unsigned long long)t.dwHighDateTime << 32) | t.dwLowDateTime) / 10000.0;
    };
    return ms(kernel) + ms(user);
}

HWND HiddenWindow()
{
    WNDCLASSA wc;
    ZeroMemory(&wc, sizeof wc);
    wc.lpfnWndProc = CountingProc;
    wc.hInstance = GetModuleHandleA(NULL);
    wc.lpszClassName = "AppLoopTest";
    RegisterClassA(&wc);
    return CreateWindowExA(0, "AppLoopTest", "", WS_POPUP, 0, 0, 10, 10, NULL, NULL, wc.hInstance, NULL);
}

} // namespace

TEST(AppLoop, AnIdleLoopWaitsForMessagesInsteadOfSpinning)
{
    HWND window = HiddenWindow();
    ASSERT_NE(nullptr, window);
    cIdleCountingApp app;
    cApp::m_runalways = 1;
    SetTimer(window, 1, kTickMs, NULL);
    for (int i = 0; i < kPosted; i++) PostMessageA(window, WM_APP, 0, 0);

    DWORD start = GetTickCount();
    double processor = ProcessorMs();
    app.Run();
    double elapsed = (double)(GetTickCount() - start);
    processor = ProcessorMs() - processor;

    EXPECT_EQ(kPosted, s_posted);
    EXPECT_EQ(kTicks, s_ticks);
    // One idle step per batch of messages, not one per turn of the loop.
    EXPECT_GE(s_idle, 1);
    EXPECT_LE(s_idle, 2 * (kTicks + kPosted) + 10);
    // A generous bound: a loop that spins takes the whole elapsed time.
    EXPECT_LT(processor, 0.25 * elapsed) << processor << " ms of processor time in " << elapsed << " ms";

    KillTimer(window, 1);
    DestroyWindow(window);
    cApp::m_runalways = 0;
}
