// The natives that ask the user: "MessageBox" and "OpenFolder".
//
// Every box goes through the system's replaceable box function
// (g_debugmsgbox), which shows the platform's box owned by the main dialog
// (set by "DlgOpen"), or by the caller's dialog for "MessageBox"; the
// platform's box disables every top-level window of the thread while it is
// up, so no dialog takes clicks then. The folder browser is reached through
// g_wuibrowse.
#include <shlobj.h>
#include <cstdlib>
#include <cstring>
#include "Platform/PlatformWide.h"
#include "Debug/Debug.h"
#include "WuiScript/WUIScript.h"
#include "WuiScript/WUIScriptNative.h"
#include "Wui/WndDlg.h"

#define WUI_BROWSETITLE "Select installation directory"
#define WUI_BROWSEFLAGS (BIF_RETURNONLYFSDIRS | BIF_DONTGOBELOWDOMAIN | BIF_RETURNFSANCESTORS)

// The window the caller's box belongs to: the top-level window of the
// current dialog, else the main dialog.
static HWND wui_boxowner()
{
    GUARD_ENTER("wui_boxowner")
    HWND dialog = g_curdlg ? g_curdlg->m_hwnd : NULL;
    return dialog && IsWindow(dialog) ? GetAncestor(dialog, GA_ROOT) : g_mainhwnd;
    GUARD_LEAVE
}

// The box is owned by the caller's dialog and keeps every dialog of the
// program from the player while it is up (plat_message_box); a command
// that still runs meanwhile (posted to a dialog) leaves the caller's
// current dialog and item as they were.
int gsMessageBox(gsVM *vm)
{
    GUARD_ENTER("gsMessageBox")
    const char *text = wui_argstr(vm, 0);
    const char *caption = wui_argstr(vm, 1);
    unsigned type = (unsigned)wui_argint(vm, 2);
    cWUICurrent caller;
    plat_set_box_owner(wui_boxowner());
    int answer = g_debugmsgbox(text, caption, type);
    plat_set_box_owner(g_mainhwnd);
    caller.Restore();
    return gs_pushint(vm, answer);
    GUARD_LEAVE
}

// The system's folder browser, owned by the main dialog, from no root; the
// folder's path as UTF-8 into path (PLAT_PATHSIZE).
int WUIBrowseSystem(HWND owner, const char *title, char *path)
{
    GUARD_ENTER("WUIBrowseSystem")
    WCHAR display[MAX_PATH], widepath[MAX_PATH];
    WCHAR *widetitle = plat_widen_text(title);
    BROWSEINFOW info;
    memset(&info, 0, sizeof info);
    info.hwndOwner = owner;
    info.pszDisplayName = display;
    info.lpszTitle = widetitle;
    info.ulFlags = WUI_BROWSEFLAGS;
    LPITEMIDLIST pidl = SHBrowseForFolderW(&info);
    free(widetitle);
    if (!pidl) return 0;
    int found = SHGetPathFromIDListW(pidl, widepath) && plat_narrow(widepath, path, PLAT_PATHSIZE) > 0;
    CoTaskMemFree(pidl);
    return found;
    GUARD_LEAVE
}

// The chosen folder without one trailing backslash (a drive root ends with
// its colon); nul when cancelled or when the folder has no path.
int gsOpenFolder(gsVM *vm)
{
    GUARD_ENTER("gsOpenFolder")
    char path[PLAT_PATHSIZE];
    path[0] = 0;
    int chosen = g_wuibrowse(g_mainhwnd, WUI_BROWSETITLE, path);
    path[PLAT_PATHSIZE - 1] = 0;
    if (!chosen || !path[0]) return 0;
    size_t length = strlen(path);
    if (path[length - 1] == '\\') path[length - 1] = 0;
    return gs_pushstr(vm, path);
    GUARD_LEAVE
}
