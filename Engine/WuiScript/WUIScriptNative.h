// What the toolkit's natives share: their arguments read with defaults, and
// the current dialog and item with the assertions that guard them.
//
// A failed assertion answered "No" leaves the native without a dialog or an
// item (null): it then returns at once, so nothing beyond the dialog's items
// or outside the item's properties is ever touched.
#pragma once

#include <windows.h>
#include "Gs/gs.h"

class cWndDlg;
class cWUIItem;

// Argument i when it is an int (a string), else 0 (null), without a type
// error. A missing argument is reported as UNKNOWNLOC.
int         wui_argint(gsVM *vm, int i);
const char *wui_argstr(gsVM *vm, int i);

// The current dialog; asserts "dlg!=NULL".
cWndDlg  *wui_dlg();
// The current item of the current dialog for the native of that script
// name; also asserts that g_lastitem indexes one of the dialog's items.
// After a failed "ItemNew" (WUI_ITEMFAILED) null with a line on LOGC_ERR
// naming the native, and no assertion.
cWUIItem *wui_item(const char *native);
// Argument 0 as a property id: an int (else BADTYPE is raised) within
// 0..IIMAX-1 (else the assertion). -1 when either check failed.
int       wui_propid(gsVM *vm);

// The current dialog and item, taken when made and put back by Restore
// (none when the dialog went meanwhile, no item when its item did): kept
// across a call that may run other commands (a box's loop, a command run
// inside another), so that the caller goes on where it was.
struct cWUICurrent {
    cWndDlg *m_dlg;
    HWND     m_hwnd;
    int      m_item;

    cWUICurrent();
    void Restore() const;
};
