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

// Dispatch. With GCC and clang each inline path fetches the next
// instruction itself and jumps through a table of label addresses (threaded
// code, no return to a loop head); elsewhere, or with GS_SWITCH_DISPATCH,
// one switch in a loop.
#if defined(__GNUC__) && !defined(GS_SWITCH_DISPATCH)
#define GSV_THREADED
#endif

#ifdef GS_FUZZ_MAXSTEPS
#define GSV_COUNTSTEP() if (++m_steps > GS_FUZZ_MAXSTEPS) goto outofsteps
#else
#define GSV_COUNTSTEP() (void)0
#endif

// Loads `in` from addr, or leaves the loop when addr is outside the code.
#define GSV_FETCH()                                                                 \
    do {                                                                            \
        if ((unsigned)addr >= (unsigned)size) goto offend;                          \
        GSV_COUNTSTEP();                                                            \
        in = code[addr];                                                            \
    } while (0)

#ifdef GSV_THREADED
#define GSV_LABEL(name, handler) &&op_##name,
#define GSV_OP(name) op_##name:
#define GSV_SLOW(name) op_##name:
#define GSV_DISPATCH()                                                              \
    do {                                                                            \
        GSV_FETCH();                                                                \
        goto *labels[(unsigned)in.opcode < (unsigned)GSOP_COUNT ? in.opcode : GSOP_COUNT]; \
    } while (0)
#else
#define GSV_OP(name) case GSOP_##name:
#define GSV_SLOW(name)
#define GSV_DISPATCH() continue
#endif

// A call or a return that the loop took inline goes on in the code of
// `record` (checked to hold `at`) without a round through the loop head: no
// handler ran since, so no error is pending and the record is current.
#define GSV_ENTER(record, at)                                                       \
    {                                                                               \
        fn = (record);                                                              \
        code = fn->m_code;                                                          \
        size = fn->m_codesize;                                                      \
        base = stack + m_sb;                                                        \
        addr = (at);                                                                \
        GSV_DISPATCH();                                                             \
    }

// Fast paths of the instructions on two ints: (a b -- result).
#define GSV_INTOP(opcode, result)                                                   \
    GSV_OP(opcode) {                                                                \
        if (sp - base < 2 || sp[-1].type != GS_INT || sp[-2].type != GS_INT)        \
            goto op_slow;                                                           \
        int a = sp[-2].i, b = sp[-1].i;                                             \
        (void)a; (void)b;                                                           \
        sp[-2] = gso_int(result);                                                   \
        sp--;                                                                       \
        addr++;                                                                     \
        GSV_DISPATCH();                                                             \
    }

// ... and on one int: (a -- result).
#define GSV_INTOP1(opcode, result)                                                  \
    GSV_OP(opcode) {                                                                \
        if (sp <= base || sp[-1].type != GS_INT) goto op_slow;                      \
        int a = sp[-1].i;                                                           \
        sp[-1] = gso_int(result);                                                   \
        addr++;                                                                     \
        GSV_DISPATCH();                                                             \
    }

static inline int WrapInt(unsigned v) { return (int)v; }

static inline int IsComparison(int opcode)
{
    return opcode >= GSOP_CPE && opcode <= GSOP_CPGE;
}

// The int operators that cannot fail given b: *v = a op b and 1, or 0 for
// another opcode (or a division by zero, which the handler reports).
#ifdef __GNUC__
#define GSV_INLINE inline __attribute__((always_inline))
#else
#define GSV_INLINE inline
#endif

static GSV_INLINE int IntBinary(int opcode, int a, int b, int &v)
{
    switch (opcode) {
    case GSOP_ADD: v = WrapInt((unsigned)a + (unsigned)b); return 1;
    case GSOP_SUB: v = WrapInt((unsigned)a - (unsigned)b); return 1;
    case GSOP_MUL: v = WrapInt((unsigned)a * (unsigned)b); return 1;
    case GSOP_DIV:
        if (b == 0) return 0;
        v = (b == -1) ? WrapInt(0u - (unsigned)a) : a / b;
        return 1;
    case GSOP_MOD:
        if (b == 0) return 0;
        v = (b == -1) ? 0 : a % b;
        return 1;
    case GSOP_AND: v = a & b; return 1;
    case GSOP_OR:  v = a | b; return 1;
    case GSOP_XOR: v = a ^ b; return 1;
    case GSOP_SHR: v = a >> (b & 31); return 1;
    case GSOP_SHL: v = WrapInt((unsigned)a << (b & 31)); return 1;
    case GSOP_ANDAND: v = a != 0 && b != 0; return 1;
    case GSOP_OROR:   v = a != 0 || b != 0; return 1;
    case GSOP_CPE:  v = a == b; return 1;
    case GSOP_CPNE: v = a != b; return 1;
    case GSOP_CPL:  v = a < b; return 1;
    case GSOP_CPLE: v = a <= b; return 1;
    case GSOP_CPG:  v = a > b; return 1;
    case GSOP_CPGE: v = a >= b; return 1;
    default: return 0;
    }
}

// The machine's loop, one large function on purpose: the code, the address,
// the stack top and the frame base stay in locals, and the frequent
// instructions run inline. Each inline path takes only the case in which its
// instruction can neither fail nor report (ints where ints are due, room on
// the stack, a live reference, a script function that takes the arguments);
// every other case goes through Step and the instruction's handler, on the
// unchanged stack, exactly as the handlers alone would run it. A few short
// runs execute as one step where the first instructions only feed the last:
// PUSHLOC k then GET (the local's value, no reference in between), PUSHSTR
// then ADD, CPE or CPNE (the constant's text read in place), PUSHINT then an
// int operator (and a comparison's JZ or JNZ), PUSHLOC k, PUSHLOC k, GET
// (a local's reference and value, as in k = k ...) and within it the
// statement k++ or k-- on an int local, and an int local's value into an
// int operator on the int below it or, through PUSHINT, with a constant (and
// a comparison's JZ or JNZ). The run is taken as a whole only when none of
// its instructions could fail; otherwise its first instruction runs alone.
// Jumps may still land inside a run, which then goes on one instruction at
// a time.
// After Step the function record is read anew (natives may change or delete
// records); an inline call or return reads the record of the function it
// enters.
int gsVM::Execute()
{
    gsObj *const stack = m_stack;
    gsObj *const limit = m_stack + m_ss;
    for (;;) {
        if (m_error != GS_OK) return m_error;
        const gsFn *fn = m_env->GetFn(m_fn);
        if (!fn || !fn->m_code || m_addr < 0 || m_addr >= fn->m_codesize) return UNKNOWN;
        const gsInstr *code = fn->m_code;
        int size = fn->m_codesize;
        gsObj *base = stack + m_sb;         // local 0 of the running frame
        int addr = m_addr;
        gsObj *sp = stack + m_sp;           // the next free slot
        int flow;
        gsInstr in;
#ifdef GSV_THREADED
        static void *const labels[GSOP_COUNT + 1] = {
            GS_OPCODES(GSV_LABEL)
            &&op_slow   // a number that is no opcode
        };
        GSV_DISPATCH();
        {
#else
        for (;;) {
            GSV_FETCH();
            switch (in.opcode) {
#endif
            GSV_OP(NOP)
                addr++;
                GSV_DISPATCH();

            GSV_OP(PUSHINT) {
                if (sp >= limit) goto op_slow;
                // An int operator on the int below and this constant, and a
                // comparison's JZ or JNZ after it, run as one.
                int v;
                int op = addr + 1 < size ? code[addr + 1].opcode : -1;
                if (op >= GSOP_ANDAND && op <= GSOP_CPGE && sp > base && sp[-1].type == GS_INT &&
                    IntBinary(op, sp[-1].i, in.operand, v)) {
                    int jump = addr + 2 < size ? code[addr + 2].opcode : -1;
                    if (IsComparison(op) && (jump == GSOP_JZ || jump == GSOP_JNZ)) {
                        sp--;
                        addr = (v != 0) == (jump == GSOP_JNZ) ? code[addr + 2].operand : addr + 3;
                        GSV_DISPATCH();
                    }
                    sp[-1] = gso_int(v);
                    addr += 2;
                    GSV_DISPATCH();
                }
                *sp++ = gso_int(in.operand);
                addr++;
                GSV_DISPATCH();
            }

            GSV_OP(PUSHNUL)
                if (sp >= limit) goto op_slow;
                *sp++ = gso_nul();
                addr++;
                GSV_DISPATCH();

            GSV_OP(PUSHLOC) {
                int k = in.operand;
                if ((unsigned)k >= (unsigned)(sp - base) || sp >= limit) goto op_slow;
                gsObj *slot = base + k;
                if (addr + 1 < size && code[addr + 1].opcode == GSOP_GET && slot->type != GS_TAB) {
                    // An int local then an int operator on the int below it,
                    // or then PUSHINT and an int operator on the two (and a
                    // comparison's JZ or JNZ after it), run as one.
                    int op = addr + 2 < size && slot->type == GS_INT ? code[addr + 2].opcode : -1;
                    int v;
                    if (op >= GSOP_ANDAND && op <= GSOP_CPGE && sp > base && sp[-1].type == GS_INT &&
                        IntBinary(op, sp[-1].i, slot->i, v)) {
                        sp[-1] = gso_int(v);
                        addr += 3;
                        GSV_DISPATCH();
                    }
                    if (op == GSOP_PUSHINT && addr + 3 < size && limit - sp > 1) {
                        int op2 = code[addr + 3].opcode;
                        if (op2 >= GSOP_ANDAND && op2 <= GSOP_CPGE &&
                            IntBinary(op2, slot->i, code[addr + 2].operand, v)) {
                            int jump = addr + 4 < size ? code[addr + 4].opcode : -1;
                            if (IsComparison(op2) && (jump == GSOP_JZ || jump == GSOP_JNZ)) {
                                addr = (v != 0) == (jump == GSOP_JNZ) ? code[addr + 4].operand : addr + 5;
                                GSV_DISPATCH();
                            }
                            *sp++ = gso_int(v);
                            addr += 4;
                            GSV_DISPATCH();
                        }
                    }
                    *sp++ = slot->type == GS_STR ? gso_share(*slot) : *slot;
                    addr += 2;
                    GSV_DISPATCH();
                }
                // The reference and the value of one local, k = k ...:
                // PUSHLOC k, PUSHLOC k, GET; with INC or DEC and SET after
                // them on an int local, the statement k++ or k--.
                if (addr + 2 < size && code[addr + 1].opcode == GSOP_PUSHLOC && code[addr + 1].operand == k &&
                    code[addr + 2].opcode == GSOP_GET && slot->type != GS_TAB && limit - sp > 1) {
                    int step = addr + 4 < size && slot->type == GS_INT && code[addr + 4].opcode == GSOP_SET
                        ? code[addr + 3].opcode : -1;
                    if (step == GSOP_INC || step == GSOP_DEC) {
                        *slot = gso_int(WrapInt((unsigned)slot->i + (step == GSOP_INC ? 1u : 0u - 1u)));
                        addr += 5;
                        GSV_DISPATCH();
                    }
                    sp[0] = gso_ref(slot);
                    sp[1] = slot->type == GS_STR ? gso_share(*slot) : *slot;
                    sp += 2;
                    addr += 3;
                    GSV_DISPATCH();
                }
                *sp++ = gso_ref(slot);
                addr++;
                GSV_DISPATCH();
            }

            GSV_OP(GET) {
                if (sp <= base || sp[-1].type != GS_REF) goto op_slow;
                gsObj *target = gso_target(sp[-1]);
                if (!GSV_LIVE(target, sp - 1 - stack) || target->type == GS_TAB) goto op_slow;
                sp[-1] = target->type == GS_STR ? gso_share(*target) : *target;
                addr++;
                GSV_DISPATCH();
            }

            GSV_OP(SET) {
                if (sp - base < 2 || sp[-2].type != GS_REF) goto op_slow;
                gsObj value = sp[-1];
                gsObj *target = gso_target(sp[-2]);
                if (!GSV_LIVE(target, sp - 2 - stack) || value.type == GS_NUL) goto op_slow;
                if (target->type != GS_NUL && target->type != value.type) goto op_slow;
                if (gso_owns(*target)) gso_free(*target);
                *target = value;
                sp -= 2;
                addr++;
                GSV_DISPATCH();
            }

            GSV_OP(IDX) {
                if (sp - base < 2 || sp[-1].type != GS_INT || sp[-2].type != GS_REF) goto op_slow;
                int i = sp[-1].i;
                gsObj *t = gso_target(sp[-2]);
                if (!GSV_LIVE(t, sp - 2 - stack) || t->type != GS_TAB || i < 0 || i >= t->size) goto op_slow;
                sp[-2] = gso_ref(gso_tabelem(*t, i));
                sp--;
                addr++;
                GSV_DISPATCH();
            }

            GSV_OP(PUSHSTR) {
                // Fused only with a string below and room for the constant.
                int next = addr + 1 < size ? code[addr + 1].opcode : -1;
                if (next != GSOP_ADD && next != GSOP_CPE && next != GSOP_CPNE) goto op_slow;
                if (sp <= base || sp >= limit || sp[-1].type != GS_STR) goto op_slow;
                if (in.operand < 0 || in.operand >= fn->m_strsize || !fn->m_strtab[in.operand]) goto op_slow;
                const char *text = fn->m_strtab[in.operand];
                int len = (int)strlen(text);
                gsObj &a = sp[-1];
                gsObj r;
                if (next == GSOP_ADD) {
                    int lena = gso_strlen(a);
                    if (len + 1 > GS_MAXSIZE || lena + len + 1 > GS_MAXSIZE) goto op_slow;
                    r = gsv_join(gso_text(a), lena, text, len);
                } else {
                    if (len + 1 > GS_MAXSIZE) goto op_slow;
                    int equal = a.o != NULL && strcmp(gso_text(a), text) == 0;
                    r = gso_int(next == GSOP_CPE ? equal : !equal);
                }
                gso_free(a);
                a = r;
                addr += 2;
                GSV_DISPATCH();
            }

            GSV_OP(POP)
                if (sp <= base) goto op_slow;
                sp--;
                if (gso_owns(*sp)) gso_free(*sp);
                addr++;
                GSV_DISPATCH();

            GSV_OP(JMP)
                addr = in.operand;
                GSV_DISPATCH();

            GSV_OP(JZ)
                if (sp <= base || sp[-1].type != GS_INT) goto op_slow;
                addr = (--sp)->i == 0 ? in.operand : addr + 1;
                GSV_DISPATCH();

            GSV_OP(JNZ)
                if (sp <= base || sp[-1].type != GS_INT) goto op_slow;
                addr = (--sp)->i != 0 ? in.operand : addr + 1;
                GSV_DISPATCH();

            GSV_INTOP(ADD, WrapInt((unsigned)a + (unsigned)b))
            GSV_INTOP(SUB, WrapInt((unsigned)a - (unsigned)b))
            GSV_INTOP(MUL, WrapInt((unsigned)a * (unsigned)b))
            GSV_INTOP(AND, a & b)
            GSV_INTOP(OR, a | b)
            GSV_INTOP(XOR, a ^ b)
            GSV_INTOP(SHR, a >> (b & 31))
            GSV_INTOP(SHL, WrapInt((unsigned)a << (b & 31)))
            GSV_INTOP(ANDAND, a != 0 && b != 0)
            GSV_INTOP(OROR, a != 0 || b != 0)
            GSV_INTOP(CPE, a == b)
            GSV_INTOP(CPNE, a != b)
            GSV_INTOP(CPL, a < b)
            GSV_INTOP(CPLE, a <= b)
            GSV_INTOP(CPG, a > b)
            GSV_INTOP(CPGE, a >= b)
            GSV_INTOP1(NOT, a == 0)
            GSV_INTOP1(SGN, WrapInt(0u - (unsigned)a))
            GSV_INTOP1(INC, WrapInt((unsigned)a + 1u))
            GSV_INTOP1(DEC, WrapInt((unsigned)a - 1u))
            GSV_INTOP1(INV, ~a)

            GSV_OP(DIV)
            GSV_OP(MOD) {
                if (sp - base < 2 || sp[-1].type != GS_INT || sp[-2].type != GS_INT) goto op_slow;
                int a = sp[-2].i, b = sp[-1].i;
                if (b == 0) goto op_slow;
                int v;
                if (in.opcode == GSOP_DIV) v = (b == -1) ? WrapInt(0u - (unsigned)a) : a / b;
                else v = (b == -1) ? 0 : a % b;
                sp[-2] = gso_int(v);
                sp--;
                addr++;
                GSV_DISPATCH();
            }

            GSV_OP(CALL) {
                // A script function that takes the arguments, with room for
                // its locals and its frame; everything else through Step.
                if (sp <= base || sp[-1].type != GS_INT) goto op_slow;
                int f = sp[-1].i, n = in.operand;
                const gsFn *callee = m_env->GetFn(f);
                if (!callee || (callee->m_flags & (GSFN_DECLARED | GSFN_EXPORTED)) != 0) goto op_slow;
                if (!(callee->m_flags & GSFN_CODE)) goto op_slow;
                int p = callee->m_params;
                int locals = callee->m_locals > p ? callee->m_locals : p;
                if (n < 0 || n > p || n > sp - 1 - base || locals - n > limit - (sp - 1) || m_cp >= m_cs) goto op_slow;
                sp--;
                gsCallFrame &frame = m_calls[m_cp++];
                frame.fn = m_fn;
                frame.addr = addr + 1;
                frame.sb = (int)(base - stack);
                frame.sp = (int)(sp - stack) - n;
                m_sb = frame.sp;
                for (gsObj *end = stack + m_sb + locals; sp < end;) *sp++ = gso_nul();
                m_fn = f;
                m_addr = 0;
                m_sp = (int)(sp - stack);
                if (!callee->m_code || callee->m_codesize <= 0) goto reload;
                GSV_ENTER(callee, 0)
            }

            GSV_OP(RET) {
                // A return into a caller of this run, with room for the result.
                if (m_cp == m_cmark || m_cp <= 0) goto op_slow;
                if (in.operand && sp <= base) goto op_slow;
                const gsCallFrame frame = m_calls[m_cp - 1];
                if (stack + frame.sp >= limit) goto op_slow;
                gsObj result = in.operand ? *--sp : gso_nul();
                while (sp > base) {
                    gsObj &a = *--sp;
                    if (gso_owns(a)) gso_free(a);
                }
                m_cp--;
                m_fn = frame.fn;
                m_addr = frame.addr;
                m_sb = frame.sb;
                sp = stack + frame.sp;
                *sp++ = result;
                m_sp = (int)(sp - stack);
                if (m_cp == m_cmark) return m_error;
                const gsFn *caller = m_env->GetFn(m_fn);
                if (!caller || !caller->m_code || m_addr < 0 || m_addr >= caller->m_codesize) goto reload;
                GSV_ENTER(caller, m_addr)
            }

#ifndef GSV_THREADED
            default:
                goto op_slow;
            }
#endif
        }
        // Instructions without an inline path: VAR, SETI, GETI, NEW, CAST,
        // TYPEOF, SIZEOF, STOP, BREAKPOINT, PUSHFLT, PUSHTAB, PUSHGLB.
        GSV_SLOW(VAR) GSV_SLOW(SETI) GSV_SLOW(GETI) GSV_SLOW(NEW) GSV_SLOW(CAST) GSV_SLOW(TYPEOF)
        GSV_SLOW(SIZEOF) GSV_SLOW(STOP) GSV_SLOW(BREAKPOINT) GSV_SLOW(PUSHFLT) GSV_SLOW(PUSHTAB)
        GSV_SLOW(PUSHGLB)
    op_slow:
        flow = Step(addr, (int)(sp - stack));
        if (flow != GSFLOW_JUMPED) return flow;
        continue;
    offend:
        // Past the code (or a jump outside it): Run ends without report.
        m_addr = addr;
        m_sp = (int)(sp - stack);
        return UNKNOWN;
#ifdef GS_FUZZ_MAXSTEPS
    outofsteps:
        m_addr = addr;
        m_sp = (int)(sp - stack);
        m_error = STOPPED;
        return STOPPED;
#endif
    reload:
        // A call or a return into unusual code: the record of the function
        // now running is read anew and checked.
        continue;
    }
}

#undef GSV_INTOP
#undef GSV_INTOP1
#undef GSV_ENTER
#undef GSV_INLINE
#undef GSV_LIVE
#undef GSV_COUNTSTEP
#undef GSV_FETCH
#undef GSV_OP
#undef GSV_SLOW
#undef GSV_DISPATCH
#ifdef GSV_THREADED
#undef GSV_LABEL
#undef GSV_THREADED
#endif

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
