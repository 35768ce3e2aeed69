// cWUIItemEdit: the one item the dialog does not paint. Build places a
// standard Win32 edit control, a child of the dialog, over the item's
// rectangle; the item's text (IITEXT) follows the control. Before Build
// both SetText and GetText do nothing (a text set before building is lost).
// The command text (IIBUTCMDTEXT) is kept as any item keeps it, never the
// control's: an edit item made a button runs only what the script set.
#pragma once

#include "Wui/WUIItem.h"

class cWUIItemEdit : public cWUIItem {
    CLASS_DECLARE(cWUIItemEdit)

    HWND m_edit;   // the edit control; null until Build

    cWUIItemEdit();
    virtual ~cWUIItemEdit();

    void        SetText(int id, const char *text) override;
    const char *GetText(int id) override;   // the control's text, whatever the id but IIBUTCMDTEXT
    int         Build() override;
    void        Draw() override;            // nothing: the control paints itself
    void        Rescale() override;         // the control placed at the dialog's new scale
};
