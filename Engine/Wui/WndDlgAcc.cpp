// cWndDlg's side of screen readers (WndDlgAcc.h): the accessible object
// given out for WM_GETOBJECT and cut off when the window goes, the child
// ids, the events, and the presses readers ask for.
//
// Contracts: m_acc is null or the object with the one reference the dialog
// holds; once m_accgone is set no object is made. While m_accpending is set
// the page has changed since it was last announced: no item event is
// raised until the next paint announces the page whole. m_accfocus is the
// focus slot last announced, -1 for none.
#include "Wui/WndDlg.h"
#include "Wui/WndDlgAcc.h"
#include "Wui/WUIItem.h"

// --- The object -------------------------------------------------------------------------

// WM_GETOBJECT's lparam is a 32-bit object id, whatever the pointer size.
LRESULT cWndDlg::AccGetObject(WPARAM wparam, LPARAM lparam)
{
    GUARD_ENTER("cWndDlg::AccGetObject")
    if ((DWORD)lparam != (DWORD)OBJID_CLIENT || m_accgone || !m_hwnd) return 0;
    if (!m_acc) m_acc = new cWndDlgAcc(this);
    LRESULT result = LresultFromObject(WNDDLG_IID_ACCESSIBLE, wparam, m_acc);
    if (result > 0) return result;
    LogPrint(LOGC_ERR, "WUI: the accessible object could not be given out (0x%08lx).\n",
             (unsigned long)result);
    return 0;
    GUARD_LEAVE
}

// Detached first, so that a call the disconnection lets in fails cleanly.
void cWndDlg::AccDetach()
{
    GUARD_ENTER("cWndDlg::AccDetach")
    m_accgone = 1;
    if (!m_acc) return;
    cWndDlgAcc *acc = m_acc;
    m_acc = NULL;
    acc->Detach();
    CoDisconnectObject(static_cast<IUnknown *>(acc), 0);
    acc->Release();
    GUARD_LEAVE
}

// --- Child ids ----------------------------------------------------------------------------

int cWndDlg::AccChildCount()
{
    GUARD_ENTER("cWndDlg::AccChildCount")
    int count = 0;
    for (int i = 0; i < m_itemcount; i++)
        if (wndacc_role(m_item[i])) count++;
    return count;
    GUARD_LEAVE
}

int cWndDlg::AccChildSlot(long child)
{
    GUARD_ENTER("cWndDlg::AccChildSlot")
    if (child <= 0) return -1;
    long id = 0;
    for (int i = 0; i < m_itemcount; i++)
        if (wndacc_role(m_item[i]) && ++id == child) return i;
    return -1;
    GUARD_LEAVE
}

long cWndDlg::AccChildId(int index)
{
    GUARD_ENTER("cWndDlg::AccChildId")
    if (index < 0 || index >= m_itemcount || !wndacc_role(m_item[index])) return CHILDID_SELF;
    long id = 0;
    for (int i = 0; i <= index; i++)
        if (wndacc_role(m_item[i])) id++;
    return id;
    GUARD_LEAVE
}

// --- Events -------------------------------------------------------------------------------

void cWndDlg::AccEvent(DWORD event, int index)
{
    GUARD_ENTER("cWndDlg::AccEvent")
    if (!m_hwnd) return;
    long child = index < 0 ? CHILDID_SELF : AccChildId(index);
    if (index >= 0 && child == CHILDID_SELF) return;   // no child: nothing a reader knows
    NotifyWinEvent(event, m_hwnd, OBJID_CLIENT, child);
    GUARD_LEAVE
}

// The focus item may change without a focus move: a button freed or made
// the default takes the page's starting focus (FocusItem).
void cWndDlg::AccFocusMoved()
{
    GUARD_ENTER("cWndDlg::AccFocusMoved")
    if (m_accpending) return;
    int focus = FocusItem();
    if (focus == m_accfocus) return;
    m_accfocus = focus;
    if (focus >= 0) AccEvent(EVENT_OBJECT_FOCUS, focus);
    GUARD_LEAVE
}

// A page's items are set one property at a time while it is built; only
// once its page is announced does an item's change mean news to a reader.
// While the dialog draws (g_drawdc set), an item's drawing uses its own
// properties as scratch and puts them back: nothing changes for a reader.
void cWndDlg::AccItemChanged(int index, int property)
{
    GUARD_ENTER("cWndDlg::AccItemChanged")
    if (m_accpending || g_drawdc || index < 0 || index >= m_itemcount) return;
    switch (property) {
    case IITEXT:
        AccEvent(EVENT_OBJECT_NAMECHANGE, index);
        break;
    case IIX:
    case IIX2:
        if (m_item[index]->GetInt(IIBARMAX) > 0) AccEvent(EVENT_OBJECT_VALUECHANGE, index);
        break;
    case IIBUTPRESSED:
        AccEvent(EVENT_OBJECT_STATECHANGE, index);
        break;
    case IIINTERACTIVE:
    case IIDEFAULT:
        AccEvent(EVENT_OBJECT_STATECHANGE, index);
        AccFocusMoved();
        break;
    case IIINVISIBLE:
    case IITYPE:
    case IIBARMAX:
    case IIBUTCHECK:
        m_accpending = 1;   // the children or their roles changed: the page anew
        break;
    }
    GUARD_LEAVE
}

// The page is built by now: the script that cleared it has returned to the
// loop, or is copying and lets the paints through.
void cWndDlg::AccPageShown()
{
    GUARD_ENTER("cWndDlg::AccPageShown")
    if (!m_accpending) return;
    m_accpending = 0;
    AccEvent(EVENT_OBJECT_REORDER, -1);
    m_accfocus = -1;
    AccFocusMoved();
    GUARD_LEAVE
}

// --- Presses ------------------------------------------------------------------------------

int cWndDlg::AccPress(int index)
{
    GUARD_ENTER("cWndDlg::AccPress")
    if (!m_hwnd || index < 0 || index >= m_itemcount) return 0;
    return PostMessageW(m_hwnd, WM_WNDDLG_ACCPRESS, (WPARAM)index, (LPARAM)m_page) != 0;
    GUARD_LEAVE
}

// As a click: the focus to the button, the press (a check button toggles
// and answers its command), the release (a plain button answers its
// command), each command run before the next step, which a command that
// cleared the page or closed the window ends.
void cWndDlg::AccPressPosted(WPARAM wparam, LPARAM lparam)
{
    GUARD_ENTER("cWndDlg::AccPressPosted")
    int index = (int)wparam;
    unsigned page = (unsigned)lparam;
    if (page != m_page || index < 0 || index >= m_itemcount) return;
    if (!IsWindowEnabled(m_hwnd) || !wndacc_pressable(this, index)) return;
    FocusSet(index);
    SetCmd(m_item[index]->Notify(WUIEV_KEYDOWN, 0, 0));
    if (!RunCmd() || page != m_page) return;
    SetCmd(m_item[index]->Notify(WUIEV_KEYUP, 0, 0));
    RunCmd();
    GUARD_LEAVE
}
