// STUB: to be written (script bindings).
#include "Wui/WUIScript.h"

gsVM    *g_wuivm = NULL;
cWndDlg *g_curdlg = NULL;
int      g_lastitem = -1;
HWND     g_mainhwnd = NULL;
WUIBrowseFn g_wuibrowse = NULL;

int WUIScriptInit(const char *) { return 0; }
void WUIScriptDone() {}
void WUIScriptDo(const char *) {}
void WUIScriptRegister() {}
