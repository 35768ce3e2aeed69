// The launcher's own natives: deleting the installed files, shortcuts and
// folders, deleting the launcher itself, and the game's settings file
// (VexRun.h lists them with their arguments).
#include "VexRun.h"
#include <shlobj.h>
#include "Common/Util.h"
#include "Debug/Debug.h"
#include "Gs/gs.h"
#include "Platform/PlatformWide.h"

const gsReg g_vexrunnatives[] = { VEXRUN_NATIVES(GS_REG) };
const int   g_vexrunnativecount = GS_REGCOUNT(g_vexrunnatives);

// --- Deleting --------------------------------------------------------------------------------

// Why the last "AppDel" did not delete (VEXRUN_DEL_*).
static int s_delreason = VEXRUN_DEL_ABSENT;

// The folder a base names: 0 the launcher's own, 1 the desktop, any other the
// Start menu's programs.
static int AppDelFolder(int base, char *folder)
{
    GUARD_ENTER("AppDelFolder")
    if (base == 0) return AppModuleFolder(folder);
    return AppShellFolder(base == 1 ? CSIDL_DESKTOP : CSIDL_PROGRAMS, folder);
    GUARD_LEAVE
}

// A file that refuses to be opened for writing by anyone else is held by a
// program (Windows refuses to delete a running program with "access
// denied", as it does a file that is the player's to keep).
static int AppDelInUse(const WCHAR *target)
{
    GUARD_ENTER("AppDelInUse")
    HANDLE file = CreateFileW(target, GENERIC_WRITE, 0, NULL, OPEN_EXISTING, 0, NULL);
    if (file != INVALID_HANDLE_VALUE) {
        CloseHandle(file);
        return 0;
    }
    return GetLastError() == ERROR_SHARING_VIOLATION || GetLastError() == ERROR_LOCK_VIOLATION;
    GUARD_LEAVE
}

int AppDelReasonOf(const char *target, DWORD error)
{
    GUARD_ENTER("AppDelReasonOf")
    WCHAR wide[MAX_PATH];
    int named = plat_widen(target, wide, MAX_PATH) >= 0;
    switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:   return VEXRUN_DEL_ABSENT;
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:   return VEXRUN_DEL_INUSE;
    case ERROR_DIR_NOT_EMPTY:    return VEXRUN_DEL_NOTEMPTY;
    case ERROR_WRITE_PROTECT:    return VEXRUN_DEL_DENIED;
    case ERROR_ACCESS_DENIED: {
        DWORD attributes = named ? GetFileAttributesW(wide) : INVALID_FILE_ATTRIBUTES;
        int readonly = attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY);
        return !readonly && named && AppDelInUse(wide) ? VEXRUN_DEL_INUSE : VEXRUN_DEL_DENIED;
    }
    }
    return VEXRUN_DEL_OTHER;
    GUARD_LEAVE
}

// A target the system said it deleted but that is still there: Windows
// removes a file that another program holds (sharing deletion) only when
// that program lets go of it, and Wine says a file on a read-only medium
// was deleted and leaves it (measured). Why, from opening it for writing.
static DWORD AppDelStillThere(const WCHAR *target)
{
    GUARD_ENTER("AppDelStillThere")
    if (GetFileAttributesW(target) == INVALID_FILE_ATTRIBUTES) return ERROR_SUCCESS;
    HANDLE file = CreateFileW(target, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, NULL,
                              OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, NULL);
    DWORD error = file == INVALID_HANDLE_VALUE ? GetLastError() : ERROR_ACCESS_DENIED;
    if (file != INVALID_HANDLE_VALUE) CloseHandle(file);
    return error == ERROR_SHARING_VIOLATION ? ERROR_SHARING_VIOLATION : ERROR_WRITE_PROTECT;
    GUARD_LEAVE
}

// Deletes the target, a file or an empty folder, and logs the attempt; a
// target still there afterwards is not deleted, whatever the system said.
// A failure leaves its reason in s_delreason.
static int AppDelTarget(const char *target, int isfolder)
{
    GUARD_ENTER("AppDelTarget")
    LogPrint(LOGC_APP, "deleting %s ... ", target);
    WCHAR wide[MAX_PATH];
    BOOL deleted = FALSE;
    DWORD error = ERROR_INVALID_NAME;
    if (plat_widen(target, wide, MAX_PATH) >= 0) {
        deleted = isfolder ? RemoveDirectoryW(wide) : DeleteFileW(wide);
        error = deleted ? AppDelStillThere(wide) : GetLastError();
        if (error != ERROR_SUCCESS) deleted = FALSE;
    }
    LogPrint(LOGC_APP, deleted ? "ok\n" : "fail\n");
    if (!deleted) s_delreason = AppDelReasonOf(target, error);
    return deleted ? 1 : 0;
    GUARD_LEAVE
}

// An empty path would name the base folder itself: refused.
int gsAppDel(gsVM *vm)
{
    GUARD_ENTER("gsAppDel")
    const char *path = gs_argstr(vm, 1);
    char folder[PLAT_PATHSIZE], target[PLAT_PATHSIZE];
    s_delreason = VEXRUN_DEL_OTHER;
    int deleted = path && path[0] && AppDelFolder(gs_argint(vm, 0), folder) && AppPathJoin(target, folder, path) &&
                  AppDelTarget(target, gs_argint(vm, 2));
    if (deleted) s_delreason = VEXRUN_DEL_ABSENT;
    return gs_pushint(vm, deleted);
    GUARD_LEAVE
}

int gsAppHasFile(gsVM *vm)
{
    GUARD_ENTER("gsAppHasFile")
    const char *path = gs_argstr(vm, 0);
    char folder[PLAT_PATHSIZE], target[PLAT_PATHSIZE];
    WCHAR wide[MAX_PATH];
    int has = 0;
    if (path && path[0] && AppModuleFolder(folder) && AppPathJoin(target, folder, path) &&
        plat_widen(target, wide, MAX_PATH) >= 0) {
        DWORD attributes = GetFileAttributesW(wide);
        has = attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
    }
    return gs_pushint(vm, has);
    GUARD_LEAVE
}

int gsAppDelReason(gsVM *vm)
{
    GUARD_ENTER("gsAppDelReason")
    return gs_pushint(vm, s_delreason);
    GUARD_LEAVE
}

int gsAppDelExe(gsVM *vm)
{
    GUARD_ENTER("gsAppDelExe")
    return gs_pushint(vm, DelExe());
    GUARD_LEAVE
}

// Whether the entry names another installation: its InstallLocation is
// not this launcher's folder (an entry without one is this one's).
static int UnregisterOthers(HKEY key)
{
    GUARD_ENTER("UnregisterOthers")
    WCHAR location[MAX_PATH + 1] = L"", own[MAX_PATH];
    DWORD type = 0, size = sizeof location - sizeof(WCHAR);
    if (RegQueryValueExW(key, L"InstallLocation", NULL, &type, (BYTE *)location, &size) != ERROR_SUCCESS ||
        type != REG_SZ)
        return 0;
    char folder[PLAT_PATHSIZE];
    return AppModuleFolder(folder) && plat_widen(folder, own, MAX_PATH) >= 0 && lstrcmpiW(location, own) != 0;
    GUARD_LEAVE
}

// The game's entry in the player's list of programs goes, that key alone
// (it has no subkeys), when it names this installation; an entry that is
// not there, or names another installation (the game installed twice),
// counts as gone.
int gsAppUnregister(gsVM *vm)
{
    GUARD_ENTER("gsAppUnregister")
    HKEY key;
    if (RegOpenKeyExW(g_appregroot, APP_UNINSTALLKEY, 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS)
        return gs_pushint(vm, 1);
    int others = UnregisterOthers(key);
    RegCloseKey(key);
    if (others) return gs_pushint(vm, 1);
    LONG removed = RegDeleteKeyW(g_appregroot, APP_UNINSTALLKEY);
    int gone = removed == ERROR_SUCCESS || removed == ERROR_FILE_NOT_FOUND;
    if (!gone) LogPrint(LOGC_ERR, "unregistration failed (error %li)\n", (long)removed);
    return gs_pushint(vm, gone);
    GUARD_LEAVE
}

// --- Settings ------------------------------------------------------------------------------------

// The settings file's full path (so that Windows does not look in its own
// folder); null when it cannot be made.
static const char *IniFile()
{
    GUARD_ENTER("IniFile")
    return file_getfullpath(VEXRUN_INI);
    GUARD_LEAVE
}

// The variable a getter reads into: parameter 2, which must be a reference
// (0 after BADTYPE). *variable is null for a reference to a slot that no
// longer exists.
static int IniVariable(gsVM *vm, gsObj **variable)
{
    GUARD_ENTER("IniVariable")
    *variable = NULL;
    if (!gs_cktype(vm, 2, GS_REF)) return 0;
    *variable = gs_argref(vm, 2);
    return 1;
    GUARD_LEAVE
}

// The variable's old value (a string's text, a table's elements) is released.
static void IniStore(gsObj &variable, const gsObj &value)
{
    GUARD_ENTER("IniStore")
    gso_free(variable);
    variable = value;
    GUARD_LEAVE
}

int gsIniGetInt(gsVM *vm)
{
    GUARD_ENTER("gsIniGetInt")
    gsObj *variable;
    if (!IniVariable(vm, &variable)) return 0;
    const char *section = gs_argstr(vm, 0), *key = gs_argstr(vm, 1), *file = IniFile();
    int value = 0;
    int read = section && key && file && variable && ini_getint(file, section, key, &value);
    if (read) IniStore(*variable, gso_int(value));
    return gs_pushint(vm, read);
    GUARD_LEAVE
}

int gsIniGetStr(gsVM *vm)
{
    GUARD_ENTER("gsIniGetStr")
    gsObj *variable;
    if (!IniVariable(vm, &variable)) return 0;
    const char *section = gs_argstr(vm, 0), *key = gs_argstr(vm, 1), *file = IniFile();
    char text[VEXRUN_STRSIZE];
    int read = section && key && file && variable && ini_getchr(file, section, key, text, sizeof text);
    if (read) IniStore(*variable, gso_strfrom(text));
    return gs_pushint(vm, read);
    GUARD_LEAVE
}

// A missing key or section argument would make Windows delete a whole
// section or key: nothing is written then (0).
int gsIniSetInt(gsVM *vm)
{
    GUARD_ENTER("gsIniSetInt")
    const char *section = gs_argstr(vm, 0), *key = gs_argstr(vm, 1), *file = IniFile();
    int written = section && key && file && ini_setint(file, section, key, gs_argint(vm, 2));
    return gs_pushint(vm, written);
    GUARD_LEAVE
}

int gsIniSetStr(gsVM *vm)
{
    GUARD_ENTER("gsIniSetStr")
    const char *section = gs_argstr(vm, 0), *key = gs_argstr(vm, 1), *value = gs_argstr(vm, 2), *file = IniFile();
    int written = section && key && value && file && ini_setstr(file, section, key, value);
    return gs_pushint(vm, written);
    GUARD_LEAVE
}
