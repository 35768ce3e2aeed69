// gs instructions that change the flow: stops, jumps, calls and returns.
#include "Gs/gsvmops.h"

int gsop_stop(gsVM &vm, int operand)
{
    vm.m_error = STOPPED;   // not reported: Run stops at the next fetch
    return GSFLOW_NEXT;
}

// A debugger trap would end the process when no debugger is attached, so
// a script's breakpoint is ignored.
int gsop_breakpoint(gsVM &vm, int operand)
{
    return GSFLOW_NEXT;
}

int gsop_jmp(gsVM &vm, int operand)
{
    vm.m_addr = operand;
    return GSFLOW_JUMPED;
}

int gsop_jz(gsVM &vm, int operand)
{
    int v = 0;
    if (!gsv_popint(vm, v) || v != 0) return GSFLOW_NEXT;
    vm.m_addr = operand;
    return GSFLOW_JUMPED;
}

int gsop_jnz(gsVM &vm, int operand)
{
    int v = 0;
    if (!gsv_popint(vm, v) || v == 0) return GSFLOW_NEXT;
    vm.m_addr = operand;
    return GSFLOW_JUMPED;
}

static int UnknownFunction(gsVM &vm, int f, const char *name)
{
    vm.Error(UNKNOWNFUNC, f, 0, name);
    return UNKNOWNFUNC;
}

// CALL n: the function id lies above the n arguments. Both protocols leave
// m_fn/m_addr where the run goes on: the callee's start, or the caller's
// next address after a native.
int gsop_call(gsVM &vm, int operand)
{
    int f = 0;
    if (!gsv_popint(vm, f)) return GSFLOW_NEXT;
    const gsFn *fn = vm.m_env->GetFn(f);
    if (!fn) return UnknownFunction(vm, f, NULL);
    if (fn->m_flags & GSFN_DECLARED) return UnknownFunction(vm, f, fn->m_name);
    int ret;
    if (fn->m_flags & GSFN_EXPORTED) ret = vm.CallNative(f, operand);
    else if (fn->m_flags & GSFN_CODE) ret = vm.CallScript(f, operand);
    else return UnknownFunction(vm, f, fn->m_name);
    return ret == GS_OK ? GSFLOW_JUMPED : ret;
}

// RET k: the result (nul without k) replaces the frame in the caller.
int gsop_ret(gsVM &vm, int operand)
{
    return vm.Return(operand) ? GSFLOW_RETURNED : GSFLOW_JUMPED;
}
