// The register form of the decoded code: which stretches of instructions
// become register runs (gsvmfast.h, gsRegRun), and their operations.
//
// A stretch is read from the opcodes and constants alone, like the fused
// runs; the types are checked when it runs. It never reaches over the
// target of a jump (a jump lands on the start of a run, or on an address
// outside every run), and never past GSV_REGRUNMAX instructions.
#include <cstring>
#include "Gs/gsvmreg.h"

#define GSV_REGRUNMAX 48   // instructions of the longest stretch read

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
    void Emit(int opcode, int x, int y = 0)
    {
        gsRegOp &o = ops[count++];
        o.code = opcode;
        o.x = x;
        o.y = y;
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

// A store's run: how it ends (SET into a local, PUSHGLB for a global, IDX
// for an element), where it stores, and its length in instructions.
static int StoreRun(gsRegRun &run, int end, int dest, int index, int length)
{
    run.end = end;
    run.dest = dest;
    run.index = index;
    run.target = 0;
    run.length = length;
    return length;
}

// The stretch at addr, read into r and run: its length in instructions, 0
// when no stretch starts there.
static int ReadRun(gsRegReader &r, int addr, gsRegRun &run)
{
    // A store: PUSHLOC d, one int value, SET.
    Start(r);
    int d = r.Arg(addr);
    if (r.Op(addr) == GSOP_PUSHLOC && d >= 0 && r.Op(addr + 1) != GSOP_GET && !r.target[addr + 1]) {
        r.Grow(1);
        int end = ReadBody(r, addr + 1);
        if (EndsInSet(r, end)) {
            r.Local(d);
            return StoreRun(run, GSOP_SET, d, 0, end + 1 - addr);
        }
    }
    // A store into a global: PUSHGLB d, one int value, SET.
    Start(r);
    if (r.Op(addr) == GSOP_PUSHGLB && r.Op(addr + 1) != GSOP_GET && !r.target[addr + 1]) {
        r.Grow(1);
        int end = ReadBody(r, addr + 1);
        if (EndsInSet(r, end)) return StoreRun(run, GSOP_PUSHGLB, d, 0, end + 1 - addr);
    }
    // A store into an element: its reference, one int value, SET.
    Start(r);
    int t, i, ref;
    int n = ElemAt(r, addr, t, i, ref);
    if (n && r.Op(addr + n) != GSOP_GET && !r.target[addr + n]) {
        r.Grow(2);
        r.stack--;
        int end = ReadBody(r, addr + n);
        if (EndsInSet(r, end)) return StoreRun(run, ref ? GSOP_GET : GSOP_IDX, t, i, end + 1 - addr);
    }
    Start(r);
    int end = ReadBody(r, addr);
    if (r.depth == 0) return 0;
    run.index = 0;
    run.dest = 0;
    run.target = 0;
    run.end = GSOP_NOP;
    int op = r.Op(end);
    int isint = !r.flt || r.compared;
    if (end < r.size && (op == GSOP_JZ || op == GSOP_JNZ) && !r.target[end] && isint) {
        run.end = op;
        run.target = r.Arg(end);
        end++;
    }
    run.length = end - addr;
    return run.length;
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
    gsRegRun read;
    int length = ReadRun(r, addr, read);
    // Pushing values costs more than the single steps save unless the run
    // covers several more instructions than the entry it replaces.
    if (length < 3 || length <= shorter || (read.end == GSOP_NOP && length < shorter + 3)) return 0;
    // A store followed by a JMP inside the code (the end of a loop's body,
    // of a branch) takes the jump too.
    int after = addr + length;
    read.next = after;
    if (read.end != GSOP_NOP && read.end != GSOP_JZ && read.end != GSOP_JNZ && r.Op(after) == GSOP_JMP &&
        !r.target[after] && r.Arg(after) >= 0 && r.Arg(after) < size) {
        read.next = r.Arg(after);
        read.length++;
    }
    r.ops[0].code += GSV_R_LOCAL1 - GSV_R_LOCAL;   // a run starts with a value
    // A float left last ends the float form; an int (a comparison's) as in the int form.
    int flast = r.flt && !r.compared;
    switch (read.end) {
    case GSOP_SET: r.Emit(flast ? GSV_R_FSET : GSV_R_SET, 0); break;
    case GSOP_IDX: r.Emit(flast ? GSV_R_FSETELEM : GSV_R_SETELEM, 0); break;
    case GSOP_GET: r.Emit(flast ? GSV_R_FSETREFELEM : GSV_R_SETREFELEM, 0); break;
    case GSOP_PUSHGLB: r.Emit(flast ? GSV_R_FSETGLB : GSV_R_SETGLB, 0); break;
    case GSOP_JZ: r.Emit(GSV_R_JZ, 0); break;
    case GSOP_JNZ: r.Emit(GSV_R_JNZ, 0); break;
    default: r.Emit(flast ? GSV_R_FPUSH : GSV_R_PUSH, 0); break;
    }
    *run = read;
    run->other = NULL;
    run->locals = r.locals;
    run->room = r.room;
    run->ops = ops;
    if (ops) memcpy(ops, r.ops, (size_t)r.count * sizeof(gsRegOp));
    return r.count;
}
