// The setup's entry in the player's list of programs ("AppRegister") and
// the size it gives there ("AppInstalledKB"); WUIApp.h lists them.
//
// The entry is one key under HKEY_CURRENT_USER (APP_UNINSTALLKEY): the
// programs run as the player, without administrator rights. Scripts name
// the values, not the key: no other part of the registry is within reach.
#include "WUIApp.h"
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include "Debug/Debug.h"
#include "Gs/gs.h"
#include "Platform/PlatformWide.h"

// A value name scripts may write: letters only, as every value of an
// uninstall entry is named.
static int RegisterNameValid(const char *name)
{
    GUARD_ENTER("RegisterNameValid")
    if (!name || !name[0]) return 0;
    for (const char *c = name; *c; c++)
        if (!((*c >= 'A' && *c <= 'Z') || (*c >= 'a' && *c <= 'z'))) return 0;
    return 1;
    GUARD_LEAVE
}

// One value: a string as REG_SZ, an int as REG_DWORD.
static int RegisterValue(HKEY key, const char *name, const gsObj *value)
{
    GUARD_ENTER("RegisterValue")
    WCHAR widename[64];
    if (!RegisterNameValid(name) || plat_widen(name, widename, 64) < 0) return 0;
    if (value->type == GS_INT) {
        DWORD number = (DWORD)value->i;
        return RegSetValueExW(key, widename, 0, REG_DWORD, (const BYTE *)&number, sizeof number) == ERROR_SUCCESS;
    }
    const char *text = value->type == GS_STR ? gso_text(*value) : NULL;
    WCHAR *wide = plat_widen_text(text ? text : "");
    if (!wide || value->type != GS_STR) {
        free(wide);
        return 0;
    }
    DWORD bytes = (DWORD)((wcslen(wide) + 1) * sizeof(WCHAR));
    int written = RegSetValueExW(key, widename, 0, REG_SZ, (const BYTE *)wide, bytes) == ERROR_SUCCESS;
    free(wide);
    return written;
    GUARD_LEAVE
}

// Today, as the entry's InstallDate gives it: "YYYYMMDD".
static int RegisterDate(HKEY key)
{
    GUARD_ENTER("RegisterDate")
    SYSTEMTIME now;
    GetLocalTime(&now);
    WCHAR date[16];
    _snwprintf(date, 16, L"%04u%02u%02u", now.wYear, now.wMonth, now.wDay);
    date[15] = 0;
    return RegSetValueExW(key, L"InstallDate", 0, REG_SZ, (const BYTE *)date,
                          (DWORD)((wcslen(date) + 1) * sizeof(WCHAR))) == ERROR_SUCCESS;
    GUARD_LEAVE
}

// The program's version as its version resource gives it ("ProductVersion",
// the one the programs share), into out (size WCHARs); 0 when it has none.
static int RegisterProgramVersion(WCHAR *out, int size)
{
    GUARD_ENTER("RegisterProgramVersion")
    WCHAR path[MAX_PATH];
    DWORD length = GetModuleFileNameW(NULL, path, MAX_PATH);
    DWORD handle = 0, bytes = length && length < MAX_PATH ? GetFileVersionInfoSizeW(path, &handle) : 0;
    if (!bytes) return 0;
    void *info = MALLOC(bytes);
    WCHAR *text = NULL;
    UINT textlength = 0;
    int found = GetFileVersionInfoW(path, 0, bytes, info) &&
                VerQueryValueW(info, L"\\StringFileInfo\\040904b0\\ProductVersion", (void **)&text, &textlength) &&
                text && textlength > 0 && (int)textlength < size;
    if (found) {
        wcsncpy(out, text, size - 1);
        out[size - 1] = 0;
    }
    FREE(info);
    return found;
    GUARD_LEAVE
}

// The values the setup fills itself: InstallDate, today, and DisplayVersion,
// this program's.
static int RegisterOwn(HKEY key)
{
    GUARD_ENTER("RegisterOwn")
    WCHAR version[32];
    if (RegisterProgramVersion(version, 32) &&
        RegSetValueExW(key, L"DisplayVersion", 0, REG_SZ, (const BYTE *)version,
                       (DWORD)((wcslen(version) + 1) * sizeof(WCHAR))) != ERROR_SUCCESS) {
        LogPrint(LOGC_ERR, "registration failed: value DisplayVersion\n");
        return 0;
    }
    if (RegisterDate(key)) return 1;
    LogPrint(LOGC_ERR, "registration failed: value InstallDate\n");
    return 0;
    GUARD_LEAVE
}

// Every pair of the table (a value name, then a string or an int) and the
// setup's own; the first that fails is named in the log.
static int RegisterAll(HKEY key, const gsObj &values)
{
    GUARD_ENTER("RegisterAll")
    for (int i = 0; i + 1 < values.size; i += 2) {
        const gsObj *name = gso_tabelem(values, i);
        const char *text = name->type == GS_STR ? gso_text(*name) : NULL;
        if (!RegisterValue(key, text, gso_tabelem(values, i + 1))) {
            LogPrint(LOGC_ERR, "registration failed: value %s\n", text ? text : "(not a name)");
            return 0;
        }
    }
    return RegisterOwn(key);
    GUARD_LEAVE
}

int gsAppRegister(gsVM *vm)
{
    GUARD_ENTER("gsAppRegister")
    if (!gs_cktype(vm, 0, GS_TAB)) return 0;
    HKEY key;
    LONG made = RegCreateKeyExW(g_appregroot, APP_UNINSTALLKEY, 0, NULL, REG_OPTION_NON_VOLATILE, KEY_SET_VALUE,
                                NULL, &key, NULL);
    if (made != ERROR_SUCCESS) {
        LogPrint(LOGC_ERR, "registration failed: the key cannot be made (error %li)\n", (long)made);
        return gs_pushint(vm, 0);
    }
    int registered = RegisterAll(key, *gs_arg(vm, 0));
    RegCloseKey(key);
    return gs_pushint(vm, registered);
    GUARD_LEAVE
}

// --- Size --------------------------------------------------------------------------------------

// The size of one file in the folder; 0 when it is not there.
static LONGLONG InstalledSize(const char *folder, const char *name)
{
    GUARD_ENTER("InstalledSize")
    char path[PLAT_PATHSIZE];
    WCHAR wide[MAX_PATH];
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!AppPathJoin(path, folder, name) || plat_widen(path, wide, MAX_PATH) < 0 ||
        !GetFileAttributesExW(wide, GetFileExInfoStandard, &data))
        return 0;
    return ((LONGLONG)data.nFileSizeHigh << 32) | data.nFileSizeLow;
    GUARD_LEAVE
}

int gsAppInstalledKB(gsVM *vm)
{
    GUARD_ENTER("gsAppInstalledKB")
    if (!gs_cktype(vm, 0, GS_STR) || !gs_cktype(vm, 1, GS_TAB)) return 0;
    const char *folder = gs_argstr(vm, 0);
    const gsObj &files = *gs_arg(vm, 1);
    LONGLONG bytes = 0;
    for (int i = 0; folder && i < files.size; i += 2) {
        const gsObj *name = gso_tabelem(files, i);
        if (name->type == GS_STR && gso_text(*name)) bytes += InstalledSize(folder, gso_text(*name));
    }
    LONGLONG kilobytes = (bytes + 1023) / 1024;
    return gs_pushint(vm, kilobytes > 0x7FFFFFFF ? 0x7FFFFFFF : (int)kilobytes);
    GUARD_LEAVE
}
