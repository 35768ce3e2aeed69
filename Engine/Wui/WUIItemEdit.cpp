// cWUIItemEdit: an item that places a Win32 edit control, a child of its
// dialog's window, over its rectangle and keeps IITEXT in step with it.
//
// Contracts: m_edit is the item's one control (Build replaces an earlier
// one) and is destroyed with the item. Before Build, SetText and GetText do
// nothing. The control paints itself and takes the mouse over its
// rectangle, so the dialog's own mouse handling never sees those clicks.
#include "Wui/WUIItemEdit.h"
#include <cstdlib>
#include "Platform/PlatformWide.h"
#include "Wui/WndDlg.h"

CLASS_DEFINE(cWUIItemEdit, cWUIItem);

cWUIItemEdit::cWUIItemEdit()
{
    GUARD_ENTER("cWUIItemEdit::cWUIItemEdit")
    m_edit = NULL;
    GUARD_LEAVE
}

// When the dialog's window is being destroyed, its children are gone
// already and the handle names no window any more.
cWUIItemEdit::~cWUIItemEdit()
{
    GUARD_ENTER("cWUIItemEdit::~cWUIItemEdit")
    if (m_edit && IsWindow(m_edit)) ::DestroyWindow(m_edit);
    m_edit = NULL;
    GUARD_LEAVE
}

// A plain control: no border, no font, no text. A second Build replaces the
// first control rather than leaving it without an owner.
int cWUIItemEdit::Build()
{
    GUARD_ENTER("cWUIItemEdit::Build")
    if (m_edit && IsWindow(m_edit)) ::DestroyWindow(m_edit);
    RECT r = GetRect(IIRECT);
    HWND parent = m_dlg ? m_dlg->m_hwnd : NULL;
    m_edit = CreateWindowExW(0, L"EDIT", NULL, WS_CHILD, r.left, r.top, r.right - r.left, r.bottom - r.top,
                             parent, NULL, WndInstance(), NULL);
    if (!m_edit) return 0;
    ::ShowWindow(m_edit, SW_SHOW);
    return 1;
    GUARD_LEAVE
}

// Whatever the id, the text goes to IITEXT and to the control.
void cWUIItemEdit::SetText(int id, const char *text)
{
    GUARD_ENTER("cWUIItemEdit::SetText")
    if (!m_edit) return;
    cWUIItem::SetText(IITEXT, text);
    WCHAR *wide = plat_widen_text(text);
    if (wide) SetWindowTextW(m_edit, wide);
    free(wide);
    GUARD_LEAVE
}

// Whatever the id: the control's current text as UTF-8, kept as IITEXT
// (owned by the item, valid until the next call).
const char *cWUIItemEdit::GetText(int id)
{
    GUARD_ENTER("cWUIItemEdit::GetText")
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

void cWUIItemEdit::Draw()
{
    GUARD_ENTER("cWUIItemEdit::Draw")
    GUARD_LEAVE
}
