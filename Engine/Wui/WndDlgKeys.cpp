// cWndDlg's keyboard: the focus among the page's interactive items, Tab and
// Shift+Tab, Space and Enter pressing buttons as the mouse does, Esc and
// Alt+F4 running the cancel button, and the focus mark.
//
// Contracts: m_focus is -1 or a slot; the slot the keys act on is
// FocusItem's answer, never m_focus unchecked (the item may have become
// hidden or inert). While m_focusstart is set the page has not settled its
// focus: FocusItem chooses again each time (the item of the slot and
// rectangle focused before the page was cleared, else the default button,
// else the first focusable item). A key that presses a button releases it
// on its own key up only (m_keydown), so a key up whose key went down in
// another window does nothing. The mark shows only once m_focuscues is set,
// by the first key the dialog takes; pages drawn before look as they did.
#include "Wui/WndDlg.h"
#include "Wui/WUIGdi.h"
#include "Wui/WUIItem.h"
#include "Wui/WUIItemEdit.h"

#define WNDDLG_FOCUSGAP 2   // units between an item's rectangle and its focus mark

int cWndDlg::Focusable(int index)
{
    if (index < 0 || index >= m_itemcount) return 0;
    cWUIItem *item = m_item[index];
    return item->GetInt(IIINTERACTIVE) != 0 && item->GetInt(IIINVISIBLE) == 0;
}

int cWndDlg::FindMarked(int property)
{
    GUARD_ENTER("cWndDlg::FindMarked")
    for (int i = 0; i < m_itemcount; i++)
        if (Focusable(i) && m_item[i]->GetInt(property) != 0) return i;
    return -1;
    GUARD_LEAVE
}

static int wnddlg_samerect(const RECT &a, const RECT &b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

int cWndDlg::FocusItem()
{
    GUARD_ENTER("cWndDlg::FocusItem")
    if (!m_focusstart) return Focusable(m_focus) ? m_focus : -1;
    if (Focusable(m_focus) && wnddlg_samerect(m_item[m_focus]->GetRect(IIRECT), m_focusrect))
        return m_focus;
    int marked = FindMarked(IIDEFAULT);
    if (marked >= 0) return marked;
    for (int i = 0; i < m_itemcount; i++)
        if (Focusable(i)) return i;
    return -1;
    GUARD_LEAVE
}

// The rectangle kept is the one of the item that had the focus, so a page
// built again the same way finds it in its place.
void cWndDlg::FocusPageCleared()
{
    GUARD_ENTER("cWndDlg::FocusPageCleared")
    int focus = FocusItem();
    m_focus = focus;
    if (focus >= 0) m_focusrect = m_item[focus]->GetRect(IIRECT);
    else SetRectEmpty(&m_focusrect);
    m_focusstart = 1;
    m_keyitem = -1;
    GUARD_LEAVE
}

void cWndDlg::RepaintItem(int index)
{
    GUARD_ENTER("cWndDlg::RepaintItem")
    if (index < 0 || index >= m_itemcount) return;
    RECT r = m_item[index]->GetRect(IIRECT);
    InflateRect(&r, WNDDLG_FOCUSGAP + 1, WNDDLG_FOCUSGAP + 1);
    InvalidateUnits(r);
    GUARD_LEAVE
}

// The keyboard focus follows the dialog's focus onto an edit item's control
// and back, while it is in the dialog at all: an inactive dialog is not
// activated by it.
void cWndDlg::FocusKeyboard(int index)
{
    GUARD_ENTER("cWndDlg::FocusKeyboard")
    HWND focus = GetFocus();
    if (!m_hwnd || !focus || (focus != m_hwnd && !IsChild(m_hwnd, focus))) return;
    HWND target = m_hwnd;
    if (index >= 0 && index < m_itemcount && m_item[index]->IsKindOf("cWUIItemEdit") == 1) {
        HWND edit = static_cast<cWUIItemEdit *>(m_item[index])->m_edit;
        if (edit) target = edit;
    }
    if (focus != target) ::SetFocus(target);
    GUARD_LEAVE
}

void cWndDlg::FocusSet(int index)
{
    GUARD_ENTER("cWndDlg::FocusSet")
    int old = FocusItem();
    m_focus = index;
    m_focusstart = 0;
    FocusKeyboard(index);
    AccFocusMoved();
    if (!m_focuscues || old == index) return;
    RepaintItem(old);
    RepaintItem(index);
    GUARD_LEAVE
}

// From no focus, Tab starts at the first item and Shift+Tab at the last.
void cWndDlg::FocusMove(int step)
{
    GUARD_ENTER("cWndDlg::FocusMove")
    int count = m_itemcount;
    if (count == 0) return;
    int index = FocusItem();
    if (index < 0) index = step > 0 ? -1 : count;
    for (int n = 0; n < count; n++) {
        index = ((index + step) % count + count) % count;
        if (!Focusable(index)) continue;
        FocusSet(index);
        return;
    }
    GUARD_LEAVE
}

void cWndDlg::ShowFocusCues()
{
    GUARD_ENTER("cWndDlg::ShowFocusCues")
    if (m_focuscues) return;
    m_focuscues = 1;
    RepaintItem(FocusItem());
    GUARD_LEAVE
}

// Enter presses the focused plain button; with the focus elsewhere (a
// check button, an edit item, nothing) it presses the default button.
int cWndDlg::EnterItem()
{
    GUARD_ENTER("cWndDlg::EnterItem")
    int focus = FocusItem();
    if (focus >= 0) {
        cWUIItem *item = m_item[focus];
        if (item->GetInt(IITYPE) == IITYPE_BUTTON && item->GetInt(IIBUTCHECK) == 0) return focus;
    }
    return FindMarked(IIDEFAULT);
    GUARD_LEAVE
}

// Bit 30 of a key message's lparam: the key was down before (a repeat).
// A repeat of Space, Enter or Esc does nothing, not even show the mark: the
// system also reports a key it believes still held (its release went to a
// window that was gone) as repeating when the next window gets the focus.
int cWndDlg::OnKeyDown(WPARAM key, LPARAM lparam)
{
    GUARD_ENTER("cWndDlg::OnKeyDown")
    int repeat = (lparam & 0x40000000) != 0;
    switch (key) {
    case VK_TAB:
        ShowFocusCues();
        FocusMove(GetKeyState(VK_SHIFT) < 0 ? -1 : 1);
        return 1;
    case VK_SPACE:
    case VK_RETURN:
        if (repeat) return 1;
        ShowFocusCues();
        KeyPress(key == VK_SPACE ? FocusItem() : EnterItem(), key);
        return 1;
    case VK_ESCAPE:
        if (repeat) return 1;
        ShowFocusCues();
        RunItemCmd(FindMarked(IICANCEL));
        return 1;
    }
    return 0;
    GUARD_LEAVE
}

int cWndDlg::OnKeyUp(WPARAM key)
{
    GUARD_ENTER("cWndDlg::OnKeyUp")
    if (key != VK_SPACE && key != VK_RETURN) return 0;
    KeyRelease(key);
    return 1;
    GUARD_LEAVE
}

// A new key down lets go of a button still held by a key whose key up
// went elsewhere.
void cWndDlg::KeyPress(int index, WPARAM key)
{
    GUARD_ENTER("cWndDlg::KeyPress")
    KeyCancel();
    if (index < 0) return;
    m_keydown = key;
    m_keyitem = index;
    SetCmd(m_item[index]->Notify(WUIEV_KEYDOWN, 0, 0));
    RunCmd();
    GUARD_LEAVE
}

void cWndDlg::KeyRelease(WPARAM key)
{
    GUARD_ENTER("cWndDlg::KeyRelease")
    if (key != m_keydown) return;
    int index = m_keyitem;
    m_keydown = 0;
    m_keyitem = -1;
    if (index < 0 || index >= m_itemcount) return;
    SetCmd(m_item[index]->Notify(WUIEV_KEYUP, 0, 0));
    RunCmd();
    GUARD_LEAVE
}

void cWndDlg::KeyCancel()
{
    GUARD_ENTER("cWndDlg::KeyCancel")
    int index = m_keyitem;
    m_keydown = 0;
    m_keyitem = -1;
    if (index >= 0 && index < m_itemcount) m_item[index]->Notify(WUIEV_CANCEL, 0, 0);
    GUARD_LEAVE
}

int cWndDlg::RunItemCmd(int index)
{
    GUARD_ENTER("cWndDlg::RunItemCmd")
    if (index < 0) return 1;
    SetCmd(m_item[index]->GetText(IIBUTCMDTEXT));
    return RunCmd();
    GUARD_LEAVE
}

int cWndDlg::OnSysClose()
{
    GUARD_ENTER("cWndDlg::OnSysClose")
    int cancel = FindMarked(IICANCEL);
    if (cancel < 0) return 0;
    RunItemCmd(cancel);
    return 1;
    GUARD_LEAVE
}

// A one-unit frame of alternating dark and light pixels around the item:
// it shows on the pages' light backgrounds and on dark images alike.
void cWndDlg::DrawFocusMark(HDC dc)
{
    GUARD_ENTER("cWndDlg::DrawFocusMark")
    if (!m_focuscues) return;
    int focus = FocusItem();
    if (focus < 0) return;
    static const WORD checker[8] = {0x55, 0xaa, 0x55, 0xaa, 0x55, 0xaa, 0x55, 0xaa};
    HBITMAP pattern = wuigdi_made(CreateBitmap(8, 8, 1, 1, checker));
    HBRUSH brush = pattern ? wuigdi_made(CreatePatternBrush(pattern)) : NULL;
    if (brush) {
        RECT r = m_item[focus]->GetRect(IIRECT);
        InflateRect(&r, WNDDLG_FOCUSGAP, WNDDLG_FOCUSGAP);
        r = PxRect(r);
        COLORREF text = SetTextColor(dc, RGB(0, 0, 0));
        COLORREF back = SetBkColor(dc, RGB(255, 255, 255));
        SetBrushOrgEx(dc, 0, 0, NULL);
        for (int line = Px(1); line > 0; line--) {
            FrameRect(dc, &r, brush);
            InflateRect(&r, -1, -1);
        }
        SetTextColor(dc, text);
        SetBkColor(dc, back);
    }
    wuigdi_delete(brush);
    wuigdi_delete(pattern);
    GUARD_LEAVE
}
