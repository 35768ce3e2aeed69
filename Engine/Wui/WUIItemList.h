// The numbers of an item's script interface as lists: its properties' ids
// and the values of its type, image wrap, alignment and blend. Window-free,
// so that the tools of any machine read the lists the toolkit uses
// (WUIItem.h makes its enums from them) and the script bindings register
// (WUI_SCRIPT_CONSTANTS, WuiScript/WUIScriptList.h).
#pragma once

// X(name, id): the properties. Several names share an id (a rectangle's
// first slot is also its position and its left edge). IIDEFAULT and
// IICANCEL mark a page's default button (Enter with no focused item) and
// its cancel button (Esc, Alt+F4); see cWndDlg's keyboard handling.
// IIBARMAX, when above 0, makes the item a progress bar whose full width
// is that many units: its value is its width (IIX2 - IIX) * 100 / IIBARMAX
// percent, as screen readers hear it (WndDlgAcc.h); drawing ignores it.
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
    X(IIDEFAULT, 36) X(IICANCEL, 37) X(IIBARMAX, 38)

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
