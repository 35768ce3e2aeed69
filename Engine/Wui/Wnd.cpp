// STUB: to be written (window base).
#include "Wui/Wnd.h"

CLASS_DEFINE(cWnd, cClass);

HWND cWnd::m_hwndlist[WND_MAXHWND];
int  cWnd::m_hwndcount = 0;
static HINSTANCE s_instance;
void WndSetInstance(HINSTANCE instance) { s_instance = instance; }
HINSTANCE WndInstance() { return s_instance ? s_instance : GetModuleHandleA(NULL); }

cWnd::cWnd() : m_hwnd(NULL) {}
cWnd::~cWnd() {}
int cWnd::CreateHWND(DWORD, const char *, DWORD, int, int, int, int, cWnd *, HMENU, HINSTANCE) { return 0; }
LRESULT cWnd::SendMessage(UINT m, WPARAM w, LPARAM l) { return ::SendMessageA(m_hwnd, m, w, l); }
BOOL cWnd::PostMessage(UINT m, WPARAM w, LPARAM l) { return ::PostMessageA(m_hwnd, m, w, l); }
BOOL cWnd::EnableWindow(int f) { return ::EnableWindow(m_hwnd, f); }
BOOL cWnd::ShowWindow(int c) { return ::ShowWindow(m_hwnd, c); }
BOOL cWnd::DestroyWindow() { return ::DestroyWindow(m_hwnd); }
BOOL cWnd::MoveWindow(int x, int y, int w, int h, int r) { return ::MoveWindow(m_hwnd, x, y, w, h, r); }
BOOL cWnd::InvalidateRect(const RECT *r, int e) { return ::InvalidateRect(m_hwnd, r, e); }
BOOL cWnd::GetWindowRect(RECT *r) { return ::GetWindowRect(m_hwnd, r); }
BOOL cWnd::GetClientRect(RECT *r) { return ::GetClientRect(m_hwnd, r); }
LRESULT cWnd::WndProc(UINT m, WPARAM w, LPARAM l) { return DefWindowProcA(m_hwnd, m, w, l); }
int cWnd::OnHWndCreate(LPCREATESTRUCTA) { return 0; }
int cWnd::OnHWndDestroy() { return 0; }
int cWnd::OnHWndPaint(WPARAM) { return 0; }
int cWnd::OnHWndMove(int, int) { return 0; }
int cWnd::OnHWndSize(int, int, int) { return 0; }
int cWnd::OnHWndTimer(WPARAM, LPARAM) { return 0; }
int cWnd::OnHWndLButtonDown(int, int, int) { return 0; }
int cWnd::OnHWndLButtonUp(int, int, int) { return 0; }
int cWnd::OnHWndMouseMove(int, int, int) { return 0; }
int cWnd::OnHWndNCHitTest(int, int) { return 0; }
int cWnd::OnHWndCommand(int, int, HWND) { return 0; }
int cWnd::OnHWndKeyDown(int, WPARAM) { return 0; }
int cWnd::OnHWndKeyUp(int, WPARAM) { return 0; }
int cWnd::OnHWndChar(int, WPARAM) { return 0; }
int cWnd::Attach(HWND) { return 0; }
int cWnd::Detach() { return 0; }
int cWnd::SetBitmapRgn(HBITMAP, COLORREF) { return 0; }
cWnd *cWnd::GetWindow(HWND) { return NULL; }
cWnd *cWnd::GetCWND(HWND) { return NULL; }
LRESULT CALLBACK cWnd::GlobalWndProc(HWND h, UINT m, WPARAM w, LPARAM l) { return DefWindowProcA(h, m, w, l); }
int cWnd::AddHWND(HWND) { return -1; }
void cWnd::DelHWND(HWND) {}
int cWnd::FindHWND(HWND) { return -1; }
ATOM WndRegisterClass(const char *, UINT, HINSTANCE, HICON, HCURSOR, HBRUSH) { return 0; }
