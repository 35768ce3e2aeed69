// gsinit: a machine ready for scripts, with its libraries.
//
// The host starts here: gs_init makes the machine, its environment and the
// default library. This is the one place that knows the libraries; the
// core (gs.h: machine, environment, compiler) never calls one, and the
// libraries reach the core only through gs.h like any native does.
//
// Adding a library: write its registration function next to its natives
// (as gslDefault in gslib.h) and add its line to the table in gsinit.cpp.
#pragma once

#include "Gs/gs.h"

#define GSLIB_MAXNAME 32

struct gsLib {
    char m_name[GSLIB_MAXNAME];
    int (*m_reg)(gsVM *vm);   // registers the natives; answers 0
};

// A machine of stacksize values, its environment and the library GSL_DEFAULT.
gsVM *gs_init(int stacksize);

// Registers the library of that name once: a registered library is marked
// by a global int of its name (value 0, flags GSVAR_DEFINED). 1 when the
// library exists (registered now or before), 0 when the name is unknown.
int gs_reglib(gsVM *vm, const char *libname);
