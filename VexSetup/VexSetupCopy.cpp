// The copy run (VexSetupCopy.h): the files in pieces into their parts with
// their progress reports, step by step, and CRCs, the faults, and
// "AppCopyFiles", which copies on the calling thread.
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

// A report that moves the bar changes the page; the page may paint after it.
static int CopyReportBar(cCopyJob *job, int position)
{
    GUARD_ENTER("CopyReportBar")
    char command[32];
    snprintf(command, sizeof command, "UpdateCopyBar(%i);", position);
    if (!CopyReport(job, command)) return 0;
    job->paint.changed |= position != job->paint.position;
    job->paint.position = position;
    CopyPaintStep(&job->paint);
    return 1;
    GUARD_LEAVE
}

// Names fit (the job keeps them within MAX_PATH); an ignored assertion
// must still not report a cut name.
static int CopyReportName(cCopyJob *job, const cCopyItem *item)
{
    GUARD_ENTER("CopyReportName")
    char command[SETUP_COPYCMDSIZE];
    int made = CopyNameCommand(item->name, command, sizeof command);
    ASSERT(made);
    if (!made || !CopyReport(job, command)) return 0;
    job->paint.changed = 1;
    CopyPaintStep(&job->paint);
    return 1;
    GUARD_LEAVE
}

static void CopyLogError(const char *line)
{
    GUARD_ENTER("CopyLogError")
    LogPrint(LOGC_ERR, "%s", line);
    GUARD_LEAVE
}

static char s_fault[SETUP_FAULTSIZE];   // the last copy's fault, for the player

const char *CopyFaultText()
{
    return s_fault;
}

void CopyNoteFault(const char *text)
{
    GUARD_ENTER("CopyNoteFault")
    snprintf(s_fault, sizeof s_fault, "%s", text ? text : "");
    GUARD_LEAVE
}

// A fault's log line and its note for the player ("what" with the file's
// name for its %s), both on the thread that owns the log. Always 0, the
// copy's result.
void CopyLogLine(cCopyJob *job, const char *line)
{
    GUARD_ENTER("CopyLogLine")
    if (job && job->hwnd)
        WndDlgPostCall(job->hwnd, CopyLogError, line);
    else
        CopyLogError(line);
    GUARD_LEAVE
}

int CopyFault(cCopyJob *job, const char *line, const char *name, const char *what)
{
    GUARD_ENTER("CopyFault")
    char note[SETUP_FAULTSIZE];
    snprintf(note, sizeof note, what, name);
    CopyLogLine(job, line);
    if (job && job->hwnd)
        WndDlgPostCall(job->hwnd, CopyNoteFault, note);
    else
        CopyNoteFault(note);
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

// --- Copying ----------------------------------------------------------------------------------

// The two files of one copy, closed however the copy ends. A part that
// was made but not completed is removed.
struct cCopyFiles {
    HANDLE      m_source = INVALID_HANDLE_VALUE;
    HANDLE      m_dest = INVALID_HANDLE_VALUE;
    const char *m_partpath;
    int         m_made = 0;       // the part was created
    int         m_finished = 0;   // and written whole, checked and closed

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
    if (files->m_source == INVALID_HANDLE_VALUE)
        return CopyFault(job, "open file failed.\n", item->name, "%s is missing from the setup kit.");
    files->m_dest = CopyCreate(item->part, GENERIC_WRITE, 0, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL);
    if (files->m_dest == INVALID_HANDLE_VALUE)
        return CopyFault(job, "open file failed.\n", item->name, "%s cannot be written in the destination.");
    files->m_made = 1;
    return 1;
    GUARD_LEAVE
}

// A file's copy under way.
struct cCopyRun {
    LONGLONG      size;     // when it was opened
    LONGLONG      left;     // bytes it may still read: the steps its size gave
    LONGLONG      copied;
    int           base;     // the bar's position before it
    unsigned long crc;      // of what was read
};

// The next piece into the job's buffer; read is 0 at the end of the data.
// 0 when the fault is reported.
static int CopyRead(cCopyJob *job, const cCopyItem *item, cCopyFiles *files, cCopyRun *run, DWORD *read)
{
    GUARD_ENTER("CopyRead")
    DWORD want = run->left < SETUP_COPYPIECE ? (DWORD)run->left : SETUP_COPYPIECE;
    if (!ReadFile(files->m_source, job->buffer, want, read, NULL))
        return CopyFault(job, "read file failed.\n", item->name, "%s cannot be read from the setup kit.");
    run->left -= want;
    return 1;
    GUARD_LEAVE
}

static int CopyWrite(cCopyJob *job, const cCopyItem *item, cCopyFiles *files, DWORD size)
{
    GUARD_ENTER("CopyWrite")
    DWORD written = 0;
    if (!g_setupcopyio.write(files->m_dest, job->buffer, size, &written, NULL) || written < size)
        return CopyFault(job, "write file failed.\n", item->name, "%s cannot be written: the disk may be full.");
    return 1;
    GUARD_LEAVE
}

// The steps of a piece that was read and written: each added to the CRC,
// then the bar's position.
static int CopySteps(cCopyJob *job, const cCopyItem *item, cCopyRun *run, DWORD read)
{
    GUARD_ENTER("CopySteps")
    for (DWORD offset = 0; offset < read; offset += SETUP_COPYSTEP) {
        DWORD step = read - offset < SETUP_COPYSTEP ? read - offset : SETUP_COPYSTEP;
        run->crc = CopyCrc(run->crc, job->buffer + offset, step);
        run->copied += step;
        if (!CopyReportBar(job, run->base + (int)((double)run->copied / (double)run->size * item->weight))) return 0;
    }
    return 1;
    GUARD_LEAVE
}

// The source in pieces, each written and its steps reported. The CRC of
// what was read goes to crc.
static int CopyData(cCopyJob *job, const cCopyItem *item, cCopyFiles *files, int base, unsigned long *crc)
{
    GUARD_ENTER("CopyData")
    LARGE_INTEGER size;
    if (!GetFileSizeEx(files->m_source, &size))
        return CopyFault(job, "read file failed.\n", item->name, "%s cannot be read from the setup kit.");
    LONGLONG steps = size.QuadPart / SETUP_COPYSTEP + (size.QuadPart % SETUP_COPYSTEP ? 1 : 0);
    cCopyRun run = {size.QuadPart, steps * SETUP_COPYSTEP, 0, base, 0};
    while (run.left > 0) {
        DWORD read = 0;
        if (!CopyRead(job, item, files, &run, &read)) return 0;
        if (!read) break;   // the source shrank meanwhile
        if (!CopyWrite(job, item, files, read) || !CopySteps(job, item, &run, read)) return 0;
    }
    *crc = run.crc;
    return 1;
    GUARD_LEAVE
}

// The bytes read must be the kit's: the listed CRC, when the list gives one.
static int CopyCheck(cCopyJob *job, const cCopyItem *item, unsigned long crc)
{
    GUARD_ENTER("CopyCheck")
    if (item->size == SETUP_UNCHECKED || crc == item->crc) return 1;
    char line[PLAT_PATHSIZE + 80];
    snprintf(line, sizeof line, "kit file %s has CRC %08lx, the kit's list says %08lx.\n", item->name,
             crc, item->crc);
    return CopyFault(job, line, item->name, "%s is damaged in the setup kit.");
    GUARD_LEAVE
}

// A close that fails may have lost written data: a failed copy. (No flush
// to the disk: the data is the system's once written, as with any copy,
// and waiting for the disk per file would cost more than the copy.)
static int CopyClose(cCopyJob *job, const cCopyItem *item, cCopyFiles *files)
{
    GUARD_ENTER("CopyClose")
    CloseHandle(files->m_source);
    files->m_source = INVALID_HANDLE_VALUE;
    int closed = g_setupcopyio.close(files->m_dest);
    files->m_dest = INVALID_HANDLE_VALUE;
    if (!closed)
        return CopyFault(job, "close file failed.\n", item->name, "%s cannot be written: the disk may be full.");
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

// Writes the file's part, complete and checked.
static int CopyPart(cCopyJob *job, cCopyItem *item, int base)
{
    GUARD_ENTER("CopyPart")
    cCopyFiles files(item->part);
    unsigned long crc = 0;
    if (!CopyOpen(job, item, &files) || !CopyData(job, item, &files, base, &crc) || !CopyClose(job, item, &files) ||
        !CopyCheck(job, item, crc))
        return 0;
    files.m_finished = 1;
    item->state |= COPY_PARTDONE;
    return 1;
    GUARD_LEAVE
}

static int CopyOneFile(cCopyJob *job, cCopyItem *item, int base)
{
    GUARD_ENTER("CopyOneFile")
    if (!CopyReportName(job, item)) return 0;
    if (!CopyKeepsFile(item) && !CopyPart(job, item, base)) return 0;
    return CopyReportBar(job, base + item->weight);
    GUARD_LEAVE
}

// Every part, then every name.
static int CopyAll(cCopyJob *job)
{
    GUARD_ENTER("CopyAll")
    int base = 0;
    for (int i = 0; i < job->count; i++) {
        if (!CopyOneFile(job, &job->items[i], base)) return 0;
        base += job->items[i].weight;
    }
    return CopyPlaceAll(job);
    GUARD_LEAVE
}

// Before the copy answers, the page paints its last picture of the copy
// and what was given meanwhile is dropped.
int FuncCopy(cCopyJob *job)
{
    GUARD_ENTER("FuncCopy")
    int copied = CopyAll(job);
    CopyPaintNow(&job->paint);
    if (!copied) {
        CopyUndo(job);
        return 0;
    }
    CopyDropOld(job);
    return CopyReport(job, "FinishCopy();");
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
    CopyNoteFault("");
    cCopyJobHold hold = { CopyJobNew(vm, NULL) };
    if (!hold.m_job) return gs_pushint(vm, 0);
    CopyMakeFolder(hold.m_job);
    return gs_pushint(vm, FuncCopy(hold.m_job));
    GUARD_LEAVE
}

int gsAppCopyFault(gsVM *vm)
{
    GUARD_ENTER("gsAppCopyFault")
    return gs_pushstr(vm, CopyFaultText());
    GUARD_LEAVE
}
