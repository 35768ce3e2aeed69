// Sessions: a page built in a fresh script machine, put on screen whole or
// not at all.
//
// A build makes a machine with the toolkit's natives and constants (the
// programs' own registration, WUIScriptRegister), the preview's watch on
// the toolkit (PreviewPage.cpp), compiles the sources into it, registers
// the stand-ins (after the compile, as the programs register their
// natives), runs the start command the program would run ("main();" or
// "main(n);" from the program's command line, the programs' own
// WUIAppStartCommand) and then the page's function. The page on screen
// meanwhile stays as it is, with its machine, its dialogs and its bitmaps
// and fonts. A build that compiled, ran without an error or an assertion
// and opened a dialog replaces it: the last page's dialogs are destroyed,
// its machine freed and its references to bitmaps and fonts dropped (a
// bitmap both load stays, with the new page's reference). Any other build
// is taken away the same way, and the last page stays on screen, working.
//
// The toolkit keeps its state in globals (WUIScript.h): the machine, the
// current dialog and item, the main dialog. A build sets them for itself
// and puts them back when it fails.
#include "Preview.h"
#include <cstdio>
#include <cstring>
#include <vector>
#include "App/WUIApp.h"
#include "Debug/Debug.h"
#include "Gs/gscodes.h"
#include "Gs/gsinit.h"
#include "Wui/Wnd.h"
#include "Wui/WndDlg.h"
#include "Wui/WUIResource.h"
#include "WuiScript/WUIScript.h"

#define PREVIEW_STACK 1024   // the machine's values, as the programs make it

struct cSession {
    gsVM *vm;
    HWND  main;                        // its first dialog
    char  page[PREVIEW_NAMESIZE];      // the function of the page it shows, "" when none is named
};

static cSession s_live;                // the page on screen
static int      s_lastbuilt;           // the last command built a page
const char     *g_previewarg = "";

HWND        PreviewWindow() { return s_live.main && IsWindow(s_live.main) ? s_live.main : NULL; }
const char *PreviewPage() { return s_live.page; }

int PreviewLastBuilt(char *page)
{
    if (s_lastbuilt) snprintf(page, PREVIEW_NAMESIZE, "%s", s_live.page);
    return s_lastbuilt;
}

void PreviewDo(const char *text)
{
    char page[PREVIEW_NAMESIZE];
    PreviewPageBegin();
    WUIScriptDo(text);
    s_lastbuilt = PreviewPageEnd(page);
    if (!s_lastbuilt) return;
    snprintf(s_live.page, sizeof s_live.page, "%s", page);
    PreviewSay("on screen: %s", page[0] ? page : "a page no function of the script names");
}

// --- What a build takes over, and gives back --------------------------------------------

struct cToolkitState {
    gsVM    *vm;
    cWndDlg *dlg;
    int      item;
    HWND     main;
};

static cToolkitState ToolkitTake() { return { g_wuivm, g_curdlg, g_lastitem, g_mainhwnd }; }

static void ToolkitPut(const cToolkitState &state)
{
    g_wuivm = state.vm;
    g_curdlg = state.dlg;
    g_lastitem = state.item;
    g_mainhwnd = state.main;
    plat_set_box_owner(state.main);
}

// The toolkit's windows at one moment.
struct cWindows {
    int  count;
    HWND hwnd[WND_MAXHWND];
};

static void WindowsTake(cWindows *windows)
{
    windows->count = cWnd::m_hwndcount;
    memcpy(windows->hwnd, cWnd::m_hwndlist, windows->count * sizeof(HWND));
}

static int WindowsHold(const cWindows &windows, HWND hwnd)
{
    for (int i = 0; i < windows.count; i++)
        if (windows.hwnd[i] == hwnd) return 1;
    return 0;
}

// A toolkit window's destruction posts the quit message (Wnd.cpp); the
// preview's own take-downs must not end its loop.
static void DropQuit()
{
    MSG msg;
    while (PeekMessageW(&msg, NULL, WM_QUIT, WM_QUIT, PM_REMOVE)) {}
}

// Destroys the toolkit's top-level windows that are (held 1) or are not
// (held 0) among these; their own windows go with them.
static void WindowsDestroy(const cWindows &windows, int held)
{
    static cWindows now;   // static: a table as long as the toolkit's
    WindowsTake(&now);
    for (int i = 0; i < now.count; i++) {
        HWND hwnd = now.hwnd[i];
        if (IsWindow(hwnd) && !GetParent(hwnd) && WindowsHold(windows, hwnd) == held) DestroyWindow(hwnd);
    }
    DropQuit();
}

// Each bitmap's and font's references, by handle.
static std::vector<int> RefsTake()
{
    std::vector<int> refs;
    cWUIResource *registry = cWUIResource::m_wuiresource;
    for (int i = 0; registry && i < registry->Size(); i++) refs.push_back(registry->Get(i) ? registry->Get(i)->m_refcount : 0);
    return refs;
}

static void RefsDrop(int handle, int count)
{
    for (int i = 0; i < count; i++) cWUIResource::m_wuiresource->Unload(handle);
}

// The references a failed build took: those beyond the ones before it.
static void RefsDropNew(const std::vector<int> &before)
{
    std::vector<int> now = RefsTake();
    for (size_t i = 0; i < now.size(); i++) RefsDrop((int)i, now[i] - (i < before.size() ? before[i] : 0));
}

// The last page's references: all there were before the build.
static void RefsDropOld(const std::vector<int> &before)
{
    for (size_t i = 0; i < before.size(); i++) RefsDrop((int)i, before[i]);
}

// --- Building ------------------------------------------------------------------------

// Runs a command text of the build; its page's function, if it built one,
// into page. GS_OK or the command's error.
static int BuildRun(gsVM *vm, const char *command, char *page)
{
    char built[PREVIEW_NAMESIZE];
    PreviewPageBegin();
    int ret = gs_dostring(vm, command);
    if (PreviewPageEnd(built)) snprintf(page, PREVIEW_NAMESIZE, "%s", built);
    return ret;
}

// The build's steps in the machine made for it. 1 when all ran.
static int BuildIn(gsVM *vm, const char *page, const RECT *place, char *shown)
{
    WUIScriptRegister();
    PreviewPageRegister(vm);
    if (PreviewCompile(vm) != GS_OK) {
        PreviewSay("the script does not compile");
        return 0;
    }
    PreviewRegisterStandIns(vm, g_previewsources.program);
    char start[WUIAPP_MAXSTART];
    WUIAppStartCommand(g_previewsources.program->startmode, g_previewarg, start);
    PreviewPlaceNextDialog(place);
    int ret = BuildRun(vm, start, shown);
    PreviewPlaceNextDialog(NULL);
    if (ret != GS_OK) return 0;
    if (!page || !page[0] || strcmp(page, shown) == 0) return 1;
    if (!PreviewHasFunction(vm, page)) {
        PreviewSay("the script has no function %s: its start page is shown", page);
        return 1;
    }
    char command[PREVIEW_NAMESIZE + 4];
    snprintf(command, sizeof command, "%s();", page);
    return BuildRun(vm, command, shown) == GS_OK;
}

int PreviewBuild(const char *page, const RECT *place)
{
    cToolkitState before = ToolkitTake();
    static cWindows old;   // static: a table as long as the toolkit's
    WindowsTake(&old);
    std::vector<int> refs = RefsTake();
    int errors = PreviewErrors();

    gsVM *vm = gs_init(PREVIEW_STACK);
    g_wuivm = vm;
    g_curdlg = NULL;
    g_lastitem = -1;
    g_mainhwnd = NULL;
    char shown[PREVIEW_NAMESIZE] = "";
    int built = 0;
    try {
        built = BuildIn(vm, page, place, shown);
    } catch (cDebugGuardCatchDummy &) {
        DebugReport(0);
        PreviewSay("the build took the engine's error exit (its chain is above)");
    }
    if (built && PreviewErrors() != errors) built = 0;
    if (built && !(g_mainhwnd && IsWindow(g_mainhwnd))) {
        PreviewSay("the script opened no dialog");
        built = 0;
    }
    if (!built) {
        WindowsDestroy(old, 0);
        gs_done(vm);
        RefsDropNew(refs);
        ToolkitPut(before);
        return 0;
    }
    WindowsDestroy(old, 1);
    if (s_live.vm) gs_done(s_live.vm);
    RefsDropOld(refs);
    s_live.vm = vm;
    s_live.main = g_mainhwnd;
    snprintf(s_live.page, sizeof s_live.page, "%s", shown);
    s_lastbuilt = 0;
    PreviewSay("on screen: %s", shown[0] ? shown : "a page no function of the script names");
    return 1;
}

void PreviewEnd()
{
    static cWindows none;
    WindowsDestroy(none, 0);
    if (s_live.vm) gs_done(s_live.vm);
    g_wuivm = NULL;
    g_curdlg = NULL;
    g_lastitem = -1;
    g_mainhwnd = NULL;
    s_live = cSession();
}
