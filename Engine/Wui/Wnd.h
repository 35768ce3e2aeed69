// cWnd: an engine object bound to a Win32 window.
#pragma once

#include "Common/Class.h"

class cWnd : public cClass {
    CLASS_DECLARE(cWnd)

    cWnd() {}
    virtual ~cWnd() {}
};
