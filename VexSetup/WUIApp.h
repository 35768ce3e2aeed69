// The setup: its natives, as one list.
//
// VEXSETUP_NATIVES lists the natives the setup registers after its script
// is compiled, in registration order: X(name, C function), the function
// gs<name> that scripts call "name" but for "AppAddLink", whose function is
// gsAppAddLinks. The shared ones (AppNatives.h) come first, then the setup's
// own (VexSetupNatives.cpp, VexSetupCopy.cpp):
//   AppGetFreeSpace  path: str                                   int: free megabytes of its drive;
//                    0 unless the path starts with a drive letter and ':'
//   AppCopyFilesT                                                int: 1 worker started, 0 not
//   AppCopyFiles                                                 int: 1 every file copied, 0 failed
//   AppCopyFault                                                 str: what the last copy's fault
//                    was, for the player ("vex.pak is damaged in the setup kit."), "" for none
//   AppAddLink       kind: int, group, link file name,           int: 1 created, 0 not
//                    description, target, working folder,
//                    arguments: str
//                    kind 0 puts the link on the desktop, any other in the
//                    Start menu's programs; a group that is not an empty
//                    string is a folder there, made when missing. A link
//                    file named "*.url" is an Internet shortcut that opens
//                    the target, an address; any other is a shell link,
//                    which refuses an address (it could not start it)
//   AppRegister      values: table                               int: 1 written, 0 not (logged)
//                    the game's entry in the player's list of programs
//                    (APP_UNINSTALLKEY, HKEY_CURRENT_USER): pairs of a value
//                    name (letters) and a str (REG_SZ) or int (REG_DWORD),
//                    then DisplayVersion (this program's version resource)
//                    and InstallDate (today); the key is made when missing
//   AppInstalledKB   folder: str, list: table                    int: kilobytes (rounded up) of the
//                    files the list names (its even elements) in the folder
// The copies read the script's globals g_path (the destination folder)
// and g_files (pairs of a file name and its share of the progress bar) and
// report through the script's UpdateCopyName, UpdateCopyBar and FinishCopy
// (VexSetupCopy.h).
#pragma once

#include "App/AppNatives.h"
#include "App/WUIApp.h"

#define VEXSETUP_NATIVES(X)               \
    APP_SHARED_NATIVES(X)                 \
    X(AppGetFreeSpace, gsAppGetFreeSpace) \
    X(AppCopyFilesT, gsAppCopyFilesT)     \
    X(AppCopyFiles, gsAppCopyFiles)       \
    X(AppCopyFault, gsAppCopyFault)       \
    X(AppAddLink, gsAppAddLinks)          \
    X(AppRegister, gsAppRegister)         \
    X(AppInstalledKB, gsAppInstalledKB)

VEXSETUP_NATIVES(GS_DECLARE)

// The list as the table the setup registers (VexSetupNatives.cpp).
extern const gsReg g_setupnatives[];
extern const int   g_setupnativecount;

// The free space of the drive with this letter (either case), in bytes,
// computed in floating point so that a large drive does not overflow; 0 when
// the system cannot say. The letter must be one of A to Z.
double GetDriveFreeBytes(char drive);

// A shortcut at the link path (UTF-8, within MAX_PATH) to the target, a
// file or a folder (an address is refused: a shell link cannot start one),
// with its working folder, arguments and description. 1 when every step
// succeeded. COM must be initialised on the calling thread.
int CreateShellLink(const char *target, const char *folder, const char *arguments, const char *link,
                    const char *description);

// An Internet shortcut at the link path that opens the address: the file
// "[InternetShortcut]" with its "URL=" line. 1 when written whole.
int CreateInternetShortcut(const char *address, const char *link);
