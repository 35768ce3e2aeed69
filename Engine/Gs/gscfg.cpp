// gscfg: how the script language reports: the script log and the standard
// error handler with its exit question.
#include <cstdio>

#include "Debug/Debug.h"
#include "Gs/gscfg.h"
#include "Gs/gsasm.h"
#include "Gs/gscodes.h"
#include "Gs/gsenv.h"
#include "Gs/gsvm.h"
#include "Platform/PlatformBox.h"

#ifndef FALSE
#define FALSE 0
#endif

void gslogv(const char *format, va_list args)
{
    LogPrintV(LOGC_GS, format, args);
}

void gslog(const char *format, ...)
{
    GUARD_ENTER("gslog")
    va_list args;
    va_start(args, format);
    gslogv(format, args);
    va_end(args);
    GUARD_LEAVE
}

// The function the machine is running, or null (compile errors, host level).
static gsFn *gs_runningfn(gsVM *vm)
{
    return vm->m_env->GetFn(vm->m_fn);
}

// GS_DESC, GS_CODE and the call chain.
static void gs_logdesc(gsVM *vm, gsFn *fn, const gsErrInfo *info)
{
    gslog("GS_DESC:    %i, %i, \"%s\"\n", info->info1, info->info2, info->text ? info->text : "");
    if (!fn) return;
    // Checking the address against the code size means a negative or stale address, as in compile
    // errors or the host level, prints no GS_CODE line instead of reading outside m_code.
    if (vm->m_addr >= 0 && vm->m_addr < fn->m_codesize) {
        const char *op = gs_nameop(fn->m_code[vm->m_addr].opcode);
        gslog("GS_CODE:    %04i %s\n", vm->m_addr, op ? op : "unknown");
    }
    gs_logcall(vm);
    gslog("\n");
}

void GSErrHandler(gsVM *vm, gsErrInfo *info)
{
    GUARD_ENTER("GSErrHandler")
    const int code = info ? info->code : 0;
    // Without a machine, an environment or the info, only the code's name can be logged (NONE when
    // info is null), and the exit question is skipped.
    if (!vm || !vm->m_env || !info) {
        gslog("GS_ERROR: %s - INVALID ENVIROMENT!\n", gs_nameerr(code));
        ASSERT(FALSE);
        return;
    }
    // Missing function, file or text fall back to "unknown" or empty, so the GS_ERROR line always
    // prints.
    gsFn *fn = gs_runningfn(vm);
    const char *fnname = fn && fn->m_name ? fn->m_name : "unknown";
    const char *file = info->file ? info->file : "unknown";
    const char *text = info->text ? info->text : "";
    const int flags = vm->m_errflags;

    // The parts follow a fixed order: the GS_ERROR line, then each part the flags select, and the
    // exit question last, so the log is complete before Yes ends the program.
    gslog("GS_ERROR:   %s, fn=%s, line=%i, file=\"%s\"\n", gs_nameerr(code), fnname, info->line, file);
    if (flags & GSLOG_DESC) gs_logdesc(vm, fn, info);
    if (flags & GSLOG_CALLSTACK) gs_logcallex(vm);
    if (flags & GSLOG_GLOBALS) vm->m_env->LogGlobals();
    if (flags & GSLOG_ENV) vm->m_env->LogEnv();
    if (flags & GSLOG_EXITBOX) {
        char box[256];
        // Two lines: code, function, line and file; then info1, info2 and text. snprintf cuts a
        // long text at 255 characters.
        snprintf(box, sizeof box, "%s, %s, %i, \"%s\"\n%i, %i, \"%s\"",
                 gs_nameerr(code), fnname, info->line, file, info->info1, info->info2, text);
        _gserrorexit(box);
    }
    GUARD_LEAVE
}

void _gserrorexit(const char *text)
{
    GUARD_ENTER("_gserrorexit")
    int answer = g_debugmsgbox(text, "GS ERROR: do you want to exit ?", MB_YESNO | MB_ICONERROR);
    // Any answer but Yes returns, and the handler returns to its caller.
    if (answer == IDYES) ERROREXIT("GS ERROR");
    GUARD_LEAVE
}
