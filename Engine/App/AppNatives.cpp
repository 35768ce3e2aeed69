// The natives both programs share and the path services of program natives
// (AppNatives.h lists them).
#include "App/AppNatives.h"
#include <shellapi.h>
#include <shlobj.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include "App/App.h"
#include "Common/Util.h"
#include "Debug/Debug.h"
#include "Gs/gs.h"
#include "Platform/PlatformWide.h"
#include "Wui/Wnd.h"

HKEY g_appregroot = HKEY_CURRENT_USER;

// --- Starting programs -------------------------------------------------------------------

// The command line "program" arguments, in UTF-16 from the C runtime's heap
// (free()); null when memory runs out.
static WCHAR *AppCommandLine(const char *program, const char *arguments)
{
    GUARD_ENTER("AppCommandLine")
    size_t length = strlen(program) + (arguments ? strlen(arguments) : 0) + 4;
    char *line = (char *)MALLOC(length);
    snprintf(line, length, "\"%s\"%s%s", program, arguments && arguments[0] ? " " : "",
             arguments ? arguments : "");
    WCHAR *wide = plat_widen_text(line);
    FREE(line);
    return wide;
    GUARD_LEAVE
}

int AppStart(const char *program, const char *arguments, const char *folder)
{
    GUARD_ENTER("AppStart")
    WCHAR wideprogram[MAX_PATH], widefolder[MAX_PATH];
    if (!AppPathFits(program, "program") || (folder && !AppPathFits(folder, "working folder"))) return 0;
    plat_widen(program, wideprogram, MAX_PATH);
    if (folder) plat_widen(folder, widefolder, MAX_PATH);
    // CreateProcess may write into the command line it is given: a copy.
    WCHAR *line = AppCommandLine(program, arguments);
    if (!line) return 0;
    STARTUPINFOW startup;
    memset(&startup, 0, sizeof startup);
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process;
    BOOL started = CreateProcessW(wideprogram, line, NULL, NULL, FALSE, 0, NULL, folder ? widefolder : NULL,
                                  &startup, &process);
    free(line);
    if (!started) return 0;
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return 1;
    GUARD_LEAVE
}

int gsAppLaunch(gsVM *vm)
{
    GUARD_ENTER("gsAppLaunch")
    const char *program = gs_argstr(vm, 0);
    const char *folder = gs_argcount(vm) == 2 ? gs_argstr(vm, 1) : NULL;
    if (program) AppStart(program, cApp::m_cmdline, folder);
    return 0;
    GUARD_LEAVE
}

int gsAppShell(gsVM *vm)
{
    GUARD_ENTER("gsAppShell")
    const char *target = gs_argstr(vm, 0);
    WCHAR *wide = target ? plat_widen_text(target) : NULL;
    if (wide) ShellExecuteW(NULL, L"open", wide, NULL, NULL, SW_SHOW);
    free(wide);
    return 0;
    GUARD_LEAVE
}

// --- One copy at a time ------------------------------------------------------------------

// The name this program holds while it runs: its own, in the session.
static HANDLE s_instance;

int gsAppInstance(gsVM *vm)
{
    GUARD_ENTER("gsAppInstance")
    HANDLE uninstall = OpenMutexW(SYNCHRONIZE, FALSE, APP_UNINSTALLNAME);
    if (uninstall) {
        CloseHandle(uninstall);
        return gs_pushint(vm, 2);
    }
    if (s_instance) return gs_pushint(vm, 0);
    WCHAR name[64 + 260];
    WCHAR *appname = plat_widen_text(cApp::m_appname);
    _snwprintf(name, sizeof name / sizeof name[0] - 1, L"Local\\Vexmoor95.%ls", appname ? appname : L"App");
    name[sizeof name / sizeof name[0] - 1] = 0;
    free(appname);
    HANDLE held = CreateMutexW(NULL, FALSE, name);
    int other = held && GetLastError() == ERROR_ALREADY_EXISTS;
    if (other) CloseHandle(held);
    else s_instance = held;   // held until the process ends
    return gs_pushint(vm, other ? 1 : 0);
    GUARD_LEAVE
}

// --- Ending ------------------------------------------------------------------------------------

static int s_exitrequested;

int AppExitRequested() { return s_exitrequested; }

// The dialogs close as "DlgClose" closes one, by a posted message, since
// the command that calls this may run inside one of their procedures; the
// last one's end ends the loop. Without a dialog the loop ends at once.
int gsAppExit(gsVM *vm)
{
    GUARD_ENTER("gsAppExit")
    cApp::m_exitcode = gs_argint(vm, 0);
    s_exitrequested = 1;
    int open = 0;
    for (int i = 0; i < cWnd::m_hwndcount; i++) {
        HWND hwnd = cWnd::m_hwndlist[i];
        if (GetParent(hwnd)) continue;
        PostMessageW(hwnd, WM_CLOSE, 0, 0);
        open++;
    }
    if (!open) PostQuitMessage(cApp::m_exitcode);
    return 0;
    GUARD_LEAVE
}

// --- Paths -------------------------------------------------------------------------------------

// An empty text when the system cannot tell (it always can).
int gsAppFolder(gsVM *vm)
{
    GUARD_ENTER("gsAppFolder")
    char folder[PLAT_PATHSIZE];
    if (!AppModuleFolder(folder)) folder[0] = 0;
    return gs_pushstr(vm, folder);
    GUARD_LEAVE
}

int AppPathFits(const char *path, const char *what)
{
    GUARD_ENTER("AppPathFits")
    WCHAR wide[MAX_PATH];
    if (path && plat_widen(path, wide, MAX_PATH) >= 0) return 1;
    if (path && plat_wide_length(path) >= MAX_PATH)
        LogPrint(LOGC_ERR, "path refused, too long (%i characters) for the %s: %s\n", plat_wide_length(path), what,
                 path);
    else
        LogPrint(LOGC_ERR, "path refused, not a name, for the %s\n", what);
    return 0;
    GUARD_LEAVE
}

int AppPathJoin(char *out, const char *folder, const char *name)
{
    GUARD_ENTER("AppPathJoin")
    size_t bytes = strlen(folder) + 1 + strlen(name);
    int units = plat_wide_length(folder) + 1 + plat_wide_length(name);
    out[0] = 0;
    if (units >= MAX_PATH || bytes >= PLAT_PATHSIZE) {
        LogPrint(LOGC_ERR, "path refused, too long (%i characters): %s\\%s\n", units, folder, name);
        return 0;
    }
    strcpy(out, folder);
    strcat(out, "\\");
    strcat(out, name);
    return 1;
    GUARD_LEAVE
}

int AppShellFolder(int csidl, char *out)
{
    GUARD_ENTER("AppShellFolder")
    WCHAR wide[MAX_PATH];
    out[0] = 0;
    if (!SHGetSpecialFolderPathW(NULL, wide, csidl, FALSE) || !wide[0]) return 0;
    return plat_narrow(wide, out, PLAT_PATHSIZE) > 0 ? 1 : 0;
    GUARD_LEAVE
}

// The program may have been started by its short path (a shortcut to a
// folder beyond the legacy code page holds that form): its long form is the
// one players know and that the program's own messages show.
int AppModulePath(char *out)
{
    GUARD_ENTER("AppModulePath")
    // A path that fills the buffer may have been cut (and, on older
    // systems, left without its terminator).
    WCHAR wide[MAX_PATH], longpath[MAX_PATH];
    DWORD length = GetModuleFileNameW(NULL, wide, MAX_PATH);
    DWORD longlength = length > 0 && length < MAX_PATH ? GetLongPathNameW(wide, longpath, MAX_PATH) : 0;
    if (longlength > 0 && longlength < MAX_PATH) wcscpy(wide, longpath);
    out[0] = 0;
    if (length == 0 || length >= MAX_PATH || plat_narrow(wide, out, PLAT_PATHSIZE) <= 0) {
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
    if (file_cutname(out)) return 1;
    out[0] = 0;
    return 0;
    GUARD_LEAVE
}
