// The natives both programs share, "AppLaunch", "AppShell", "AppInstance"
// and "AppExit", and the path services of program natives.
//
// The started program is native_record.exe (built beside this test), which
// records the command line it was given and the folder it runs in.
#include "NativeTest.h"
#include "App/App.h"
#include "App/AppNatives.h"

namespace {

// --- Paths -------------------------------------------------------------------------------------

std::string Join(const std::string &folder, const std::string &name, int *joined)
{
    char out[PLAT_PATHSIZE];
    strcpy(out, "untouched");
    *joined = AppPathJoin(out, folder.c_str(), name.c_str());
    return out;
}

std::string Repeat(const std::string &text, int times)
{
    std::string out;
    for (int i = 0; i < times; i++) out += text;
    return out;
}

// --- Started programs --------------------------------------------------------------------------

const DWORD kStartLimitMs = 30000;   // a record not there by then never comes

struct Record {
    bool made = false;
    std::string cmdline;
    std::string folder;
};

std::string RecordFile() { return ProgramFolder() + "\\native_record.txt"; }
std::string Recorder() { return ProgramFolder() + "\\native_record.exe"; }

// The record of the program the snippet starts.
// A record, once both its lines can be read (right after the recorder has
// moved it into place, Wine may still refuse to open it).
bool ReadRecord(const std::string &path, std::string *text)
{
    return WaitUntil(
        [&] {
            *text = TestReadFile(path);
            size_t first = text->find('\n');
            return first != std::string::npos && text->find('\n', first + 1) != std::string::npos;
        },
        kStartLimitMs);
}

Record Recorded()
{
    Record record;
    std::string text;
    record.made = ReadRecord(RecordFile(), &text);
    size_t end = text.find('\n');
    if (end == std::string::npos) return record;
    record.cmdline = text.substr(0, end);
    record.folder = text.substr(end + 1, text.find('\n', end + 1) - end - 1);
    return record;
}

bool SameFolder(const std::string &a, const std::string &b) { return lstrcmpiW(Wide(a).c_str(), Wide(b).c_str()) == 0; }

// The command line a program started as path with these arguments gets.
std::string CommandLine(const std::string &path, const std::string &arguments)
{
    return "\"" + path + "\"" + (arguments.empty() ? "" : " " + arguments);
}

class SharedNatives : public NativeScript {
protected:
    NativeList Natives() override
    {
        return {APP_SHARED_NATIVES(GS_REG)};
    }

    void SetUp() override
    {
        NativeScript::SetUp();
        DeleteFileA(RecordFile().c_str());
        m_cmdline = cApp::m_cmdline;
    }

    void TearDown() override
    {
        cApp::m_cmdline = m_cmdline;
        DeleteFileA(RecordFile().c_str());
        NativeScript::TearDown();
    }

private:
    LPSTR m_cmdline = nullptr;
};

} // namespace

TEST(AppPath, JoinsAFolderAndANameOnlyWhenTheWholePathFits)
{
    const std::string folder200(200, 'f');
    const struct {
        std::string folder, name;
        int joined;
        std::string path;
    } cases[] = {
        {"C:\\Games", "vex.exe", 1, "C:\\Games\\vex.exe"},
        {"C:\\Games", "Vexmoor95\\run.lnk", 1, "C:\\Games\\Vexmoor95\\run.lnk"},
        {folder200, std::string(58, 'n'), 1, folder200 + "\\" + std::string(58, 'n')},   // 259 characters
        {folder200, std::string(59, 'n'), 0, ""},                                         // 260: no room for the end
        {folder200, std::string(300, 'n'), 0, ""},
        // The limit counts UTF-16 units, not bytes: 200 + 1 + 58 units of
        // three bytes each fit, one more does not.
        {folder200, Repeat("\xE6\xBC\xA2", 58), 1, folder200 + "\\" + Repeat("\xE6\xBC\xA2", 58)},
        {folder200, Repeat("\xE6\xBC\xA2", 59), 0, ""},
        // An emoji is two units.
        {folder200, Repeat("\xF0\x9F\x98\x80", 29), 1, folder200 + "\\" + Repeat("\xF0\x9F\x98\x80", 29)},
        {folder200, Repeat("\xF0\x9F\x98\x80", 29) + "n", 0, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name.substr(0, 20));
        LogChannelOpen(LOGC_ERR, "LOGC_ERR", LOGF_ON | LOGF_HOOK, 0);
        g_loghook = CaptureLog;
        s_errlog.clear();
        int joined = -1;
        EXPECT_EQ(c.path, Join(c.folder, c.name, &joined));
        EXPECT_EQ(c.joined, joined);
        EXPECT_EQ(c.joined == 0, s_errlog.find("path refused") != std::string::npos) << s_errlog;
        g_loghook = nullptr;
        LogChannelClose(LOGC_ERR);
    }
}

TEST(AppPath, TheProgramsOwnFolderHoldsTheProgram)
{
    char path[PLAT_PATHSIZE], folder[PLAT_PATHSIZE];
    ASSERT_EQ(1, AppModulePath(path));
    ASSERT_EQ(1, AppModuleFolder(folder));
    EXPECT_TRUE(Exists(path)) << path;
    EXPECT_EQ(std::string(folder) + "\\test_appnatives_win32.exe", std::string(path));
    EXPECT_EQ(ProgramFolder(), std::string(folder));
}

TEST(AppPath, TheDesktopAndTheProgramsFolderAreRealFolders)
{
    const int csidls[] = {CSIDL_DESKTOP, CSIDL_PROGRAMS};
    for (int csidl : csidls) {
        SCOPED_TRACE(csidl);
        char folder[PLAT_PATHSIZE];
        ASSERT_EQ(1, AppShellFolder(csidl, folder));
        DWORD attributes = GetFileAttributesW(Wide(folder).c_str());
        ASSERT_NE(INVALID_FILE_ATTRIBUTES, attributes) << folder;
        EXPECT_TRUE(attributes & FILE_ATTRIBUTE_DIRECTORY) << folder;
    }
}

// The program started receives its own path, quoted, first, then exactly
// this program's command line, as the game receives "config" from a
// launcher started with "config".
TEST_F(SharedNatives, AppLaunchPassesThisProgramsCommandLineOnAfterTheProgramsName)
{
    const char *const cmdlines[] = {"config", "1 uninstall config", "\"quoted words\" and more",
                                    "\xCE\xA9 \xE6\xBC\xA2", ""};
    for (const char *cmdline : cmdlines) {
        SCOPED_TRACE(cmdline);
        DeleteFileA(RecordFile().c_str());
        std::string line = cmdline;
        cApp::m_cmdline = &line[0];
        Do("AppLaunch(" + Quote(Recorder()) + ");");
        Record record = Recorded();
        ASSERT_TRUE(record.made);
        EXPECT_EQ(CommandLine(Recorder(), cmdline), record.cmdline);
        EXPECT_TRUE(SameFolder(CurrentFolder(), record.folder)) << record.folder;
        EXPECT_EQ(cmdline, line) << "the command line is this program's own: it stays as it was";
    }
}

// A program in a folder of any name starts, in a working folder of any name.
TEST_F(SharedNatives, AppLaunchStartsAProgramInAFolderOfAnyName)
{
    std::string line = "config";
    cApp::m_cmdline = &line[0];
    for (const char *name : kForeignNames) {
        SCOPED_TRACE(name);
        std::string folder = FreshFolder(CurrentFolder() + "\\" + name);
        std::string program = folder + "\\native_record.exe";
        ASSERT_TRUE(CopyInto(Recorder(), program));
        Do("AppLaunch(" + Quote(program) + ", " + Quote(folder) + ");");
        std::string text;
        ASSERT_TRUE(ReadRecord(folder + "\\native_record.txt", &text));
        EXPECT_EQ(CommandLine(program, "config") + "\n" + folder + "\n", text);
        RemoveTree(folder);
    }
}

// The working folder is taken only from exactly two arguments whose second
// is a string; otherwise the program starts in this program's folder.
TEST_F(SharedNatives, AppLaunchStartsInTheFolderGivenAsASecondString)
{
    std::string there = FreshFolder(CurrentFolder() + "\\applaunch folder");
    const struct {
        std::string arguments;
        std::string folder;
    } cases[] = {
        {"", CurrentFolder()},
        {", " + Quote(there), there},
        {", 5", CurrentFolder()},
        {", " + Quote(there) + ", 1", CurrentFolder()},
    };
    std::string line = "config";
    cApp::m_cmdline = &line[0];
    for (const auto &c : cases) {
        SCOPED_TRACE(c.arguments);
        DeleteFileA(RecordFile().c_str());
        Do("AppLaunch(" + Quote(Recorder()) + c.arguments + ");");
        Record record = Recorded();
        ASSERT_TRUE(record.made);
        EXPECT_TRUE(SameFolder(c.folder, record.folder)) << record.folder;
        EXPECT_EQ(CommandLine(Recorder(), "config"), record.cmdline);
    }
    RemoveTree(there);
}

// One copy at a time: another copy holding the program's name gets 1; the
// first call takes the name (and keeps it); while the uninstall's last step
// holds its name, every program gets 2.
TEST_F(SharedNatives, AppInstanceTellsOfAnotherCopyAndOfAnUninstallFinishing)
{
    char appname[sizeof cApp::m_appname];
    strcpy(appname, cApp::m_appname);
    strcpy(cApp::m_appname, "AppInstanceTest");
    HANDLE other = CreateMutexW(NULL, FALSE, L"Local\\Vexmoor95.AppInstanceTest");
    ASSERT_NE(nullptr, other);
    EXPECT_EQ(1, Int("AppInstance()"));
    CloseHandle(other);
    EXPECT_EQ(0, Int("AppInstance()"));
    EXPECT_EQ(0, Int("AppInstance()")) << "this copy holds the name";
    HANDLE uninstall = CreateMutexW(NULL, FALSE, APP_UNINSTALLNAME);
    EXPECT_EQ(2, Int("AppInstance()"));
    CloseHandle(uninstall);
    strcpy(cApp::m_appname, appname);
}

TEST_F(SharedNatives, AppFolderIsTheProgramsOwnFolder)
{
    std::vector<Kept> kept = Do("Keep(AppFolder());");
    ASSERT_EQ(1u, kept.size());
    EXPECT_EQ(GS_STR, kept[0].type);
    EXPECT_EQ(ProgramFolder(), kept[0].text);
}

// A switch is a word of its own, in either case, after the debug level or
// the launcher's words; a value runs to the end of the line, blanks and
// all, without the quotes around it.
TEST_F(SharedNatives, AppSwitchFindsAWordSwitchOrTheValueThatEndsTheLine)
{
    const struct {
        const char *line, *name;
        int type;
        int i;
        const char *text;
    } cases[] = {
        {"/S", "S", GS_INT, 1, ""},
        {"1 /S", "S", GS_INT, 1, ""},
        {"uninstall /s", "S", GS_INT, 1, ""},
        {"\"/S\"", "S", GS_INT, 1, ""},
        {"/Silent", "S", GS_INT, 0, ""},
        {"S", "S", GS_INT, 0, ""},
        {"", "S", GS_INT, 0, ""},
        {"/S", "D", GS_INT, 0, ""},
        {"/S /D=C:\\My Games\\Vex moor", "D", GS_STR, 0, "C:\\My Games\\Vex moor"},
        {"/S /D=C:\\Vex  \t", "D", GS_STR, 0, "C:\\Vex"},
        {"/S /D=\"C:\\Program Files\\Vex\"", "D", GS_STR, 0, "C:\\Program Files\\Vex"},
        {"/S \"/D=C:\\A B\"", "D", GS_STR, 0, "C:\\A B"},
        {"/S /D=", "D", GS_STR, 0, ""},
        {"/d=C:\\Jeux\\\xC3\x89preuve \xCE\xA9", "D", GS_STR, 0, "C:\\Jeux\\\xC3\x89preuve \xCE\xA9"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.line + std::string(" / ") + c.name);
        std::string line = c.line;
        cApp::m_cmdline = &line[0];
        std::vector<Kept> kept = Do("Keep(AppSwitch(" + Quote(c.name) + "));");
        ASSERT_EQ(1u, kept.size());
        EXPECT_EQ(c.type, kept[0].type);
        if (c.type == GS_INT) EXPECT_EQ(c.i, kept[0].i);
        else EXPECT_EQ(c.text, kept[0].text);
    }
}

// Channels that were closed write from then on, into the log file as it
// is: what it held stays.
TEST_F(SharedNatives, AppLogAllOpensEveryChannelAndKeepsTheLogFile)
{
    char logfile[sizeof g_logfile];
    strcpy(logfile, g_logfile);
    LogSetFile("applogall test.log");
    WriteBytes("applogall test.log", "before\n");
    LogChannelClose(LOGC_DBG);
    Do("AppLogAll();");
    LogPrint(LOGC_DBG, "after\n");
    EXPECT_EQ("before\nafter\r\n", TestReadFile("applogall test.log"));
    for (int channel = 0; channel < LOGC_COUNT; channel++) LogChannelClose(channel);
    LogChannelOpen(LOGC_ERR, "LOGC_ERR", LOGF_ON | LOGF_HOOK, 0);
    LogChannelOpen(LOGC_GS, "LOGC_GS", LOGF_ON | LOGF_HOOK, 0);
    LogChannelOpen(LOGC_APP, "LOGC_APP", LOGF_ON | LOGF_HOOK, 0);
    DeleteFileA("applogall test.log");
    LogSetFile(logfile);
}

TEST_F(SharedNatives, AppShellOpensAFileWithItsProgram)
{
    Do("AppShell(" + Quote(Recorder()) + ");");
    EXPECT_TRUE(Recorded().made);
}

// An argument of another type reads as no string: nothing is started, no
// error is reported, and neither native gives a value.
TEST_F(SharedNatives, NativesGivenNoStringStartNothingAndGiveNoValue)
{
    const char *const snippets[] = {"Keep(AppLaunch(5));", "Keep(AppLaunch());", "Keep(AppShell({1}));"};
    for (const char *snippet : snippets) {
        SCOPED_TRACE(snippet);
        std::vector<Kept> kept = Do(snippet);
        ASSERT_EQ(1u, kept.size());
        EXPECT_EQ(GS_NUL, kept[0].type);
    }
    EXPECT_EQ("", s_gslog);
}
