// "AppCopyFilesT", the copy on a worker thread: the worker only copies, and
// every progress command, a fault's log line and "PageError();" arrive in
// order at the dialog's thread, which runs them in its message loop while
// it keeps painting and running commands of its own; an exception on the
// worker ends the program through the main thread; a worker whose dialog is
// gone stops and leaves nothing behind.
//
// The tests run the program's message loop themselves, as cApp::Run does,
// and do the main thread's own work between messages. The worker's writes
// wait for that work (a gate the loop opens after each of its commands), so
// the two threads take turns however the system schedules them.
#include "SetupTest.h"
#include "Common/Class.h"
#include "Wui/Wnd.h"
#include "Wui/WUIItem.h"

namespace {

// --- The worker's writes -------------------------------------------------------------------

HANDLE s_gate;              // opened by the loop after each of its commands
DWORD  s_writerthread;
int    s_writerpriority;
const DWORD kBoundMs = 30000;   // keeps a broken test from hanging; nothing depends on it

BOOL WINAPI GatedWrite(HANDLE file, LPCVOID data, DWORD size, LPDWORD written, LPOVERLAPPED overlapped)
{
    s_writerthread = GetCurrentThreadId();
    s_writerpriority = GetThreadPriority(GetCurrentThread());
    WaitForSingleObject(s_gate, kBoundMs);
    return WriteFile(file, data, size, written, overlapped);
}

// A disk with room for the first write only; then each write writes half.
int s_writes;

BOOL WINAPI FullAfterOneChunk(HANDLE file, LPCVOID data, DWORD size, LPDWORD written, LPOVERLAPPED overlapped)
{
    return WriteFile(file, data, ++s_writes <= 1 ? size : size / 2, written, overlapped);
}

// The error exit of a tracker that ran out of memory, on the worker.
BOOL WINAPI OutOfMemoryWrite(HANDLE, LPCVOID, DWORD, LPDWORD, LPOVERLAPPED)
{
    DebugErrorExit("Out of memory", "Malloc", 201, "Engine\\Debug\\DebugMem");
}

// --- The dialog ---------------------------------------------------------------------------------

// An item that records each time the dialog draws it.
struct DrawRecorder : cWUIItem {
    void Draw() override { s_recs.push_back({"draw", 0, "", GetCurrentThreadId()}); }
};

void RegisterWindowClasses()
{
    static cRepClass *const reps[] = {&cWnd::m_rep, &cWndDlg::m_rep, &cWUIItem::m_rep};
    static ATOM atom = 0;
    ClassRegisterCore();
    ClassRegisterList(reps, (int)(sizeof reps / sizeof reps[0]));
    if (!atom) atom = WndRegisterClass(WND_CLASSNAME, 0, WndInstance(), NULL, NULL, NULL);
}

class SetupWorker : public SetupScript {
protected:
    HWND m_hwnd = NULL;
    DWORD m_main = GetCurrentThreadId();
    int m_commands = 0;   // the loop's own commands so far

    void SetUp() override
    {
        RegisterWindowClasses();
        SetupScript::SetUp();
        s_gate = CreateEventA(NULL, FALSE, FALSE, NULL);
        s_writerthread = 0;
        s_writerpriority = THREAD_PRIORITY_ERROR_RETURN;
        g_dlgcmd = WUIScriptDo;
        cWndDlg *dlg = DlgNew();
        ASSERT_NE(nullptr, dlg);
        ASSERT_EQ(1, dlg->CreateDlg("Vexmoor Setup", WS_POPUP, 20, 20, 400, 400, nullptr));
        dlg->AddItem(NEW DrawRecorder());
        m_hwnd = dlg->m_hwnd;
        ShowWindow(m_hwnd, SW_SHOWNOACTIVATE);
        g_mainhwnd = m_hwnd;
    }

    void TearDown() override
    {
        EXPECT_TRUE(Loop([] { return SetupCopyThreads() == 0; })) << "the worker ended";
        if (IsWindow(m_hwnd)) DestroyWindow(m_hwnd);
        DropMessages();
        CloseHandle(s_gate);
        SetupScript::TearDown();
    }

    static void DropMessages()
    {
        MSG msg;
        while (PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE))
            if (msg.message != WM_QUIT) DispatchMessageA(&msg);
    }

    // The program's message loop until done() holds; between messages the
    // main thread runs a command of its own, asks for a repaint and opens
    // the worker's gate. An exception that stopped in a window procedure is
    // thrown on, as the loop does. False when the bound was reached.
    template <typename Done>
    bool Loop(Done done)
    {
        DWORD start = GetTickCount();
        while (!done()) {
            MSG msg;
            while (PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE)) {
                if (msg.message == WM_QUIT) continue;
                TranslateMessage(&msg);
                DispatchMessageA(&msg);
                WndThrowPending();
            }
            Do("Record(\"main\", " + std::to_string(m_commands++) + ");");
            if (IsWindow(m_hwnd)) InvalidateRect(m_hwnd, NULL, FALSE);
            SetEvent(s_gate);
            if (GetTickCount() - start > kBoundMs) return false;
            MsgWaitForMultipleObjects(0, NULL, FALSE, 10, QS_ALLINPUT);
        }
        return true;
    }

    static bool Arrived(const std::string &what) { return FirstOf(s_recs, what) < s_recs.size(); }
};

const std::vector<KitFile> kFiles = {
    {"setupthread vex.exe", 5000000, 27}, {"setupthread fmod.dll", 300000, 5}, {"setupthread readme.txt", 0, 2}};

} // namespace

TEST_F(SetupWorker, ProgressArrivesInOrderOnTheMainThreadWhichKeepsPaintingAndRunningCommands)
{
    Prepare(kFiles, m_dest);
    g_setupcopyio.write = GatedWrite;
    EXPECT_EQ(1, Call("AppCopyFilesT()"));
    EXPECT_TRUE(Progress(s_recs).empty()) << "nothing runs before the loop dispatches";
    ASSERT_TRUE(Loop([] { return Arrived("finish") && SetupCopyThreads() == 0; }));

    EXPECT_EQ(Progress(Expected(kFiles)), Progress(s_recs));
    for (const Rec &rec : s_recs) EXPECT_EQ(m_main, rec.thread) << rec.what << " ran on the main thread";
    size_t first = FirstOf(s_recs, "name"), finish = FirstOf(s_recs, "finish");
    EXPECT_GT(CountBetween(s_recs, "main", first, finish), 0) << "commands of the main thread ran meanwhile";
    EXPECT_GT(CountBetween(s_recs, "draw", first, finish), 0) << "the dialog painted meanwhile";
    EXPECT_NE(0u, s_writerthread);
    EXPECT_NE(m_main, s_writerthread) << "the copy ran on the worker";
    EXPECT_EQ(THREAD_PRIORITY_ABOVE_NORMAL, s_writerpriority);
    for (const KitFile &file : kFiles) ExpectCopied(file);
    EXPECT_EQ("", LogText(LOGC_ERR));
}

// The fault's log line and its note for the player are written by the main
// thread, then "PageError();" runs there; the worker stops before any later
// file and undoes the copy.
TEST_F(SetupWorker, AFaultIsLoggedAndReportedOnTheMainThreadAndStopsTheCopy)
{
    const struct {
        const char *what;
        int missing;   // index of the file missing from the kit, or -1
        cSetupCopyIO io;
        const char *line, *fault;
    } cases[] = {
        {"a missing source", 1, {WriteFile, CloseHandle}, "open file failed.\n",
         "setupthread two.bin is missing from the setup kit."},
        {"a full disk", -1, {FullAfterOneChunk, CloseHandle}, "write file failed.\n",
         "setupthread two.bin cannot be written: the disk may be full."},
    };
    const std::vector<KitFile> small = {
        {"setupthread one.bin", 1000, 3}, {"setupthread two.bin", 250000, 4}, {"setupthread three.bin", 10, 5}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        s_recs.clear();
        s_log.clear();
        RemoveTree(m_dest);
        std::vector<KitFile> files = small;
        if (c.missing >= 0) {
            DeleteFileA(KitPath(files[c.missing].name).c_str());
            files[c.missing].size = -1;
        }
        Prepare(files, m_dest);
        s_writes = 0;
        g_setupcopyio = c.io;
        EXPECT_EQ(1, Call("AppCopyFilesT()"));
        EXPECT_TRUE(Loop([] { return Arrived("error") && SetupCopyThreads() == 0; }));
        g_setupcopyio = m_io;
        std::vector<std::string> progress = Progress(s_recs);
        ASSERT_FALSE(progress.empty());
        EXPECT_EQ("error", progress.back());
        EXPECT_EQ(0u, std::count(progress.begin(), progress.end(), "name copying: setupthread three.bin"));
        EXPECT_EQ(c.line, LogText(LOGC_ERR));
        for (const LogLine &line : s_log) {
            if (line.channel == LOGC_ERR) {
                EXPECT_EQ(m_main, line.thread) << "logged on the main thread";
            }
        }
        for (const Rec &rec : s_recs) EXPECT_EQ(m_main, rec.thread);
        EXPECT_STREQ(c.fault, CopyFaultText());
        EXPECT_FALSE(Exists(m_dest));
    }
}

// The worker's chain is logged as it climbs; the main thread then takes the
// error exit from the dialog's window procedure, and the loop throws it on
// towards the program's final handler. The worker frees its job and ends.
TEST_F(SetupWorker, AnExceptionOnTheWorkerEndsTheProgramThroughTheMainThread)
{
    Prepare(kFiles, m_dest);
    g_setupcopyio.write = OutOfMemoryWrite;
    EXPECT_EQ(1, Call("AppCopyFilesT()"));
    EXPECT_THROW(Loop([] { return false; }), cDebugGuardCatchDummy);
    DebugReport(0);
    EXPECT_TRUE(Loop([] { return SetupCopyThreads() == 0; }));
    std::string sys = LogText(LOGC_SYS);
    EXPECT_NE(std::string::npos, sys.find("Out of memory")) << sys;
    EXPECT_NE(std::string::npos, sys.find("CopyWrite < CopyData < CopyPart < CopyOneFile < CopyAll < FuncCopy < ThreadFuncCopy < ")) << sys;
    EXPECT_NE(std::string::npos, sys.find("CopyThreadFault < cWndDlg::RunPosted < cWndDlg::WndProc < ")) << sys;
    int onworker = 0, onmain = 0;
    for (const LogLine &line : s_log) {
        onworker += line.text == "ThreadFuncCopy < " && line.thread != m_main;
        onmain += line.text == "CopyThreadFault < " && line.thread == m_main;
    }
    EXPECT_EQ(1, onworker) << "the worker logs its own chain";
    EXPECT_EQ(1, onmain) << "the main thread takes the error exit";
    EXPECT_EQ(0, CopyJobsOnHeap());
    EXPECT_FALSE(Exists(DestPath(kFiles[0].name))) << "the unfinished file is removed";
}

// Closing the dialog in the middle of a copy: the worker's next report is
// refused, and it stops, removes the file it was writing and frees its job;
// what it had posted is freed with the window.
TEST_F(SetupWorker, AWorkerWhoseDialogIsGoneStopsAndLeavesNothingBehind)
{
    Prepare(kFiles, m_dest);
    g_setupcopyio.write = GatedWrite;
    EXPECT_EQ(1, Call("AppCopyFilesT()"));
    ASSERT_TRUE(Loop([] { return Arrived("bar"); }));
    DestroyWindow(m_hwnd);
    size_t recs = s_recs.size();
    EXPECT_TRUE(Loop([] { return SetupCopyThreads() == 0; }));
    EXPECT_EQ(0, CountBetween(s_recs, "bar", recs, s_recs.size()) + CountBetween(s_recs, "name", recs, s_recs.size()));
    EXPECT_EQ(0, WndDlgPostedTexts());
    EXPECT_EQ(0, CopyJobsOnHeap());
    EXPECT_TRUE(Listing(m_dest).empty());
    EXPECT_EQ("", LogText(LOGC_ERR));
}

TEST_F(SetupWorker, NoWorkerStartsWithoutADialogOrForAListThatIsRefused)
{
    Prepare(kFiles, m_dest);
    g_mainhwnd = NULL;
    EXPECT_EQ(0, Call("AppCopyFilesT()"));
    EXPECT_EQ("AppCopyFilesT: no dialog to report to.\n", LogText(LOGC_ERR));
    EXPECT_EQ(0, SetupCopyThreads());
    g_mainhwnd = m_hwnd;

    s_log.clear();
    Prepare(kFiles, m_dest + "\\" + std::string(MAX_PATH, 'd'));
    EXPECT_EQ(0, Call("AppCopyFilesT()"));
    EXPECT_NE(std::string::npos, LogText(LOGC_ERR).find("path refused, too long")) << LogText(LOGC_ERR);
    EXPECT_EQ(0, SetupCopyThreads());
    EXPECT_FALSE(Exists(m_dest));
    DropMessages();
    EXPECT_TRUE(Progress(s_recs).empty());
}
