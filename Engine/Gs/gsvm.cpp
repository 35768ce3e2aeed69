// gsVM: life cycle, the error report, recovery, the start of a run and the
// single step through an instruction's handler, and the host's entry into a
// function. The loop itself is in gsvmexec.cpp.
#include "Gs/gsvmops.h"
#include "Gs/gscalls.h"

// Indexed by opcode: one handler per line of the opcode list, in its order.
static const gsOpFn s_ops[] = {
#define GSOP_HANDLER(name, handler) gsop_##handler,
    GS_OPCODES(GSOP_HANDLER)
#undef GSOP_HANDLER
};
static_assert(sizeof s_ops / sizeof s_ops[0] == GSOP_COUNT, "one handler per opcode");

gsVM::gsVM()
{
    GUARD_ENTER("gsVM::gsVM")
    m_fn = -1;
    m_addr = 0;
    m_sp = m_sb = m_ss = 0;
    m_stack = NULL;
    m_cp = m_cmark = m_cs = 0;
    m_calls = NULL;
    m_env = NULL;
    m_error = GS_OK;
    m_errflags = GSLOG_DEFAULT;
    m_errhandler = GSErrHandler;
    m_callrecord = NULL;
#ifdef GS_FUZZ_MAXSTEPS
    m_steps = 0;
#endif
    GUARD_LEAVE
}

void gsVM::Init(int n)
{
    GUARD_ENTER("gsVM::Init")
    if (n <= 0) return;
    m_ss = n;
    m_stack = (gsObj *)MALLOC(n * sizeof(gsObj));
    m_cs = n;
    m_calls = (gsCallFrame *)MALLOC(n * sizeof(gsCallFrame));
    gs_slotsadd(m_stack, m_ss, &m_sp);
    GUARD_LEAVE
}

void gsVM::Done()
{
    GUARD_ENTER("gsVM::Done")
    ASSERT(Recover());
    // Whatever the host left on the stack is released with it.
    m_sb = 0;
    ReleaseFrame();
    gs_slotsdel(m_stack);
    if (m_stack) FREE(m_stack);
    if (m_calls) FREE(m_calls);
    m_stack = NULL;
    m_calls = NULL;
    m_ss = 0;
    m_cs = 0;
    gs_callrecordfree(m_callrecord);
    m_callrecord = NULL;
    GUARD_LEAVE
}

int gsVM::Recover()
{
    GUARD_ENTER("gsVM::Recover")
    while (m_cp > m_cmark) PopFrame();
    return m_cp == 0;
    GUARD_LEAVE
}

void gsVM::Error(int code, int info1, int info2, const char *text)
{
    GUARD_ENTER("gsVM::Error")
    m_error = code;
    const gsFn *fn = m_env ? m_env->GetFn(m_fn) : NULL;
    int line = m_env ? m_env->GetLineInfo(m_fn, m_addr) : 0;
    Report(code, info1, info2, text, line, fn ? fn->m_file : NULL);
    GUARD_LEAVE
}

void gsVM::Report(int code, int info1, int info2, const char *text, int line, const char *file)
{
    GUARD_ENTER("gsVM::Report")
    if (!m_errhandler) return;
    gsErrInfo info;
    info.code = code;
    info.info1 = info1;
    info.info2 = info2;
    info.text = text;
    info.line = line;
    info.file = file;
    m_errhandler(this, &info);
    GUARD_LEAVE
}

// --- Runs and single steps ----------------------------------------------------------------

int gsVM::Run()
{
    GUARD_ENTER("gsVM::Run")
    ASSERT(m_env);
    if (!m_env) return UNKNOWN;
    if (m_fn == -1) return GS_OK;
    m_error = GS_OK;
#ifdef GS_FUZZ_MAXSTEPS
    if (m_cmark == 0) m_steps = 0;
#endif
    return Execute();
    GUARD_LEAVE
}

// One instruction through its handler, the machine's state in the members
// (m_addr = addr, m_sp = sp). Answers GSFLOW_JUMPED when the run goes on
// from m_fn/m_addr, else the code that Run returns.
int gsVM::Step(int addr, int sp)
{
    m_addr = addr;
    m_sp = sp;
    const gsInstr in = m_env->GetFn(m_fn)->m_code[addr];
    if (in.opcode < 0 || in.opcode >= GSOP_COUNT) {
        Error(UNKNOWNOP, in.opcode, 0, NULL);
        return UNKNOWNOP;
    }
    int flow = s_ops[in.opcode](*this, in.operand);
    if (flow == GSFLOW_NEXT) m_addr++;
    else if (flow == GSFLOW_RETURNED) return m_error;
    else if (flow != GSFLOW_JUMPED) return flow;
    return GSFLOW_JUMPED;
}

// --- The host's entry -----------------------------------------------------------------------
//
// The host may enter while something runs: a native runs a command, or the
// error question (which has no owner window) lets a click run a button's
// command in the middle of an instruction that raised an error. Such a
// nested run leaves the outer one as it found it: its address (the frame
// saved for the nested run points past it, as a CALL's does) and an error
// recorded but not yet acted on, so the outer run still stops on that error
// unless the nested run failed with an error of its own.

// A native run from the host; its own error is the result.
static int RunNative(gsVM &vm, int f, int n)
{
    int ret = vm.CallNative(f, n);
    if (ret != GS_OK) vm.Push(gso_nul());
    return vm.m_error;
}

// A script function run from the host, the arguments already pushed.
static int RunScript(gsVM &vm, int f, int n)
{
    int oldmark = vm.m_cmark;
    vm.m_cmark = vm.m_cp;
    int ret = vm.CallScript(f, n);
    if (ret == GS_OK) {
        ret = vm.Run();
        if (ret != GS_OK) vm.Recover();
    }
    if (ret != GS_OK) vm.Push(gso_nul());
    vm.m_cmark = oldmark;
    return ret;
}

static int RunUnknown(gsVM &vm, int f, const gsFn *fn)
{
    vm.Error(UNKNOWNFUNC, f, 0, fn ? fn->m_name : NULL);
    vm.Push(gso_nul());
    return UNKNOWNFUNC;
}

int gsVM::RunFn(int f, int n)
{
    GUARD_ENTER("gsVM::RunFn")
    gsFn *fn = m_env ? m_env->GetFn(f) : NULL;
    ASSERT(fn!=NULL);
    // With no frame saved nothing runs: an error left there is over.
    int pending = m_cp > 0 ? m_error : GS_OK;
    int addr = m_addr;
    m_error = GS_OK;
    int ret;
    if (fn && (fn->m_flags & GSFN_EXPORTED)) ret = RunNative(*this, f, n);
    else if (fn && (fn->m_flags & GSFN_CODE) && !(fn->m_flags & GSFN_DECLARED)) ret = RunScript(*this, f, n);
    else ret = RunUnknown(*this, f, fn);
    m_addr = addr;
    if (m_error == GS_OK) m_error = pending;
    return ret;
    GUARD_LEAVE
}
