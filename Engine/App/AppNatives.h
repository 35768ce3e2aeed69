// The natives both programs share, and the path services that program
// natives build their paths with.
//
// "AppLaunch" starts a program and hands it this program's own command line
// (cApp::m_cmdline); "AppShell" opens a file or an address with the program
// the system associates with it. Neither reports its outcome. A program
// lists them first in its native list: APP_SHARED_NATIVES(X) ahead of its
// own X(name) entries.
//
// Paths are built in buffers of MAX_PATH characters (terminator included).
// A path that would not fit is refused whole, with a line on LOGC_ERR: it
// is never cut short, since a shortened path names a different file.
#pragma once

#include <windows.h>
#include "Gs/gs.h"

// The shared natives, in registration order: X(name) for gs<name>.
//   AppLaunch  program path: str, [working folder: str]   -
//              (the folder only when exactly two arguments are given and the
//              second is a string; else this program's current folder)
//   AppShell   file or address: str                       -
#define APP_SHARED_NATIVES(X) X(AppLaunch) X(AppShell)

#define APP_NATIVE_DECLARE(name) int gs##name(gsVM *vm);
APP_SHARED_NATIVES(APP_NATIVE_DECLARE)
#undef APP_NATIVE_DECLARE

// Starts the program with the command line (copied; null passes none) in the
// folder (null: the current folder). No handles are inherited; the new
// process's handles are closed at once. 1 when the process was created.
int AppStart(const char *program, const char *cmdline, const char *folder);

// out (MAX_PATH) = folder + "\\" + name. 0, out empty and a line on LOGC_ERR
// when the result would not fit.
int AppPathJoin(char *out, const char *folder, const char *name);

// Cuts the path before its last backslash, reading multibyte characters
// whole (a trail byte may equal '\\'). 0 and the path unchanged when it has
// no backslash.
int AppPathCut(char *path);

// The path of a shell folder (CSIDL_DESKTOP, CSIDL_PROGRAMS, ...) into out
// (MAX_PATH). 0 when the system cannot resolve it.
int AppShellFolder(int csidl, char *out);

// This program's own file (GetModuleFileNameA) and its folder, into out
// (MAX_PATH). 0 when the system fails or the path does not fit.
int AppModulePath(char *out);
int AppModuleFolder(char *out);
