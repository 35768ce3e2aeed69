// Pictures: a dialog's page drawn as its paint draws it (cWndDlg::Draw,
// into a 24-bit bitmap of the preview's own instead of the dialog's back
// buffer), BMP files of them, and the contact sheet. Every GDI object made
// here is deleted here, but the pictures handed out.
#include "Preview.h"
#include <cstdio>
#include "Platform/PlatformWide.h"
#include "Wui/WndDlg.h"

#define SHEET_COLUMNS 3
#define SHEET_MARGIN  12            // around and between the pictures
#define SHEET_LABEL   28            // the name's band under each picture
#define SHEET_BACK    RGB(64, 64, 64)
#define SHEET_TEXT    RGB(255, 255, 255)

// A 24-bit top-down DIB section; its bits into *bits when asked.
static HBITMAP NewPicture(int width, int height, void **bits)
{
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    info.bmiHeader.biCompression = BI_RGB;
    void *unused;
    return CreateDIBSection(NULL, &info, DIB_RGB_COLORS, bits ? bits : &unused, NULL, 0);
}

HBITMAP PreviewPicture(HWND dialog)
{
    cWndDlg *dlg = DlgFind(dialog);
    RECT rect;
    if (!dlg || !GetClientRect(dialog, &rect)) return NULL;
    HBITMAP picture = NewPicture(rect.right, rect.bottom, NULL);
    HDC dc = picture ? CreateCompatibleDC(NULL) : NULL;
    if (!dc) {
        if (picture) DeleteObject(picture);
        return NULL;
    }
    HGDIOBJ old = SelectObject(dc, picture);
    dlg->Draw(dc);
    GdiFlush();
    SelectObject(dc, old);
    DeleteDC(dc);
    return picture;
}

int PreviewWriteBmp(HBITMAP picture, const char *path)
{
    DIBSECTION section;
    if (GetObjectW(picture, sizeof section, &section) != sizeof section || section.dsBm.bmBitsPixel != 24) return 0;
    // A DIB section's rows are whole 32-bit words long.
    int width = section.dsBm.bmWidth, height = section.dsBm.bmHeight, stride = (width * 3 + 3) & ~3;
    BITMAPFILEHEADER file = {};
    BITMAPINFOHEADER header = {};
    header.biSize = sizeof header;
    header.biWidth = width;
    header.biHeight = height;   // rows bottom up, as every reader of BMP files takes them
    header.biPlanes = 1;
    header.biBitCount = 24;
    header.biCompression = BI_RGB;
    header.biSizeImage = (DWORD)(stride * height);
    file.bfType = 0x4d42;   // "BM"
    file.bfOffBits = sizeof file + sizeof header;
    file.bfSize = file.bfOffBits + header.biSizeImage;
    FILE *out = plat_fopen(path, "wb");
    if (!out) return 0;
    int whole = fwrite(&file, sizeof file, 1, out) == 1 && fwrite(&header, sizeof header, 1, out) == 1;
    const BYTE *rows = (const BYTE *)section.dsBm.bmBits;   // the section's rows are top down
    for (int row = height - 1; whole && row >= 0; row--) whole = fwrite(rows + row * stride, stride, 1, out) == 1;
    return fclose(out) == 0 && whole;
}

static void SheetLabel(HDC dc, const char *name, int x, int y, int width)
{
    WCHAR *text = plat_widen_text(name);
    if (!text) return;
    RECT band = { x, y, x + width, y + SHEET_LABEL };
    DrawTextW(dc, text, -1, &band, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    free(text);
}

// Cells as big as the biggest picture, in rows of SHEET_COLUMNS.
HBITMAP PreviewContactSheet(const HBITMAP *pictures, const char *const *names, int count)
{
    int cellwidth = 1, cellheight = 1;
    for (int i = 0; i < count; i++) {
        BITMAP info;
        if (!pictures[i] || !GetObjectW(pictures[i], sizeof info, &info)) continue;
        if (info.bmWidth > cellwidth) cellwidth = info.bmWidth;
        if (info.bmHeight > cellheight) cellheight = info.bmHeight;
    }
    int columns = count < SHEET_COLUMNS ? (count > 0 ? count : 1) : SHEET_COLUMNS;
    int rows = count > 0 ? (count + columns - 1) / columns : 1;
    int width = SHEET_MARGIN + columns * (cellwidth + SHEET_MARGIN);
    int height = SHEET_MARGIN + rows * (cellheight + SHEET_LABEL + SHEET_MARGIN);
    HBITMAP sheet = NewPicture(width, height, NULL);
    HDC dc = sheet ? CreateCompatibleDC(NULL) : NULL, from = dc ? CreateCompatibleDC(NULL) : NULL;
    HFONT font = CreateFontW(-16, 0, 0, 0, FW_BOLD, 0, 0, 0, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                             DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, L"Arial");
    if (dc && from) {
        HGDIOBJ oldsheet = SelectObject(dc, sheet);
        HGDIOBJ oldfont = font ? SelectObject(dc, font) : NULL;
        RECT all = { 0, 0, width, height };
        HBRUSH back = CreateSolidBrush(SHEET_BACK);
        FillRect(dc, &all, back);
        DeleteObject(back);
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, SHEET_TEXT);
        for (int i = 0; i < count; i++) {
            int x = SHEET_MARGIN + (i % columns) * (cellwidth + SHEET_MARGIN);
            int y = SHEET_MARGIN + (i / columns) * (cellheight + SHEET_LABEL + SHEET_MARGIN);
            BITMAP info;
            if (pictures[i] && GetObjectW(pictures[i], sizeof info, &info)) {
                HGDIOBJ oldpicture = SelectObject(from, pictures[i]);
                BitBlt(dc, x, y, info.bmWidth, info.bmHeight, from, 0, 0, SRCCOPY);
                SelectObject(from, oldpicture);
            }
            SheetLabel(dc, names[i], x, y + cellheight, cellwidth);
        }
        GdiFlush();
        if (oldfont) SelectObject(dc, oldfont);
        SelectObject(dc, oldsheet);
    }
    if (from) DeleteDC(from);
    if (dc) DeleteDC(dc);
    if (font) DeleteObject(font);
    if (!dc || !from) {
        if (sheet) DeleteObject(sheet);
        return NULL;
    }
    return sheet;
}
