// The setup's natives, as one list. Window-free, so that the tools of any
// machine read the list the setup registers (gsrun's check of its page
// script, gsdoc's reference); WUIApp.h declares them.
#pragma once

#include "App/AppNativesList.h"

// The natives the setup registers after its script is compiled, in
// registration order, in the shape of gs.h: X(name, C function, fewest and
// most arguments, "arguments", "result"), the function gs<name> that
// scripts call "name" but for "AppAddLink", whose function is
// gsAppAddLinks. The shared ones (AppNativesList.h) come first, then the
// setup's own (VexSetupNatives.cpp, VexSetupRegister.cpp, VexSetupCopy.cpp,
// VexSetupCopyThread.cpp). The copies read the script's globals g_path (the
// destination folder), g_files (pairs of a file name and its share of the
// progress bar), g_keep and g_sums, and report through the script's
// UpdateCopyName, UpdateCopyBar and FinishCopy (VexSetupCopy.h).
#define VEXSETUP_NATIVES(X)                                                                                     \
    APP_SHARED_NATIVES(X)                                                                                       \
    X(AppGetFreeSpace, gsAppGetFreeSpace, 1, 1, "path: str",                                                   \
      "int: free megabytes of its drive; 0 unless the path starts with a drive letter and ':'")                \
    X(AppCopyFilesT, gsAppCopyFilesT, 0, 0, "",                                                                \
      "int: 1 the copy started on a thread of its own, 0 not (it reports to the first dialog)")               \
    X(AppCopyFiles, gsAppCopyFiles, 0, 0, "", "int: 1 every file copied and checked, 0 failed")               \
    X(AppCopyFault, gsAppCopyFault, 0, 0, "",                                                                  \
      "str: what the last copy's fault was, for the player (\"vex.pak is damaged in the setup kit.\"), "      \
      "\"\" for none")                                                                                          \
    X(AppAddLink, gsAppAddLinks, 7, 7,                                                                         \
      "kind: int, group, link file name, description, target, working folder, arguments: str; kind 0 puts "   \
      "the link on the desktop, any other in the Start menu's programs, in the group's folder (made when "     \
      "missing) unless the group is \"\"; a link file named *.url is an Internet shortcut to the target, an "  \
      "address, any other a shell link, which refuses an address",                                            \
      "int: 1 created, 0 not")                                                                                  \
    X(AppRegister, gsAppRegister, 1, 1,                                                                        \
      "values: table of pairs of a value name (letters) and a str (REG_SZ) or int (REG_DWORD)",                \
      "int: 1 written, 0 not (logged); the game's entry in the player's list of programs, under "             \
      "HKEY_CURRENT_USER, with DisplayVersion (this program's version) and InstallDate (today)")               \
    X(AppInstalledKB, gsAppInstalledKB, 2, 2, "folder: str, list: table (file names at its even elements)",    \
      "int: kilobytes (rounded up) of the listed files in the folder")
