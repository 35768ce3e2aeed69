// Programs built on cWUIApp, started as a player starts them: the start
// command reaches the script's main, a program ends when the last of its
// dialogs on the screen closes (the test clicks their buttons), a program
// whose script shows no window (it does not compile, main fails first, or
// fails before it shows its dialog) ends by itself, and what is left open
// at the end is closed: cleanly, with the memory report. A command that
// runs itself again stops at the bound of nested commands.
//
// The programs (wuiapp_prog.cpp with one script each) log their boxes and
// answer them "No"; each runs in a folder of its own and leaves its log
// "wuiapptest.log" there.
#include <gtest/gtest.h>
#include <windows.h>
#include <string>
#include "TestSupport.h"

namespace {

const DWORD kProgramLimitMs = 60000;   // a program still running then hangs

struct ProgramRun {
    bool ended = false;
    DWORD exitcode = 1;
    std::string log;
};

std::string Strip(const std::string &text)
{
    std::string out;
    for (char c : text)
        if (c != '\r') out += c;
    return out;
}

// A program started with the command line in a fresh folder; Finish waits
// for its end and gives its exit code and its log.
class Program {
public:
    Program(const std::string &program, const std::string &args)
    {
        char exe[MAX_PATH], folder[MAX_PATH];
        GetFullPathNameA((program + ".exe").c_str(), MAX_PATH, exe, NULL);
        GetFullPathNameA((program + "_run").c_str(), MAX_PATH, folder, NULL);
        CreateDirectoryA(folder, NULL);
        m_log = std::string(folder) + "\\wuiapptest.log";
        DeleteFileA(m_log.c_str());

        std::string cmdline = "\"" + std::string(exe) + "\" " + args;
        STARTUPINFOA startup;
        ZeroMemory(&startup, sizeof startup);
        startup.cb = sizeof startup;
        startup.dwFlags = STARTF_USESTDHANDLES;   // no standard handles: the log goes to the file only
        m_started = CreateProcessA(exe, &cmdline[0], NULL, NULL, FALSE, 0, NULL, folder, &startup, &m_process) != 0;
    }

    ProgramRun Finish()
    {
        ProgramRun run;
        if (!m_started) return run;
        run.ended = WaitForSingleObject(m_process.hProcess, kProgramLimitMs) == WAIT_OBJECT_0;
        if (!run.ended) TerminateProcess(m_process.hProcess, 1);
        GetExitCodeProcess(m_process.hProcess, &run.exitcode);
        CloseHandle(m_process.hThread);
        CloseHandle(m_process.hProcess);
        m_started = false;
        run.log = Strip(TestReadFile(m_log));
        return run;
    }

    ~Program() { Finish(); }

private:
    PROCESS_INFORMATION m_process = {};
    bool m_started = false;
    std::string m_log;
};

ProgramRun RunProgram(const std::string &program, const std::string &args)
{
    return Program(program, args).Finish();
}

bool Has(const ProgramRun &run, const std::string &text) { return run.log.find(text) != std::string::npos; }

// Position of the text in the log, npos when absent.
size_t At(const ProgramRun &run, const std::string &text) { return run.log.find(text); }

const char kNoWindow[] = "opened no window; the program ends.";

// The end every run must reach: the loop left, the memory report without
// a leak, the end banner.
void ExpectCleanEnd(const ProgramRun &run)
{
    EXPECT_TRUE(run.ended);
    EXPECT_EQ(0u, run.exitcode);
    EXPECT_TRUE(Has(run, "Main loop finished.\n"));
    EXPECT_TRUE(Has(run, "MEMORY REPORT"));
    EXPECT_FALSE(Has(run, "MEMORY LEAKS DETECTED"));
    EXPECT_TRUE(Has(run, "| KOLT DEBUG DONE                        |"));
    EXPECT_FALSE(Has(run, "FORCE EXIT"));
}

} // namespace

TEST(WUIAppPrograms, TheStartCommandPassesThePageToMain)
{
    const struct {
        const char *args;
        const char *record;
    } cases[] = {
        {"1", "RECORD: 0\n"},
        {"1 config", "RECORD: 1\n"},
        {"1 uninstall config", "RECORD: 2\n"},
        {"1 Config", "RECORD: 0\n"},
        {"3uninstall", "RECORD: 2\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.args);
        ProgramRun run = RunProgram("wuiapp_open", c.args);
        EXPECT_TRUE(Has(run, c.record)) << run.log;
        ExpectCleanEnd(run);
    }
}

TEST(WUIAppPrograms, AProgramEndsWhenItsDialogCloses)
{
    ProgramRun run = RunProgram("wuiapp_open", "1");
    ExpectCleanEnd(run);
    EXPECT_FALSE(Has(run, "TEST BOX")) << run.log;
    EXPECT_FALSE(Has(run, kNoWindow)) << run.log;
    EXPECT_LT(At(run, "RECORD: 0"), At(run, "Main loop start."));
}

// The script's error is reported and its exit question answered "No"; with
// no window to wait for, the program logs why it ends and ends.
TEST(WUIAppPrograms, AProgramWhoseScriptOpensNoWindowEndsByItself)
{
    const struct {
        const char *program;
        const char *error;
    } cases[] = {
        {"wuiapp_syntax", "GS_ERROR:   PARSER"},
        {"wuiapp_error", "GS_ERROR:   USER"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.program);
        ProgramRun run = RunProgram(c.program, "1");
        ExpectCleanEnd(run);
        EXPECT_TRUE(Has(run, c.error)) << run.log;
        EXPECT_TRUE(Has(run, "TEST BOX: GS ERROR: do you want to exit ?\n")) << run.log;
        size_t nowindow = At(run, kNoWindow);
        ASSERT_NE(std::string::npos, nowindow) << run.log;
        EXPECT_LT(At(run, c.error), nowindow);
        EXPECT_LT(nowindow, At(run, "Main loop start."));
        EXPECT_FALSE(Has(run, "RECORD:"));
    }
}

// At the default debug level only the error channels are open: the line
// that says why the program ends is still written.
TEST(WUIAppPrograms, TheEndWithoutAWindowIsLoggedAtTheDefaultLevel)
{
    ProgramRun run = RunProgram("wuiapp_error", "");
    EXPECT_TRUE(run.ended);
    EXPECT_TRUE(Has(run, kNoWindow)) << run.log;
    EXPECT_FALSE(Has(run, "MEMORY REPORT"));
}

// A script that ends the program itself ("AppExit") ends it with its code,
// cleanly, whether or not it opened a dialog, and no line says that it
// opened no window.
TEST(WUIAppPrograms, AScriptEndsTheProgramWithAnExitCodeOfItsOwn)
{
    const struct {
        const char *args;
        DWORD exitcode;
    } cases[] = {{"1", 4}, {"1 config", 5}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.args);
        ProgramRun run = RunProgram("wuiapp_exit", c.args);
        EXPECT_TRUE(run.ended);
        EXPECT_EQ(c.exitcode, run.exitcode);
        EXPECT_FALSE(Has(run, kNoWindow)) << run.log;
        EXPECT_TRUE(Has(run, "Main loop finished.\n")) << run.log;
        EXPECT_FALSE(Has(run, "MEMORY LEAKS DETECTED")) << run.log;
        EXPECT_TRUE(Has(run, "| KOLT DEBUG DONE                        |")) << run.log;
    }
}

// A button command whose error question is answered "Yes" takes the error
// exit inside the dialog's window message: the exception stops at the
// window procedure, the message loop throws it on, and the program ends
// through its final handler with the "EXCEPTION" box and the force-exit
// banner, never through the system's frames.
TEST(WUIAppPrograms, AFatalScriptErrorInAButtonEndsThroughTheFinalHandler)
{
    ProgramRun run = RunProgram("wuiapp_fatal", "1 yes");
    EXPECT_TRUE(run.ended);
    EXPECT_EQ(0u, run.exitcode);
    EXPECT_TRUE(Has(run, "GS_ERROR:   USER")) << run.log;
    EXPECT_TRUE(Has(run, "cWnd::GlobalWndProc < cApp::Run < WinMain < ")) << run.log;
    EXPECT_TRUE(Has(run, "TEST BOX: EXCEPTION\n")) << run.log;
    EXPECT_TRUE(Has(run, "| KOLT DEBUG FORCE EXIT                  |")) << run.log;
    EXPECT_LT(At(run, "GS_ERROR:   USER"), At(run, "TEST BOX: EXCEPTION"));
}

// A main that leaves nothing on the screen ends the program as one that
// opens nothing does: its dialog failed before it was shown, or the only
// shown one closed beside a hidden one. The hidden dialog is closed at the
// end, so nothing leaks.
TEST(WUIAppPrograms, AProgramWithNoWindowOnTheScreenEndsAndClosesTheHiddenOne)
{
    const struct {
        const char *args;
        const char *line;   // what the log says
    } cases[] = {
        {"1", "WUIApp: \"main(0);\" showed no window; the program ends.\n"},
        {"1 config", "WUIApp: closing the windows left open at the end: 1.\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.args);
        ProgramRun run = RunProgram("wuiapp_hidden", c.args);
        ExpectCleanEnd(run);
        EXPECT_TRUE(Has(run, c.line)) << run.log;
        EXPECT_LT(At(run, c.line), At(run, "MEMORY REPORT")) << run.log;
    }
}

// A shown window of the title, waited for (null when none came).
HWND ShownWindow(const char *title)
{
    for (DWORD start = GetTickCount(); GetTickCount() - start < kProgramLimitMs; Sleep(20)) {
        HWND hwnd = FindWindowA(NULL, title);
        if (hwnd && IsWindowVisible(hwnd)) return hwnd;
    }
    return NULL;
}

// Waits until no window has the title; false when one still has it.
bool WindowGone(const char *title)
{
    for (DWORD start = GetTickCount(); GetTickCount() - start < kProgramLimitMs; Sleep(20))
        if (!FindWindowA(NULL, title)) return true;
    return false;
}

// A click on the button of a dialog of the program (at 50, 20), posted as
// the system posts a player's.
void ClickButton(const char *title)
{
    HWND hwnd = ShownWindow(title);
    ASSERT_NE(nullptr, hwnd) << title;
    LPARAM point = MAKELPARAM(50, 20);
    PostMessageA(hwnd, WM_MOUSEMOVE, 0, point);
    PostMessageA(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, point);
    PostMessageA(hwnd, WM_LBUTTONUP, 0, point);
}

// Two dialogs, or a dialog a command replaces: closing one leaves the
// program running with the other, which the player then closes, and the
// last one's end ends the program cleanly.
TEST(WUIAppPrograms, TheProgramEndsWhenTheLastDialogOnTheScreenCloses)
{
    const struct {
        const char *args;
        const char *clicks[2];   // the dialogs whose buttons the player clicks, in order
        const char *gone;        // the dialog the first click closes
    } cases[] = {
        {"1", {"wuiapp first", "wuiapp first"}, "wuiapp second"},
        {"1 config", {"wuiapp first", "wuiapp second"}, "wuiapp first"},
        {"1 uninstall", {"wuiapp first", "wuiapp again"}, "wuiapp first"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.args);
        Program program("wuiapp_dialogs", c.args);
        ClickButton(c.clicks[0]);
        EXPECT_TRUE(WindowGone(c.gone));
        ClickButton(c.clicks[1]);
        ProgramRun run = program.Finish();
        ExpectCleanEnd(run);
        size_t first = At(run, "RECORD: 1\n"), second = At(run, "RECORD: 2\n");
        ASSERT_NE(std::string::npos, second) << run.log;
        EXPECT_LT(first, second);
        EXPECT_LT(second, At(run, "Main loop finished."));
        EXPECT_FALSE(Has(run, "RECORD: 9")) << run.log;
        EXPECT_FALSE(Has(run, "windows left open")) << run.log;
    }
}

// A command that presses its own button inside itself nests until the
// bound: the next one is refused with a line and the script's error (its
// question answered "No"), which stops the whole chain as any script error
// stops its command; the program goes on and ends cleanly instead of
// running out of stack.
TEST(WUIAppPrograms, ACommandThatRunsItselfAgainStopsAtTheNestingBound)
{
    ProgramRun run = RunProgram("wuiapp_nested", "1");
    ExpectCleanEnd(run);
    EXPECT_TRUE(Has(run, "RECORD: 16\n")) << run.log;
    EXPECT_FALSE(Has(run, "RECORD: 17\n")) << run.log;
    size_t refused = At(run, "WUI: commands nested 16 deep; \"Deeper();\" is not run.\n");
    ASSERT_NE(std::string::npos, refused) << run.log;
    EXPECT_LT(At(run, "RECORD: 16\n"), refused);
    EXPECT_LT(refused, At(run, "GS_ERROR:   USER"));
    EXPECT_TRUE(Has(run, "GS_DESC:    16, 0, \"commands nested too deep\"")) << run.log;
    EXPECT_TRUE(Has(run, "TEST BOX: GS ERROR: do you want to exit ?\n")) << run.log;
    EXPECT_FALSE(Has(run, "RECORD: 116\n")) << run.log;
    EXPECT_LT(refused, At(run, "RECORD: 1000\n"));
}
