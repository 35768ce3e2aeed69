// The setup's native list, "AppGetFreeSpace" measured against the file
// system's own figure, and "AppAddLink" as the setup's last page calls it:
// shortcuts on the desktop and in a Start-menu group, read back through the
// shell's own link object; "AppRegister" and "AppInstalledKB", the game's
// entry in the list of programs, read back from the registry.
//
// The desktop and the Start menu are the Wine prefix's own folders; the
// tests only touch names of their own there.
#include "SetupTest.h"
#include <objbase.h>
#include <shlobj.h>
#include <shobjidl.h>
#include <shlwapi.h>
#include <cstdio>

namespace {

typedef SetupScript SetupNatives;

// --- Free space ----------------------------------------------------------------------------

// Megabytes the caller may still use on drive C, as the file system says.
long long DriveCMegabytes()
{
    ULARGE_INTEGER available, total, free;
    if (!GetDiskFreeSpaceExA("C:\\", &available, &total, &free)) return -1;
    return (long long)(available.QuadPart / 1048576);
}

// Others write to the same disk meanwhile: the figures may drift by this.
const long long kDriftMb = 64;

// --- Shortcuts --------------------------------------------------------------------------------

struct Link {
    bool read = false;
    std::string target, arguments, folder, description;
};

// A shortcut as the shell reads it back (its texts as UTF-8). The target of
// a file is read from the link's item list, as the shell resolves it.
Link ReadLink(const std::string &path)
{
    Link link;
    IShellLinkW *shelllink = NULL;
    if (FAILED(CoCreateInstance(CLSID_ShellLink, NULL, CLSCTX_INPROC_SERVER, IID_IShellLinkW, (void **)&shelllink)))
        return link;
    IPersistFile *file = NULL;
    if (SUCCEEDED(shelllink->QueryInterface(IID_IPersistFile, (void **)&file)) &&
        SUCCEEDED(file->Load(Wide(path).c_str(), STGM_READ))) {
        WCHAR text[4][MAX_PATH] = {};
        // The target as the shell resolves a link: its item list first
        // (Wine's GetPath gives the path it stored in the legacy code page).
        LPITEMIDLIST items = NULL;
        if (FAILED(shelllink->GetIDList(&items)) || !items || !SHGetPathFromIDListW(items, text[0]))
            shelllink->GetPath(text[0], MAX_PATH, NULL, SLGP_RAWPATH);
        if (items) CoTaskMemFree(items);
        // A target beyond the legacy code page is stored in its short form.
        WCHAR longpath[MAX_PATH];
        DWORD length = GetLongPathNameW(text[0], longpath, MAX_PATH);
        if (length > 0 && length < MAX_PATH) wcscpy(text[0], longpath);
        shelllink->GetArguments(text[1], MAX_PATH);
        shelllink->GetWorkingDirectory(text[2], MAX_PATH);
        shelllink->GetDescription(text[3], MAX_PATH);
        link = {true, Utf8(text[0]), Utf8(text[1]), Utf8(text[2]), Utf8(text[3])};
    }
    if (file) file->Release();
    shelllink->Release();
    return link;
}

bool SamePath(const std::string &a, const std::string &b) { return lstrcmpiW(Wide(a).c_str(), Wide(b).c_str()) == 0; }

const char kGroup[] = "Vexmoor95 setuptest";
const char kSite[] = "http://www.vexmoor.example/";

// The shortcuts run in COM's apartment, as the setup's do (its entry
// initialises COM), and point into an installation folder of their own.
class SetupLinks : public SetupScript {
protected:
    std::string m_install, m_group;

    void SetUp() override
    {
        SetupScript::SetUp();
        CoInitialize(NULL);
        m_install = FreshFolder(m_home + "\\setuplink install");
        WriteBytes(m_install + "\\vexrun.exe", "launcher");
        WriteBytes(m_install + "\\readme.txt", "readme");
        m_group = ShellFolder(CSIDL_PROGRAMS) + "\\" + kGroup;
        RemoveTree(m_group);
    }

    void TearDown() override
    {
        RemoveTree(m_group);
        RemoveTree(m_install);
        for (const char *name : {"setuplink vexmoor95.lnk", "setuplink nogroup.lnk"}) {
            DeleteFileA((ShellFolder(CSIDL_DESKTOP) + "\\" + name).c_str());
            DeleteFileA((ShellFolder(CSIDL_PROGRAMS) + "\\" + name).c_str());
        }
        CoUninitialize();
        SetupScript::TearDown();
    }

    static std::string ShellFolder(int csidl)
    {
        WCHAR path[MAX_PATH] = L"";
        SHGetSpecialFolderPathW(NULL, path, csidl, FALSE);
        return Utf8(path);
    }

    // "AppAddLink" with the arguments in the setup's order.
    int AddLink(int kind, const std::string &group, const std::string &name, const std::string &description,
                const std::string &target, const std::string &folder, const std::string &arguments)
    {
        return Call("AppAddLink(" + std::to_string(kind) + ", " + Literal(group) + ", " + Literal(name) + ", " +
                    Literal(description) + ", " + Literal(target) + ", " + Literal(folder) + ", " +
                    Literal(arguments) + ")");
    }
};

} // namespace

TEST(SetupNativeList, RegistersTheSharedNativesFirstThenItsOwnWithAppAddLinkOnGsAppAddLinks)
{
    const char *const expected[] = {"AppLaunch",     "AppShell",      "AppInstance",    "AppExit",
                                    "AppFolder",     "AppSwitch",     "AppLogAll",      "AppGetFreeSpace",
                                    "AppCopyFilesT", "AppCopyFiles",  "AppCopyFault",   "AppAddLink",
                                    "AppRegister",   "AppInstalledKB"};
    ASSERT_EQ((int)(sizeof expected / sizeof expected[0]), g_setupnativecount);
    for (int i = 0; i < g_setupnativecount; i++) EXPECT_STREQ(expected[i], g_setupnatives[i].name);
    EXPECT_EQ((gsNativeFn)gsAppAddLinks, g_setupnatives[11].fn);
}

// --- AppGetFreeSpace -----------------------------------------------------------------------

TEST_F(SetupNatives, FreeSpaceOfAPathOnDriveCIsTheDrivesFreeMegabytes)
{
    const char *const paths[] = {"C:", "c:", "C:\\Vexmoor95", "c:relative"};
    for (const char *path : paths) {
        SCOPED_TRACE(path);
        long long before = DriveCMegabytes();
        long long measured = Call("AppGetFreeSpace(" + Literal(path) + ")");
        long long after = DriveCMegabytes();
        ASSERT_GT(before, 0);
        EXPECT_GE(measured, std::min(before, after) - kDriftMb);
        EXPECT_LE(measured, std::max(before, after) + kDriftMb);
    }
    EXPECT_EQ((long long)(GetDriveFreeBytes('c') / 1048576), (long long)(GetDriveFreeBytes('C') / 1048576));
}

TEST_F(SetupNatives, FreeSpaceOfAPathWithoutADriveLetterIsZero)
{
    const char *const paths[] = {"vex", "\\\\server\\share", "", "C", "1:", ":", ":C", "\\Vexmoor95", "?:"};
    for (const char *path : paths) {
        SCOPED_TRACE(path);
        EXPECT_EQ(0, Call("AppGetFreeSpace(" + Literal(path) + ")"));
    }
    EXPECT_TRUE(TestBoxesShown().empty()) << "no assertion on a path that is not a drive's";
}

// --- AppAddLink -------------------------------------------------------------------------------

TEST_F(SetupLinks, ADesktopShortcutReadsBackWithItsTargetArgumentsFolderAndDescription)
{
    std::string target = m_install + "\\vexrun.exe";
    EXPECT_EQ(1, AddLink(0, "", "setuplink vexmoor95.lnk", "Vexmoor95", target, m_install, ""));
    Link link = ReadLink(ShellFolder(CSIDL_DESKTOP) + "\\setuplink vexmoor95.lnk");
    ASSERT_TRUE(link.read);
    EXPECT_TRUE(SamePath(target, link.target)) << link.target;
    EXPECT_EQ("", link.arguments);
    EXPECT_TRUE(SamePath(m_install, link.folder)) << link.folder;
    EXPECT_EQ("Vexmoor95", link.description);
}

// The setup's program group: the folder is made by the first link and
// taken as it is by the others, which all end up in it.
TEST_F(SetupLinks, TheProgramGroupIsMadeOnceAndHoldsEachLink)
{
    const std::string launcher = m_install + "\\vexrun.exe";
    const struct {
        const char *name, *description;
        std::string target;
        const char *arguments;
    } links[] = {
        {"vexmoor95.lnk", "Vexmoor95", launcher, ""},
        {"config.lnk", "config", launcher, "config"},
        {"uninstall.lnk", "uninstall", launcher, "uninstall"},
        {"readme.lnk", "readme", m_install + "\\readme.txt", ""},
    };
    EXPECT_FALSE(Exists(m_group));
    for (const auto &l : links) {
        SCOPED_TRACE(l.name);
        EXPECT_EQ(1, AddLink(1, kGroup, l.name, l.description, l.target, m_install, l.arguments));
        EXPECT_TRUE(Exists(m_group + "\\" + l.name));
    }
    EXPECT_EQ(1, AddLink(1, kGroup, "website.url", "web site", kSite, "", ""));
    EXPECT_EQ((std::vector<std::string>{"config.lnk", "readme.lnk", "uninstall.lnk", "vexmoor95.lnk", "website.url"}),
              Listing(m_group));
    for (const auto &l : links) {
        SCOPED_TRACE(l.name);
        Link link = ReadLink(m_group + "\\" + l.name);
        ASSERT_TRUE(link.read);
        EXPECT_TRUE(SamePath(l.target, link.target)) << link.target;
        EXPECT_EQ(l.arguments, link.arguments);
        EXPECT_TRUE(SamePath(m_install, link.folder)) << link.folder;
        EXPECT_EQ(l.description, link.description);
    }
    // The web site's link is an Internet shortcut, which opens the address.
    EXPECT_EQ(std::string("[InternetShortcut]\r\nURL=") + kSite + "\r\n", TestReadFile(m_group + "\\website.url"));
}

// A shell link cannot start an address (measured: its target became the
// current folder with the address glued on): such a link is refused, and
// made as an Internet shortcut only by that name.
TEST_F(SetupLinks, AnAddressMakesOnlyAnInternetShortcut)
{
    EXPECT_EQ(0, AddLink(1, kGroup, "website.lnk", "web site", kSite, "", ""));
    EXPECT_FALSE(Exists(m_group + "\\website.lnk"));
    EXPECT_NE(std::string::npos, LogText(LOGC_ERR).find("shortcut refused")) << LogText(LOGC_ERR);
    EXPECT_EQ(1, AddLink(1, kGroup, "website.url", "web site", kSite, "", ""));
    EXPECT_EQ(0, AddLink(1, kGroup, "broken.url", "web site", "", "", ""));
    EXPECT_FALSE(Exists(m_group + "\\broken.url"));
}

// Shortcuts of a game installed in a folder of any name, in a group of any
// name, read back whole.
TEST_F(SetupLinks, ShortcutsOfAFolderOfAnyNameReadBack)
{
    for (const char *name : kForeignNames) {
        SCOPED_TRACE(name);
        std::string install = FreshFolder(m_home + "\\" + name);
        std::string target = install + "\\vexrun.exe";
        WriteBytes(target, "launcher");
        std::string group = std::string(kGroup) + " " + name;
        EXPECT_EQ(1, AddLink(1, group, "uninstall.lnk", name, target, install, "uninstall"));
        Link link = ReadLink(ShellFolder(CSIDL_PROGRAMS) + "\\" + group + "\\uninstall.lnk");
        ASSERT_TRUE(link.read);
        EXPECT_TRUE(SamePath(target, link.target)) << "[" << link.target << "] [" << target << "]";
        EXPECT_TRUE(SamePath(install, link.folder)) << link.folder;
        EXPECT_EQ("uninstall", link.arguments);
        EXPECT_EQ(name, link.description);
        RemoveTree(ShellFolder(CSIDL_PROGRAMS) + "\\" + group);
        RemoveTree(install);
    }
}

TEST_F(SetupLinks, AGroupThatIsNoStringCountsAsNoneAndAnEmptyLinkNameIsRefused)
{
    std::string target = m_install + "\\vexrun.exe";
    EXPECT_EQ(1, Call("AppAddLink(1, 5, \"setuplink nogroup.lnk\", \"d\", " + Literal(target) + ", " +
                      Literal(m_install) + ", \"\")"));
    EXPECT_TRUE(Exists(ShellFolder(CSIDL_PROGRAMS) + "\\setuplink nogroup.lnk"));
    EXPECT_EQ(0, AddLink(1, kGroup, "", "d", target, m_install, ""));
    EXPECT_FALSE(Exists(m_group));
}

// --- The entry in the list of programs -------------------------------------------------------

namespace {

// The entry is written under a test key of its own, as it would be under
// HKEY_CURRENT_USER.
class SetupRegister : public SetupScript {
protected:
    HKEY m_root = NULL;

    void SetUp() override
    {
        SetupScript::SetUp();
        SHDeleteKeyW(HKEY_CURRENT_USER, L"Software\\VexmoorTest");
        ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExW(HKEY_CURRENT_USER, L"Software\\VexmoorTest", 0, NULL, 0,
                                                 KEY_ALL_ACCESS, NULL, &m_root, NULL));
        g_appregroot = m_root;
    }

    void TearDown() override
    {
        g_appregroot = HKEY_CURRENT_USER;
        RegCloseKey(m_root);
        SHDeleteKeyW(HKEY_CURRENT_USER, L"Software\\VexmoorTest");
        SetupScript::TearDown();
    }

    // A value of the entry as text ("dword 12" for a number); "" when missing.
    std::string Value(const wchar_t *name)
    {
        HKEY key;
        if (RegOpenKeyExW(m_root, APP_UNINSTALLKEY, 0, KEY_READ, &key) != ERROR_SUCCESS) return "";
        BYTE data[2048] = {};
        DWORD type = 0, size = sizeof data - sizeof(WCHAR);
        LONG read = RegQueryValueExW(key, name, NULL, &type, data, &size);
        RegCloseKey(key);
        if (read != ERROR_SUCCESS) return "";
        if (type == REG_DWORD) return "dword " + std::to_string(*(DWORD *)data);
        return type == REG_SZ ? Utf8((const WCHAR *)data) : "type " + std::to_string(type);
    }
};

} // namespace

// Strings as REG_SZ (any text), numbers as REG_DWORD; the date and the
// version are the setup's own.
TEST_F(SetupRegister, AppRegisterWritesTheValuesTheListOfProgramsShows)
{
    const std::string folder = "C:\\Jeux\\\xC3\x89preuve \xCE\xA9";
    EXPECT_EQ(1, Call("AppRegister({\"DisplayName\", \"Vexmoor 95\", \"InstallLocation\", " + Literal(folder) +
                      ", \"EstimatedSize\", 13541, \"NoModify\", 1, \"UninstallString\", " +
                      Literal("\"" + folder + "\\vexrun.exe\" uninstall") + "})"));
    EXPECT_EQ("Vexmoor 95", Value(L"DisplayName"));
    EXPECT_EQ(folder, Value(L"InstallLocation"));
    EXPECT_EQ("dword 13541", Value(L"EstimatedSize"));
    EXPECT_EQ("dword 1", Value(L"NoModify"));
    EXPECT_EQ("\"" + folder + "\\vexrun.exe\" uninstall", Value(L"UninstallString"));
    SYSTEMTIME now;
    GetLocalTime(&now);
    char today[16];
    snprintf(today, sizeof today, "%04u%02u%02u", now.wYear, now.wMonth, now.wDay);
    EXPECT_EQ(today, Value(L"InstallDate"));
    EXPECT_EQ("", LogText(LOGC_ERR));
}

// A value name that is no name, a value of another type, a key that cannot
// be made: 0 and the log says which.
TEST_F(SetupRegister, AppRegisterThatCannotWriteGivesZeroAndSaysWhy)
{
    const struct {
        const char *values, *line;
    } cases[] = {
        {"{\"Display\\\\Name\", \"x\"}", "registration failed: value Display\\Name\n"},
        {"{\"DisplayName\", {1}}", "registration failed: value DisplayName\n"},
        {"{5, \"x\"}", "registration failed: value (not a name)\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.values);
        s_log.clear();
        EXPECT_EQ(0, Call(std::string("AppRegister(") + c.values + ")"));
        EXPECT_EQ(c.line, LogText(LOGC_ERR));
    }
    // A volatile key takes no lasting key below it: the entry cannot be made.
    SHDeleteKeyW(m_root, L"Software");
    HKEY blocked;
    ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExW(m_root, L"Software", 0, NULL, REG_OPTION_VOLATILE, KEY_ALL_ACCESS, NULL,
                                             &blocked, NULL));
    RegCloseKey(blocked);
    s_log.clear();
    EXPECT_EQ(0, Call("AppRegister({\"DisplayName\", \"x\"})"));
    EXPECT_EQ(0u, LogText(LOGC_ERR).find("registration failed: the key cannot be made")) << LogText(LOGC_ERR);
}

TEST_F(SetupRegister, AppInstalledKBAddsTheListedFilesInTheFolderRoundedUp)
{
    FreshFolder(m_dest);
    WriteBytes(DestPath("one.bin"), std::string(1024, 'x'));
    WriteBytes(DestPath("two.bin"), std::string(1, 'x'));
    WriteBytes(DestPath("other.bin"), std::string(5000, 'x'));
    EXPECT_EQ(2, Call("AppInstalledKB(" + Literal(m_dest) + ", {\"one.bin\", 10, \"two.bin\", 20, \"gone.bin\", 1})"));
    EXPECT_EQ(0, Call("AppInstalledKB(" + Literal(m_dest) + ", {})"));
}
