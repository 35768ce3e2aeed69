// Settings files through the Win32 private-profile functions.
#include "Common/Util.h"
#include <cstdio>
#include <windows.h>
#include "Debug/Debug.h"

#define INI_NUMBERTEXT 64   // a number is read as at most 63 characters

int ini_getint(const char *file, const char *section, const char *key, int *value)
{
    GUARD_ENTER("ini_getint")
    char text[INI_NUMBERTEXT];
    GetPrivateProfileStringA(section, key, "", text, sizeof text, file);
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
    DWORD length = GetPrivateProfileStringA(section, key, "", buffer, (DWORD)size, file);
    return length > 0 ? 1 : 0;
    GUARD_LEAVE
}

void ini_setint(const char *file, const char *section, const char *key, int value)
{
    GUARD_ENTER("ini_setint")
    char text[16];
    snprintf(text, sizeof text, "%i", value);
    WritePrivateProfileStringA(section, key, text, file);
    GUARD_LEAVE
}

void ini_setstr(const char *file, const char *section, const char *key, const char *text)
{
    GUARD_ENTER("ini_setstr")
    WritePrivateProfileStringA(section, key, text, file);
    GUARD_LEAVE
}
