// gs machine: each operator on ints gives its result on every path that
// computes it: the instruction's handler, the loop's path for the
// instruction alone, and each run of instructions that the loop takes as
// one step and that ends in the operator. Each path is checked to be the
// one that runs (the decoded kind at the run's first address), so a path
// whose result were wrong fails here.
#include <climits>
#include "GsRuntimeTest.h"
#include "Gs/gsvmfast.h"
#include "Gs/gsvmops.h"

namespace {

gsInstr Int(int v) { return I(GSOP_PUSHINT, v); }
gsInstr Op(int opcode, int operand = 0) { return I(opcode, operand); }
gsInstr Loc(int k) { return I(GSOP_PUSHLOC, k); }
gsInstr Get() { return Op(GSOP_GET); }
gsInstr Ret() { return Op(GSOP_RET, 1); }

// The global that paths read their right operand from (made by ByPath).
int s_global = 0;
gsInstr Glb(int g) { return I(GSOP_PUSHGLB, g); }

std::vector<gsInstr> Cat(std::initializer_list<std::vector<gsInstr>> parts)
{
    std::vector<gsInstr> all;
    for (const auto &p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

// Local 0 := v (3 instructions).
std::vector<gsInstr> SetLocal(int v) { return {Loc(0), Int(v), Op(GSOP_SET)}; }

// The truth on top through a conditional jump to the end: JZ jumps on 0,
// JNZ on anything else; both paths return the truth as 1 or 0.
std::vector<gsInstr> Branch(int jump, int at)
{
    int fallthrough = jump == GSOP_JZ ? 1 : 0;
    return {Op(jump, at + 3), Int(fallthrough), Ret(), Int(1 - fallthrough), Ret()};
}

// One path: its code for op on a (and b), and the kind that must be decoded
// at address `at` for the path to be the one that runs (-1: the instruction
// alone; a run of GSV_FUSEDOPS: its kind for op).
struct Path {
    const char *name;
    bool compares;   // only for the comparisons (the runs into a jump)
    int kind;        // -1: the operator itself
    int at;
    std::vector<gsInstr> (*code)(int op, int a, int b);
};

const Path kBinaryPaths[] = {
    {"alone", false, -1, 3,   // NOP keeps PUSHINT b from fusing with the operator
     [](int op, int a, int b) { return std::vector<gsInstr>{Int(a), Int(b), Op(GSOP_NOP), Op(op), Ret()}; }},
    {"constant", false, GSV_INTOP, 1,
     [](int op, int a, int b) { return std::vector<gsInstr>{Int(a), Int(b), Op(op), Ret()}; }},
    {"local", false, GSV_LOCOP, 4,
     [](int op, int a, int b) { return Cat({SetLocal(b), {Int(a), Loc(0), Get(), Op(op), Ret()}}); }},
    {"local and constant", false, GSV_LOCINTOP, 3,
     [](int op, int a, int b) { return Cat({SetLocal(a), {Loc(0), Get(), Int(b), Op(op), Ret()}}); }},
    {"constant into JZ", true, GSV_INTJUMP, 1,
     [](int op, int a, int b) { return Cat({{Int(a), Int(b), Op(op)}, Branch(GSOP_JZ, 3)}); }},
    {"constant into JNZ", true, GSV_INTJUMP, 1,
     [](int op, int a, int b) { return Cat({{Int(a), Int(b), Op(op)}, Branch(GSOP_JNZ, 3)}); }},
    {"local and constant into JZ", true, GSV_LOCINTJUMP, 3,
     [](int op, int a, int b) { return Cat({SetLocal(a), {Loc(0), Get(), Int(b), Op(op)}, Branch(GSOP_JZ, 7)}); }},
    {"local and constant into JNZ", true, GSV_LOCINTJUMP, 3,
     [](int op, int a, int b) { return Cat({SetLocal(a), {Loc(0), Get(), Int(b), Op(op)}, Branch(GSOP_JNZ, 7)}); }},
    {"k++, then back into local and constant into JZ", true, GSV_LOCSTEPLOOP, 3,
     [](int op, int a, int b) {
         return Cat({SetLocal((int)((unsigned)a - 1u)), {Loc(0), Loc(0), Get(), Op(GSOP_INC), Op(GSOP_SET),
                                                         Op(GSOP_JMP, 9), Loc(0), Get(), Int(b), Op(op)},
                     Branch(GSOP_JZ, 13)});
     }},
    // Register runs: the right operand a local, a constant, a register or
    // (comparisons) a global; the result stored, pushed or jumped on.
    {"registers, a local, stored", false, GSV_REGRUN, 3,
     [](int op, int a, int b) {
         return Cat({SetLocal(b), {Loc(0), Int(a), Loc(0), Get(), Op(op), Op(GSOP_SET), Loc(0), Get(), Ret()}});
     }},
    {"registers, a constant, pushed", false, GSV_REGRUN, 0,
     [](int op, int a, int b) { return std::vector<gsInstr>{Int(a), Int(0), Op(GSOP_ADD), Int(b), Op(op), Ret()}; }},
    {"registers, a register, into JZ", true, GSV_REGRUN, 0,
     [](int op, int a, int b) {
         return Cat({{Int(a), Int(b), Int(0), Op(GSOP_ADD), Op(op)}, Branch(GSOP_JZ, 5)});
     }},
    {"registers, a register, into JNZ", true, GSV_REGRUN, 0,
     [](int op, int a, int b) {
         return Cat({{Int(a), Int(b), Int(0), Op(GSOP_ADD), Op(op)}, Branch(GSOP_JNZ, 5)});
     }},
    {"registers, a global, into JZ", true, GSV_REGRUN, 3,
     [](int op, int a, int b) {
         return Cat({{Glb(s_global), Int(b), Op(GSOP_SET), Int(a), Int(0), Op(GSOP_ADD), Glb(s_global), Get(), Op(op)},
                     Branch(GSOP_JZ, 9)});
     }},
};

const Path kUnaryPaths[] = {
    {"alone", false, -1, 1, [](int op, int a, int) { return std::vector<gsInstr>{Int(a), Op(op), Ret()}; }},
    {"k++ or k--", false, GSV_LOCSTEP, 3,
     [](int op, int a, int) {
         return Cat({SetLocal(a), {Loc(0), Loc(0), Get(), Op(op), Op(GSOP_SET), Loc(0), Get(), Ret()}});
     }},
    {"registers", false, GSV_REGRUN, 0,
     [](int op, int a, int) { return std::vector<gsInstr>{Int(a), Int(0), Op(GSOP_ADD), Op(op), Ret()}; }},
};

struct IntCase {
    int op;
    int a, b;             // b only for the operators on two ints
    const char *result;   // printed; NUL after a division by zero, reported once
};

void PrintTo(const IntCase &c, std::ostream *out)
{
    *out << gs_nameop(c.op) << " " << c.a << " " << c.b << " -> " << c.result;
}

const IntCase kBinary[] = {
    {GSOP_ANDAND, 2, 0, "0"},
    {GSOP_ANDAND, 2, -1, "1"},
    {GSOP_OROR, 0, 0, "0"},
    {GSOP_OROR, 0, 3, "1"},
    {GSOP_ADD, INT_MAX, 2, "-2147483647"},
    {GSOP_SUB, 3, 10, "-7"},
    {GSOP_MUL, 65537, 65537, "131073"},
    {GSOP_DIV, -7, 2, "-3"},
    {GSOP_DIV, INT_MIN, -1, "-2147483648"},
    {GSOP_DIV, 7, 0, "NUL"},
    {GSOP_MOD, -7, 3, "-1"},
    {GSOP_MOD, INT_MIN, -1, "0"},
    {GSOP_MOD, 7, 0, "NUL"},
    {GSOP_AND, 12, 10, "8"},
    {GSOP_OR, 12, 10, "14"},
    {GSOP_XOR, 12, 10, "6"},
    {GSOP_SHR, -8, 33, "-4"},
    {GSOP_SHL, 3, 34, "12"},
    {GSOP_CPE, 4, 4, "1"},
    {GSOP_CPE, 4, 5, "0"},
    {GSOP_CPNE, 4, 5, "1"},
    {GSOP_CPNE, 4, 4, "0"},
    {GSOP_CPL, 4, 5, "1"},
    {GSOP_CPL, 5, 4, "0"},
    {GSOP_CPLE, 4, 4, "1"},
    {GSOP_CPLE, 5, 4, "0"},
    {GSOP_CPG, 5, 4, "1"},
    {GSOP_CPG, 4, 4, "0"},
    {GSOP_CPGE, 4, 4, "1"},
    {GSOP_CPGE, 3, 4, "0"},
};

const IntCase kUnary[] = {
    {GSOP_NOT, 0, 0, "1"},
    {GSOP_NOT, -5, 0, "0"},
    {GSOP_SGN, 5, 0, "-5"},
    {GSOP_SGN, INT_MIN, 0, "-2147483648"},
    {GSOP_INC, INT_MAX, 0, "-2147483648"},
    {GSOP_DEC, INT_MIN, 0, "2147483647"},
    {GSOP_INV, 5, 0, "-6"},
};

const gsOpFn kHandlers[] = {
#define GSOP_HANDLER(name, handler) gsop_##handler,
    GS_OPCODES(GSOP_HANDLER)
#undef GSOP_HANDLER
};

class GsIntOps : public GsVmTest, public testing::WithParamInterface<IntCase> {
protected:
    // The handler alone on the operands pushed in order: its result.
    std::string ByHandler(int op, std::vector<int> operands)
    {
        for (int v : operands) m_vm->Push(gso_int(v));
        EXPECT_EQ(GSFLOW_NEXT, kHandlers[op](*m_vm, 0));
        EXPECT_EQ(1, m_vm->m_sp) << "the result in place of the operands";
        gsObj result = m_vm->Pop();
        std::string printed = GsPrinted(result);
        gso_free(result);
        return printed;
    }
    // Runs the path's code, checked to be decoded into the path first (a
    // register run that cannot be taken whole leaves its entry to the
    // single instructions after it ran).
    std::string ByPath(const Path &path, int op, int a, int b)
    {
        s_global = m_env->FindVar("right");
        if (s_global < 0) s_global = m_env->AddVar("right");
        GsFnShape shape;
        shape.code = path.code(op, a, b);
        shape.locals = 1;
        int f = GsDefine(*m_env, "t", shape);
        const gsFastOp *decoded = gsv_fastcode(m_env->GetFn(f));
        EXPECT_EQ(path.kind == -1 ? op : gsv_opkind(path.kind, op), decoded[path.at].kind)
            << "another path would run";
        return Call(f, {});
    }
    // The reports a case leaves: one division by zero for its nul result.
    void ExpectReports(const IntCase &c)
    {
        EXPECT_EQ(std::string(c.result) == "NUL" ? "DIVIDEBYZERO(0,0)" : "", GsReportList());
        GsReports().clear();
    }
};

std::string CaseName(const testing::TestParamInfo<IntCase> &info)
{
    return std::string(gs_nameop(info.param.op)) + "_" + std::to_string(info.index);
}

bool IsCompare(int op) { return op >= GSOP_CPE && op <= GSOP_CPGE; }

TEST_P(GsIntOps, EveryPathGivesTheResult)
{
    const IntCase &c = GetParam();
    bool binary = gsv_isintbinary(c.op);
    {
        SCOPED_TRACE("handler");
        EXPECT_EQ(c.result, binary ? ByHandler(c.op, {c.a, c.b}) : ByHandler(c.op, {c.a}));
        ExpectReports(c);
    }
    for (const Path &path : binary ? std::vector<Path>(std::begin(kBinaryPaths), std::end(kBinaryPaths))
                                   : std::vector<Path>(std::begin(kUnaryPaths), std::end(kUnaryPaths))) {
        if (path.compares && !IsCompare(c.op)) continue;
        if (path.kind == GSV_LOCSTEP && c.op != GSOP_INC && c.op != GSOP_DEC) continue;
        SCOPED_TRACE(path.name);
        EXPECT_EQ(c.result, ByPath(path, c.op, c.a, c.b));
        ExpectReports(c);
    }
}

INSTANTIATE_TEST_SUITE_P(Binary, GsIntOps, testing::ValuesIn(kBinary), CaseName);
INSTANTIATE_TEST_SUITE_P(Unary, GsIntOps, testing::ValuesIn(kUnary), CaseName);

// A new operator in the machine's lists needs its cases above.
TEST(GsIntOpLists, EveryOperatorHasACase)
{
    auto covered = [](const IntCase *begin, const IntCase *end, int op) {
        for (const IntCase *c = begin; c != end; c++)
            if (c->op == op) return true;
        return false;
    };
#define GSV_EXPECT_CASE(name, refused, result)                                                  \
    EXPECT_TRUE(covered(std::begin(kBinary), std::end(kBinary), GSOP_##name) ||                \
                covered(std::begin(kUnary), std::end(kUnary), GSOP_##name)) << #name;
    GSV_INTBINARY(GSV_EXPECT_CASE)
    GSV_INTUNARY(GSV_EXPECT_CASE)
#undef GSV_EXPECT_CASE
}

} // namespace
