// Programs built on cWUIApp, started as a player starts them: the start
// command reaches the script's main, a program whose dialog closes ends,
// and a program whose script opens no window (it does not compile, or main
// fails first) ends by itself, cleanly, with its memory report.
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

// Starts the program with the command line in a fresh folder and waits for
// its end; its exit code and its log.
ProgramRun RunProgram(const std::string &program, const std::string &args)
{
    ProgramRun run;
    char exe[MAX_PATH], folder[MAX_PATH];
    GetFullPathNameA((program + ".exe").c_str(), MAX_PATH, exe, NULL);
    GetFullPathNameA((program + "_run").c_str(), MAX_PATH, folder, NULL);
    CreateDirectoryA(folder, NULL);
    std::string log = std::string(folder) + "\\wuiapptest.log";
    DeleteFileA(log.c_str());

    std::string cmdline = "\"" + std::string(exe) + "\" " + args;
    STARTUPINFOA startup;
    ZeroMemory(&startup, sizeof startup);
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;   // no standard handles: the log goes to the file only
    PROCESS_INFORMATION process;
    if (!CreateProcessA(exe, &cmdline[0], NULL, NULL, FALSE, 0, NULL, folder, &startup, &process)) return run;
    run.ended = WaitForSingleObject(process.hProcess, kProgramLimitMs) == WAIT_OBJECT_0;
    if (!run.ended) TerminateProcess(process.hProcess, 1);
    GetExitCodeProcess(process.hProcess, &run.exitcode);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    run.log = Strip(TestReadFile(log));
    return run;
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
