// cWndDlg: a borderless, skinned dialog whose whole face is its items.
//
// The dialog owns up to MAX_WUIITEMS items, draws them in slot order into
// its back buffer (m_bkdc) and copies the buffer to the screen. It tracks the
// mouse itself: the interactive item under the pointer holds the capture,
// presses and releases go to that item's Notify, and the command text it
// answers is run through the command runner (g_dlgcmd) once Notify has
// returned, from the dialog's own copy (SetCmd), so a command may clear the
// page that issued it. A press on no item drags the window.
//
// The keyboard (WndDlgKeys.cpp): one interactive, visible item holds the
// focus; Tab and Shift+Tab move it in slot order, wrapping. Space presses
// the focused button as the mouse does (pressed on key down, its command on
// key up; a check button toggles on key down); Enter presses the focused
// plain button, or else the page's default button (IIDEFAULT). Esc and
// Alt+F4 run the command of the page's cancel button (IICANCEL); without
// one, Esc does nothing and Alt+F4 closes the window. A cleared page's
// focus starts on the item in the same slot with the same rectangle as the
// one focused before (the same page rebuilt), else on the default button,
// else on the first interactive item; that choice is made afresh until a
// Tab or a click settles it, so an item the page makes interactive later
// (a forward button freed after a copy) still gets it. The focus mark is
// drawn only once the keyboard has been used in the dialog. An edit item
// keeps its own keys while its control has the keyboard focus, but for
// Tab, Esc and Enter, which its control hands to the dialog.
//
// Display scale (WndDlgScale.cpp, Wui/WndScale.h): the dialog's size, its
// items and the mouse positions items are told of are units; m_dpi is the
// dots per inch of the display the window is on. The window is made at
// that display's pixel size and follows a move to a display of another
// scale (WM_DPICHANGED): it takes the size the system suggests, its back
// buffer is made again and its edit controls are placed anew.
//
// Screen readers (WndDlgAcc.h): the dialog answers WM_GETOBJECT with an
// accessible object whose children are the page's visible buttons, texts
// and progress bars, and raises the events that keep a reader up to date.
//
// Dialogs are made by DlgNew and found by DlgFind; a dialog object belongs
// to its window and is deleted with it (cWnd). UI thread only, but for the
// posted calls at the end of this header, which any thread may make.
#pragma once

#include "Wui/Wnd.h"

#define MAX_WUIITEMS  128
#define WNDDLG_DRAG   MAX_WUIITEMS   // m_capture while the window is dragged

// Events an item's Notify receives from the dialog.
#define WUIEV_CANCEL  0   // the dialog was deactivated (x, y are 0)
#define WUIEV_PRESS   1
#define WUIEV_RELEASE 2
#define WUIEV_KEYDOWN 3   // Space or Enter went down on the item (x, y are 0)
#define WUIEV_KEYUP   4   // the key that pressed it came up (x, y are 0)

// A press a screen reader asked for (cWndDlg::AccPress), posted to the
// dialog and run from its loop once the reader's call has returned: wparam
// the slot, lparam the page (m_page) it was asked on. Beside the posted
// calls' message (WM_WNDDLG_POSTED, below).
#define WM_WNDDLG_ACCPRESS (WM_APP + 2)

// Cursor indices into the resource registry's m_cursor.
#define WUICUR_ARROW  0
#define WUICUR_DRAG   1
#define WUICUR_HOVER  2
#define WUICUR_WAIT   3

class cWUIItem;
class cWndDlgAcc;

// The device context items draw into and the dots per inch of the display
// they draw for (Wui/WndScale.h); set only while cWndDlg::Draw runs (the
// dots per inch are 96 otherwise).
extern HDC g_drawdc;
extern int g_drawdpi;

class cWndDlg : public cWnd {
    CLASS_DECLARE(cWndDlg)

    HDC       m_bkdc;                   // back buffer; null when there is none
    cWUIItem *m_item[MAX_WUIITEMS];     // owned, in drawing order
    int       m_itemcount;
    int       m_capture;                // -1, an item index, or WNDDLG_DRAG
    POINT     m_capturepos;             // cursor minus window top-left when the capture began
    char     *m_cmd;                    // pending command text, owned; null when none
    int       m_focus;                  // the focused slot, or -1
    int       m_focusstart;             // 1 while the page's focus is its starting choice
    RECT      m_focusrect;              // the focused item's rectangle when the page was cleared
    int       m_focuscues;              // 1 once the keyboard was used: the focus mark shows
    int       m_keyitem;                // the slot a key holds pressed, or -1
    WPARAM    m_keydown;                // the key that went down last in the dialog; 0 when up
    int       m_dpi;                    // dots per inch of the window's display
    SIZE      m_size;                   // the size CreateDlg was given, in units
    unsigned  m_page;                   // counts the pages cleared (PageClear)

    cWndDlg();
    virtual ~cWndDlg();

    LRESULT WndProc(UINT msg, WPARAM wparam, LPARAM lparam) override;
    int OnHWndDestroy() override;
    int OnHWndPaint(WPARAM wparam) override;
    int OnHWndSize(int type, int width, int height) override;
    int OnHWndLButtonDown(int flags, int x, int y) override;
    int OnHWndLButtonUp(int flags, int x, int y) override;
    int OnHWndMouseMove(int flags, int x, int y) override;

    virtual int  CreateDlg(const char *title, DWORD style, int x, int y, int width, int height,
                           cWnd *parent);
    virtual void Update();
    virtual void Draw(HDC dc);

    // Puts the item into the next slot (sets its m_id and m_dlg); the dialog
    // owns it from then on. The slot index, or -1 when the dialog is full
    // (the item stays the caller's).
    int  AddItem(cWUIItem *item);
    void CreateBKDC();
    void DestroyBKDC();
    void PageClear();                   // deletes every item; no repaint
    void SetCapture(int index);
    void UpdateCapture(int x, int y);
    void SetCmd(const char *text);      // copies the text; null clears
    int  DlgSetRgn(const char *bitmapname, COLORREF key);

    // The keyboard focus (WndDlgKeys.cpp).
    int  FocusItem();                   // the slot the keys act on now, or -1
    void FocusSet(int index);           // settles the focus on the slot (-1: none)
    void FocusMove(int step);           // Tab (1) and Shift+Tab (-1)
    int  FindMarked(int property);      // the first focusable item with the property set, or -1

    // Display scale (WndDlgScale.cpp).
    int  Px(int units);                 // units as pixels of the dialog's display
    int  Units(int px);                 // a pixel of the window as units
    RECT PxRect(const RECT &units);
    void InvalidateUnits(const RECT &units);   // repaints that part of the window

    // The item's rectangle in screen pixels (empty for a slot not in use):
    // the one place that maps an item's rectangle to the screen.
    RECT ItemScreenRect(int index);

    // Screen readers (WndDlgAcc.cpp). Child ids number the page's children
    // in slot order from 1; CHILDID_SELF (0) is the dialog itself.
    int  AccChildCount();
    int  AccChildSlot(long child);      // the slot of a child id, or -1
    long AccChildId(int index);         // the child id of a slot; CHILDID_SELF when it is no child
    void AccItemChanged(int index, int property);   // an item's property took a new value
    void AccFocusMoved();               // raises the focus event when the focus item changed
    int  AccPress(int index);           // posts a press of the button, as a click; 1 when posted

    static void SetCursorIdx(int index);

private:
    HGDIOBJ m_bkold;                    // what m_bkdc held before the back buffer's bitmap
    cWndDlgAcc *m_acc;                  // the accessible object (one reference); null until asked for
    int  m_accgone;                     // the window is going: no object is given out any more
    int  m_accpending;                  // the children changed: the next paint announces the page
    int  m_accfocus;                    // the focus slot readers were told of last, or -1

    // Runs and frees the pending command; 0 when the command took the
    // dialog's window away (the object is gone).
    int  RunCmd();
    int  ItemInside(int index, int x, int y);
    int  Captured();                    // an item index holds the capture
    void DragTo();                      // the window follows the cursor
    // Runs one posted call (WM_WNDDLG_POSTED) and frees its text.
    void RunPosted(WPARAM wparam, LPARAM lparam);

    // Display scale (WndDlgScale.cpp).
    void ScaleCreated();                // the window is made: size it for its display
    HBITMAP LoadMask(const char *name); // DlgSetRgn's bitmap at the display's size, or null
    void OnDpiChanged(int dpi, const RECT *suggested);

    // The keyboard (WndDlgKeys.cpp).
    int  Focusable(int index);          // a slot in use, interactive and visible
    void FocusPageCleared();            // PageClear: remember where the focus was
    void FocusKeyboard(int index);      // the system's keyboard focus to an edit item's control
    int  OnKeyDown(WPARAM key, LPARAM lparam);   // 1 when the dialog took the key
    int  OnKeyUp(WPARAM key);
    int  EnterItem();                   // the slot Enter presses, or -1
    void KeyPress(int index, WPARAM key);
    void KeyRelease(WPARAM key);
    void KeyCancel();                   // deactivation: a key-pressed button is let go
    int  RunItemCmd(int index);         // as RunCmd; 1 when there was no item
    int  OnSysClose();                  // Alt+F4: 1 when the cancel item took it
    void ShowFocusCues();
    void DrawFocusMark(HDC dc);
    void RepaintItem(int index);

    // Screen readers (WndDlgAcc.cpp).
    LRESULT AccGetObject(WPARAM wparam, LPARAM lparam);   // 0 when not answered here
    void AccDetach();                   // the window goes: the object lets go of the dialog
    void AccPageShown();                // a paint: announces a changed page
    void AccEvent(DWORD event, int index);               // index -1: the dialog itself
    void AccPressPosted(WPARAM wparam, LPARAM lparam);   // WM_WNDDLG_ACCPRESS
};

cWndDlg *DlgNew();
cWndDlg *DlgFind(HWND hwnd);

// The command runner the dialog hands its pending commands to: null (the
// commands are dropped) until the script bindings install theirs
// (WUIScriptInit), which they take away again (WUIScriptDone); tests
// install their own to see the commands.
typedef void (*WndDlgCmdFn)(const char *text);
extern WndDlgCmdFn g_dlgcmd;

// --- Posted calls ---------------------------------------------------------------------------
//
// Another thread (the setup's copy worker) hands work to a dialog's thread
// by posting it: the script machine, the items and the log are then only
// ever used by the thread that runs the dialog's message loop, in the order
// the calls were posted. The text is copied and travels with the message;
// when the loop dispatches it, the dialog runs fn(text) and frees the copy,
// whatever fn does. A null fn runs the text as a command, through g_dlgcmd.
//
// Only an open dialog takes posts: a window that is not a dialog, or a
// dialog whose window is being destroyed, refuses them (0, nothing queued),
// and the calls still queued when a dialog's window is destroyed are freed
// unrun. The copies come from the process heap, not the memory tracker,
// which belongs to the dialogs' thread; WndDlgPostedTexts counts those not
// yet freed. Any thread.
#define WM_WNDDLG_POSTED (WM_APP + 1)   // wparam: fn or 0; lparam: the text's copy or 0

int WndDlgPostCmd(HWND hwnd, const char *text);                   // 1 when posted
int WndDlgPostCall(HWND hwnd, WndDlgCmdFn fn, const char *text);  // 1 when posted; text may be null
int WndDlgPostedTexts();
