// The memory tracker.
#include "Debug/DebugMem.h"

#include <cinttypes>
#include <cstdint>
#include <cstdlib>
#include <cstring>

static const int MEM_BUCKETS = 256;
static const int MEM_CHAIN = 32;   // the names and the closing null

enum { MEM_KIND_MALLOC = 0, MEM_KIND_NEW = 1 };

struct MemRecord {
    void       *pointer;
    int         size;
    int         kind;
    int         line;
    const char *file;
    const char *function;
    const char *chain[MEM_CHAIN];
    MemRecord  *next;
};

static MemRecord **s_table = nullptr;

static int s_current = 0;
static int s_mallocbytes = 0;
static int s_newbytes = 0;
static int s_peak = 0;
static int s_malloccalls = 0;
static int s_freecalls = 0;
static int s_newcalls = 0;
static int s_deletecalls = 0;

static bool MemTracking() { return g_debugon && s_table; }

static int MemBucket(const void *pointer)
{
    return static_cast<int>(reinterpret_cast<uintptr_t>(pointer) & 0xFFu);
}

static int MemSizeOf(void *block) { return static_cast<int>(plat_block_size(block)); }

static void MemAddBytes(int delta, int *kindbytes)
{
    s_current += delta;
    *kindbytes += delta;
    if (s_current > s_peak) s_peak = s_current;
}

// `where` and `whereline` name the location of the out-of-memory exit of the
// tracked function that records the block.
static void MemRecordBlock(void *pointer, int size, int kind, const char *file, int line, const char *function,
                           const char *where, int whereline)
{
    MemRecord *rec = static_cast<MemRecord *>(std::malloc(sizeof(MemRecord)));
    if (!rec) DebugErrorExit("Out of memory", where, whereline, DEBUG_MEM_SOURCE);
    rec->pointer = pointer;
    rec->size = size;
    rec->kind = kind;
    rec->line = line;
    rec->file = file;
    rec->function = function;
    // The guard chain, innermost first; from a deeper stack its outermost names.
    int depth;
    const char *const *names = GuardNames(&depth);
    int n = depth < MEM_CHAIN - 1 ? depth : MEM_CHAIN - 1;
    for (int i = 0; i < n; i++) rec->chain[i] = names[n - 1 - i];
    rec->chain[n] = nullptr;
    MemRecord *&head = s_table[MemBucket(pointer)];
    rec->next = head;
    head = rec;
}

static MemRecord **MemFindLink(const void *pointer)
{
    MemRecord **link = &s_table[MemBucket(pointer)];
    while (*link && (*link)->pointer != pointer) link = &(*link)->next;
    return link;
}

// The record of a block being released, found before the block is touched:
// null after logging a block the tracker does not know (released before, or
// never tracked), which the caller must then leave alone.
static MemRecord **MemFindForRelease(const void *pointer, const char *file, int line, const char *function)
{
    MemRecord **link = MemFindLink(pointer);
    if (*link) return link;
    LogPrint(LOGC_SYS, "Releasing unregistered (or released) pointer [%s; %i; %s]\n", function, line, file);
    return nullptr;
}

// Removes a found record, shared by Realloc, Free and DelHelper; a size or
// kind other than recorded is logged first.
static void MemUnlinkRecord(MemRecord **link, int size, const char *file, int line, const char *function, int kind)
{
    MemRecord *rec = *link;
    if (rec->size != size || rec->kind != kind) {
        LogPrint(LOGC_SYS,
                 "Releasing pointer that don't match:   THIS: [%s; %d; %s] size=%d, mode=%d   "
                 "TRACK:[%s; %d; %s] size=%d, mode=%d\n",
                 function, line, file, size, kind, rec->function, rec->line, rec->file, rec->size, rec->kind);
    }
    *link = rec->next;
    std::free(rec);
}

// Frees every record and the table itself.
static void MemFreeTable(MemRecord **table)
{
    for (int b = 0; b < MEM_BUCKETS; b++) {
        for (MemRecord *rec = table[b]; rec;) {
            MemRecord *next = rec->next;
            std::free(rec);
            rec = next;
        }
    }
    std::free(static_cast<void *>(table));
}

void MemInit()
{
    if (g_debugon) return;
    MemRecord **table = static_cast<MemRecord **>(std::calloc(MEM_BUCKETS, sizeof(MemRecord *)));
    if (!table) return;   // no tracking then
    // A second start without MemDone between forgets the old table.
    if (s_table) MemFreeTable(s_table);
    s_table = table;
    s_current = s_mallocbytes = s_newbytes = s_peak = 0;
    s_malloccalls = s_freecalls = s_newcalls = s_deletecalls = 0;
}

void MemDone()
{
    if (!MemTracking()) return;
    MemFreeTable(s_table);
    s_table = nullptr;
}

char *MemStrDup(const char *text, const char *file, int line, const char *function)
{
    if (!text) return NULL;
    size_t size = strlen(text) + 1;
    char *copy = (char *)Malloc(size, file, line, function);
    memcpy(copy, text, size);
    return copy;
}

void *Malloc(size_t size, const char *file, int line, const char *function)
{
    void *block = std::malloc(size);
    if (!block) DebugErrorExit("Out of memory", "Malloc", 201, DEBUG_MEM_SOURCE);
    if (MemTracking()) {
        int bytes = MemSizeOf(block);
        MemRecordBlock(block, bytes, MEM_KIND_MALLOC, file, line, function, "Malloc", 201);
        MemAddBytes(bytes, &s_mallocbytes);
        s_malloccalls++;
    }
    return block;
}

// Size 0 is a release. A block the tracker does not know is left alone
// (see DebugMem.h): the result is a fresh block, counted as a Malloc call.
void *Realloc(void *block, size_t size, const char *file, int line, const char *function)
{
    if (size == 0) {
        if (block) Free(block, file, line, function);
        return nullptr;
    }
    const bool tracking = MemTracking();
    MemRecord **link = nullptr;
    if (block && tracking) {
        link = MemFindForRelease(block, file, line, function);
        if (!link) block = nullptr;
    }
    const int oldbytes = block ? MemSizeOf(block) : 0;
    void *grown = std::realloc(block, size);
    if (!grown) DebugErrorExit("Out of memory", "Realloc", 258, DEBUG_MEM_SOURCE);
    if (tracking) {
        if (link) MemUnlinkRecord(link, oldbytes, file, line, function, MEM_KIND_MALLOC);
        else s_malloccalls++;
        int newbytes = MemSizeOf(grown);
        MemRecordBlock(grown, newbytes, MEM_KIND_MALLOC, file, line, function, "Realloc", 258);
        MemAddBytes(newbytes - oldbytes, &s_mallocbytes);
    }
    return grown;
}

void Free(void *block, const char *file, int line, const char *function)
{
    if (!block) {
        LogPrint(LOGC_SYS, "Free NULL pointer [%s; %d; %s]\n", function, line, file);
        GuardLogStack();
        return;
    }
    const bool tracking = MemTracking();
    if (!plat_can_write(block, 1) || (tracking && !plat_can_read(block, 1)))
        DebugErrorExit("Free inaccesible pointer", "Free", 294, DEBUG_MEM_SOURCE);
    if (tracking) {
        s_freecalls++;
        MemRecord **link = MemFindForRelease(block, file, line, function);
        if (!link) return;
        int bytes = MemSizeOf(block);
        MemUnlinkRecord(link, bytes, file, line, function, MEM_KIND_MALLOC);
        MemAddBytes(-bytes, &s_mallocbytes);
    }
    std::free(block);
}

void NewHelper(void *block, const char *file, int line, const char *function)
{
    // A null block would be constructed into, so it ends the run even while
    // nothing is tracked.
    if (!block) DebugErrorExit("Out of memory", "NewHelper", 466, DEBUG_MEM_SOURCE);
    if (!MemTracking()) return;
    int bytes = MemSizeOf(block);
    MemRecordBlock(block, bytes, MEM_KIND_NEW, file, line, function, "NewHelper", 466);
    MemAddBytes(bytes, &s_newbytes);
    s_newcalls++;
}

int DelHelper(void *block, const char *file, int line, const char *function)
{
    if (!MemTracking()) return block != nullptr;
    if (!block) {
        LogPrint(LOGC_SYS, "Delete NULL pointer [%s; %d; %s]\n", function, line, file);
        return 0;
    }
    if (!plat_can_read(block, 1) || !plat_can_write(block, 1))
        DebugErrorExit("Delete inaccesible pointer", "DelHelper", 502, DEBUG_MEM_SOURCE);
    s_deletecalls++;
    MemRecord **link = MemFindForRelease(block, file, line, function);
    if (!link) return 0;
    int bytes = MemSizeOf(block);
    MemUnlinkRecord(link, bytes, file, line, function, MEM_KIND_NEW);
    MemAddBytes(-bytes, &s_newbytes);
    return 1;
}

int MemKnowsBlock(const void *block)
{
    if (!MemTracking()) return -1;
    return *MemFindLink(block) != nullptr;
}

MemStats MemGetStats()
{
    MemStats stats;
    stats.current = s_current;
    stats.mallocbytes = s_mallocbytes;
    stats.newbytes = s_newbytes;
    stats.peak = s_peak;
    stats.malloccalls = s_malloccalls;
    stats.freecalls = s_freecalls;
    stats.newcalls = s_newcalls;
    stats.deletecalls = s_deletecalls;
    stats.blocks = 0;
    if (s_table) {
        for (int b = 0; b < MEM_BUCKETS; b++)
            for (const MemRecord *rec = s_table[b]; rec; rec = rec->next) stats.blocks++;
    }
    return stats;
}

// --- The report -----------------------------------------------------------------------

static const char MEM_DASHES[] = "----------------------------------------------------------------------\n";
static_assert(sizeof MEM_DASHES == 72, "70 dashes and a line feed");

static int MemReportOrder(const void *a, const void *b)
{
    const MemRecord *x = *static_cast<const MemRecord *const *>(a);
    const MemRecord *y = *static_cast<const MemRecord *const *>(b);
    int c = strcmp(x->function ? x->function : "", y->function ? y->function : "");
    if (c) return c;
    return (x->size > y->size) - (x->size < y->size);
}

// One row of the block list. Reading the block may fault, hence the guard.
static void MemReportRow(int number, const MemRecord *rec)
{
    GUARD_ENTER("DANGER")
    char content[16];
    memset(content, '.', 15);
    content[15] = '\0';
    int n = rec->size < 15 ? rec->size : 15;
    if (n > 0 && plat_can_read(rec->pointer, (size_t)n)) {
        const char *bytes = static_cast<const char *>(rec->pointer);
        for (int i = 0; i < n; i++) {
            content[i] = bytes[i];
            if (!bytes[i]) break;
        }
    }
    LogPrint(LOGC_DBG, "%4d  %c  %08" PRIxPTR " %8x %12d %20s %8d %40s %16s ", number,
             rec->kind == MEM_KIND_NEW ? '*' : ' ', reinterpret_cast<uintptr_t>(rec->pointer), -1, rec->size,
             rec->function, rec->line, rec->file, content);
    for (int i = 0; i < MEM_CHAIN && rec->chain[i]; i++) LogPrint(LOGC_DBG, "%s < ", rec->chain[i]);
    LogPrint(LOGC_DBG, "\n");
    GUARD_LEAVE
}

void MemReport(int withlist)
{
    if (!MemTracking()) return;
    int count = 0;
    for (int b = 0; b < MEM_BUCKETS; b++)
        for (const MemRecord *rec = s_table[b]; rec; rec = rec->next) count++;

    LogPrint(LOGC_DBG, "%s", MEM_DASHES);
    LogPrint(LOGC_DBG, "MEMORY REPORT  (%i Kb used)\n", s_peak / 1024);

    if (withlist && count > 0) {
        const MemRecord **list = static_cast<const MemRecord **>(std::malloc(sizeof(MemRecord *) * (size_t)count));
        if (list) {
            int k = 0;
            for (int b = 0; b < MEM_BUCKETS; b++)
                for (const MemRecord *rec = s_table[b]; rec; rec = rec->next) list[k++] = rec;
            qsort(static_cast<void *>(list), (size_t)count, sizeof *list, MemReportOrder);

            LogPrint(LOGC_DBG, "There are %d memory blocks registered.\n", count);
            LogPrint(LOGC_DBG, "%s", MEM_DASHES);
            LogPrint(LOGC_DBG, "%4s NEW %8s %8s %12s %20s %8s %40s %16s\n", "NO", "ADDR", "ID", "SIZE", "FUNC", "LINE",
                     "FILE", "CONTENT");
            for (int i = 0; i < count; i++) MemReportRow(i + 1, list[i]);
            std::free(static_cast<void *>(list));

            LogPrint(LOGC_DBG, "%s", MEM_DASHES);
            LogPrint(LOGC_DBG, "size             = %d = %d (malloc) + %d (new)\n", s_current, s_mallocbytes, s_newbytes);
            LogPrint(LOGC_DBG, "calls            = %d (malloc) / %d (free)\n", s_malloccalls, s_freecalls);
            LogPrint(LOGC_DBG, "calls            = %d (new) / %d (delete)\n", s_newcalls, s_deletecalls);
        }
    }
    if (count > 0) {
        LogPrint(LOGC_DBG, "%s", MEM_DASHES);
        LogPrint(LOGC_SYS, "%-8i                                      MEMORY LEAKS DETECTED :(\n", count);
    }
    LogPrint(LOGC_DBG, "%s", MEM_DASHES);
}
