// The memory tracker.
//
// The tracker's own data comes from the plain runtime allocator and is never
// tracked itself:
// - the table: buckets of block records, each a list with the newest record
//   first, the bucket chosen by MemBucket (DebugMem.h); it starts with
//   2^MEM_FIRSTBITS buckets and doubles whenever the records outnumber the
//   buckets, so that a release finds its record after a step or two however
//   many blocks are live (a walk down a long list misses the cache at every
//   record);
// - the block records and the interned chains, carved from slabs of a pool
//   each; a released record is kept for the next one, and all slabs go back
//   to the runtime when the tracker stops (MemDone) or starts again;
// - the interned chains: every guard chain that a record refers to exists
//   once, as its innermost name and a link to the chain of its caller, so a
//   record takes its chain as one pointer. Each thread remembers the chain of
//   every depth of its own guard stack, and an allocation interns only the
//   names pushed since that thread's previous allocation at a lower depth
//   (GuardNamesKept), instead of copying the whole stack each time.
#include "Debug/DebugMem.h"

#include <cinttypes>
#include <cstdint>
#include <cstdlib>
#include <cstring>

static const int MEM_FIRSTBITS = 8;   // the table's first size: 2^MEM_FIRSTBITS buckets
// The table grows no further: 2^24 buckets (of 8 bytes) on 64-bit systems,
// 2^22 (of 4) on 32-bit ones.
static const int MEM_MAXBITS = sizeof(void *) == 8 ? 24 : 22;
static const int MEM_CHAIN = 32;   // a chain holds at most MEM_CHAIN - 1 names
// The runtime's block alignment: 16 bytes on 64-bit systems, 8 on 32-bit
// Windows. Address bits below it are the same for every block.
static const int MEM_ALIGN_BITS = sizeof(void *) == 8 ? 4 : 3;

enum { MEM_KIND_MALLOC = 0, MEM_KIND_NEW = 1 };

// A guard chain: its innermost name and the chain of the names outside it.
struct MemChain {
    const char     *name;
    const MemChain *outer;   // null after the outermost name
    MemChain       *next;    // next chain in the same intern bucket
};

struct MemRecord {
    void           *pointer;
    int             size;
    int             kind;
    int             line;
    unsigned        serial;   // allocation order, the report's last sort key
    const char     *file;
    const char     *function;
    const MemChain *chain;    // the guard chain at allocation; null when empty
    MemRecord      *next;     // next record in the same bucket
};

// --- Pools of fixed-size items -----------------------------------------------------------

struct MemSlab {
    MemSlab *next;
};

struct MemPool {
    size_t   itemsize;
    void    *released;   // list of released items, linked through their first word
    MemSlab *slabs;
    char    *unused;     // the part of the newest slab no item took yet
    int      left;       // items that still fit there
};

static const int MEM_SLAB_ITEMS = 256;
// Items start this far into a slab, so that they keep the runtime's alignment.
static const size_t MEM_SLAB_HEAD = (sizeof(MemSlab) + alignof(std::max_align_t) - 1) / alignof(std::max_align_t) *
                                    alignof(std::max_align_t);

// An item of the pool; null when the runtime has no memory left.
static void *MemPoolTake(MemPool *pool)
{
    if (void *item = pool->released) {
        pool->released = *static_cast<void **>(item);
        return item;
    }
    if (pool->left == 0) {
        MemSlab *slab = static_cast<MemSlab *>(std::malloc(MEM_SLAB_HEAD + pool->itemsize * MEM_SLAB_ITEMS));
        if (!slab) return nullptr;
        slab->next = pool->slabs;
        pool->slabs = slab;
        pool->unused = reinterpret_cast<char *>(slab) + MEM_SLAB_HEAD;
        pool->left = MEM_SLAB_ITEMS;
    }
    void *item = pool->unused;
    pool->unused += pool->itemsize;
    pool->left--;
    return item;
}

static void MemPoolGive(MemPool *pool, void *item)
{
    *static_cast<void **>(item) = pool->released;
    pool->released = item;
}

// Every item of the pool goes at once.
static void MemPoolDrop(MemPool *pool)
{
    for (MemSlab *slab = pool->slabs; slab;) {
        MemSlab *next = slab->next;
        std::free(slab);
        slab = next;
    }
    pool->released = nullptr;
    pool->slabs = nullptr;
    pool->unused = nullptr;
    pool->left = 0;
}

// --- State ---------------------------------------------------------------------------------

static MemRecord **s_table = nullptr;
static int s_tablebits = MEM_FIRSTBITS;   // the table has 2^s_tablebits buckets
static int s_tableshift = 0;              // the hash's shift to its top s_tablebits bits
static unsigned s_tablerecords = 0;       // records in the table
static unsigned s_tablegrowat = 0;        // the record count above which the table doubles
static MemPool s_records = {sizeof(MemRecord), nullptr, nullptr, nullptr, 0};
static MemPool s_chainpool = {sizeof(MemChain), nullptr, nullptr, nullptr, 0};

static MemChain **s_chains = nullptr;   // the intern table of the chains
static unsigned s_chainmask = 0;         // its bucket count - 1 (a power of two)
static unsigned s_chaincount = 0;
static unsigned s_chaingen = 1;          // changes whenever every chain is dropped

// The chains of one thread's guard stack, by depth: nodes[i] is the chain of
// names 0..i. Valid while `gen` is s_chaingen, for the names GuardNamesKept
// reports kept; above them a chain of the stack as it was, still interned.
struct MemChainCache {
    unsigned        gen;
    const MemChain *nodes[MEM_CHAIN - 1];
};
static thread_local MemChainCache t_chaincache;

static unsigned s_serial = 0;
static int s_current = 0;
static int s_mallocbytes = 0;
static int s_newbytes = 0;
static int s_peak = 0;
static int s_malloccalls = 0;
static int s_freecalls = 0;
static int s_newcalls = 0;
static int s_deletecalls = 0;

static bool MemTracking() { return g_debugon && s_table; }

// Fibonacci hashing: the top bits of the product (shifted down by `shift`)
// depend on every bit of the address above the alignment, so blocks of any
// size and spacing spread over all buckets.
static unsigned MemBucket(const void *pointer, int shift)
{
    const uintptr_t bits = reinterpret_cast<uintptr_t>(pointer) >> MEM_ALIGN_BITS;
    if (sizeof(uintptr_t) == 8) return static_cast<unsigned>(static_cast<uint64_t>(bits) * 0x9E3779B97F4A7C15ull >> shift);
    return static_cast<uint32_t>(bits) * 0x9E3779B9u >> shift;
}

static unsigned MemBucketCount() { return 1u << s_tablebits; }

// A table of 2^bits buckets: its shift and when it doubles.
static void MemTableSize(int bits)
{
    s_tablebits = bits;
    s_tableshift = static_cast<int>(sizeof(uintptr_t) * 8) - bits;
    s_tablegrowat = bits < MEM_MAXBITS ? 1u << bits : ~0u;
}

// Doubles the table; on failure the old one stays (longer lists).
static void MemTableGrow()
{
    const int bits = s_tablebits + 1;
    const int shift = s_tableshift - 1;
    MemRecord **grown = static_cast<MemRecord **>(std::calloc(size_t(1) << bits, sizeof(MemRecord *)));
    if (!grown) return;
    for (unsigned b = 0; b < MemBucketCount(); b++) {
        for (MemRecord *rec = s_table[b]; rec;) {
            MemRecord *next = rec->next;
            MemRecord *&head = grown[MemBucket(rec->pointer, shift)];
            rec->next = head;
            head = rec;
            rec = next;
        }
    }
    std::free(static_cast<void *>(s_table));
    s_table = grown;
    MemTableSize(bits);
}

static int MemSizeOf(void *block) { return static_cast<int>(plat_block_size(block)); }

static void MemAddBytes(int delta, int *kindbytes)
{
    s_current += delta;
    *kindbytes += delta;
    if (s_current > s_peak) s_peak = s_current;
}

// --- Interned chains ---------------------------------------------------------------------

static unsigned MemChainHash(const MemChain *outer, const char *name)
{
    const uintptr_t bits = reinterpret_cast<uintptr_t>(outer) * 31u + reinterpret_cast<uintptr_t>(name);
    return static_cast<unsigned>((bits >> 3) ^ (bits >> 17));
}

// Doubles the intern table; on failure the old one stays (longer lists).
static void MemChainsGrow()
{
    const unsigned count = s_chains ? (s_chainmask + 1) * 2 : 256;
    MemChain **grown = static_cast<MemChain **>(std::calloc(count, sizeof(MemChain *)));
    if (!grown) return;
    if (s_chains) {
        for (unsigned b = 0; b <= s_chainmask; b++) {
            for (MemChain *c = s_chains[b]; c;) {
                MemChain *next = c->next;
                MemChain *&head = grown[MemChainHash(c->outer, c->name) & (count - 1)];
                c->next = head;
                head = c;
                c = next;
            }
        }
        std::free(static_cast<void *>(s_chains));
    }
    s_chains = grown;
    s_chainmask = count - 1;
}

// The one chain of `name` inside `outer`; null when memory runs out.
static const MemChain *MemIntern(const MemChain *outer, const char *name)
{
    if (!s_chains || s_chaincount > s_chainmask) MemChainsGrow();
    if (!s_chains) return nullptr;
    MemChain **head = &s_chains[MemChainHash(outer, name) & s_chainmask];
    for (MemChain *c = *head; c; c = c->next)
        if (c->outer == outer && c->name == name) return c;
    MemChain *chain = static_cast<MemChain *>(MemPoolTake(&s_chainpool));
    if (!chain) return nullptr;
    chain->name = name;
    chain->outer = outer;
    chain->next = *head;
    *head = chain;
    s_chaincount++;
    return chain;
}

static void MemChainsDrop()
{
    MemPoolDrop(&s_chainpool);
    std::free(static_cast<void *>(s_chains));
    s_chains = nullptr;
    s_chainmask = s_chaincount = 0;
    if (++s_chaingen == 0) s_chaingen = 1;   // 0 is no thread's cache
}

// Brings the calling thread's cache of chains up to date from depth `kept`
// to `n`; 0 when memory runs out. Out of line: an allocation whose stack
// stayed in place needs none of it.
static __attribute__((noinline)) int MemInternNames(MemChainCache &cache, const char *const *names, int kept, int n)
{
    for (int i = kept; i < n; i++) {
        // A name pushed again where it was before (a loop calling the same
        // functions) finds its chain still in the cache.
        const MemChain *outer = i ? cache.nodes[i - 1] : nullptr;
        const MemChain *node = cache.nodes[i];
        if (node && node->name == names[i] && node->outer == outer) continue;
        node = MemIntern(outer, names[i]);
        if (!node) {
            cache.gen = 0;   // the names above i are not interned
            return 0;
        }
        cache.nodes[i] = node;
    }
    return 1;
}

// The calling thread's guard chain as a record keeps it: its outermost
// MEM_CHAIN - 1 names, the deepest of them innermost. 0 when memory runs out.
static int MemCurrentChain(const MemChain **chain)
{
    int depth, kept;
    const char *const *names = GuardNamesKept(&depth, &kept);
    const int n = depth < MEM_CHAIN - 1 ? depth : MEM_CHAIN - 1;
    MemChainCache &cache = t_chaincache;
    if (cache.gen != s_chaingen) {
        cache.gen = s_chaingen;
        for (const MemChain *&node : cache.nodes) node = nullptr;   // dropped with their pool
        kept = 0;
    }
    if (kept < n && !MemInternNames(cache, names, kept, n)) return 0;
    *chain = n ? cache.nodes[n - 1] : nullptr;
    return 1;
}

// --- Records -------------------------------------------------------------------------------

// `where` and `whereline` name the location of the out-of-memory exit of the
// tracked function that records the block.
static void MemRecordBlock(void *pointer, int size, int kind, const char *file, int line, const char *function,
                           const char *where, int whereline)
{
    const MemChain *chain = nullptr;
    MemRecord *rec = static_cast<MemRecord *>(MemPoolTake(&s_records));
    if (!rec || !MemCurrentChain(&chain)) {
        if (rec) MemPoolGive(&s_records, rec);
        DebugErrorExit("Out of memory", where, whereline, DEBUG_MEM_SOURCE);
    }
    rec->pointer = pointer;
    rec->size = size;
    rec->kind = kind;
    rec->line = line;
    rec->serial = s_serial++;
    rec->file = file;
    rec->function = function;
    rec->chain = chain;
    MemRecord *&head = s_table[MemBucket(pointer, s_tableshift)];
    rec->next = head;
    head = rec;
    if (++s_tablerecords > s_tablegrowat) MemTableGrow();
}

static MemRecord **MemFindLink(const void *pointer)
{
    MemRecord **link = &s_table[MemBucket(pointer, s_tableshift)];
    while (*link && (*link)->pointer != pointer) link = &(*link)->next;
    return link;
}

static void MemLogUnregistered(const char *file, int line, const char *function)
{
    LogPrint(LOGC_SYS, "Releasing unregistered (or released) pointer [%s; %i; %s]\n", function, line, file);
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
    s_tablerecords--;
    MemPoolGive(&s_records, rec);
}

// Forgets every record and chain and the table itself.
static void MemDropAll()
{
    MemPoolDrop(&s_records);
    MemChainsDrop();
    std::free(static_cast<void *>(s_table));
    s_table = nullptr;
    MemTableSize(MEM_FIRSTBITS);
    s_tablerecords = 0;
}

void MemInit()
{
    if (g_debugon) return;
    MemRecord **table = static_cast<MemRecord **>(std::calloc(size_t(1) << MEM_FIRSTBITS, sizeof(MemRecord *)));
    if (!table) return;   // no tracking then
    // A second start without MemDone between forgets the old table.
    if (s_table) MemDropAll();
    s_table = table;
    MemTableSize(MEM_FIRSTBITS);
    s_tablerecords = 0;
    s_serial = 0;
    s_current = s_mallocbytes = s_newbytes = s_peak = 0;
    s_malloccalls = s_freecalls = s_newcalls = s_deletecalls = 0;
}

void MemDone()
{
    if (!MemTracking()) return;
    MemDropAll();
}

int MemTracks() { return MemTracking(); }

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
        link = MemFindLink(block);
        if (!*link) {
            MemLogUnregistered(file, line, function);
            link = nullptr;
            block = nullptr;
        }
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
    if (!MemTracking()) {
        if (!plat_can_write(block, 1)) DebugErrorExit("Free inaccesible pointer", "Free", 294, DEBUG_MEM_SOURCE);
        std::free(block);
        return;
    }
    // A block with a record is one the runtime handed out and nobody released
    // through the tracker since: it can be read and written without asking.
    // Only a pointer the tracker does not know is probed.
    MemRecord **link = MemFindLink(block);
    if (!*link && (!plat_can_write(block, 1) || !plat_can_read(block, 1)))
        DebugErrorExit("Free inaccesible pointer", "Free", 294, DEBUG_MEM_SOURCE);
    s_freecalls++;
    if (!*link) {
        MemLogUnregistered(file, line, function);
        return;
    }
    int bytes = MemSizeOf(block);
    MemUnlinkRecord(link, bytes, file, line, function, MEM_KIND_MALLOC);
    MemAddBytes(-bytes, &s_mallocbytes);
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
    // As in Free: only a pointer without a record is probed.
    MemRecord **link = MemFindLink(block);
    if (!*link && (!plat_can_read(block, 1) || !plat_can_write(block, 1)))
        DebugErrorExit("Delete inaccesible pointer", "DelHelper", 502, DEBUG_MEM_SOURCE);
    s_deletecalls++;
    if (!*link) {
        MemLogUnregistered(file, line, function);
        return 0;
    }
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
    stats.longest = 0;
    if (s_table) {
        for (unsigned b = 0; b < MemBucketCount(); b++) {
            int length = 0;
            for (const MemRecord *rec = s_table[b]; rec; rec = rec->next) length++;
            stats.blocks += length;
            if (length > stats.longest) stats.longest = length;
        }
    }
    return stats;
}

// --- The report -----------------------------------------------------------------------

static const char MEM_DASHES[] = "----------------------------------------------------------------------\n";
static_assert(sizeof MEM_DASHES == 72, "70 dashes and a line feed");

// The list's order: function name (bytes, case-sensitive), then size, then
// allocation order, which keeps rows of equal function and size in the same
// order from run to run whatever addresses the blocks got.
static int MemReportOrder(const void *a, const void *b)
{
    const MemRecord *x = *static_cast<const MemRecord *const *>(a);
    const MemRecord *y = *static_cast<const MemRecord *const *>(b);
    int c = strcmp(x->function ? x->function : "", y->function ? y->function : "");
    if (c) return c;
    if (x->size != y->size) return x->size < y->size ? -1 : 1;
    return (x->serial > y->serial) - (x->serial < y->serial);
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
    for (const MemChain *c = rec->chain; c && c->name; c = c->outer) LogPrint(LOGC_DBG, "%s < ", c->name);
    LogPrint(LOGC_DBG, "\n");
    GUARD_LEAVE
}

void MemReport(int withlist)
{
    if (!MemTracking()) return;
    int count = 0;
    for (unsigned b = 0; b < MemBucketCount(); b++)
        for (const MemRecord *rec = s_table[b]; rec; rec = rec->next) count++;

    LogPrint(LOGC_DBG, "%s", MEM_DASHES);
    LogPrint(LOGC_DBG, "MEMORY REPORT  (%i Kb used)\n", s_peak / 1024);

    if (withlist && count > 0) {
        const MemRecord **list = static_cast<const MemRecord **>(std::malloc(sizeof(MemRecord *) * (size_t)count));
        if (list) {
            int k = 0;
            for (unsigned b = 0; b < MemBucketCount(); b++)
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
