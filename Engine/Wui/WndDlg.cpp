#include "Wui/WndDlg.h"

CLASS_DEFINE(cWndDlg, cWnd);
