// The launcher's natives, as one list. Window-free, so that the tools of
// any machine read the list the launcher registers (gsrun's check of its
// page script, gsdoc's reference); VexRun.h declares them.
#pragma once

#include "App/AppNativesList.h"

// The natives the launcher registers after its script is compiled, in
// registration order, in the shape of gs.h: X(name, C function, fewest and
// most arguments, "arguments", "result"), the function gs<name> that
// scripts call "name". The shared ones (AppNativesList.h) come first, then
// the launcher's own (VexRunNatives.cpp). A string argument of another type
// reads as no string: nothing is deleted, read or written. The settings
// are VEXRUN_INI in the current folder. Names and texts are UTF-8.
#define VEXRUN_NATIVES(X)                                                                                       \
    APP_SHARED_NATIVES(X)                                                                                       \
    X(AppDel, gsAppDel, 3, 3,                                                                                  \
      "base: int, path: str, is-folder: int; base 0 the launcher's own folder (never the current folder), 1 "  \
      "the desktop, else the Start menu's programs; is-folder removes an empty folder, else a file is deleted", \
      "int: 1 deleted, 0 not")                                                                                  \
    X(AppDelReason, gsAppDelReason, 0, 0, "",                                                                  \
      "int: why the last AppDel did not delete: 0 there was nothing to delete, 1 a program uses it, 2 it is "  \
      "read-only or access is denied, 3 the folder is not empty, 4 another error")                            \
    X(AppHasFile, gsAppHasFile, 1, 1, "path: str", "int: 1 when the launcher's own folder has that file, else 0") \
    X(AppDelExe, gsAppDelExe, 0, 0, "",                                                                        \
      "int: 1 the batch that deletes the launcher once it has ended started, 0 not")                          \
    X(AppUnregister, gsAppUnregister, 0, 0, "",                                                                \
      "int: 1 the game's entry in the player's list of programs is gone, or names another installation and "  \
      "stays; 0 it could not be removed (logged)")                                                              \
    X(IniGetInt, gsIniGetInt, 3, 3, "section, key: str, variable: reference",                                 \
      "int: 1 read into the variable, 0 not (the variable keeps its value)")                                  \
    X(IniGetStr, gsIniGetStr, 3, 3, "section, key: str, variable: reference",                                 \
      "int: 1 read into the variable (at most 255 bytes), 0 not (the variable keeps its value)")              \
    X(IniSetInt, gsIniSetInt, 3, 3, "section, key: str, value: int", "int: 1 written, 0 not")                 \
    X(IniSetStr, gsIniSetStr, 3, 3, "section, key: str, value: str", "int: 1 written, 0 not")
