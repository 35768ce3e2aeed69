// The shared natives "AppLaunch" and "AppShell", and the path services of
// program natives (AppNatives.h).
#include "App/AppNatives.h"
#include <shellapi.h>
#include <shlobj.h>
#include <cstring>
#include "App/App.h"
#include "Debug/Debug.h"
#include "Gs/gsvm.h"

int AppStart(const char *program, const char *cmdline, const char *folder)
{
    GUARD_ENTER("AppStart")
    // CreateProcess may write into the command line it is given.
    char *line = cmdline ? STRDUP(cmdline) : NULL;
    STARTUPINFOA startup;
    memset(&startup, 0, sizeof startup);
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process;
    BOOL started = CreateProcessA(program, line, NULL, NULL, FALSE, 0, NULL, folder, &startup, &process);
    if (line) FREE(line);
    if (!started) return 0;
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return 1;
    GUARD_LEAVE
}

int gsAppLaunch(gsVM *vm)
{
    GUARD_ENTER("gsAppLaunch")
    const char *program = vm->ParamStr(0);
    const char *folder = vm->ParamCount() == 2 ? vm->ParamStr(1) : NULL;
    if (program) AppStart(program, cApp::m_cmdline, folder);
    return 0;
    GUARD_LEAVE
}

int gsAppShell(gsVM *vm)
{
    GUARD_ENTER("gsAppShell")
    const char *target = vm->ParamStr(0);
    if (target) ShellExecuteA(NULL, "open", target, NULL, NULL, SW_SHOW);
    return 0;
    GUARD_LEAVE
}

int AppPathJoin(char *out, const char *folder, const char *name)
{
    GUARD_ENTER("AppPathJoin")
    size_t length = strlen(folder) + 1 + strlen(name);
    out[0] = 0;
    if (length >= MAX_PATH) {
        LogPrint(LOGC_ERR, "path refused, too long (%u characters): %s\\%s\n", (unsigned)length, folder, name);
        return 0;
    }
    strcpy(out, folder);
    strcat(out, "\\");
    strcat(out, name);
    return 1;
    GUARD_LEAVE
}

int AppPathCut(char *path)
{
    GUARD_ENTER("AppPathCut")
    char *last = NULL;
    for (char *c = path; *c; c = CharNextA(c))
        if (*c == '\\') last = c;
    if (!last) return 0;
    *last = 0;
    return 1;
    GUARD_LEAVE
}

int AppShellFolder(int csidl, char *out)
{
    GUARD_ENTER("AppShellFolder")
    out[0] = 0;
    if (!SHGetSpecialFolderPathA(NULL, out, csidl, FALSE)) {
        out[0] = 0;
        return 0;
    }
    return out[0] ? 1 : 0;
    GUARD_LEAVE
}

int AppModulePath(char *out)
{
    GUARD_ENTER("AppModulePath")
    // A path that fills the buffer may have been cut (and, on older
    // systems, left without its terminator).
    DWORD length = GetModuleFileNameA(NULL, out, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) {
        out[0] = 0;
        LogPrint(LOGC_ERR, "AppModulePath: the program's own path is not available\n");
        return 0;
    }
    return 1;
    GUARD_LEAVE
}

int AppModuleFolder(char *out)
{
    GUARD_ENTER("AppModuleFolder")
    if (!AppModulePath(out)) return 0;
    if (AppPathCut(out)) return 1;
    out[0] = 0;
    return 0;
    GUARD_LEAVE
}
