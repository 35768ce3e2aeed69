// gs: the host interface of the script language's core.
//
// Hosts create a machine with its environment, compile source texts, run
// snippets and functions, register native functions and integer constants,
// and check argument types inside natives. Every compile and run function
// answers GS_OK or one of the error codes of gscodes.h. gs.cpp implements
// this header; the reporting side (script log, error handler) is gscfg.h.
//
// A machine that scripts can use, with the standard library, comes from
// gs_init (gsinit.h); the core below this header never calls a library.
//
// This header only forward-declares the machine; natives that read their
// parameters include gsvm.h as well.
#pragma once

#include "Gs/gscfg.h"

struct gsVM;
struct gsEnv;
struct gsErrInfo;
struct gsNode;

// A native function reads its arguments with Param, pushes at most one
// result and returns 1 (result pushed) or 0 (the call's value is nul).
typedef int (*gsNativeFn)(gsVM *vm);

// Called by the machine for every reported error.
typedef void (*gsErrHandlerFn)(gsVM *vm, gsErrInfo *info);

// --- Machine and environment ----------------------------------------------------------
gsEnv *gs_initenv();
gsVM  *gs_initvm(gsEnv *env, int stacksize);
void   gs_done(gsVM *vm);                 // frees the environment too
void   gs_doneenv(gsEnv *env);
void   gs_donevm(gsVM *vm);

// --- Registration ------------------------------------------------------------------------
int gs_regfn(gsVM *vm, const char *name, gsNativeFn fn);    // function id
int gs_regint(gsVM *vm, const char *name, int value);       // global id

// --- Compiling -----------------------------------------------------------------------------
// The buffer functions need two NUL bytes at the end of the buffer (size counts them).
// "#include" compiles files from inside a compile; nested deeper than this
// it fails with FILEERROR, so that a file that includes itself ends.
#define GS_MAXINCLUDEDEPTH 32
int gs_parse(gsVM *vm, char *buffer, int size, gsNode **tree, const char *file);
int gs_compilefile(gsVM *vm, const char *file);
int gs_compilebuffer(gsVM *vm, char *buffer, int size, const char *file);

// --- Running -------------------------------------------------------------------------------
int gs_dostring(gsVM *vm, const char *text);
int gs_dobuffer(gsVM *vm, char *buffer, int size, const char *file);
int gs_runfn(gsVM *vm, int fn, int argcount);

// --- Inside natives --------------------------------------------------------------------
int gs_cktype(gsVM *vm, int i, int type);      // 1 when parameter i has the type
int gs_ckreftype(gsVM *vm, int i, int type);   // 1 when parameter i refers to the type
