// The launcher deletes itself: DelExe writes a batch file on the desktop and
// starts it, and the batch deletes the launcher's file once the launcher
// has exited (a running program's file cannot be deleted), removes the
// launcher's folder when the uninstall left it empty, and deletes itself.
//
// The command interpreter reads a batch file in the OEM code page and
// expands %...% everywhere, inside quotes too; '&', '^' and spaces are
// literal inside quotes. So every path is written quoted, converted from the
// ANSI code page to the OEM one (or, when the OEM code page lacks one of its
// characters, as its short 8.3 form), with every '%' doubled. A path in the
// ANSI code page names another file: the batch would never find the
// launcher.
//
// The batch tries VEXRUN_DELTRIES times, about a second apart ("ping" is the
// wait every Windows has: neither Windows XP nor Wine has "timeout"), then
// gives up, so a launcher file that cannot be deleted never leaves a hidden
// interpreter running for ever.
#include "VexRun.h"
#include <shlobj.h>
#include <cstdio>
#include <cstring>
#include "Debug/Debug.h"

#define DELEXE_PATHSIZE (4 * MAX_PATH)   // a path converted, each '%' doubled
#define DELEXE_TEXTSIZE (4 * DELEXE_PATHSIZE)

// The batch, formatted with the launcher's file (twice), its folder and the
// batch's own file, each as DelExeBatchPath writes it.
#define DELEXE_STR2(x) #x
#define DELEXE_STR(x) DELEXE_STR2(x)
static const char s_batch[] =
    "@echo off\r\n"
    "set /a vextries=0\r\n"
    ":Repeat\r\n"
    "del \"%s\"\r\n"
    "if not exist \"%s\" goto Gone\r\n"
    "set /a vextries+=1\r\n"
    "if %%vextries%% geq " DELEXE_STR(VEXRUN_DELTRIES) " goto Gone\r\n"
    "ping -n 2 127.0.0.1 >nul\r\n"
    "goto Repeat\r\n"
    ":Gone\r\n"
    "rmdir \"%s\"\r\n"
    "del \"%s\"\r\n";

// The interpreter runs the batch by its name in its current folder, the
// desktop: no path on the command line, so nothing in it to quote or escape.
// No AutoRun command (/d) runs first.
#define DELEXE_CMDLINE "cmd.exe /d /c " VEXRUN_BATCH

// The text in the OEM code page; 0 when a character has no OEM form (no
// best-fit look-alike is taken: it would name another file).
static int DelExeOem(const WCHAR *wide, char *oem, int size)
{
    GUARD_ENTER("DelExeOem")
    BOOL lost = FALSE;
    int length = WideCharToMultiByte(CP_OEMCP, WC_NO_BEST_FIT_CHARS, wide, -1, oem, size, NULL, &lost);
    return length > 0 && !lost;
    GUARD_LEAVE
}

// Copies the text with every '%' doubled. No trail byte of a double-byte
// code page is below 0x40, so each '%' byte is a character of its own.
static int DelExeDoublePercent(const char *text, char *out, int size)
{
    GUARD_ENTER("DelExeDoublePercent")
    int n = 0;
    for (const char *c = text; *c; c++) {
        int width = *c == '%' ? 2 : 1;
        if (n + width >= size) return 0;
        out[n++] = *c;
        if (width == 2) out[n++] = '%';
    }
    out[n] = 0;
    return 1;
    GUARD_LEAVE
}

int DelExeBatchPath(const char *path, char *out, int size)
{
    GUARD_ENTER("DelExeBatchPath")
    WCHAR wide[MAX_PATH], shortpath[MAX_PATH];
    char oem[2 * MAX_PATH];
    if (!MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, path, -1, wide, MAX_PATH)) return 0;
    if (!DelExeOem(wide, oem, sizeof oem)) {
        DWORD length = GetShortPathNameW(wide, shortpath, MAX_PATH);
        if (length == 0 || length >= MAX_PATH || !DelExeOem(shortpath, oem, sizeof oem)) {
            LogPrint(LOGC_ERR, "DelExe: %s has no form that the batch can hold\n", path);
            return 0;
        }
    }
    return DelExeDoublePercent(oem, out, size);
    GUARD_LEAVE
}

int DelExeBatchText(const char *launcher, const char *folder, const char *batch, char *text, int size)
{
    GUARD_ENTER("DelExeBatchText")
    char launcherb[DELEXE_PATHSIZE], folderb[DELEXE_PATHSIZE], batchb[DELEXE_PATHSIZE];
    if (!DelExeBatchPath(launcher, launcherb, sizeof launcherb) || !DelExeBatchPath(folder, folderb, sizeof folderb) ||
        !DelExeBatchPath(batch, batchb, sizeof batchb))
        return 0;
    int length = snprintf(text, (size_t)size, s_batch, launcherb, launcherb, folderb, batchb);
    return length > 0 && length < size ? length : 0;
    GUARD_LEAVE
}

// Creates the batch (the short form of its own path needs the file to
// exist), then writes its text; a batch that cannot be written whole is
// deleted again.
static int DelExeWrite(const char *batch, const char *launcher, const char *folder)
{
    GUARD_ENTER("DelExeWrite")
    HANDLE file = CreateFileA(batch, GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, FILE_FLAG_SEQUENTIAL_SCAN, NULL);
    if (file == INVALID_HANDLE_VALUE) return 0;
    char *text = (char *)MALLOC(DELEXE_TEXTSIZE);
    int length = DelExeBatchText(launcher, folder, batch, text, DELEXE_TEXTSIZE);
    DWORD written = 0;
    BOOL ok = length > 0 && WriteFile(file, text, (DWORD)length, &written, NULL) && written == (DWORD)length;
    FREE(text);
    ok = CloseHandle(file) && ok;
    if (!ok) DeleteFileA(batch);
    return ok ? 1 : 0;
    GUARD_LEAVE
}

// Starts the batch hidden (no console window at all), at idle priority, in
// the desktop folder, inheriting no handle, so that it holds none of this
// program's files or pipes open. Its standard handles are named, as none:
// left out, Wine hands the interpreter copies of this program's own (a pipe
// of whoever started the launcher would then stay open until the batch
// ends), whatever bInheritHandles says.
static int DelExeStart(const char *desktop)
{
    GUARD_ENTER("DelExeStart")
    char system[MAX_PATH], interpreter[MAX_PATH];
    UINT length = GetSystemDirectoryA(system, MAX_PATH);
    if (length == 0 || length >= MAX_PATH || !AppPathJoin(interpreter, system, "cmd.exe")) return 0;
    char cmdline[] = DELEXE_CMDLINE;
    STARTUPINFOA startup;
    memset(&startup, 0, sizeof startup);
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW | STARTF_USESTDHANDLES;
    startup.wShowWindow = SW_HIDE;
    startup.hStdInput = startup.hStdOutput = startup.hStdError = NULL;
    PROCESS_INFORMATION process;
    DWORD flags = IDLE_PRIORITY_CLASS | CREATE_NO_WINDOW;
    if (!CreateProcessA(interpreter, cmdline, NULL, NULL, FALSE, flags, NULL, desktop, &startup, &process)) return 0;
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return 1;
    GUARD_LEAVE
}

int DelExe()
{
    GUARD_ENTER("DelExe")
    char launcher[MAX_PATH], folder[MAX_PATH], desktop[MAX_PATH], batch[MAX_PATH];
    if (!AppModulePath(launcher)) return 0;
    strcpy(folder, launcher);
    if (!AppPathCut(folder)) return 0;
    if (!AppShellFolder(CSIDL_DESKTOP, desktop) || !AppPathJoin(batch, desktop, VEXRUN_BATCH)) return 0;
    if (!DelExeWrite(batch, launcher, folder)) {
        LogPrint(LOGC_ERR, "DelExe: cannot write %s\n", batch);
        return 0;
    }
    if (DelExeStart(desktop)) return 1;
    LogPrint(LOGC_APP, "DelExe: create process error.\n");
    DeleteFileA(batch);
    return 0;
    GUARD_LEAVE
}
