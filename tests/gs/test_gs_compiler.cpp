// The gs compiler: code shapes of statements and expressions, name
// resolution, directives, line info, temporary functions of command
// strings, error reports, and the state the environment is left in after
// an error.
#include <gtest/gtest.h>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "Debug/Debug.h"
#include "TestSupport.h"
#include "Gs/gs.h"
#include "Gs/gscodes.h"
#include "Gs/gscompiler.h"
#include "Gs/gsenv.h"
#include "Gs/gsnode.h"
#include "Gs/gsvm.h"

namespace {

struct Report {
    // Copies of the gsErrInfo fields, kept as strings so they outlive the handler call.
    int code, info1, info2;
    std::string text;   // "<null>" for no text
    int line;
    std::string file;
};

// Points at the running fixture's vector between SetUp and TearDown; at any other time reports are
// dropped.
std::vector<Report> *s_reports = nullptr;

void RecordReport(gsVM *, gsErrInfo *info)
{
    Report r = {info->code, info->info1, info->info2,
                info->text ? info->text : "<null>", info->line, info->file ? info->file : "<null>"};
    if (s_reports) s_reports->push_back(r);
}

// Opcodes whose operand the listings always show.
bool HasOperand(int opcode)
{
    // For these opcodes the listing prints the operand even when it is 0, as in "PUSHLOC 0" or
    // "RET 0". Other opcodes show an operand only when it is nonzero.
    switch (opcode) {
    case GSOP_NEW: case GSOP_CAST: case GSOP_PUSHINT: case GSOP_PUSHFLT: case GSOP_PUSHSTR:
    case GSOP_PUSHTAB: case GSOP_PUSHLOC: case GSOP_PUSHGLB: case GSOP_JMP: case GSOP_JZ:
    case GSOP_JNZ: case GSOP_CALL: case GSOP_RET:
        return true;
    default:
        return false;
    }
}

// Builds the machine from gs_initvm and gs_initenv instead of gs_init, and sends every report to
// RecordReport, so nothing is logged or shown.
class GsCompiler : public testing::Test {
protected:
    gsVM *vm = nullptr;
    gsEnv *env = nullptr;
    std::vector<Report> reports;

    void SetUp() override
    {
        vm = gs_initvm(gs_initenv(), 256);
        env = vm->m_env;
        vm->m_errhandler = RecordReport;
        s_reports = &reports;
    }

    void TearDown() override
    {
        s_reports = nullptr;
        gs_done(vm);
    }

    gsNode *Parse(const std::string &text, const char *file)
    {
        // Adds two zero bytes after the text, as the other tests' buffers end.
        std::vector<char> buffer(text.begin(), text.end());
        buffer.push_back(0);
        buffer.push_back(0);
        gsNode *tree = nullptr;
        // Failure messages show only the first 80 characters, which keeps the 65534-character
        // literal test readable.
        EXPECT_EQ(GS_OK, gs_parse(vm, buffer.data(), (int)buffer.size(), &tree, file)) << text.substr(0, 80);
        EXPECT_NE(nullptr, tree) << text.substr(0, 80);
        return tree;
    }

    // Compiles a whole program under the given file name. Afterwards the compiler's mode must be
    // back to GSC_NONE, and the test destroys the tree whatever the result.
    int Program(const std::string &text, const char *file = "test.gs")
    {
        gsNode *tree = Parse(text, file);
        if (!tree) return -1;
        gsCompiler compiler;
        compiler.m_file = file;
        int ret = compiler.CompileProgram(vm, tree);
        EXPECT_EQ(GSC_NONE, compiler.m_mode);
        gsNode::DestroyTree(tree);
        return ret;
    }

    // Compiles a command string; the temporary function's id in *fn.
    int Command(const std::string &text, int *fn)
    {
        // The file is null, as for command strings. -2 marks "not written", which tells it apart
        // from the -1 a failed compile stores.
        gsNode *tree = Parse(text, nullptr);
        *fn = -2;
        if (!tree) return -1;
        gsCompiler compiler;
        int ret = compiler.CompileFunction(vm, tree, fn);
        gsNode::DestroyTree(tree);
        return ret;
    }

    int Fn(const char *name) { return env->FindFn(name); }
    int Var(const char *name) { return env->FindVar(name); }

    // "OP operand, OP, ..."; with addresses "0 OP operand, 1 OP, ...".
    std::string Listing(int f, bool addresses = false)
    {
        gsFn *fn = env->GetFn(f);
        // A deleted or unused id gives this marker instead of a listing.
        if (!fn) return "<no function>";
        std::string out;
        for (int i = 0; i < fn->m_codesize; i++) {
            const gsInstr &in = fn->m_code[i];
            // An opcode with no name is listed as "?".
            const char *name = gs_nameop(in.opcode);
            if (i) out += ", ";
            if (addresses) out += std::to_string(i) + " ";
            out += name ? name : "?";
            if (HasOperand(in.opcode) || in.operand != 0) out += " " + std::to_string(in.operand);
        }
        return out;
    }

    std::string Listing(const char *name) { return Listing(Fn(name)); }

    // Replaces "@name" by the id of function name and "$name" by the id of
    // global name.
    std::string Ids(const std::string &text)
    {
        // For example, "PUSHINT @g" becomes "PUSHINT 5" when function g has id 5; a missing name
        // gives -1.
        std::string out;
        for (size_t i = 0; i < text.size(); i++) {
            char c = text[i];
            if (c != '@' && c != '$') {
                out += c;
                continue;
            }
            size_t end = i + 1;
            while (end < text.size() && (isalnum((unsigned char)text[end]) || text[end] == '_')) end++;
            std::string name = text.substr(i + 1, end - i - 1);
            out += std::to_string(c == '@' ? Fn(name.c_str()) : Var(name.c_str()));
            // Steps back one, so the loop's increment lands on the first character after the name.
            i = end - 1;
        }
        return out;
    }

    // Counts functions whose name starts with "__fn", which a failed command string must not leave
    // behind.
    int TempFunctions()
    {
        int count = 0;
        for (int i = 0; i < env->m_fncnt; i++)
            if (env->m_fn[i] && strncmp(env->m_fn[i]->m_name, "__fn", 4) == 0) count++;
        return count;
    }
};

// --- Code shapes ----------------------------------------------------------------------------

struct ShapeCase {
    const char *name;
    const char *program;   // defines function f
    const char *code;      // listing of f
};

// Locals are numbered in order of first use, after the parameters. An assignment pushes the
// target's slot, then its value (read with GET), then SET. Jump operands are instruction addresses
// counted from 0. IfExp, for example: JZ 5 goes to "PUSHINT 2" at address 5, and JMP 6 goes to the
// RET 1.
const ShapeCase kShapes[] = {
    {"AssignNewLocals", "func f() { x = y; }", "PUSHLOC 0, PUSHLOC 1, GET, SET, RET 0"},
    {"Increment", "func f() { x++; }", "PUSHLOC 0, PUSHLOC 0, GET, INC, SET, RET 0"},
    {"Decrement", "func f() { x--; }", "PUSHLOC 0, PUSHLOC 0, GET, DEC, SET, RET 0"},
    {"CompoundAssign", "func f() { x += 2; x <<= 1; }",
     "PUSHLOC 0, PUSHLOC 0, GET, PUSHINT 2, ADD, SET, PUSHLOC 0, PUSHLOC 0, GET, PUSHINT 1, SHL, SET, RET 0"},
    {"SetByte", "func f(s) { s[[1]] = 65; }", "PUSHLOC 0, PUSHINT 1, PUSHINT 65, SETI, RET 0"},
    {"GetByte", "func f(s) { return s[[1]]; }", "PUSHLOC 0, PUSHINT 1, GETI, RET 1"},
    {"Block", "func f() { { x = 1; } }", "PUSHLOC 0, PUSHINT 1, SET, RET 0"},
    {"StopBreakpoint", "func f() { stop; breakpoint; }", "STOP, BREAKPOINT, RET 0"},
    {"ReturnNothing", "func f() { return; }", "RET 0"},
    {"EmptyBody", "func f() { }", "RET 0"},
    {"CallStatement", "func g(a, b) { } func f() { g(1, 2); }",
     "PUSHINT 1, PUSHINT 2, PUSHINT @g, CALL 2, POP, RET 0"},
    {"CallValue", "func f() { x = g(); }", "PUSHLOC 0, PUSHINT @g, CALL 0, SET, RET 0"},
    {"Receiver", "func f() { (t):g(1); }", "PUSHLOC 0, PUSHINT 1, PUSHINT @g, CALL 2, POP, RET 0"},
    {"LabelThenCall", "func f() { t:g(1); }", "PUSHINT 1, PUSHINT @g, CALL 1, POP, RET 0"},
    {"DynamicCall", "func f() { call(a, b, g); }",
     "PUSHLOC 0, GET, PUSHLOC 1, GET, PUSHLOC 2, GET, CALL 2, POP, RET 0"},
    {"AndEvaluatesBoth", "func f(a, b) { return a && b; }", "PUSHLOC 0, GET, PUSHLOC 1, GET, ANDAND, RET 1"},
    {"Unary", "func f(a) { return -a + !a + ~a; }",
     "PUSHLOC 0, GET, SGN, PUSHLOC 0, GET, NOT, ADD, PUSHLOC 0, GET, INV, ADD, RET 1"},
    {"TypeofSizeof", "func f(a) { return typeof(a) + sizeof(a) + ?a; }",
     "PUSHLOC 0, TYPEOF, PUSHLOC 0, SIZEOF, ADD, PUSHLOC 0, TYPEOF, ADD, RET 1"},
    {"Reference", "func f(a) { return &a; }", "PUSHLOC 0, RET 1"},
    {"Dereference", "func f(r) { *r = 1; }", "PUSHLOC 0, GET, PUSHINT 1, SET, RET 0"},
    {"Index", "func f(t) { t[1] = t.k; }",
     "PUSHLOC 0, PUSHINT 1, IDX, PUSHLOC 0, PUSHLOC 1, GET, IDX, GET, SET, RET 0"},
    {"VarByNumber", "func f() { var(2) = 1; }", "PUSHINT 2, VAR, PUSHINT 1, SET, RET 0"},
    {"Global", "int g; func f() { g = 1; }", "PUSHGLB $g, PUSHINT 1, SET, RET 0"},
    {"Literals", "func f() { t = {NUL, 1, 2.5, \"s\"}; }",
     "PUSHLOC 0, PUSHNUL, PUSHINT 1, PUSHFLT 1075838976, PUSHSTR 0, PUSHTAB 4, SET, RET 0"},
    {"EmptyTable", "func f() { t = {}; }", "PUSHLOC 0, PUSHTAB 0, SET, RET 0"},
    {"New", "func f() { s = str(4); t = tab(2); }",
     "PUSHLOC 0, PUSHINT 4, NEW 3, SET, PUSHLOC 1, PUSHINT 2, NEW 4, SET, RET 0"},
    {"Cast", "func f(a) { return (int)a; }", "PUSHLOC 0, GET, CAST 1, RET 1"},
    {"CastFormat", "func f(a) { return (str \"%03i\")a; }", "PUSHLOC 0, GET, PUSHSTR 0, CAST 131, RET 1"},
    {"IfExp", "func f(a) { return a ? 1 : 2; }", "PUSHLOC 0, GET, JZ 5, PUSHINT 1, JMP 6, PUSHINT 2, RET 1"},
    // The jump over the return reaches the end: RET 0 follows.
    {"IfThen", "func f(x) { if (x) return 1; }", "PUSHLOC 0, GET, JZ 5, PUSHINT 1, RET 1, RET 0"},
    {"IfElse", "func f(x) { if (x) y = 1; else y = 2; }",
     "PUSHLOC 0, GET, JZ 7, PUSHLOC 1, PUSHINT 1, SET, JMP 10, PUSHLOC 1, PUSHINT 2, SET, RET 0"},
    {"IfElseBothReturn", "func f(x) { if (x) return 1; else return 2; }",
     "PUSHLOC 0, GET, JZ 6, PUSHINT 1, RET 1, JMP 8, PUSHINT 2, RET 1, RET 0"},
    {"While", "func f() { while (i < 3) i++; }",
     "PUSHLOC 0, GET, PUSHINT 3, CPL, JZ 11, PUSHLOC 0, PUSHLOC 0, GET, INC, SET, JMP 0, RET 0"},
    {"WhileBreakContinue", "func f() { while (1) { if (x) break; continue; } }",
     "PUSHINT 1, JZ 8, PUSHLOC 0, GET, JZ 6, JMP 8, JMP 0, JMP 0, RET 0"},
    {"DoWhile", "func f() { do { if (x) continue; break; } while (x < 3) }",
     "PUSHLOC 0, GET, JZ 4, JMP 5, JMP 10, PUSHLOC 0, GET, PUSHINT 3, CPL, JNZ 0, RET 0"},
    // continue runs the step; break leaves past the final jump.
    {"ForBreakContinue", "func f() { for (i = 0; i < 3; i++) { if (i) continue; break; } }",
     "PUSHLOC 0, PUSHINT 0, SET, PUSHLOC 0, GET, PUSHINT 3, CPL, JZ 19, PUSHLOC 0, GET, JZ 12, "
     "JMP 13, JMP 19, PUSHLOC 0, PUSHLOC 0, GET, INC, SET, JMP 3, RET 0"},
    {"BreakLeavesInnermost", "func f() { while (a) { while (b) break; break; } }",
     "PUSHLOC 0, GET, JZ 10, PUSHLOC 1, GET, JZ 8, JMP 8, JMP 3, JMP 10, JMP 0, RET 0"},
    {"EmptyLoopBodies", "func f() { while (a); do ; while (a) }",
     "PUSHLOC 0, GET, JZ 4, JMP 0, PUSHLOC 0, GET, JNZ 4, RET 0"},
    {"GotoBothWays", "func f() { goto L; M: x = 1; L: goto M; }", "JMP 4, PUSHLOC 0, PUSHINT 1, SET, JMP 1, RET 0"},
    {"GotoOutOfLoop", "func f() { while (1) { goto out; } out: return 2; }",
     "PUSHINT 1, JZ 4, JMP 4, JMP 0, PUSHINT 2, RET 1"},
    {"LabelAtEnd", "func f() { goto E; return 1; E: }", "JMP 3, PUSHINT 1, RET 1, RET 0"},
};

class GsCompilerShape : public GsCompiler, public testing::WithParamInterface<ShapeCase> {};

// Every shape must compile with no report at all.
TEST_P(GsCompilerShape, CodeOfF)
{
    const ShapeCase &c = GetParam();
    ASSERT_EQ(GS_OK, Program(c.program));
    EXPECT_EQ(Ids(c.code), Listing("f")) << c.program;
    EXPECT_TRUE(reports.empty());
}

// Each instance is named after its case, so a failure names the shape.
INSTANTIATE_TEST_SUITE_P(Shapes, GsCompilerShape, testing::ValuesIn(kShapes),
                         [](const testing::TestParamInfo<ShapeCase> &info) { return info.param.name; });

TEST_F(GsCompiler, WorkedExampleListing)
{
    // n is parameter 0, and s and i are locals 1 and 2, so m_locals 3 counts the parameter too.
    // The test at 6 exits with JZ 25 to the return. The step starts at 19, and JMP 6 goes back to
    // the test.
    ASSERT_EQ(GS_OK, Program("func f(n) { s = 0; for (i = 0; i < n; i++) s += i; return s; }"));
    EXPECT_EQ("0 PUSHLOC 1, 1 PUSHINT 0, 2 SET, 3 PUSHLOC 2, 4 PUSHINT 0, 5 SET, 6 PUSHLOC 2, "
              "7 GET, 8 PUSHLOC 0, 9 GET, 10 CPL, 11 JZ 25, 12 PUSHLOC 1, 13 PUSHLOC 1, 14 GET, "
              "15 PUSHLOC 2, 16 GET, 17 ADD, 18 SET, 19 PUSHLOC 2, 20 PUSHLOC 2, 21 GET, 22 INC, "
              "23 SET, 24 JMP 6, 25 PUSHLOC 1, 26 GET, 27 RET 1",
              Listing(Fn("f"), true));
    gsFn *fn = env->GetFn(Fn("f"));
    EXPECT_EQ(GSFN_CODE, fn->m_flags);
    EXPECT_EQ(1, fn->m_params);
    EXPECT_EQ(3, fn->m_locals);
    EXPECT_STREQ("test.gs", fn->m_file);
}

TEST_F(GsCompiler, StringConstantsAreTakenInOrder)
{
    // The format string of the cast takes its own entry, between the two "x" literals.
    ASSERT_EQ(GS_OK, Program("func f() { a = \"x\"; b = (str \"%i\")1; c = \"x\"; }"));
    gsFn *fn = env->GetFn(Fn("f"));
    ASSERT_EQ(3, fn->m_strsize);
    EXPECT_STREQ("x", fn->m_strtab[0]);
    EXPECT_STREQ("%i", fn->m_strtab[1]);
    EXPECT_STREQ("x", fn->m_strtab[2]);   // equal texts are not merged
}

TEST_F(GsCompiler, LineInfoHasOneEntryPerRun)
{
    ASSERT_EQ(GS_OK, Program("func f(a)\n{\n  x = 1;\n\n  y = 2;\n}\n"));
    int f = Fn("f");
    gsFn *fn = env->GetFn(f);
    ASSERT_EQ(2, fn->m_linesize);
    EXPECT_EQ(gs_lineentry(0, 3), fn->m_lineinfo[0]);
    EXPECT_EQ(gs_lineentry(3, 5), fn->m_lineinfo[1]);
    EXPECT_EQ(3, env->GetLineInfo(f, 2));
    EXPECT_EQ(5, env->GetLineInfo(f, 6));   // the final RET 0
}

// --- Names and functions ------------------------------------------------------------------------

TEST_F(GsCompiler, CallBeforeDefinitionReachesTheBody)
{
    // g is compiled against a placeholder for h. Defining h later fills that same record, so g's
    // CALL reaches the body, which now has GSFN_CODE.
    ASSERT_EQ(GS_OK, Program("func g() { h(); } func f() { return 1; } func h() { f(); }"));
    EXPECT_EQ(Ids("PUSHINT @h, CALL 0, POP, RET 0"), Listing("g"));
    EXPECT_EQ(GSFN_CODE, env->GetFn(Fn("h"))->m_flags);
}

TEST_F(GsCompiler, CalledButNeverDefinedStaysAPlaceholder)
{
    // A bare "func missing;" and a call to an unknown name both leave a GSFN_DECLARED record
    // without code.
    ASSERT_EQ(GS_OK, Program("func missing; func f() { other(); }"));
    EXPECT_EQ(GSFN_DECLARED, env->GetFn(Fn("missing"))->m_flags);
    EXPECT_EQ(GSFN_DECLARED, env->GetFn(Fn("other"))->m_flags);
}

TEST_F(GsCompiler, GlobalDeclaredLaterIsALocalBefore)
{
    // Names resolve where they are compiled: before "int g" appears, g in f is a new local.
    ASSERT_EQ(GS_OK, Program("func f() { g = 1; } int g; func h() { g = 1; }"));
    EXPECT_EQ("PUSHLOC 0, PUSHINT 1, SET, RET 0", Listing("f"));
    EXPECT_EQ(Ids("PUSHGLB $g, PUSHINT 1, SET, RET 0"), Listing("h"));
}

TEST_F(GsCompiler, DeclarationMakesAFreshEmptyGlobal)
{
    // The declaration replaces the registered value 5 with a zero int and clears its flags. A
    // repeated declaration of the same type is no error. A str global starts with a null object,
    // and a var global starts as NUL.
    gs_regint(vm, "a", 5);
    ASSERT_EQ(GS_OK, Program("int a; int a; str s; float x; var v;"));
    gsVar *a = env->GetVar(Var("a"));
    EXPECT_EQ(GS_INT, a->m_obj.type);
    EXPECT_EQ(0, a->m_obj.i);
    EXPECT_EQ(0, a->m_flags);
    EXPECT_EQ(GS_STR, env->GetVar(Var("s"))->m_obj.type);
    EXPECT_EQ(nullptr, env->GetVar(Var("s"))->m_obj.o);
    EXPECT_EQ(GS_FLT, env->GetVar(Var("x"))->m_obj.type);
    EXPECT_EQ(GS_NUL, env->GetVar(Var("v"))->m_obj.type);
}

// --- Directives ----------------------------------------------------------------------------------

TEST_F(GsCompiler, DefineMakesConstants)
{
    // Each constant carries GSVAR_DEFINED. The string's size 4 counts the terminator, and a #def
    // with no value gives NUL.
    ASSERT_EQ(GS_OK, Program("#def I 5\n#def F 2.5\n#def S \"abc\"\n#def N\n"));
    gsVar *i = env->GetVar(Var("I"));
    EXPECT_EQ(GSVAR_DEFINED, i->m_flags);
    EXPECT_EQ(GS_INT, i->m_obj.type);
    EXPECT_EQ(5, i->m_obj.i);
    EXPECT_FLOAT_EQ(2.5f, env->GetVar(Var("F"))->m_obj.f);
    const gsObj &s = env->GetVar(Var("S"))->m_obj;
    EXPECT_EQ(GS_STR, s.type);
    EXPECT_EQ(4, s.size);
    EXPECT_STREQ("abc", gso_text(s));
    EXPECT_EQ(GS_NUL, env->GetVar(Var("N"))->m_obj.type);
}

TEST_F(GsCompiler, DefineKeepsAnExistingValue)
{
    // A #def only sets a name that has no value yet: the registered 7 survives both lines, and M
    // keeps its first value.
    gs_regint(vm, "N", 7);
    ASSERT_EQ(GS_OK, Program("#def N 5\n#def N 6\n#def M 1\n#def M 2\n"));
    EXPECT_EQ(7, env->GetVar(Var("N"))->m_obj.i);
    EXPECT_EQ(1, env->GetVar(Var("M"))->m_obj.i);
}

TEST_F(GsCompiler, IfdefTestsGlobalsOnly)
{
    // A test applies to the item after it, and tests can be chained: D needs both Y to be missing
    // and X to exist. F names a function, not a global, so E is never defined.
    gs_regint(vm, "X", 1);
    ASSERT_EQ(GS_OK, Program("func F; #ifdef X #def A 1\n#ifndef X #def B 1\n#ifdef Y #def C 1\n"
                             "#ifndef Y #ifdef X #def D 1\n#ifdef F #def E 1\n"));
    EXPECT_NE(-1, Var("A"));
    EXPECT_EQ(-1, Var("B"));
    EXPECT_EQ(-1, Var("C"));
    EXPECT_NE(-1, Var("D"));
    EXPECT_EQ(-1, Var("E"));
}

TEST_F(GsCompiler, AbortSkipsTheRest)
{
    gs_regint(vm, "X", 1);
    // The statement after #abort would fail in a program, as StatementInProgram shows, so GS_OK
    // proves that everything after the abort is skipped. The second program aborts only because X
    // exists.
    ASSERT_EQ(GS_OK, Program("func a() { } #abort func b() { } x = 1;"));
    EXPECT_NE(-1, Fn("a"));
    EXPECT_EQ(-1, Fn("b"));
    ASSERT_EQ(GS_OK, Program("#ifdef X #abort func c() { }"));
    EXPECT_EQ(-1, Fn("c"));
}

TEST_F(GsCompiler, ScopeStampsLaterRecords)
{
    // #scope sets the environment's scope, and later functions and globals take it. a, compiled
    // before, keeps 0.
    ASSERT_EQ(GS_OK, Program("func a() { } #scope 3 func b() { } int g;"));
    EXPECT_EQ(3, env->m_scope);
    EXPECT_EQ(0, env->GetFn(Fn("a"))->m_scope);
    EXPECT_EQ(3, env->GetFn(Fn("b"))->m_scope);
    EXPECT_EQ(3, env->GetVar(Var("g"))->m_scope);
}

TEST_F(GsCompiler, IncludeCompilesTheFileInPlace)
{
    const char *name = "test_gs_compiler_inc.gs";
    FILE *f = fopen(name, "wb");
    ASSERT_NE(nullptr, f);
    fputs("int shared;\nfunc inc() { return 1; }\n", f);
    fclose(f);
    // The included file is compiled where the directive stands, so f already sees shared as a
    // global and inc as a function. inc records the included file's name.
    ASSERT_EQ(GS_OK, Program(std::string("#include \"") + name + "\"\nfunc f() { shared = inc(); }"));
    EXPECT_EQ(Ids("PUSHGLB $shared, PUSHINT @inc, CALL 0, SET, RET 0"), Listing("f"));
    EXPECT_STREQ(name, env->GetFn(Fn("inc"))->m_file);
    remove(name);

    // A missing include fails the whole program with FILEERROR; g after it is never compiled.
    EXPECT_EQ(FILEERROR, Program("#include \"no_such_file.gs\" func g() { }"));
    EXPECT_EQ(-1, Fn("g"));
}

// --- Command strings ---------------------------------------------------------------------------

TEST_F(GsCompiler, CommandMakesATemporaryFunction)
{
    int first, second;
    // Each command string gets a fresh temporary function, flagged GSFN_CODE|GSFN_TEMP, with no
    // parameters and no file. The counter in its name grows by one per command.
    ASSERT_EQ(GS_OK, Command("x = 1;", &first));
    ASSERT_EQ(GS_OK, Command("y = 2;", &second));
    gsFn *a = env->GetFn(first);
    gsFn *b = env->GetFn(second);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(GSFN_CODE | GSFN_TEMP, a->m_flags);
    EXPECT_EQ(0, a->m_params);
    EXPECT_EQ(1, a->m_locals);
    EXPECT_EQ(nullptr, a->m_file);
    EXPECT_EQ("PUSHLOC 0, PUSHINT 1, SET, RET 0", Listing(first));
    unsigned n1 = 0, n2 = 0;
    ASSERT_EQ(1, sscanf(a->m_name, "__fn%u", &n1));
    ASSERT_EQ(1, sscanf(b->m_name, "__fn%u", &n2));
    EXPECT_EQ(n1 + 1, n2);
}

TEST_F(GsCompiler, CommandNeverReplacesAScriptFunction)
{
    // probe shows the counter. The script then defines a function under the next name, which the
    // next command must skip over so the script function stays as it is.
    int probe, fn;
    ASSERT_EQ(GS_OK, Command("x = 1;", &probe));
    unsigned n = 0;
    sscanf(env->GetFn(probe)->m_name, "__fn%u", &n);
    std::string taken = "__fn" + std::to_string(n + 1);
    ASSERT_EQ(GS_OK, Program("func " + taken + "() { return 5; }"));
    ASSERT_EQ(GS_OK, Command("y = 1;", &fn));
    EXPECT_STRNE(taken.c_str(), env->GetFn(fn)->m_name);
    EXPECT_EQ(GSFN_CODE, env->GetFn(Fn(taken.c_str()))->m_flags);
}

TEST_F(GsCompiler, CommandUsesGlobalsAndFunctions)
{
    int fn;
    ASSERT_EQ(GS_OK, Program("int g; func h() { }"));
    // The command reads globals and functions from the environment. t is new, so it becomes the
    // command's local 0.
    ASSERT_EQ(GS_OK, Command("g = 1; h(); t = g;", &fn));
    EXPECT_EQ(Ids("PUSHGLB $g, PUSHINT 1, SET, PUSHINT @h, CALL 0, POP, PUSHLOC 0, PUSHGLB $g, GET, SET, RET 0"),
              Listing(fn));
}

// --- Error reports -----------------------------------------------------------------------------

struct ErrorCase {
    const char *name;
    // Commands and programs differ in what counts as a statement, so the same text can fail
    // differently.
    bool command;          // compiled as a command string, else as a program
    const char *text;
    int code, info1, info2;
    const char *report;    // text of the report; "<null>" for none
    int line;              // 0: not checked
    // A failing function is removed; this names one the case expects to be gone.
    const char *gone;      // a function that must not exist afterwards, or null
};

// For UNKNOWNNODE the first info value is the refused node's kind. ParamNamesFunction and the
// other rows with a gone name show that a function whose body fails is removed, not left half
// compiled.
const ErrorCase kErrors[] = {
    {"GlobalNamesFunction", false, "func g\nint g;", REDECLARATION, 1, 2, "g", 2, nullptr},
    {"GlobalChangesType", false, "int a; str a;", REDECLARATION, 1, 1, "a", 0, nullptr},
    {"VarChangesType", false, "int a; var a;", REDECLARATION, 1, 1, "a", 0, nullptr},
    {"DefineNamesFunction", false, "func N\n#def N 5", REDECLARATION, 1, 2, "N", 2, nullptr},
    {"DefineChangesType", false, "int N; #def N \"x\"", REDECLARATION, 1, 1, "N", 0, nullptr},
    {"FunctionNamesGlobal", false, "int f; func f() { }", REDECLARATION, 2, 1, "f", 0, nullptr},
    {"FuncListNamesGlobal", false, "int f; func f", REDECLARATION, 2, 1, "f", 0, nullptr},
    {"FunctionDefinedTwice", false, "func f() { }\nfunc f() { }", REDECLARATION, 2, 2, "f", 2, nullptr},
    {"ParamNamesFunction", false, "func g() { } func f(g) { }", REDECLARATION, 0, 2, "g", 0, "f"},
    {"ParamNamesGlobal", false, "int g; func f(g) { }", REDECLARATION, 0, 1, "g", 0, "f"},
    {"ParamRepeated", false, "func f(a, a) { }", REDECLARATION, 0, 0, "a", 0, "f"},
    // A name in a list is reported on the line of its declaration node: the
    // line the scanner stood on when the whole declaration was reduced.
    {"ListedGlobalNamesFunction", false, "func g\nint a,\ng\n;", REDECLARATION, 1, 2, "g", 4, nullptr},
    {"ListedFunctionNamesGlobal", false, "int g;\nfunc a,\ng\n;", REDECLARATION, 2, 1, "g", 4, nullptr},
    {"ListedParamRepeated", false, "func f(a,\na)\n{\n}", REDECLARATION, 0, 0, "a", 4, "f"},
    {"VariableNamesFunction", false, "func g() { }\nfunc f()\n{\n  g = 1;\n}", REDECLARATION, 0, 2, "g", 4, "f"},
    {"LabelPlacedTwice", false, "func f() {\nL:\nL:\n}", LABELEXISTS, 0, 0, "L", 3, "f"},
    {"LabelNeverPlaced", false, "func f()\n{\n  goto L;\n  x = 1;\n}", LABELNOTFOUND, 0, 0, "L", 3, "f"},
    {"CallWithoutArgument", false, "func f() { call(); }", BADARGCOUNT, 1, 0, "<null>", 0, "f"},
    {"StatementInProgram", false, "x = 1;", UNKNOWNNODE, GSNODE_ASG0, 0, "<null>", 0, nullptr},
    {"DeclarationInCommand", true, "int x;", UNKNOWNNODE, GSNODE_DECVAR, 0, "<null>", 0, nullptr},
    {"FunctionInCommand", true, "func f() { }", UNKNOWNNODE, GSNODE_DECFN, 0, "<null>", 0, nullptr},
    {"DirectiveInCommand", true, "#def X 1", UNKNOWNNODE, GSNODE_DEFINE, 0, "<null>", 0, nullptr},
    {"BreakInCommand", true, "x = 1;\nbreak;", UNKNOWNNODE, GSNODE_BREAK, 0, "break outside a loop", 2, nullptr},
    {"ContinueInFunction", false, "func f() { continue; }", UNKNOWNNODE, GSNODE_CONTINUE, 0,
     "continue outside a loop", 0, "f"},
    {"BreakAfterLoop", false, "func f() { while (1) { } break; }", UNKNOWNNODE, GSNODE_BREAK, 0,
     "break outside a loop", 0, "f"},
    {"BreakInIf", true, "if (1) break;", UNKNOWNNODE, GSNODE_BREAK, 0, "break outside a loop", 0, nullptr},
};

class GsCompilerError : public GsCompiler, public testing::WithParamInterface<ErrorCase> {};

// Each error gives exactly one report, naming test.gs or a null file. m_error is left as it was, a
// failed command stores -1 as its id, and no temporary function remains.
TEST_P(GsCompilerError, ReportedOnce)
{
    const ErrorCase &c = GetParam();
    int fn = 0;
    int ret = c.command ? Command(c.text, &fn) : Program(c.text);
    EXPECT_EQ(c.code, ret);
    ASSERT_EQ(1u, reports.size());
    const Report &r = reports[0];
    EXPECT_EQ(c.code, r.code);
    EXPECT_EQ(c.info1, r.info1);
    EXPECT_EQ(c.info2, r.info2);
    EXPECT_EQ(c.report, r.text);
    if (c.line) {
        EXPECT_EQ(c.line, r.line);
    }
    EXPECT_EQ(c.command ? "<null>" : "test.gs", r.file);
    EXPECT_EQ(GS_OK, vm->m_error);
    if (c.command) {
        EXPECT_EQ(-1, fn);
    }
    if (c.gone) {
        EXPECT_EQ(-1, Fn(c.gone));
    }
    EXPECT_EQ(0, TempFunctions());
}

INSTANTIATE_TEST_SUITE_P(Errors, GsCompilerError, testing::ValuesIn(kErrors),
                         [](const testing::TestParamInfo<ErrorCase> &info) { return info.param.name; });

// --- Trees built directly ----------------------------------------------------------------------
// For what the grammar never builds, and for long lists (parsing a list
// appends each statement at its end, which takes long for thousands).

char *Text(const std::string &t)
{
    // Copies the text and its terminator into a MALLOC block for a hand-built node.
    char *copy = (char *)MALLOC(t.size() + 1);
    memcpy(copy, t.c_str(), t.size() + 1);
    return copy;
}

gsNode *List(const std::vector<gsNode *> &nodes)
{
    // Links each node to its neighbours both ways and returns the first; an empty list gives null.
    for (size_t i = 1; i < nodes.size(); i++) {
        nodes[i - 1]->m_next = nodes[i];
        nodes[i]->m_prev = nodes[i - 1];
    }
    return nodes.empty() ? nullptr : nodes[0];
}

gsNode *Int(int value) { return NEW gsNode(GSNODE_OBJ, 1, GS_INT, value); }

// "name = value"
gsNode *Assign(const char *name, gsNode *value)
{
    // The same node shape the parser builds for an assignment: a GSNODE_VAR target, then the
    // value.
    return NEW gsNode(GSNODE_ASG0, 1, GSOP_SET, NEW gsNode(GSNODE_VAR, 1, 0, Text(name)), value);
}

class GsCompilerTree : public GsCompiler {
protected:
    // Compile a tree built since the last parse, then destroy it.
    int CommandTree(gsNode *tree, int *fn)
    {
        gsNode::DoneTree(0);
        gsCompiler compiler;
        int ret = compiler.CompileFunction(vm, tree, fn);
        gsNode::DestroyTree(tree);
        return ret;
    }
    int ProgramTree(gsNode *tree)
    {
        gsNode::DoneTree(0);
        gsCompiler compiler;
        int ret = compiler.CompileProgram(vm, tree);
        gsNode::DestroyTree(tree);
        return ret;
    }
};

// A node the grammar never puts in expression position.
TEST_F(GsCompilerTree, UnknownNodeInAnExpression)
{
    int fn;
    // A block is never a value. The report names GSNODE_BLOCK, and the failed command stores -1 as
    // its id.
    EXPECT_EQ(UNKNOWNNODE, CommandTree(Assign("x", NEW gsNode(GSNODE_BLOCK, 1, 0)), &fn));
    ASSERT_EQ(1u, reports.size());
    EXPECT_EQ(GSNODE_BLOCK, reports[0].info1);
    EXPECT_EQ(-1, fn);
}

// Limits of script values: a text's size and a table's element count are
// 16 bits. The lexer refuses longer literals already; trees built directly
// reach the compiler with them.
TEST_F(GsCompilerTree, OversizedConstantsAreRefused)
{
    // 65535 characters plus the terminator make 65536, one more than a 16-bit size holds; 65536
    // elements is also one too many. The #def path refuses the same string and creates no S.
    std::string longtext(65535, 'a');
    std::vector<gsNode *> elements;
    for (int i = 0; i < 65536; i++) elements.push_back(Int(i));
    int fn;
    EXPECT_EQ(UNKNOWNNODE, CommandTree(Assign("s", NEW gsNode(GSNODE_OBJ, 1, GS_STR, Text(longtext))), &fn));
    EXPECT_EQ(-1, fn);
    EXPECT_EQ(UNKNOWNNODE, ProgramTree(NEW gsNode(GSNODE_DEFINE, 1, 0, Text("S"),
                                                  NEW gsNode(GSNODE_OBJ, 1, GS_STR, Text(longtext)))));
    EXPECT_EQ(-1, Var("S"));
    EXPECT_EQ(UNKNOWNNODE, CommandTree(Assign("t", NEW gsNode(GSNODE_OBJ, 1, GS_TAB, List(elements))), &fn));

    ASSERT_EQ(3u, reports.size());
    EXPECT_EQ("string too long", reports[0].text);
    EXPECT_EQ(GSNODE_OBJ, reports[0].info1);
    EXPECT_EQ(65535, reports[0].info2);
    EXPECT_EQ("string too long", reports[1].text);
    EXPECT_EQ("table too long", reports[2].text);
    EXPECT_EQ(65536, reports[2].info2);
    EXPECT_EQ(0, TempFunctions());

    reports.clear();
    // With 65534 characters the size, terminator included, is 65535, and both the command and the
    // #def accept it.
    longtext.pop_back();   // 65534 bytes plus the terminator: the largest text
    EXPECT_EQ(GS_OK, Command("s = \"" + longtext + "\";", &fn));
    EXPECT_EQ(GS_OK, Program("#def S \"" + longtext + "\""));
    EXPECT_EQ(65535, env->GetVar(Var("S"))->m_obj.size);
}

// Label entries stop before their goto placeholders would read as the
// break and continue markers.
TEST_F(GsCompilerTree, TooManyLabelsAreRefused)
{
    auto labels = []() {
        std::vector<gsNode *> nodes;
        for (int i = 0; i < GSC_MAXLABELS; i++)
            nodes.push_back(NEW gsNode(GSNODE_LABEL, 1, 0, Text("L" + std::to_string(i))));
        return nodes;
    };
    int fn;
    // Exactly GSC_MAXLABELS labels compile. A goto to one more label inside a loop needs a further
    // entry, and the report names the GOTO node.
    EXPECT_EQ(GS_OK, CommandTree(List(labels()), &fn));
    std::vector<gsNode *> nodes = labels();
    nodes.push_back(NEW gsNode(GSNODE_WHILE, 1, 0, Int(1), NEW gsNode(GSNODE_GOTO, 1, 0, Text("Z"))));
    nodes.push_back(NEW gsNode(GSNODE_LABEL, 1, 0, Text("Z")));
    EXPECT_EQ(UNKNOWNNODE, CommandTree(List(nodes), &fn));
    ASSERT_EQ(1u, reports.size());
    EXPECT_EQ("too many labels", reports[0].text);
    EXPECT_EQ(GSNODE_GOTO, reports[0].info1);
}

// Line info keeps instruction addresses in 16 bits.
TEST_F(GsCompilerTree, OversizedFunctionIsRefused)
{
    // Each "x = 1" compiles to PUSHLOC, PUSHINT and SET, so n statements give 3n instructions plus
    // the final RET.
    auto body = [](int statements) {   // 3 instructions each
        std::vector<gsNode *> nodes;
        for (int i = 0; i < statements; i++) nodes.push_back(Assign("x", Int(1)));
        return List(nodes);
    };
    int fn;
    EXPECT_EQ(GS_OK, CommandTree(body(GSC_MAXCODE / 3), &fn));   // 65536 with the final RET
    EXPECT_EQ(GSC_MAXCODE, env->GetFn(fn)->m_codesize);
    // One more statement adds 3 instructions past GSC_MAXCODE; the function is refused and no id
    // is stored.
    EXPECT_EQ(UNKNOWNNODE, CommandTree(body(GSC_MAXCODE / 3 + 1), &fn));
    ASSERT_EQ(1u, reports.size());
    EXPECT_EQ("function too long", reports[0].text);
    EXPECT_EQ(-1, fn);
}

// The compiler follows the tree recursively; a limit on nesting keeps a
// long operator chain from exhausting the stack.
TEST_F(GsCompiler, DeepNestingIsRefused)
{
    // chain(n) has n terms and n - 1 additions. Each addition nests one level deeper in the tree.
    auto chain = [](int terms) {
        std::string text = "x = 1";
        for (int i = 1; i < terms; i++) text += "+1";
        return text + ";";
    };
    int fn;
    // The deepest text accepted: the statement, then one level per operator
    // and the last operand.
    EXPECT_EQ(GS_OK, Command(chain(GSC_MAXDEPTH - 1), &fn));
    // Deletes the accepted command's function, so the TempFunctions check below only sees what the
    // refused one left.
    env->DelFn(fn);
    // 100000 terms are refused at the first addition past the limit, before the recursion can run
    // out of stack.
    EXPECT_EQ(UNKNOWNNODE, Command(chain(100000), &fn));
    ASSERT_EQ(1u, reports.size());
    EXPECT_EQ("nested too deeply", reports[0].text);
    EXPECT_EQ(GSNODE_OP2, reports[0].info1);
    EXPECT_EQ(0, TempFunctions());
}

// --- State after an error -----------------------------------------------------------------------

TEST_F(GsCompiler, FailedProgramKeepsWhatCameBefore)
{
    // b assigns to a, which names a function, so compiling stops there. x and a, compiled before,
    // stay; b and c are never added.
    EXPECT_EQ(REDECLARATION, Program("int x; func a() { } func b() { a = 1; } func c() { }"));
    EXPECT_NE(-1, Var("x"));
    EXPECT_NE(-1, Fn("a"));
    EXPECT_EQ(-1, Fn("b"));
    EXPECT_EQ(-1, Fn("c"));
}

TEST_F(GsCompiler, FailedBodyLeavesNoFunctionToRun)
{
    // g was compiled against h's placeholder; h's body fails.
    ASSERT_EQ(GS_OK, Program("func g() { return h(); }"));
    // g's CALL operand is this id.
    int placeholder = Fn("h");
    // The failed body takes the placeholder record with it, so the id no longer resolves.
    EXPECT_EQ(LABELNOTFOUND, Program("func h() { goto nowhere; }"));
    EXPECT_EQ(-1, Fn("h"));
    EXPECT_EQ(nullptr, env->GetFn(placeholder));

    vm->m_errhandler = RecordReport;
    reports.clear();
    // Running g reaches the call to the deleted function and fails with UNKNOWNFUNC. The single
    // value left is NUL, and popping it empties the stack.
    EXPECT_EQ(UNKNOWNFUNC, gs_runfn(vm, Fn("g"), 0));
    gsObj result = vm->Pop();
    EXPECT_EQ(GS_NUL, result.type);
    EXPECT_EQ(0, vm->m_sp);
}

// --- Compile and run ------------------------------------------------------------------------------

class GsCompilerRun : public GsCompiler {
protected:
    // Pushes the arguments, runs the function and pops one value. -999 stands for any result that
    // is not an int, such as the NUL of RET 0.
    int Call(const char *name, std::vector<int> args, int *result)
    {
        for (int a : args) vm->Push(gso_int(a));
        int ret = gs_runfn(vm, Fn(name), (int)args.size());
        gsObj value = vm->Pop();
        *result = value.type == GS_INT ? value.i : -999;
        gso_free(value);
        return ret;
    }
};

TEST_F(GsCompilerRun, LoopsAndJumps)
{
    ASSERT_EQ(GS_OK, Program(
        "func sum(n) { s = 0; for (i = 0; i < n; i++) s += i; return s; }\n"
        // continue runs the step; break leaves the innermost loop only
        "func odd(n) { s = 0; for (i = 0; i < n; i++) { if (i % 2 == 0) continue; "
        "  j = 0; while (1) { if (j == 1) break; j++; } s += i * j; } return s; }\n"
        "func down(n) { do { n--; if (n == 2) break; } while (n > 0) return n; }\n"
        "func jump(n) { top: n++; if (n < 5) goto top; goto done; n = 0; done: return n; }\n"
        "func pick(a) { return a ? 10 : 20; }\n"
        "func nothing(a) { if (a) return 1; }\n"));
    // sum(10) = 0 + 1 + ... + 9 = 45. odd(6) adds i * 1 for i = 1, 3, 5, giving 9. down(9) counts
    // down to the break at 2. jump(0) counts up to 5, and the goto skips n = 0. jump(7) stops
    // after one step, at 8.
    struct { const char *fn; int arg; int expect; } cases[] = {
        {"sum", 10, 45}, {"sum", 0, 0}, {"odd", 6, 9}, {"down", 9, 2}, {"down", 1, 0},
        {"jump", 0, 5}, {"jump", 7, 8}, {"pick", 1, 10}, {"pick", 0, 20}, {"nothing", 1, 1},
    };
    for (const auto &c : cases) {
        int result = 0;
        EXPECT_EQ(GS_OK, Call(c.fn, {c.arg}, &result)) << c.fn;
        EXPECT_EQ(c.expect, result) << c.fn << "(" << c.arg << ")";
    }
    int result = 0;
    EXPECT_EQ(GS_OK, Call("nothing", {0}, &result));
    EXPECT_EQ(-999, result);   // RET 0: nul
    EXPECT_TRUE(reports.empty());
}

TEST_F(GsCompilerRun, PlaceholderCalledBeforeDefinition)
{
    // twice is compiled in a program of its own before once exists, yet once(once(3)) gives 12
    // once once has been defined.
    ASSERT_EQ(GS_OK, Program("func twice(x) { return once(once(x)); }"));
    ASSERT_EQ(GS_OK, Program("func once(x) { return x * 2; }"));
    int result = 0;
    EXPECT_EQ(GS_OK, Call("twice", {3}, &result));
    EXPECT_EQ(12, result);
}

}  // namespace
