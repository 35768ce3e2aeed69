// What an item is to a screen reader: its role, name, state, value and
// shortcut, read from its properties (the table in WndDlgAcc.h).
//
// Contracts: the functions taking a dialog and a slot are given a slot in
// use that is a child (wndacc_role not 0); the BSTRs they return belong to
// the caller (the COM caller frees them).
#include "Wui/WndDlgAcc.h"
#include <cstdio>
#include <cstdlib>
#include "Platform/PlatformWide.h"
#include "Wui/WndDlg.h"
#include "Wui/WUIItem.h"

#define WNDACC_SHORTCUT_DEFAULT "Enter"
#define WNDACC_SHORTCUT_CANCEL  "Esc"

int wndacc_role(cWUIItem *item)
{
    GUARD_ENTER("wndacc_role")
    if (item->GetInt(IIINVISIBLE) != 0) return 0;
    if (item->GetInt(IIBARMAX) > 0) return ROLE_SYSTEM_PROGRESSBAR;
    switch (item->GetInt(IITYPE)) {
    case IITYPE_BUTTON:
        return item->GetInt(IIBUTCHECK) ? ROLE_SYSTEM_CHECKBUTTON : ROLE_SYSTEM_PUSHBUTTON;
    case IITYPE_TEXT:
        return ROLE_SYSTEM_STATICTEXT;
    }
    return 0;
    GUARD_LEAVE
}

static int wndacc_isbutton(int role)
{
    return role == ROLE_SYSTEM_PUSHBUTTON || role == ROLE_SYSTEM_CHECKBUTTON;
}

// The width in units, from no width (or less) to IIBARMAX (or more), as a
// whole percentage, rounded down.
int wndacc_percent(cWUIItem *item)
{
    GUARD_ENTER("wndacc_percent")
    int most = item->GetInt(IIBARMAX);
    if (most <= 0) return -1;
    long long width = (long long)item->GetInt(IIX2) - item->GetInt(IIX);
    if (width <= 0) return 0;
    if (width >= most) return 100;
    return (int)(width * 100 / most);
    GUARD_LEAVE
}

BSTR wndacc_bstr(const char *text)
{
    GUARD_ENTER("wndacc_bstr")
    if (!text || !text[0]) return NULL;
    WCHAR *wide = plat_widen_text(text);
    if (!wide) return NULL;
    BSTR result = SysAllocString(wide);
    free(wide);
    return result;
    GUARD_LEAVE
}

// The text item that labels a button without a caption: of the texts to
// its right whose rows hold the button's middle row, the nearest; -1 when
// there is none.
static int wndacc_label(cWndDlg *dlg, int index)
{
    GUARD_ENTER("wndacc_label")
    RECT button = dlg->m_item[index]->GetRect(IIRECT);
    int middle = button.top + (button.bottom - button.top) / 2;
    int found = -1, gap = 0;
    for (int i = 0; i < dlg->m_itemcount; i++) {
        cWUIItem *item = dlg->m_item[i];
        if (wndacc_role(item) != ROLE_SYSTEM_STATICTEXT) continue;
        RECT text = item->GetRect(IIRECT);
        if (text.left < button.right || middle < text.top || middle >= text.bottom) continue;
        if (found < 0 || text.left - button.right < gap) {
            found = i;
            gap = text.left - button.right;
        }
    }
    return found;
    GUARD_LEAVE
}

BSTR wndacc_name(cWndDlg *dlg, int index)
{
    GUARD_ENTER("wndacc_name")
    cWUIItem *item = dlg->m_item[index];
    const char *text = item->GetText(IITEXT);
    if (text && text[0]) return wndacc_bstr(text);
    if (!wndacc_isbutton(wndacc_role(item))) return NULL;
    int label = wndacc_label(dlg, index);
    return label < 0 ? NULL : wndacc_bstr(dlg->m_item[label]->GetText(IITEXT));
    GUARD_LEAVE
}

long wndacc_state(cWndDlg *dlg, int index)
{
    GUARD_ENTER("wndacc_state")
    cWUIItem *item = dlg->m_item[index];
    int role = wndacc_role(item);
    if (!wndacc_isbutton(role)) return STATE_SYSTEM_READONLY;
    long state = item->GetInt(IIINTERACTIVE) ? STATE_SYSTEM_FOCUSABLE : STATE_SYSTEM_UNAVAILABLE;
    if (dlg->FocusItem() == index) state |= STATE_SYSTEM_FOCUSED;
    if (item->GetInt(IIDEFAULT)) state |= STATE_SYSTEM_DEFAULT;
    if (item->GetInt(IIBUTPRESSED))
        state |= role == ROLE_SYSTEM_CHECKBUTTON ? STATE_SYSTEM_CHECKED : STATE_SYSTEM_PRESSED;
    return state;
    GUARD_LEAVE
}

BSTR wndacc_value(cWndDlg *dlg, int index)
{
    GUARD_ENTER("wndacc_value")
    int percent = wndacc_percent(dlg->m_item[index]);
    if (percent < 0) return NULL;
    char text[16];
    snprintf(text, sizeof text, "%i%%", percent);
    return wndacc_bstr(text);
    GUARD_LEAVE
}

BSTR wndacc_shortcut(cWndDlg *dlg, int index)
{
    GUARD_ENTER("wndacc_shortcut")
    cWUIItem *item = dlg->m_item[index];
    if (!wndacc_isbutton(wndacc_role(item))) return NULL;
    if (item->GetInt(IIDEFAULT)) return wndacc_bstr(WNDACC_SHORTCUT_DEFAULT);
    if (item->GetInt(IICANCEL)) return wndacc_bstr(WNDACC_SHORTCUT_CANCEL);
    return NULL;
    GUARD_LEAVE
}

int wndacc_pressable(cWndDlg *dlg, int index)
{
    GUARD_ENTER("wndacc_pressable")
    cWUIItem *item = dlg->m_item[index];
    return wndacc_isbutton(wndacc_role(item)) && item->GetInt(IIINTERACTIVE) != 0;
    GUARD_LEAVE
}
