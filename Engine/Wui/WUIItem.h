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

class cWndDlg;

#define IIMAX 64

// X(name, id): the properties. Several names share an id (a rectangle's
// first slot is also its position and its left edge). IIDEFAULT and
// IICANCEL mark a page's default button (Enter with no focused item) and
// its cancel button (Esc, Alt+F4); see cWndDlg's keyboard handling.
#define WUI_ITEM_PROPERTIES(X)                                                  \
    X(IITYPE, 0) X(IIINVISIBLE, 1) X(IIINTERACTIVE, 2)                          \
    X(IIRECT, 3) X(IIPOS, 3) X(IIX, 3) X(IIY, 4) X(IIPOS2, 5) X(IIX2, 5) X(IIY2, 6) \
    X(IITEXT, 7) X(IICOLOR, 8) X(IITXTRES, 12) X(IITXTALIGN, 13)                \
    X(IITXTSINGLELINE, 14) X(IIIMGRES, 15) X(IIIMG9, 16) X(IIIMGALIGN, 17)      \
    X(IIIMGBLEND, 18) X(IIIMGMAP, 19) X(IIIMGWRAP, 23) X(IIIMGWRAPLEFT, 24)     \
    X(IIIMGWRAPTOP, 25) X(IIIMGWRAPRIGHT, 26) X(IIIMGWRAPBOTTOM, 27)            \
    X(IIIMGBORDER, 28) X(IIIMGBORDERLEFT, 28) X(IIIMGBORDERTOP, 29)             \
    X(IIIMGBORDERRIGHT, 30) X(IIIMGBORDERBOTTOM, 31) X(IIIMGSTRETCHMODE, 32)    \
    X(IIBUTCHECK, 33) X(IIBUTPRESSED, 34) X(IIBUTCMDTEXT, 35)                   \
    X(IIDEFAULT, 36) X(IICANCEL, 37)

// Item types.
#define WUI_ITEM_TYPES(X) \
    X(IITYPE_RECT, 0) X(IITYPE_COLOR, 1) X(IITYPE_GRADIENT, 2) X(IITYPE_IMG, 3) \
    X(IITYPE_TEXT, 4) X(IITYPE_BUTTON, 5)

// Image wrap: copy clipped and aligned, scale, tile.
#define WUI_ITEM_WRAPS(X) X(IIWRAP_NORMAL, 0) X(IIWRAP_STRETCH, 1) X(IIWRAP_REPEAT, 2)

// Alignment of images and texts: bits 0-1 horizontal, bits 2-3 vertical.
#define WUI_ITEM_ALIGNS(X)                                                      \
    X(IIALIGN_NONE, 0) X(IIALIGN_LEFT, 1) X(IIALIGN_RIGHT, 2) X(IIALIGN_CENTERX, 3) \
    X(IIALIGN_TOP, 4) X(IIALIGN_BOTTOM, 8) X(IIALIGN_CENTERY, 12)

// Blend: plain copy, key colour (IICOLOR+3) left out, alpha (draws nothing).
#define WUI_ITEM_BLENDS(X) X(IIBLEND_NORMAL, 0) X(IIBLEND_COLORKEY, 1) X(IIBLEND_ALPHA, 2)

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
