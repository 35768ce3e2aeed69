// gs: the host interface of the script language's core.
//
// Hosts create a machine with its environment, compile source texts, run
// snippets and functions, register native functions and integer constants,
// and check argument types inside natives; a host may also check a
// program's calls before it runs. Every compile and run function
// answers GS_OK or one of the error codes of gscodes.h. gs.cpp implements
// this header; the reporting side (script log, error handler) is gscfg.h.
//
// A machine that scripts can use, with the standard library, comes from
// gs_init (gsinit.h); the core below this header never calls a library.
//
// A host sees the machine only through this header: natives read their
// arguments, push their result and read the script's globals with the
// functions below, and a table of natives is registered in one call. The
// machine itself (gsvm.h) stays the core's own.
#pragma once

#include "Gs/gsasm.h"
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

// One native of a table: the name scripts call it by and its C function.
struct gsReg {
    const char *name;
    gsNativeFn  fn;
};
// Registers the table's natives in its order; the number registered.
int gs_regfns(gsVM *vm, const gsReg *natives, int count);
#define GS_REGCOUNT(table) ((int)(sizeof(table) / sizeof((table)[0])))

// A list of natives is an X-macro of entries
//   X(name, fn, minargs, maxargs, "arguments", "result")
// the name scripts call, the C function, the fewest and the most arguments
// the native reads (maxargs GS_ARGSANY: no limit), and two short texts for
// people: its arguments and its result (what the reference of the script
// interface shows). Columns may be added at the end: a macro applied to a
// list takes (name, fn, ...) and stays valid whatever follows fn. These make
// its declarations, its registered table and the signatures a check reads:
//   LIST(GS_DECLARE)                       int fn(gsVM *vm); for each
//   static const gsReg t[] = { LIST(GS_REG) };
//   static const gsSig s[] = { LIST(GS_SIG) };
#define GS_ARGSANY (-1)
#define GS_DECLARE(name, fn, ...) int fn(gsVM *vm);
#define GS_REG(name, fn, ...)     { #name, fn },
#define GS_SIG(name, fn, minargs, maxargs, ...) { #name, minargs, maxargs },

// How a native is called: its name and the fewest and the most arguments
// it reads (maxargs GS_ARGSANY: any number).
struct gsSig {
    const char *name;
    int         minargs;
    int         maxargs;
};

// --- Errors ---------------------------------------------------------------------------------
// The record an error handler receives: the code (gscodes.h), two numbers
// and a text that describe it, and where: the source line and file of the
// running instruction or of the compiled text (0 and null when unknown).
struct gsErrInfo {
    int         code;
    int         info1;
    int         info2;
    const char *text;   // describing text or null
    int         line;   // source line of the running instruction, 0 without environment
    const char *file;   // source of the running function or null
};

// Every machine starts with GSErrHandler (gscfg.h); a host may put its own
// in its place, which may call GSErrHandler itself. Answers the one before.
gsErrHandlerFn gs_seterrhandler(gsVM *vm, gsErrHandlerFn handler);

// --- Compiling -----------------------------------------------------------------------------
// The buffer functions need two NUL bytes at the end of the buffer (size counts them).
// "#include" compiles files from inside a compile; nested deeper than this
// it fails with FILEERROR, so that a file that includes itself ends.
#define GS_MAXINCLUDEDEPTH 32
int gs_parse(gsVM *vm, char *buffer, int size, gsNode **tree, const char *file);
int gs_compilefile(gsVM *vm, const char *file);
int gs_compilebuffer(gsVM *vm, char *buffer, int size, const char *file);

// --- Checking calls -------------------------------------------------------------------------
// A call binds to its function by name when it runs: a program compiles
// whatever it calls, and a call to a function that never comes stops the
// run with UNKNOWNFUNC. A host that checks a program before it runs has
// every compile of the machine note its calls (gs_recordcalls: the name,
// the file and line of the name, the number of arguments; the code made is
// the same), then checks each call against the functions the program
// defines and the natives it will have (gs_checkcalls).
void gs_recordcalls(gsVM *vm);

// One finding of the check: an error (the call would fail) or a warning,
// where it is and what it is ("unknown function 'DlgOpenx'").
struct gsCheckNote {
    int         error;   // 1 error, 0 warning
    const char *file;    // null for a command string
    int         line;
    const char *text;
};
typedef void (*gsCheckFn)(void *user, const gsCheckNote *note);

// Checks every call noted so far, in the order compiled, against the
// machine's functions and the natives of `natives`, which the host has
// registered or will register once the compile is over (a native
// registered then replaces a function of the same name):
//   - a name that is neither a native of the table, nor a registered
//     native, nor a function with a body: an error;
//   - a native of the table called with fewer than its minargs or more
//     than its maxargs arguments: a warning;
//   - a function of the script called with more arguments than it has
//     parameters (a run-time BADARGCOUNT; fewer are nul): a warning.
// Each finding goes to report; answers the number of errors.
int gs_checkcalls(gsVM *vm, const gsSig *natives, int count, gsCheckFn report, void *user);

// --- Running -------------------------------------------------------------------------------
int gs_dostring(gsVM *vm, const char *text);
int gs_dobuffer(gsVM *vm, char *buffer, int size, const char *file);
int gs_runfn(gsVM *vm, int fn, int argcount);

// --- Inside natives --------------------------------------------------------------------
int gs_cktype(gsVM *vm, int i, int type);      // 1 when parameter i has the type
int gs_ckreftype(gsVM *vm, int i, int type);   // 1 when parameter i refers to the type

// The arguments of the running native, still the machine's: valid until
// the native returns. gs_arg is null past the last argument; gs_argneed
// reports UNKNOWNLOC then and gives nul. The typed reads report nothing: a
// missing argument or one of another type gives 0, 0.0 or null.
int          gs_argcount(gsVM *vm);
const gsObj *gs_arg(gsVM *vm, int i);
gsObj        gs_argneed(gsVM *vm, int i);
int          gs_argint(gsVM *vm, int i);
float        gs_argflt(gsVM *vm, int i);
const char  *gs_argstr(gsVM *vm, int i);   // a string's text
gsObj       *gs_argref(gsVM *vm, int i);   // a reference's target, null for one whose slot is gone

// The native's one result (the machine takes the value over). 1 when it
// was pushed, what a native that gives a value returns.
int gs_push(gsVM *vm, const gsObj &value);
int gs_pushint(gsVM *vm, int value);
int gs_pushstr(gsVM *vm, const char *text);   // a copy

// Reports an error of the running native, as the machine reports its own.
void gs_raise(gsVM *vm, int code, int info1, int info2, const char *text);

// The functions that are running, innermost first: level 0 is the running
// function (inside a native, the native itself), 1 the function that
// called it, and so on out through the runs a native started (a command
// run from inside a native), as the error report's call chain lists them.
// Null past the outermost. The name is the environment's own, valid while
// the function exists.
const char *gs_callname(gsVM *vm, int level);

// The script's globals: the id of the one of that name (-1 when the script
// has none) and the value of an id (the environment's own; null for an id
// of none), or both in one.
int          gs_globalid(gsVM *vm, const char *name);
const gsObj *gs_globalat(gsVM *vm, int id);
const gsObj *gs_global(gsVM *vm, const char *name);

// The script's functions with their code, then its globals, on the script
// log (what "gsrun -l" prints).
void gs_listenv(gsVM *vm);
