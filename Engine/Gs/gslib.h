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
// One line each, in registration order: the name scripts call; its C
// function is "gs" followed by that name (gsprint for print, gsgs_gid for
// gs_gid). gslDefault registers them from this list and the declarations
// below come from it, so a native without a body does not link. The
// comment: parameters (ref->TAB a reference to a table; [optional]) and
// result ("-" for none: the call's value is nul).
#define GSL_DEFAULT_NATIVES(X)                                                             \
    X(error)        /* [text]                          -  raises USER                  */ \
    X(print)        /* any values                      -                               */ \
    X(println)      /* any values                      -  then a line end              */ \
    X(gs_gid)       /* name                            global id or -1                 */ \
    X(gs_fid)       /* name                            function id or -1               */ \
    X(gs_gidname)   /* global id                       name                            */ \
    X(gs_fidname)   /* function id                     name                            */ \
    X(tabsize)      /* ref->TAB                        element count                   */ \
    X(tabresize)    /* ref->TAB, size                  -                               */ \
    X(tabdel)       /* ref->TAB, pos, count            -                               */ \
    X(tabins)       /* ref->TAB, pos, count            -                               */ \
    X(tabadd)       /* ref->TAB, count                 -                               */ \
    X(strnull)      /* s                               1 when s has no text            */ \
    X(strempty)     /* s                               1 when s has no or empty text   */ \
    X(strlen)       /* s                               length                          */ \
    X(strpos)       /* s, sub [, start]                position of sub                 */ \
    X(strchr)       /* s, set [, start]                position of a byte of set       */ \
    X(strlwr)       /* s                               lower-case copy                 */ \
    X(strupr)       /* s                               upper-case copy                 */ \
    X(strsub)       /* s, start [, count]              part of s                       */ \
    X(strtrim)      /* s, set                          s without set at both ends      */ \
    X(strexplode)   /* s, separator byte               table of the pieces             */ \
    X(strimplode)   /* table, separator byte           the texts joined                */ \
    X(gs_time)      /* -                               milliseconds since start-up     */ \
    X(gs_rand)      /* n                               random number modulo n          */ \
    X(gs_frand)     /* f                               random float, below f / 10      */ \
    X(gs_srand)     /* seed                            -                               */

#define GSL_DECLARE(name) int gs##name(gsVM *vm);
GSL_DEFAULT_NATIVES(GSL_DECLARE)
#undef GSL_DECLARE

// --- Helpers of the natives -------------------------------------------------------------
// Parameter i checked to be of `type`, given directly or through a
// reference (then its target); null after a reported failed check.
const gsObj *gsl_param(gsVM *vm, int i, int type);
