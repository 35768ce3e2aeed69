// The natives both programs share, as a list. Window-free, so that the
// tools of any machine read the list the programs register (gsrun's check
// of a page script, gsdoc's reference); AppNatives.h declares them and
// AppNatives.cpp and AppSwitches.cpp hold their bodies. A program lists
// them first in its own list: APP_SHARED_NATIVES(X) ahead of its entries.
#pragma once

#include "Gs/gs.h"

// In registration order, in the shape of gs.h: X(name, C function, fewest
// and most arguments, "arguments", "result"). A string argument of another
// type reads as no string ("-": no result, the call's value is nul).
#define APP_SHARED_NATIVES(X)                                                                                   \
    X(AppLaunch, gsAppLaunch, 1, 2,                                                                            \
      "program path: str, [working folder: str] (else this program's current folder)",                         \
      "- (the program starts with this program's command line as its arguments)")                              \
    X(AppShell, gsAppShell, 1, 1, "file or address: str",                                                      \
      "- (opens it with the program the system associates with it)")                                           \
    X(AppInstance, gsAppInstance, 0, 0, "",                                                                    \
      "int: 0 this is the only copy of the program (it holds its name from now on), 1 another copy of this "  \
      "program runs, 2 the game's uninstall is finishing")                                                     \
    X(AppExit, gsAppExit, 1, 1, "exit code: int",                                                              \
      "- (the message loop ends at once and the program ends with the code; a script that calls it from "     \
      "main need open no window)")                                                                             \
    X(AppFolder, gsAppFolder, 0, 0, "", "str: this program's own folder")                                      \
    X(AppSwitch, gsAppSwitch, 1, 1, "name: str",                                                               \
      "int or str: 1 when the command line has the word /name (either case), the text after /name= to the "   \
      "end of the line (a value with blanks is the last argument; quotes around it go), else 0")              \
    X(AppLogAll, gsAppLogAll, 0, 0, "",                                                                        \
      "- (every log channel writes from now on, as with debug level 1, into the program's log file in its "   \
      "current folder: the log of an unattended run)")
