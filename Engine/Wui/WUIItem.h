// cWUIItem: one item of a dialog, a record of IIMAX numbered properties.
//
// The type property says how the item draws itself (outline, colour fill,
// gradient, image or nine-slice image, text, button); the others give its
// rectangle, colours, text and font, image and its layout, and button
// state. Scripts address properties by number, so the ids and the values
// below are part of the script interface (the script bindings register them
// from these lists).
//
// Texts: IITEXT and IIBUTCMDTEXT hold texts, owned by the item (tracked
// allocator); every other property holds a signed 32-bit integer. The two
// kinds never mix: SetInt on a text property stores the number's decimal
// text, SetText on an integer property is refused (a log line on LOGC_ERR,
// the property unchanged), and GetInt of a text property is 0. An id outside
// the table is an assertion failure; answered "No", the call has no effect
// (a read gives 0 or null).
//
// The dialog (cWndDlg) owns its items and sends Notify on mouse and key
// events; a button answers with the command text the dialog is to run (its own
// IIBUTCMDTEXT, only ever the text the script set there: Command), which the
// dialog copies before it runs it.
#pragma once

#include <windows.h>
#include "Common/Class.h"
#include "Wui/WUIItemList.h"

class cWndDlg;

#define IIMAX 64

// The properties' ids and their values, as scripts see them: WUIItemList.h.
#define WUI_ITEM_ENUM(name, value) name = value,
enum { WUI_ITEM_PROPERTIES(WUI_ITEM_ENUM) };
enum { WUI_ITEM_TYPES(WUI_ITEM_ENUM) };
enum { WUI_ITEM_WRAPS(WUI_ITEM_ENUM) };
enum { WUI_ITEM_ALIGNS(WUI_ITEM_ENUM) };
enum { WUI_ITEM_BLENDS(WUI_ITEM_ENUM) };
#undef WUI_ITEM_ENUM

class cWUIItem : public cClass {
    CLASS_DECLARE(cWUIItem)

    int      m_id;              // index in the dialog's m_item; -1 until added
    cWndDlg *m_dlg;             // the owning dialog; null until added
    int      m_prop[IIMAX];     // the integer properties; 0 in the text slots
    char    *m_text[2];         // the texts of IITEXT and IIBUTCMDTEXT, owned

    cWUIItem();
    virtual ~cWUIItem();

    virtual void        SetInt(int id, int value);
    virtual int         GetInt(int id);
    virtual void        SetText(int id, const char *text);   // copies; null clears
    virtual const char *GetText(int id);                     // the stored text itself
    virtual void        SetPoint(int id, int x, int y);
    virtual POINT       GetPoint(int id);
    virtual void        SetRect(int id, int left, int top, int right, int bottom);
    virtual RECT        GetRect(int id);
    virtual int         Build();
    virtual void        Update();
    virtual void        Draw();
    virtual const char *Notify(int event, int x, int y);   // the command to run, or null
    // The dialog moved to a display of another scale (cWndDlg::m_dpi is the
    // new one): an item with a window of its own places it anew.
    virtual void        Rescale();

    // Drawing into g_drawdc, one function per type (WUIItemDraw.cpp).
    void DrawRect();
    void DrawColor();
    void DrawGradient();
    void DrawImg();
    void DrawImg9();
    void DrawText();
    void DrawButton();

    int  Inside(int x, int y);              // left <= x < right and top <= y < bottom of IIRECT
    // The command text the script set (IIBUTCMDTEXT), what Notify answers
    // with, whatever a derived item's GetText gives for the id.
    const char *Command();
    static int IsTextProperty(int id);      // IITEXT or IIBUTCMDTEXT
};
