// cWndDlg: the skinned dialog. Owns its items and its back buffer, paints by
// drawing every item into the buffer and copying the invalid part to the
// screen, and turns mouse messages into item capture, item events and
// window dragging.
//
// Contracts: m_item[0..m_itemcount-1] are owned and non-null, later slots
// null; m_capture is -1, the index of a live item, or WNDDLG_DRAG; the
// dialog takes the Win32 capture when m_capture leaves -1 and releases it
// (when it still holds it) on the way back. A pending command
// (m_cmd) runs only after the item's Notify has returned, from a copy the
// dialog owns, so the command may clear the page or close the dialog.
// UI thread only, but for the posted calls (end of this file): a dialog
// takes posts from any thread while its window is open.
#include "Wui/WndDlg.h"
#include <cstring>
#include <mutex>
#include "Wui/WUIItem.h"
#include "Wui/WUIGdi.h"
#include "Wui/WUIResource.h"
#include "Wui/WndScale.h"

CLASS_DEFINE(cWndDlg, cWnd);

HDC g_drawdc = NULL;
int g_drawdpi = WUI_DPI_BASE;
WndDlgCmdFn g_dlgcmd = NULL;

cWndDlg::cWndDlg()
{
    GUARD_ENTER("cWndDlg::cWndDlg")
    m_bkdc = NULL;
    m_bkold = NULL;
    m_cmd = NULL;
    m_itemcount = 0;
    for (int i = 0; i < MAX_WUIITEMS; i++) m_item[i] = NULL;
    m_capture = -1;
    m_capturepos.x = m_capturepos.y = 0;
    m_focus = -1;
    m_focusstart = 1;
    SetRectEmpty(&m_focusrect);
    m_focuscues = 0;
    m_keyitem = -1;
    m_keydown = 0;
    m_dpi = WUI_DPI_BASE;
    m_size.cx = m_size.cy = 0;
    m_page = 0;
    m_acc = NULL;
    m_accgone = 0;
    m_accpending = 1;
    m_accfocus = -1;
    GUARD_LEAVE
}

static void WndDlgPostOpen(HWND hwnd);
static void WndDlgPostClose(HWND hwnd);

// A dialog deleted while its window is still attached closes its posts here;
// normally its window's destruction has done so.
cWndDlg::~cWndDlg()
{
    GUARD_ENTER("cWndDlg::~cWndDlg")
    if (m_hwnd) WndDlgPostClose(m_hwnd);
    AccDetach();
    PageClear();
    if (m_bkdc) DestroyBKDC();
    GUARD_LEAVE
}

int cWndDlg::Captured()
{
    return 0 <= m_capture && m_capture < m_itemcount;
}

int cWndDlg::ItemInside(int index, int x, int y)
{
    return m_item[index]->Inside(x, y);
}

// Item rectangles are client pixels of the dialog's window.
RECT cWndDlg::ItemScreenRect(int index)
{
    GUARD_ENTER("cWndDlg::ItemScreenRect")
    RECT rect = { 0, 0, 0, 0 };
    if (index < 0 || index >= m_itemcount || !m_hwnd) return rect;
    rect = PxRect(m_item[index]->GetRect(IIRECT));
    MapWindowPoints(m_hwnd, NULL, (POINT *)&rect, 2);
    return rect;
    GUARD_LEAVE
}

// Deactivation (another window or another application became active) ends
// a press or a drag: the captured item is told, the capture is released;
// a button a key holds pressed is let go. Keys and Alt+F4 are the keyboard
// part's (WndDlgKeys.cpp), screen readers' requests the accessible part's
// (WndDlgAcc.cpp).
LRESULT cWndDlg::WndProc(UINT msg, WPARAM wparam, LPARAM lparam)
{
    GUARD_ENTER("cWndDlg::WndProc")
    if (msg == WM_WNDDLG_POSTED) {
        RunPosted(wparam, lparam);
        return 0;
    }
    if (msg == WND_DPICHANGED) {
        OnDpiChanged(LOWORD(wparam), (const RECT *)lparam);
        return 0;
    }
    if (msg == WM_WNDDLG_ACCPRESS) {
        AccPressPosted(wparam, lparam);
        return 0;
    }
    if (msg == WM_GETOBJECT) {
        LRESULT object = AccGetObject(wparam, lparam);
        if (object) return object;
    }
    if (msg == WM_SYSCOMMAND && (wparam & 0xfff0) == SC_CLOSE && OnSysClose()) return 0;
    if (msg == WM_KEYDOWN && OnKeyDown(wparam, lparam)) return 0;
    if (msg == WM_KEYUP && OnKeyUp(wparam)) return 0;
    int deactivated = (msg == WM_ACTIVATEAPP && wparam == 0) ||
                      (msg == WM_ACTIVATE && LOWORD(wparam) == WA_INACTIVE);
    if (deactivated) KeyCancel();
    if (deactivated && m_capture != -1) {
        if (Captured()) SetCmd(m_item[m_capture]->Notify(WUIEV_CANCEL, 0, 0));
        SetCapture(-1);
        SetCursorIdx(WUICUR_ARROW);
    }
    return cWnd::WndProc(msg, wparam, lparam);
    GUARD_LEAVE
}

// From the start of its destruction the dialog takes no more posts, and
// its accessible object no more calls.
int cWndDlg::OnHWndDestroy()
{
    GUARD_ENTER("cWndDlg::OnHWndDestroy")
    WndDlgPostClose(m_hwnd);
    AccDetach();
    return cWnd::OnHWndDestroy();
    GUARD_LEAVE
}

// Every paint redraws all items into the back buffer, then copies only the
// invalid rectangle. Without a buffer the items draw straight to the screen.
// A page that changed is announced to screen readers as it is shown.
int cWndDlg::OnHWndPaint(WPARAM wparam)
{
    GUARD_ENTER("cWndDlg::OnHWndPaint")
    AccPageShown();
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(m_hwnd, &ps);
    if (!dc) return 0;
    if (m_bkdc) {
        Draw(m_bkdc);
        const RECT &r = ps.rcPaint;
        BitBlt(dc, r.left, r.top, r.right - r.left, r.bottom - r.top, m_bkdc, r.left, r.top, SRCCOPY);
    } else {
        Draw(dc);
    }
    EndPaint(m_hwnd, &ps);
    return 0;
    GUARD_LEAVE
}

// The back buffer follows the window's size.
int cWndDlg::OnHWndSize(int type, int width, int height)
{
    GUARD_ENTER("cWndDlg::OnHWndSize")
    if (m_bkdc) {
        DestroyBKDC();
        CreateBKDC();
    }
    return 0;
    GUARD_LEAVE
}

// A press goes to the captured item; a press on no item starts dragging
// the window. The mouse handlers get pixels and tell items units.
int cWndDlg::OnHWndLButtonDown(int flags, int x, int y)
{
    GUARD_ENTER("cWndDlg::OnHWndLButtonDown")
    if (Captured()) {
        FocusSet(m_capture);
        SetCmd(m_item[m_capture]->Notify(WUIEV_PRESS, Units(x), Units(y)));
        RunCmd();
        return 0;
    }
    if (m_capture == -1) {
        SetCapture(WNDDLG_DRAG);
        SetCursorIdx(WUICUR_DRAG);
    }
    return cWnd::OnHWndLButtonDown(flags, x, y);
    GUARD_LEAVE
}

// A release ends a drag, or releases the pressed item wherever the pointer
// is; afterwards whatever item is under the pointer (perhaps on a page the
// command just built) takes the capture at once.
int cWndDlg::OnHWndLButtonUp(int flags, int x, int y)
{
    GUARD_ENTER("cWndDlg::OnHWndLButtonUp")
    if (m_capture == WNDDLG_DRAG) {
        SetCapture(-1);
        SetCursorIdx(WUICUR_ARROW);
        return 0;
    }
    if (!Captured() || m_item[m_capture]->GetInt(IIBUTPRESSED) == 0) return 0;
    x = Units(x);
    y = Units(y);
    SetCmd(m_item[m_capture]->Notify(WUIEV_RELEASE, x, y));
    if (!RunCmd()) return 0;
    SetCapture(-1);
    SetCursorIdx(WUICUR_ARROW);
    UpdateCapture(x, y);
    return 0;
    GUARD_LEAVE
}

// Dragging moves the window so that the grabbed point stays under the
// cursor. Otherwise the pointer entering an interactive item captures it,
// and leaving it lets go, except while a plain button is held down.
int cWndDlg::OnHWndMouseMove(int flags, int x, int y)
{
    GUARD_ENTER("cWndDlg::OnHWndMouseMove")
    if (m_capture == WNDDLG_DRAG) {
        DragTo();
        return 0;
    }
    x = Units(x);
    y = Units(y);
    if (!Captured()) UpdateCapture(x, y);
    if (!Captured()) return 0;
    cWUIItem *item = m_item[m_capture];
    int inside = ItemInside(m_capture, x, y);
    SetCursorIdx(inside ? WUICUR_HOVER : WUICUR_ARROW);
    if (!inside && (item->GetInt(IIBUTCHECK) != 0 || item->GetInt(IIBUTPRESSED) == 0)) {
        SetCapture(-1);
        // A pointer that jumped straight onto another item is over it now:
        // without this, a click before the next move would drag the window.
        UpdateCapture(x, y);
    }
    return 0;
    GUARD_LEAVE
}

// The cursor and m_capturepos are screen coordinates; a child dialog is
// placed in its parent's client coordinates.
void cWndDlg::DragTo()
{
    GUARD_ENTER("cWndDlg::DragTo")
    POINT cursor;
    RECT rect;
    if (!GetCursorPos(&cursor) || !GetWindowRect(&rect)) return;
    POINT topleft = { cursor.x - m_capturepos.x, cursor.y - m_capturepos.y };
    if (GetWindowLongA(m_hwnd, GWL_STYLE) & WS_CHILD) MapWindowPoints(NULL, GetParent(m_hwnd), &topleft, 1);
    MoveWindow(topleft.x, topleft.y, rect.right - rect.left, rect.bottom - rect.top, 1);
    GUARD_LEAVE
}

// Position and size are units: of the parent's display for a child, of
// the system's (the primary display) for a top-level window, which is
// sized again if it opened on a display of another scale.
int cWndDlg::CreateDlg(const char *title, DWORD style, int x, int y, int width, int height,
                       cWnd *parent)
{
    GUARD_ENTER("cWndDlg::CreateDlg")
    cWndDlg *owner = parent && parent->IsKindOf("cWndDlg") == 1 ? static_cast<cWndDlg *>(parent) : NULL;
    m_dpi = owner ? owner->m_dpi : WndDpiSystem();
    m_size.cx = width;
    m_size.cy = height;
    if (!CreateHWND(0, title, style, Px(x), Px(y), Px(width), Px(height), parent, NULL, WndInstance()))
        return 0;
    WndDlgPostOpen(m_hwnd);
    ScaleCreated();
    CreateBKDC();
    return 1;
    GUARD_LEAVE
}

void cWndDlg::Update()
{
    GUARD_ENTER("cWndDlg::Update")
    GUARD_LEAVE
}

// Nothing but the items is painted: a page covers the window with its
// first items. The focus mark goes over them.
void cWndDlg::Draw(HDC dc)
{
    GUARD_ENTER("cWndDlg::Draw")
    g_drawdc = dc;
    g_drawdpi = m_dpi;
    for (int i = 0; i < m_itemcount; i++) m_item[i]->Draw();
    DrawFocusMark(dc);
    g_drawdc = NULL;
    g_drawdpi = WUI_DPI_BASE;
    GUARD_LEAVE
}

int cWndDlg::AddItem(cWUIItem *item)
{
    GUARD_ENTER("cWndDlg::AddItem")
    if (!item || m_itemcount >= MAX_WUIITEMS) return -1;
    int index = m_itemcount++;
    m_item[index] = item;
    item->m_id = index;
    item->m_dlg = this;
    m_accpending = 1;
    return index;
    GUARD_LEAVE
}

// A bitmap of the window's size, compatible with the screen; its contents
// start undefined.
void cWndDlg::CreateBKDC()
{
    GUARD_ENTER("cWndDlg::CreateBKDC")
    if (!m_hwnd || m_bkdc) return;
    m_bkdc = CreateCompatibleDC(NULL);
    if (!m_bkdc) return;
    RECT rect;
    GetWindowRect(&rect);
    HDC screen = GetDC(NULL);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, rect.right - rect.left, rect.bottom - rect.top);
    ReleaseDC(NULL, screen);
    m_bkold = bitmap ? SelectObject(m_bkdc, bitmap) : NULL;
    if (!m_bkold) {
        if (bitmap) DeleteObject(bitmap);
        DeleteDC(m_bkdc);
        m_bkdc = NULL;
        LogPrint(LOGC_ERR, "WUI: error creating hbitmap for BKDC \n");
    }
    GUARD_LEAVE
}

void cWndDlg::DestroyBKDC()
{
    GUARD_ENTER("cWndDlg::DestroyBKDC")
    if (!m_bkdc) return;
    HGDIOBJ bitmap = SelectObject(m_bkdc, m_bkold);
    DeleteDC(m_bkdc);
    m_bkdc = NULL;
    m_bkold = NULL;
    DeleteObject(bitmap);
    GUARD_LEAVE
}

// The page is emptied before its items are deleted, so that a message an
// item's destruction causes (an edit control going away) finds no item.
void cWndDlg::PageClear()
{
    GUARD_ENTER("cWndDlg::PageClear")
    FocusPageCleared();
    m_page++;
    m_accpending = 1;
    int count = m_itemcount;
    m_itemcount = 0;
    SetCapture(-1);
    for (int i = 0; i < count; i++) {
        cWUIItem *item = m_item[i];
        m_item[i] = NULL;
        DEL(item);
    }
    SetCmd(NULL);
    GUARD_LEAVE
}

// Only a capture this window holds is released: another window's capture
// is not the dialog's to end.
void cWndDlg::SetCapture(int index)
{
    GUARD_ENTER("cWndDlg::SetCapture")
    if (index == -1) {
        if (m_hwnd && GetCapture() == m_hwnd) ReleaseCapture();
    } else if (m_hwnd) {
        ::SetCapture(m_hwnd);
        POINT cursor = { 0, 0 };
        RECT rect = { 0, 0, 0, 0 };
        GetCursorPos(&cursor);
        GetWindowRect(&rect);
        m_capturepos.x = cursor.x - rect.left;
        m_capturepos.y = cursor.y - rect.top;
    }
    m_capture = index;
    GUARD_LEAVE
}

// Where interactive items overlap, the lowest index (drawn first) wins.
void cWndDlg::UpdateCapture(int x, int y)
{
    GUARD_ENTER("cWndDlg::UpdateCapture")
    if (m_capture != -1) return;
    for (int i = 0; i < m_itemcount; i++) {
        if (m_item[i]->GetInt(IIINTERACTIVE) == 0 || !ItemInside(i, x, y)) continue;
        SetCapture(i);
        SetCursorIdx(WUICUR_HOVER);
        return;
    }
    GUARD_LEAVE
}

void cWndDlg::SetCmd(const char *text)
{
    GUARD_ENTER("cWndDlg::SetCmd")
    char *copy = STRDUP(text);
    if (m_cmd) FREE(m_cmd);
    m_cmd = copy;
    GUARD_LEAVE
}

// The dialog takes the text before running it: the command may clear the
// page (which drops m_cmd) or leave another text, which is dropped too.
// 0 when the command took the dialog's window away (this object is gone).
int cWndDlg::RunCmd()
{
    GUARD_ENTER("cWndDlg::RunCmd")
    if (!m_cmd) return 1;
    HWND hwnd = m_hwnd;
    char *cmd = m_cmd;
    m_cmd = NULL;
    if (g_dlgcmd) g_dlgcmd(cmd);
    FREE(cmd);
    if (hwnd && DlgFind(hwnd) != this) return 0;
    SetCmd(NULL);
    return 1;
    GUARD_LEAVE
}

// A name "#n" is the program's bitmap resource n, any other name a file;
// the mask drawn for the dialog's display (WndDlgScale.cpp). The loaded
// bitmap only shapes the window and is deleted again.
int cWndDlg::DlgSetRgn(const char *bitmapname, COLORREF key)
{
    GUARD_ENTER("cWndDlg::DlgSetRgn")
    if (!bitmapname) return SetBitmapRgn(NULL, key);
    HBITMAP image = LoadMask(bitmapname);
    if (!image) return 0;
    int result = SetBitmapRgn(image, key);
    wuigdi_delete(image);
    return result;
    GUARD_LEAVE
}

void cWndDlg::SetCursorIdx(int index)
{
    GUARD_ENTER("cWndDlg::SetCursorIdx")
    cWUIResource *res = cWUIResource::m_wuiresource;
    if (!res || index < 0 || index >= WUI_CURSORS || !res->m_cursor[index]) return;
    SetCursor(res->m_cursor[index]);
    GUARD_LEAVE
}

cWndDlg *DlgNew()
{
    GUARD_ENTER("DlgNew")
    cClass *object = CreateClass("cWndDlg");
    if (!object) return NULL;
    if (object->IsKindOf("cWndDlg") != 1) {
        DEL(object);
        return NULL;
    }
    return static_cast<cWndDlg *>(object);
    GUARD_LEAVE
}

cWndDlg *DlgFind(HWND hwnd)
{
    GUARD_ENTER("DlgFind")
    cWnd *wnd = cWnd::GetWindow(hwnd);
    if (!wnd || wnd->IsKindOf("cWndDlg") != 1) return NULL;
    return static_cast<cWndDlg *>(wnd);
    GUARD_LEAVE
}

// --- Posted calls -----------------------------------------------------------------------
//
// A dialog takes posts while its window carries the property WNDDLG_POSTPROP:
// set when the window is made, removed when its destruction begins. A post
// looks at the property and posts under one lock, and the removal takes the
// same lock, so once the property is gone nothing new reaches the window's
// queue: what is queued then is all there is, and the closing frees it.
// (DestroyWindow flushes a window's messages from the queue; texts left to
// that would be lost.)

#define WNDDLG_POSTPROP "WndDlgPost"

static std::mutex s_postlock;
static LONG       s_posttexts;   // copies made and not yet freed

// A copy of the text from the process heap, which any thread may use.
static char *WndDlgPostCopy(const char *text)
{
    GUARD_ENTER("WndDlgPostCopy")
    if (!text) return NULL;
    size_t size = strlen(text) + 1;
    char *copy = (char *)HeapAlloc(GetProcessHeap(), 0, size);
    if (!copy) ERROREXIT("Out of memory");
    memcpy(copy, text, size);
    InterlockedIncrement(&s_posttexts);
    return copy;
    GUARD_LEAVE
}

static void WndDlgPostFree(char *text)
{
    GUARD_ENTER("WndDlgPostFree")
    if (!text) return;
    HeapFree(GetProcessHeap(), 0, text);
    InterlockedDecrement(&s_posttexts);
    GUARD_LEAVE
}

// Frees a posted text when the call that received it ends, however it ends.
struct cWndDlgPostedText {
    char *m_text;
    ~cWndDlgPostedText() { WndDlgPostFree(m_text); }
};

static void WndDlgPostOpen(HWND hwnd)
{
    GUARD_ENTER("WndDlgPostOpen")
    std::lock_guard<std::mutex> lock(s_postlock);
    SetPropA(hwnd, WNDDLG_POSTPROP, (HANDLE)1);
    GUARD_LEAVE
}

// The queue is emptied outside the lock: PeekMessage may run messages sent
// from other threads, which may post.
static void WndDlgPostClose(HWND hwnd)
{
    GUARD_ENTER("WndDlgPostClose")
    {
        std::lock_guard<std::mutex> lock(s_postlock);
        RemovePropA(hwnd, WNDDLG_POSTPROP);
    }
    MSG msg;
    while (PeekMessageA(&msg, hwnd, WM_WNDDLG_POSTED, WM_WNDDLG_POSTED, PM_REMOVE))
        WndDlgPostFree((char *)msg.lParam);
    GUARD_LEAVE
}

int WndDlgPostCall(HWND hwnd, WndDlgCmdFn fn, const char *text)
{
    GUARD_ENTER("WndDlgPostCall")
    char *copy = WndDlgPostCopy(text);
    int posted = 0;
    {
        std::lock_guard<std::mutex> lock(s_postlock);
        posted = hwnd && GetPropA(hwnd, WNDDLG_POSTPROP) &&
                 PostMessageA(hwnd, WM_WNDDLG_POSTED, (WPARAM)fn, (LPARAM)copy);
    }
    if (!posted) WndDlgPostFree(copy);
    return posted;
    GUARD_LEAVE
}

int WndDlgPostCmd(HWND hwnd, const char *text)
{
    GUARD_ENTER("WndDlgPostCmd")
    return WndDlgPostCall(hwnd, NULL, text);
    GUARD_LEAVE
}

int WndDlgPostedTexts()
{
    return (int)InterlockedCompareExchange(&s_posttexts, 0, 0);
}

void cWndDlg::RunPosted(WPARAM wparam, LPARAM lparam)
{
    GUARD_ENTER("cWndDlg::RunPosted")
    cWndDlgPostedText text = { (char *)lparam };
    WndDlgCmdFn fn = wparam ? (WndDlgCmdFn)wparam : g_dlgcmd;
    if (fn) fn(text.m_text);
    GUARD_LEAVE
}
