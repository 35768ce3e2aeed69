// The launcher deletes itself: DelExe writes a batch file in the user's
// temporary folder and starts it, and the batch deletes the launcher's file
// once the launcher has exited (a running program's file cannot be
// deleted), removes the launcher's folder when the uninstall left it empty,
// and deletes itself.
//
// The command interpreter reads a batch file in the OEM code page and
// expands %...% everywhere, inside quotes too; '&', '^', '!' and spaces are
// literal inside quotes. So a path that has no '%' is handed to the batch
// in an environment variable that the batch expands ("%VEXDEL_EXE%"): the
// interpreter takes the variable's value whole, in UTF-16, so any name
// works. (Wine's interpreter expands a '%' inside a variable's value again,
// where Windows' does not: the variable cannot carry a '%'.) A path with a
// '%' is written into the batch itself, quoted, every '%' doubled, in the
// OEM code page, or, when that code page lacks one of its characters, as
// its short 8.3 form; a path that has neither form is not written at all
// (no placeholder character, which would make it another name, or a
// wildcard): DelExe then fails and the launcher says so.
//
// The batch never replaces a file: it takes the first free name of
// "_deltmp.bat", "_deltmp1.bat", ... in the temporary folder, so a file of
// the player's of that name stays. It is started by its full path, in the
// temporary folder, never in a folder the uninstall removes or a network
// folder (a redirected desktop), which the interpreter cannot start in.
//
// The batch tries VEXRUN_DELTRIES times, about a second apart ("ping" is the
// wait every Windows has: neither Windows XP nor Wine has "timeout"), then
// gives up, so a launcher file that cannot be deleted never leaves a hidden
// interpreter running for ever. While it runs, its interpreter holds the
// name APP_UNINSTALLNAME, so that neither program starts meanwhile.
#include "VexRun.h"
#include <cstdio>
#include <cstring>
#include "Common/Util.h"
#include "Debug/Debug.h"
#include "Platform/PlatformWide.h"

cDelExeIO g_delexeio = { WriteFile };

#define DELEXE_REFSIZE  (4 * PLAT_PATHSIZE)   // a path as the batch holds it, each '%' doubled
#define DELEXE_TEXTSIZE (4 * DELEXE_REFSIZE)
#define DELEXE_NAMES    100                   // "_deltmp.bat" and "_deltmp1.bat" to "_deltmp99.bat"

// The variables that carry the paths, and the batch, formatted with the
// references to the launcher's file (twice), its folder and the batch's own
// file (DelExeBatchRef).
#define DELEXE_VAREXE "VEXDEL_EXE"
#define DELEXE_VARDIR "VEXDEL_DIR"
#define DELEXE_VARBAT "VEXDEL_BAT"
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

// The path written out, as the OEM code page and the short form allow.
static int DelExeLiteral(const char *path, char *out, int size)
{
    GUARD_ENTER("DelExeLiteral")
    WCHAR wide[MAX_PATH], shortpath[MAX_PATH];
    char oem[3 * MAX_PATH];
    if (plat_widen(path, wide, MAX_PATH) < 0) return 0;
    if (!DelExeOem(wide, oem, sizeof oem)) {
        DWORD length = GetShortPathNameW(wide, shortpath, MAX_PATH);
        if (length == 0 || length >= MAX_PATH || !DelExeOem(shortpath, oem, sizeof oem)) return 0;
    }
    return DelExeDoublePercent(oem, out, size);
    GUARD_LEAVE
}

int DelExeBatchRef(const char *path, const char *variable, char *out, int size)
{
    GUARD_ENTER("DelExeBatchRef")
    out[0] = 0;
    if (!strchr(path, '%')) {
        if (snprintf(out, (size_t)size, "%%%s%%", variable) >= size) return 0;
        return 1;
    }
    if (DelExeLiteral(path, out, size)) return 1;
    LogPrint(LOGC_ERR, "DelExe: %s has no form that the batch can hold\n", path);
    return 0;
    GUARD_LEAVE
}

int DelExeBatchText(const char *launcher, const char *folder, const char *batch, char *text, int size)
{
    GUARD_ENTER("DelExeBatchText")
    char launcherref[DELEXE_REFSIZE], folderref[DELEXE_REFSIZE], batchref[DELEXE_REFSIZE];
    if (!DelExeBatchRef(launcher, DELEXE_VAREXE, launcherref, sizeof launcherref) ||
        !DelExeBatchRef(folder, DELEXE_VARDIR, folderref, sizeof folderref) ||
        !DelExeBatchRef(batch, DELEXE_VARBAT, batchref, sizeof batchref))
        return 0;
    int length = snprintf(text, (size_t)size, s_batch, launcherref, launcherref, folderref, batchref);
    return length > 0 && length < size ? length : 0;
    GUARD_LEAVE
}

// The variables the batch reads its paths from, in this process's
// environment, which the interpreter inherits.
int DelExeSetPaths(const char *launcher, const char *folder, const char *batch)
{
    GUARD_ENTER("DelExeSetPaths")
    const char *const values[] = { launcher, folder, batch };
    const WCHAR *const names[] = { L"" DELEXE_VAREXE, L"" DELEXE_VARDIR, L"" DELEXE_VARBAT };
    for (int i = 0; i < 3; i++) {
        WCHAR wide[MAX_PATH];
        if (plat_widen(values[i], wide, MAX_PATH) < 0 || !SetEnvironmentVariableW(names[i], wide)) return 0;
    }
    return 1;
    GUARD_LEAVE
}

// Creates the batch under the first free name in the folder (its path into
// batch, PLAT_PATHSIZE), never replacing a file; then writes its text. A
// batch that cannot be written whole is deleted again.
static int DelExeWrite(const char *temp, const char *launcher, const char *folder, char *batch)
{
    GUARD_ENTER("DelExeWrite")
    HANDLE file = INVALID_HANDLE_VALUE;
    for (int i = 0; i < DELEXE_NAMES && file == INVALID_HANDLE_VALUE; i++) {
        char name[32];
        if (i == 0) snprintf(name, sizeof name, "%s", VEXRUN_BATCH);
        else snprintf(name, sizeof name, VEXRUN_BATCHN, i);
        WCHAR wide[MAX_PATH];
        if (!AppPathJoin(batch, temp, name) || plat_widen(batch, wide, MAX_PATH) < 0) return 0;
        file = CreateFileW(wide, GENERIC_WRITE, 0, NULL, CREATE_NEW, FILE_FLAG_SEQUENTIAL_SCAN, NULL);
        if (file == INVALID_HANDLE_VALUE && GetLastError() != ERROR_FILE_EXISTS) break;
    }
    if (file == INVALID_HANDLE_VALUE) return 0;
    char *text = (char *)MALLOC(DELEXE_TEXTSIZE);
    int length = DelExeBatchText(launcher, folder, batch, text, DELEXE_TEXTSIZE);
    DWORD written = 0;
    BOOL ok = length > 0 && g_delexeio.write(file, text, (DWORD)length, &written, NULL) && written == (DWORD)length;
    FREE(text);
    ok = CloseHandle(file) && ok;
    if (!ok) plat_delete_file(batch);
    return ok ? 1 : 0;
    GUARD_LEAVE
}

// The interpreter's command line: the batch by its full path, quoted for
// "/c" (which drops the outer pair of quotes), with no AutoRun command (/d).
// A path with a '%' goes by its short form, which the command line cannot
// double; 0 when that has one too.
static int DelExeCmdLine(const char *interpreter, const char *batch, WCHAR *cmdline, int count)
{
    GUARD_ENTER("DelExeCmdLine")
    WCHAR wideinterp[MAX_PATH], widebatch[MAX_PATH], shortbatch[MAX_PATH];
    if (plat_widen(interpreter, wideinterp, MAX_PATH) < 0 || plat_widen(batch, widebatch, MAX_PATH) < 0) return 0;
    const WCHAR *path = widebatch;
    if (wcschr(widebatch, L'%')) {
        DWORD length = GetShortPathNameW(widebatch, shortbatch, MAX_PATH);
        if (length == 0 || length >= MAX_PATH || wcschr(shortbatch, L'%')) return 0;
        path = shortbatch;
    }
    int n = _snwprintf(cmdline, (size_t)count, L"\"%ls\" /d /c \"\"%ls\"\"", wideinterp, path);
    return n > 0 && n < count;
    GUARD_LEAVE
}

// Hands the running interpreter a handle of the name APP_UNINSTALLNAME: the
// name lives while the interpreter does.
static void DelExeHoldName(HANDLE process)
{
    GUARD_ENTER("DelExeHoldName")
    HANDLE name = CreateMutexW(NULL, FALSE, APP_UNINSTALLNAME);
    HANDLE copy = NULL;
    if (name) DuplicateHandle(GetCurrentProcess(), name, process, &copy, 0, FALSE, DUPLICATE_SAME_ACCESS);
    if (name) CloseHandle(name);
    GUARD_LEAVE
}

// Starts the batch hidden (no console window at all), at idle priority, in
// the temporary folder, inheriting no handle, so that it holds none of this
// program's files or pipes open. Its standard handles are named, as none:
// left out, Wine hands the interpreter copies of this program's own (a pipe
// of whoever started the launcher would then stay open until the batch
// ends), whatever bInheritHandles says. It starts suspended until it holds
// the uninstall's name.
static int DelExeStart(const char *temp, const char *batch)
{
    GUARD_ENTER("DelExeStart")
    WCHAR system[MAX_PATH], widetemp[MAX_PATH], cmdline[3 * MAX_PATH];
    char narrow[PLAT_PATHSIZE], interpreter[PLAT_PATHSIZE];
    UINT length = GetSystemDirectoryW(system, MAX_PATH);
    if (length == 0 || length >= MAX_PATH || plat_narrow(system, narrow, sizeof narrow) <= 0 ||
        !AppPathJoin(interpreter, narrow, "cmd.exe") || plat_widen(temp, widetemp, MAX_PATH) < 0 ||
        !DelExeCmdLine(interpreter, batch, cmdline, 3 * MAX_PATH))
        return 0;
    WCHAR wideinterp[MAX_PATH];
    plat_widen(interpreter, wideinterp, MAX_PATH);
    STARTUPINFOW startup;
    memset(&startup, 0, sizeof startup);
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW | STARTF_USESTDHANDLES;
    startup.wShowWindow = SW_HIDE;
    startup.hStdInput = startup.hStdOutput = startup.hStdError = NULL;
    PROCESS_INFORMATION process;
    DWORD flags = IDLE_PRIORITY_CLASS | CREATE_NO_WINDOW | CREATE_SUSPENDED;
    if (!CreateProcessW(wideinterp, cmdline, NULL, NULL, FALSE, flags, NULL, widetemp, &startup, &process))
        return 0;
    DelExeHoldName(process.hProcess);
    ResumeThread(process.hThread);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return 1;
    GUARD_LEAVE
}

// The user's temporary folder without its final backslash (PLAT_PATHSIZE).
static int DelExeTempFolder(char *temp)
{
    GUARD_ENTER("DelExeTempFolder")
    WCHAR wide[MAX_PATH + 1];
    DWORD length = GetTempPathW(MAX_PATH + 1, wide);
    if (length == 0 || length > MAX_PATH) return 0;
    if (length > 3 && wide[length - 1] == L'\\') wide[length - 1] = 0;
    return plat_narrow(wide, temp, PLAT_PATHSIZE) > 0;
    GUARD_LEAVE
}

int DelExe()
{
    GUARD_ENTER("DelExe")
    char launcher[PLAT_PATHSIZE], folder[PLAT_PATHSIZE], temp[PLAT_PATHSIZE], batch[PLAT_PATHSIZE];
    if (!AppModulePath(launcher)) return 0;
    strcpy(folder, launcher);
    if (!file_cutname(folder) || !DelExeTempFolder(temp)) return 0;
    if (!DelExeWrite(temp, launcher, folder, batch)) {
        LogPrint(LOGC_ERR, "DelExe: cannot write a batch in %s\n", temp);
        return 0;
    }
    if (DelExeSetPaths(launcher, folder, batch) && DelExeStart(temp, batch)) return 1;
    LogPrint(LOGC_APP, "DelExe: create process error.\n");
    plat_delete_file(batch);
    return 0;
    GUARD_LEAVE
}
