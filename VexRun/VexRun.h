// The launcher: its natives, as one list, and the self-delete they end with.
//
// VEXRUN_NATIVES lists the natives the launcher registers after its script
// is compiled, in registration order: X(name) for the native gs<name> that
// scripts call "name". The shared ones (AppNatives.h) come first, then the
// launcher's own (VexRunNatives.cpp):
//   AppDel     base: int, path: str, is-folder: int             int: 1 deleted, 0 not
//              base 0 = the launcher's own folder (never the current
//              folder), 1 = the desktop, else the Start menu's programs;
//              is-folder removes an empty folder, else deletes a file
//   AppDelExe                                                    int: 1 batch started, 0 not
//   IniGetInt  section, key: str, variable: reference            int: 1 read, 0 not
//   IniGetStr  section, key: str, variable: reference            int: 1 read, 0 not
//   IniSetInt  section, key: str, value: int                     -
//   IniSetStr  section, key: str, value: str                     -
// A string argument of another type reads as no string: nothing is deleted,
// read or written. The variable must be a reference (else BADTYPE is
// reported); it keeps its value unless a value was read. The settings are
// VEXRUN_INI in the current folder.
#pragma once

#include "App/AppNatives.h"
#include "App/WUIApp.h"

#define VEXRUN_NATIVES(X) \
    APP_SHARED_NATIVES(X) \
    X(AppDel)             \
    X(AppDelExe)          \
    X(IniGetInt)          \
    X(IniGetStr)          \
    X(IniSetInt)          \
    X(IniSetStr)

#define VEXRUN_NATIVE_DECLARE(name) int gs##name(gsVM *vm);
VEXRUN_NATIVES(VEXRUN_NATIVE_DECLARE)
#undef VEXRUN_NATIVE_DECLARE

#define VEXRUN_INI     "vex.ini"       // the game's settings, in the current folder
#define VEXRUN_BATCH   "_deltmp.bat"   // the self-delete batch, on the desktop
#define VEXRUN_STRSIZE 256             // "IniGetStr" reads at most 255 characters

// How long the batch waits for the launcher to go: this many tries, about
// a second apart. Then it gives up and leaves the launcher's file.
#define VEXRUN_DELTRIES 30

// Writes VEXRUN_BATCH on the desktop and starts it hidden, at idle priority,
// inheriting nothing: once this program has exited, the batch deletes its
// file, removes its folder when that is empty, then deletes itself. 1 when
// the batch was started.
int DelExe();

// The batch's text for these paths (ANSI code page, each within MAX_PATH),
// into text (size bytes), as the command interpreter reads it: OEM code
// page, every '%' doubled, CR LF line ends. The paths must exist (a path
// with a character the OEM code page lacks is written as its short form).
// The length of the text, 0 when a path cannot be written.
int DelExeBatchText(const char *launcher, const char *folder, const char *batch, char *text, int size);

// A path as the batch must hold it (see DelExeBatchText), into out (size
// bytes); 0 when it cannot be written.
int DelExeBatchPath(const char *path, char *out, int size);
