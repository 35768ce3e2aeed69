// The guard stack, the exception discipline, fault lines, assertions and the
// error exit.
#include "DebugTestUtil.h"

#include <cstring>
#include <condition_variable>
#include <functional>
#include <future>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>
#include "Platform/PlatformBox.h"

namespace {

// Besides the fixture's clean start, LOGC_SYS is opened on the file and message buffer, and
// debugging is turned on so that GuardEnter pushes.
class GuardTest : public DebugTest {
protected:
    GuardTest() : DebugTest("t_debugguard.log") {}
    void SetUp() override
    {
        DebugTest::SetUp();
        LogChannelOpen(LOGC_SYS, "LOGC_SYS", DT_FLAGS, 0xFFFF0000u);
        g_debugon = 1;
    }
};

enum ThrowMode { THROW_GUARD, THROW_ERROREXIT, THROW_FOREIGN, THROW_NONE };

int g_errorexitline = 0;
bool g_innerdone = false;

// Inner expects depth 3 because Outer, Middle and Inner each push one guard.
void Inner(ThrowMode mode)
{
    GUARD_ENTER("Inner")
    EXPECT_EQ(GuardDepth(), 3);
    if (mode == THROW_GUARD) GuardThrow();
    if (mode == THROW_ERROREXIT) { g_errorexitline = __LINE__; ERROREXIT("Something broke"); }
    if (mode == THROW_FOREIGN) throw std::runtime_error("foreign");
    g_innerdone = true;
    GUARD_LEAVE
}

void Middle(ThrowMode mode)
{
    GUARD_ENTER("Middle")
    Inner(mode);
    GUARD_LEAVE
}

void Outer(ThrowMode mode)
{
    GUARD_ENTER("Outer")
    Middle(mode);
    GUARD_LEAVE
}

// g_assertline is set on the ASSERT's own line; g_afterassert shows whether execution went on
// after the assertion.
int g_assertline = 0;
bool g_afterassert = false;

void AssertFn(int v)
{
    GUARD_ENTER("AssertFn")
    g_assertline = __LINE__; ASSERT(v==1);
    g_afterassert = true;
    GUARD_LEAVE
}

void AssertOuter(int v)
{
    GUARD_ENTER("AssertOuter")
    AssertFn(v);
    GUARD_LEAVE
}

int g_breaks = 0;
// Stands in for g_debugbreak so that a CANCEL answer counts a break instead of stopping the
// process.
void CountBreak() { g_breaks++; }

// The assertion box shows the expression, "[function; line; file]", the chain innermost first with
// no trailing separator, and the three choices.
std::string AssertBoxText()
{
    return DtFormat("ASSERT: v==1\n[AssertFn; %d; %s]\nAssertFn < AssertOuter\n"
                    "Choose YES to exit, NO to ignore and CANCEL to break.\n",
                    g_assertline, __FILE__);
}

// A handler that does nothing; it only serves to show which handler plat_fault_install has in
// place.
void DummyFault(const PlatFault &) {}

// The current thread's chain, outermost first.
std::vector<std::string> Chain()
{
    // Reads the calling thread's chain through GuardName, from index 0 up to the depth.
    std::vector<std::string> names;
    for (int i = 0; i < GuardDepth(); i++) names.push_back(GuardName(i));
    return names;
}

typedef std::vector<std::string> Names;

// A second thread that takes steps when the test says so, so that the two
// threads' pushes interleave in a known order without any timing. Each step
// runs on the thread; Step returns when it is done.
class StepThread {
public:
    // The thread starts in Loop and waits there for the first Step.
    StepThread() : m_thread([this] { Loop(); }) {}
    // First releases the worker's own chain. Then it sets m_done and sends an empty step, so that
    // Loop returns after running it and join can finish.
    ~StepThread()
    {
        Step([] { GuardThreadDone(); });
        m_done = true;
        Step([] {});
        m_thread.join();
    }
    // Only one step is pending at a time: a non-null m_finished marks it. The caller blocks on the
    // future until the worker has run fn.
    void Step(std::function<void()> fn)
    {
        std::promise<void> finished;
        std::future<void> wait = finished.get_future();
        {
            std::lock_guard<std::mutex> lock(m_lock);
            m_fn = fn;
            m_finished = &finished;
        }
        m_ready.notify_one();
        wait.get();
    }

private:
    // m_finished is cleared before the lock is released, so the next wait blocks until Step hands
    // over new work. fn runs outside the lock.
    void Loop()
    {
        for (;;) {
            std::unique_lock<std::mutex> lock(m_lock);
            m_ready.wait(lock, [this] { return m_finished != nullptr; });
            std::function<void()> fn = m_fn;
            std::promise<void> *finished = m_finished;
            m_finished = nullptr;
            lock.unlock();
            fn();
            // m_done is read before set_value, because once the promise is set the caller may
            // return and go on to the join.
            bool last = m_done;
            finished->set_value();
            if (last) return;
        }
    }
    std::mutex m_lock;
    std::condition_variable m_ready;
    std::function<void()> m_fn;
    std::promise<void> *m_finished = nullptr;
    bool m_done = false;
    // Members are constructed in declaration order, so the thread, declared last, starts only
    // after the lock, condition and fields it uses already exist.
    std::thread m_thread;
};

}  // namespace

// While g_debugon is 0, GuardEnter returns 0 without pushing, and GuardLeave and GuardFree leave
// an existing stack alone.
TEST_F(GuardTest, NothingIsPushedWhileDebuggingIsOff)
{
    g_debugon = 0;
    EXPECT_EQ(GuardEnter("Off"), 0);
    EXPECT_EQ(GuardDepth(), 0);
    GuardLeave();
    EXPECT_EQ(GuardDepth(), 0);

    g_debugon = 1;
    EXPECT_EQ(GuardEnter("A"), 1);
    EXPECT_EQ(GuardEnter("B"), 2);
    g_debugon = 0;
    GuardLeave();
    GuardFree();
    EXPECT_EQ(GuardDepth(), 2);   // neither pops nor frees while off
    g_debugon = 1;
    GuardLeave();
    EXPECT_EQ(GuardDepth(), 1);
    GuardFree();
    EXPECT_EQ(GuardDepth(), 0);
    // Leaving an empty stack must not underflow.
    GuardLeave();   // an empty stack stays empty
    EXPECT_EQ(GuardDepth(), 0);
}

TEST_F(GuardTest, StackGrowsWithoutLosingNames)
{
    static char names[200][8];
    for (int i = 0; i < 200; i++) {
        snprintf(names[i], sizeof names[i], "f%d", i);
        ASSERT_EQ(GuardEnter(names[i]), i + 1);
        // at the boundaries of each growth step every earlier name is still there
        if (i == 31 || i == 32 || i == 63 || i == 64 || i == 65 || i == 199) {
            // EXPECT_EQ on two char pointers compares addresses, so the stack keeps the caller's
            // pointer and not a copy; that is why the names live in static storage.
            for (int k = 0; k <= i; k++) ASSERT_EQ(GuardName(k), names[k]) << "after " << i + 1 << " pushes";
        }
    }
    EXPECT_EQ(GuardDepth(), 200);
    // Indexes outside 0 to depth-1 give null.
    EXPECT_EQ(GuardName(200), nullptr);
    EXPECT_EQ(GuardName(-1), nullptr);
    for (int i = 0; i < 150; i++) GuardLeave();
    EXPECT_EQ(GuardDepth(), 50);
    // After 150 pops the depth is 50. The next push reuses slot 50 and leaves slot 49 intact.
    EXPECT_EQ(GuardEnter("again"), 51);
    EXPECT_STREQ(GuardName(50), "again");
    EXPECT_EQ(GuardName(49), names[49]);
    GuardFree();
    EXPECT_EQ(GuardDepth(), 0);
    EXPECT_EQ(GuardName(0), nullptr);
}

TEST_F(GuardTest, EachThreadHasItsOwnChain)
{
    GuardEnter("MainOuter");
    StepThread worker;
    Names atstart, inworker;
    int depth = -1;
    // A new thread starts with an empty chain, and its first push returns depth 1 whatever the
    // main thread has pushed.
    worker.Step([&] { atstart = Chain(); depth = GuardEnter("WorkerOuter"); });
    GuardEnter("MainInner");
    worker.Step([&] { GuardEnter("WorkerInner"); inworker = Chain(); });
    EXPECT_EQ(atstart, Names());
    EXPECT_EQ(depth, 1);
    EXPECT_EQ(inworker, Names({"WorkerOuter", "WorkerInner"}));
    EXPECT_EQ(Chain(), Names({"MainOuter", "MainInner"}));

    // Popping past its own entries stops at empty and leaves the main thread's chain untouched.
    worker.Step([] { GuardLeave(); GuardLeave(); GuardLeave(); });   // more than it pushed
    EXPECT_EQ(Chain(), Names({"MainOuter", "MainInner"}));
    worker.Step([&] { GuardLogStack(); inworker = Chain(); });
    EXPECT_EQ(inworker, Names());
    // GuardLogStack on the worker writes nothing for its empty chain; the main thread's names
    // never appear there.
    EXPECT_EQ(Log(), "");   // the worker's empty chain; the main thread's is not its
}

// GuardFree clears only the calling thread. The worker's entry stays until its own
// GuardThreadDone, and the main thread starts again at depth 1.
TEST_F(GuardTest, FreeReleasesOnlyTheCallingThreadsChain)
{
    StepThread worker;
    Names inworker;
    worker.Step([] { GuardEnter("Worker"); });
    GuardEnter("Main");
    GuardFree();
    EXPECT_EQ(GuardDepth(), 0);
    worker.Step([&] { inworker = Chain(); });
    EXPECT_EQ(inworker, Names({"Worker"}));
    worker.Step([&] { GuardThreadDone(); inworker = Chain(); });
    EXPECT_EQ(inworker, Names());
    EXPECT_EQ(GuardEnter("Main again"), 1);
}

// Unlike GuardLeave and GuardFree, GuardThreadDone releases the chain even while debugging is off.
TEST_F(GuardTest, ThreadDoneReleasesTheChainEvenWhileDebuggingIsOff)
{
    StepThread worker;
    Names inworker;
    worker.Step([] { GuardEnter("Worker"); });
    g_debugon = 0;
    worker.Step([&] { GuardThreadDone(); inworker = Chain(); });
    g_debugon = 1;
    EXPECT_EQ(inworker, Names());
}

// GuardLogChain writes the chain of the thread with the given id, innermost first, with " < "
// after each name. An id without a chain writes nothing.
TEST_F(GuardTest, FaultChainIsTheFaultingThreads)
{
    GuardEnter("WinMain");
    GuardEnter("MainWaits");
    unsigned workerid = 0;
    {
        StepThread worker;
        worker.Step([&] {
            workerid = plat_thread_id();
            GuardEnter("WorkerOuter");
            GuardEnter("WorkerInner");
        });
        ASSERT_NE(workerid, plat_thread_id());
        struct Case {
            unsigned thread;
            const char *chain;
        } cases[] = {
            {workerid, "WorkerInner < WorkerOuter < "},
            {plat_thread_id(), "MainWaits < WinMain < "},
            {0u, ""},   // no thread has this id
        };
        for (const Case &c : cases) {
            SCOPED_TRACE(c.chain);
            plat_delete_file(m_log);
            GuardLogChain(c.thread);
            EXPECT_EQ(Log(), c.chain);
        }
    }
    // The worker released its chain when it ended.
    plat_delete_file(m_log);
    GuardLogChain(workerid);
    EXPECT_EQ(Log(), "");
}

// GuardLogStack writes innermost first with " < " only between names; an empty stack writes
// nothing.
TEST_F(GuardTest, LogStackInnermostFirst)
{
    GuardLogStack();
    EXPECT_EQ(Log(), "");
    GuardEnter("WinMain");
    GuardLogStack();
    LogPrint(LOGC_SYS, "|");
    GuardEnter("cApp::Run");
    GuardEnter("cWndDlg::Proc");
    GuardLogStack();
    EXPECT_EQ(Log(), "WinMain|cWndDlg::Proc < cApp::Run < WinMain");
}

TEST_F(GuardTest, ScopeKeepsTheStackBalanced)
{
    g_innerdone = false;
    Outer(THROW_NONE);
    EXPECT_TRUE(g_innerdone);
    EXPECT_EQ(GuardDepth(), 0);
    EXPECT_EQ(Log(), "");
}

// Both a GuardThrow and a foreign exception reach the top as cDebugGuardCatchDummy. Each guard is
// popped on the way, the chain is written once to the file and to g_logmsg, and reporting turns
// on. DebugReport(0) clears reporting between the cases.
TEST_F(GuardTest, ExceptionLogsTheChainInnermostFirst)
{
    struct Case {
        ThrowMode mode;
        const char *chain;
    } cases[] = {
        {THROW_GUARD, "Inner < Middle < Outer < "},
        {THROW_FOREIGN, "Unknown exception caught in function InnerMiddle < Outer < "},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.chain);
        plat_delete_file(m_log);
        DebugReport(0);
        bool caught = false;
        try {
            Outer(c.mode);
        } catch (cDebugGuardCatchDummy &) {
            caught = true;
        }
        EXPECT_TRUE(caught);
        EXPECT_EQ(Log(), c.chain);
        EXPECT_STREQ(g_logmsg, c.chain);
        EXPECT_EQ(DebugReporting(), 1);
        EXPECT_EQ(GuardDepth(), 0);
    }
}

TEST_F(GuardTest, ErrorExitLogsMessageLocationAndChain)
{
    LogPrint(LOGC_SYS, "earlier text ");
    bool caught = false;
    try {
        Outer(THROW_ERROREXIT);
    } catch (cDebugGuardCatchDummy &) {
        caught = true;
    }
    ASSERT_TRUE(caught);
    std::string report =
        DtFormat("ERROREXIT: Something broke\n[Inner; %d; %s]\nInner < Middle < Outer < ", g_errorexitline, __FILE__);
    // The earlier text stays in the file, but g_logmsg holds only the report.
    EXPECT_EQ(Log(), "earlier text " + report);
    EXPECT_EQ(std::string(g_logmsg), report);   // the report started fresh
}

// Outside any guard the function is named "unknown" and no chain follows the location.
TEST_F(GuardTest, ErrorExitOutsideGuardedCode)
{
    int line = 0;
    try {
        line = __LINE__; ERROREXIT("bare");
    } catch (cDebugGuardCatchDummy &) {
    }
    EXPECT_EQ(Log(), DtFormat("ERROREXIT: bare\n[unknown; %d; %s]\n", line, __FILE__));
}

TEST_F(GuardTest, FaultLines)
{
    void *const at = reinterpret_cast<void *>(static_cast<uintptr_t>(0x401000));
    const std::string a = "0x" + DtHex(at);
    struct Case {
        unsigned code;
        unsigned access;
        uintptr_t data;
        std::string line;
    } cases[] = {
        {0xC0000005u, 0, 0x10, "EXCEPTION_ACCESS_VIOLATION at address " + a + " (read from 0x10)\n"},
        {0xC0000005u, 1, 0, "EXCEPTION_ACCESS_VIOLATION at address " + a + " (write to 0x0)\n"},
        {0xC0000005u, 8, 0xdeadbee0u, "EXCEPTION_ACCESS_VIOLATION at address " + a + " (write to 0xdeadbee0)\n"},
        {0x80000003u, 0, 0, "EXCEPTION_BREAKPOINT at address " + a + "\n"},
        {0xC000008Du, 0, 0, "EXCEPTION_FLT_DENORMAL_OPERAND at address " + a + "\n"},
        {0xC000008Eu, 0, 0, "EXCEPTION_FLT_DIVIDE_BY_ZERO at address " + a + "\n"},
        {0xC000008Fu, 0, 0, "EXCEPTION_FLT_INEXACT_RESULT at address " + a + "\n"},
        {0xC0000090u, 0, 0, "EXCEPTION_FLT_INVALID_OPERATION at address " + a + "\n"},
        {0xC0000091u, 0, 0, "EXCEPTION_FLT_OVERFLOW at address " + a + "\n"},
        {0xC0000092u, 0, 0, "EXCEPTION_FLT_STACK_CHECK at address " + a + "\n"},
        {0xC0000093u, 0, 0, "EXCEPTION_FLT_UNDERFLOW at address " + a + "\n"},
        {0xC000001Du, 0, 0, "EXCEPTION_ILLEGAL_INSTRUCTION at address " + a + "\n"},
        {0xC0000006u, 0, 0, "EXCEPTION_IN_PAGE_ERROR at address " + a + "\n"},
        {0xC0000094u, 0, 0, "EXCEPTION_INT_DIVIDE_BY_ZERO at address " + a + "\n"},
        {0xC0000095u, 0, 0, "EXCEPTION_INT_OVERFLOW at address " + a + "\n"},
        {0xC0000096u, 0, 0, "EXCEPTION_PRIV_INSTRUCTION at address " + a + "\n"},
        {0xC00000FDu, 0, 0, "EXCEPTION_STACK_OVERFLOW at address " + a + "\n"},
        {0xC000008Cu, 0, 0, "EXCEPTION unknown\n"},
        {0xE06D7363u, 0, 0, "EXCEPTION unknown\n"},
    };
    // Access 0 is written as a read and any nonzero access as a write; the data address is printed
    // in hex after "0x". Codes the table does not name print "EXCEPTION unknown" with no address.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.line);
        plat_delete_file(m_log);
        PlatFault fault;
        fault.code = c.code;
        fault.address = at;
        fault.access = c.access;
        fault.data = reinterpret_cast<void *>(c.data);
        fault.thread = plat_thread_id();
        GuardLogException(fault);
        EXPECT_EQ(Log(), c.line);
    }
}

TEST_F(GuardTest, FaultHandlerInstallAndRemove)
{
    EXPECT_EQ(plat_fault_install(nullptr), nullptr);
    GuardInstallFaults();
    // A second install must not stack a second handler.
    GuardInstallFaults();   // once is enough
    PlatFaultHandler current = plat_fault_install(DummyFault);
    EXPECT_EQ(current, &GuardFault);
    // Puts GuardFault back, since the previous call swapped in DummyFault to read which handler
    // was active.
    plat_fault_install(current);
    GuardRemoveFaults();
    EXPECT_EQ(plat_fault_install(nullptr), nullptr);

    // A handler that was there before comes back.
    plat_fault_install(DummyFault);
    GuardInstallFaults();
    GuardRemoveFaults();
    // Removing restores whatever handler was in place before the install, here DummyFault.
    EXPECT_EQ(plat_fault_install(nullptr), &DummyFault);
}

TEST_F(GuardTest, AssertTrueDoesNothing)
{
    g_afterassert = false;
    AssertOuter(1);
    EXPECT_TRUE(g_afterassert);
    EXPECT_TRUE(TestBoxesShown().empty());
    EXPECT_EQ(Log(), "");
}

// NO logs the box text, lets the function go on and keeps reporting off; the box offers YES, NO
// and CANCEL with a warning icon.
TEST_F(GuardTest, AssertNoContinues)
{
    g_afterassert = false;
    TestBoxAnswer(IDNO);
    AssertOuter(2);
    EXPECT_TRUE(g_afterassert);
    EXPECT_EQ(DebugReporting(), 0);
    ASSERT_EQ(TestBoxesShown().size(), 1u);
    const TestBox &box = TestBoxesShown()[0];
    EXPECT_EQ(box.caption, "ASSERTION FAILED");
    EXPECT_EQ(box.text, AssertBoxText());
    EXPECT_EQ(box.type, (unsigned)(MB_ICONWARNING | MB_YESNOCANCEL));
    EXPECT_EQ(Log(), AssertBoxText());
    EXPECT_EQ(GuardDepth(), 0);
}

// CANCEL calls g_debugbreak once and then goes on past the assertion.
TEST_F(GuardTest, AssertCancelBreaksAndContinues)
{
    g_breaks = 0;
    g_debugbreak = CountBreak;
    g_afterassert = false;
    TestBoxAnswer(IDCANCEL);
    AssertOuter(0);
    EXPECT_EQ(g_breaks, 1);
    EXPECT_TRUE(g_afterassert);
    EXPECT_EQ(DebugReporting(), 0);
    EXPECT_EQ(Log(), AssertBoxText());
}

// YES raises an error exit that unwinds as cDebugGuardCatchDummy. The file holds the box text
// followed by the exit report, while g_logmsg holds only the exit report.
TEST_F(GuardTest, AssertYesEndsTheRun)
{
    g_breaks = 0;
    g_debugbreak = CountBreak;
    g_afterassert = false;
    TestBoxAnswer(IDYES);
    bool caught = false;
    try {
        AssertOuter(3);
    } catch (cDebugGuardCatchDummy &) {
        caught = true;
    }
    EXPECT_TRUE(caught);
    EXPECT_FALSE(g_afterassert);
    EXPECT_EQ(g_breaks, 0);
    const std::string exitreport = "ERROREXIT: Assertion Failed\n[Assert; 213; Engine\\Debug\\DebugGuard]\n"
                                   "AssertFn < AssertOuter < ";
    EXPECT_EQ(Log(), AssertBoxText() + exitreport);
    EXPECT_EQ(std::string(g_logmsg), exitreport);
    EXPECT_EQ(DebugReporting(), 1);
}

// With debugging off nothing is pushed, so the function is "unknown" and the empty chain leaves a
// blank line before the choices.
TEST_F(GuardTest, AssertOutsideGuardedCodeNamesUnknown)
{
    g_debugon = 0;
    int line = 0;
    TestBoxAnswer(IDNO);
    line = __LINE__; ASSERT(1==2);
    ASSERT_EQ(TestBoxesShown().size(), 1u);
    EXPECT_EQ(TestBoxesShown()[0].text,
              DtFormat("ASSERT: 1==2\n[unknown; %d; %s]\n\nChoose YES to exit, NO to ignore and CANCEL to break.\n",
                       line, __FILE__));
}
