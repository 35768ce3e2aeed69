// The argument reads and the current dialog and item of the toolkit's
// natives (WUIScriptNative.h). Each check is an assertion followed by the
// same test: an assertion answered "No" gives the caller nothing to act on.
#include "WuiScript/WUIScriptNative.h"
#include "Debug/Debug.h"
#include "Wui/WndDlg.h"
#include "Wui/WUIItem.h"
#include "WuiScript/WUIScript.h"

int wui_argint(gsVM *vm, int i)
{
    GUARD_ENTER("wui_argint")
    gsObj arg = gs_argneed(vm, i);
    return arg.type == GS_INT ? arg.i : 0;
    GUARD_LEAVE
}

const char *wui_argstr(gsVM *vm, int i)
{
    GUARD_ENTER("wui_argstr")
    gsObj arg = gs_argneed(vm, i);
    return arg.type == GS_STR ? gso_text(arg) : NULL;
    GUARD_LEAVE
}

cWndDlg *wui_dlg()
{
    GUARD_ENTER("wui_dlg")
    cWndDlg *dlg = g_curdlg;
    ASSERT(dlg!=NULL);
    return dlg;
    GUARD_LEAVE
}

cWUIItem *wui_item(const char *native)
{
    GUARD_ENTER("wui_item")
    cWndDlg *dlg = wui_dlg();
    if (!dlg) return NULL;
    if (g_lastitem == WUI_ITEMFAILED) {
        LogPrint(LOGC_ERR, "WUI: %s: no current item, the last ItemNew made none; nothing is done.\n", native);
        return NULL;
    }
    ASSERT(0<=g_lastitem && g_lastitem<dlg->m_itemcount);
    if (g_lastitem < 0 || g_lastitem >= dlg->m_itemcount) return NULL;
    return dlg->m_item[g_lastitem];
    GUARD_LEAVE
}

int wui_propid(gsVM *vm)
{
    GUARD_ENTER("wui_propid")
    if (!gs_cktype(vm, 0, GS_INT)) return -1;
    int var = gs_argint(vm, 0);
    ASSERT(0<=var && var<IIMAX);
    return (0 <= var && var < IIMAX) ? var : -1;
    GUARD_LEAVE
}

cWUICurrent::cWUICurrent() : m_dlg(g_curdlg), m_hwnd(g_curdlg ? g_curdlg->m_hwnd : NULL), m_item(g_lastitem)
{
}

void cWUICurrent::Restore() const
{
    GUARD_ENTER("cWUICurrent::Restore")
    int alive = m_dlg && m_hwnd && DlgFind(m_hwnd) == m_dlg;
    g_curdlg = alive ? m_dlg : NULL;
    g_lastitem = alive && m_item < m_dlg->m_itemcount ? m_item : -1;
    GUARD_LEAVE
}
