#include "WndDlg.h"

CLASS_DEFINE(cWndDlg, cWnd);
