// The memory tracker: counting, release checks, the report, error exits.
#include "DebugTestUtil.h"

#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/mman.h>
#endif

// Out-of-memory tests need the allocator to answer a huge request with null
// instead of ending the process.
extern "C" const char *__asan_default_options() { return "allocator_may_return_null=1"; }

namespace {

// Fixture with a fresh tracker and tracking turned on.
class MemTest : public DebugTest {
protected:
    MemTest() : DebugTest("t_debugmem.log") {}
    void SetUp() override
    {
        DebugTest::SetUp();
        OpenSys();
        // Runs before g_debugon is set, because MemInit does nothing while debugging is on (see
        // MemInitDoesNothingWhileDebuggingIsOn).
        MemInit();
        g_debugon = 1;
    }
};

// The separator line that the report prints between its sections.
const char *const DASHES = "----------------------------------------------------------------------\n";

// A plain object for NEW and DEL; ContentColumn overwrites its zeroed array with known bytes.
struct Tracked {
    int value[6];
    Tracked() { memset(value, 0, sizeof value); }
};

// Its constructor throws int 7, so a tracked NEW fails after the memory was already obtained.
struct Throwing {
    Throwing() { throw 7; }
};

// The usable size of a block, which can exceed the size requested. The tracker counts this size,
// so the expected totals are built from it.
int Bytes(void *p) { return static_cast<int>(plat_block_size(p)); }

// One page that the process can neither read nor write, or only read.
struct Page {
    // A 4096-byte page with no access, or with read access only. p is null if mapping fails, which
    // the test ASSERTs against.
    explicit Page(bool readable)
    {
#ifdef _WIN32
        p = VirtualAlloc(nullptr, 4096, MEM_COMMIT | MEM_RESERVE, readable ? PAGE_READONLY : PAGE_NOACCESS);
#else
        p = mmap(nullptr, 4096, readable ? PROT_READ : PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (p == MAP_FAILED) p = nullptr;
#endif
    }
    // Releases the page only if the mapping succeeded.
    ~Page()
    {
#ifdef _WIN32
        if (p) VirtualFree(p, 0, MEM_RELEASE);
#else
        if (p) munmap(p, 4096);
#endif
    }
    void *p;
};

// Allocates with file "alloc.cpp" and a function name and line chosen by the caller, so report
// rows can be told apart by their line column.
void *AllocIn(const char *fn, size_t size, int line)
{
    return Malloc(size, "alloc.cpp", line, fn);
}

// Set on the same line as the MALLOC call, so the report test knows the line the tracker records.
int g_leakline = 0;
void *LeakMaker(size_t size)
{
    // The guard pushes the function name. The report shows this block's chain as "LeakMaker <
    // LeakOuter < ", innermost first.
    GUARD_ENTER("LeakMaker")
    g_leakline = __LINE__; void *p = MALLOC(size);
    return p;
    GUARD_LEAVE
}

void *LeakOuter(size_t size)
{
    GUARD_ENTER("LeakOuter")
    return LeakMaker(size);
    GUARD_LEAVE
}

// Set on the same line as FREE(nullptr), for the expected log text.
int g_freeline = 0;
void FreeNull()
{
    GUARD_ENTER("FreeNull")
    g_freeline = __LINE__; FREE(nullptr);
    GUARD_LEAVE
}

// Gives the null FREE a chain two names deep; the log prints it as "FreeNull < FreeNullOuter".
void FreeNullOuter()
{
    GUARD_ENTER("FreeNullOuter")
    FreeNull();
    GUARD_LEAVE
}

// Expected text of an error exit: the message, then where it happened in DEBUG_MEM_SOURCE.
std::string ErrorExitText(const char *message, const char *where, int line)
{
    return DtFormat("ERROREXIT: %s\n[%s; %d; %s]\n", message, where, line, DEBUG_MEM_SOURCE);
}

// Error exits surface here as a cDebugGuardCatchDummy exception. Throws tells whether one was
// thrown; any other exception passes through.
template <class F>
bool Throws(F f)
{
    try {
        f();
    } catch (cDebugGuardCatchDummy &) {
        return true;
    }
    return false;
}

}  // namespace

// With tracking off nothing is counted or logged. This includes DelHelper(nullptr), which logs
// while tracking is on.
TEST_F(MemTest, NothingIsTrackedWhileDebuggingIsOff)
{
    g_debugon = 0;
    void *p = Malloc(32, "f.cpp", 1, "Off");
    p = Realloc(p, 64, "f.cpp", 2, "Off");
    Free(p, "f.cpp", 3, "Off");
    Tracked *t = NEW Tracked;
    DEL(t);
    DelHelper(nullptr, "f.cpp", 4, "Off");
    g_debugon = 1;
    MemStats s = MemGetStats();
    EXPECT_EQ(s.malloccalls + s.freecalls + s.newcalls + s.deletecalls + s.blocks + s.current + s.peak, 0);
    EXPECT_EQ(Log(), "");
}

// After MemDone there is no table: calls pass through, and the report prints nothing at all.
TEST_F(MemTest, NothingIsTrackedBeforeMemInit)
{
    MemDone();
    void *p = Malloc(32, "f.cpp", 1, "NoTable");
    Free(p, "f.cpp", 2, "NoTable");
    MemReport(1);
    EXPECT_EQ(MemGetStats().blocks, 0);
    EXPECT_EQ(Log(), "");
}

// The block allocated before the second MemInit is still tracked afterwards.
TEST_F(MemTest, MemInitDoesNothingWhileDebuggingIsOn)
{
    void *p = Malloc(10, "f.cpp", 1, "Kept");
    MemInit();
    EXPECT_EQ(MemGetStats().blocks, 1);
    Free(p, "f.cpp", 2, "Kept");
}

// current and mallocbytes both equal the sum of the usable sizes. Freeing brings them back to 0,
// while peak keeps its highest value.
TEST_F(MemTest, MallocAndFreeAreCounted)
{
    void *a = Malloc(100, "f.cpp", 1, "Counted");
    void *b = Malloc(1, "f.cpp", 2, "Counted");
    const int size = Bytes(a) + Bytes(b);
    EXPECT_GE(Bytes(a), 100);
    MemStats s = MemGetStats();
    EXPECT_EQ(s.malloccalls, 2);
    EXPECT_EQ(s.blocks, 2);
    EXPECT_EQ(s.current, size);
    EXPECT_EQ(s.mallocbytes, size);
    EXPECT_EQ(s.newbytes, 0);
    EXPECT_EQ(s.peak, size);
    Free(a, "f.cpp", 3, "Counted");
    Free(b, "f.cpp", 4, "Counted");
    s = MemGetStats();
    EXPECT_EQ(s.freecalls, 2);
    EXPECT_EQ(s.blocks, 0);
    EXPECT_EQ(s.current, 0);
    EXPECT_EQ(s.mallocbytes, 0);
    EXPECT_EQ(s.peak, size);
    EXPECT_EQ(Log(), "");
}

// A Realloc of null counts as one malloc call. Growing a block keeps its bytes and adds no call,
// and the totals follow the new usable size.
TEST_F(MemTest, ReallocOfNullCountsAsOneMalloc)
{
    void *p = Realloc(nullptr, 16, "f.cpp", 1, "Grow");
    MemStats s = MemGetStats();
    EXPECT_EQ(s.malloccalls, 1);
    EXPECT_EQ(s.blocks, 1);
    EXPECT_EQ(s.current, Bytes(p));
    memset(p, 'x', 16);

    p = Realloc(p, 4000, "f.cpp", 2, "Grow");
    s = MemGetStats();
    EXPECT_EQ(s.malloccalls, 1);   // resizing an existing block is no new Malloc call
    EXPECT_EQ(s.blocks, 1);
    EXPECT_EQ(s.current, Bytes(p));
    EXPECT_EQ(s.mallocbytes, Bytes(p));
    EXPECT_EQ(static_cast<char *>(p)[15], 'x');

    Free(p, "f.cpp", 3, "Grow");
    EXPECT_EQ(MemGetStats().current, 0);
    EXPECT_EQ(Log(), "");
}

// Tracked new counts in newbytes only, never in mallocbytes.
TEST_F(MemTest, TrackedNewAndDelete)
{
    Tracked *t = NEW Tracked;
    MemStats s = MemGetStats();
    EXPECT_EQ(s.newcalls, 1);
    EXPECT_EQ(s.blocks, 1);
    EXPECT_EQ(s.newbytes, Bytes(t));
    EXPECT_EQ(s.mallocbytes, 0);
    DEL(t);
    s = MemGetStats();
    EXPECT_EQ(s.deletecalls, 1);
    EXPECT_EQ(s.blocks, 0);
    EXPECT_EQ(s.newbytes, 0);
    EXPECT_EQ(s.current, 0);
    EXPECT_EQ(Log(), "");
}

// When the constructor throws, the deletion paired with NEW releases the block: one new call, one
// delete call, no block left, nothing logged.
TEST_F(MemTest, FailedConstructionForgetsTheBlock)
{
    bool caught = false;
    try {
        Throwing *t = NEW Throwing;
        (void)t;
    } catch (int) {
        caught = true;
    }
    EXPECT_TRUE(caught);
    MemStats s = MemGetStats();
    EXPECT_EQ(s.blocks, 0);
    EXPECT_EQ(s.newcalls, 1);
    EXPECT_EQ(s.deletecalls, 1);
    EXPECT_EQ(Log(), "");
}

// The log holds the call's site followed by the guard chain. The null release counts as no free
// call, and both guards are left again.
TEST_F(MemTest, FreeNullLogsAndGoesOn)
{
    FreeNullOuter();
    EXPECT_EQ(Log(), DtFormat("Free NULL pointer [FreeNull; %d; %s]\nFreeNull < FreeNullOuter", g_freeline, __FILE__));
    EXPECT_EQ(MemGetStats().freecalls, 0);
    EXPECT_EQ(GuardDepth(), 0);
}

// DEL passes no function name, so its entry shows "unknown" with the DEL line, which is two lines
// below the function's opening.
TEST_F(MemTest, DeleteNullLogs)
{
    DelHelper(nullptr, "d.cpp", 12, "DelNull");
    Tracked *none = nullptr;
    DEL(none);
    EXPECT_EQ(Log(), DtFormat("Delete NULL pointer [DelNull; 12; d.cpp]\nDelete NULL pointer [unknown; %d; %s]\n",
                              __LINE__ - 2, __FILE__));
    EXPECT_EQ(MemGetStats().deletecalls, 0);
}

// Releasing with the wrong family logs both sites with their sizes and modes: 0 for Malloc and 1
// for tracked new. The record is dropped and the release is counted on the releasing side.
TEST_F(MemTest, MismatchedReleaseIsLoggedAndForgotten)
{
    void *p = Malloc(24, "m.cpp", 10, "MallocSide");
    const int size = Bytes(p);
    DelHelper(p, "d.cpp", 20, "DeleteSide");
    EXPECT_EQ(Log(), DtFormat("Releasing pointer that don't match:   THIS: [DeleteSide; 20; d.cpp] size=%d, mode=1   "
                              "TRACK:[MallocSide; 10; m.cpp] size=%d, mode=0\n",
                              size, size));
    MemStats s = MemGetStats();
    EXPECT_EQ(s.blocks, 0);
    EXPECT_EQ(s.deletecalls, 1);
    std::free(p);

    // The other way round: a tracked-new block released with Free.
    plat_delete_file(m_log);
    Tracked *t = NEW Tracked;
    const int tsize = Bytes(t);
    // The NEW two lines up: tracked new records its own line with function "unknown".
    const int line = __LINE__ - 2;
    Free(t, "f.cpp", 30, "FreeSide");
    EXPECT_EQ(Log(), DtFormat("Releasing pointer that don't match:   THIS: [FreeSide; 30; f.cpp] size=%d, mode=0   "
                              "TRACK:[unknown; %d; %s] size=%d, mode=1\n",
                              tsize, line, __FILE__, tsize));
    EXPECT_EQ(MemGetStats().blocks, 0);
}

// A block the tracker does not know is logged and left alone: a second
// release must not reach the runtime's free (a double free ends the process
// there, before any report), and a foreign block stays usable.
TEST_F(MemTest, UnregisteredReleaseIsLoggedAndLeftAlone)
{
    // The same text is expected for a block never tracked and for a second release.
    const std::string unregistered = "Releasing unregistered (or released) pointer [Stranger; 7; u.cpp]\n";

    char *foreign = static_cast<char *>(std::malloc(40));
    Free(foreign, "u.cpp", 7, "Stranger");
    EXPECT_EQ(Log(), unregistered);
    EXPECT_EQ(MemGetStats().freecalls, 1);
    foreign[39] = 'k';   // still the caller's
    std::free(foreign);

    void *twice = Malloc(40, "u.cpp", 1, "Twice");
    Free(twice, "u.cpp", 2, "Twice");
    plat_delete_file(m_log);
    Free(twice, "u.cpp", 7, "Stranger");
    EXPECT_EQ(Log(), unregistered);
    MemStats s = MemGetStats();
    // Every Free call counts, including unknown ones: the foreign one, the valid one and the
    // repeat make 3.
    EXPECT_EQ(s.freecalls, 3);
    EXPECT_EQ(s.blocks, 0);
    EXPECT_EQ(s.current, 0);
}

// Counts destructor runs, to show that a second DEL does not destroy the object again.
struct Polymorphic {
    virtual ~Polymorphic() { destroyed++; }
    static int destroyed;
};
int Polymorphic::destroyed = 0;

TEST_F(MemTest, ObjectDeletedTwiceIsDestroyedOnce)
{
    Polymorphic::destroyed = 0;
    Polymorphic *object = NEW Polymorphic;
    Polymorphic *again = object;
    DEL(object);
    ASSERT_EQ(Log(), "");
    // The repeated DEL is logged at its own line and counted as a delete call, but no destructor
    // runs.
    DEL(again);
    EXPECT_EQ(Log(), DtFormat("Releasing unregistered (or released) pointer [unknown; %d; %s]\n", __LINE__ - 1, __FILE__));
    EXPECT_EQ(Polymorphic::destroyed, 1);
    MemStats s = MemGetStats();
    EXPECT_EQ(s.deletecalls, 2);
    EXPECT_EQ(s.blocks, 0);
    EXPECT_EQ(s.newbytes, 0);
}

// Resizing a released block must not hand it to the runtime's realloc: the
// caller gets a fresh block and the tracker stays consistent.
TEST_F(MemTest, ReallocOfAReleasedBlockGivesAFreshOne)
{
    void *old = Malloc(32, "r.cpp", 1, "Gone");
    Free(old, "r.cpp", 2, "Gone");
    void *fresh = Realloc(old, 64, "r.cpp", 3, "Again");
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(Log(), "Releasing unregistered (or released) pointer [Again; 3; r.cpp]\n");
    MemStats s = MemGetStats();
    EXPECT_EQ(s.blocks, 1);
    // Two malloc calls: the original block and the fresh one. The log names the Realloc call's
    // site.
    EXPECT_EQ(s.malloccalls, 2);
    EXPECT_EQ(s.current, Bytes(fresh));
    memset(fresh, 0, 64);
    Free(fresh, "r.cpp", 4, "Again");
    EXPECT_EQ(MemGetStats().current, 0);
}

// Size 0 releases the block and answers null, tracking or not; it is neither
// an out-of-memory exit nor a record left behind.
TEST_F(MemTest, ReallocToZeroReleasesTheBlock)
{
    // The same steps run with tracking on and off. Realloc to size 0 counts one free call only
    // while tracking, and Realloc(nullptr, 0) counts none.
    for (int tracking : {1, 0}) {
        SCOPED_TRACE(tracking);
        const int freecalls = MemGetStats().freecalls;
        g_debugon = tracking;
        void *p = Malloc(48, "z.cpp", 1, "Zero");
        EXPECT_EQ(Realloc(p, 0, "z.cpp", 2, "Zero"), nullptr);
        EXPECT_EQ(Realloc(nullptr, 0, "z.cpp", 3, "Zero"), nullptr);
        g_debugon = 1;
        MemStats s = MemGetStats();
        EXPECT_EQ(s.blocks, 0);
        EXPECT_EQ(s.current, 0);
        EXPECT_EQ(s.freecalls - freecalls, tracking);
        EXPECT_EQ(Log(), "");
    }
}

// The block is under 1024 bytes, so the peak shows as "0 Kb used". The new column is blank for
// Malloc, and the ID column reads ffffffff.
TEST_F(MemTest, ReportAtDebugLevelOne)
{
    void *leak = LeakOuter(20);
    const int size = Bytes(leak);
    // Zeroed so the content column stops after "hello".
    memset(leak, 0, size);
    memcpy(leak, "hello", 6);
    MemReport(1);

    const std::string row = DtFormat("   1     %08" PRIxPTR " ffffffff %12d            LeakMaker %8d %40s            hello ",
                                     reinterpret_cast<uintptr_t>(leak), size, g_leakline, __FILE__) +
                            "LeakMaker < LeakOuter < \n";
    EXPECT_EQ(Log(), std::string(DASHES) + "MEMORY REPORT  (0 Kb used)\n" + "There are 1 memory blocks registered.\n" +
                         DASHES +
                         "  NO NEW     ADDR       ID         SIZE                 FUNC     LINE"
                         "                                     FILE          CONTENT\n" +
                         row + DASHES + DtFormat("size             = %d = %d (malloc) + 0 (new)\n", size, size) +
                         "calls            = 1 (malloc) / 0 (free)\n" + "calls            = 0 (new) / 0 (delete)\n" +
                         DASHES + "1                                             MEMORY LEAKS DETECTED :(\n" + DASHES);
    Free(leak, "f.cpp", 1, "Test");
}

TEST_F(MemTest, ReportAtDefaultLevelHasOnlyTheLeakLine)
{
    // With LOGC_DBG closed, only the leak count line is left, at both list levels. Every other
    // report line is printed on that channel.
    LogChannelClose(LOGC_DBG);
    void *leak = LeakOuter(20);
    MemReport(1);
    EXPECT_EQ(Log(), "1                                             MEMORY LEAKS DETECTED :(\n");
    plat_delete_file(m_log);
    MemReport(0);
    EXPECT_EQ(Log(), "1                                             MEMORY LEAKS DETECTED :(\n");
    Free(leak, "f.cpp", 1, "Test");
}

// Without leaks the report prints only its header between dashes; no count line appears.
TEST_F(MemTest, ReportWithoutLeaks)
{
    MemReport(1);
    EXPECT_EQ(Log(), std::string(DASHES) + "MEMORY REPORT  (0 Kb used)\n" + DASHES);
}

// MemReport(0) prints the header and the leak count but no list of blocks.
TEST_F(MemTest, ReportWithoutListHasCountsOnly)
{
    void *a = Malloc(10, "f.cpp", 1, "A");
    void *b = Malloc(10, "f.cpp", 2, "B");
    MemReport(0);
    EXPECT_EQ(Log(), std::string(DASHES) + "MEMORY REPORT  (0 Kb used)\n" + DASHES +
                         "2                                             MEMORY LEAKS DETECTED :(\n" + DASHES);
    Free(a, "f.cpp", 3, "A");
    Free(b, "f.cpp", 4, "B");
}

// The header shows the peak, not the current use: two blocks of at least 3000 bytes give a top of
// 6000 or more, 6000 / 1024 = 5, so the header reads "5 Kb used" while only about 100 bytes are
// live.
TEST_F(MemTest, PeakIsTheLargestTotalEverReached)
{
    void *a = Malloc(3000, "f.cpp", 1, "Peak");
    void *b = Malloc(3000, "f.cpp", 2, "Peak");
    const int top = Bytes(a) + Bytes(b);
    Free(a, "f.cpp", 3, "Peak");
    Free(b, "f.cpp", 4, "Peak");
    void *c = Malloc(100, "f.cpp", 5, "Peak");
    MemStats s = MemGetStats();
    EXPECT_EQ(s.peak, top);
    EXPECT_EQ(s.current, Bytes(c));
    // Stops the test if the runtime's usable sizes pushed the top to 6144 or more, which would
    // make the expected text wrong.
    ASSERT_EQ(top / 1024, 5);
    MemReport(0);
    EXPECT_EQ(Log(), std::string(DASHES) + "MEMORY REPORT  (5 Kb used)\n" + DASHES +
                         "1                                             MEMORY LEAKS DETECTED :(\n" + DASHES);
    Free(c, "f.cpp", 6, "Peak");
}

// Malloc and the tracked new raise the peak; Realloc only changes the totals.
// The peak is the largest total ever tracked, whichever call reached it:
// growing a block with Realloc counts as much as a new block.
TEST_F(MemTest, PeakFollowsEveryGrowth)
{
    void *a = Malloc(100, "f.cpp", 1, "Peak");
    ASSERT_EQ(MemGetStats().peak, Bytes(a));

    // Growing with Realloc raises the peak just as a new block does.
    a = Realloc(a, 5000, "f.cpp", 2, "Peak");
    MemStats s = MemGetStats();
    EXPECT_EQ(s.current, Bytes(a));
    EXPECT_EQ(s.peak, Bytes(a));

    void *b = Realloc(nullptr, 3000, "f.cpp", 3, "Peak");
    s = MemGetStats();
    EXPECT_EQ(s.current, Bytes(a) + Bytes(b));
    EXPECT_EQ(s.peak, Bytes(a) + Bytes(b));

    const int highest = Bytes(a) + Bytes(b);
    // Shrinking lowers current but leaves the peak at its highest value.
    a = Realloc(a, 16, "f.cpp", 4, "Peak");
    EXPECT_EQ(MemGetStats().peak, highest);

    Free(b, "f.cpp", 6, "Peak");
    Free(a, "f.cpp", 7, "Peak");
    EXPECT_EQ(MemGetStats().peak, highest);
    EXPECT_EQ(Log(), "");
}

TEST_F(MemTest, ListIsSortedByFunctionThenSize)
{
    std::vector<void *> blocks = {AllocIn("Beta", 100, 1), AllocIn("Alpha", 300, 2), AllocIn("Alpha", 50, 3),
                                  AllocIn("alpha", 10, 4), AllocIn("Beta", 20, 5)};
    for (void *p : blocks) memset(p, 0, Bytes(p));
    MemReport(1);
    const std::string log = Log();
    // order of the rows by their line column: Alpha 50 (3), Alpha 300 (2), Beta 20 (5), Beta 100 (1), alpha (4)
    const int expected[] = {3, 2, 5, 1, 4};
    size_t pos = 0;
    for (int i = 0; i < 5; i++) {
        // Each row starts with its number in four columns followed by two spaces; the search moves
        // forward from row to row.
        std::string row = DtFormat("%4d  ", i + 1);
        pos = log.find(row, pos);
        ASSERT_NE(pos, std::string::npos) << i;
        size_t eol = log.find('\n', pos);
        std::string text = log.substr(pos, eol - pos);
        EXPECT_NE(text.find(DtFormat(" %8d %40s ", expected[i], "alloc.cpp")), std::string::npos) << text;
        pos = eol;
    }
    for (void *p : blocks) Free(p, "f.cpp", 9, "Test");
}

// The content column is right-aligned in 16 columns. It shows the bytes up to the first zero byte,
// at most 15 of them: "a string longer than fifteen" becomes " a string longer", an empty block
// shows 16 spaces, and "ab\0cd" shows "ab".
TEST_F(MemTest, ContentColumn)
{
    struct Case {
        std::string bytes;   // written at the start of a zeroed block
        std::string content;
    } cases[] = {
        {"hello", "           hello"},
        {"a string longer than fifteen", " a string longer"},
        {"", "                "},
        {std::string("ab\0cd", 5), "              ab"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.bytes);
        plat_delete_file(m_log);
        void *p = Malloc(64, "c.cpp", 1, "Content");
        memset(p, 0, Bytes(p));
        memcpy(p, c.bytes.data(), c.bytes.size());
        MemReport(1);
        EXPECT_NE(Log().find("c.cpp " + c.content + " \n"), std::string::npos) << Log();
        Free(p, "f.cpp", 2, "Test");
    }

    // A block without a zero byte shows its first 15 bytes; a tracked-new row is starred.
    plat_delete_file(m_log);
    // A tracked-new row is marked with a star in the NEW column. Its 'z' bytes have no zero byte,
    // so exactly 15 of them are shown.
    Tracked *t = NEW Tracked;
    memset(t->value, 'z', sizeof t->value);
    MemReport(1);
    EXPECT_NE(Log().find("  *  "), std::string::npos);
    EXPECT_NE(Log().find(" zzzzzzzzzzzzzzz \n"), std::string::npos) << Log();
    EXPECT_NE(Log().find(" (new) / 0 (delete)\n"), std::string::npos);
    DEL(t);
}

// At depth 40 the chain keeps g0 to g30, printed innermost first, and drops g31 and deeper.
TEST_F(MemTest, ChainKeepsTheOutermost31Names)
{
    static char names[40][8];
    for (int i = 0; i < 40; i++) {
        snprintf(names[i], sizeof names[i], "g%d", i);
        GuardEnter(names[i]);
    }
    void *p = Malloc(8, "c.cpp", 1, "Deep");
    memset(p, 0, Bytes(p));
    // All guards are left before the report, yet the chain still shows: a block keeps the chain it
    // had when it was allocated.
    for (int i = 0; i < 40; i++) GuardLeave();
    MemReport(1);
    std::string chain;
    for (int i = 30; i >= 0; i--) chain += std::string(names[i]) + " < ";
    EXPECT_NE(Log().find(" " + chain + "\n"), std::string::npos) << Log();
    EXPECT_EQ(Log().find("g31 < "), std::string::npos);
    Free(p, "f.cpp", 2, "Test");
}

TEST_F(MemTest, OutOfMemoryEndsTheRun)
{
    // Half of the size_t range, a request the allocator answers with null.
    volatile size_t huge = static_cast<size_t>(-1) / 2;
    EXPECT_TRUE(Throws([&] { Malloc(huge, "o.cpp", 1, "Oom"); }));
    EXPECT_EQ(Log(), ErrorExitText("Out of memory", "Malloc", 201));
    EXPECT_EQ(std::string(g_logmsg), ErrorExitText("Out of memory", "Malloc", 201));

    // Ends the report the error exit left running, so the next exit starts with an empty buffer;
    // deleting the log isolates each case's text.
    DebugReport(0);
    plat_delete_file(m_log);
    EXPECT_TRUE(Throws([&] { Realloc(nullptr, huge, "o.cpp", 2, "Oom"); }));
    EXPECT_EQ(Log(), ErrorExitText("Out of memory", "Realloc", 258));

    DebugReport(0);
    plat_delete_file(m_log);
    void *p = Malloc(16, "o.cpp", 3, "Oom");
    EXPECT_TRUE(Throws([&] { Realloc(p, huge, "o.cpp", 4, "Oom"); }));
    EXPECT_EQ(Log(), ErrorExitText("Out of memory", "Realloc", 258));
    Free(p, "o.cpp", 5, "Oom");   // the failed resize left the block as it was

    DebugReport(0);
    plat_delete_file(m_log);
    EXPECT_TRUE(Throws([&] { NewHelper(nullptr, "o.cpp", 6, "Oom"); }));
    EXPECT_EQ(Log(), ErrorExitText("Out of memory", "NewHelper", 466));

    // even without tracking a null block from the tracked new ends the run
    g_debugon = 0;
    EXPECT_TRUE(Throws([&] { NewHelper(nullptr, "o.cpp", 7, "Oom"); }));
    EXPECT_TRUE(Throws([&] { Malloc(huge, "o.cpp", 8, "Oom"); }));
    g_debugon = 1;
    EXPECT_EQ(MemGetStats().blocks, 0);
}

// A no-access page, a read-only page and a string literal all end the run, with or without
// tracking. A block must therefore be writable to be released. No free or delete call is counted.
TEST_F(MemTest, InaccessiblePointersEndTheRun)
{
    Page none(false), readonly(true);
    ASSERT_NE(none.p, nullptr);
    ASSERT_NE(readonly.p, nullptr);
    struct Case {
        void *p;
        bool tracking;
    } cases[] = {{none.p, true}, {readonly.p, true}, {none.p, false}, {readonly.p, false},
                 {const_cast<char *>("a literal"), true}, {const_cast<char *>("a literal"), false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.tracking);
        g_debugon = c.tracking;
        DebugReport(0);
        plat_delete_file(m_log);
        EXPECT_TRUE(Throws([&] { Free(c.p, "i.cpp", 1, "Bad"); }));
        EXPECT_EQ(Log(), ErrorExitText("Free inaccesible pointer", "Free", 294));
    }
    g_debugon = 1;
    for (void *p : {none.p, readonly.p}) {
        DebugReport(0);
        plat_delete_file(m_log);
        EXPECT_TRUE(Throws([&] { DelHelper(p, "i.cpp", 2, "Bad"); }));
        EXPECT_EQ(Log(), ErrorExitText("Delete inaccesible pointer", "DelHelper", 502));
    }
    EXPECT_EQ(MemGetStats().freecalls, 0);
    EXPECT_EQ(MemGetStats().deletecalls, 0);
}

// A block is known by its start only: a pointer into a tracked block is a
// stranger, logged and left alone, and the block stays tracked.
TEST_F(MemTest, PointerIntoATrackedBlockIsNotTheBlock)
{
    // p + 16 and p + 32 lie inside the block but are not its start. DelHelper returns 0 for them,
    // and the block stays tracked with its full size.
    char *p = static_cast<char *>(Malloc(64, "i.cpp", 1, "Inside"));
    Free(p + 16, "i.cpp", 2, "Inside");
    EXPECT_EQ(DelHelper(p + 32, "i.cpp", 3, "Inside"), 0);
    EXPECT_EQ(Log(), "Releasing unregistered (or released) pointer [Inside; 2; i.cpp]\n"
                     "Releasing unregistered (or released) pointer [Inside; 3; i.cpp]\n");
    MemStats s = MemGetStats();
    EXPECT_EQ(s.blocks, 1);
    EXPECT_EQ(s.current, Bytes(p));
    Free(p, "i.cpp", 4, "Inside");
    EXPECT_EQ(MemGetStats().blocks, 0);
}

// The runtime's alignment leaves the low address bits equal in every block;
// blocks of any size must still spread over all the buckets.
TEST_F(MemTest, BlocksSpreadOverTheBuckets)
{
    // The sizes fall in different allocator size classes, up to a large block, so the spacing
    // between addresses changes from case to case.
    for (size_t size : {8u, 24u, 40u, 56u, 120u, 248u, 4000u}) {
        SCOPED_TRACE(size);
        std::vector<void *> blocks;
        for (int i = 0; i < 2048; i++) blocks.push_back(Malloc(size, "b.cpp", 1, "Spread"));
        EXPECT_LE(MemGetStats().longest, 32);   // 8 a bucket on average; 128 in 16 buckets
        for (void *p : blocks) Free(p, "b.cpp", 2, "Spread");
    }
    EXPECT_EQ(MemGetStats().blocks, 0);
}

// However many blocks are live, a release finds its record in a short
// bucket list; a block released twice is still caught among them.
TEST_F(MemTest, BucketsStayShortWithManyLiveBlocks)
{
    // 100000 live blocks, and the longest bucket list stays at 16 or fewer.
    std::vector<void *> blocks;
    for (int i = 0; i < 100000; i++) blocks.push_back(Malloc(16, "m.cpp", 1, "Many"));
    MemStats s = MemGetStats();
    EXPECT_EQ(s.blocks, 100000);
    EXPECT_LE(s.longest, 16);
    Free(blocks[500], "m.cpp", 2, "Many");
    EXPECT_EQ(Log(), "");
    void *again = blocks[500];
    // Removed from the vector, so the final loop does not release it a third time.
    blocks.erase(blocks.begin() + 500);
    Free(again, "m.cpp", 3, "Many");
    EXPECT_EQ(Log(), "Releasing unregistered (or released) pointer [Many; 3; m.cpp]\n");
    for (void *p : blocks) Free(p, "m.cpp", 4, "Many");
    EXPECT_EQ(MemGetStats().blocks, 0);
    EXPECT_EQ(MemGetStats().current, 0);
}

// The line of the report's list that shows the block of `function`.
std::string RowOf(const std::string &log, const char *function)
{
    // The function column is right-aligned in 20 characters. The result is the whole line
    // including its newline, or empty if the function is not found.
    size_t at = log.find(DtFormat(" %20s ", function));
    if (at == std::string::npos) return "";
    // On the first line rfind gives npos, and npos + 1 wraps to 0, so the row then starts at the
    // beginning of the log.
    size_t start = log.rfind('\n', at) + 1;
    return log.substr(start, log.find('\n', at) + 1 - start);
}

// What a row of a zeroed block of c.cpp shows after its content column.
std::string ChainText(const std::string &chain) { return DtFormat("%40s %16s ", "c.cpp", "") + chain + "\n"; }

// Each block keeps the chain of the moment it was allocated, however the
// stack moved between allocations: deeper, shallower, another name where one
// was popped, the same name again, one name at two depths.
TEST_F(MemTest, ChainsFollowTheStackAsItMoves)
{
    // Each step leaves `pop` guards, enters the `push` names, then allocates one block. For
    // example the seventh step pops B and A to an empty stack and pushes C, B, A, so its chain
    // reads "A < B < C < ".
    struct Step {
        int pop;
        std::vector<const char *> push;
        std::string chain;
    } steps[] = {
        {0, {}, ""},
        {0, {"A"}, "A < "},
        {0, {"B", "C"}, "C < B < A < "},
        {1, {}, "B < A < "},
        {1, {"D"}, "D < A < "},
        {1, {"B"}, "B < A < "},
        {2, {"C", "B", "A"}, "A < B < C < "},
        {0, {"C"}, "C < A < B < C < "},
        {4, {"C"}, "C < "},
        {1, {}, ""},
    };
    std::vector<void *> blocks;
    char names[16][16];
    int number = 0;
    for (const Step &step : steps) {
        for (int i = 0; i < step.pop; i++) GuardLeave();
        for (const char *name : step.push) GuardEnter(name);
        // The block's function name S00, S01, … lets RowOf find each block's row.
        snprintf(names[number], sizeof names[number], "S%02d", number);
        blocks.push_back(Malloc(8, "c.cpp", 1, names[number++]));
        memset(blocks.back(), 0, Bytes(blocks.back()));
    }
    // The last step leaves the final guard, so the stack is empty before the report.
    ASSERT_EQ(GuardDepth(), 0);
    MemReport(1);
    const std::string log = Log();
    for (int i = 0; i < number; i++) {
        SCOPED_TRACE(names[i]);
        const std::string row = RowOf(log, names[i]);
        ASSERT_GE(row.size(), ChainText(steps[i].chain).size()) << log;
        // Compares the row's tail: the file column, a blank content column because the block was
        // zeroed, and then the chain.
        EXPECT_EQ(row.substr(row.size() - ChainText(steps[i].chain).size()), ChainText(steps[i].chain)) << row;
    }
    for (void *p : blocks) Free(p, "c.cpp", 2, "Test");
}

// Deeper than 31 names a block keeps the outermost 31, also when the stack
// was deeper or shallower at the allocation before; another thread's
// allocations leave this thread's chains alone; a restart of the tracker
// forgets every chain and makes them again.
TEST_F(MemTest, ChainsAcrossDepthThreadsAndRestarts)
{
    static char names[40][8];
    for (int i = 0; i < 40; i++) snprintf(names[i], sizeof names[i], "g%d", i);
    // The expected chain for a depth: g0 up to g(depth-1), at most g30, printed innermost first.
    auto chain = [](int depth) {
        std::string text;
        for (int i = (depth < 31 ? depth : 31) - 1; i >= 0; i--) text += std::string(names[i]) + " < ";
        return text;
    };
    struct Case {
        int depth;
        bool restart;   // MemDone and MemInit before it
        bool thread;    // another thread allocates at depth 3 of its own names first
    } cases[] = {{40, false, false}, {35, false, false}, {20, false, true}, {33, false, false},
                 {33, true, false},  {5, false, true},   {31, true, true},  {0, false, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.depth);
        if (c.restart) {
            // g_debugon is turned off around MemInit, because MemInit does nothing while debugging
            // is on.
            MemDone();
            g_debugon = 0;
            MemInit();
            g_debugon = 1;
        }
        if (c.thread) {
            void *other = nullptr;
            // The thread enters its own three guards and calls GuardThreadDone before it ends. Its
            // block's row shows the thread's chain, not this thread's.
            std::thread([&] {
                GuardEnter("t0"), GuardEnter("t1"), GuardEnter("t2");
                other = Malloc(8, "c.cpp", 1, "Other");
                GuardThreadDone();
            }).join();
            memset(other, 0, Bytes(other));
            plat_delete_file(m_log);
            MemReport(1);
            EXPECT_EQ(RowOf(Log(), "Other").find(ChainText("t2 < t1 < t0 < ")) != std::string::npos, true)
                << Log();
            Free(other, "c.cpp", 2, "Test");
        }
        while (GuardDepth() > c.depth) GuardLeave();
        while (GuardDepth() < c.depth) GuardEnter(names[GuardDepth()]);
        // The loops above set the stack to exactly c.depth, naming each level g followed by its
        // position, so levels kept from the previous case keep their names.
        void *p = Malloc(8, "c.cpp", 1, "Deep");
        memset(p, 0, Bytes(p));
        plat_delete_file(m_log);
        MemReport(1);
        const std::string row = RowOf(Log(), "Deep");
        ASSERT_GE(row.size(), ChainText(chain(c.depth)).size()) << Log();
        EXPECT_EQ(row.substr(row.size() - ChainText(chain(c.depth)).size()), ChainText(chain(c.depth))) << row;
        Free(p, "c.cpp", 2, "Test");
    }
}

// Rows of the same function and size follow the order of allocation.
TEST_F(MemTest, EqualRowsKeepTheAllocationOrder)
{
    std::vector<void *> blocks;
    for (int line = 1; line <= 8; line++) blocks.push_back(AllocIn("Same", 32, line));
    for (void *p : blocks) memset(p, 0, Bytes(p));
    MemReport(1);
    const std::string log = Log();
    size_t pos = 0;
    for (int line = 1; line <= 8; line++) {
        pos = log.find(DtFormat(" %8d %40s ", line, "alloc.cpp"), pos);
        ASSERT_NE(pos, std::string::npos) << line << "\n" << log;
    }
    for (void *p : blocks) Free(p, "f.cpp", 9, "Test");
}

TEST_F(MemTest, MemDoneForgetsEverything)
{
    // MemDone drops every record, so blocks reads 0 although p was never released through the
    // tracker.
    void *p = Malloc(10, "f.cpp", 1, "Done");
    MemDone();
    EXPECT_EQ(MemGetStats().blocks, 0);
    Free(p, "f.cpp", 2, "Done");   // no table: no complaint
    EXPECT_EQ(Log(), "");
}
