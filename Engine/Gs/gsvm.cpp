// gsVM: life cycle, the fetch loop, the error report, recovery and the
// host's entry into a function.
#include <cstring>
#include "Gs/gsvmops.h"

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

// --- The fetch loop -----------------------------------------------------------------------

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

// Reference targets on the fast paths: with GS_CHECKED a stack slot is live
// only below m_sp, which must then hold the top the handler would see.
#ifdef GS_CHECKED
#define GSV_LIVE(slot, top) (m_sp = (top), gso_reflive(slot))
#else
#define GSV_LIVE(slot, top) ((slot) != NULL)
#endif

// Fast paths of the instructions on two ints: (a b -- result).
#define GSV_INTOP(opcode, result)                                                   \
    case opcode: {                                                                  \
        if (sp - sb < 2 || stack[sp - 1].type != GS_INT || stack[sp - 2].type != GS_INT) \
            goto slow;                                                              \
        int a = stack[sp - 2].i, b = stack[sp - 1].i;                               \
        (void)a; (void)b;                                                           \
        stack[sp - 2] = gso_int(result);                                            \
        sp--;                                                                       \
        addr++;                                                                     \
        continue;                                                                   \
    }

// ... and on one int: (a -- result).
#define GSV_INTOP1(opcode, result)                                                  \
    case opcode: {                                                                  \
        if (sp <= sb || stack[sp - 1].type != GS_INT) goto slow;                    \
        int a = stack[sp - 1].i;                                                    \
        stack[sp - 1] = gso_int(result);                                            \
        addr++;                                                                     \
        continue;                                                                   \
    }

static inline int WrapInt(unsigned v) { return (int)v; }

// The machine's loop, one large function on purpose: the code, the address,
// the stack top and the frame base stay in locals, and the frequent
// instructions run inline. Each inline path takes only the case in which its
// instruction can neither fail nor report (ints where ints are due, room on
// the stack, a live reference, a script function that takes the arguments);
// every other case goes through Step and the instruction's handler, on the
// unchanged stack, exactly as the handlers alone would run it. Two pairs run
// as one where the first only feeds the second: PUSHLOC k then GET (the
// local's value, no reference in between), PUSHSTR then ADD, CPE or CPNE
// (the constant's text read in place). Jumps may still land on the second
// of a pair, which then runs on its own. After Step, a call or a return,
// the function record is read anew: natives may change or delete records.
int gsVM::Execute()
{
    gsObj *const stack = m_stack;
    const int ss = m_ss;
    for (;;) {
        if (m_error != GS_OK) return m_error;
        const gsFn *fn = m_env->GetFn(m_fn);
        if (!fn || !fn->m_code || m_addr < 0 || m_addr >= fn->m_codesize) return UNKNOWN;
        const gsInstr *const code = fn->m_code;
        const int size = fn->m_codesize;
        const int sb = m_sb;
        int addr = m_addr;
        int sp = m_sp;
        int flow;
        for (;;) {
            if ((unsigned)addr >= (unsigned)size) {
                m_addr = addr;
                m_sp = sp;
                return UNKNOWN;
            }
#ifdef GS_FUZZ_MAXSTEPS
            if (++m_steps > GS_FUZZ_MAXSTEPS) {
                m_addr = addr;
                m_sp = sp;
                m_error = STOPPED;
                return STOPPED;
            }
#endif
            const gsInstr in = code[addr];
            switch (in.opcode) {
            case GSOP_NOP:
                addr++;
                continue;

            case GSOP_PUSHINT:
                if (sp >= ss) goto slow;
                stack[sp++] = gso_int(in.operand);
                addr++;
                continue;

            case GSOP_PUSHNUL:
                if (sp >= ss) goto slow;
                stack[sp++] = gso_nul();
                addr++;
                continue;

            case GSOP_PUSHLOC: {
                int k = in.operand;
                if (k < 0 || k >= sp - sb || sp >= ss) goto slow;
                gsObj *slot = &stack[sb + k];
                if (addr + 1 < size && code[addr + 1].opcode == GSOP_GET && slot->type != GS_TAB) {
                    stack[sp++] = slot->type == GS_STR ? gso_share(*slot) : *slot;
                    addr += 2;
                    continue;
                }
                stack[sp++] = gso_ref(slot);
                addr++;
                continue;
            }

            case GSOP_GET: {
                if (sp <= sb || stack[sp - 1].type != GS_REF) goto slow;
                gsObj *target = gso_target(stack[sp - 1]);
                if (!GSV_LIVE(target, sp - 1) || target->type == GS_TAB) goto slow;
                stack[sp - 1] = target->type == GS_STR ? gso_share(*target) : *target;
                addr++;
                continue;
            }

            case GSOP_SET: {
                if (sp - sb < 2 || stack[sp - 2].type != GS_REF) goto slow;
                gsObj value = stack[sp - 1];
                gsObj *target = gso_target(stack[sp - 2]);
                if (!GSV_LIVE(target, sp - 2) || value.type == GS_NUL) goto slow;
                if (target->type != GS_NUL && target->type != value.type) goto slow;
                if (gso_owns(*target)) gso_free(*target);
                *target = value;
                sp -= 2;
                addr++;
                continue;
            }

            case GSOP_IDX: {
                if (sp - sb < 2 || stack[sp - 1].type != GS_INT || stack[sp - 2].type != GS_REF) goto slow;
                int i = stack[sp - 1].i;
                gsObj *t = gso_target(stack[sp - 2]);
                if (!GSV_LIVE(t, sp - 2) || t->type != GS_TAB || i < 0 || i >= t->size) goto slow;
                stack[sp - 2] = gso_ref(gso_tabelem(*t, i));
                sp--;
                addr++;
                continue;
            }

            case GSOP_PUSHSTR: {
                // Fused only with a string below and room for the constant.
                int next = addr + 1 < size ? code[addr + 1].opcode : -1;
                if (next != GSOP_ADD && next != GSOP_CPE && next != GSOP_CPNE) goto slow;
                if (sp <= sb || sp >= ss || stack[sp - 1].type != GS_STR) goto slow;
                if (in.operand < 0 || in.operand >= fn->m_strsize || !fn->m_strtab[in.operand]) goto slow;
                const char *text = fn->m_strtab[in.operand];
                int len = (int)strlen(text);
                gsObj &a = stack[sp - 1];
                gsObj r;
                if (next == GSOP_ADD) {
                    int lena = gso_strlen(a);
                    if (len + 1 > GS_MAXSIZE || lena + len + 1 > GS_MAXSIZE) goto slow;
                    r = gsv_join(gso_text(a), lena, text, len);
                } else {
                    if (len + 1 > GS_MAXSIZE) goto slow;
                    int equal = a.o != NULL && strcmp(gso_text(a), text) == 0;
                    r = gso_int(next == GSOP_CPE ? equal : !equal);
                }
                gso_free(a);
                a = r;
                addr += 2;
                continue;
            }

            case GSOP_POP:
                if (sp <= sb) goto slow;
                sp--;
                if (gso_owns(stack[sp])) gso_free(stack[sp]);
                addr++;
                continue;

            case GSOP_JMP:
                addr = in.operand;
                continue;

            case GSOP_JZ:
                if (sp <= sb || stack[sp - 1].type != GS_INT) goto slow;
                addr = stack[--sp].i == 0 ? in.operand : addr + 1;
                continue;

            case GSOP_JNZ:
                if (sp <= sb || stack[sp - 1].type != GS_INT) goto slow;
                addr = stack[--sp].i != 0 ? in.operand : addr + 1;
                continue;

            GSV_INTOP(GSOP_ADD, WrapInt((unsigned)a + (unsigned)b))
            GSV_INTOP(GSOP_SUB, WrapInt((unsigned)a - (unsigned)b))
            GSV_INTOP(GSOP_MUL, WrapInt((unsigned)a * (unsigned)b))
            GSV_INTOP(GSOP_AND, a & b)
            GSV_INTOP(GSOP_OR, a | b)
            GSV_INTOP(GSOP_XOR, a ^ b)
            GSV_INTOP(GSOP_SHR, a >> (b & 31))
            GSV_INTOP(GSOP_SHL, WrapInt((unsigned)a << (b & 31)))
            GSV_INTOP(GSOP_ANDAND, a != 0 && b != 0)
            GSV_INTOP(GSOP_OROR, a != 0 || b != 0)
            GSV_INTOP(GSOP_CPE, a == b)
            GSV_INTOP(GSOP_CPNE, a != b)
            GSV_INTOP(GSOP_CPL, a < b)
            GSV_INTOP(GSOP_CPLE, a <= b)
            GSV_INTOP(GSOP_CPG, a > b)
            GSV_INTOP(GSOP_CPGE, a >= b)
            GSV_INTOP1(GSOP_NOT, a == 0)
            GSV_INTOP1(GSOP_SGN, WrapInt(0u - (unsigned)a))
            GSV_INTOP1(GSOP_INC, WrapInt((unsigned)a + 1u))
            GSV_INTOP1(GSOP_DEC, WrapInt((unsigned)a - 1u))
            GSV_INTOP1(GSOP_INV, ~a)

            case GSOP_DIV:
            case GSOP_MOD: {
                if (sp - sb < 2 || stack[sp - 1].type != GS_INT || stack[sp - 2].type != GS_INT) goto slow;
                int a = stack[sp - 2].i, b = stack[sp - 1].i;
                if (b == 0) goto slow;
                int v;
                if (in.opcode == GSOP_DIV) v = (b == -1) ? WrapInt(0u - (unsigned)a) : a / b;
                else v = (b == -1) ? 0 : a % b;
                stack[sp - 2] = gso_int(v);
                sp--;
                addr++;
                continue;
            }

            case GSOP_CALL: {
                // A script function that takes the arguments, with room for
                // its locals and its frame; everything else through Step.
                if (sp <= sb || stack[sp - 1].type != GS_INT) goto slow;
                int f = stack[sp - 1].i, n = in.operand;
                const gsFn *callee = m_env->GetFn(f);
                if (!callee || (callee->m_flags & (GSFN_DECLARED | GSFN_EXPORTED)) != 0) goto slow;
                if (!(callee->m_flags & GSFN_CODE)) goto slow;
                int p = callee->m_params;
                int locals = callee->m_locals > p ? callee->m_locals : p;
                if (n < 0 || n > p || sp - 1 - n < sb || locals - n > ss - (sp - 1) || m_cp >= m_cs) goto slow;
                sp--;
                gsCallFrame &frame = m_calls[m_cp++];
                frame.fn = m_fn;
                frame.addr = addr + 1;
                frame.sb = sb;
                frame.sp = sp - n;
                m_sb = sp - n;
                while (sp - m_sb < locals) stack[sp++] = gso_nul();
                m_fn = f;
                m_addr = 0;
                m_sp = sp;
                break;
            }

            case GSOP_RET: {
                // A return into a caller of this run, with room for the result.
                if (m_cp == m_cmark || m_cp <= 0) goto slow;
                if (in.operand && sp <= sb) goto slow;
                const gsCallFrame frame = m_calls[m_cp - 1];
                if (frame.sp >= ss) goto slow;
                gsObj result = in.operand ? stack[--sp] : gso_nul();
                while (sp > sb) {
                    gsObj &a = stack[--sp];
                    if (gso_owns(a)) gso_free(a);
                }
                m_cp--;
                m_fn = frame.fn;
                m_addr = frame.addr;
                m_sb = frame.sb;
                sp = frame.sp;
                stack[sp++] = result;
                m_sp = sp;
                if (m_cp == m_cmark) return m_error;
                break;
            }

            default:
                goto slow;
            }
            // A call or a return: the record of the function now running is read anew.
            break;
        slow:
            flow = Step(addr, sp);
            if (flow != GSFLOW_JUMPED) return flow;
            break;
        }
    }
}

#undef GSV_INTOP
#undef GSV_INTOP1
#undef GSV_LIVE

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
