// The layout of an item's text (WUIItemText.h).
#include "Wui/WUIItemText.h"
#include <cstdlib>
#include <cwchar>
#include "Debug/Debug.h"
#include "Platform/PlatformWide.h"

#define WUI_ELLIPSIS    L"..."
#define WUI_ELLIPSISLEN 3

static int wui_isspace(WCHAR c) { return c == L' ' || c == L'\t' || c == L'\r' || c == L'\n'; }

// The width of count units of text.
static int wui_textwidth(HDC dc, const WCHAR *text, int count)
{
    GUARD_ENTER("wui_textwidth")
    SIZE size = { 0, 0 };
    if (count > 0) GetTextExtentPoint32W(dc, text, count, &size);
    return size.cx;
    GUARD_LEAVE
}

// How many units of the word (count units) fit in width: at least one, so
// that a line always makes progress; after a backslash when one fits.
static int wui_wordfit(HDC dc, const WCHAR *word, int count, int width)
{
    GUARD_ENTER("wui_wordfit")
    int fit = 0;
    SIZE size;
    if (!GetTextExtentExPointW(dc, word, count, width, &fit, NULL, &size) || fit < 1) fit = 1;
    if (fit >= count) return count;
    for (int i = fit; i > 1; i--)
        if (word[i - 1] == L'\\') return i;
    // Never between the two halves of a surrogate pair.
    if (fit > 1 && word[fit] >= 0xDC00 && word[fit] <= 0xDFFF) fit--;
    return fit;
    GUARD_LEAVE
}

// The text with a line end inserted wherever a word must break (into out,
// which has room for twice the text's units); the units written.
static int wui_breakwords(HDC dc, const WCHAR *text, int count, int width, WCHAR *out)
{
    GUARD_ENTER("wui_breakwords")
    int n = 0, i = 0;
    while (i < count) {
        if (wui_isspace(text[i])) {
            out[n++] = text[i++];
            continue;
        }
        int end = i;
        while (end < count && !wui_isspace(text[end])) end++;
        while (wui_textwidth(dc, text + i, end - i) > width) {
            int fit = wui_wordfit(dc, text + i, end - i, width);
            wmemcpy(out + n, text + i, fit);
            n += fit;
            out[n++] = L'\n';
            i += fit;
        }
        wmemcpy(out + n, text + i, end - i);
        n += end - i;
        i = end;
    }
    return n;
    GUARD_LEAVE
}

static int wui_textheight(HDC dc, const WCHAR *text, int count, int width, UINT format)
{
    GUARD_ENTER("wui_textheight")
    RECT r = { 0, 0, width, 0 };
    DrawTextW(dc, text, count, &r, (format & ~(UINT)(DT_VCENTER | DT_BOTTOM)) | DT_CALCRECT);
    return r.bottom - r.top;
    GUARD_LEAVE
}

// The longest word of the text: its start and its units.
static void wui_longestword(const WCHAR *text, int count, int *start, int *units)
{
    GUARD_ENTER("wui_longestword")
    *start = 0;
    *units = 0;
    for (int i = 0; i < count;) {
        if (wui_isspace(text[i])) {
            i++;
            continue;
        }
        int end = i;
        while (end < count && !wui_isspace(text[end])) end++;
        if (end - i > *units) *start = i, *units = end - i;
        i = end;
    }
    GUARD_LEAVE
}

// Takes one more unit out of the middle of the longest word, whose middle
// holds "..." after the first cut: from the longer side of the dots, so
// that they stay in the middle. 0 when there is nothing left to take.
static int wui_cutmiddle(WCHAR *text, int *count)
{
    GUARD_ENTER("wui_cutmiddle")
    int start, units;
    wui_longestword(text, *count, &start, &units);
    WCHAR *word = text + start;
    WCHAR *dots = NULL;
    for (int i = 0; i + WUI_ELLIPSISLEN <= units && !dots; i++)
        if (wcsncmp(word + i, WUI_ELLIPSIS, WUI_ELLIPSISLEN) == 0) dots = word + i;
    if (!dots) {
        // The first cut: two units in the middle become the dots.
        if (units < 4) return 0;
        int cut = units / 2 - 1;
        wmemmove(word + cut + WUI_ELLIPSISLEN, word + cut + 2, *count - start - cut - 2);
        wmemcpy(word + cut, WUI_ELLIPSIS, WUI_ELLIPSISLEN);
        *count += WUI_ELLIPSISLEN - 2;
        return 1;
    }
    int before = (int)(dots - word), after = units - before - WUI_ELLIPSISLEN;
    if (before <= 1 && after <= 1) return 0;
    WCHAR *gone = before >= after ? dots - 1 : dots + WUI_ELLIPSISLEN;
    wmemmove(gone, gone + 1, *count - (int)(gone - text) - 1);
    *count -= 1;
    return 1;
    GUARD_LEAVE
}

WCHAR *wui_textlayout(HDC dc, const char *text, const RECT &r, UINT format, int *length)
{
    GUARD_ENTER("wui_textlayout")
    WCHAR *wide = plat_widen_text(text);
    if (!wide) return NULL;
    int count = (int)wcslen(wide), width = r.right - r.left, height = r.bottom - r.top;
    *length = count;
    if ((format & DT_SINGLELINE) || width <= 0 || count == 0) return wide;
    WCHAR *broken = (WCHAR *)malloc(((size_t)count * 2 + WUI_ELLIPSISLEN + 1) * sizeof(WCHAR));
    if (!broken) return wide;
    int n = wui_breakwords(dc, wide, count, width, broken);
    if (n == count) {   // every word fits: the text as given
        free(broken);
        return wide;
    }
    // Too tall: cut the longest word's middle until it fits (on the
    // unbroken text, broken again each time).
    while (wui_textheight(dc, broken, n, width, format) > height && wui_cutmiddle(wide, &count))
        n = wui_breakwords(dc, wide, count, width, broken);
    free(wide);
    *length = n;
    return broken;
    GUARD_LEAVE
}
