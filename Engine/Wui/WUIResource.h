// The GDI resources of the dialogs: bitmaps and fonts, kept in a resource
// registry and referred to by their handles.
#pragma once

#include "Common/Res.h"

class cResBitmap : public cRes {
    CLASS_DECLARE(cResBitmap)

    cResBitmap() {}
    virtual ~cResBitmap() {}
};

class cResFont : public cRes {
    CLASS_DECLARE(cResFont)

    cResFont() {}
    virtual ~cResFont() {}
};
