// The region of a bitmap's non-key pixels, the outline cWnd::SetBitmapRgn
// gives a window.
//
// The pixels are read at once (GetDIBits, 32 bits each, top row first) and
// the region is described as the system keeps regions: bands of rows whose
// runs of non-key pixels are the same, one rectangle per run of a band. The
// rectangles reach the system in batches (ExtCreateRegion), each batch
// OR-ed into the result, so a detailed mask costs a few region calls rather
// than one per pixel.
//
// Bounds: a bitmap of more than WND_RGNMAXPIXELS pixels, or one whose
// region needs more than WND_RGNMAXRECTS rectangles, is refused with a line
// on LOGC_ERR. Wine hands a window's region to the X server in one request
// of at most 65535 four-byte units, about 32700 rectangles (measured under
// Xvfb: 32600 pass, 33000 end the process with an X error, before any log
// line or memory report could be written).
#include "Wui/Wnd.h"
#include <cstring>

#define WND_RGNMAXPIXELS (2048 * 2048)   // the largest outline bitmap read
#define WND_RGNMAXRECTS  30000           // the most rectangles an outline may take
#define WND_RGNBATCH     1024            // rectangles per ExtCreateRegion

// A region being built: the result so far and the batch not yet added.
struct cWndRgnBuild {
    HRGN     m_result;
    RGNDATA *m_batch;   // header and WND_RGNBATCH rectangles
    int      m_count;   // rectangles in the batch
    int      m_total;   // rectangles described so far
    int      m_failed;  // a region call failed or the bound was passed
};

// ORs the batch into the result and empties it.
static void wndrgn_flush(cWndRgnBuild &build)
{
    GUARD_ENTER("wndrgn_flush")
    if (build.m_failed || build.m_count == 0) return;
    RGNDATAHEADER &head = build.m_batch->rdh;
    head.dwSize = sizeof head;
    head.iType = RDH_RECTANGLES;
    head.nCount = (DWORD)build.m_count;
    head.nRgnSize = (DWORD)(build.m_count * sizeof(RECT));
    const RECT *rects = (const RECT *)build.m_batch->Buffer;
    SetRect(&head.rcBound, rects[0].left, rects[0].top, rects[0].right, rects[0].bottom);
    for (int i = 1; i < build.m_count; i++) UnionRect(&head.rcBound, &head.rcBound, &rects[i]);
    HRGN part = ExtCreateRegion(NULL, (DWORD)(sizeof head + head.nRgnSize), build.m_batch);
    if (!part || CombineRgn(build.m_result, build.m_result, part, RGN_OR) == ERROR) build.m_failed = 1;
    if (part) DeleteObject(part);
    build.m_count = 0;
    GUARD_LEAVE
}

static void wndrgn_add(cWndRgnBuild &build, int left, int top, int right, int bottom)
{
    GUARD_ENTER("wndrgn_add")
    if (build.m_failed) return;
    if (++build.m_total > WND_RGNMAXRECTS) {
        build.m_failed = 1;
        return;
    }
    RECT *rects = (RECT *)build.m_batch->Buffer;
    SetRect(&rects[build.m_count++], left, top, right, bottom);
    if (build.m_count == WND_RGNBATCH) wndrgn_flush(build);
    GUARD_LEAVE
}

// The runs of non-key pixels of one row, as start and end pairs into runs
// (room for width + 1 values); their number of values.
static int wndrgn_runs(const DWORD *row, int width, DWORD key, int *runs)
{
    int n = 0;
    for (int x = 0; x < width;) {
        while (x < width && (row[x] & 0xffffff) == key) x++;
        if (x == width) break;
        runs[n++] = x;
        while (x < width && (row[x] & 0xffffff) != key) x++;
        runs[n++] = x;
    }
    return n;
}

static void wndrgn_band(cWndRgnBuild &build, const int *runs, int n, int top, int bottom)
{
    for (int i = 0; i < n; i += 2) wndrgn_add(build, runs[i], top, runs[i + 1], bottom);
}

// The pixels as 0x00RRGGBB values, top row first; null when the system
// cannot give them. The caller frees the block.
static DWORD *wndrgn_pixels(HBITMAP bitmap, int width, int height)
{
    GUARD_ENTER("wndrgn_pixels")
    BITMAPINFO info;
    ZeroMemory(&info, sizeof info);
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;   // top row first
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    DWORD *pixels = (DWORD *)MALLOC((size_t)width * (size_t)height * sizeof(DWORD));
    HDC screen = GetDC(NULL);
    int rows = GetDIBits(screen, bitmap, 0, (UINT)height, pixels, &info, DIB_RGB_COLORS);
    ReleaseDC(NULL, screen);
    if (rows != height) {
        FREE(pixels);
        return NULL;
    }
    return pixels;
    GUARD_LEAVE
}

// A DIB pixel holds blue in its low byte, a COLORREF red.
static DWORD wndrgn_dibcolor(COLORREF color)
{
    return (DWORD)GetRValue(color) << 16 | (DWORD)GetGValue(color) << 8 | GetBValue(color);
}

// The bands of the pixels into the build: a row whose runs equal the row
// above's widens that band.
static void wndrgn_describe(cWndRgnBuild &build, const DWORD *pixels, int width, int height, COLORREF key)
{
    GUARD_ENTER("wndrgn_describe")
    // A key with bits above the colour matches no pixel, as GetPixel's
    // values never carry them.
    DWORD dibkey = (key & 0xff000000) ? 0xffffffff : wndrgn_dibcolor(key);
    int *band = (int *)MALLOC(((size_t)width + 1) * sizeof(int));
    int *row = (int *)MALLOC(((size_t)width + 1) * sizeof(int));
    int bandn = 0, top = 0;
    for (int y = 0; y < height && !build.m_failed; y++) {
        int n = wndrgn_runs(pixels + (size_t)y * width, width, dibkey, row);
        if (y > 0 && n == bandn && memcmp(row, band, n * sizeof(int)) == 0) continue;
        wndrgn_band(build, band, bandn, top, y);
        int *swap = band;
        band = row;
        row = swap;
        bandn = n;
        top = y;
    }
    wndrgn_band(build, band, bandn, top, height);
    wndrgn_flush(build);
    FREE(band);
    FREE(row);
    GUARD_LEAVE
}

HRGN WndBitmapRegion(HBITMAP bitmap, COLORREF key)
{
    GUARD_ENTER("WndBitmapRegion")
    BITMAP info;
    if (!bitmap || !GetObjectA(bitmap, sizeof info, &info)) return NULL;
    int width = info.bmWidth, height = info.bmHeight;
    if (width <= 0 || height <= 0) return CreateRectRgn(0, 0, 0, 0);
    if ((long long)width * height > WND_RGNMAXPIXELS) {
        LogPrint(LOGC_ERR, "WUI: window outline %ix%i refused: more than %i pixels.\n", width, height,
                 WND_RGNMAXPIXELS);
        return NULL;
    }
    DWORD *pixels = wndrgn_pixels(bitmap, width, height);
    if (!pixels) {
        LogPrint(LOGC_ERR, "WUI: window outline %ix%i: its pixels cannot be read.\n", width, height);
        return NULL;
    }
    cWndRgnBuild build = { CreateRectRgn(0, 0, 0, 0), NULL, 0, 0, 0 };
    build.m_batch = (RGNDATA *)MALLOC(sizeof(RGNDATAHEADER) + WND_RGNBATCH * sizeof(RECT));
    build.m_failed = build.m_result == NULL;
    if (!build.m_failed) wndrgn_describe(build, pixels, width, height, key);
    FREE(build.m_batch);
    FREE(pixels);
    if (build.m_total > WND_RGNMAXRECTS)
        LogPrint(LOGC_ERR, "WUI: window outline %ix%i refused: it takes more than %i rectangles.\n", width,
                 height, WND_RGNMAXRECTS);
    if (!build.m_failed) return build.m_result;
    if (build.m_result) DeleteObject(build.m_result);
    return NULL;
    GUARD_LEAVE
}
