// The setup's natives that measure a drive and make shortcuts (WUIApp.h
// lists them with their arguments); the copies are in VexSetupCopy.cpp.
#include "WUIApp.h"
#include <shlobj.h>
#include <shobjidl.h>
#include <climits>
#include <cstdlib>
#include <cstring>
#include "Debug/Debug.h"
#include "Gs/gs.h"
#include "Platform/PlatformWide.h"

#define SETUP_MEGABYTE 1048576.0

const gsReg g_setupnatives[] = { VEXSETUP_NATIVES(GS_REG) };
const int   g_setupnativecount = GS_REGCOUNT(g_setupnatives);

// --- Free space --------------------------------------------------------------------------------

double GetDriveFreeBytes(char drive)
{
    GUARD_ENTER("GetDriveFreeBytes")
    if (drive >= 'a' && drive <= 'z') drive = (char)(drive - 'a' + 'A');
    ASSERT(drive >= 'A' && drive <= 'Z');
    WCHAR root[4] = { (WCHAR)drive, L':', L'\\', 0 };
    DWORD sectorspercluster, bytespersector, freeclusters, clusters;
    if (!GetDiskFreeSpaceW(root, &sectorspercluster, &bytespersector, &freeclusters, &clusters)) return 0;
    return (double)sectorspercluster * (double)bytespersector * (double)freeclusters;
    GUARD_LEAVE
}

// A path that names its drive by letter ("C:", "c:\\games"): its letter,
// else 0. Relative and network paths name none.
static char DriveOfPath(const char *path)
{
    GUARD_ENTER("DriveOfPath")
    if (!path || !path[0] || path[1] != ':') return 0;
    char letter = path[0];
    if ((letter >= 'A' && letter <= 'Z') || (letter >= 'a' && letter <= 'z')) return letter;
    return 0;
    GUARD_LEAVE
}

int gsAppGetFreeSpace(gsVM *vm)
{
    GUARD_ENTER("gsAppGetFreeSpace")
    if (!gs_cktype(vm, 0, GS_STR)) return 0;
    char drive = DriveOfPath(gs_argstr(vm, 0));
    double megabytes = drive ? GetDriveFreeBytes(drive) / SETUP_MEGABYTE : 0;
    if (megabytes > INT_MAX) megabytes = INT_MAX;
    return gs_pushint(vm, (int)megabytes);
    GUARD_LEAVE
}

// --- Shortcuts ---------------------------------------------------------------------------------

// A text of the link as UTF-16 in a block of the C runtime's heap (free()).
struct cLinkText {
    WCHAR *m_wide;
    explicit cLinkText(const char *text) : m_wide(plat_widen_text(text)) {}
    ~cLinkText() { free(m_wide); }
    cLinkText(const cLinkText &) = delete;
    cLinkText &operator=(const cLinkText &) = delete;
};

// Sets what the link points at and how it starts. Under Wine a web address
// as the path gives S_FALSE, a success code: every success code counts (an
// address never gets here).
static int ShellLinkSet(IShellLinkW *link, const char *target, const char *folder, const char *arguments,
                        const char *description)
{
    GUARD_ENTER("ShellLinkSet")
    cLinkText widetarget(target), widefolder(folder), widearguments(arguments), widedescription(description);
    if (!widetarget.m_wide || !widefolder.m_wide || !widearguments.m_wide || !widedescription.m_wide) return 0;
    return SUCCEEDED(link->SetPath(widetarget.m_wide)) && SUCCEEDED(link->SetWorkingDirectory(widefolder.m_wide)) &&
           SUCCEEDED(link->SetArguments(widearguments.m_wide)) &&
           SUCCEEDED(link->SetDescription(widedescription.m_wide));
    GUARD_LEAVE
}

// Saves the link under its path.
static int ShellLinkSave(IShellLinkW *link, const char *path)
{
    GUARD_ENTER("ShellLinkSave")
    WCHAR widepath[MAX_PATH];
    if (plat_widen(path, widepath, MAX_PATH) < 0) return 0;
    IPersistFile *file = NULL;
    if (FAILED(link->QueryInterface(IID_IPersistFile, (void **)&file))) return 0;
    int saved = SUCCEEDED(file->Save(widepath, TRUE));
    file->Release();
    return saved;
    GUARD_LEAVE
}

// An address ("http://...") names no file: a shell link cannot start it.
static int LinkIsAddress(const char *target)
{
    GUARD_ENTER("LinkIsAddress")
    return strstr(target, "://") != NULL;
    GUARD_LEAVE
}

// Whether the system's legacy code page holds the text exactly.
static int LinkInCodePage(const WCHAR *text)
{
    GUARD_ENTER("LinkInCodePage")
    BOOL lost = FALSE;
    return WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, text, -1, NULL, 0, NULL, &lost) > 0 && !lost;
    GUARD_LEAVE
}

// The form of the target the link stores: the path itself, or, when the
// legacy code page lacks one of its characters, its short form where that
// has none (into out, PLAT_PATHSIZE). A link keeps its target's path in that
// code page as well, and Wine starts a link by that form alone (measured: a
// folder beyond the code page gave "Invalid name."); Windows reads either.
static void LinkTargetForm(const char *target, char *out)
{
    GUARD_ENTER("LinkTargetForm")
    strcpy(out, target);
    WCHAR wide[MAX_PATH], shortpath[MAX_PATH];
    if (plat_widen(target, wide, MAX_PATH) < 0 || LinkInCodePage(wide)) return;
    DWORD length = GetShortPathNameW(wide, shortpath, MAX_PATH);
    if (length == 0 || length >= MAX_PATH || !LinkInCodePage(shortpath)) return;
    plat_narrow(shortpath, out, PLAT_PATHSIZE);
    GUARD_LEAVE
}

int CreateShellLink(const char *target, const char *folder, const char *arguments, const char *link,
                    const char *description)
{
    GUARD_ENTER("CreateShellLink")
    if (LinkIsAddress(target)) {
        LogPrint(LOGC_ERR, "shortcut refused: %s is an address, which only an Internet shortcut (.url) opens\n",
                 target);
        return 0;
    }
    if (!AppPathFits(target, "shortcut's target") || (folder[0] && !AppPathFits(folder, "shortcut's folder")))
        return 0;
    char stored[PLAT_PATHSIZE];
    LinkTargetForm(target, stored);
    IShellLinkW *shelllink = NULL;
    if (FAILED(CoCreateInstance(CLSID_ShellLink, NULL, CLSCTX_INPROC_SERVER, IID_IShellLinkW, (void **)&shelllink)))
        return 0;
    int created = ShellLinkSet(shelllink, stored, folder, arguments, description) && ShellLinkSave(shelllink, link);
    shelllink->Release();
    return created;
    GUARD_LEAVE
}

int CreateInternetShortcut(const char *address, const char *link)
{
    GUARD_ENTER("CreateInternetShortcut")
    WCHAR widepath[MAX_PATH];
    if (!address[0] || strpbrk(address, "\r\n") || plat_widen(link, widepath, MAX_PATH) < 0) return 0;
    HANDLE file = CreateFileW(widepath, GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, NULL);
    if (file == INVALID_HANDLE_VALUE) return 0;
    static const char head[] = "[InternetShortcut]\r\nURL=", tail[] = "\r\n";
    DWORD written[3] = { 0, 0, 0 };
    DWORD sizes[3] = { (DWORD)strlen(head), (DWORD)strlen(address), (DWORD)strlen(tail) };
    BOOL ok = WriteFile(file, head, sizes[0], &written[0], NULL) && WriteFile(file, address, sizes[1], &written[1], NULL) &&
              WriteFile(file, tail, sizes[2], &written[2], NULL);
    ok = CloseHandle(file) && ok && written[0] == sizes[0] && written[1] == sizes[1] && written[2] == sizes[2];
    if (!ok) DeleteFileW(widepath);
    return ok ? 1 : 0;
    GUARD_LEAVE
}

// The folder a link goes into (PLAT_PATHSIZE): the Start menu's programs
// for a non-zero kind, else the desktop; then the group, made when missing.
static int LinkFolder(int kind, const char *group, char *folder)
{
    GUARD_ENTER("LinkFolder")
    char base[PLAT_PATHSIZE];
    if (!AppShellFolder(kind ? CSIDL_PROGRAMS : CSIDL_DESKTOP, base)) return 0;
    if (!group || !group[0]) {
        strcpy(folder, base);
        return 1;
    }
    WCHAR wide[MAX_PATH];
    if (!AppPathJoin(folder, base, group) || plat_widen(folder, wide, MAX_PATH) < 0) return 0;
    CreateDirectoryW(wide, NULL);   // an existing folder is fine
    return 1;
    GUARD_LEAVE
}

// String parameter i, "" for a string without text.
static const char *LinkText(gsVM *vm, int i)
{
    GUARD_ENTER("LinkText")
    const char *text = gs_argstr(vm, i);
    return text ? text : "";
    GUARD_LEAVE
}

// A link file named "*.url" is an Internet shortcut (the target an address).
static int LinkIsInternetShortcut(const char *name)
{
    GUARD_ENTER("LinkIsInternetShortcut")
    size_t length = strlen(name);
    return length > 4 && _stricmp(name + length - 4, ".url") == 0;
    GUARD_LEAVE
}

// The arguments after the kind must be strings (a type error is reported),
// but the group, which counts as empty when it is not one. An empty link
// name would name the folder itself: refused.
int gsAppAddLinks(gsVM *vm)
{
    GUARD_ENTER("gsAppAddLinks")
    if (!gs_cktype(vm, 0, GS_INT)) return 0;
    for (int i = 2; i <= 6; i++)
        if (!gs_cktype(vm, i, GS_STR)) return 0;
    const char *name = LinkText(vm, 2);
    char folder[PLAT_PATHSIZE], link[PLAT_PATHSIZE];
    int created = 0;
    if (name[0] && LinkFolder(gs_argint(vm, 0), gs_argstr(vm, 1), folder) && AppPathJoin(link, folder, name)) {
        if (LinkIsInternetShortcut(name))
            created = CreateInternetShortcut(LinkText(vm, 4), link);
        else
            created = CreateShellLink(LinkText(vm, 4), LinkText(vm, 5), LinkText(vm, 6), link, LinkText(vm, 3));
    }
    if (!created) LogPrint(LOGC_ERR, "shortcut %s not made\n", name);
    return gs_pushint(vm, created);
    GUARD_LEAVE
}
