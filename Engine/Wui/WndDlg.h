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

// Cursor indices into the resource registry's m_cursor.
#define WUICUR_ARROW  0
#define WUICUR_DRAG   1
#define WUICUR_HOVER  2
#define WUICUR_WAIT   3

class cWUIItem;

// The device context items draw into; set only while cWndDlg::Draw runs.
extern HDC g_drawdc;

class cWndDlg : public cWnd {
    CLASS_DECLARE(cWndDlg)

    HDC       m_bkdc;                   // back buffer; null when there is none
    cWUIItem *m_item[MAX_WUIITEMS];     // owned, in drawing order
    int       m_itemcount;
    int       m_capture;                // -1, an item index, or WNDDLG_DRAG
    POINT     m_capturepos;             // cursor minus window top-left when the capture began
    char     *m_cmd;                    // pending command text, owned; null when none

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

    static void SetCursorIdx(int index);

private:
    HGDIOBJ m_bkold;                    // what m_bkdc held before the back buffer's bitmap

    // Runs and frees the pending command; 0 when the command took the
    // dialog's window away (the object is gone).
    int  RunCmd();
    int  ItemInside(int index, int x, int y);
    int  Captured();                    // an item index holds the capture
    void DragTo();                      // the window follows the cursor
    // Runs one posted call (WM_WNDDLG_POSTED) and frees its text.
    void RunPosted(WPARAM wparam, LPARAM lparam);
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
