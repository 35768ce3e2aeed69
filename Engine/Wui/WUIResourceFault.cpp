// Why a bitmap name loaded nothing (WUILoadBitmap), said on LOGC_ERR as
// "WUI: bitmap "<name>" not loaded: <reason>." The system's loader only
// answers null; the reason is found by looking at what the name names.
#include "Wui/WUIResource.h"
#include <cstdio>
#include "Platform/PlatformWide.h"
#include "Wui/Wnd.h"

#define WUI_FAULTSIZE 96   // room for a reason

// Masks the number to 16 bits as WUILoadBitmap does, so "#65640" is looked up as resource 104; an
// existing resource that failed to load is told apart from an absent one.
static void wui_resourcefault(int number, char *reason)
{
    GUARD_ENTER("wui_resourcefault")
    WORD id = (WORD)(number & 0xffff);
    if (!FindResourceW(WndInstance(), MAKEINTRESOURCEW(id), (LPCWSTR)RT_BITMAP))
        snprintf(reason, WUI_FAULTSIZE, "the program has no bitmap resource %u", (unsigned)id);
    else
        snprintf(reason, WUI_FAULTSIZE, "the program's bitmap resource %u cannot be read", (unsigned)id);
    GUARD_LEAVE
}

static void wui_filefault(const char *name, char *reason)
{
    GUARD_ENTER("wui_filefault")
    WCHAR wide[MAX_PATH];
    WIN32_FILE_ATTRIBUTE_DATA data;
    // The checks run in order: a name too long to widen, a path the system cannot query, a folder,
    // an empty file; a file past all of them has bytes but no readable bitmap.
    if (plat_widen(name, wide, MAX_PATH) < 0) {
        snprintf(reason, WUI_FAULTSIZE, "the name is no path the system takes");
    } else if (!GetFileAttributesExW(wide, GetFileExInfoStandard, &data)) {
        // Read at once, before another system call can overwrite it.
        DWORD error = GetLastError();
        // A missing folder on the path also reads as "no such file".
        if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND)
            snprintf(reason, WUI_FAULTSIZE, "no such file");
        else
            snprintf(reason, WUI_FAULTSIZE, "the file cannot be read (system error %lu)", (unsigned long)error);
    } else if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
        snprintf(reason, WUI_FAULTSIZE, "it is a folder");
    } else if (data.nFileSizeHigh == 0 && data.nFileSizeLow == 0) {
        snprintf(reason, WUI_FAULTSIZE, "the file is empty");
    } else {
        snprintf(reason, WUI_FAULTSIZE, "the file is no bitmap the system can read");
    }
    GUARD_LEAVE
}

void WUIBitmapFault(const char *name)
{
    GUARD_ENTER("WUIBitmapFault")
    char reason[WUI_FAULTSIZE];
    int number;
    // The same test WUILoadBitmap made, so the reason follows the branch that failed: "#12abc" is
    // resource 12, "x#12" a file.
    if (sscanf(name, "#%d", &number) == 1)
        wui_resourcefault(number, reason);
    else
        wui_filefault(name, reason);
    LogPrint(LOGC_ERR, "WUI: bitmap \"%s\" not loaded: %s.\n", name, reason);
    GUARD_LEAVE
}
