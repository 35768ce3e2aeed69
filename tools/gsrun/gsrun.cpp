// gsrun: compiles and runs gs scripts from the command line.
//
//   gsrun FILE       compile FILE as a program, then run "main();"
//   gsrun -e TEXT    run TEXT as a command string
//   gsrun -c FILE    compile only
//   gsrun -l FILE    compile, then list the functions and the globals
//   gsrun -m FILE    as gsrun FILE, with the memory tracker and the guard
//                    stack on, as the programs run (for timing them)
//
// Standard output carries exactly the script log (print output, error
// reports, listings). Every error question is answered No, so an error ends
// the compile or the run with its code. The exit status is the first
// non-zero result code, else 0.
#include <cstdio>
#include <cstring>

#include "Debug/Debug.h"
#include "Gs/gsinit.h"
#include "Gs/gscodes.h"
#include "Gs/gs.h"
#include "Platform/PlatformBox.h"

#define GSRUN_STACK      1024
#define GSRUN_EXIT_USAGE 64    // bad command line
#define GSRUN_EXIT_FATAL 100   // the engine took its error exit

static const char *const s_usage =
    "usage: gsrun FILE       compile FILE, then run main();\n"
    "       gsrun -e TEXT    run TEXT as a command string\n"
    "       gsrun -c FILE    compile only\n"
    "       gsrun -l FILE    compile, then list functions and globals\n"
    "       gsrun -m FILE    as gsrun FILE, with the memory tracker on\n"
    "Prints the script log; the exit status is the first error code, else 0.\n";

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

static int gsrun_mode(gsVM *vm, char mode, const char *arg)
{
    if (mode == 'e') return gs_dostring(vm, arg);
    // Without a file there is nothing to compile, list or run.
    if (!gsrun_readable(arg)) return FILEERROR;
    int ret = gs_compilefile(vm, arg);
    if (mode == 'l') {
        gs_listenv(vm);
    }
    if (mode == 'r' && ret == GS_OK) ret = gs_dostring(vm, "main();");
    return ret;
}

// One fresh machine per process; the engine's error exit ends in a status.
static int gsrun(char mode, const char *arg)
{
    int ret = GSRUN_EXIT_FATAL;
    gsVM *vm = NULL;
    try {
        vm = gs_init(GSRUN_STACK);
        ret = gsrun_mode(vm, mode, arg);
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

int main(int argc, char **argv)
{
    gsrun_openlog();
    if (argc == 2 && strcmp(argv[1], "-h") == 0) {
        fputs(s_usage, stdout);
        return 0;
    }
    if (argc == 2 && argv[1][0] != '-') return gsrun('r', argv[1]);
    if (argc == 3 && strcmp(argv[1], "-m") == 0) return gsrun_tracked(argv[2]);
    if (argc == 3 && argv[1][0] == '-' && strchr("ecl", argv[1][1]) && argv[1][1] && !argv[1][2])
        return gsrun(argv[1][1], argv[2]);
    fputs(s_usage, stderr);
    return GSRUN_EXIT_USAGE;
}
