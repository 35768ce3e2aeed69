// What the toolkit's natives share: their arguments read with defaults, and
// the current dialog and item with the assertions that guard them.
//
// A failed assertion answered "No" leaves the native without a dialog or an
// item (null): it then returns at once, so nothing beyond the dialog's items
// or outside the item's properties is ever touched.
#pragma once

#include "Gs/gs.h"

class cWndDlg;
class cWUIItem;

// Argument i when it is an int (a string), else 0 (null), without a type
// error. A missing argument is reported as UNKNOWNLOC.
int         wui_argint(gsVM *vm, int i);
const char *wui_argstr(gsVM *vm, int i);

// The current dialog; asserts "dlg!=NULL".
cWndDlg  *wui_dlg();
// The current item of the current dialog; also asserts that g_lastitem
// indexes one of the dialog's items.
cWUIItem *wui_item();
// Argument 0 as a property id: an int (else BADTYPE is raised) within
// 0..IIMAX-1 (else the assertion). -1 when either check failed.
int       wui_propid(gsVM *vm);
