// The UTF-8 / UTF-16 boundary of the Windows side (PlatformWide.h).
#include "Platform/PlatformWide.h"

#include <cstdlib>

int plat_widen(const char *utf8, WCHAR *out, int count)
{
    if (!out || count <= 0) return -1;
    // Emptying out first means every failure, a null name included, leaves an empty string rather
    // than stale text.
    out[0] = 0;
    if (!utf8) return -1;
    // With MB_ERR_INVALID_CHARS the call gives 0 for text that is not valid UTF-8 as well as for
    // text that does not fit in count units.
    int n = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8, -1, out, count);
    if (n <= 0) {
        out[0] = 0;
        return -1;
    }
    // n includes the terminator: "ab" gives n 3, so the result is 2.
    return n - 1;
}

int plat_narrow(const WCHAR *wide, char *out, int size)
{
    if (!out || size <= 0) return -1;
    out[0] = 0;
    if (!wide) return -1;
    // Flags 0 make a lone surrogate come out as U+FFFD, so only lack of room fails here.
    int n = WideCharToMultiByte(CP_UTF8, 0, wide, -1, out, size, NULL, NULL);
    if (n <= 0) {
        out[0] = 0;
        return -1;
    }
    return n - 1;
}

WCHAR *plat_widen_text(const char *utf8)
{
    if (!utf8) utf8 = "";
    int n = MultiByteToWideChar(CP_UTF8, 0, utf8, -1, NULL, 0);
    // A failed measurement still leaves room for the empty terminator written below.
    if (n <= 0) n = 1;
    WCHAR *wide = (WCHAR *)malloc((size_t)n * sizeof(WCHAR));
    if (!wide) return NULL;
    wide[0] = 0;
    MultiByteToWideChar(CP_UTF8, 0, utf8, -1, wide, n);
    return wide;
}

char *plat_narrow_text(const WCHAR *wide, int count)
{
    static const WCHAR none[] = { 0 };
    if (!wide) wide = none, count = -1;
    // A count of 0 gives empty text without a system call; with -1 the measured n already includes
    // the terminator.
    int n = count == 0 ? 0 : WideCharToMultiByte(CP_UTF8, 0, wide, count, NULL, 0, NULL, NULL);
    if (n < 0) n = 0;
    // A counted text carries no terminator: room for one more byte.
    char *utf8 = (char *)malloc((size_t)n + 1);
    if (!utf8) return NULL;
    if (n) WideCharToMultiByte(CP_UTF8, 0, wide, count, utf8, n, NULL, NULL);
    utf8[n] = 0;
    return utf8;
}

// A lead byte starts a character; a four-byte one needs two UTF-16 units.
int plat_wide_length(const char *utf8)
{
    int units = 0;
    for (const unsigned char *c = (const unsigned char *)utf8; c && *c; c++) {
        // Continuation bytes (10xxxxxx) add nothing: "é" (C3 A9) counts 1, a four-byte character
        // (F0 …) counts 2.
        if ((*c & 0xC0) == 0x80) continue;
        units += *c >= 0xF0 ? 2 : 1;
    }
    return units;
}
