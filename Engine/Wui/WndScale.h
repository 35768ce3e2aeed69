// The display scale: pages speak in units, the screen in pixels.
//
// Scripts and items give every rectangle, font size and border in the units
// of the 400 x 400 page, which are pixels on a display of 96 dots per inch.
// A dialog knows the dots per inch of the display it is on (cWndDlg::m_dpi)
// and the toolkit turns units into that display's pixels where it draws,
// places controls and reads the mouse, so a page is as large and as sharp
// on a display scaled to 150 % or 200 % as at 100 %, and nothing is
// stretched by the system (the programs declare themselves aware of the
// scale of each monitor in their manifest).
//
// Rounding: a unit coordinate u is the pixel round(u * dpi / 96), half up,
// taken on each edge on its own, so rectangles that meet in units meet in
// pixels. wui_units is its inverse for a pixel: the unit whose pixels hold
// it. Both work in 64 bits and clamp to the int range, so no coordinate a
// script gives overflows. Any thread.
#pragma once

#include <windows.h>

#define WUI_DPI_BASE 96   // the dots per inch at which a unit is a pixel

// The message a scale-aware window gets when it moves to a display of
// another scale (wparam: the new dots per inch in both words; lparam: the
// window rectangle the system suggests), as the system numbers it; the
// programs are built for older headers, which lack it.
#define WND_DPICHANGED 0x02E0

int  wui_px(int units, int dpi);
int  wui_units(int px, int dpi);
RECT wui_pxrect(const RECT &units, int dpi);

// The dots per inch of the display the window is on; of the system (the
// primary display) for a null window or where the system cannot tell per
// window. Never below 96 nor 0.
int WndDpiForWindow(HWND hwnd);
int WndDpiSystem();

// Makes the process aware of each monitor's scale when the manifest did
// not (a host without the programs' manifest, such as a test program).
// Call before the first window is made; 1 when the process is aware.
int WndDpiAware();
