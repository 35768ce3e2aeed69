// cWUIItemEdit: a dialog item that edits a line of text.
#pragma once

#include "Wui/WUIItem.h"

class cWUIItemEdit : public cWUIItem {
    CLASS_DECLARE(cWUIItemEdit)

    cWUIItemEdit() {}
    virtual ~cWUIItemEdit() {}
};
