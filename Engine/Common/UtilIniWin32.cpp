// Settings files through the Win32 private-profile functions, their wide
// forms: the file's path, sections, keys and values are UTF-8 here.
#include "Common/Util.h"
#include <cstdio>
#include <cstdlib>
#include <windows.h>
#include "Debug/Debug.h"
#include "Platform/PlatformWide.h"

#define INI_NUMBERTEXT 64    // a number is read as at most 63 characters
#define INI_NAMESIZE   256   // a section's or key's name, in UTF-16 units

// The file, section and key in their wide forms; 0 when one is not UTF-8 or
// is too long (nothing is then read or written).
struct cIniNames {
    WCHAR file[MAX_PATH];
    WCHAR section[INI_NAMESIZE];
    WCHAR key[INI_NAMESIZE];
};

static int IniWiden(cIniNames *names, const char *file, const char *section, const char *key)
{
    GUARD_ENTER("IniWiden")
    return plat_widen(file, names->file, MAX_PATH) >= 0 && plat_widen(section, names->section, INI_NAMESIZE) >= 0 &&
           plat_widen(key, names->key, INI_NAMESIZE) >= 0;
    GUARD_LEAVE
}

// The value's text as UTF-8 into buffer (size bytes, size > 0): the number
// of bytes, 0 for a missing or empty value.
static int IniRead(const char *file, const char *section, const char *key, char *buffer, int size)
{
    GUARD_ENTER("IniRead")
    buffer[0] = 0;
    cIniNames names;
    if (!IniWiden(&names, file, section, key)) return 0;
    WCHAR *text = (WCHAR *)MALLOC((size_t)size * sizeof(WCHAR));
    DWORD length = GetPrivateProfileStringW(names.section, names.key, L"", text, (DWORD)size, names.file);
    // A value longer than the buffer is cut, as the system cuts it: whole
    // characters only (a cut inside a character's bytes leaves it out).
    int bytes = length ? plat_narrow(text, buffer, size) : 0;
    while (bytes < 0 && length > 0) {
        text[--length] = 0;
        bytes = plat_narrow(text, buffer, size);
    }
    FREE(text);
    return bytes > 0 ? bytes : 0;
    GUARD_LEAVE
}

int ini_getint(const char *file, const char *section, const char *key, int *value)
{
    GUARD_ENTER("ini_getint")
    char text[INI_NUMBERTEXT];
    IniRead(file, section, key, text, sizeof text);
    int number;
    if (sscanf(text, "%i", &number) != 1) return 0;
    if (value) *value = number;
    return 1;
    GUARD_LEAVE
}

int ini_getchr(const char *file, const char *section, const char *key, char *buffer, int size)
{
    GUARD_ENTER("ini_getchr")
    if (!buffer || size <= 0) return 0;
    return IniRead(file, section, key, buffer, size) > 0 ? 1 : 0;
    GUARD_LEAVE
}

int ini_setint(const char *file, const char *section, const char *key, int value)
{
    GUARD_ENTER("ini_setint")
    char text[16];
    snprintf(text, sizeof text, "%i", value);
    return ini_setstr(file, section, key, text);
    GUARD_LEAVE
}

// A null text would make Windows delete the key: not written.
int ini_setstr(const char *file, const char *section, const char *key, const char *text)
{
    GUARD_ENTER("ini_setstr")
    cIniNames names;
    if (!text || !IniWiden(&names, file, section, key)) return 0;
    WCHAR *widetext = plat_widen_text(text);
    int written = widetext && WritePrivateProfileStringW(names.section, names.key, widetext, names.file) ? 1 : 0;
    free(widetext);
    return written;
    GUARD_LEAVE
}
