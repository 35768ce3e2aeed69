// The natives both programs share, and the path services that program
// natives build their paths with.
//
// "AppLaunch" starts a program and hands it this program's own command line
// (cApp::m_cmdline) as its arguments; "AppShell" opens a file or an address
// with the program the system associates with it. Neither reports its
// outcome. "AppInstance" keeps a second copy of a program from running
// beside the first (or beside the uninstall's last step), and "AppExit"
// ends the program with an exit code before it has opened a window. A
// program lists them first in its native list: APP_SHARED_NATIVES(X) ahead
// of its own entries (AppNativesList.h).
//
// Paths are UTF-8 and are built in buffers of PLAT_PATHSIZE bytes; a path
// may hold at most MAX_PATH - 1 UTF-16 units, the system's limit. A path
// that would not fit is refused whole, with a line on LOGC_ERR: it is never
// cut short, since a shortened path names a different file.
#pragma once

#include <windows.h>
#include "Gs/gs.h"
#include "App/AppNativesList.h"
#include "Platform/Platform.h"

// The shared natives (APP_SHARED_NATIVES, AppNativesList.h).
APP_SHARED_NATIVES(GS_DECLARE)

// The name the uninstall's last step (the launcher's batch) holds while it
// runs, so that neither program starts on a folder being removed.
#define APP_UNINSTALLNAME L"Local\\Vexmoor95.uninstall"

// The game's entry in the player's list of programs (Add/Remove Programs,
// "Apps"), under HKEY_CURRENT_USER: the setup writes it, the uninstall
// removes it.
#define APP_UNINSTALLKEY L"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Vexmoor95"
extern HKEY g_appregroot;   // the key APP_UNINSTALLKEY is under: HKEY_CURRENT_USER (tests give another)

// 1 once a script has called "AppExit": the program ends without a window
// by its own choice.
int AppExitRequested();

// Starts the program with the command line "program" arguments (the
// program's path quoted first, as every program expects its own name; null
// arguments pass none) in the folder (null: the current folder). No handles
// are inherited; the new process's handles are closed at once. 1 when the
// process was created.
int AppStart(const char *program, const char *arguments, const char *folder);

// out (PLAT_PATHSIZE) = folder + "\\" + name. 0, out empty and a line on
// LOGC_ERR when the result would be longer than the system takes.
int AppPathJoin(char *out, const char *folder, const char *name);

// A path the system takes: valid UTF-8 of at most MAX_PATH - 1 UTF-16
// units. 0, with a line on LOGC_ERR naming what for, when not.
int AppPathFits(const char *path, const char *what);

// The path of a shell folder (CSIDL_DESKTOP, CSIDL_PROGRAMS, ...) into out
// (PLAT_PATHSIZE). 0 when the system cannot resolve it.
int AppShellFolder(int csidl, char *out);

// This program's own file and its folder, into out (PLAT_PATHSIZE). 0 when
// the system fails or the path does not fit.
int AppModulePath(char *out);
int AppModuleFolder(char *out);
