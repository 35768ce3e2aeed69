// cWUIItemEdit: an item that places a Win32 edit control, a child of its
// dialog's window, over its rectangle and keeps IITEXT in step with it.
//
// Contracts: m_edit is the item's one control (Build replaces an earlier
// one) and is destroyed with the item. Before Build, SetText and GetText do
// nothing, but for the command text (IIBUTCMDTEXT), which is the item's
// own and never the control's. The control paints itself and takes the mouse over its
// rectangle, so the dialog's own mouse handling never sees those clicks.
// The control keeps its own keys but for Tab, Esc and Enter, which it hands
// to its dialog (the focus moves on, the cancel and default buttons run);
// taking the keyboard focus, it gives the dialog's focus to its item.
#include "Wui/WUIItemEdit.h"
#include <cstdlib>
#include "Platform/PlatformWide.h"
#include "Wui/WndDlg.h"

CLASS_DEFINE(cWUIItemEdit, cWUIItem);

#define WUIEDIT_PROCPROP L"WuiEditProc"   // the control's own procedure
#define WUIEDIT_ITEMPROP L"WuiEditItem"   // the item that owns the control

static int wuiedit_dialogkey(WPARAM key)
{
    return key == VK_TAB || key == VK_ESCAPE || key == VK_RETURN;
}

// The control's procedure in front of the system's: the dialog's keys go to
// the dialog (their characters are dropped: the control would beep).
static LRESULT CALLBACK wuiedit_proc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam)
{
    WNDPROC own = (WNDPROC)GetPropW(hwnd, WUIEDIT_PROCPROP);
    cWUIItemEdit *item = (cWUIItemEdit *)GetPropW(hwnd, WUIEDIT_ITEMPROP);
    if ((msg == WM_KEYDOWN || msg == WM_KEYUP) && wuiedit_dialogkey(wparam) && item && item->m_dlg)
        return item->m_dlg->SendMessage(msg, wparam, lparam);
    if (msg == WM_CHAR && (wparam == '\t' || wparam == '\r' || wparam == 27)) return 0;
    if (msg == WM_SETFOCUS && item && item->m_dlg && item->m_id >= 0) item->m_dlg->FocusSet(item->m_id);
    if (msg == WM_NCDESTROY) {
        RemovePropW(hwnd, WUIEDIT_PROCPROP);
        RemovePropW(hwnd, WUIEDIT_ITEMPROP);
        SetWindowLongPtrW(hwnd, GWLP_WNDPROC, (LONG_PTR)own);
    }
    return own ? CallWindowProcW(own, hwnd, msg, wparam, lparam) : DefWindowProcW(hwnd, msg, wparam, lparam);
}

cWUIItemEdit::cWUIItemEdit()
{
    GUARD_ENTER("cWUIItemEdit::cWUIItemEdit")
    m_edit = NULL;
    GUARD_LEAVE
}

// When the dialog's window is being destroyed, its children are gone
// already and the handle names no window any more. A control that stays
// (its destruction refused) no longer names the item.
cWUIItemEdit::~cWUIItemEdit()
{
    GUARD_ENTER("cWUIItemEdit::~cWUIItemEdit")
    if (m_edit && IsWindow(m_edit)) {
        SetPropW(m_edit, WUIEDIT_ITEMPROP, NULL);
        ::DestroyWindow(m_edit);
    }
    m_edit = NULL;
    GUARD_LEAVE
}

// A plain control: no border, no font, no text. A second Build replaces the
// first control rather than leaving it without an owner.
int cWUIItemEdit::Build()
{
    GUARD_ENTER("cWUIItemEdit::Build")
    if (m_edit && IsWindow(m_edit)) ::DestroyWindow(m_edit);
    RECT r = m_dlg ? m_dlg->PxRect(GetRect(IIRECT)) : GetRect(IIRECT);
    HWND parent = m_dlg ? m_dlg->m_hwnd : NULL;
    m_edit = CreateWindowExW(0, L"EDIT", NULL, WS_CHILD, r.left, r.top, r.right - r.left, r.bottom - r.top,
                             parent, NULL, WndInstance(), NULL);
    if (!m_edit) return 0;
    SetPropW(m_edit, WUIEDIT_ITEMPROP, (HANDLE)this);
    SetPropW(m_edit, WUIEDIT_PROCPROP, (HANDLE)GetWindowLongPtrW(m_edit, GWLP_WNDPROC));
    SetWindowLongPtrW(m_edit, GWLP_WNDPROC, (LONG_PTR)wuiedit_proc);
    ::ShowWindow(m_edit, SW_SHOW);
    return 1;
    GUARD_LEAVE
}

// The command text is the item's own, kept like any item's (also before
// Build): what a player types is never a command. Whatever other id, the
// text goes to IITEXT and to the control.
void cWUIItemEdit::SetText(int id, const char *text)
{
    GUARD_ENTER("cWUIItemEdit::SetText")
    if (id == IIBUTCMDTEXT) {
        cWUIItem::SetText(id, text);
        return;
    }
    if (!m_edit) return;
    cWUIItem::SetText(IITEXT, text);
    WCHAR *wide = plat_widen_text(text);
    if (wide) SetWindowTextW(m_edit, wide);
    free(wide);
    GUARD_LEAVE
}

// The command text as the script set it; whatever other id, the control's
// current text as UTF-8, kept as IITEXT (owned by the item, valid until
// the next call).
const char *cWUIItemEdit::GetText(int id)
{
    GUARD_ENTER("cWUIItemEdit::GetText")
    if (id == IIBUTCMDTEXT) return cWUIItem::GetText(id);
    if (!m_edit) return NULL;
    int length = GetWindowTextLengthW(m_edit);
    if (length < 0) length = 0;
    WCHAR *wide = (WCHAR *)MALLOC(((size_t)length + 1) * sizeof(WCHAR));
    int copied = GetWindowTextW(m_edit, wide, length + 1);
    wide[copied > 0 ? copied : 0] = 0;
    char *text = plat_narrow_text(wide, -1);
    FREE(wide);
    cWUIItem::SetText(IITEXT, text);
    free(text);
    return cWUIItem::GetText(IITEXT);
    GUARD_LEAVE
}

// The control keeps the item's rectangle on the dialog's new display.
void cWUIItemEdit::Rescale()
{
    GUARD_ENTER("cWUIItemEdit::Rescale")
    if (!m_edit || !m_dlg) return;
    RECT r = m_dlg->PxRect(GetRect(IIRECT));
    ::MoveWindow(m_edit, r.left, r.top, r.right - r.left, r.bottom - r.top, TRUE);
    GUARD_LEAVE
}

void cWUIItemEdit::Draw()
{
    GUARD_ENTER("cWUIItemEdit::Draw")
    GUARD_LEAVE
}
