// cWnd: the window base of the toolkit. Owns the window-handle registry, the
// class's window procedure (GlobalWndProc) that binds a window to its object
// at WM_NCCREATE and deletes the object at WM_NCDESTROY, the unpacking of
// messages into the OnHWnd* handlers and their default versions, the window
// region made from a bitmap, and the registration of the window class.
//
// Contracts: a registered handle is in m_hwndlist exactly once, and its
// window's user data holds its object; the object's m_hwnd is that handle.
// Only the window deletes its object. UI thread only.
#include "Wui/Wnd.h"
#include <cstdlib>
#include "Platform/PlatformWide.h"

CLASS_DEFINE(cWnd, cClass);

HWND cWnd::m_hwndlist[WND_MAXHWND];
int  cWnd::m_hwndcount = 0;

static HINSTANCE s_instance;

void WndSetInstance(HINSTANCE instance) { s_instance = instance; }
HINSTANCE WndInstance() { return s_instance ? s_instance : GetModuleHandleA(NULL); }

// The object link lives in the window's user data (GWLP_USERDATA is the
// pointer-sized name of GWL_USERDATA).
static void wnd_setlink(HWND hwnd, cWnd *wnd)
{
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, (LONG_PTR)wnd);
}

// lparam of the mouse, move and hit-test messages: x in the low word, y in
// the high word, each cut to 16 bits.
static LPARAM wnd_packxy(int x, int y)
{
    return (LPARAM)(DWORD)(((DWORD)y & 0xffff) << 16 | ((DWORD)x & 0xffff));
}

cWnd::cWnd()
{
    GUARD_ENTER("cWnd::cWnd")
    m_hwnd = NULL;
    m_creating = 0;
    GUARD_LEAVE
}

// Normally reached after Detach (WM_NCDESTROY). An object deleted while
// still attached lets go of its window first, so that the window's own
// destruction finds no object to delete a second time.
cWnd::~cWnd()
{
    GUARD_ENTER("cWnd::~cWnd")
    HWND hwnd = m_hwnd;
    if (hwnd) {
        Detach();
        ::DestroyWindow(hwnd);
    }
    GUARD_LEAVE
}

int cWnd::CreateHWND(DWORD exstyle, const char *title, DWORD style, int x, int y, int width,
                     int height, cWnd *parent, HMENU menu, HINSTANCE instance)
{
    GUARD_ENTER("cWnd::CreateHWND")
    ASSERT(m_hwnd==NULL);
    if (m_hwnd) return 0;   // an ignored assertion must not bind a second window
    HWND parenthwnd = parent ? parent->m_hwnd : NULL;
    WCHAR classname[64];
    plat_widen(WND_CLASSNAME, classname, 64);
    WCHAR *widetitle = title ? plat_widen_text(title) : NULL;
    m_creating = 1;
    HWND hwnd = CreateWindowExW(exstyle, classname, widetitle, style, x, y, width, height, parenthwnd, menu,
                                instance, this);
    m_creating = 0;
    free(widetitle);
    if (!hwnd) {
        LogPrint(LOGC_ERR, "WUI: create window failed (%i).\n", (int)GetLastError());
        return 0;
    }
    m_hwnd = hwnd;
    return 1;
    GUARD_LEAVE
}

// The thin wrappers. Two of them refuse a missing window, because the Win32
// call means something else for a null handle: PostMessageA posts to the
// thread's queue and InvalidateRect repaints every window on the screen.
LRESULT cWnd::SendMessage(UINT msg, WPARAM wparam, LPARAM lparam)
{
    return ::SendMessageW(m_hwnd, msg, wparam, lparam);
}

BOOL cWnd::PostMessage(UINT msg, WPARAM wparam, LPARAM lparam)
{
    return m_hwnd ? ::PostMessageW(m_hwnd, msg, wparam, lparam) : FALSE;
}

BOOL cWnd::EnableWindow(int flag) { return ::EnableWindow(m_hwnd, flag); }
BOOL cWnd::ShowWindow(int cmdshow) { return ::ShowWindow(m_hwnd, cmdshow); }
BOOL cWnd::DestroyWindow() { return ::DestroyWindow(m_hwnd); }

BOOL cWnd::MoveWindow(int x, int y, int width, int height, int repaint)
{
    return ::MoveWindow(m_hwnd, x, y, width, height, repaint);
}

BOOL cWnd::InvalidateRect(const RECT *rect, int erase)
{
    return m_hwnd ? ::InvalidateRect(m_hwnd, rect, erase) : FALSE;
}

BOOL cWnd::GetWindowRect(RECT *rect) { return ::GetWindowRect(m_hwnd, rect); }
BOOL cWnd::GetClientRect(RECT *rect) { return ::GetClientRect(m_hwnd, rect); }

// A double click's second press (the class may ask for them, CS_DBLCLKS) is
// a press like the first: two fast clicks are two clicks.
// Mouse coordinates are handed on as unsigned 16-bit values: while the
// mouse is captured, a point left of or above the client area arrives as a
// large positive number. Window positions (WM_MOVE) are signed.
LRESULT cWnd::WndProc(UINT msg, WPARAM wparam, LPARAM lparam)
{
    GUARD_ENTER("cWnd::WndProc")
    int lo = LOWORD(lparam), hi = HIWORD(lparam);
    int key = (signed char)(wparam & 0xff);
    switch (msg) {
    case WM_CREATE:      return OnHWndCreate((LPCREATESTRUCTW)lparam);
    case WM_DESTROY:     return OnHWndDestroy();
    case WM_MOVE:        return OnHWndMove((short)lo, (short)hi);
    case WM_SIZE:        return OnHWndSize((int)wparam, lo, hi);
    case WM_PAINT:       return OnHWndPaint(wparam);
    case WM_NCHITTEST:   return OnHWndNCHitTest(lo, hi);
    case WM_KEYDOWN:     return OnHWndKeyDown(key, wparam);
    case WM_KEYUP:       return OnHWndKeyUp(key, wparam);
    case WM_CHAR:        return OnHWndChar(key, wparam);
    case WM_COMMAND:     return OnHWndCommand(HIWORD(wparam), LOWORD(wparam), (HWND)lparam);
    case WM_TIMER:       return OnHWndTimer(wparam, lparam);
    case WM_MOUSEMOVE:   return OnHWndMouseMove((int)wparam, lo, hi);
    case WM_LBUTTONDOWN: return OnHWndLButtonDown((int)wparam, lo, hi);
    case WM_LBUTTONDBLCLK: return OnHWndLButtonDown((int)wparam, lo, hi);
    case WM_LBUTTONUP:   return OnHWndLButtonUp((int)wparam, lo, hi);
    }
    return DefWindowProcW(m_hwnd, msg, wparam, lparam);
    GUARD_LEAVE
}

int cWnd::OnHWndCreate(LPCREATESTRUCTW create)
{
    GUARD_ENTER("cWnd::OnHWndCreate")
    return (int)DefWindowProcW(m_hwnd, WM_CREATE, 0, (LPARAM)create);
    GUARD_LEAVE
}

// The message loop ends when the last window of the toolkit on the screen
// goes: a window that is not a child is destroyed and no other one that is
// not a child stays visible. A hidden window left behind is closed at the
// program's end (WndDestroyAll).
int cWnd::OnHWndDestroy()
{
    GUARD_ENTER("cWnd::OnHWndDestroy")
    if (!WndIsChild(m_hwnd) && WndShownCount(m_hwnd) == 0) PostQuitMessage(0);
    return (int)DefWindowProcW(m_hwnd, WM_DESTROY, 0, 0);
    GUARD_LEAVE
}

int WndIsChild(HWND hwnd)
{
    return (GetWindowLongW(hwnd, GWL_STYLE) & WS_CHILD) != 0;
}

int WndShownCount(HWND except)
{
    GUARD_ENTER("WndShownCount")
    int shown = 0;
    for (int i = 0; i < cWnd::m_hwndcount; i++) {
        HWND hwnd = cWnd::m_hwndlist[i];
        if (hwnd != except && !WndIsChild(hwnd) && IsWindowVisible(hwnd)) shown++;
    }
    return shown;
    GUARD_LEAVE
}

// From the last registered window back: a child goes with its parent, and
// the registry shrinks as the windows go. A window whose destruction is
// refused stops the loop rather than being tried for ever. The quit
// messages the destructions post are taken back: the loop they would end
// has ended.
int WndDestroyAll()
{
    GUARD_ENTER("WndDestroyAll")
    int destroyed = 0;
    while (cWnd::m_hwndcount > 0) {
        HWND hwnd = cWnd::m_hwndlist[cWnd::m_hwndcount - 1];
        if (!DestroyWindow(hwnd) || cWnd::FindHWND(hwnd) != -1) break;
        destroyed++;
    }
    MSG msg;
    while (PeekMessageW(&msg, NULL, WM_QUIT, WM_QUIT, PM_REMOVE)) {}
    return destroyed;
    GUARD_LEAVE
}

int cWnd::OnHWndPaint(WPARAM wparam)
{
    GUARD_ENTER("cWnd::OnHWndPaint")
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(m_hwnd, &ps);
    if (dc) {
        FillRect(dc, &ps.rcPaint, (HBRUSH)(INT_PTR)(COLOR_WINDOW + 1));
        EndPaint(m_hwnd, &ps);
    }
    return 0;
    GUARD_LEAVE
}

int cWnd::OnHWndMove(int x, int y)
{
    GUARD_ENTER("cWnd::OnHWndMove")
    return (int)DefWindowProcW(m_hwnd, WM_MOVE, 0, wnd_packxy(x, y));
    GUARD_LEAVE
}

int cWnd::OnHWndSize(int type, int width, int height)
{
    GUARD_ENTER("cWnd::OnHWndSize")
    return (int)DefWindowProcW(m_hwnd, WM_SIZE, (WPARAM)type, wnd_packxy(width, height));
    GUARD_LEAVE
}

int cWnd::OnHWndTimer(WPARAM timer, LPARAM lparam)
{
    GUARD_ENTER("cWnd::OnHWndTimer")
    return (int)DefWindowProcW(m_hwnd, WM_TIMER, timer, lparam);
    GUARD_LEAVE
}

int cWnd::OnHWndLButtonDown(int flags, int x, int y)
{
    GUARD_ENTER("cWnd::OnHWndLButtonDown")
    return (int)DefWindowProcW(m_hwnd, WM_LBUTTONDOWN, (WPARAM)flags, wnd_packxy(x, y));
    GUARD_LEAVE
}

int cWnd::OnHWndLButtonUp(int flags, int x, int y)
{
    GUARD_ENTER("cWnd::OnHWndLButtonUp")
    return (int)DefWindowProcW(m_hwnd, WM_LBUTTONUP, (WPARAM)flags, wnd_packxy(x, y));
    GUARD_LEAVE
}

int cWnd::OnHWndMouseMove(int flags, int x, int y)
{
    GUARD_ENTER("cWnd::OnHWndMouseMove")
    return (int)DefWindowProcW(m_hwnd, WM_MOUSEMOVE, (WPARAM)flags, wnd_packxy(x, y));
    GUARD_LEAVE
}

int cWnd::OnHWndNCHitTest(int x, int y)
{
    GUARD_ENTER("cWnd::OnHWndNCHitTest")
    return (int)DefWindowProcW(m_hwnd, WM_NCHITTEST, 0, wnd_packxy(x, y));
    GUARD_LEAVE
}

int cWnd::OnHWndCommand(int code, int id, HWND control)
{
    GUARD_ENTER("cWnd::OnHWndCommand")
    WPARAM wparam = (WPARAM)(((DWORD)code << 16) | ((DWORD)id & 0xffff));
    return (int)DefWindowProcW(m_hwnd, WM_COMMAND, wparam, (LPARAM)control);
    GUARD_LEAVE
}

// The key handlers hand the key on in the place of wparam and the raw wparam
// in the place of lparam.
int cWnd::OnHWndKeyDown(int key, WPARAM wparam)
{
    GUARD_ENTER("cWnd::OnHWndKeyDown")
    return (int)DefWindowProcW(m_hwnd, WM_KEYDOWN, (WPARAM)key, (LPARAM)wparam);
    GUARD_LEAVE
}

int cWnd::OnHWndKeyUp(int key, WPARAM wparam)
{
    GUARD_ENTER("cWnd::OnHWndKeyUp")
    return (int)DefWindowProcW(m_hwnd, WM_KEYUP, (WPARAM)key, (LPARAM)wparam);
    GUARD_LEAVE
}

int cWnd::OnHWndChar(int key, WPARAM wparam)
{
    GUARD_ENTER("cWnd::OnHWndChar")
    return (int)DefWindowProcW(m_hwnd, WM_CHAR, (WPARAM)key, (LPARAM)wparam);
    GUARD_LEAVE
}

// Binds a window that CreateHWND did not make. 1 when bound.
int cWnd::Attach(HWND hwnd)
{
    GUARD_ENTER("cWnd::Attach")
    if (m_hwnd) return 0;
    ASSERT(FindHWND(hwnd)==-1);
    if (FindHWND(hwnd) != -1) return 0;   // an ignored assertion must not register twice
    if (AddHWND(hwnd) < 0) return 0;
    wnd_setlink(hwnd, this);
    m_hwnd = hwnd;
    return 1;
    GUARD_LEAVE
}

// Unbinds the window without destroying it. 1 when there was one.
int cWnd::Detach()
{
    GUARD_ENTER("cWnd::Detach")
    if (!m_hwnd) return 0;
    ASSERT(GetCWND(m_hwnd)==this);
    ASSERT(FindHWND(m_hwnd)!=-1);
    // After an ignored mismatch the window and its registry entry belong
    // to another object: leave them to it.
    if (GetCWND(m_hwnd) == this) {
        wnd_setlink(m_hwnd, NULL);
        DelHWND(m_hwnd);
    }
    m_hwnd = NULL;
    return 1;
    GUARD_LEAVE
}

int cWnd::SetBitmapRgn(HBITMAP bitmap, COLORREF key)
{
    GUARD_ENTER("cWnd::SetBitmapRgn")
    if (!bitmap) return SetWindowRgn(m_hwnd, NULL, TRUE) ? 1 : 0;
    HRGN region = WndBitmapRegion(bitmap, key);
    if (!region) return 0;
    // The window owns a region it accepted; one it refused stays ours.
    int ok = SetWindowRgn(m_hwnd, region, TRUE) ? 1 : 0;
    if (!ok) DeleteObject(region);
    return ok;
    GUARD_LEAVE
}

cWnd *cWnd::GetWindow(HWND hwnd)
{
    GUARD_ENTER("cWnd::GetWindow")
    if (FindHWND(hwnd) == -1) return NULL;
    return GetCWND(hwnd);
    GUARD_LEAVE
}

cWnd *cWnd::GetCWND(HWND hwnd)
{
    GUARD_ENTER("cWnd::GetCWND")
    return (cWnd *)GetWindowLongPtrW(hwnd, GWLP_USERDATA);
    GUARD_LEAVE
}

// WM_NCCREATE binds the object that CreateHWND passed; a registry that
// refuses the handle fails the creation. WM_NCDESTROY unbinds and deletes
// the object, unless its window dies while CreateHWND is still creating it.
// An exception stopped at the window procedure, waiting for the loop.
static int s_pendingexception;

void WndKeepPending()
{
    s_pendingexception = 1;
    PostQuitMessage(0);
}

void WndThrowPending()
{
    if (!s_pendingexception) return;
    s_pendingexception = 0;
    GuardThrow();
}

LRESULT cWnd::Dispatch(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam)
{
    GUARD_ENTER("cWnd::GlobalWndProc")
    if (msg == WM_NCCREATE) {
        cWnd *wnd = (cWnd *)((LPCREATESTRUCTW)lparam)->lpCreateParams;
        if (wnd) {
            if (cWnd::AddHWND(hwnd) < 0) return FALSE;
            wnd_setlink(hwnd, wnd);
            wnd->m_hwnd = hwnd;
            return DefWindowProcW(hwnd, msg, wparam, lparam);
        }
    } else if (msg == WM_NCDESTROY) {
        cWnd *wnd = cWnd::GetWindow(hwnd);
        if (wnd) {
            wnd->Detach();
            if (!wnd->m_creating) DEL(wnd);
        }
        return DefWindowProcW(hwnd, msg, wparam, lparam);
    }
    cWnd *wnd = cWnd::GetWindow(hwnd);
    if (wnd) return wnd->WndProc(msg, wparam, lparam);
    return DefWindowProcW(hwnd, msg, wparam, lparam);
    GUARD_LEAVE
}

LRESULT CALLBACK cWnd::GlobalWndProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam)
{
    try {
        return Dispatch(hwnd, msg, wparam, lparam);
    } catch (...) {
        // The chain is in the log already; the loop throws it on.
        WndKeepPending();
        return 0;
    }
}

// The assertion reads the count the table will hold after the addition.
int cWnd::AddHWND(HWND hwnd)
{
    GUARD_ENTER("cWnd::AddHWND")
    int index = m_hwndcount++;
    ASSERT(m_hwndcount<=WND_MAXHWND);
    // Answered "No", the assertion lets the run go on: the table stays full.
    if (m_hwndcount > WND_MAXHWND) {
        m_hwndcount--;
        return -1;
    }
    m_hwndlist[index] = hwnd;
    return index;
    GUARD_LEAVE
}

// Removal keeps the order of the remaining handles.
void cWnd::DelHWND(HWND hwnd)
{
    GUARD_ENTER("cWnd::DelHWND")
    int index = FindHWND(hwnd);
    if (index < 0) return;
    for (int i = index; i + 1 < m_hwndcount; i++) m_hwndlist[i] = m_hwndlist[i + 1];
    m_hwndcount--;
    m_hwndlist[m_hwndcount] = NULL;
    GUARD_LEAVE
}

int cWnd::FindHWND(HWND hwnd)
{
    GUARD_ENTER("cWnd::FindHWND")
    for (int i = 0; i < m_hwndcount; i++)
        if (m_hwndlist[i] == hwnd) return i;
    return -1;
    GUARD_LEAVE
}

ATOM WndRegisterClass(const char *classname, UINT style, HINSTANCE instance, HICON icon,
                      HCURSOR cursor, HBRUSH background)
{
    GUARD_ENTER("WndRegisterClass")
    ASSERT(classname!=NULL);
    if (!classname) return 0;   // answered "No": nothing to register
    WCHAR wideclass[256];
    if (plat_widen(classname, wideclass, 256) < 0) return 0;
    WNDCLASSEXW wc;
    ZeroMemory(&wc, sizeof wc);
    wc.cbSize = sizeof wc;
    wc.style = style;
    wc.lpfnWndProc = cWnd::GlobalWndProc;
    wc.hInstance = instance;
    wc.hIcon = icon;
    wc.hCursor = cursor;
    wc.hbrBackground = background;
    wc.lpszClassName = wideclass;
    return RegisterClassExW(&wc);
    GUARD_LEAVE
}
