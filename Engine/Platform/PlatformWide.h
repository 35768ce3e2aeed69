// The Windows side's text boundary: the engine's UTF-8 and the UTF-16 of
// the system's wide calls (Windows only).
//
// Names and paths convert strictly: text that is not valid UTF-8, or that
// does not fit, gives no name at all, since a name with a substitute
// character would name another file. Text that is only shown converts
// leniently: a byte that is not UTF-8 shows as U+FFFD.
#pragma once

#include <windows.h>
#include "Platform/Platform.h"

// The name (valid UTF-8) as UTF-16 into out (count units with the
// terminator). The units written without the terminator; -1, and out empty,
// when the text is not UTF-8 or does not fit. A null name gives -1.
int plat_widen(const char *utf8, WCHAR *out, int count);

// The UTF-16 text as UTF-8 into out (size bytes with the terminator). The
// bytes written without the terminator; -1, and out empty, when it does not
// fit. A lone surrogate becomes U+FFFD.
int plat_narrow(const WCHAR *wide, char *out, int size);

// Any text (null reads as empty) as UTF-16 in a block of the C runtime's
// heap that the caller frees with free(); bytes that are not UTF-8 become
// U+FFFD. Null only when memory runs out.
WCHAR *plat_widen_text(const char *utf8);

// Any UTF-16 text (count units, or -1 up to its terminator) as UTF-8 in a
// block of the C runtime's heap that the caller frees with free(). Null
// only when memory runs out.
char *plat_narrow_text(const WCHAR *wide, int count);

// The UTF-16 units of a UTF-8 text: what it counts against MAX_PATH.
int plat_wide_length(const char *utf8);
