// cWndDlg: a borderless, skinned dialog window drawn through a back buffer.
#pragma once

#include "Wui/Wnd.h"

class cWndDlg : public cWnd {
    CLASS_DECLARE(cWndDlg)

    cWndDlg() {}
    virtual ~cWndDlg() {}
};
