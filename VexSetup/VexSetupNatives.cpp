// The setup's natives that measure a drive and make shortcuts (WUIApp.h
// lists them with their arguments); the copies are in VexSetupCopy.cpp.
#include "WUIApp.h"
#include <shlobj.h>
#include <shobjidl.h>
#include <climits>
#include "Debug/Debug.h"
#include "Gs/gsvm.h"

#define SETUP_MEGABYTE 1048576.0

// --- Free space --------------------------------------------------------------------------------

double GetDriveFreeBytes(char drive)
{
    GUARD_ENTER("GetDriveFreeBytes")
    if (drive >= 'a' && drive <= 'z') drive = (char)(drive - 'a' + 'A');
    ASSERT(drive >= 'A' && drive <= 'Z');
    char root[4] = { drive, ':', '\\', 0 };
    DWORD sectorspercluster, bytespersector, freeclusters, clusters;
    if (!GetDiskFreeSpaceA(root, &sectorspercluster, &bytespersector, &freeclusters, &clusters)) return 0;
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
    char drive = DriveOfPath(vm->ParamStr(0));
    double megabytes = drive ? GetDriveFreeBytes(drive) / SETUP_MEGABYTE : 0;
    if (megabytes > INT_MAX) megabytes = INT_MAX;
    return vm->Push(gso_int((int)megabytes));
    GUARD_LEAVE
}

// --- Shortcuts ---------------------------------------------------------------------------------

// Sets what the link points at and how it starts. Under Wine a web address
// as the path gives S_FALSE, a success code: every success code counts.
static int ShellLinkSet(IShellLinkA *link, const char *target, const char *folder, const char *arguments,
                        const char *description)
{
    GUARD_ENTER("ShellLinkSet")
    return SUCCEEDED(link->SetPath(target)) && SUCCEEDED(link->SetWorkingDirectory(folder)) &&
           SUCCEEDED(link->SetArguments(arguments)) && SUCCEEDED(link->SetDescription(description));
    GUARD_LEAVE
}

// Saves the link under its path, converted to UTF-16 from the ANSI code page.
static int ShellLinkSave(IShellLinkA *link, const char *path)
{
    GUARD_ENTER("ShellLinkSave")
    WCHAR widepath[MAX_PATH];
    if (!MultiByteToWideChar(CP_ACP, 0, path, -1, widepath, MAX_PATH)) return 0;
    IPersistFile *file = NULL;
    if (FAILED(link->QueryInterface(IID_IPersistFile, (void **)&file))) return 0;
    int saved = SUCCEEDED(file->Save(widepath, TRUE));
    file->Release();
    return saved;
    GUARD_LEAVE
}

int CreateShellLink(const char *target, const char *folder, const char *arguments, const char *link,
                    const char *description)
{
    GUARD_ENTER("CreateShellLink")
    IShellLinkA *shelllink = NULL;
    if (FAILED(CoCreateInstance(CLSID_ShellLink, NULL, CLSCTX_INPROC_SERVER, IID_IShellLinkA, (void **)&shelllink)))
        return 0;
    int created = ShellLinkSet(shelllink, target, folder, arguments, description) && ShellLinkSave(shelllink, link);
    shelllink->Release();
    return created;
    GUARD_LEAVE
}

// The folder a link goes into (MAX_PATH): the Start menu's programs for a
// non-zero kind, else the desktop; then the group, made when missing.
static int LinkFolder(int kind, const char *group, char *folder)
{
    GUARD_ENTER("LinkFolder")
    char base[MAX_PATH];
    if (!AppShellFolder(kind ? CSIDL_PROGRAMS : CSIDL_DESKTOP, base)) return 0;
    if (!group || !group[0]) {
        strcpy(folder, base);
        return 1;
    }
    if (!AppPathJoin(folder, base, group)) return 0;
    CreateDirectoryA(folder, NULL);   // an existing folder is fine
    return 1;
    GUARD_LEAVE
}

// String parameter i, "" for a string without text.
static const char *LinkText(gsVM *vm, int i)
{
    GUARD_ENTER("LinkText")
    const char *text = vm->ParamStr(i);
    return text ? text : "";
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
    char folder[MAX_PATH], link[MAX_PATH];
    int created = name[0] && LinkFolder(vm->ParamInt(0), vm->ParamStr(1), folder) &&
                  AppPathJoin(link, folder, name) &&
                  CreateShellLink(LinkText(vm, 4), LinkText(vm, 5), LinkText(vm, 6), link, LinkText(vm, 3));
    return vm->Push(gso_int(created));
    GUARD_LEAVE
}
