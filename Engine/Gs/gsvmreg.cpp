// The register form of the decoded code: which stretches of instructions
// become register runs (gsvmfast.h, gsRegRun), and their operations.
//
// A stretch is read from the opcodes and constants alone, like the fused
// runs; the types are checked when it runs. A statement never reaches over
// the target of a jump (a jump lands on the start of a run, or on an
// address outside every run), and never past GSV_REGRUNMAX operations. The
// statements a run goes on with after a store are copies: their addresses
// keep entries of their own, where a jump lands or a refused run goes on.
#include <cstring>
#include "Gs/gsvmreg.h"

#define GSV_REGRUNMAX 48     // operations of the longest statement read
#define GSV_REGCHAIN 8       // statements of the longest run
#define GSV_REGCHAINMAX 96   // operations of the longest run

static int IsJump(int op)
{
    return op == GSOP_JMP || op == GSOP_JZ || op == GSOP_JNZ;
}

// The operation of an operator with its right operand in a register, a
// local or a constant (form: 0, 1, 2), or a global (3; -1 for an operator
// without that form).
static int BinaryCode(int op, int form)
{
    if (form == 3) {
        switch (op) {
#define GSV_GLBCODE(name) \
    case GSOP_##name: return GSV_R_##name##_G;
        GSV_REGGLBOPS(GSV_GLBCODE)
#undef GSV_GLBCODE
        default: return -1;
        }
    }
    switch (op) {
#define GSV_BINCODE(name, refused, result) \
    case GSOP_##name: return GSV_R_##name##_R + form;
    GSV_INTBINARY(GSV_BINCODE)
#undef GSV_BINCODE
    default: return -1;
    }
}

static int UnaryCode(int op)
{
    switch (op) {
#define GSV_UNCODE(name, refused, result) \
    case GSOP_##name: return GSV_R_##name;
    GSV_INTUNARY(GSV_UNCODE)
#undef GSV_UNCODE
    default: return -1;
    }
}

// The same for the float form, where every operator on two floats has all
// four forms.
static int FloatBinaryCode(int op, int form)
{
    switch (op) {
#define GSV_FBINCODE(name, refused, result, make) \
    case GSOP_##name: return GSV_R_F##name##_R + form;
    GSV_FLTBINARY(GSV_FBINCODE)
#undef GSV_FBINCODE
    default: return -1;
    }
}

static int FloatUnaryCode(int op)
{
    switch (op) {
#define GSV_FUNCODE(name, refused, result, make) \
    case GSOP_##name: return GSV_R_F##name;
    GSV_FLTUNARY(GSV_FUNCODE)
#undef GSV_FUNCODE
    default: return -1;
    }
}

static int IsCompare(int op)
{
    return op >= GSOP_CPE && op <= GSOP_CPGE;
}

// The run being read: its operations (ops may be null: only counted) and
// the register depth, the stack growth of the instructions read, and its
// highest point.
struct gsRegReader {
    const gsInstr *code;
    int size;
    const unsigned char *target;   // 1 at each address some jump may land on
    int flt;       // reading the float form
    gsRegOp ops[GSV_REGRUNMAX + 1];
    int count;
    int depth;     // registers in use
    int stack;     // values the instructions would have pushed by now
    int room;
    int locals;    // highest local named, -1 for none
    int compared;  // the float form's last operator was a comparison: the run ends
    int Op(int addr) const { return addr < size ? code[addr].opcode : -1; }
    int Arg(int addr) const { return addr < size ? code[addr].operand : 0; }
    void Emit(int opcode, int x, int y = 0, int z = 0)
    {
        gsRegOp &o = ops[count++];
        o.code = opcode;
        o.x = x;
        o.y = y;
        o.z = z;
        o.w = 0;
    }
    void Grow(int n)
    {
        stack += n;
        if (stack > room) room = stack;
    }
    void Local(int k)
    {
        if (k > locals) locals = k;
    }
};

// The reference to an element at addr: PUSHLOC t, PUSHLOC i, GET, IDX (the
// table in local t, at the int in local i), or PUSHLOC r, GET, PUSHLOC i,
// GET, IDX (the table local r refers to, `ref` 1). Answers the
// instructions, 0 when there is none; no jump lands inside it.
static int ElemAt(gsRegReader &r, int addr, int &t, int &i, int &ref)
{
    t = r.Arg(addr);
    ref = r.Op(addr + 1) == GSOP_GET;
    int n = ref ? 5 : 4;
    i = r.Arg(addr + n - 3);
    if (r.Op(addr) != GSOP_PUSHLOC || t < 0 || r.Op(addr + n - 3) != GSOP_PUSHLOC || i < 0 ||
        r.Op(addr + n - 2) != GSOP_GET || r.Op(addr + n - 1) != GSOP_IDX)
        return 0;
    for (int a = addr + 1; a < addr + n; a++)
        if (r.target[a]) return 0;
    r.Local(t);
    r.Local(i);
    return n;
}

// Reads one value or operator at addr into the run; answers the
// instructions it covered, 0 when the instruction ends the stretch.
static int ReadOne(gsRegReader &r, int addr)
{
    int op = r.Op(addr), k = r.Arg(addr);
    if (r.count >= GSV_REGRUNMAX || r.compared) return 0;
    // The reads of each form (the float form's codes lie GSV_R_FLT further).
    int form = r.flt ? GSV_R_FLT : 0;
    if (op == (r.flt ? GSOP_PUSHFLT : GSOP_PUSHINT)) {
        // The id of a called function stays with its CALL (CALLFN).
        if (r.depth >= GSV_REGMAX || r.Op(addr + 1) == GSOP_CALL) return 0;
        r.Emit(GSV_R_CONST + form, k);
        r.depth++;
        r.Grow(1);
        return 1;
    }
    if (op == GSOP_PUSHLOC) {
        if (r.depth >= GSV_REGMAX || k < 0) return 0;
        // An element's value: its reference, GET.
        int t, i, ref;
        int n = ElemAt(r, addr, t, i, ref);
        if (n && r.Op(addr + n) == GSOP_GET && !r.target[addr + n]) {
            r.Emit((ref ? GSV_R_REFELEM : GSV_R_ELEM) + form, t, i);
            r.depth++;
            r.Grow(2);
            r.stack--;
            return n + 1;
        }
        if (r.Op(addr + 1) != GSOP_GET || r.target[addr + 1]) return 0;
        r.Emit(GSV_R_LOCAL + form, k);
        r.Local(k);
        r.depth++;
        r.Grow(1);
        return 2;
    }
    if (op == GSOP_PUSHGLB) {
        if (r.depth >= GSV_REGMAX || r.Op(addr + 1) != GSOP_GET || r.target[addr + 1]) return 0;
        r.Emit(GSV_R_GLOBAL + form, k);
        r.depth++;
        r.Grow(1);
        return 2;
    }
    int unary = r.flt ? FloatUnaryCode(op) : UnaryCode(op);
    if (unary >= 0 && r.depth >= 1) {
        r.Emit(unary, 0);
        return 1;
    }
    int binary = r.flt ? FloatBinaryCode(op, 0) : BinaryCode(op, 0);
    if (binary < 0 || r.depth < 2) return 0;
    gsRegOp &last = r.ops[r.count - 1];
    int read = last.code - form;
    int right = read == GSV_R_LOCAL ? 1 : read == GSV_R_CONST ? 2 : read == GSV_R_GLOBAL ? 3 : 0;
    int folded = r.flt ? FloatBinaryCode(op, right) : BinaryCode(op, right);
    if (right != 0 && folded >= 0) {
        // The right operand named directly: its push folds into the operator.
        last.code = folded;
    } else {
        r.Emit(binary, 0);
    }
    r.depth--;
    r.stack--;
    // A float comparison's int is the float form's last value.
    if (r.flt && IsCompare(op)) r.compared = 1;
    return 1;
}

// Reads the stretch from addr (its first instruction already counted in
// *pos by the caller when it is a store's PUSHLOC); answers the address of
// the instruction that ended it.
static int ReadBody(gsRegReader &r, int addr)
{
    for (;;) {
        if (addr >= r.size) return addr;
        int n = ReadOne(r, addr);
        if (n == 0) return addr;
        addr += n;
        if (addr < r.size && r.target[addr]) return addr;
    }
}

static void Start(gsRegReader &r)
{
    r.compared = 0;
    r.count = 0;
    r.depth = 0;
    r.stack = 0;
    r.room = 0;
    r.locals = -1;
}

// Whether the stretch read up to end leaves the one value a store's SET at
// end takes.
static int EndsInSet(const gsRegReader &r, int end)
{
    return end < r.size && r.Op(end) == GSOP_SET && r.depth == 1 && !r.target[end];
}

// One statement of a run as read: how it ends (after its operations: GSOP_SET
// into local `dest`, GSOP_IDX into an element of the table in local `dest`
// at local `index`, GSOP_GET the same of the table local `dest` refers to,
// GSOP_PUSHGLB into global `dest`, GSOP_JZ / GSOP_JNZ to `target`, GSOP_NOP
// pushing its values), its length in instructions and the address the
// machine goes on at after it (a jump's when not taken).
struct gsRegStmt {
    int end, dest, index, target, length, next;
};

static int StoreStmt(gsRegStmt &st, int end, int dest, int index, int length)
{
    st.end = end;
    st.dest = dest;
    st.index = index;
    st.target = 0;
    st.length = length;
    return length;
}

// The statement at addr, read into r and st: its length in instructions,
// 0 when no stretch starts there.
static int ReadStmt(gsRegReader &r, int addr, gsRegStmt &st)
{
    // A store: PUSHLOC d, one int value, SET.
    Start(r);
    int d = r.Arg(addr);
    if (r.Op(addr) == GSOP_PUSHLOC && d >= 0 && r.Op(addr + 1) != GSOP_GET && !r.target[addr + 1]) {
        r.Grow(1);
        int end = ReadBody(r, addr + 1);
        if (EndsInSet(r, end)) {
            r.Local(d);
            return StoreStmt(st, GSOP_SET, d, 0, end + 1 - addr);
        }
    }
    // A store into a global: PUSHGLB d, one int value, SET.
    Start(r);
    if (r.Op(addr) == GSOP_PUSHGLB && r.Op(addr + 1) != GSOP_GET && !r.target[addr + 1]) {
        r.Grow(1);
        int end = ReadBody(r, addr + 1);
        if (EndsInSet(r, end)) return StoreStmt(st, GSOP_PUSHGLB, d, 0, end + 1 - addr);
    }
    // A store into an element: its reference, one int value, SET.
    Start(r);
    int t, i, ref;
    int n = ElemAt(r, addr, t, i, ref);
    if (n && r.Op(addr + n) != GSOP_GET && !r.target[addr + n]) {
        r.Grow(2);
        r.stack--;
        int end = ReadBody(r, addr + n);
        if (EndsInSet(r, end)) return StoreStmt(st, ref ? GSOP_GET : GSOP_IDX, t, i, end + 1 - addr);
    }
    Start(r);
    int end = ReadBody(r, addr);
    if (r.depth == 0) return 0;
    st.index = 0;
    st.dest = 0;
    st.target = 0;
    st.end = GSOP_NOP;
    int op = r.Op(end);
    int isint = !r.flt || r.compared;
    if (end < r.size && (op == GSOP_JZ || op == GSOP_JNZ) && !r.target[end] && isint) {
        st.end = op;
        st.target = r.Arg(end);
        end++;
    }
    st.length = end - addr;
    return st.length;
}

static int IsStore(int end)
{
    return end == GSOP_SET || end == GSOP_IDX || end == GSOP_GET || end == GSOP_PUSHGLB;
}

// Where the machine goes on after the statement at addr: a store followed
// by a JMP inside the code (the end of a loop's body, of a branch) takes
// the jump too.
static void Follow(const gsRegReader &r, int addr, gsRegStmt &st)
{
    int after = addr + st.length;
    st.next = after;
    if (IsStore(st.end) && r.Op(after) == GSOP_JMP && !r.target[after] && r.Arg(after) >= 0 &&
        r.Arg(after) < r.size) {
        st.next = r.Arg(after);
        st.length++;
    }
}

// The operation of INC or DEC in the form's list, less the float form's
// distance (GSV_R_FLT) in the float form.
static int StepCode(int flt, int op)
{
    return flt ? FloatUnaryCode(op) - GSV_R_FLT : UnaryCode(op);
}

// A comparison on ints (code in any of its forms) with the JZ after it
// as one operation; -1 for any other operation.
static int JumpCode(int code)
{
#define GSV_JUMPCODE(name)                                                             \
    if (code == GSV_R_##name##_R || code == GSV_R_##name##_L || code == GSV_R_##name##_C) \
        return GSV_R_##name##_RJ + (code - GSV_R_##name##_R);                          \
    if (code == GSV_R_##name##_G) return GSV_R_##name##_GJ;
    GSV_REGGLBOPS(GSV_JUMPCODE)
#undef GSV_JUMPCODE
    return -1;
}

// The comparison with its JZ (JumpCode) whose right operand is a local, a
// constant or a global, with its left operand a local too; -1 for the
// other forms.
static int LocalJumpCode(int code)
{
#define GSV_LOCALJUMPCODE(name)                                                          \
    if (code >= GSV_R_##name##_LJ && code <= GSV_R_##name##_GJ)                          \
        return GSV_R_##name##_LLJ + (code - GSV_R_##name##_LJ);
    GSV_REGGLBOPS(GSV_LOCALJUMPCODE)
#undef GSV_LOCALJUMPCODE
    return -1;
}

// The operator (code in form L, C or G) applied to a local on its left
// as well; -1 for the other operations.
static int LeftLocalCode(int code)
{
#define GSV_LEFTCODE(name, refused, result)                                              \
    if (code == GSV_R_##name##_L || code == GSV_R_##name##_C)                            \
        return GSV_R_##name##_LL + (code - GSV_R_##name##_L);
    GSV_INTBINARY(GSV_LEFTCODE)
#undef GSV_LEFTCODE
#define GSV_LEFTGLBCODE(name) \
    if (code == GSV_R_##name##_G) return GSV_R_##name##_LG;
    GSV_REGGLBOPS(GSV_LEFTGLBCODE)
#undef GSV_LEFTGLBCODE
    return -1;
}

// A statement starting with an int local and an operator on it and a
// local, a constant or a global: those two operations as one.
static void FuseLeft(gsRegReader &r)
{
    if (r.count < 2 || r.ops[0].code != GSV_R_LOCAL1 || LeftLocalCode(r.ops[1].code) < 0) return;
    gsRegOp fused = r.ops[1];
    fused.code = LeftLocalCode(fused.code);
    fused.w = r.ops[0].x;
    r.ops[0] = fused;
    memmove(r.ops + 1, r.ops + 2, (size_t)(r.count - 2) * sizeof(gsRegOp));
    r.count--;
}

// A statement storing a constant into a local, an element or a global:
// one operation (K), the constant in w.
static void FuseConstStore(gsRegReader &r, int flast)
{
    int store = r.count == 2 ? r.ops[1].code - flast : -1;
    if (r.ops[0].code != GSV_R_CONST1 + (r.flt ? GSV_R_FLT : 0) ||
        (store != GSV_R_SET && store != GSV_R_SETELEM && store != GSV_R_SETGLB && store != GSV_R_SETREFELEM))
        return;
    gsRegOp fused = r.ops[1];
    fused.code += GSV_R_CONSTSTORE;
    fused.w = r.ops[0].x;
    r.ops[0] = fused;
    r.count = 1;
}

// The operation that ends statement st in r (its ops read), and makes its
// first operation the read of a run's first value.
static void EndStmt(gsRegReader &r, const gsRegStmt &st)
{
    r.ops[0].code += GSV_R_LOCAL1 - GSV_R_LOCAL;
    // A float left last ends the float form; an int (a comparison's) as in the int form.
    int flast = r.flt && !r.compared ? GSV_R_FSET - GSV_R_SET : 0;
    // k++ or k--: one operation that reads and stores the local.
    int step = r.count == 2 ? r.ops[1].code - (r.flt ? GSV_R_FLT : 0) : -1;
    if (st.end == GSOP_SET && r.count == 2 && r.ops[0].code == GSV_R_LOCAL1 + (r.flt ? GSV_R_FLT : 0) &&
        r.ops[0].x == st.dest && (step == StepCode(r.flt, GSOP_INC) || step == StepCode(r.flt, GSOP_DEC))) {
        r.count = 0;
        r.Emit((step == StepCode(r.flt, GSOP_INC) ? GSV_R_SETINC : GSV_R_SETDEC) + flast, st.dest, 0, st.next);
        return;
    }
    switch (st.end) {
    case GSOP_SET: r.Emit(GSV_R_SET + flast, st.dest, 0, st.next); break;
    case GSOP_IDX: r.Emit(GSV_R_SETELEM + flast, st.dest, st.index, st.next); break;
    case GSOP_GET: r.Emit(GSV_R_SETREFELEM + flast, st.dest, st.index, st.next); break;
    case GSOP_PUSHGLB: r.Emit(GSV_R_SETGLB + flast, st.dest, 0, st.next); break;
    case GSOP_JZ:
        if (r.count > 1 && JumpCode(r.ops[r.count - 1].code) >= 0) {
            gsRegOp &last = r.ops[r.count - 1];
            last.code = JumpCode(last.code);
            last.y = st.target;
            last.z = st.next;
            // A local compared with a local, a constant or a global: one operation.
            if (r.count == 2 && r.ops[0].code == GSV_R_LOCAL1 && LocalJumpCode(last.code) >= 0) {
                last.code = LocalJumpCode(last.code);
                last.w = r.ops[0].x;
                r.ops[0] = last;
                r.count = 1;
            }
        } else {
            r.Emit(GSV_R_JZ, st.target, 0, st.next);
        }
        break;
    case GSOP_JNZ: r.Emit(GSV_R_JNZ, st.target, 0, st.next); break;
    default: r.Emit(flast ? GSV_R_FPUSH : GSV_R_PUSH, 0, 0, st.next); break;
    }
    FuseLeft(r);
    FuseConstStore(r, flast);
}

// The statement at addr in the form of r (flt) with its ending, or in the
// other form when that covers more (of the same length: `flt`'s form);
// answers its length, 0 when neither form reads one.
static int ReadEither(gsRegReader &r, gsRegReader &other, int addr, gsRegStmt &st)
{
    gsRegStmt st2;
    int n = ReadStmt(r, addr, st);
    int n2 = ReadStmt(other, addr, st2);
    if (n2 > n) {
        r = other;
        st = st2;
        n = n2;
    }
    if (n == 0) return 0;
    Follow(r, addr, st);
    EndStmt(r, st);
    return n;
}

unsigned char *gsv_jumptargets(const gsInstr *code, int size)
{
    unsigned char *target = (unsigned char *)MALLOC((size_t)size + 1);
    memset(target, 0, (size_t)size + 1);
    for (int addr = 0; addr < size; addr++) {
        int to = code[addr].operand;
        if (IsJump(code[addr].opcode) && to >= 0 && to < size) target[to] = 1;
    }
    return target;
}

int gsv_regread(const gsInstr *code, int size, const unsigned char *target, int addr, int shorter, int flt,
                gsRegRun *run, gsRegOp *ops)
{
    gsRegReader r;
    r.code = code;
    r.size = size;
    r.target = target;
    r.flt = flt;
    gsRegStmt st;
    int length = ReadStmt(r, addr, st);
    // Pushing values costs more than the single steps save unless the run
    // covers several more instructions than the entry it replaces.
    if (length < 3 || length <= shorter || (st.end == GSOP_NOP && length < shorter + 3)) return 0;
    Follow(r, addr, st);
    EndStmt(r, st);
    run->length = st.length;
    run->locals = r.locals;
    run->room = r.room;
    run->other = NULL;
    run->ops = ops;
    gsRegOp chain[GSV_REGCHAINMAX];
    int count = r.count;
    memcpy(chain, r.ops, (size_t)count * sizeof(gsRegOp));
    // After a store the run goes on with the statements after it, each in
    // the form that covers more of it, as long as they store or end in a
    // conditional jump (the ending that takes no values), up to
    // GSV_REGCHAIN statements. Their addresses keep their own entries.
    gsRegReader next = r, other = r;
    for (int n = 1; n < GSV_REGCHAIN && IsStore(st.end); n++) {
        int at = st.next;
        next.flt = flt;
        other.flt = !flt;
        if (!ReadEither(next, other, at, st) || st.end == GSOP_NOP || count + next.count > GSV_REGCHAINMAX) break;
        chain[count - 1].code += GSV_R_CONT;   // the store before it goes on
        memcpy(chain + count, next.ops, (size_t)next.count * sizeof(gsRegOp));
        count += next.count;
        if (next.locals > run->locals) run->locals = next.locals;
        if (next.room > run->room) run->room = next.room;
    }
    // A loop's body, step and condition: the condition goes on at the
    // run's own start, with nothing left pushed.
    gsRegOp &last = chain[count - 1];
    if (count > next.count && next.depth == 1 && last.z == addr) {
        if (last.code >= GSV_R_CPE_RJ && last.code < GSV_R_CPE_RA) last.code += GSV_R_AGAIN;
        else if (last.code >= GSV_R_CPE_LLJ && last.code < GSV_R_CPE_LLA) last.code += GSV_R_AGAIN2;
    }
    if (ops) memcpy(ops, chain, (size_t)count * sizeof(gsRegOp));
    return count;
}
