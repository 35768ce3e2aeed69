// The launcher's own natives, run from scripts as the launcher's pages run
// them: "AppDel" on files and folders of the program's folder, the desktop
// and the Start menu's programs, the settings natives on "vex.ini", and
// "AppUnregister" on a test key standing for HKEY_CURRENT_USER.
//
// The desktop and the Start menu are the Wine prefix's own folders; the
// tests only touch names of their own there.
#include "NativeTest.h"
#include <shlwapi.h>
#include "VexRun.h"

namespace {

class LauncherNatives : public NativeScript {
protected:
    NativeList Natives() override
    {
        return NativeList(g_vexrunnatives, g_vexrunnatives + g_vexrunnativecount);
    }
};

// --- AppDel ----------------------------------------------------------------------------------

// The folder "AppDel" takes a base's paths from.
std::string BaseFolder(int base)
{
    if (base == 0) return ProgramFolder();
    return ShellFolder(base == 1 ? CSIDL_DESKTOP : CSIDL_PROGRAMS);
}

std::string AppDel(int base, const std::string &path, int isfolder)
{
    return "AppDel(" + std::to_string(base) + ", " + Quote(path) + ", " + std::to_string(isfolder) + ")";
}

// AppDel runs with the current folder elsewhere, holding a decoy of the same name.
class LauncherDelete : public LauncherNatives {
protected:
    std::string m_home;
    std::string m_elsewhere;

    void SetUp() override
    {
        LauncherNatives::SetUp();
        m_home = CurrentFolder();
        m_elsewhere = FreshFolder(m_home + "\\appdel elsewhere");
        ASSERT_TRUE(SetCurrentDirectoryA(m_elsewhere.c_str()));
    }

    void TearDown() override
    {
        SetCurrentDirectoryA(m_home.c_str());
        RemoveTree(m_elsewhere);
        LauncherNatives::TearDown();
    }
};

// --- Settings --------------------------------------------------------------------------------

// The settings natives run in a folder of their own, which holds "vex.ini".
class LauncherSettings : public LauncherNatives {
protected:
    std::string m_home;
    std::string m_folder;

    void SetUp() override
    {
        LauncherNatives::SetUp();
        m_home = CurrentFolder();
        m_folder = FreshFolder(m_home + "\\ini run");
        ASSERT_TRUE(SetCurrentDirectoryA(m_folder.c_str()));
        WriteBytes(Ini(), "[VIDEO]\r\nhex=0x20\r\nwidth=800\r\nletters=abc\r\nname=Vexmoor\r\nempty=\r\nlong=" +
                             std::string(300, 'a') + "\r\n");
    }

    void TearDown() override
    {
        SetCurrentDirectoryA(m_home.c_str());
        RemoveTree(m_folder);
        LauncherNatives::TearDown();
    }

    std::string Ini() const { return m_folder + "\\vex.ini"; }

    // What a getter gives, reading into a fresh variable v.
    int Get(const std::string &call)
    {
        std::vector<Kept> kept = Do("v = 0; Keep(" + call + ");");
        return kept.size() == 1 ? kept[0].i : -999;
    }
};

} // namespace

TEST(LauncherNativeList, RegistersTheSharedNativesFirstThenItsOwnInOrder)
{
    const char *const expected[] = {"AppLaunch",  "AppShell",     "AppInstance", "AppExit",   "AppFolder",
                                    "AppSwitch",  "AppLogAll",    "AppDel",      "AppDelReason", "AppHasFile",
                                    "AppDelExe",  "AppUnregister", "IniGetInt",  "IniGetStr", "IniSetInt",
                                    "IniSetStr"};
    ASSERT_EQ((int)(sizeof expected / sizeof expected[0]), g_vexrunnativecount);
    for (int i = 0; i < g_vexrunnativecount; i++) EXPECT_STREQ(expected[i], g_vexrunnatives[i].name);
}

TEST_F(LauncherDelete, AppDelDeletesAFileOrAnEmptyFolderOfEachBase)
{
    const struct {
        int base;
        const char *name;
        int isfolder;
    } cases[] = {
        {0, "appdel file.txt", 0}, {0, "appdel folder", 1},
        {1, "appdel file.txt", 0}, {1, "appdel folder", 1},
        {2, "appdel file.txt", 0}, {2, "Vexmoor95 appdel", 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::to_string(c.base) + " " + c.name);
        std::string target = BaseFolder(c.base) + "\\" + c.name;
        if (c.isfolder)
            FreshFolder(target);
        else
            WriteBytes(target, "x");
        s_applog.clear();
        EXPECT_EQ(1, Int(AppDel(c.base, c.name, c.isfolder)));
        EXPECT_FALSE(Exists(target));
        EXPECT_EQ("deleting " + target + " ... ok\n", s_applog);
    }
}

// A launcher started from another folder deletes its own files, never the
// files of the same names in the folder it was started from.
TEST_F(LauncherDelete, AppDelWithBaseZeroTakesTheProgramsOwnFolderNotTheCurrentOne)
{
    const std::string names[] = {"readme.txt", "vex.ini"};
    for (const std::string &name : names) {
        SCOPED_TRACE(name);
        std::string own = ProgramFolder() + "\\" + name;
        std::string decoy = m_elsewhere + "\\" + name;
        WriteBytes(own, "installed");
        WriteBytes(decoy, "the player's own");
        EXPECT_EQ(1, Int(AppDel(0, name, 0)));
        EXPECT_FALSE(Exists(own));
        EXPECT_EQ("the player's own", TestReadFile(decoy));
    }
}

TEST_F(LauncherDelete, AppDelThatFailsLogsFailAndGivesZero)
{
    std::string group = FreshFolder(BaseFolder(2) + "\\Vexmoor95 appdel full");
    WriteBytes(group + "\\vex.lnk", "x");
    const struct {
        int base;
        std::string name;
        int isfolder;
    } cases[] = {
        {2, "Vexmoor95 appdel full", 1},   // a group with its links still inside
        {0, "appdel missing.txt", 0},
        {1, "appdel missing folder", 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        s_applog.clear();
        EXPECT_EQ(0, Int(AppDel(c.base, c.name, c.isfolder)));
        EXPECT_EQ("deleting " + BaseFolder(c.base) + "\\" + c.name + " ... fail\n", s_applog);
    }
    EXPECT_TRUE(Exists(group + "\\vex.lnk"));
    EXPECT_TRUE(Exists(m_elsewhere));
    RemoveTree(group);
}

// A path that does not fit is refused whole: the path it would have been
// cut to, a file that exists, stays.
TEST_F(LauncherDelete, AppDelRefusesAPathThatDoesNotFitAndDeletesNothing)
{
    std::string desktop = BaseFolder(1);
    std::string fits(MAX_PATH - 1 - desktop.size() - 1, 'v');   // desktop\fits: 259 characters
    ASSERT_LE(fits.size(), 255u);
    WriteBytes(desktop + "\\" + fits, "x");
    ASSERT_TRUE(Exists(desktop + "\\" + fits));
    const std::string toolong[] = {fits + "w", fits + "\\vex.exe", std::string(300, 'v')};
    for (const std::string &name : toolong) {
        SCOPED_TRACE(name.size());
        s_applog.clear();
        s_errlog.clear();
        EXPECT_EQ(0, Int(AppDel(1, name, 0)));
        EXPECT_TRUE(Exists(desktop + "\\" + fits));
        EXPECT_EQ("", s_applog);
        EXPECT_NE(std::string::npos, s_errlog.find("path refused")) << s_errlog;
    }
    EXPECT_EQ(1, Int(AppDel(1, fits, 0)));
    EXPECT_FALSE(Exists(desktop + "\\" + fits));
}

// A name outside any legacy code page is deleted as it is, and logged as
// UTF-8.
TEST_F(LauncherDelete, AppDelDeletesAFileOfAnyName)
{
    for (const char *name : kForeignNames) {
        SCOPED_TRACE(name);
        std::string file = std::string(name) + ".lnk";
        WriteBytes(BaseFolder(1) + "\\" + file, "x");
        s_applog.clear();
        EXPECT_EQ(1, Int(AppDel(1, file, 0)));
        EXPECT_FALSE(Exists(BaseFolder(1) + "\\" + file));
        EXPECT_EQ("deleting " + BaseFolder(1) + "\\" + file + " ... ok\n", s_applog);
    }
}

// Why a deletion failed, in the words the uninstall page uses: nothing was
// there, a program holds the file, it is read-only, the folder is not empty.
TEST_F(LauncherDelete, AppDelReasonTellsWhyTheLastDeletionFailed)
{
    std::string desktop = BaseFolder(1);
    std::string held = desktop + "\\appdel held.txt", readonly = desktop + "\\appdel read-only.txt";
    std::string full = FreshFolder(desktop + "\\appdel full");
    WriteBytes(held, "x");
    WriteBytes(readonly, "x");
    WriteBytes(full + "\\inside.txt", "x");
    WriteBytes(desktop + "\\appdel free.txt", "x");
    SetFileAttributesW(Wide(readonly).c_str(), FILE_ATTRIBUTE_READONLY);
    HANDLE hold = CreateFileW(Wide(held).c_str(), GENERIC_READ, FILE_SHARE_READ, NULL, OPEN_EXISTING, 0, NULL);
    ASSERT_NE(INVALID_HANDLE_VALUE, hold);
    const struct {
        const char *name;
        int isfolder, deleted, reason;
    } cases[] = {
        {"appdel held.txt", 0, 0, VEXRUN_DEL_INUSE},
        {"appdel free.txt", 0, 1, VEXRUN_DEL_ABSENT},
        {"appdel read-only.txt", 0, 0, VEXRUN_DEL_DENIED},
        {"appdel missing.txt", 0, 0, VEXRUN_DEL_ABSENT},
        {"appdel full", 1, 0, VEXRUN_DEL_NOTEMPTY},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.deleted, Int(AppDel(1, c.name, c.isfolder)));
        EXPECT_EQ(c.reason, Int("AppDelReason()"));
    }
    CloseHandle(hold);
    SetFileAttributesW(Wide(readonly).c_str(), FILE_ATTRIBUTE_NORMAL);
    RemoveTree(held);
    RemoveTree(readonly);
    RemoveTree(full);
}

// Nothing to delete: a path that is no string, or empty (the base folder itself).
TEST_F(LauncherDelete, AppDelWithoutAPathDeletesNothing)
{
    std::string empty = FreshFolder(m_elsewhere + "\\empty");
    const char *const calls[] = {"AppDel(1, 5, 1)", "AppDel(0, \"\", 1)", "AppDel(2, \"\", 1)", "AppDel(1)"};
    for (const char *call : calls) {
        SCOPED_TRACE(call);
        s_applog.clear();
        EXPECT_EQ(0, Int(call));
        EXPECT_EQ("", s_applog);
    }
    EXPECT_TRUE(Exists(BaseFolder(1)));
    EXPECT_TRUE(Exists(BaseFolder(2)));
    EXPECT_TRUE(Exists(empty));
}

// --- Settings --------------------------------------------------------------------------------

TEST_F(LauncherSettings, IniGetIntReadsNumbersAndLeavesTheVariableAloneOtherwise)
{
    const struct {
        const char *section, *key;
        int read, value;
    } cases[] = {
        {"VIDEO", "hex", 1, 32},        {"VIDEO", "width", 1, 800},   {"VIDEO", "letters", 0, 5},
        {"VIDEO", "missing", 0, 5},     {"SOUND", "silent", 0, 5},    {"VIDEO", "empty", 0, 5},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.key);
        std::vector<Kept> kept =
            Do(std::string("v = 5; r = IniGetInt(") + Quote(c.section) + ", " + Quote(c.key) + ", &v); Keep(r, v);");
        ASSERT_EQ(2u, kept.size());
        EXPECT_EQ(c.read, kept[0].i);
        EXPECT_EQ(GS_INT, kept[1].type);
        EXPECT_EQ(c.value, kept[1].i);
    }
}

// The variable becomes an int whatever it held, and a table element is a
// variable too (the pages read their settings tables so).
TEST_F(LauncherSettings, IniGetIntReplacesAnyOldValue)
{
    std::vector<Kept> kept = Do("s = \"old\"; t = {0, {1, 2}}; IniGetInt(\"VIDEO\", \"hex\", &s);"
                                "IniGetInt(\"VIDEO\", \"width\", &t[1]); Keep(s, t[1], t[0]);");
    ASSERT_EQ(3u, kept.size());
    EXPECT_EQ(GS_INT, kept[0].type);
    EXPECT_EQ(32, kept[0].i);
    EXPECT_EQ(GS_INT, kept[1].type);
    EXPECT_EQ(800, kept[1].i);
    EXPECT_EQ(0, kept[2].i);
}

TEST_F(LauncherSettings, IniGetStrReadsTextAndLeavesTheVariableAloneWithoutIt)
{
    const struct {
        const char *key;
        int read;
        std::string value;
    } cases[] = {
        {"name", 1, "Vexmoor"},
        {"hex", 1, "0x20"},
        {"long", 1, std::string(VEXRUN_STRSIZE - 1, 'a')},   // cut to the buffer, never past it
        {"empty", 0, "kept"},
        {"missing", 0, "kept"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.key);
        std::vector<Kept> kept = Do(std::string("v = \"kept\"; r = IniGetStr(\"VIDEO\", ") + Quote(c.key) +
                                    ", &v); Keep(r, v);");
        ASSERT_EQ(2u, kept.size());
        EXPECT_EQ(c.read, kept[0].i);
        EXPECT_EQ(GS_STR, kept[1].type);
        EXPECT_EQ(c.value, kept[1].text);
    }
}

// The old value is released (the fixture's tracker sees a lost one).
TEST_F(LauncherSettings, IniGetStrReplacesAnOldStringOrTable)
{
    const char *const olds[] = {"\"an old text\"", "{1, \"two\", {3}}", "7"};
    for (const char *old : olds) {
        SCOPED_TRACE(old);
        std::vector<Kept> kept = Do(std::string("v = ") + old + "; IniGetStr(\"VIDEO\", \"name\", &v); Keep(v);");
        ASSERT_EQ(1u, kept.size());
        EXPECT_EQ(GS_STR, kept[0].type);
        EXPECT_EQ("Vexmoor", kept[0].text);
    }
}

TEST_F(LauncherSettings, TheSettersWriteTheFileAndCreateItWhenMissing)
{
    DeleteFileA(Ini().c_str());
    std::vector<Kept> written = Do("Keep(IniSetInt(\"SOUND\", \"silent\", 1), IniSetStr(\"VIDEO\", \"name\", \"Vexmoor 2\"),"
                                   "IniSetInt(\"VIDEO\", \"width\", -640));");
    ASSERT_EQ(3u, written.size());
    for (const Kept &result : written) EXPECT_EQ(1, result.i);
    std::string text = TestReadFile(Ini());
    EXPECT_NE(std::string::npos, text.find("[SOUND]\r\nsilent=1\r\n")) << text;
    EXPECT_NE(std::string::npos, text.find("[VIDEO]\r\nname=Vexmoor 2\r\nwidth=-640\r\n")) << text;
    std::vector<Kept> kept = Do("a = 0; b = \"\"; c = 0; IniGetInt(\"SOUND\", \"silent\", &a);"
                                "IniGetStr(\"VIDEO\", \"name\", &b); IniGetInt(\"VIDEO\", \"width\", &c); Keep(a, b, c);");
    ASSERT_EQ(3u, kept.size());
    EXPECT_EQ(1, kept[0].i);
    EXPECT_EQ("Vexmoor 2", kept[1].text);
    EXPECT_EQ(-640, kept[2].i);
}

// The settings file is the one in the current folder.
TEST_F(LauncherSettings, TheSettingsFileIsTheOneInTheCurrentFolder)
{
    std::string other = FreshFolder(m_folder + "\\other");
    ASSERT_TRUE(SetCurrentDirectoryA(other.c_str()));
    EXPECT_EQ(0, Get("IniGetInt(\"VIDEO\", \"hex\", &v)"));
    Do("IniSetInt(\"VIDEO\", \"hex\", 7);");
    ASSERT_TRUE(SetCurrentDirectoryA(m_folder.c_str()));
    EXPECT_EQ("[VIDEO]\r\nhex=7\r\n", TestReadFile(other + "\\vex.ini"));
    EXPECT_NE(std::string::npos, TestReadFile(Ini()).find("hex=0x20"));
}

// A settings file that cannot be written (here: another program holds it
// and shares nothing; a read-only file does not stop Wine's root user) says
// so: the setters give 0 and the file stays as it was.
TEST_F(LauncherSettings, TheSettersSayWhenTheFileCannotBeWritten)
{
    std::string before = TestReadFile(Ini());
    HANDLE held = CreateFileW(Wide(Ini()).c_str(), GENERIC_READ, 0, NULL, OPEN_EXISTING, 0, NULL);
    ASSERT_NE(INVALID_HANDLE_VALUE, held);
    std::vector<Kept> written = Do("Keep(IniSetInt(\"VIDEO\", \"width\", 1920), IniSetStr(\"VIDEO\", \"name\", \"x\"));");
    CloseHandle(held);
    ASSERT_EQ(2u, written.size());
    EXPECT_EQ(0, written[0].i);
    EXPECT_EQ(0, written[1].i);
    EXPECT_EQ(before, TestReadFile(Ini()));
}

// In a folder of any name the settings file is found, read and written.
TEST_F(LauncherSettings, TheSettingsFileOfAFolderOfAnyNameIsReadAndWritten)
{
    for (const char *name : kForeignNames) {
        SCOPED_TRACE(name);
        std::string folder = FreshFolder(m_folder + "\\" + name);
        ASSERT_TRUE(SetCurrentDirectoryW(Wide(folder).c_str()));
        EXPECT_EQ(1, Int("IniSetInt(\"VIDEO\", \"width\", 1920)"));
        EXPECT_EQ(1, Get("IniGetInt(\"VIDEO\", \"width\", &v)"));
        EXPECT_EQ("[VIDEO]\r\nwidth=1920\r\n", TestReadFile(folder + "\\vex.ini"));
        ASSERT_TRUE(SetCurrentDirectoryW(Wide(m_folder).c_str()));
    }
}

// A section, key or text that is no string writes nothing (Windows would
// take a missing one as an order to delete a key or a whole section) and
// reads nothing.
TEST_F(LauncherSettings, ArgumentsThatAreNoStringReadAndWriteNothing)
{
    std::string before = TestReadFile(Ini());
    std::vector<Kept> written = Do("Keep(IniSetStr(\"VIDEO\", \"name\", 5), IniSetStr(\"VIDEO\", 5, \"x\"),"
                                   "IniSetInt(5, \"hex\", 1), IniSetStr(\"VIDEO\"), IniSetInt());");
    EXPECT_EQ(before, TestReadFile(Ini()));
    ASSERT_EQ(5u, written.size());
    for (const Kept &result : written) EXPECT_EQ(0, result.i);
    EXPECT_EQ(0, Get("IniGetInt(5, \"hex\", &v)"));
    EXPECT_EQ(0, Get("IniGetStr(\"VIDEO\", 5, &v)"));
}

// The variable must be a reference: anything else is reported, and the
// script stops there.
TEST_F(LauncherSettings, AVariableThatIsNoReferenceIsReported)
{
    const char *const calls[] = {"IniGetInt(\"VIDEO\", \"hex\", 5);", "IniGetStr(\"VIDEO\", \"name\");"};
    for (const char *call : calls) {
        SCOPED_TRACE(call);
        s_gslog.clear();
        s_kept.clear();
        EXPECT_NE(0, gs_dostring(m_vm, (std::string(call) + " Keep(1);").c_str()));
        EXPECT_NE(std::string::npos, s_gslog.find("GS_ERROR:   BADTYPE")) << s_gslog;
        EXPECT_TRUE(s_kept.empty());
    }
}

// --- The entry in the list of programs -------------------------------------------------------

// Under a test key of its own, as under HKEY_CURRENT_USER: the game's
// entry goes, its neighbours and the key above it stay; an entry that is
// not there counts as gone, and one that names another installation of the
// game stays.
TEST_F(LauncherNatives, AppUnregisterRemovesTheGamesEntryAndNothingElse)
{
    const wchar_t test[] = L"Software\\VexmoorTest";
    SHDeleteKeyW(HKEY_CURRENT_USER, test);
    HKEY root, key;
    ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExW(HKEY_CURRENT_USER, test, 0, NULL, 0, KEY_ALL_ACCESS, NULL, &root, NULL));
    const std::wstring uninstall = L"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\";
    const std::wstring own = Wide(ProgramFolder());
    const std::wstring entry = uninstall + L"Vexmoor95";
    auto make = [&](const std::wstring &name, const std::wstring &location) {
        ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExW(root, name.c_str(), 0, NULL, 0, KEY_ALL_ACCESS, NULL, &key, NULL));
        RegSetValueExW(key, L"InstallLocation", 0, REG_SZ, (const BYTE *)location.c_str(),
                       (DWORD)((location.size() + 1) * sizeof(WCHAR)));
        RegCloseKey(key);
    };
    make(entry, L"C:\\Games\\Vexmoor95");
    make(uninstall + L"Vexmoor95 Deluxe", own);
    g_appregroot = root;
    EXPECT_EQ(1, Int("AppUnregister()"));
    ASSERT_EQ(ERROR_SUCCESS, RegOpenKeyExW(root, entry.c_str(), 0, KEY_READ, &key)) << "another installation's";
    RegCloseKey(key);
    make(entry, own);
    EXPECT_EQ(1, Int("AppUnregister()"));
    EXPECT_NE(ERROR_SUCCESS, RegOpenKeyExW(root, (uninstall + L"Vexmoor95").c_str(), 0, KEY_READ, &key));
    ASSERT_EQ(ERROR_SUCCESS, RegOpenKeyExW(root, (uninstall + L"Vexmoor95 Deluxe").c_str(), 0, KEY_READ, &key));
    RegCloseKey(key);
    EXPECT_EQ(1, Int("AppUnregister()"));
    EXPECT_EQ("", s_errlog);
    g_appregroot = HKEY_CURRENT_USER;
    RegCloseKey(root);
    SHDeleteKeyW(HKEY_CURRENT_USER, test);
}
