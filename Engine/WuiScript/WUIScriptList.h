// The toolkit's script interface as lists: its natives and the integer
// constants scripts see. Window-free, so that the tools of any
// machine read the same lists the programs register (gsrun's check of a
// page script, gsdoc's reference); WUIScript.h declares the natives and
// WUIScript.cpp registers both.
#pragma once

#include "Gs/gs.h"
#include "Wui/WUIFontList.h"
#include "Wui/WUIItemList.h"

// The natives, in registration order, in the shape of gs.h: X(script name,
// C function, fewest and most arguments, "arguments", "result"), the
// function "gs" followed by the name (gsDlgOpen for "DlgOpen"). In the
// texts, [type, default] means the default is read, without a type error,
// for an argument of another type, and [name] an argument that may be left
// out (a missing one is otherwise reported, UNKNOWNLOC, and read as nul);
// "-" is no result (the call's value is nul). "the current dialog" needs
// one (else the assertion "dlg!=NULL"), "the current item" one in it. x or
// y -1 centres a dialog.
#define WUI_SCRIPT_NATIVES(X)                                                                                      \
    X(ResBitmap, gsResBitmap, 1, 1, "name [str, null]: \"#104\" the bitmap resource 104, else a file",            \
      "handle, -1 failed")                                                                                         \
    X(ResFont, gsResFont, 4, 4, "face [str, null], width, height, style [int, 0]", "handle, -1 failed")          \
    X(ResDelete, gsResDelete, 1, 1, "handle: int of a loaded one", "- (released; else a log line)")                \
    X(DlgOpen, gsDlgOpen, 6, 7, "title [str, null], style, x, y, w, h [int, 0], [parent dialog]",                \
      "dialog, now the current one; nul failed")                                                                   \
    X(DlgSelect, gsDlgSelect, 1, 1, "dialog [int, 0]", "- (it becomes the current dialog)")                      \
    X(DlgClose, gsDlgClose, 0, 0, "", "- (the current dialog closes; none is current)")                          \
    X(DlgClear, gsDlgClear, 0, 0, "", "- (the current dialog's items go)")                                       \
    X(DlgVisible, gsDlgVisible, 1, 1, "flag [int, 0]", "- (the current dialog shows or hides)")                  \
    X(DlgRepaint, gsDlgRepaint, 0, 0, "", "- (the current dialog is drawn anew)")                                \
    X(DlgSetRgn, gsDlgSetRgn, 2, 2, "bitmap name [str, null], key colour [int, 0]",                               \
      "- (the current dialog's outline: the bitmap without its key colour; null removes it)")                     \
    X(ItemNew, gsItemNew, 0, 1, "[class name]", "item in the current dialog, now the current one; nul failed")   \
    X(ItemSelect, gsItemSelect, 1, 1, "item [int, 0]", "- (it becomes the current item)")                        \
    X(ItemBuild, gsItemBuild, 0, 0, "", "- (the current item builds its control)")                               \
    X(ItemGet, gsItemGet, 1, 1, "property: int", "int, of the current item")                                     \
    X(ItemSet, gsItemSet, 2, GS_ARGSANY, "property: int, values: int or str",                                    \
      "- (the current item's property and the ones after it take the values)")                                     \
    X(ItemGetText, gsItemGetText, 1, 1, "property: int", "str, of the current item")                             \
    X(MessageBox, gsMessageBox, 3, 3, "text, caption [str, null], type [int, 0]", "button pressed (IDOK, ...)")  \
    X(OpenFolder, gsOpenFolder, 0, 0, "", "path of the folder the player chose, nul when cancelled")

// The Win32 constants scripts pass to "DlgOpen" and "MessageBox" and get
// back from "MessageBox": X(name, value). WUIScript.cpp proves each value
// equal to the system's macro of the name, so a script's WS_POPUP is the
// system's WS_POPUP. WS_POPUP is above INT_MAX: scripts see the same 32
// bits as a negative int.
#define WUI_WIN32_CONSTANTS(X)                                                                              \
    X(WS_OVERLAPPEDWINDOW, 0x00cf0000) X(WS_CLIPCHILDREN, 0x02000000) X(WS_CHILD, 0x40000000)               \
    X(WS_POPUP, 0x80000000)                                                                                  \
    X(MB_ABORTRETRYIGNORE, 2) X(MB_OK, 0) X(MB_OKCANCEL, 1) X(MB_RETRYCANCEL, 5) X(MB_YESNO, 4)             \
    X(MB_YESNOCANCEL, 3) X(MB_ICONEXCLAMATION, 0x30) X(MB_ICONQUESTION, 0x20) X(MB_ICONERROR, 0x10)         \
    X(MB_SYSTEMMODAL, 0x1000)                                                                                \
    X(IDABORT, 3) X(IDCANCEL, 2) X(IDIGNORE, 5) X(IDNO, 7) X(IDOK, 1) X(IDRETRY, 4) X(IDYES, 6)

// Every integer constant scripts see, in registration order: X(name, value).
#define WUI_SCRIPT_CONSTANTS(X) \
    WUI_FONT_STYLES(X)          \
    WUI_ITEM_PROPERTIES(X)      \
    WUI_ITEM_TYPES(X)           \
    WUI_ITEM_WRAPS(X)           \
    WUI_ITEM_ALIGNS(X)          \
    WUI_ITEM_BLENDS(X)          \
    WUI_WIN32_CONSTANTS(X)
