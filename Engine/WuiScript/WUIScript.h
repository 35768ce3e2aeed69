// The script side of the window toolkit: the program's one script machine,
// the compile of the program's script, the run of command texts (button
// commands, the start command), and the natives and integer constants
// through which scripts open dialogs, build items and set their
// properties, load bitmaps and fonts, show message boxes and browse for a
// folder.
//
// The natives work on a current dialog (g_curdlg, chosen by "DlgOpen" and
// "DlgSelect") and a current item in it (g_lastitem, chosen by "ItemNew" and
// "ItemSelect"). The machine and this state belong to the thread that runs
// the dialogs' message loop; nothing is locked.
#pragma once

#include <windows.h>
#include "Gs/gs.h"
#include "WuiScript/WUIScriptList.h"

class cWndDlg;

extern gsVM    *g_wuivm;      // from WUIScriptInit to WUIScriptDone
extern cWndDlg *g_curdlg;     // null at start and after "DlgClose"
extern int      g_lastitem;   // -1 at start and whenever the dialog changes or is cleared;
                              // WUI_ITEMFAILED after a failed "ItemNew"
extern HWND     g_mainhwnd;   // the first dialog "DlgOpen" opened; owner of the boxes

// g_lastitem after an "ItemNew" that made no item: no item is current, and
// the item calls that follow (until an item is made or chosen, or the
// dialog changes) do nothing but say so on LOGC_ERR, without the assertion
// of a missing item, so that the failure is reported once.
#define WUI_ITEMFAILED (-2)

// Makes the machine, registers the toolkit's natives and compiles the script:
// "#110" is the program's resource 110 of type "SCRIPT", any other name a file.
int  WUIScriptInit(const char *script);
void WUIScriptDone();
// Runs a command text; errors are reported by the machine. A command run
// inside another (a native that clicks, a box's loop) leaves the outer
// one's current dialog and item as they were; one nested deeper than
// WUI_MAXNESTING is not run: a line on LOGC_ERR and the machine's USER
// error, reported as of the native that ran it.
#define WUI_MAXNESTING 16
void WUIScriptDo(const char *text);
int  WUIScriptNesting();               // commands running now
void WUIScriptRegister();

// The toolkit's natives (WUI_SCRIPT_NATIVES, WUIScriptList.h).
// A text "ItemGetText" reads that is longer than a script string holds (an
// edit control's) gives its first GS_MAXSIZE - 1 bytes, cut before a
// character, and a line on LOGC_ERR says how long it was.
WUI_SCRIPT_NATIVES(GS_DECLARE)

// The folder browser behind "OpenFolder": fills path (PLAT_PATHSIZE, UTF-8) and answers
// 1, or 0 when cancelled. Tests replace it; WUIBrowseSystem, the default,
// is the system's folder browser.
typedef int (*WUIBrowseFn)(HWND owner, const char *title, char *path);
extern WUIBrowseFn g_wuibrowse;
int WUIBrowseSystem(HWND owner, const char *title, char *path);
