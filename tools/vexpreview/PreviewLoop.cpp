// The live preview: the page on screen works as in the program (its
// buttons run their commands through the real dialog), and a save of a
// source rebuilds it.
//
// The loop waits in MsgWaitForMultipleObjects for the next message or a
// change in a folder of the sources; it looks at the sources PREVIEW_SETTLEMS
// after such a change (the writes of one save come together), and every
// PREVIEW_POLLMS anyway (a folder the system cannot watch). A change of a
// file's write time or size rebuilds the page that was on screen (its
// function, as PreviewPage.cpp names it) at the place its dialog was. A
// build that fails leaves that page on screen and its errors on the
// console. The preview ends when the page's dialog closes ("Q", "exit",
// any "DlgClose" of the script), as the program would.
#include "Preview.h"
#include <cstdio>
#include "Debug/Debug.h"
#include "Wui/Wnd.h"

#define PREVIEW_POLLMS   250   // between two looks at the sources
#define PREVIEW_SETTLEMS 40    // from a change in a folder to the look

int PreviewPump()
{
    MSG msg;
    while (PeekMessageW(&msg, NULL, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) return 0;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
        try {
            WndThrowPending();
        } catch (cDebugGuardCatchDummy &) {
            // The window procedure asked the loop to end with it (Wnd.cpp).
            while (PeekMessageW(&msg, NULL, WM_QUIT, WM_QUIT, PM_REMOVE)) {}
            DebugReport(0);
            PreviewSay("a command took the engine's error exit (its chain is above); the preview goes on");
        }
    }
    return 1;
}

// Rebuilds the page on screen (or, when none is, the one asked for).
static void Reload(const char *changed, const char *asked)
{
    PreviewSay("%s changed", changed);
    RECT place;
    HWND window = PreviewWindow();
    int placed = window && GetWindowRect(window, &place);
    char page[PREVIEW_NAMESIZE];
    snprintf(page, sizeof page, "%s", window ? PreviewPage() : asked);
    PreviewSourcesTake();
    if (!PreviewBuild(page, placed ? &place : NULL))
        PreviewSay("%s", window ? "the last good page stays" : "no page yet: the preview waits for the next save");
}

int PreviewLive(const char *page)
{
    PreviewSourcesTake();
    if (!PreviewBuild(page, NULL)) PreviewSay("no page yet: the preview waits for the next save");
    DWORD look = GetTickCount() + PREVIEW_POLLMS;   // the next look at the sources
    for (;;) {
        if (!PreviewPump()) break;
        int wait = (int)(look - GetTickCount());
        if (wait > 0) {
            HANDLE *folders;
            int count = PreviewSourcesWaits(&folders);
            DWORD woke = MsgWaitForMultipleObjects(count, folders, FALSE, (DWORD)wait, QS_ALLINPUT);
            if (woke >= WAIT_OBJECT_0 && woke < WAIT_OBJECT_0 + count) {
                PreviewSourcesNoted((int)(woke - WAIT_OBJECT_0));
                if (wait > PREVIEW_SETTLEMS) look = GetTickCount() + PREVIEW_SETTLEMS;
            }
            continue;
        }
        look = GetTickCount() + PREVIEW_POLLMS;
        const char *changed = PreviewSourcesChanged();
        if (changed) Reload(changed, page);
    }
    PreviewSay("the page's dialog closed: the preview ends");
    PreviewEnd();
    return 0;
}
