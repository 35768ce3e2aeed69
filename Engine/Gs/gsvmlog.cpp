// Call-stack reports of the gs machine on the script log.
//
// Level m_cp is the running function (m_fn, m_addr, m_sb, m_sp); every
// lower level k is described by the frame saved in m_calls[k].
#include "Gs/gsvm.h"

struct gsLevel {
    int fn, addr, sb, sp;
};

static gsLevel GetLevel(const gsVM *vm, int level)
{
    if (level == vm->m_cp) return { vm->m_fn, vm->m_addr, vm->m_sb, vm->m_sp };
    const gsCallFrame &frame = vm->m_calls[level];
    return { frame.fn, frame.addr, frame.sb, frame.sp };
}

static int CanReport(const gsVM *vm)
{
    return vm && vm->m_env && vm->m_fn != -1;
}

// One line: "CALLSTACK:  f:line < g:line ...", innermost first. The host's
// level (no function, id -1) is not a script level and is left out.
void gs_logcall(gsVM *vm)
{
    GUARD_ENTER("gs_logcall")
    if (!CanReport(vm)) return;
    gslog("CALLSTACK:  ");
    const char *separator = "";
    for (int level = vm->m_cp; level >= 0; level--) {
        gsLevel l = GetLevel(vm, level);
        if (l.fn == -1) continue;
        const gsFn *fn = vm->m_env->GetFn(l.fn);
        if (fn && fn->m_name) gslog("%s%s:%i", separator, fn->m_name, vm->m_env->GetLineInfo(l.fn, l.addr));
        else gslog("%s.", separator);
        separator = " < ";
    }
    gslog("\n");
    GUARD_LEAVE
}

static void LogLevelValues(const gsVM *vm, const gsLevel &l)
{
    gs_logrule('.');
    gslog("base=%i, top=%i\n", l.sb, l.sp);
    for (int i = l.sb; i < l.sp; i++) {
        gslog("%03i ", i - l.sb);
        gso_logobj(vm->m_stack[i]);
        gslog("\n");
    }
}

static void LogLevel(gsVM *vm, int level)
{
    gsLevel l = GetLevel(vm, level);
    const gsFn *fn = vm->m_env->GetFn(l.fn);
    gs_logrule('=');
    gslog("CALLSTACK LEVEL %i\n", level);
    gslog("func=%s (#%i), addr=%i, stack=%i, line=%i, file=\"%s\"\n",
          fn && fn->m_name ? fn->m_name : "unknown", l.fn, l.addr, l.sp - l.sb,
          vm->m_env->GetLineInfo(l.fn, l.addr), fn && fn->m_file ? fn->m_file : "unknown");
    if ((vm->m_errflags & GSLOG_FNCODE) && l.fn != -1) {
        gs_logrule('.');
        vm->m_env->LogFn(l.fn);
    }
    if ((vm->m_errflags & GSLOG_STACK) && l.sp != l.sb) LogLevelValues(vm, l);
}

void gs_logcallex(gsVM *vm)
{
    GUARD_ENTER("gs_logcallex")
    if (!CanReport(vm)) return;
    for (int level = vm->m_cp; level >= 0; level--) LogLevel(vm, level);
    gs_logrule('=');
    gslog("\n");
    GUARD_LEAVE
}
