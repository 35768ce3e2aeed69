// gscalls: the record of calls by name and the check of a program's calls
// against its functions and natives (gs_recordcalls, gs_checkcalls).
//
// The check reads the environment as the compile left it: a function with
// a body is the script's, one registered by the host is a native, and a
// name the compiler only saw called is a placeholder (GSFN_DECLARED) that
// no body replaced: the call would fail when it runs. The host's table
// adds the natives it registers after the compile.
#include <cstdio>
#include <cstring>

#include "Debug/Debug.h"
#include "Gs/gs.h"
#include "Gs/gscalls.h"
#include "Gs/gsenv.h"
#include "Gs/gsvm.h"

#define GSCALL_GROW 256   // sites and files are added in steps of this many

// --- The record --------------------------------------------------------------------------------

// Index of the file's copy in the record, added when new; -1 for no file.
static int gs_callfile(gsCallRecord *record, const char *file)
{
    GUARD_ENTER("gs_callfile")
    if (!file) return -1;
    for (int i = record->m_filecnt - 1; i >= 0; i--)
        if (strcmp(record->m_file[i], file) == 0) return i;
    if (record->m_filecnt == record->m_filemax) {
        record->m_filemax += GSCALL_GROW;
        record->m_file = (char **)REALLOC(record->m_file, record->m_filemax * sizeof(char *));
    }
    record->m_file[record->m_filecnt] = STRDUP(file);
    return record->m_filecnt++;
    GUARD_LEAVE
}

void gs_callnote(gsCallRecord *record, const char *name, const char *file, int line, int args)
{
    GUARD_ENTER("gs_callnote")
    ASSERT(record!=NULL && name!=NULL);
    if (!record || !name) return;
    if (record->m_sitecnt == record->m_sitemax) {
        record->m_sitemax += GSCALL_GROW;
        record->m_site = (gsCallSite *)REALLOC(record->m_site, record->m_sitemax * sizeof(gsCallSite));
    }
    gsCallSite &site = record->m_site[record->m_sitecnt++];
    site.name = STRDUP(name);
    site.file = gs_callfile(record, file);
    site.line = line;
    site.args = args;
    GUARD_LEAVE
}

void gs_callrecordfree(gsCallRecord *record)
{
    GUARD_ENTER("gs_callrecordfree")
    if (!record) return;
    for (int i = 0; i < record->m_sitecnt; i++) FREE(record->m_site[i].name);
    for (int i = 0; i < record->m_filecnt; i++) FREE(record->m_file[i]);
    if (record->m_site) FREE(record->m_site);
    if (record->m_file) FREE(record->m_file);
    FREE(record);
    GUARD_LEAVE
}

void gs_recordcalls(gsVM *vm)
{
    GUARD_ENTER("gs_recordcalls")
    ASSERT(vm!=NULL);
    if (!vm || vm->m_callrecord) return;
    vm->m_callrecord = (gsCallRecord *)MALLOC(sizeof(gsCallRecord));
    memset(vm->m_callrecord, 0, sizeof(gsCallRecord));
    GUARD_LEAVE
}

// --- The check ---------------------------------------------------------------------------------

// One call as the check sees it, and where its findings go.
struct gsCallCheck {
    gsVM             *vm;
    const gsSig      *natives;
    int               count;
    gsCheckFn         report;
    void             *user;
    const gsCallSite *site;
    const char       *file;
    int               errors;
};

static const gsSig *gs_findsig(const gsCallCheck &check, const char *name)
{
    for (int i = 0; i < check.count; i++)
        if (strcmp(check.natives[i].name, name) == 0) return &check.natives[i];
    return NULL;
}

static void gs_checknote(gsCallCheck &check, int error, const char *text)
{
    gsCheckNote note = { error, check.file, check.site->line, text };
    if (error) check.errors++;
    if (check.report) check.report(check.user, &note);
}

static const char *gs_plural(int n) { return n == 1 ? "" : "s"; }

// A native's count outside minargs .. maxargs: a warning that says the range.
static void gs_checkcount(gsCallCheck &check, const gsSig &sig)
{
    const int n = check.site->args;
    const int any = sig.maxargs == GS_ARGSANY;
    if (n >= sig.minargs && (any || n <= sig.maxargs)) return;
    char text[256];
    const char *name = check.site->name;
    if (any)
        snprintf(text, sizeof text, "'%s' takes at least %d argument%s, given %d", name, sig.minargs,
                 gs_plural(sig.minargs), n);
    else if (sig.minargs == sig.maxargs)
        snprintf(text, sizeof text, "'%s' takes %d argument%s, given %d", name, sig.minargs, gs_plural(sig.minargs),
                 n);
    else
        snprintf(text, sizeof text, "'%s' takes %d to %d arguments, given %d", name, sig.minargs, sig.maxargs, n);
    gs_checknote(check, 0, text);
}

// A native of the table wins: registered after the compile, it replaces a
// function of the same name.
static void gs_checkcall(gsCallCheck &check)
{
    const char *name = check.site->name;
    const gsSig *sig = gs_findsig(check, name);
    if (sig) {
        gs_checkcount(check, *sig);
        return;
    }
    gsEnv *env = check.vm->m_env;
    const gsFn *fn = env->GetFn(env->FindFn(name));
    if (fn && (fn->m_flags & GSFN_EXPORTED)) return;   // the host's, its count unknown here
    char text[256];
    if (fn && (fn->m_flags & GSFN_CODE)) {
        if (check.site->args <= fn->m_params) return;
        snprintf(text, sizeof text, "'%s' takes at most %d argument%s, given %d", name, fn->m_params,
                 gs_plural(fn->m_params), check.site->args);
        gs_checknote(check, 0, text);
        return;
    }
    snprintf(text, sizeof text, "unknown function '%s'", name);
    gs_checknote(check, 1, text);
}

int gs_checkcalls(gsVM *vm, const gsSig *natives, int count, gsCheckFn report, void *user)
{
    GUARD_ENTER("gs_checkcalls")
    ASSERT(vm!=NULL && vm->m_env!=NULL);
    if (!vm || !vm->m_env || !vm->m_callrecord) return 0;
    const gsCallRecord *record = vm->m_callrecord;
    gsCallCheck check = { vm, natives, natives ? count : 0, report, user, NULL, NULL, 0 };
    for (int i = 0; i < record->m_sitecnt; i++) {
        check.site = &record->m_site[i];
        check.file = check.site->file >= 0 ? record->m_file[check.site->file] : NULL;
        gs_checkcall(check);
    }
    return check.errors;
    GUARD_LEAVE
}
