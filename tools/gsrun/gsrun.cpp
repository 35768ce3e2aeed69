// gsrun: compiles and runs gs scripts from the command line.
//
//   gsrun FILE                    compile FILE as a program, then run "main();"
//   gsrun -e TEXT                 run TEXT as a command string
//   gsrun -c [--natives SET] FILE compile only, then check the calls (gsrunnatives.h:
//                                 the natives the script's program gives it, the
//                                 standard library by default; "any" checks none)
//   gsrun -l FILE                 compile, then list the functions and the globals
//   gsrun -m FILE                 as gsrun FILE, with the memory tracker and the guard
//                                 stack on, as the programs run (for timing them)
//
// Standard output carries exactly the script log (print output, error
// reports, listings). Every error question is answered No, so an error ends
// the compile or the run with its code. Standard error carries each error
// once more in the compilers' form, "FILE:LINE: error: ...", with the
// check's errors and warnings, which the script log does not show. The
// exit status is the first non-zero result code (UNKNOWNFUNC for a call
// the check finds no function for), else 0; warnings leave it 0.
#include <cstdio>
#include <cstring>

#include "Debug/Debug.h"
#include "Gs/gsinit.h"
#include "Gs/gscodes.h"
#include "Gs/gs.h"
#include "Platform/PlatformBox.h"
#include "gsrunnatives.h"

#define GSRUN_STACK      1024
#define GSRUN_EXIT_USAGE 64    // bad command line
#define GSRUN_EXIT_FATAL 100   // the engine took its error exit
#define GSRUN_ANY        "any" // the natives' set that checks no call

static void gsrun_usage(FILE *out)
{
    fprintf(out,
            "usage: gsrun FILE                    compile FILE, then run main();\n"
            "       gsrun -e TEXT                 run TEXT as a command string\n"
            "       gsrun -c [--natives SET] FILE compile only and check the calls against the\n"
            "                                     natives of SET (%s; gs when not\n"
            "                                     given; %s: no check)\n"
            "       gsrun -l FILE                 compile, then list functions and globals\n"
            "       gsrun -m FILE                 as gsrun FILE, with the memory tracker on\n"
            "Prints the script log; errors also as FILE:LINE: error: ... on standard error.\n"
            "The exit status is the first error code, else 0.\n",
            gsrun_nativenames(), GSRUN_ANY);
}

static int gsrun_answerno(const char *text, const char *caption, unsigned type)
{
    return IDNO;
}

// The script log goes to standard output and nowhere else.
static void gsrun_openlog()
{
    for (int channel = 0; channel < LOG_MAXCHANNELS; channel++) LogChannelClose(channel);
    LogChannelOpen(LOGC_GS, "LOGC_GS", LOGF_ON | LOGF_STDOUT, 0);
    g_debugmsgbox = gsrun_answerno;
}

// --- Reports in the compilers' form -----------------------------------------------------------

// "FILE:LINE: kind: text" on standard error; without a file "gsrun: kind: text".
static void gsrun_say(const char *file, int line, const char *kind, const char *text)
{
    if (!file) fprintf(stderr, "gsrun: %s: %s\n", kind, text);
    else if (line > 0) fprintf(stderr, "%s:%d: %s: %s\n", file, line, kind, text);
    else fprintf(stderr, "%s: %s: %s\n", file, kind, text);
}

// The machine's reports: the script log as ever, then the same error on
// standard error, named by its code and its text.
static void gsrun_errhandler(gsVM *vm, gsErrInfo *info)
{
    GSErrHandler(vm, info);
    if (!info) return;
    char text[512];
    if (info->text && info->text[0]) snprintf(text, sizeof text, "%s: %s", gs_nameerr(info->code), info->text);
    else snprintf(text, sizeof text, "%s", gs_nameerr(info->code));
    fflush(stdout);
    gsrun_say(info->file, info->line, "error", text);
}

static void gsrun_checknote(void *user, const gsCheckNote *note)
{
    gsrun_say(note->file, note->line, note->error ? "error" : "warning", note->text);
}

// --- Modes -------------------------------------------------------------------------------------

// A file that cannot be read is told on standard error (a missing
// "#include" inside a readable file gives FILEERROR silently).
static int gsrun_readable(const char *file)
{
    FILE *probe = plat_fopen(file, "rb");
    if (!probe) {
        fprintf(stderr, "gsrun: cannot read %s\n", file);
        return 0;
    }
    fclose(probe);
    return 1;
}

// -c: the program's natives as its program gives them, the compile, and the
// check of its calls once all of it is compiled.
static int gsrun_check(gsVM *vm, const char *file, const gsrunNatives *natives)
{
    if (natives && natives->toolkit) gsrun_regtoolkit(vm);
    if (natives) gs_recordcalls(vm);
    int ret = gs_compilefile(vm, file);
    if (ret != GS_OK || !natives) return ret;
    int errors = gs_checkcalls(vm, natives->natives, natives->count, gsrun_checknote, NULL);
    return errors ? UNKNOWNFUNC : GS_OK;
}

static int gsrun_mode(gsVM *vm, char mode, const char *arg, const gsrunNatives *natives)
{
    if (mode == 'e') return gs_dostring(vm, arg);
    // Without a file there is nothing to compile, list or run.
    if (!gsrun_readable(arg)) return FILEERROR;
    if (mode == 'c') return gsrun_check(vm, arg, natives);
    int ret = gs_compilefile(vm, arg);
    if (mode == 'l') {
        gs_listenv(vm);
    }
    if (mode == 'r' && ret == GS_OK) ret = gs_dostring(vm, "main();");
    return ret;
}

// One fresh machine per process; the engine's error exit ends in a status.
static int gsrun(char mode, const char *arg, const gsrunNatives *natives = NULL)
{
    int ret = GSRUN_EXIT_FATAL;
    gsVM *vm = NULL;
    try {
        vm = gs_init(GSRUN_STACK);
        gs_seterrhandler(vm, gsrun_errhandler);
        ret = gsrun_mode(vm, mode, arg, natives);
        gs_done(vm);
    } catch (cDebugGuardCatchDummy &) {
        fprintf(stderr, "gsrun: fatal engine error\n");
        ret = GSRUN_EXIT_FATAL;
    }
    fflush(stdout);
    return ret;
}

// -m: the tracker and the guard stack on around the whole run, as the
// programs' entry sequence has them; the report goes to a closed channel.
static int gsrun_tracked(const char *file)
{
    MemInit();
    g_debugon = 1;
    int ret = gsrun('r', file);
    MemReport(1);
    MemDone();
    GuardFree();
    g_debugon = 0;
    return ret;
}

// -c [--natives SET] FILE; the usage status for an unknown set.
static int gsrun_checkargs(int argc, char **argv)
{
    const char *set = argc == 5 ? argv[3] : "gs";
    if (strcmp(set, GSRUN_ANY) == 0) return gsrun('c', argv[argc - 1]);
    const gsrunNatives *natives = gsrun_natives(set);
    if (!natives) {
        fprintf(stderr, "gsrun: no natives called %s (%s, %s)\n", set, gsrun_nativenames(), GSRUN_ANY);
        return GSRUN_EXIT_USAGE;
    }
    return gsrun('c', argv[argc - 1], natives);
}

static int gsrun_is(const char *arg, const char *option) { return strcmp(arg, option) == 0; }

int main(int argc, char **argv)
{
    gsrun_openlog();
    if (argc == 2 && gsrun_is(argv[1], "-h")) {
        gsrun_usage(stdout);
        return 0;
    }
    if (argc == 2 && argv[1][0] != '-') return gsrun('r', argv[1]);
    if (argc == 3 && gsrun_is(argv[1], "-m")) return gsrun_tracked(argv[2]);
    if (argc == 3 && gsrun_is(argv[1], "-c")) return gsrun_checkargs(argc, argv);
    if (argc == 5 && gsrun_is(argv[1], "-c") && gsrun_is(argv[2], "--natives")) return gsrun_checkargs(argc, argv);
    if (argc == 3 && (gsrun_is(argv[1], "-e") || gsrun_is(argv[1], "-l"))) return gsrun(argv[1][1], argv[2]);
    gsrun_usage(stderr);
    return GSRUN_EXIT_USAGE;
}
