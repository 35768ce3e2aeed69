// The launcher's own natives: deleting the installed files, shortcuts and
// folders, deleting the launcher itself, and the game's settings file
// (VexRun.h lists them with their arguments).
#include "VexRun.h"
#include <shlobj.h>
#include "Common/Util.h"
#include "Debug/Debug.h"
#include "Gs/gsvm.h"

// --- Deleting --------------------------------------------------------------------------------

// The folder a base names: 0 the launcher's own, 1 the desktop, any other the
// Start menu's programs.
static int AppDelFolder(int base, char *folder)
{
    GUARD_ENTER("AppDelFolder")
    if (base == 0) return AppModuleFolder(folder);
    return AppShellFolder(base == 1 ? CSIDL_DESKTOP : CSIDL_PROGRAMS, folder);
    GUARD_LEAVE
}

// Deletes the target, a file or an empty folder, and logs the attempt.
static int AppDelTarget(const char *target, int isfolder)
{
    GUARD_ENTER("AppDelTarget")
    LogPrint(LOGC_APP, "deleting %s ... ", target);
    BOOL deleted = isfolder ? RemoveDirectoryA(target) : DeleteFileA(target);
    LogPrint(LOGC_APP, deleted ? "ok\n" : "fail\n");
    return deleted ? 1 : 0;
    GUARD_LEAVE
}

// An empty path would name the base folder itself: refused.
int gsAppDel(gsVM *vm)
{
    GUARD_ENTER("gsAppDel")
    const char *path = vm->ParamStr(1);
    char folder[MAX_PATH], target[MAX_PATH];
    int deleted = path && path[0] && AppDelFolder(vm->ParamInt(0), folder) && AppPathJoin(target, folder, path) &&
                  AppDelTarget(target, vm->ParamInt(2));
    return vm->Push(gso_int(deleted));
    GUARD_LEAVE
}

int gsAppDelExe(gsVM *vm)
{
    GUARD_ENTER("gsAppDelExe")
    return vm->Push(gso_int(DelExe()));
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
    *variable = vm->ParamRef(2);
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
    const char *section = vm->ParamStr(0), *key = vm->ParamStr(1), *file = IniFile();
    int value = 0;
    int read = section && key && file && variable && ini_getint(file, section, key, &value);
    if (read) IniStore(*variable, gso_int(value));
    return vm->Push(gso_int(read));
    GUARD_LEAVE
}

int gsIniGetStr(gsVM *vm)
{
    GUARD_ENTER("gsIniGetStr")
    gsObj *variable;
    if (!IniVariable(vm, &variable)) return 0;
    const char *section = vm->ParamStr(0), *key = vm->ParamStr(1), *file = IniFile();
    char text[VEXRUN_STRSIZE];
    int read = section && key && file && variable && ini_getchr(file, section, key, text, sizeof text);
    if (read) IniStore(*variable, gso_strfrom(text));
    return vm->Push(gso_int(read));
    GUARD_LEAVE
}

// A missing key or section argument would make Windows delete a whole
// section or key: nothing is written then.
int gsIniSetInt(gsVM *vm)
{
    GUARD_ENTER("gsIniSetInt")
    const char *section = vm->ParamStr(0), *key = vm->ParamStr(1), *file = IniFile();
    if (section && key && file) ini_setint(file, section, key, vm->ParamInt(2));
    return 0;
    GUARD_LEAVE
}

int gsIniSetStr(gsVM *vm)
{
    GUARD_ENTER("gsIniSetStr")
    const char *section = vm->ParamStr(0), *key = vm->ParamStr(1), *value = vm->ParamStr(2), *file = IniFile();
    if (section && key && value && file) ini_setstr(file, section, key, value);
    return 0;
    GUARD_LEAVE
}
