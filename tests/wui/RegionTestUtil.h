// The window outline checks shared by the window-base tests and the script
// dialog tests: how far a window's region is from the mask it was made of.
#pragma once

#include <windows.h>
#include <functional>

// The pixels of (0, 0, width, height) where the window's region and the
// mask disagree; -1 when the window has no region.
inline int RegionMismatches(HWND hwnd, int width, int height, const std::function<bool(int, int)> &ink)
{
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    int mismatches = -1;
    if (GetWindowRgn(hwnd, region) != ERROR) {
        mismatches = 0;
        for (int y = 0; y < height; y++)
            for (int x = 0; x < width; x++) mismatches += (PtInRegion(region, x, y) != 0) != ink(x, y);
    }
    DeleteObject(region);
    return mismatches;
}
