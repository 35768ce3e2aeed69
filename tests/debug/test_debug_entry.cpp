// The program entry's start and stop sequence and its final handler.
#include "DebugTestUtil.h"

#include "Debug/DebugEntry.h"

#include <cstdlib>
#include "Platform/PlatformBox.h"

namespace {

// Every entry test logs to t_debugentry.log, which the fixture deletes before each test.
class EntryTest : public DebugTest {
protected:
    EntryTest() : DebugTest("t_debugentry.log") {}
};

// 70 dashes frame the memory report; 42 dashes frame the start and end banners.
const char *const DASHES70 = "----------------------------------------------------------------------\n";
const char *const DASHES42 = "------------------------------------------\n";

// INIT, DONE and FORCE are the banners the entry writes at start, after a normal end and after a
// forced end.
std::string Banner(const char *line) { return std::string(DASHES42) + line + DASHES42; }
const std::string INIT = Banner("| KOLT DEBUG INIT  ( _RELEASE )          |\n");
const std::string DONE = Banner("| KOLT DEBUG DONE                        |\n");
const std::string FORCE = Banner("| KOLT DEBUG FORCE EXIT                  |\n");
// The summary line the memory report writes when one block is still allocated.
const std::string LEAK1 = "1                                             MEMORY LEAKS DETECTED :(\n";

// Chooses what BodyInner does: return normally, call ERROREXIT, throw an int, or fail an
// assertion.
enum BodyMode { BODY_CLEAN, BODY_ERROREXIT, BODY_FOREIGN, BODY_ASSERT };

// Body records what it sees inside the run: how often it was called, the guard depth, the
// outermost guard name and g_debugon. block keeps the leaked allocation so the test can free it
// after the run.
struct EntryCtx {
    BodyMode mode = BODY_CLEAN;
    bool leak = false;
    int calls = 0;
    int depth = -1;
    const char *outer = nullptr;
    int debugon = -1;
    void *block = nullptr;
};

// Line numbers captured with __LINE__ at the ERROREXIT and the MALLOC, so the expected log text
// can include them.
int g_errline = 0;
int g_allocline = 0;

void BodyInner(EntryCtx *c)
{
    GUARD_ENTER("BodyInner")
    if (c->mode == BODY_ERROREXIT) { g_errline = __LINE__; ERROREXIT("body failed"); }
    if (c->mode == BODY_FOREIGN) throw 5;
    if (c->mode == BODY_ASSERT) ASSERT(c->mode==BODY_CLEAN);
    GUARD_LEAVE
}

void BodyMiddle(EntryCtx *c)
{
    GUARD_ENTER("BodyMiddle")
    if (c->leak) { g_allocline = __LINE__; c->block = MALLOC(32); }
    BodyInner(c);
    GUARD_LEAVE
}

void BodyOuter(EntryCtx *c)
{
    GUARD_ENTER("BodyOuter")
    BodyMiddle(c);
    GUARD_LEAVE
}

// Records the guard state before any of its own guards are pushed, so depth and name show what the
// entry itself pushed.
void Body(void *ctx)
{
    EntryCtx *c = static_cast<EntryCtx *>(ctx);
    c->calls++;
    c->depth = GuardDepth();
    c->outer = GuardName(0);
    c->debugon = g_debugon;
    BodyOuter(c);
}

// The message, then "[function; line; file]", then the chain innermost first, ending at WinMain,
// the guard the entry pushes.
std::string ErrorExitReport()
{
    return DtFormat("ERROREXIT: body failed\n[BodyInner; %d; %s]\n", g_errline, __FILE__) +
           "BodyInner < BodyMiddle < BodyOuter < WinMain < \n";
}

}  // namespace

TEST_F(EntryTest, CleanRunAtDebugLevelOne)
{
    EntryCtx ctx;
    EXPECT_EQ(DebugEntryRun("1", m_log, Body, &ctx), 0);
    EXPECT_EQ(ctx.calls, 1);
    // A depth of 1 with the name "WinMain" shows the entry pushes exactly one guard around the
    // body. g_debugon is 1 inside the run and 0 after it.
    EXPECT_EQ(ctx.depth, 1);
    EXPECT_STREQ(ctx.outer, "WinMain");
    EXPECT_EQ(ctx.debugon, 1);
    EXPECT_EQ(g_debugon, 0);
    EXPECT_EQ(g_debuglevel, 1);
    EXPECT_STREQ(g_logfile, m_log);
    EXPECT_EQ(GuardDepth(), 0);
    EXPECT_TRUE(TestBoxesShown().empty());
    // plat_fault_install returns the handler it replaces, so null here means the entry removed its
    // fault handler again.
    EXPECT_EQ(plat_fault_install(nullptr), nullptr);   // removed again
    EXPECT_EQ(Log(), INIT + DASHES70 + "MEMORY REPORT  (0 Kb used)\n" + DASHES70 + DONE);
}

TEST_F(EntryTest, CleanRunAtDefaultLevelWritesNoLog)
{
    // The test writes a log file first; since it is gone after a level 0 run, the run removed it
    // and wrote no new one.
    FILE *f = fopen(m_log, "w");   // a log of an earlier run
    ASSERT_NE(f, nullptr);
    fclose(f);
    EntryCtx ctx;
    EXPECT_EQ(DebugEntryRun("config", m_log, Body, &ctx), 0);
    EXPECT_EQ(ctx.calls, 1);
    EXPECT_FALSE(TestFileExists(m_log));
}

// The level is the leading number of the command line in C notation: "0x11" is 17 and "010" is 8.
// Leading spaces are skipped and letters after the digits are ignored. A command line without a
// number, an empty one or a null one keeps the level set before the run.
TEST_F(EntryTest, DebugLevelFromTheCommandLine)
{
    struct Case {
        const char *cmdline;
        int before;
        int level;
    } cases[] = {
        {"1", 0, 1},        {"config", 0, 0},  {"config", 5, 5}, {"3 uninstall", 0, 3}, {"3uninstall", 0, 3},
        {"0x11", 0, 0x11},  {"010", 0, 8},     {"  7", 0, 7},    {"", 0, 0},            {nullptr, 0, 0},
        {nullptr, 9, 9},    {"2", 0, 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.cmdline ? c.cmdline : "(null)");
        g_debuglevel = c.before;
        EntryCtx ctx;
        EXPECT_EQ(DebugEntryRun(c.cmdline, m_log, Body, &ctx), 0);
        EXPECT_EQ(g_debuglevel, c.level);
        // bit 0 opens every channel, so the banners reach the log
        EXPECT_EQ(TestFileExists(m_log), (c.level & 1) != 0);
        EXPECT_EQ(g_logchannel[LOGC_DBG].m_flags != 0, (c.level & 1) != 0);
        EXPECT_EQ(g_logchannel[LOGC_SYS].m_flags, 0x3Fu);
    }
}

// The leaked block is listed with its function, line, file and chain, and the log then ends with
// the leak summary and the normal DONE banner.
TEST_F(EntryTest, LeakIsListedAfterACleanRun)
{
    EntryCtx ctx;
    ctx.leak = true;
    EXPECT_EQ(DebugEntryRun("1", m_log, Body, &ctx), 0);
    const std::string log = Log();
    EXPECT_EQ(log.substr(0, INIT.size()), INIT);
    EXPECT_NE(log.find("There are 1 memory blocks registered.\n"), std::string::npos);
    EXPECT_NE(log.find(DtFormat("BodyMiddle %8d %40s", g_allocline, __FILE__)), std::string::npos) << log;
    EXPECT_NE(log.find(" BodyMiddle < BodyOuter < WinMain < \n"), std::string::npos);
    const std::string tail = DASHES70 + LEAK1 + DASHES70 + DONE;
    ASSERT_GE(log.size(), tail.size());
    EXPECT_EQ(log.substr(log.size() - tail.size()), tail);
    std::free(ctx.block);
}

TEST_F(EntryTest, ErrorExitEndsInTheFinalHandler)
{
    EntryCtx ctx;
    ctx.mode = BODY_ERROREXIT;
    ctx.leak = true;
    TestBoxAnswer(IDOK);
    // The final handler catches the error exit, so DebugEntryRun still returns 0. Guards,
    // reporting and the fault handler are all reset afterwards.
    EXPECT_EQ(DebugEntryRun("1", m_log, Body, &ctx), 0);
    EXPECT_EQ(g_debugon, 0);
    EXPECT_EQ(DebugReporting(), 0);
    EXPECT_EQ(GuardDepth(), 0);
    EXPECT_EQ(plat_fault_install(nullptr), nullptr);
    ASSERT_EQ(TestBoxesShown().size(), 1u);
    EXPECT_EQ(TestBoxesShown()[0].caption, "EXCEPTION");
    EXPECT_EQ(TestBoxesShown()[0].type, (unsigned)MB_ICONWARNING);
    EXPECT_EQ(TestBoxesShown()[0].text, ErrorExitReport());
    // the report without the list
    EXPECT_EQ(Log(), INIT + ErrorExitReport() + DASHES70 + "MEMORY REPORT  (0 Kb used)\n" + DASHES70 + LEAK1 +
                         DASHES70 + FORCE);
    std::free(ctx.block);
}

// At level 0 the log gets no banners and no memory report, only the error report and the leak
// line.
TEST_F(EntryTest, ErrorExitAtDefaultLevelLogsChannelOneOnly)
{
    EntryCtx ctx;
    ctx.mode = BODY_ERROREXIT;
    ctx.leak = true;
    EXPECT_EQ(DebugEntryRun("", m_log, Body, &ctx), 0);
    EXPECT_EQ(Log(), ErrorExitReport() + LEAK1);
    ASSERT_EQ(TestBoxesShown().size(), 1u);
    EXPECT_EQ(TestBoxesShown()[0].text, ErrorExitReport());
    std::free(ctx.block);
}

TEST_F(EntryTest, ForeignExceptionInTheBody)
{
    EntryCtx ctx;
    ctx.mode = BODY_FOREIGN;
    EXPECT_EQ(DebugEntryRun("1", m_log, Body, &ctx), 0);
    // An exception that is not the guard's own is reported as unknown, with the innermost function
    // name placed directly before the chain.
    const std::string report = "Unknown exception caught in function BodyInnerBodyMiddle < BodyOuter < WinMain < \n";
    EXPECT_EQ(Log(), INIT + report + DASHES70 + "MEMORY REPORT  (0 Kb used)\n" + DASHES70 + FORCE);
    ASSERT_EQ(TestBoxesShown().size(), 1u);
    EXPECT_EQ(TestBoxesShown()[0].text, report);
}

// Answering YES turns the assertion into an error exit, so an EXCEPTION box follows the assertion
// box.
TEST_F(EntryTest, AssertionAnsweredYesEndsTheRun)
{
    EntryCtx ctx;
    ctx.mode = BODY_ASSERT;
    TestBoxAnswer(IDYES);
    EXPECT_EQ(DebugEntryRun("", m_log, Body, &ctx), 0);
    ASSERT_EQ(TestBoxesShown().size(), 2u);
    EXPECT_EQ(TestBoxesShown()[0].caption, "ASSERTION FAILED");
    EXPECT_EQ(TestBoxesShown()[1].caption, "EXCEPTION");
    EXPECT_EQ(TestBoxesShown()[1].text, "ERROREXIT: Assertion Failed\n[Assert; 213; Engine\\Debug\\DebugGuard]\n"
                                        "BodyInner < BodyMiddle < BodyOuter < WinMain < \n");
}

// Answering NO lets the body finish, so the log ends with DONE and contains no FORCE EXIT banner.
TEST_F(EntryTest, AssertionAnsweredNoGoesOn)
{
    EntryCtx ctx;
    ctx.mode = BODY_ASSERT;
    TestBoxAnswer(IDNO);
    EXPECT_EQ(DebugEntryRun("1", m_log, Body, &ctx), 0);
    ASSERT_EQ(TestBoxesShown().size(), 1u);
    const std::string log = Log();
    ASSERT_GE(log.size(), DONE.size());
    EXPECT_EQ(log.substr(log.size() - DONE.size()), DONE);
    EXPECT_EQ(log.find("FORCE EXIT"), std::string::npos);
}

// A null body runs like an empty one and writes the same log as a clean run.
TEST_F(EntryTest, NullBodyIsACleanRun)
{
    EXPECT_EQ(DebugEntryRun("1", m_log, nullptr, nullptr), 0);
    EXPECT_EQ(Log(), INIT + DASHES70 + "MEMORY REPORT  (0 Kb used)\n" + DASHES70 + DONE);
}
