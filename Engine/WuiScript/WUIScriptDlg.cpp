// The natives of bitmaps, fonts and dialogs: "ResBitmap", "ResFont",
// "ResDelete", "DlgOpen", "DlgSelect", "DlgClose", "DlgClear",
// "DlgVisible", "DlgRepaint", "DlgSetRgn".
//
// Scripts see a dialog as the int value of its window handle (window
// handles fit 32 bits on both Win32 and Win64) and a bitmap or font as its
// handle in the resource registry.
#include "Debug/Debug.h"
#include "Platform/Platform.h"
#include "Wui/WndDlg.h"
#include "Wui/WUIResource.h"
#include "Wui/WndScale.h"
#include "WuiScript/WUIScript.h"
#include "WuiScript/WUIScriptNative.h"

static int wui_hwndint(HWND hwnd) { return HandleToLong(hwnd); }
static HWND wui_inthwnd(int value) { return (HWND)LongToHandle(value); }

// --- Bitmaps and fonts ------------------------------------------------------------------

int gsResBitmap(gsVM *vm)
{
    GUARD_ENTER("gsResBitmap")
    const char *name = wui_argstr(vm, 0);
    cWUIResource *res = cWUIResource::m_wuiresource;
    // Without the registry (before InitWUIResource) nothing can load.
    return gs_pushint(vm, res ? res->LoadBitmap(name) : -1);
    GUARD_LEAVE
}

int gsResFont(gsVM *vm)
{
    GUARD_ENTER("gsResFont")
    const char *face = wui_argstr(vm, 0);
    int width = wui_argint(vm, 1);
    int height = wui_argint(vm, 2);
    int style = wui_argint(vm, 3);
    cWUIResource *res = cWUIResource::m_wuiresource;
    return gs_pushint(vm, res ? res->CreateFont(face, width, height, style) : -1);
    GUARD_LEAVE
}

// Only an int that is the handle of a loaded bitmap or font deletes: any
// other value (nul, a string, a stale handle) would otherwise name slot 0
// or whatever took the slot since.
int gsResDelete(gsVM *vm)
{
    GUARD_ENTER("gsResDelete")
    gsObj arg = gs_argneed(vm, 0);
    cWUIResource *res = cWUIResource::m_wuiresource;
    if (arg.type != GS_INT) {
        LogPrint(LOGC_ERR, "WUI: ResDelete: the handle is no int; nothing is deleted.\n");
        return 0;
    }
    if (!res || res->Slot(arg.i) < 0) {
        LogPrint(LOGC_ERR, "WUI: ResDelete: %i is no handle of a loaded bitmap or font; nothing is deleted.\n",
                 arg.i);
        return 0;
    }
    res->Unload(arg.i);
    return 0;
    GUARD_LEAVE
}

// --- Opening and choosing dialogs -------------------------------------------------------

// -1 centres the dialog on the screen along that axis (all in units).
static int wui_centre(int pos, int size, int screen)
{
    return pos == -1 ? screen / 2 - size / 2 : pos;
}

// The dialog's owner, given as a seventh argument that is an int; none
// otherwise (also when the handle is not a dialog's).
static cWndDlg *wui_parent(gsVM *vm)
{
    GUARD_ENTER("wui_parent")
    if (gs_argcount(vm) != 7 || gs_argneed(vm, 6).type != GS_INT) return NULL;
    return DlgFind(wui_inthwnd(gs_argint(vm, 6)));
    GUARD_LEAVE
}

// The first dialog becomes the main window: the owner of every message box,
// which then keeps clicks away from it while the box is up.
static void wui_setmain(HWND hwnd)
{
    GUARD_ENTER("wui_setmain")
    if (g_mainhwnd) return;
    g_mainhwnd = hwnd;
    plat_set_box_owner(hwnd);
    GUARD_LEAVE
}

int gsDlgOpen(gsVM *vm)
{
    GUARD_ENTER("gsDlgOpen")
    g_lastitem = -1;
    g_curdlg = NULL;
    cWndDlg *dlg = DlgNew();
    ASSERT(dlg);
    if (!dlg) return 0;
    cWndDlg *parent = wui_parent(vm);
    const char *title = wui_argstr(vm, 0);
    DWORD style = (DWORD)wui_argint(vm, 1);
    int x = wui_argint(vm, 2);
    int y = wui_argint(vm, 3);
    int width = wui_argint(vm, 4);
    int height = wui_argint(vm, 5);
    // The screen in units of the display the dialog opens on.
    int dpi = parent ? parent->m_dpi : WndDpiSystem();
    x = wui_centre(x, width, wui_units(GetSystemMetrics(SM_CXSCREEN), dpi));
    y = wui_centre(y, height, wui_units(GetSystemMetrics(SM_CYSCREEN), dpi));
    if (!dlg->CreateDlg(title, style, x, y, width, height, parent)) {
        DEL(dlg);   // it never got a window, so no window owns it
        return 0;
    }
    wui_setmain(dlg->m_hwnd);
    g_curdlg = dlg;
    g_lastitem = -1;
    return gs_pushint(vm, wui_hwndint(dlg->m_hwnd));
    GUARD_LEAVE
}

int gsDlgSelect(gsVM *vm)
{
    GUARD_ENTER("gsDlgSelect")
    g_curdlg = DlgFind(wui_inthwnd(wui_argint(vm, 0)));
    g_lastitem = -1;
    wui_dlg();   // asserts when no dialog was found
    return 0;
    GUARD_LEAVE
}

// The window closes when the message loop delivers WM_CLOSE; until then the
// dialog exists, unselected.
int gsDlgClose(gsVM *vm)
{
    GUARD_ENTER("gsDlgClose")
    cWndDlg *dlg = wui_dlg();
    if (!dlg) return 0;
    dlg->PostMessage(WM_CLOSE, 0, 0);
    g_curdlg = NULL;
    g_lastitem = -1;
    return 0;
    GUARD_LEAVE
}

// --- The current dialog -----------------------------------------------------------------

int gsDlgClear(gsVM *vm)
{
    GUARD_ENTER("gsDlgClear")
    cWndDlg *dlg = wui_dlg();
    if (!dlg) return 0;
    dlg->PageClear();
    g_lastitem = -1;
    return 0;
    GUARD_LEAVE
}

int gsDlgVisible(gsVM *vm)
{
    GUARD_ENTER("gsDlgVisible")
    int flag = wui_argint(vm, 0);
    cWndDlg *dlg = wui_dlg();
    if (!dlg) return 0;
    dlg->ShowWindow(flag ? SW_SHOW : SW_HIDE);
    dlg->EnableWindow(1);
    return 0;
    GUARD_LEAVE
}

int gsDlgRepaint(gsVM *vm)
{
    GUARD_ENTER("gsDlgRepaint")
    cWndDlg *dlg = wui_dlg();
    if (!dlg) return 0;
    dlg->InvalidateRect(NULL, 0);
    return 0;
    GUARD_LEAVE
}

int gsDlgSetRgn(gsVM *vm)
{
    GUARD_ENTER("gsDlgSetRgn")
    const char *name = wui_argstr(vm, 0);
    COLORREF key = (COLORREF)wui_argint(vm, 1);
    cWndDlg *dlg = wui_dlg();
    if (!dlg) return 0;
    dlg->DlgSetRgn(name, key);
    return 0;
    GUARD_LEAVE
}
