// The copy run (VexSetupCopy.h): the files in chunks with their progress
// reports, the paint-only pause between chunks, and "AppCopyFiles", which
// copies on the calling thread.
#include "VexSetupCopy.h"
#include <cstdio>
#include <cstring>
#include "Debug/Debug.h"
#include "Gs/gs.h"
#include "Platform/PlatformWide.h"
#include "Wui/WndDlg.h"
#include "WuiScript/WUIScript.h"
#include "WUIApp.h"

cSetupCopyIO g_setupcopyio = { WriteFile, CloseHandle };

// --- Reports ------------------------------------------------------------------------------

// A progress command: run at once, or posted to the job's dialog. 0 when
// the dialog no longer takes posts.
static int CopyReport(cCopyJob *job, const char *command)
{
    GUARD_ENTER("CopyReport")
    if (job->hwnd) return WndDlgPostCmd(job->hwnd, command);
    WUIScriptDo(command);
    return 1;
    GUARD_LEAVE
}

static int CopyReportBar(cCopyJob *job, int position)
{
    GUARD_ENTER("CopyReportBar")
    char command[32];
    snprintf(command, sizeof command, "UpdateCopyBar(%i);", position);
    return CopyReport(job, command);
    GUARD_LEAVE
}

static void CopyLogError(const char *line)
{
    GUARD_ENTER("CopyLogError")
    LogPrint(LOGC_ERR, "%s", line);
    GUARD_LEAVE
}

// A fault's log line, written on the thread that owns the log. Always 0,
// the copy's result.
static int CopyFault(cCopyJob *job, const char *line)
{
    GUARD_ENTER("CopyFault")
    if (job->hwnd)
        WndDlgPostCall(job->hwnd, CopyLogError, line);
    else
        CopyLogError(line);
    return 0;
    GUARD_LEAVE
}

// The gs escapes: the lexer reads \\, \", \n, \r and \t back as one
// character each, and a raw line end would end the literal. The text is
// read byte by byte, as the lexer reads it.
static const char *CopyEscape(char c)
{
    GUARD_ENTER("CopyEscape")
    switch (c) {
    case '\\': return "\\\\";
    case '"':  return "\\\"";
    case '\n': return "\\n";
    case '\r': return "\\r";
    case '\t': return "\\t";
    }
    return NULL;
    GUARD_LEAVE
}

int CopyNameCommand(const char *name, char *out, int size)
{
    GUARD_ENTER("CopyNameCommand")
    static const char head[] = "UpdateCopyName(\"copying: ", tail[] = "\");";
    int used = (int)strlen(head);
    if (size < used + (int)sizeof tail) return 0;
    strcpy(out, head);
    for (const char *c = name; *c; c++) {
        const char *escape = CopyEscape(*c);
        int length = escape ? (int)strlen(escape) : 1;
        if (used + length + (int)sizeof tail > size) return 0;
        if (escape) memcpy(out + used, escape, length);
        else out[used] = *c;
        used += length;
    }
    strcpy(out + used, tail);
    return 1;
    GUARD_LEAVE
}

// --- Pause between chunks --------------------------------------------------------------------

// One waiting message other than a posted call; 0 when none waits.
static int SleepTakeMessage(MSG *msg)
{
    GUARD_ENTER("SleepTakeMessage")
    return PeekMessageW(msg, NULL, 0, WM_WNDDLG_POSTED - 1, PM_REMOVE) ||
           PeekMessageW(msg, NULL, WM_WNDDLG_POSTED + 1, 0xFFFFFFFF, PM_REMOVE);
    GUARD_LEAVE
}

// Takes every waiting message, dispatching paint messages only. An
// exception that stopped in the window procedure goes on from here, as it
// would from the message loop. 0 when the quit message came: it is put back.
static int SleepPump()
{
    GUARD_ENTER("SleepPump")
    MSG msg;
    while (SleepTakeMessage(&msg)) {
        if (msg.message == WM_QUIT) {
            PostQuitMessage((int)msg.wParam);
            return 0;
        }
        if (msg.message != WM_PAINT) continue;
        DispatchMessageW(&msg);
        WndThrowPending();
    }
    return 1;
    GUARD_LEAVE
}

static LONGLONG SleepMicroseconds()
{
    GUARD_ENTER("SleepMicroseconds")
    // Asked each time, not cached: the copy worker and the main thread both
    // pause, and a 64-bit cache could be read half written on 32-bit builds.
    LARGE_INTEGER frequency, now;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&now);
    LONGLONG seconds = now.QuadPart / frequency.QuadPart, rest = now.QuadPart % frequency.QuadPart;
    return seconds * 1000000 + rest * 1000000 / frequency.QuadPart;
    GUARD_LEAVE
}

// Never blocks on an empty queue: it waits for new messages at most for
// the time left, in whole milliseconds rounded up. Once the program is
// quitting it no longer waits.
void CopyPause(cCopyPace *pace, int ms)
{
    GUARD_ENTER("CopyPause")
    LONGLONG start = SleepMicroseconds();
    LONGLONG length = (LONGLONG)ms * 1000 - pace->over;
    for (;;) {
        if (!SleepPump()) break;
        LONGLONG left = length - (SleepMicroseconds() - start);
        if (left <= 0) break;
        MsgWaitForMultipleObjects(0, NULL, FALSE, (DWORD)((left + 999) / 1000), QS_ALLINPUT);
    }
    LONGLONG over = pace->over + (SleepMicroseconds() - start) - (LONGLONG)ms * 1000;
    LONGLONG most = (LONGLONG)ms * 1000 * SETUP_PACECARRY;
    pace->over = over < -most ? -most : over > most ? most : over;
    GUARD_LEAVE
}

void WindowsSleep(int ms)
{
    GUARD_ENTER("WindowsSleep")
    cCopyPace pace = {};
    CopyPause(&pace, ms);
    GUARD_LEAVE
}

// --- Copying ----------------------------------------------------------------------------------

// The two files of one copy, closed however the copy ends. The part that
// was made but did not take the file's name is removed: it is incomplete.
struct cCopyFiles {
    HANDLE      m_source = INVALID_HANDLE_VALUE;
    HANDLE      m_dest = INVALID_HANDLE_VALUE;
    const char *m_partpath;
    int         m_made = 0;       // the part was created
    int         m_finished = 0;   // and written, closed and renamed

    explicit cCopyFiles(const char *partpath) : m_partpath(partpath) {}
    ~cCopyFiles()
    {
        if (m_source != INVALID_HANDLE_VALUE) CloseHandle(m_source);
        if (m_dest != INVALID_HANDLE_VALUE) g_setupcopyio.close(m_dest);
        if (m_made && !m_finished) plat_delete_file(m_partpath);
    }
    cCopyFiles(const cCopyFiles &) = delete;
    cCopyFiles &operator=(const cCopyFiles &) = delete;
};

// CreateFileW for a UTF-8 path (the job's paths are all names).
static HANDLE CopyCreate(const char *path, DWORD access, DWORD share, DWORD disposition, DWORD flags)
{
    GUARD_ENTER("CopyCreate")
    WCHAR wide[MAX_PATH];
    if (plat_widen(path, wide, MAX_PATH) < 0) return INVALID_HANDLE_VALUE;
    return CreateFileW(wide, access, share, NULL, disposition, flags, NULL);
    GUARD_LEAVE
}

// The source first: a missing source leaves the destination alone. The
// part replaces a leftover of an earlier run.
static int CopyOpen(cCopyJob *job, const cCopyItem *item, cCopyFiles *files)
{
    GUARD_ENTER("CopyOpen")
    files->m_source = CopyCreate(item->source, GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN);
    if (files->m_source == INVALID_HANDLE_VALUE) return CopyFault(job, "open file failed.\n");
    files->m_dest = CopyCreate(item->part, GENERIC_WRITE, 0, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL);
    if (files->m_dest == INVALID_HANDLE_VALUE) return CopyFault(job, "open file failed.\n");
    files->m_made = 1;
    return 1;
    GUARD_LEAVE
}

// Copies one chunk: 0 when the fault is reported.
static int CopyChunk(cCopyJob *job, cCopyFiles *files, DWORD *read)
{
    GUARD_ENTER("CopyChunk")
    if (!ReadFile(files->m_source, job->buffer, SETUP_COPYCHUNK, read, NULL))
        return CopyFault(job, "read file failed.\n");
    DWORD written = 0;
    if (*read && (!g_setupcopyio.write(files->m_dest, job->buffer, *read, &written, NULL) || written < *read))
        return CopyFault(job, "write file failed.\n");
    return 1;
    GUARD_LEAVE
}

// The source's chunks, each followed by the bar's position and the pause.
static int CopyData(cCopyJob *job, cCopyFiles *files, int weight, int base)
{
    GUARD_ENTER("CopyData")
    LARGE_INTEGER size;
    if (!GetFileSizeEx(files->m_source, &size)) return CopyFault(job, "read file failed.\n");
    LONGLONG chunks = size.QuadPart / SETUP_COPYCHUNK + (size.QuadPart % SETUP_COPYCHUNK ? 1 : 0);
    LONGLONG copied = 0;
    for (LONGLONG chunk = 0; chunk < chunks; chunk++) {
        DWORD read = 0;
        if (!CopyChunk(job, files, &read)) return 0;
        if (!read) continue;   // the source shrank meanwhile
        copied += read;
        if (!CopyReportBar(job, base + (int)((double)copied / (double)size.QuadPart * weight))) return 0;
        CopyPause(&job->pace, SETUP_COPYPAUSE);
    }
    return 1;
    GUARD_LEAVE
}

// A close that fails may have lost written data: a failed copy. (No flush
// to the disk: the data is the system's once written, as with any copy,
// and waiting for the disk per file would cost more than the copy.) Then
// the complete part takes the file's name.
static int CopyClose(cCopyJob *job, const cCopyItem *item, cCopyFiles *files)
{
    GUARD_ENTER("CopyClose")
    CloseHandle(files->m_source);
    files->m_source = INVALID_HANDLE_VALUE;
    int closed = g_setupcopyio.close(files->m_dest);
    files->m_dest = INVALID_HANDLE_VALUE;
    if (!closed) return CopyFault(job, "close file failed.\n");
    WCHAR part[MAX_PATH], dest[MAX_PATH];
    if (plat_widen(item->part, part, MAX_PATH) < 0 || plat_widen(item->dest, dest, MAX_PATH) < 0 ||
        !MoveFileExW(part, dest, MOVEFILE_REPLACE_EXISTING))
        return CopyFault(job, "replace file failed.\n");
    files->m_finished = 1;
    return 1;
    GUARD_LEAVE
}

// A kept file that the destination has stays as it is.
static int CopyKeepsFile(const cCopyItem *item)
{
    GUARD_ENTER("CopyKeepsFile")
    if (!item->keep) return 0;
    WCHAR dest[MAX_PATH];
    if (plat_widen(item->dest, dest, MAX_PATH) < 0) return 0;
    DWORD attributes = GetFileAttributesW(dest);
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
    GUARD_LEAVE
}

static int CopyOneFile(cCopyJob *job, const cCopyItem *item, int base)
{
    GUARD_ENTER("CopyOneFile")
    // Names fit (the job keeps them within MAX_PATH); an ignored assertion
    // must still not report a cut name.
    char command[SETUP_COPYCMDSIZE];
    int made = CopyNameCommand(item->name, command, sizeof command);
    ASSERT(made);
    if (!made || !CopyReport(job, command)) return 0;
    if (!CopyKeepsFile(item)) {
        cCopyFiles files(item->part);
        if (!CopyOpen(job, item, &files) || !CopyData(job, &files, item->weight, base) ||
            !CopyClose(job, item, &files))
            return 0;
    }
    return CopyReportBar(job, base + item->weight);
    GUARD_LEAVE
}

int FuncCopy(cCopyJob *job)
{
    GUARD_ENTER("FuncCopy")
    int base = 0;
    for (int i = 0; i < job->count; i++) {
        if (!CopyOneFile(job, &job->items[i], base)) return 0;
        base += job->items[i].weight;
    }
    return CopyReport(job, "FinishCopy();");
    GUARD_LEAVE
}

// The destination folder, one level (an existing folder is fine; a
// missing parent fails the first file's open).
void CopyMakeFolder(const cCopyJob *job)
{
    GUARD_ENTER("CopyMakeFolder")
    WCHAR wide[MAX_PATH];
    if (plat_widen(job->folder, wide, MAX_PATH) >= 0) CreateDirectoryW(wide, NULL);
    GUARD_LEAVE
}

// --- On the calling thread ----------------------------------------------------------------------

// Frees a job however its copy ends.
struct cCopyJobHold {
    cCopyJob *m_job;
    ~cCopyJobHold() { CopyJobFree(m_job); }
};

int gsAppCopyFiles(gsVM *vm)
{
    GUARD_ENTER("gsAppCopyFiles")
    cCopyJobHold hold = { CopyJobNew(vm, NULL) };
    if (!hold.m_job) return gs_pushint(vm, 0);
    CopyMakeFolder(hold.m_job);
    return gs_pushint(vm, FuncCopy(hold.m_job));
    GUARD_LEAVE
}
