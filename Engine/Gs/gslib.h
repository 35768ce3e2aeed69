// gslib: the standard library of gs natives.
//
// gs_reglib registers a library by name; "GSL_DEFAULT" (the one library,
// registered by gs_init) holds 27 natives for output, errors, lookups,
// tables, strings, time and random numbers. A registered library is marked
// by a global int of its name (value 0, flags 1), so it registers once.
#pragma once

#include "Gs/gs.h"

struct gsObj;

#define GSLIB_MAXNAME 32

struct gsLib {
    char m_name[GSLIB_MAXNAME];
    int (*m_reg)(gsVM *vm);   // registers the natives; answers 0
};

// 1 when the library exists (registered now or before), 0 when unknown.
int gs_reglib(gsVM *vm, const char *libname);
int gslDefault(gsVM *vm);

// --- Natives of GSL_DEFAULT, in registration order -----------------------------------
int gserror(gsVM *vm);
int gsprint(gsVM *vm);
int gsprintln(gsVM *vm);
int gsgs_gid(gsVM *vm);
int gsgs_fid(gsVM *vm);
int gsgs_gidname(gsVM *vm);
int gsgs_fidname(gsVM *vm);
int gstabsize(gsVM *vm);
int gstabresize(gsVM *vm);
int gstabdel(gsVM *vm);
int gstabins(gsVM *vm);
int gstabadd(gsVM *vm);
int gsstrnull(gsVM *vm);
int gsstrempty(gsVM *vm);
int gsstrlen(gsVM *vm);
int gsstrpos(gsVM *vm);
int gsstrchr(gsVM *vm);
int gsstrlwr(gsVM *vm);
int gsstrupr(gsVM *vm);
int gsstrsub(gsVM *vm);
int gsstrtrim(gsVM *vm);
int gsstrexplode(gsVM *vm);
int gsstrimplode(gsVM *vm);
int gsgs_time(gsVM *vm);
int gsgs_rand(gsVM *vm);
int gsgs_frand(gsVM *vm);
int gsgs_srand(gsVM *vm);

// --- Helpers of the natives -------------------------------------------------------------
// Parameter i checked to be of `type`, given directly or through a
// reference (then its target); null after a reported failed check.
const gsObj *gsl_param(gsVM *vm, int i, int type);
