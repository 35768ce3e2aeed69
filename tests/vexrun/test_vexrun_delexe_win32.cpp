// The launcher deletes itself: the batch's text, and the whole self-delete
// run for real. delexe_standin.exe (built beside this test) plays the
// launcher: copied as "vexrun.exe" into a folder of its own (of any name)
// and started there, it calls DelExe and ends; the test then waits, for a
// bounded time, for the command interpreter that runs the batch to end, and
// looks at what is left.
#include "NativeTest.h"
#include <tlhelp32.h>
#include <map>
#include "VexRun.h"

namespace {

const DWORD kStandinLimitMs = 30000;
// The batch gives up after VEXRUN_DELTRIES waits of about a second; an
// interpreter still running well after that never ends by itself.
const DWORD kBatchLimitMs = VEXRUN_DELTRIES * 2000 + 30000;

std::string TempFolder()
{
    WCHAR temp[MAX_PATH + 1] = L"";
    GetTempPathW(MAX_PATH + 1, temp);
    std::string path = Utf8(temp);
    if (!path.empty() && path.back() == '\\') path.pop_back();
    return path;
}

std::string Batch() { return TempFolder() + "\\" VEXRUN_BATCH; }
std::string Runs() { return ProgramFolder() + "\\delexe runs"; }

std::wstring Wide(const std::string &text, UINT codepage)
{
    WCHAR wide[2 * MAX_PATH] = L"";
    MultiByteToWideChar(codepage, 0, text.c_str(), -1, wide, 2 * MAX_PATH);
    return wide;
}

// The value of a variable of this process's environment.
std::wstring Variable(const std::string &name)
{
    WCHAR value[2 * MAX_PATH] = L"";
    GetEnvironmentVariableW(Wide(name, CP_UTF8).c_str(), value, 2 * MAX_PATH);
    return value;
}

// The long form of an existing path; empty when it names nothing.
std::wstring LongPath(const std::wstring &path)
{
    WCHAR full[2 * MAX_PATH] = L"";
    return GetLongPathNameW(path.c_str(), full, 2 * MAX_PATH) ? full : L"";
}

// What a path written into the batch means to the interpreter: a variable
// "%NAME%" gives its value; other text is read in the OEM code page, each
// "%%" one '%'.
std::wstring AsTheInterpreterReadsIt(const std::string &written)
{
    if (written.size() > 2 && written.front() == '%' && written.back() == '%' &&
        written.find('%', 1) == written.size() - 1)
        return Variable(written.substr(1, written.size() - 2));
    std::string text;
    for (size_t i = 0; i < written.size(); i++) {
        text += written[i];
        if (written[i] == '%') i++;
    }
    return Wide(text, CP_OEMCP);
}

// The text's lines; fails unless every line ends with CR LF.
std::vector<std::string> Lines(const std::string &text)
{
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end = text.find('\n'); end != std::string::npos; end = text.find('\n', start)) {
        EXPECT_TRUE(end > start && text[end - 1] == '\r') << "line " << lines.size() + 1;
        lines.push_back(text.substr(start, end - start - 1));
        start = end + 1;
    }
    EXPECT_EQ(text.size(), start) << "a last line without its end";
    for (const std::string &line : lines) EXPECT_EQ(std::string::npos, line.find('\r')) << line;
    return lines;
}

// The quoted path of a line that starts with the command.
std::string QuotedAfter(const std::vector<std::string> &lines, const std::string &command)
{
    for (const std::string &line : lines) {
        if (line.compare(0, command.size() + 2, command + " \"") != 0) continue;
        return line.substr(command.size() + 2, line.find('"', command.size() + 2) - command.size() - 2);
    }
    return "";
}

// Folder names a player may have chosen: the interpreter's own
// characters, spaces, letters beyond ASCII, one of which ('\xC3\x98', O with
// stroke) the OEM code page 437 lacks, beside a '%', and names beyond any
// legacy code page.
const std::vector<std::string> kFolders = [] {
    std::vector<std::string> names = {"delexe plain", "Vex 50%x & ^y \xC3\xA9t\xC3\xA9",
                                      "Vex \xC3\x98re %PATH% (x86) !x!"};
    names.insert(names.end(), std::begin(kForeignNames), std::end(kForeignNames));
    return names;
}();

// --- The processes of a run ----------------------------------------------------------------

// The processes running now.
std::vector<PROCESSENTRY32> Processes()
{
    std::vector<PROCESSENTRY32> processes;
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE) return processes;
    PROCESSENTRY32 entry;
    entry.dwSize = sizeof entry;
    for (BOOL more = Process32First(snapshot, &entry); more; more = Process32Next(snapshot, &entry))
        processes.push_back(entry);
    CloseHandle(snapshot);
    return processes;
}

// The interpreters (cmd.exe) the process started; their ids.
std::vector<DWORD> Interpreters(DWORD parent)
{
    std::vector<DWORD> found;
    for (const PROCESSENTRY32 &entry : Processes())
        if (entry.th32ParentProcessID == parent && lstrcmpiA(entry.szExeFile, "cmd.exe") == 0)
            found.push_back(entry.th32ProcessID);
    return found;
}

// The process and the processes started by it, and theirs (a console's
// host, "ping"), by id, with their program names.
std::map<DWORD, std::string> WithDescendants(DWORD id)
{
    std::map<DWORD, std::string> tree = {{id, "cmd.exe"}};
    for (size_t before = 0; before != tree.size();) {
        before = tree.size();
        for (const PROCESSENTRY32 &entry : Processes())
            if (tree.count(entry.th32ParentProcessID)) tree[entry.th32ProcessID] = entry.szExeFile;
    }
    return tree;
}

// Whether the batch waits between two tries: its "ping" runs.
bool BatchWaits(DWORD interpreter)
{
    for (const auto &process : WithDescendants(interpreter))
        if (lstrcmpiA(process.second.c_str(), "ping.exe") == 0) return true;
    return false;
}

std::map<DWORD, std::string> s_processes;
int s_visible = 0;

BOOL CALLBACK CountVisible(HWND window, LPARAM)
{
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    if (IsWindowVisible(window) && s_processes.count(process)) s_visible++;
    return TRUE;
}

// Visible top-level windows of these processes.
int VisibleWindows(const std::map<DWORD, std::string> &processes)
{
    s_processes = processes;
    s_visible = 0;
    EnumWindows(CountVisible, 0);
    return s_visible;
}

bool UninstallNameHeld()
{
    HANDLE name = OpenMutexW(SYNCHRONIZE, FALSE, APP_UNINSTALLNAME);
    if (name) CloseHandle(name);
    return name != NULL;
}

struct LauncherRun {
    bool ended = false;       // the stand-in ended in time
    DWORD exitcode = 99;
    DWORD id = 0;
    HANDLE interpreter = NULL;   // the batch's interpreter, null when already gone
    DWORD interpreterid = 0;
};

// The stand-in as "vexrun.exe" in the folder; its path.
std::string InstallLauncher(const std::string &folder)
{
    std::string exe = folder + "\\vexrun.exe";
    EXPECT_TRUE(CopyInto(ProgramFolder() + "\\delexe_standin.exe", exe)) << exe;
    return exe;
}

// Starts the launcher installed in the folder, with the output given (or
// none), and waits for it to end.
LauncherRun StartLauncher(const std::string &folder, HANDLE output = NULL)
{
    LauncherRun run;
    std::string exe = folder + "\\vexrun.exe";
    std::wstring cmdline = L"\"" + Wide(exe) + L"\"";
    STARTUPINFOW startup;
    memset(&startup, 0, sizeof startup);
    startup.cb = sizeof startup;
    if (output) {
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdOutput = startup.hStdError = output;
    }
    PROCESS_INFORMATION process;
    if (!CreateProcessW(Wide(exe).c_str(), &cmdline[0], NULL, NULL, output != NULL, 0, NULL, Wide(folder).c_str(),
                        &startup, &process)) {
        ADD_FAILURE() << "cannot start " << exe;
        return run;
    }
    run.id = process.dwProcessId;
    run.ended = WaitForSingleObject(process.hProcess, kStandinLimitMs) == WAIT_OBJECT_0;
    if (!run.ended) TerminateProcess(process.hProcess, 98);
    GetExitCodeProcess(process.hProcess, &run.exitcode);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    std::vector<DWORD> interpreters = Interpreters(run.id);
    EXPECT_LE(interpreters.size(), 1u);
    if (interpreters.empty()) return run;
    run.interpreterid = interpreters[0];
    run.interpreter = OpenProcess(SYNCHRONIZE, FALSE, run.interpreterid);
    return run;
}

// Whether the run's interpreter ended in time (one already gone has).
bool InterpreterEnds(LauncherRun &run)
{
    if (!run.interpreter) return true;
    bool ended = WaitForSingleObject(run.interpreter, kBatchLimitMs) == WAIT_OBJECT_0;
    CloseHandle(run.interpreter);
    run.interpreter = NULL;
    return ended;
}

class LauncherSelfDelete : public testing::Test {
protected:
    void SetUp() override
    {
        FreshFolder(Runs());
        RemoveTree(Batch());
    }
    void TearDown() override { RemoveTree(Runs()); }
};

} // namespace

// Each path, as written, names the same file when the interpreter reads it:
// a variable of the environment DelExeSetPaths made, or the text in the
// OEM code page with "%%" for '%'. A letter the OEM code page lacks beside
// a '%' makes the path's short form.
TEST_F(LauncherSelfDelete, TheBatchHoldsEachPathAsTheInterpreterReadsIt)
{
    for (const std::string &name : kFolders) {
        SCOPED_TRACE(name);
        std::string folder = FreshFolder(Runs() + "\\" + name);
        std::string launcher = folder + "\\vexrun.exe";
        std::string batch = folder + "\\" VEXRUN_BATCH;
        WriteBytes(launcher, "x");
        WriteBytes(batch, "x");
        char text[8192];
        int length = DelExeBatchText(launcher.c_str(), folder.c_str(), batch.c_str(), text, sizeof text);
        ASSERT_GT(length, 0);
        ASSERT_EQ(1, DelExeSetPaths(launcher.c_str(), folder.c_str(), batch.c_str()));
        EXPECT_EQ(strlen(text), (size_t)length);
        std::vector<std::string> lines = Lines(text);
        ASSERT_FALSE(lines.empty());
        const struct {
            std::string command, path;
        } uses[] = {{"del", launcher}, {"if not exist", launcher}, {"rmdir", folder}};
        for (const auto &use : uses) {
            std::string written = QuotedAfter(lines, use.command);
            EXPECT_EQ(LongPath(Wide(use.path)), LongPath(AsTheInterpreterReadsIt(written)))
                << use.command << " \"" << written << "\"";
        }
        // The batch deletes itself last.
        std::string last = lines.back();
        ASSERT_EQ(0u, last.find("del \"")) << last;
        EXPECT_EQ(LongPath(Wide(batch)), LongPath(AsTheInterpreterReadsIt(last.substr(5, last.size() - 6))));
    }
}

TEST_F(LauncherSelfDelete, APathThatTheBatchCannotHoldExactlyIsRefused)
{
    LogChannelOpen(LOGC_ERR, "LOGC_ERR", LOGF_ON | LOGF_HOOK, 0);
    g_loghook = CaptureLog;
    s_errlog.clear();
    char out[1024];
    // A '%' beside a letter the OEM code page lacks, in a path that does not
    // exist: no short form to fall back on, and never a placeholder.
    std::string missing = Runs() + "\\missing \xC3\x98 100%";
    EXPECT_EQ(0, DelExeBatchRef(missing.c_str(), "VEXDEL_EXE", out, sizeof out));
    EXPECT_STREQ("", out);
    EXPECT_NE(std::string::npos, s_errlog.find(missing)) << s_errlog;
    // One that does not fit the room given.
    EXPECT_EQ(0, DelExeBatchRef("C:\\100%", "VEXDEL_EXE", out, 8));
    EXPECT_EQ(1, DelExeBatchRef("C:\\100%", "VEXDEL_EXE", out, 9));
    EXPECT_STREQ("C:\\100%%", out);
    // Without a '%' the variable names it.
    EXPECT_EQ(1, DelExeBatchRef("C:\\\xE6\xBC\xA2\\vexrun.exe", "VEXDEL_EXE", out, sizeof out));
    EXPECT_STREQ("%VEXDEL_EXE%", out);
    g_loghook = nullptr;
    LogChannelClose(LOGC_ERR);
}

// A disk that takes only part of the batch: the part is removed again and
// nothing is started (a cut batch would run whatever its lines say).
static BOOL WINAPI HalfWrite(HANDLE file, LPCVOID data, DWORD size, LPDWORD written, LPOVERLAPPED overlapped)
{
    return WriteFile(file, data, size / 2, written, overlapped);
}

TEST_F(LauncherSelfDelete, ABatchThatCannotBeWrittenWholeIsRemovedAndNotStarted)
{
    cDelExeIO io = g_delexeio;
    g_delexeio.write = HalfWrite;
    EXPECT_EQ(0, DelExe());
    g_delexeio = io;
    EXPECT_FALSE(Exists(Batch()));
    EXPECT_TRUE(Interpreters(GetCurrentProcessId()).empty()) << "a batch was started";
}

// A file of the batch's name that the launcher did not write stays as it
// is: the batch takes the next free name, and goes.
TEST_F(LauncherSelfDelete, APlayersFileOfTheBatchsNameIsLeftAlone)
{
    WriteBytes(Batch(), "the player's own");
    std::string second = TempFolder() + "\\_deltmp1.bat";
    RemoveTree(second);
    std::string folder = FreshFolder(Runs() + "\\Vex own batch");
    InstallLauncher(folder);
    LauncherRun run = StartLauncher(folder);
    ASSERT_TRUE(run.ended);
    EXPECT_EQ(0u, run.exitcode);
    EXPECT_TRUE(InterpreterEnds(run));
    EXPECT_FALSE(Exists(folder));
    EXPECT_EQ("the player's own", TestReadFile(Batch()));
    EXPECT_FALSE(Exists(second));
    RemoveTree(Batch());
}

// The launcher file goes once the launcher has ended, then its emptied
// folder, then the batch itself; whatever the folder's name.
TEST_F(LauncherSelfDelete, TheLauncherItsEmptiedFolderAndTheBatchGo)
{
    for (const std::string &name : kFolders) {
        SCOPED_TRACE(name);
        std::string folder = FreshFolder(Runs() + "\\" + name);
        InstallLauncher(folder);
        LauncherRun run = StartLauncher(folder);
        ASSERT_TRUE(run.ended);
        EXPECT_EQ(0u, run.exitcode);
        EXPECT_TRUE(InterpreterEnds(run));
        EXPECT_FALSE(Exists(folder + "\\vexrun.exe"));
        EXPECT_FALSE(Exists(folder));
        EXPECT_FALSE(Exists(Batch()));
    }
}

// The uninstall left a file behind: the folder stays, with that file.
TEST_F(LauncherSelfDelete, AFolderThatIsNotEmptiedStays)
{
    std::string folder = FreshFolder(Runs() + "\\Vex kept & 100%");
    WriteBytes(folder + "\\vex.ini", "[VIDEO]\r\n");
    InstallLauncher(folder);
    LauncherRun run = StartLauncher(folder);
    ASSERT_TRUE(run.ended);
    EXPECT_EQ(0u, run.exitcode);
    EXPECT_TRUE(InterpreterEnds(run));
    EXPECT_FALSE(Exists(folder + "\\vexrun.exe"));
    EXPECT_TRUE(Exists(folder + "\\vex.ini"));
    EXPECT_FALSE(Exists(Batch()));
}

// A launcher file that can never be deleted (held open here, sharing no
// deletion): the batch, written with CR LF ends, runs hidden, holds none of
// the launcher's handles (its output pipe ends with the launcher), gives up
// in bounded time and deletes itself; the launcher's file and folder stay.
TEST_F(LauncherSelfDelete, TheBatchGivesUpOnALauncherThatCannotBeDeleted)
{
    std::string folder = FreshFolder(Runs() + "\\Vex held");
    std::string exe = InstallLauncher(folder);
    HANDLE held = CreateFileW(Wide(exe).c_str(), GENERIC_READ, FILE_SHARE_READ, NULL, OPEN_EXISTING, 0, NULL);
    ASSERT_NE(INVALID_HANDLE_VALUE, held);

    SECURITY_ATTRIBUTES inherit = {sizeof inherit, NULL, TRUE};
    HANDLE readend, writeend;
    ASSERT_TRUE(CreatePipe(&readend, &writeend, &inherit, 0));
    SetHandleInformation(readend, HANDLE_FLAG_INHERIT, 0);
    LauncherRun run = StartLauncher(folder, writeend);
    CloseHandle(writeend);
    ASSERT_TRUE(run.ended);
    EXPECT_EQ(0u, run.exitcode);
    ASSERT_NE(nullptr, run.interpreter) << "no interpreter is running the batch";

    // The launcher has ended, the interpreter runs on: the pipe has no writer left.
    DWORD waiting = 0;
    bool closed = WaitUntil([&] { return !PeekNamedPipe(readend, NULL, 0, NULL, &waiting, NULL); }, kStandinLimitMs);
    EXPECT_TRUE(closed);
    EXPECT_EQ((DWORD)WAIT_TIMEOUT, WaitForSingleObject(run.interpreter, 0)) << "the interpreter ended too soon";
    CloseHandle(readend);

    std::vector<std::string> lines = Lines(TestReadFile(Batch()));
    EXPECT_GE(lines.size(), 4u);
    // While it waits, nothing of it shows. (Wine gives a console process
    // started from a windowless one no console window even unhidden: there
    // this holds whatever the start-up flags; on Windows it needs them.)
    EXPECT_TRUE(WaitUntil([&] { return BatchWaits(run.interpreterid); }, kStandinLimitMs));
    EXPECT_EQ(0, VisibleWindows(WithDescendants(run.interpreterid)));
    // While it runs, the uninstall's name is held, and then no longer.
    EXPECT_TRUE(UninstallNameHeld());

    EXPECT_TRUE(InterpreterEnds(run));
    EXPECT_FALSE(Exists(Batch()));
    EXPECT_TRUE(Exists(exe));
    EXPECT_FALSE(UninstallNameHeld());
    CloseHandle(held);
}

// A launcher that takes its time to end (its file held here until the batch
// has failed once and waits): the batch deletes it once it is free.
TEST_F(LauncherSelfDelete, ALauncherThatLingersIsDeletedOnceItIsGone)
{
    std::string folder = FreshFolder(Runs() + "\\Vex lingering 100%");
    std::string exe = InstallLauncher(folder);
    HANDLE held = CreateFileA(exe.c_str(), GENERIC_READ, FILE_SHARE_READ, NULL, OPEN_EXISTING, 0, NULL);
    ASSERT_NE(INVALID_HANDLE_VALUE, held);
    LauncherRun run = StartLauncher(folder);
    ASSERT_TRUE(run.ended);
    ASSERT_NE(nullptr, run.interpreter) << "no interpreter is running the batch";
    EXPECT_TRUE(WaitUntil([&] { return BatchWaits(run.interpreterid); }, kStandinLimitMs));
    EXPECT_TRUE(Exists(exe));
    CloseHandle(held);
    EXPECT_TRUE(InterpreterEnds(run));
    EXPECT_FALSE(Exists(exe));
    EXPECT_FALSE(Exists(folder));
    EXPECT_FALSE(Exists(Batch()));
}
