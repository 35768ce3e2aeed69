// cWnd: one engine object bound to one Win32 window.
//
// Every window of the toolkit belongs to the window class "HWNDCLASS_CWND",
// whose procedure (GlobalWndProc) finds the window's object and calls its
// WndProc; WndProc unpacks the messages the toolkit cares about into the
// OnHWnd* handlers, whose base versions do the default thing. A window owns
// its object: the object is bound at WM_NCCREATE and deleted at
// WM_NCDESTROY, and nobody else deletes it.
//
// The windows are Unicode windows (the class is registered, and messages
// are handled by default, in the wide forms), so a title or a typed
// character outside the legacy code page arrives whole; texts given to the
// toolkit are UTF-8.
//
// The process-wide handle registry (m_hwndlist) tells the toolkit's own
// windows from foreign ones: GetWindow of a handle that is not registered
// is null. Windows, objects and the registry belong to the thread that runs
// the message loop; nothing is locked.
#pragma once

#include <windows.h>
#include "Common/Class.h"

#define WND_MAXHWND    1024
#define WND_CLASSNAME  "HWNDCLASS_CWND"

// The instance whose resources (bitmaps "#104", the script "#110") and
// window class the toolkit uses. The application sets it at start; unset,
// it is the program's own module.
void      WndSetInstance(HINSTANCE instance);
HINSTANCE WndInstance();

class cWnd : public cClass {
    CLASS_DECLARE(cWnd)

    HWND m_hwnd;   // the attached window; null when none

    cWnd();
    // Reached after Detach in this system; deleting an object that is
    // still attached detaches it and destroys its window.
    virtual ~cWnd();

    virtual int     CreateHWND(DWORD exstyle, const char *title, DWORD style, int x, int y,
                               int width, int height, cWnd *parent, HMENU menu, HINSTANCE instance);
    // Thin wrappers of the Win32 calls of the same name on m_hwnd.
    virtual LRESULT SendMessage(UINT msg, WPARAM wparam, LPARAM lparam);
    virtual BOOL    PostMessage(UINT msg, WPARAM wparam, LPARAM lparam);
    virtual BOOL    EnableWindow(int flag);
    virtual BOOL    ShowWindow(int cmdshow);
    virtual BOOL    DestroyWindow();
    virtual BOOL    MoveWindow(int x, int y, int width, int height, int repaint);
    virtual BOOL    InvalidateRect(const RECT *rect, int erase);
    virtual BOOL    GetWindowRect(RECT *rect);
    virtual BOOL    GetClientRect(RECT *rect);

    virtual LRESULT WndProc(UINT msg, WPARAM wparam, LPARAM lparam);
    virtual int OnHWndCreate(LPCREATESTRUCTW create);
    virtual int OnHWndDestroy();
    virtual int OnHWndPaint(WPARAM wparam);
    virtual int OnHWndMove(int x, int y);
    virtual int OnHWndSize(int type, int width, int height);
    virtual int OnHWndTimer(WPARAM timer, LPARAM lparam);
    virtual int OnHWndLButtonDown(int flags, int x, int y);
    virtual int OnHWndLButtonUp(int flags, int x, int y);
    virtual int OnHWndMouseMove(int flags, int x, int y);
    virtual int OnHWndNCHitTest(int x, int y);
    virtual int OnHWndCommand(int code, int id, HWND control);
    virtual int OnHWndKeyDown(int key, WPARAM wparam);
    virtual int OnHWndKeyUp(int key, WPARAM wparam);
    virtual int OnHWndChar(int key, WPARAM wparam);
    virtual int Attach(HWND hwnd);
    virtual int Detach();

    // Region of the bitmap's pixels that differ from the key colour; a null
    // bitmap removes the region. 1 on success; 0 (the window's region
    // unchanged) when the region cannot be made or is refused (WndRgn.cpp).
    // The bitmap stays the caller's.
    int SetBitmapRgn(HBITMAP bitmap, COLORREF key);

    static cWnd   *GetWindow(HWND hwnd);   // null for a handle not registered
    static cWnd   *GetCWND(HWND hwnd);     // the window's user data, unchecked
    // The class's window procedure. An exception must not cross the
    // system's frames between it and the message loop: it stops here, after
    // the guard chain has been logged, is kept pending and ends the message
    // loop (the quit message); the loop throws it on (WndThrowPending).
    static LRESULT CALLBACK GlobalWndProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam);
    static int     AddHWND(HWND hwnd);     // index used; -1 when the table is full
    static void    DelHWND(HWND hwnd);
    static int     FindHWND(HWND hwnd);    // -1 when absent

    static HWND m_hwndlist[WND_MAXHWND];   // registered handles, in order of registration
    static int  m_hwndcount;

private:
    // GlobalWndProc's body, under its guard.
    static LRESULT Dispatch(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam);
    // Set while CreateHWND waits in CreateWindowExW. A window that dies
    // during its own creation leaves its object with the caller of
    // CreateHWND instead of deleting it.
    int m_creating;
};

// The windows of the toolkit on the screen: 1 when the window is a child
// (WS_CHILD), and the number of registered windows that are not children
// and are visible, the given one not counted. The message loop ends when
// the last of them is destroyed (cWnd::OnHWndDestroy).
int WndIsChild(HWND hwnd);
int WndShownCount(HWND except);
// Destroys every window of the toolkit still open (the program's end:
// hidden ones, or those left when a script ended the loop), deleting their
// objects; the number destroyed. Takes back the quit messages their
// destruction posts.
int WndDestroyAll();

// The message loop calls this after each dispatched message and when it
// ends: an exception that stopped in a window procedure is thrown on as
// cDebugGuardCatchDummy, on its way to the program entry's final handler.
void WndThrowPending();
// Keeps an exception that stopped at another of the system's frames (a
// call of another process into the toolkit's accessible object) pending
// the same way, and ends the message loop.
void WndKeepPending();

// The region of the bitmap's pixels whose colour is not the key (an exact
// comparison of the colour's red, green and blue; a key with other bits set
// keys no pixel), owned by the caller; null, with a line on LOGC_ERR, for a
// bitmap too large or too detailed to be a window's outline (WndRgn.cpp).
HRGN WndBitmapRegion(HBITMAP bitmap, COLORREF key);

ATOM WndRegisterClass(const char *classname, UINT style, HINSTANCE instance, HICON icon,
                      HCURSOR cursor, HBRUSH background);
