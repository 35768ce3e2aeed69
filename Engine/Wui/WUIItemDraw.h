// Pieces of the item painter (WUIItemDraw.cpp) that stand on their own.
#pragma once

#include <windows.h>

// The gradient vertex at (x, y) in an item colour. Each byte of the colour
// (red in bits 0-7, green 8-15, blue 16-23, alpha 24-31) becomes its 16-bit
// channel v / 255 * 65280, which is exactly v * 256: 0x40 gives 0x4000,
// 0xff gives 0xff00.
TRIVERTEX wui_gradientvertex(int x, int y, COLORREF color);

