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
// One line each, in registration order: X(the name scripts call, its C
// function), the function "gs" followed by the name (gsprint for print,
// gsgs_gid for gs_gid). gslDefault registers them from this list and the
// declarations below come from it, so a native without a body does not
// link. The comment: parameters (ref->TAB a reference to a table;
// [optional]) and result ("-" for none: the call's value is nul).
#define GSL_DEFAULT_NATIVES(X)                                                                        \
    X(error, gserror)           /* [text]                          -  raises USER                  */ \
    X(print, gsprint)           /* any values                      -                               */ \
    X(println, gsprintln)       /* any values                      -  then a line end              */ \
    X(gs_gid, gsgs_gid)         /* name                            global id or -1                 */ \
    X(gs_fid, gsgs_fid)         /* name                            function id or -1               */ \
    X(gs_gidname, gsgs_gidname) /* global id                       name                            */ \
    X(gs_fidname, gsgs_fidname) /* function id                     name                            */ \
    X(tabsize, gstabsize)       /* ref->TAB                        element count                   */ \
    X(tabresize, gstabresize)   /* ref->TAB, size                  -                               */ \
    X(tabdel, gstabdel)         /* ref->TAB, pos, count            -                               */ \
    X(tabins, gstabins)         /* ref->TAB, pos, count            -                               */ \
    X(tabadd, gstabadd)         /* ref->TAB, count                 -                               */ \
    X(strnull, gsstrnull)       /* s                               1 when s has no text            */ \
    X(strempty, gsstrempty)     /* s                               1 when s has no or empty text   */ \
    X(strlen, gsstrlen)         /* s                               length                          */ \
    X(strpos, gsstrpos)         /* s, sub [, start]                position of sub                 */ \
    X(strchr, gsstrchr)         /* s, set [, start]                position of a byte of set       */ \
    X(strlwr, gsstrlwr)         /* s                               lower-case copy                 */ \
    X(strupr, gsstrupr)         /* s                               upper-case copy                 */ \
    X(strsub, gsstrsub)         /* s, start [, count]              part of s                       */ \
    X(strtrim, gsstrtrim)       /* s, set                          s without set at both ends      */ \
    X(strexplode, gsstrexplode) /* s, separator byte               table of the pieces             */ \
    X(strimplode, gsstrimplode) /* table, separator byte           the texts joined                */ \
    X(gs_time, gsgs_time)       /* -                               milliseconds since start-up     */ \
    X(gs_rand, gsgs_rand)       /* n                               random number modulo n          */ \
    X(gs_frand, gsgs_frand)     /* f                               random float, below f / 10      */ \
    X(gs_srand, gsgs_srand)     /* seed                            -                               */

GSL_DEFAULT_NATIVES(GS_DECLARE)

// --- Helpers of the natives -------------------------------------------------------------
// Parameter i checked to be of `type`, given directly or through a
// reference (then its target); null after a reported failed check.
const gsObj *gsl_param(gsVM *vm, int i, int type);
