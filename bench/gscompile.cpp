// gscompile: compiles a command string of about 10 KB many times, through
// the host interface (gs.h); the timing pair of bench/lua/compile.lua,
// which loads the same text written in Lua.
//
//   gscompile COUNT      COUNT times gs_dostring of the text
//   gscompile -m COUNT   the same with the memory tracker and the guard
//                        stack on, as the programs run
//
// The text is straight-line arithmetic, conditions and string building on
// two locals and ends by storing its result in the global g_sum, so that a
// run costs little beside the compile. Prints "COUNT LINES RESULT" through
// the script log; the exit status is 0 when every compile and run succeeded.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "Debug/Debug.h"
#include "Gs/gsinit.h"
#include "Gs/gscodes.h"
#include "Platform/PlatformBox.h"

#define GSCOMPILE_STACK 1024
#define GSCOMPILE_LINES 285     // lines of the text besides its start and end: about 10 KB

static int gscompile_answerno(const char *text, const char *caption, unsigned type)
{
    return IDNO;
}

static void gscompile_openlog()
{
    for (int channel = 0; channel < LOG_MAXCHANNELS; channel++) LogChannelClose(channel);
    LogChannelOpen(LOGC_GS, "LOGC_GS", LOGF_ON | LOGF_STDOUT, 0);
    g_debugmsgbox = gscompile_answerno;
}

// Line i of the text; bench/lua/compile.lua writes the same lines in Lua.
static std::string gscompile_line(int i)
{
    char line[160];
    int k = i * 37 % 1000;
    if (i % 7 == 3)
        snprintf(line, sizeof line, "y = \"s\" + (str)(x %% 100); if (y == \"s%d\") x = x + %d;\n", k % 100, k);
    else if (i % 5 == 1)
        snprintf(line, sizeof line, "if (x > 500000) x = x - %d; else x = x + %d;\n", k, k + 1);
    else
        snprintf(line, sizeof line, "x = (x * 3 + %d) %% 1000003;\n", k);
    return line;
}

static std::string gscompile_text()
{
    std::string text = "x = 1;\ny = \"\";\n";
    for (int i = 0; i < GSCOMPILE_LINES; i++) text += gscompile_line(i);
    text += "g_sum = x;\n";
    return text;
}

static int gscompile_run(int count)
{
    gsVM *vm = gs_init(GSCOMPILE_STACK);
    char globals[] = "var g_sum;\n\0";   // with the literal's own NUL: two at the end
    int ret = gs_compilebuffer(vm, globals, (int)sizeof globals, "globals");
    std::string text = gscompile_text();
    for (int n = 0; n < count && ret == GS_OK; n++) ret = gs_dostring(vm, text.c_str());
    if (ret == GS_OK) {
        char report[96];
        snprintf(report, sizeof report, "println(%d, \" \", %d, \" \", g_sum);", count, GSCOMPILE_LINES);
        ret = gs_dostring(vm, report);
    }
    gs_done(vm);
    return ret;
}

int main(int argc, char **argv)
{
    gscompile_openlog();
    const bool tracked = argc == 3 && strcmp(argv[1], "-m") == 0;
    if (argc != 2 && !tracked) {
        fputs("usage: gscompile [-m] COUNT\n", stderr);
        return 64;
    }
    int count = atoi(argv[argc - 1]);
    if (tracked) {
        MemInit();
        g_debugon = 1;
    }
    int ret = 100;
    try {
        ret = gscompile_run(count);
    } catch (cDebugGuardCatchDummy &) {
        fprintf(stderr, "gscompile: fatal engine error\n");
    }
    if (tracked) {
        MemReport(1);
        MemDone();
        GuardFree();
        g_debugon = 0;
    }
    fflush(stdout);
    return ret;
}
