// A copy's job, made from the script's globals g_path, g_files, g_keep and
// g_sums before anything is copied (VexSetupCopy.h): every check that can
// refuse the list, the kit's sizes among them, runs here, so a refused list
// leaves the disk as it was.
#include "VexSetupCopy.h"
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include "App/AppNatives.h"
#include "Debug/Debug.h"
#include "Gs/gs.h"
#include "Platform/PlatformWide.h"

static LONG s_heapjobs;   // posting jobs not yet freed

// The value of a global the script must have.
static const gsObj *CopyGlobal(gsVM *vm, const char *name)
{
    GUARD_ENTER("CopyGlobal")
    int var = gs_globalid(vm, name);
    ASSERT(var!=-1);
    return gs_globalat(vm, var);
    GUARD_LEAVE
}

// The destination folder, into folder (PLAT_PATHSIZE).
static int CopyFolder(const gsObj &a, char *folder)
{
    GUARD_ENTER("CopyFolder")
    ASSERT(a.type==GS_STR);
    const char *text = a.type == GS_STR ? gso_text(a) : NULL;
    if (!text || !text[0]) {
        LogPrint(LOGC_ERR, "copy refused: no destination folder.\n");
        return 0;
    }
    if (!AppPathFits(text, "destination folder")) return 0;
    strcpy(folder, text);
    return 1;
    GUARD_LEAVE
}

// A part of a name made of dots and spaces only, two dots or more, climbs
// out of its folder (Windows drops the trailing ones).
static int CopyPartClimbs(const char *part, const char *end)
{
    GUARD_ENTER("CopyPartClimbs")
    int dots = 0;
    for (const char *c = part; c < end; c++) {
        if (*c == '.') dots++;
        else if (*c != ' ') return 0;
    }
    return dots >= 2;
    GUARD_LEAVE
}

// A name stays inside the destination: not empty, not rooted, no colon
// (drive or stream), no part that climbs. (In UTF-8 no byte of another
// character equals '\\', '/', ':' or '.'.)
static int CopyNameInside(const char *name)
{
    GUARD_ENTER("CopyNameInside")
    if (!name[0] || name[0] == '\\' || name[0] == '/') return 0;
    const char *part = name;
    for (const char *c = name;; c++) {
        if (*c == ':') return 0;
        if (*c && *c != '\\' && *c != '/') continue;
        if (CopyPartClimbs(part, c)) return 0;
        if (!*c) return 1;
        part = c + 1;
    }
    GUARD_LEAVE
}

// Whether the list of kept names (a table of strings, or null) has the name.
static int CopyKept(const gsObj *keep, const char *name)
{
    GUARD_ENTER("CopyKept")
    if (!keep || keep->type != GS_TAB) return 0;
    for (int i = 0; i < keep->size; i++) {
        const gsObj *kept = gso_tabelem(*keep, i);
        if (kept->type == GS_STR && gso_text(*kept) && _stricmp(gso_text(*kept), name) == 0) return 1;
    }
    return 0;
    GUARD_LEAVE
}

// Pair i of the list into item: a name and a weight, the name inside the
// destination, every path within MAX_PATH (AppPathJoin logs a refusal).
static int CopyItem(const gsObj &files, int i, const char *kit, const char *folder, cCopyItem *item)
{
    GUARD_ENTER("CopyItem")
    const gsObj *name = gso_tabelem(files, 2 * i);
    const gsObj *weight = gso_tabelem(files, 2 * i + 1);
    const char *text = name->type == GS_STR ? gso_text(*name) : NULL;
    if (!text || weight->type != GS_INT) {
        LogPrint(LOGC_ERR, "copy refused: entry %i of the list is not a file name and a weight.\n", i);
        return 0;
    }
    if (!CopyNameInside(text) || strlen(text) + sizeof SETUP_PARTSUFFIX > PLAT_PATHSIZE) {
        LogPrint(LOGC_ERR, "copy refused: %s is not a name inside the destination.\n", text);
        return 0;
    }
    strcpy(item->name, text);
    item->weight = weight->i;
    item->keep = 0;
    item->size = SETUP_UNCHECKED;
    item->crc = 0;
    item->state = 0;
    char part[PLAT_PATHSIZE], old[PLAT_PATHSIZE];
    snprintf(part, sizeof part, "%s" SETUP_PARTSUFFIX, text);
    snprintf(old, sizeof old, "%s" SETUP_OLDSUFFIX, text);
    return AppPathJoin(item->source, kit, text) && AppPathJoin(item->dest, folder, text) &&
           AppPathJoin(item->part, folder, part) && AppPathJoin(item->old, folder, old);
    GUARD_LEAVE
}

// One block: the job, its items, the copy buffer.
static cCopyJob *CopyJobAlloc(HWND hwnd, int count)
{
    GUARD_ENTER("CopyJobAlloc")
    size_t size = sizeof(cCopyJob) + sizeof(cCopyItem) * (size_t)count + SETUP_COPYPIECE;
    cCopyJob *job;
    if (hwnd) {
        job = (cCopyJob *)HeapAlloc(GetProcessHeap(), 0, size);
        if (!job) ERROREXIT("Out of memory");
        InterlockedIncrement(&s_heapjobs);
    } else {
        job = (cCopyJob *)MALLOC(size);
    }
    job->hwnd = hwnd;
    job->paint.passes = 0;
    job->paint.position = 0;   // the bar starts empty
    job->paint.changed = 0;
    job->paint.tick = 0;
    job->madefolders = 0;
    job->count = count;
    job->items = (cCopyItem *)(job + 1);
    job->buffer = (char *)(job->items + count);
    return job;
    GUARD_LEAVE
}

void CopyJobFree(cCopyJob *job)
{
    GUARD_ENTER("CopyJobFree")
    if (!job) return;
    if (!job->hwnd) {
        FREE(job);
        return;
    }
    HeapFree(GetProcessHeap(), 0, job);
    InterlockedDecrement(&s_heapjobs);
    GUARD_LEAVE
}

// --- The kit's list -----------------------------------------------------------------------------

// A text of the list read as a number in the base: 0 when it is not one.
static int SumNumber(const gsObj *value, int base, unsigned long long *out)
{
    GUARD_ENTER("SumNumber")
    const char *text = value->type == GS_STR ? gso_text(*value) : NULL;
    if (!text || !text[0]) return 0;
    char *end = NULL;
    *out = strtoull(text, &end, base);
    return *end == 0 && text[0] != '-';
    GUARD_LEAVE
}

// The item's size and CRC from the kit's list (triples of name, size and
// CRC). 0, with a line on LOGC_ERR, when the list is malformed or lacks it.
static int SumsFind(const gsObj &sums, cCopyItem *item)
{
    GUARD_ENTER("SumsFind")
    for (int i = 0; i + 2 < sums.size; i += 3) {
        const gsObj *name = gso_tabelem(sums, i);
        unsigned long long size, crc;
        if (name->type != GS_STR || !gso_text(*name) || !SumNumber(gso_tabelem(sums, i + 1), 10, &size) ||
            !SumNumber(gso_tabelem(sums, i + 2), 16, &crc) || crc > 0xFFFFFFFFull) {
            LogPrint(LOGC_ERR, "copy refused: entry %i of the kit's list is not a name, a size and a CRC.\n", i / 3);
            return 0;
        }
        if (_stricmp(gso_text(*name), item->name) != 0) continue;
        item->size = (LONGLONG)size;
        item->crc = (unsigned long)crc;
        return 1;
    }
    LogPrint(LOGC_ERR, "copy refused: %s is not in the kit's list.\n", item->name);
    return 0;
    GUARD_LEAVE
}

// The kit's file must be there with the listed size.
static int SumsSize(const cCopyItem *item)
{
    GUARD_ENTER("SumsSize")
    WCHAR wide[MAX_PATH];
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (plat_widen(item->source, wide, MAX_PATH) < 0 || !GetFileAttributesExW(wide, GetFileExInfoStandard, &data) ||
        (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
        return CopyFault(NULL, "open file failed.\n", item->name, "%s is missing from the setup kit.");
    LONGLONG size = ((LONGLONG)data.nFileSizeHigh << 32) | data.nFileSizeLow;
    if (size == item->size) return 1;
    char line[PLAT_PATHSIZE + 96];
    snprintf(line, sizeof line, "kit file %s has %lld bytes, the kit's list says %lld.\n", item->name,
             (long long)size, (long long)item->size);
    return CopyFault(NULL, line, item->name, "%s is damaged in the setup kit.");
    GUARD_LEAVE
}

// With a kit's list (a table), every item is in it and has its size.
static int SumsCheck(const gsObj *sums, cCopyItem *item)
{
    GUARD_ENTER("SumsCheck")
    if (!sums || sums->type != GS_TAB) return 1;
    return SumsFind(*sums, item) && SumsSize(item);
    GUARD_LEAVE
}

// Fills the job's folder and items; 0 at the first entry refused.
static int CopyJobFill(cCopyJob *job, const gsObj &path, const gsObj &files, const gsObj *keep,
                       const gsObj *sums)
{
    GUARD_ENTER("CopyJobFill")
    char kit[PLAT_PATHSIZE];
    if (!CopyFolder(path, job->folder) || !AppModuleFolder(kit)) return 0;
    for (int i = 0; i < job->count; i++) {
        if (!CopyItem(files, i, kit, job->folder, &job->items[i])) return 0;
        job->items[i].keep = CopyKept(keep, job->items[i].name);
    }
    for (int i = 0; i < job->count; i++)
        if (!SumsCheck(sums, &job->items[i])) return 0;
    return 1;
    GUARD_LEAVE
}

int CopyJobsOnHeap()
{
    return (int)InterlockedCompareExchange(&s_heapjobs, 0, 0);
}

cCopyJob *CopyJobNew(gsVM *vm, HWND hwnd)
{
    GUARD_ENTER("CopyJobNew")
    const gsObj *path = CopyGlobal(vm, "g_path");
    const gsObj *list = CopyGlobal(vm, "g_files");
    if (!path || !list) return NULL;
    const gsObj &a = *list;
    ASSERT(a.type==GS_TAB);
    if (a.type != GS_TAB) return NULL;
    cCopyJob *job = CopyJobAlloc(hwnd, a.size / 2);
    if (CopyJobFill(job, *path, a, gs_global(vm, "g_keep"), gs_global(vm, "g_sums"))) return job;
    CopyJobFree(job);
    if (!CopyFaultText()[0]) CopyNoteFault("The files cannot be copied to this folder.");
    return NULL;
    GUARD_LEAVE
}
