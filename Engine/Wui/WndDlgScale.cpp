// cWndDlg's display scale: units to the pixels of the dialog's display and
// back, the window sized for the display it opened on and following it to
// a display of another scale, and the region's mask at the display's size.
// UI thread only.
#include "Wui/WndDlg.h"
#include "Wui/WUIGdi.h"
#include "Wui/WUIItem.h"
#include "Wui/WUIResource.h"
#include "Wui/WndScale.h"

int cWndDlg::Px(int units)
{
    return wui_px(units, m_dpi);
}

int cWndDlg::Units(int px)
{
    return wui_units(px, m_dpi);
}

RECT cWndDlg::PxRect(const RECT &units)
{
    return wui_pxrect(units, m_dpi);
}

void cWndDlg::InvalidateUnits(const RECT &units)
{
    GUARD_ENTER("cWndDlg::InvalidateUnits")
    RECT r = PxRect(units);
    InvalidateRect(&r, 0);
    GUARD_LEAVE
}

// The window was made at the scale CreateDlg expected; the system now says
// which display it is on.
void cWndDlg::ScaleCreated()
{
    GUARD_ENTER("cWndDlg::ScaleCreated")
    int dpi = WndDpiForWindow(m_hwnd);
    if (dpi == m_dpi) return;
    m_dpi = dpi;
    SetWindowPos(m_hwnd, NULL, 0, 0, Px(m_size.cx), Px(m_size.cy), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    GUARD_LEAVE
}

// The window keeps the place the system suggests and takes the page's size
// at the new scale; the size message makes the back buffer again.
void cWndDlg::OnDpiChanged(int dpi, const RECT *suggested)
{
    GUARD_ENTER("cWndDlg::OnDpiChanged")
    if (dpi <= 0) return;
    m_dpi = dpi;
    RECT now;
    GetWindowRect(&now);
    POINT topleft = { now.left, now.top };
    if (suggested) {
        topleft.x = suggested->left;
        topleft.y = suggested->top;
    }
    SetWindowPos(m_hwnd, NULL, topleft.x, topleft.y, Px(m_size.cx), Px(m_size.cy),
                 SWP_NOZORDER | SWP_NOACTIVATE);
    for (int i = 0; i < m_itemcount; i++) m_item[i]->Rescale();
    InvalidateRect(NULL, 0);
    GUARD_LEAVE
}

// A copy of the bitmap at the display's size, pixel for pixel (no
// smoothing: the key colour must stay exact); the bitmap is deleted.
static HBITMAP wnddlg_stretchmask(HBITMAP bitmap, int dpi)
{
    GUARD_ENTER("wnddlg_stretchmask")
    BITMAP info;
    if (!GetObjectA(bitmap, sizeof info, &info)) return bitmap;
    int width = wui_px(info.bmWidth, dpi), height = wui_px(info.bmHeight, dpi);
    HDC screen = GetDC(NULL);
    HDC from = wuigdi_made(CreateCompatibleDC(screen));
    HDC to = wuigdi_made(CreateCompatibleDC(screen));
    HBITMAP scaled = wuigdi_made(CreateCompatibleBitmap(screen, width, height));
    if (screen) ReleaseDC(NULL, screen);
    if (from && to && scaled) {
        HGDIOBJ oldfrom = SelectObject(from, bitmap), oldto = SelectObject(to, scaled);
        SetStretchBltMode(to, COLORONCOLOR);
        StretchBlt(to, 0, 0, width, height, from, 0, 0, info.bmWidth, info.bmHeight, SRCCOPY);
        SelectObject(from, oldfrom);
        SelectObject(to, oldto);
    }
    wuigdi_deletedc(from);
    wuigdi_deletedc(to);
    if (!scaled) return bitmap;
    wuigdi_delete(bitmap);
    return scaled;
    GUARD_LEAVE
}

// The mask drawn for exactly this scale, else the 100 % one brought to it.
HBITMAP cWndDlg::LoadMask(const char *name)
{
    GUARD_ENTER("cWndDlg::LoadMask")
    if (m_dpi != WUI_DPI_BASE && m_dpi * 100 % WUI_DPI_BASE == 0) {
        HBITMAP drawn = WUILoadBitmapScaled(name, m_dpi * 100 / WUI_DPI_BASE);
        if (drawn) return drawn;
    }
    HBITMAP bitmap = WUILoadBitmap(name);
    if (!bitmap || m_dpi == WUI_DPI_BASE) return bitmap;
    return wnddlg_stretchmask(bitmap, m_dpi);
    GUARD_LEAVE
}
