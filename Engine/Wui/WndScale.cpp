// Units and pixels, and the dots per inch the system reports. The calls of
// the scale-aware systems (GetDpiForWindow, SetProcessDpiAwarenessContext)
// are looked up at run time: an older system lacks them, and then the
// system's one scale serves every window.
#include "Wui/WndScale.h"
#include <climits>

static int wui_clamp(long long value)
{
    if (value < INT_MIN) return INT_MIN;
    if (value > INT_MAX) return INT_MAX;
    return (int)value;
}

// Division rounding down for either sign (the divisor is positive).
static long long wui_floordiv(long long a, long long b)
{
    long long q = a / b;
    return (a % b != 0 && a < 0) ? q - 1 : q;
}

static int wui_dpiof(int dpi)
{
    return dpi > 0 ? dpi : WUI_DPI_BASE;
}

int wui_px(int units, int dpi)
{
    return wui_clamp(wui_floordiv((long long)units * wui_dpiof(dpi) + WUI_DPI_BASE / 2, WUI_DPI_BASE));
}

int wui_units(int px, int dpi)
{
    return wui_clamp(wui_floordiv((long long)px * WUI_DPI_BASE + WUI_DPI_BASE / 2 - 1, wui_dpiof(dpi)));
}

RECT wui_pxrect(const RECT &units, int dpi)
{
    RECT r = { wui_px(units.left, dpi), wui_px(units.top, dpi), wui_px(units.right, dpi),
               wui_px(units.bottom, dpi) };
    return r;
}

// --- The system's figures ---------------------------------------------------------

typedef UINT(WINAPI *WndDpiForWindowFn)(HWND);
typedef BOOL(WINAPI *WndSetDpiContextFn)(HANDLE);
typedef BOOL(WINAPI *WndDpiFlagFn)(void);

static FARPROC wnd_user32(const char *name)
{
    HMODULE user32 = GetModuleHandleA("user32.dll");
    return user32 ? GetProcAddress(user32, name) : NULL;
}

static int wnd_dpiclean(UINT dpi)
{
    return dpi < WUI_DPI_BASE || dpi > 10 * WUI_DPI_BASE ? WUI_DPI_BASE : (int)dpi;
}

int WndDpiSystem()
{
    HDC screen = GetDC(NULL);
    int dpi = screen ? GetDeviceCaps(screen, LOGPIXELSX) : WUI_DPI_BASE;
    if (screen) ReleaseDC(NULL, screen);
    return wnd_dpiclean((UINT)dpi);
}

int WndDpiForWindow(HWND hwnd)
{
    WndDpiForWindowFn fordpi = (WndDpiForWindowFn)(void *)wnd_user32("GetDpiForWindow");
    if (hwnd && fordpi) {
        UINT dpi = fordpi(hwnd);
        if (dpi) return wnd_dpiclean(dpi);
    }
    return WndDpiSystem();
}

// DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2, as the system defines it.
#define WND_PERMONITOR_V2 ((HANDLE)(LONG_PTR)-4)

// A system without the calls (before Windows Vista) has one scale, which
// every process is aware of.
int WndDpiAware()
{
    WndSetDpiContextFn setcontext = (WndSetDpiContextFn)(void *)wnd_user32("SetProcessDpiAwarenessContext");
    WndDpiFlagFn aware = (WndDpiFlagFn)(void *)wnd_user32("IsProcessDPIAware");
    WndDpiFlagFn setaware = (WndDpiFlagFn)(void *)wnd_user32("SetProcessDPIAware");
    if (setcontext) setcontext(WND_PERMONITOR_V2);   // refused when the manifest has set it already
    if (aware && !aware() && setaware) setaware();
    return !aware || aware() ? 1 : 0;
}
