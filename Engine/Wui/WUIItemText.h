// The layout of an item's text: UTF-8 in, the UTF-16 that DrawTextW draws
// out, with a long word made to fit.
//
// Multi-line text wraps between words (DrawText's own word breaks). A word
// wider than the item, which DrawText would run past the item's edge and
// cut (a long folder path is one word), is broken where it must be: after
// its last backslash that fits on the line, else after its last character
// that fits. When even the broken text is taller than the item, characters
// are taken from the middle of the longest word and "..." put in their
// place until it fits, so its beginning and its end stay readable. Texts
// whose words all fit are drawn exactly as given.
#pragma once

#include <windows.h>

// The text to draw for the UTF-8 text in the rectangle r of dc (with its
// font selected) and the DrawText format, in the C runtime's heap (free());
// *length gets its UTF-16 units. Null when memory runs out.
WCHAR *wui_textlayout(HDC dc, const char *text, const RECT &r, UINT format, int *length);
