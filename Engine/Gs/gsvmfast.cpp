// The decoded form of a function's code: which runs of instructions the
// machine may take as one step, decided once for each version of the code.
#include "Gs/gsvmfast.h"
#include "Gs/gsvmreg.h"

static_assert(GSV_KINDCOUNT <= 256, "a kind fits gsFastOp::kind");

static int IsCompare(int op)
{
    return op >= GSOP_CPE && op <= GSOP_CPGE;
}

static int IsCondJump(int op)
{
    return op == GSOP_JZ || op == GSOP_JNZ;
}

// The code of one function; past its end no opcode (-1) and operand 0.
struct gsCodeView {
    const gsInstr *code;
    int size;
    int Op(int addr) const { return addr < size ? code[addr].opcode : -1; }
    int Arg(int addr) const { return addr < size ? code[addr].operand : 0; }
};

// The instructions of each kind, from the lists: one for an instruction
// alone (a table made on the first decode, so that the check of each
// entry's length stays cheap).
static unsigned char s_runlength[GSV_KINDCOUNT];

static void MakeRunLengths()
{
    for (int kind = 0; kind < GSV_KINDCOUNT; kind++) s_runlength[kind] = 1;
#define GSV_FUSED_LENGTHS(name, length) s_runlength[GSV_##name] = length;
    GSV_FUSED(GSV_FUSED_LENGTHS)
#undef GSV_FUSED_LENGTHS
#define GSV_FUSEDOPS_LENGTHS(name, length) \
    for (int kind = GSV_##name; kind <= GSV_##name##_LAST; kind++) s_runlength[kind] = length;
    GSV_FUSEDOPS(GSV_FUSEDOPS_LENGTHS)
#undef GSV_FUSEDOPS_LENGTHS
}

static inline int RunLength(int kind)
{
    return s_runlength[kind];
}

// An entry of the kind, for a run of len instructions (the length its
// pattern matched, which the loop takes from the list).
static inline gsFastOp Fused(int kind, int len, int a, int b = 0, int op = 0, int flag = 0, int target = 0)
{
    ASSERT(len==RunLength(kind));
    gsFastOp f;
    f.kind = (unsigned char)kind;
    f.a = a;
    f.b = b;
    f.op = (unsigned char)op;
    f.flag = (unsigned char)flag;
    f.target = target;
    f.alt = 0;
    f.reg = NULL;
    return f;
}

// Runs starting with PUSHINT at addr; its constant stays in `a`, where
// PUSHINT alone has it.
static int DecodeInt(const gsCodeView &c, int addr, gsFastOp &f)
{
    int b = c.Arg(addr), op = c.Op(addr + 1);
    if (op == GSOP_CALL) {
        f = Fused(GSV_CALLFN, 2, b, c.Arg(addr + 1));
        return 1;
    }
    if (!gsv_isintbinary(op)) return 0;
    if (IsCompare(op) && IsCondJump(c.Op(addr + 2))) {
        f = Fused(gsv_opkind(GSV_INTJUMP, op), 3, b, 0, op, c.Op(addr + 2) == GSOP_JNZ, c.Arg(addr + 2));
        return 1;
    }
    f = Fused(gsv_opkind(GSV_INTOP, op), 2, b, 0, op);
    return 1;
}

// Runs starting with PUSHLOC k at addr.
static int DecodeLocal(const gsCodeView &c, int addr, gsFastOp &f)
{
    int k = c.Arg(addr);
    int next = c.Op(addr + 1);
    if (next == GSOP_GET) {
        int op = c.Op(addr + 2);
        if (gsv_isintbinary(op)) {
            f = Fused(gsv_opkind(GSV_LOCOP, op), 3, k, 0, op);
        } else if (op == GSOP_PUSHINT && gsv_isintbinary(c.Op(addr + 3))) {
            int cmp = c.Op(addr + 3), b = c.Arg(addr + 2);
            if (IsCompare(cmp) && IsCondJump(c.Op(addr + 4)))
                f = Fused(gsv_opkind(GSV_LOCINTJUMP, cmp), 5, k, b, cmp, c.Op(addr + 4) == GSOP_JNZ, c.Arg(addr + 4));
            else
                f = Fused(gsv_opkind(GSV_LOCINTOP, cmp), 4, k, b, cmp);
        } else {
            f = Fused(GSV_LOCVAL, 2, k);
        }
        return 1;
    }
    if (next != GSOP_PUSHLOC || c.Op(addr + 2) != GSOP_GET) return 0;
    int second = c.Arg(addr + 1);
    if (second == k) {
        int step = c.Op(addr + 3);
        if ((step == GSOP_INC || step == GSOP_DEC) && c.Op(addr + 4) == GSOP_SET)
            f = Fused(GSV_LOCSTEP, 5, k, 0, step, step == GSOP_INC);
        else
            f = Fused(GSV_LOCREFVAL, 3, k);
        return 1;
    }
    if (c.Op(addr + 3) != GSOP_IDX) return 0;
    if (c.Op(addr + 4) == GSOP_GET)
        f = Fused(GSV_LOCELEMVAL, 5, k, second);
    else
        f = Fused(GSV_LOCELEMREF, 4, k, second);
    return 1;
}

static int DecodeString(const gsCodeView &c, int addr, gsFastOp &f)
{
    int op = c.Op(addr + 1);
    if (op != GSOP_ADD && op != GSOP_CPE && op != GSOP_CPNE) return 0;
    f = Fused(GSV_STROP, 2, c.Arg(addr), 0, op);
    return 1;
}

// PUSHGLB g, GET: the global's value.
static int DecodeGlobal(const gsCodeView &c, int addr, gsFastOp &f)
{
    if (c.Op(addr + 1) != GSOP_GET) return 0;
    f = Fused(GSV_GLBVAL, 2, c.Arg(addr));
    return 1;
}

static gsFastOp Decode(const gsCodeView &c, int addr)
{
    gsFastOp f;
    int opcode = c.code[addr].opcode;
    switch (opcode) {
    case GSOP_PUSHINT: if (DecodeInt(c, addr, f)) return f; break;
    case GSOP_PUSHLOC: if (DecodeLocal(c, addr, f)) return f; break;
    case GSOP_PUSHSTR: if (DecodeString(c, addr, f)) return f; break;
    case GSOP_PUSHGLB: if (DecodeGlobal(c, addr, f)) return f; break;
    default: break;
    }
    int kind = (unsigned)opcode < (unsigned)GSOP_COUNT ? opcode : GSV_BADOP;
    return Fused(kind, 1, c.code[addr].operand);
}

// The register runs of the code, in address order: a run starts at the
// first address that no earlier run covers. The int form and the float
// form of a stretch are both read: the longer one runs; of the same length
// the int form runs and hands over to the float form. Counts the runs and
// their operations when runs is null, else fills them and their entries.
static void DecodeRuns(const gsCodeView &c, const unsigned char *target, gsFastOp *fast, gsRegRun *runs,
                       gsRegOp *ops, int &nruns, int &nops)
{
    nruns = 0;
    nops = 0;
    for (int addr = 0; addr < c.size;) {
        gsRegRun run, flt;
        int shorter = RunLength(fast[addr].kind);
        int n = gsv_regread(c.code, c.size, target, addr, shorter, 0, &run, NULL);
        int nf = gsv_regread(c.code, c.size, target, addr, shorter, 1, &flt, NULL);
        if (n && nf && flt.length > run.length) n = 0;    // the float form alone
        if (n && nf && flt.length < run.length) nf = 0;   // the int form alone
        if (n == 0 && nf == 0) {
            addr++;
            continue;
        }
        gsRegRun *first = runs ? &runs[nruns] : NULL;
        if (n) {
            if (runs) gsv_regread(c.code, c.size, target, addr, shorter, 0, &runs[nruns], ops + nops);
            nruns++;
            nops += n;
        }
        if (nf) {
            if (runs) {
                gsv_regread(c.code, c.size, target, addr, shorter, 1, &runs[nruns], ops + nops);
                if (n) first->other = &runs[nruns];
            }
            nruns++;
            nops += nf;
        }
        if (runs) {
            fast[addr].alt = fast[addr].kind;
            fast[addr].kind = GSV_REGRUN;
            fast[addr].reg = first;
        }
        addr += n ? run.length : flt.length;
    }
}

// Whether some jump goes back (a loop).
static int HasLoop(const gsCodeView &c)
{
    for (int addr = 0; addr < c.size; addr++) {
        int op = c.code[addr].opcode;
        if ((op == GSOP_JMP || IsCondJump(op)) && c.code[addr].operand <= addr) return 1;
    }
    return 0;
}

// k++ or k-- followed by the JMP back to the loop's condition, when that
// condition is a LOCINTJUMP: the step and the condition as one entry
// (LOCSTEPLOOP of the condition's operator), which points at the
// condition's entry. Made last, on the entries as they stay.
static void DecodeLoops(const gsCodeView &c, gsFastOp *fast)
{
    for (int addr = 0; addr + 5 < c.size; addr++) {
        if (fast[addr].kind != GSV_LOCSTEP || c.Op(addr + 5) != GSOP_JMP) continue;
        int to = c.Arg(addr + 5);
        if (to < 0 || to >= c.size) continue;
        int kind = fast[to].kind;
        if (kind < GSV_LOCINTJUMP || kind > GSV_LOCINTJUMP_LAST) continue;
        fast[addr].kind = (unsigned char)(GSV_LOCSTEPLOOP + (kind - GSV_LOCINTJUMP));
        fast[addr].loop = &fast[to];
    }
}

const gsFastOp *gsv_fastdecode(gsFn *fn)
{
    if (!fn || !fn->m_code || fn->m_codesize <= 0) return NULL;
    gsCodeView view = { fn->m_code, fn->m_codesize };
    if (!s_runlength[0]) MakeRunLengths();
    if (fn->m_fast) FREE(fn->m_fast);   // decoded from code that has changed since
    fn->m_fast = NULL;
    // The entries without register runs first (their lengths decide which
    // runs are worth taking), in a block with room for the runs after them.
    int size = fn->m_codesize, nruns = 0, nops = 0;
    size_t entries = ((size_t)size + 1) * sizeof(gsFastOp);
    gsFastOp *fast = (gsFastOp *)MALLOC(entries);
    for (int addr = 0; addr < size; addr++) fast[addr] = Decode(view, addr);
    fast[size] = Fused(GSV_END, 1, 0);
    // A command string's function runs once: only a loop pays back the rest.
    int loops = HasLoop(view);
    if (!(fn->m_flags & GSFN_TEMP) || loops) {
        unsigned char *target = gsv_jumptargets(view.code, size);
        DecodeRuns(view, target, fast, NULL, NULL, nruns, nops);
        if (nruns > 0) {
            size_t bytes = entries + (size_t)nruns * sizeof(gsRegRun) + (size_t)nops * sizeof(gsRegOp);
            fast = (gsFastOp *)REALLOC(fast, bytes);
            gsRegRun *runs = (gsRegRun *)((char *)fast + entries);
            DecodeRuns(view, target, fast, runs, (gsRegOp *)(runs + nruns), nruns, nops);
        }
        FREE(target);
        DecodeLoops(view, fast);
    }
    fn->m_fast = fast;
    fn->m_fastversion = fn->m_codeversion;
    return fast;
}
