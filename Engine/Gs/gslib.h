// gslib: the standard library of gs natives.
//
// The library "GSL_DEFAULT" holds the natives for output, errors, lookups,
// tables, strings, time and random numbers. Its registration function
// gslDefault is listed in the table of libraries (gsinit.cpp); it and the
// natives reach the core the way any host's natives do.
// The natives live by kind in gslib.cpp (output, errors, names, time and
// random numbers), gslibtab.cpp (tables) and gslibstr.cpp (strings).
#pragma once

#include "Gs/gs.h"

struct gsObj;

// Registers the natives of GSL_DEFAULT; answers 0.
int gslDefault(gsVM *vm);

// --- Natives of GSL_DEFAULT -------------------------------------------------------------
// One line each, in registration order, in the shape of gs.h: X(the name
// scripts call, its C function, fewest and most arguments, "arguments",
// "result"), the function "gs" followed by the name (gsprint for print,
// gsgs_gid for gs_gid). gslDefault registers them from this list and the
// declarations below come from it, so a native without a body does not
// link. The texts: "ref->TAB" a reference to a table, [optional]; "-" for
// no result (the call's value is nul). A missing argument is reported
// (UNKNOWNLOC), or a type error (BADTYPE) where the type is checked.
#define GSL_DEFAULT_NATIVES(X)                                                                                   \
    X(error, gserror, 0, 1, "[text]", "- (raises USER with the text)")                                           \
    X(print, gsprint, 0, GS_ARGSANY, "any values", "- (prints them)")                                            \
    X(println, gsprintln, 0, GS_ARGSANY, "any values", "- (prints them, then a line end)")                       \
    X(gs_gid, gsgs_gid, 1, 1, "name", "global id or -1")                                                         \
    X(gs_fid, gsgs_fid, 1, 1, "name", "function id or -1")                                                       \
    X(gs_gidname, gsgs_gidname, 1, 1, "global id", "name")                                                       \
    X(gs_fidname, gsgs_fidname, 1, 1, "function id", "name")                                                     \
    X(tabsize, gstabsize, 1, 1, "ref->TAB", "element count")                                                     \
    X(tabresize, gstabresize, 2, 2, "ref->TAB, size", "-")                                                       \
    X(tabdel, gstabdel, 3, 3, "ref->TAB, pos, count", "-")                                                       \
    X(tabins, gstabins, 3, 3, "ref->TAB, pos, count", "-")                                                       \
    X(tabadd, gstabadd, 2, 2, "ref->TAB, count", "-")                                                            \
    X(strnull, gsstrnull, 1, 1, "s", "1 when s has no text")                                                     \
    X(strempty, gsstrempty, 1, 1, "s", "1 when s has no or empty text")                                          \
    X(strlen, gsstrlen, 1, 1, "s", "length")                                                                     \
    X(strpos, gsstrpos, 2, 3, "s, sub [, start]", "position of sub, nul when absent")                            \
    X(strchr, gsstrchr, 2, 3, "s, set [, start]", "position of a byte of set, nul when absent")                  \
    X(strlwr, gsstrlwr, 1, 1, "s", "lower-case copy")                                                            \
    X(strupr, gsstrupr, 1, 1, "s", "upper-case copy")                                                            \
    X(strsub, gsstrsub, 2, 3, "s, start [, count]", "part of s, nul when start is outside s")                    \
    X(strtrim, gsstrtrim, 2, 2, "s, set", "s without bytes of set at both ends")                                 \
    X(strexplode, gsstrexplode, 2, 2, "s, separator byte", "table of the pieces")                                \
    X(strimplode, gsstrimplode, 2, 2, "table, separator byte", "the texts joined")                               \
    X(gs_time, gsgs_time, 0, 0, "", "milliseconds since start-up")                                               \
    X(gs_rand, gsgs_rand, 1, 1, "n", "random number modulo n")                                                   \
    X(gs_frand, gsgs_frand, 1, 1, "f", "random float, below f / 10")                                             \
    X(gs_srand, gsgs_srand, 1, 1, "seed", "-")

GSL_DEFAULT_NATIVES(GS_DECLARE)

// --- Helpers of the natives -------------------------------------------------------------
// Parameter i checked to be of `type`, given directly or through a
// reference (then its target); null after a reported failed check.
const gsObj *gsl_param(gsVM *vm, int i, int type);
