// Helpers of the bitmap, font and drawing tests: the registry's classes
// registered as the programs register them, bitmap files written by the
// tests themselves, a drawing target whose pixels the tests read back, and
// the capture of log lines and assertions.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>
#include "Common/Class.h"
#include "TestSupport.h"
#include "Wui/WUIResource.h"

// The programs register the window classes at start; a test program that
// links only the toolkit does it itself, so that the registry can create
// its bitmaps and fonts by class name.
inline void WuiTestRegisterClasses()
{
    static cRepClass *const classes[] = { &cResBitmap::m_rep, &cResFont::m_rep };
    ClassRegisterCore();
    ClassRegisterList(classes, 2);
}

typedef std::function<COLORREF(int x, int y)> WuiPixelFn;

// Writes a 24-bit bitmap file of the given size whose pixel (x, y) is
// pixel(x, y). true on success.
inline bool WuiWriteBmp(const std::string &name, int width, int height, const WuiPixelFn &pixel)
{
    int rowsize = (width * 3 + 3) & ~3;
    int datasize = rowsize * height;
    BITMAPFILEHEADER file = {};
    BITMAPINFOHEADER info = {};
    file.bfType = 0x4d42;   // "BM"
    file.bfOffBits = sizeof file + sizeof info;
    file.bfSize = file.bfOffBits + datasize;
    info.biSize = sizeof info;
    info.biWidth = width;
    info.biHeight = height;   // rows bottom-up
    info.biPlanes = 1;
    info.biBitCount = 24;
    info.biCompression = BI_RGB;
    std::vector<unsigned char> data(datasize, 0);
    for (int y = 0; y < height; y++) {
        unsigned char *row = &data[(height - 1 - y) * rowsize];
        for (int x = 0; x < width; x++) {
            COLORREF c = pixel(x, y);
            row[x * 3 + 0] = GetBValue(c);
            row[x * 3 + 1] = GetGValue(c);
            row[x * 3 + 2] = GetRValue(c);
        }
    }
    FILE *f = fopen(name.c_str(), "wb");
    if (!f) return false;
    bool ok = fwrite(&file, sizeof file, 1, f) == 1 && fwrite(&info, sizeof info, 1, f) == 1 &&
              fwrite(data.data(), data.size(), 1, f) == 1;
    return fclose(f) == 0 && ok;
}

// A memory device context holding a 32-bit top-down DIB section, filled
// with one background colour; the tests draw into it and read it back.
class WuiDibTarget {
public:
    WuiDibTarget(int width, int height, COLORREF background)
        : m_width(width), m_height(height)
    {
        BITMAPINFO info = {};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = width;
        info.bmiHeader.biHeight = -height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        m_dc = CreateCompatibleDC(NULL);
        m_bitmap = CreateDIBSection(m_dc, &info, DIB_RGB_COLORS, (void **)&m_bits, NULL, 0);
        m_old = SelectObject(m_dc, m_bitmap);
        Fill(background);
    }
    ~WuiDibTarget()
    {
        SelectObject(m_dc, m_old);
        DeleteObject(m_bitmap);
        DeleteDC(m_dc);
    }
    WuiDibTarget(const WuiDibTarget &) = delete;
    WuiDibTarget &operator=(const WuiDibTarget &) = delete;

    bool Ready() const { return m_dc && m_bitmap && m_bits; }
    HDC Dc() const { return m_dc; }
    int Width() const { return m_width; }
    int Height() const { return m_height; }

    void Fill(COLORREF color)
    {
        GdiFlush();
        DWORD word = (GetRValue(color) << 16) | (GetGValue(color) << 8) | GetBValue(color);
        for (int i = 0; i < m_width * m_height; i++) m_bits[i] = word;
    }

    // The colour of a pixel, without the byte above blue.
    COLORREF Pixel(int x, int y) const
    {
        GdiFlush();
        DWORD word = m_bits[y * m_width + x];
        return RGB((word >> 16) & 0xff, (word >> 8) & 0xff, word & 0xff);
    }

    // Counts the pixels that differ from expected(x, y) and describes the
    // first few of them.
    int Mismatches(const WuiPixelFn &expected, std::string *report) const
    {
        int count = 0;
        for (int y = 0; y < m_height; y++) {
            for (int x = 0; x < m_width; x++) {
                COLORREF want = expected(x, y), got = Pixel(x, y);
                if (want == got) continue;
                if (count++ < 5) {
                    char line[96];
                    snprintf(line, sizeof line, "(%d, %d): expected %06lx, got %06lx\n", x, y,
                             (unsigned long)want, (unsigned long)got);
                    *report += line;
                }
            }
        }
        return count;
    }

    // The smallest rectangle holding every pixel that differs from the
    // background; empty when there is none.
    RECT Ink(COLORREF background) const
    {
        RECT ink = { m_width, m_height, 0, 0 };
        for (int y = 0; y < m_height; y++) {
            for (int x = 0; x < m_width; x++) {
                if (Pixel(x, y) == background) continue;
                if (x < ink.left) ink.left = x;
                if (y < ink.top) ink.top = y;
                if (x + 1 > ink.right) ink.right = x + 1;
                if (y + 1 > ink.bottom) ink.bottom = y + 1;
            }
        }
        if (ink.right == 0) ink.left = ink.top = 0;
        return ink;
    }

    int Count(COLORREF color) const
    {
        int count = 0;
        for (int y = 0; y < m_height; y++)
            for (int x = 0; x < m_width; x++) count += Pixel(x, y) == color;
        return count;
    }

private:
    int     m_width, m_height;
    HDC     m_dc = NULL;
    HBITMAP m_bitmap = NULL;
    HGDIOBJ m_old = NULL;
    DWORD  *m_bits = nullptr;
};

// The text written on one log channel while the object lives.
class WuiLogCapture {
public:
    explicit WuiLogCapture(int channel) : m_channel(channel)
    {
        s_self = this;
        LogChannelOpen(channel, "LOGC_TEST", LOGF_ON | LOGF_HOOK, 0);
        m_previous = g_loghook;
        g_loghook = Hook;
    }
    ~WuiLogCapture()
    {
        g_loghook = m_previous;
        LogChannelClose(m_channel);
        s_self = nullptr;
    }
    const std::string &Text() const { return m_text; }

private:
    static void Hook(int channel, const char *text)
    {
        if (s_self && channel == s_self->m_channel) s_self->m_text += text;
    }
    static inline WuiLogCapture *s_self = nullptr;
    int m_channel;
    LogHook m_previous;
    std::string m_text;
};
