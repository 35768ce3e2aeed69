// The stand-ins of the programs' natives: made from the programs' own lists
// (VEXSETUP_NATIVES, VEXRUN_NATIVES, each beginning with
// APP_SHARED_NATIVES), so a native added to a list has its stand-in at the
// next build. A stand-in says on the console what the native would do (its
// name and arguments), changes nothing (nothing is copied, deleted,
// started, linked, registered or written) and answers what lets the pages
// be built: its answer from PREVIEW_ANSWERS, or nothing (nul) for a native
// that is not there.
//
// The lists' entries are X(name, C function, ...): the stand-ins use the
// name only, whatever else an entry carries.
#include "Preview.h"
#include <cstdio>
#include <cstring>
#include "VexRun.h"
#include "WuiScript/WUIScript.h"
#include "WUIApp.h"   // the setup's (VexSetup/WUIApp.h)

#define PREVIEW_FOLDER  "C:\\Vexmoor95"   // the folder AppFolder answers: a made-up installation
#define PREVIEW_FREEMB  102400            // free megabytes: plenty
#define PREVIEW_KB      12288             // the installation's kilobytes

enum {
    ANSWER_INT,     // the value
    ANSWER_STR,     // the text
    ANSWER_COPY,    // the simulated copy's result (PreviewCopy)
    ANSWER_WORKER,  // 1, the copy's worker "started": the simulated copy, and
                    // on its failure "PageError();", as the worker posts it
    ANSWER_FAULT,   // the simulated copy's fault (PreviewCopyFault)
};

// X(native, kind, value, text): what a stand-in answers; a native not here
// answers nothing. The values are those of a setup that has room and
// copies, and of a launcher whose deletions and writes all succeed and
// whose settings file has none of its keys yet (the pages take their
// defaults).
#define PREVIEW_ANSWERS(X)                                                                    \
    X(AppInstance, ANSWER_INT, 0, NULL)            /* this is the only copy running        */ \
    X(AppFolder, ANSWER_STR, 0, PREVIEW_FOLDER)                                               \
    X(AppSwitch, ANSWER_INT, 0, NULL)              /* no switch on the command line        */ \
    X(AppGetFreeSpace, ANSWER_INT, PREVIEW_FREEMB, NULL)                                      \
    X(AppCopyFilesT, ANSWER_WORKER, 0, NULL)       /* copies on the calling thread too     */ \
    X(AppCopyFiles, ANSWER_COPY, 0, NULL)                                                     \
    X(AppCopyFault, ANSWER_FAULT, 0, NULL)                                                    \
    X(AppAddLink, ANSWER_INT, 1, NULL)                                                        \
    X(AppRegister, ANSWER_INT, 1, NULL)                                                       \
    X(AppInstalledKB, ANSWER_INT, PREVIEW_KB, NULL)                                           \
    X(AppDel, ANSWER_INT, 1, NULL)                                                            \
    X(AppDelReason, ANSWER_INT, 0, NULL)                                                      \
    X(AppHasFile, ANSWER_INT, 1, NULL)             /* the saved games are there            */ \
    X(AppDelExe, ANSWER_INT, 1, NULL)                                                         \
    X(AppUnregister, ANSWER_INT, 1, NULL)                                                     \
    X(IniGetInt, ANSWER_INT, 0, NULL)              /* not read: the variable keeps its default */ \
    X(IniGetStr, ANSWER_INT, 0, NULL)                                                         \
    X(IniSetInt, ANSWER_INT, 1, NULL)                                                         \
    X(IniSetStr, ANSWER_INT, 1, NULL)

struct cStandInAnswer {
    const char *name;
    int         kind;
    int         value;
    const char *text;
};

static const cStandInAnswer s_answers[] = {
#define PREVIEW_ANSWER(name, kind, value, text) { #name, kind, value, text },
    PREVIEW_ANSWERS(PREVIEW_ANSWER)
#undef PREVIEW_ANSWER
};

static const cStandInAnswer *AnswerOf(const char *name)
{
    for (const cStandInAnswer &answer : s_answers)
        if (strcmp(answer.name, name) == 0) return &answer;
    return NULL;
}

// One argument as the console shows it, appended to out (size bytes).
static void ArgText(const gsObj *arg, char *out, size_t size)
{
    size_t used = strlen(out);
    char *at = out + used;
    size_t room = size - used;
    switch (arg ? (int)arg->type : (int)GS_NUL) {
    case GS_INT: snprintf(at, room, "%d", arg->i); break;
    case GS_FLT: snprintf(at, room, "%g", arg->f); break;
    case GS_STR: snprintf(at, room, "\"%s\"", gso_text(*arg) ? gso_text(*arg) : ""); break;
    case GS_TAB: snprintf(at, room, "{%d values}", (int)arg->size); break;
    case GS_REF: snprintf(at, room, "&variable"); break;
    default:     snprintf(at, room, "nul"); break;
    }
}

// "Name(arg, arg)" into out.
static void CallText(gsVM *vm, const char *name, char *out, size_t size)
{
    snprintf(out, size, "%s(", name);
    for (int i = 0; i < gs_argcount(vm); i++) {
        if (i) strncat(out, ", ", size - strlen(out) - 1);
        ArgText(gs_arg(vm, i), out, size);
    }
    strncat(out, ")", size - strlen(out) - 1);
}

// Every stand-in: the call on the console, then its answer.
static int StandIn(gsVM *vm, const char *name)
{
    char call[512];
    CallText(vm, name, call, sizeof call);
    const cStandInAnswer *answer = AnswerOf(name);
    if (!answer) {
        PreviewSay("stand-in %s does nothing", call);
        return 0;
    }
    switch (answer->kind) {
    case ANSWER_STR:
        PreviewSay("stand-in %s answers \"%s\"", call, answer->text);
        return gs_pushstr(vm, answer->text);
    case ANSWER_FAULT:
        PreviewSay("stand-in %s answers \"%s\"", call, PreviewCopyFault());
        return gs_pushstr(vm, PreviewCopyFault());
    case ANSWER_COPY: {
        PreviewSay("stand-in %s plays the copy", call);
        int copied = PreviewCopy(vm);
        PreviewSay("stand-in %s answers %d", call, copied);
        return gs_pushint(vm, copied);
    }
    case ANSWER_WORKER:
        PreviewSay("stand-in %s plays the copy on this thread", call);
        if (!PreviewCopy(vm)) WUIScriptDo("PageError();");
        PreviewSay("stand-in %s answers 1", call);
        return gs_pushint(vm, 1);
    default:
        PreviewSay("stand-in %s answers %d", call, answer->value);
        return gs_pushint(vm, answer->value);
    }
}

// One function per native and list (the lists share the natives of
// APP_SHARED_NATIVES, so each list's functions live in a namespace of
// their own), and each list's table.
#define PREVIEW_STANDIN(name, fn, ...) \
    static int StandIn_##name(gsVM *vm) { return StandIn(vm, #name); }
#define PREVIEW_STANDIN_REG(name, fn, ...) { #name, StandIn_##name },

namespace setup {
VEXSETUP_NATIVES(PREVIEW_STANDIN)
static const gsReg s_table[] = { VEXSETUP_NATIVES(PREVIEW_STANDIN_REG) };
}

namespace run {
VEXRUN_NATIVES(PREVIEW_STANDIN)
static const gsReg s_table[] = { VEXRUN_NATIVES(PREVIEW_STANDIN_REG) };
}

const gsReg *const g_previewsetup = setup::s_table;
const int g_previewsetupcount = GS_REGCOUNT(setup::s_table);
const gsReg *const g_previewrun = run::s_table;
const int g_previewruncount = GS_REGCOUNT(run::s_table);
