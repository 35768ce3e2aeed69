// The launcher: the declarations of its natives and the self-delete they end with.
#pragma once

#include "App/AppNatives.h"
#include "App/WUIApp.h"
#include "VexRunList.h"

VEXRUN_NATIVES(GS_DECLARE)

// The list as the table the launcher registers (VexRunNatives.cpp).
extern const gsReg g_vexrunnatives[];
extern const int   g_vexrunnativecount;

#define VEXRUN_INI     "vex.ini"        // the game's settings, in the current folder
#define VEXRUN_BATCH   "_deltmp.bat"    // the self-delete batch, in the temporary folder,
#define VEXRUN_BATCHN  "_deltmp%i.bat"  // or the first of these names that is free
#define VEXRUN_STRSIZE 256              // "IniGetStr" reads at most 255 bytes

// Why "AppDel" did not delete ("AppDelReason").
enum {
    VEXRUN_DEL_ABSENT = 0,    // nothing there: nothing is left either
    VEXRUN_DEL_INUSE = 1,     // a program holds it (the game runs)
    VEXRUN_DEL_DENIED = 2,    // read-only, on a read-only medium, or not the player's to delete
    VEXRUN_DEL_NOTEMPTY = 3,  // a folder with something in it
    VEXRUN_DEL_OTHER = 4,
};

// The reason for a failed deletion of target, from the system's error.
int AppDelReasonOf(const char *target, DWORD error);

// How long the batch waits for the launcher to go: this many tries, about
// a second apart. Then it gives up and leaves the launcher's file.
#define VEXRUN_DELTRIES 30

// Writes the self-delete batch (VexRunDelExe.cpp) in the temporary folder
// under a free name and starts it hidden, at idle priority, inheriting
// nothing: once this program has exited, the batch deletes its file,
// removes its folder when that is empty, then deletes itself. 1 when the
// batch was started; 0, and nothing left behind, when a path cannot be
// written into the batch exactly or the batch cannot be written or started.
int DelExe();

// How the batch names a path (UTF-8, within MAX_PATH): the environment
// variable that DelExeSetPaths sets, "%variable%", when the path has no
// '%'; else the path itself as the interpreter reads it (OEM code page,
// every '%' doubled, the short form when the OEM code page lacks a
// character). Into out (size bytes); 0, with a line on LOGC_ERR, when the
// path has no such form.
int DelExeBatchRef(const char *path, const char *variable, char *out, int size);

// The batch's text for these paths, CR LF line ends; its length, 0 when a
// path cannot be named (DelExeBatchRef).
int DelExeBatchText(const char *launcher, const char *folder, const char *batch, char *text, int size);

// Sets the variables the batch reads in this process's environment, which
// the batch's interpreter inherits. 1 when set.
int DelExeSetPaths(const char *launcher, const char *folder, const char *batch);

// The call that writes the batch: WriteFile. Tests replace it to play a
// disk that takes only part of it.
struct cDelExeIO {
    BOOL(WINAPI *write)(HANDLE file, LPCVOID data, DWORD size, LPDWORD written, LPOVERLAPPED overlapped);
};
extern cDelExeIO g_delexeio;
