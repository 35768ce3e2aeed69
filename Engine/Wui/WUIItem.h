// cWUIItem: one item of a dialog (image, frame, text, button, ...).
#pragma once

#include "Common/Class.h"

class cWUIItem : public cClass {
    CLASS_DECLARE(cWUIItem)

    cWUIItem() {}
    virtual ~cWUIItem() {}
};
