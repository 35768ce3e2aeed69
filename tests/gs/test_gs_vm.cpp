// gs machine: the call protocols, errors and recovery, nesting, limits and
// the call-stack reports, on hand-assembled functions.
#include "GsRuntimeTest.h"

namespace {

// Int pushes an integer constant, Op builds any opcode with an optional operand, and Loc pushes
// slot k of the frame. The tests follow Loc with GET to read the slot, or with a value and SET to
// write it.
gsInstr Int(int v) { return I(GSOP_PUSHINT, v); }
gsInstr Op(int opcode, int operand = 0) { return I(opcode, operand); }
gsInstr Loc(int k) { return I(GSOP_PUSHLOC, k); }
// CALL of function f with n arguments already pushed.
std::vector<gsInstr> CallFn(int f, int n) { return {Int(f), Op(GSOP_CALL, n)}; }

// Joins the parts in order, so jump targets in later parts are addresses in the joined code. For
// example, Cat({{Int(1)}, CallFn(f, 0)}) puts PUSHINT 1 at 0, PUSHINT f at 1 and CALL at 2.
std::vector<gsInstr> Cat(std::initializer_list<std::vector<gsInstr>> parts)
{
    std::vector<gsInstr> all;
    for (const auto &p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

// Bundles code with its parameter and local counts. Tests that need strings, a line table or a
// file name set those fields on the returned shape before defining it.
GsFnShape Fn(std::vector<gsInstr> code, int params = 0, int locals = 0)
{
    GsFnShape shape;
    shape.code = code;
    shape.params = params;
    shape.locals = locals;
    return shape;
}

// Define and Native register a function in m_env and return its id, which CallFn and Call then
// use. Defining a name again replaces that function, as the loops below rely on.
class GsVm : public GsVmTest {
protected:
    int Define(const char *name, const GsFnShape &shape) { return GsDefine(*m_env, name, shape); }
    int Native(const char *name, gsNativeFn fn) { return GsDefineNative(*m_env, name, fn); }
};

// --- Script calls ------------------------------------------------------------------------------

TEST_F(GsVm, MissingTrailingArgumentsAreNul)
{
    // f(a, b) returns typeof(b) * 10 + typeof(a)
    int f = Define("f", Fn({Loc(1), Op(GSOP_TYPEOF), Int(10), Op(GSOP_MUL), Loc(0), Op(GSOP_TYPEOF),
                            Op(GSOP_ADD), Op(GSOP_RET, 1)}, 2));
    // With one argument b is nul, so the "1" shows that typeof gives 0 for nul and 1 for an int.
    // With a string as b, "31" shows typeof gives 3 for a string.
    EXPECT_EQ("1", Call(f, {gso_int(7)}));
    EXPECT_EQ("31", Call(f, {gso_int(7), gso_strfrom("s")}));
    // Missing arguments are filled silently: no report is made.
    EXPECT_EQ("", GsReportList());
}

TEST_F(GsVm, TooManyArgumentsFromTheHost)
{
    int f = Define("f", Fn({Op(GSOP_RET, 0)}, 2));
    // The stack top is recorded before the arguments go on, so the layout left by the failed call
    // can be checked against it.
    int before = m_vm->m_sp;
    for (int i = 0; i < 3; i++) m_vm->Push(gso_strfrom("arg"));
    EXPECT_EQ(BADARGCOUNT, m_vm->RunFn(f, 3));
    EXPECT_EQ("BADARGCOUNT(2,3)", GsReportList());
    // The three arguments stay and one nul result is pushed above them: before + 3 + 1.
    EXPECT_EQ(before + 4, m_vm->m_sp) << "the arguments stay, nul above them";
    EXPECT_EQ(GS_NUL, m_vm->m_stack[m_vm->m_sp - 1].type);
    // The host cleans up; Done would release them too.
    while (m_vm->m_sp > before) gso_free(m_vm->m_stack[--m_vm->m_sp]);
}

TEST_F(GsVm, TooManyArgumentsFromAScriptEndTheRun)
{
    // When a script makes the bad call, the whole run ends. main never reaches its RET, so Call
    // gives NUL, ret carries BADARGCOUNT, and the report pairs the expected count 2 with the given
    // count 3.
    int f = Define("f", Fn({Op(GSOP_RET, 0)}, 2));
    int main = Define("main", Fn(Cat({{Int(1), Int(2), Int(3)}, CallFn(f, 3), {Op(GSOP_RET, 1)}})));
    int ret = 0;
    EXPECT_EQ("NUL", Call(main, {}, &ret));
    EXPECT_EQ(BADARGCOUNT, ret);
    EXPECT_EQ("BADARGCOUNT(2,3)", GsReportList());
}

TEST_F(GsVm, LocalsAreNulAndResultsComeBack)
{
    // g(x) { y; return x * 10 + typeof(y); }   main() { return g(4) + g(5); }
    int g = Define("g", Fn({Loc(0), Op(GSOP_GET), Int(10), Op(GSOP_MUL), Loc(1), Op(GSOP_TYPEOF), Op(GSOP_ADD),
                            Op(GSOP_RET, 1)}, 1, 2));
    // Trace: g(4) = 4 * 10 + typeof(local 1, still nul) = 40, and g(5) = 50, so main returns 90.
    // Slot 0 is the parameter and slot 1 the first local.
    int main = Define("main", Fn(Cat({{Int(4)}, CallFn(g, 1), {Int(5)}, CallFn(g, 1), {Op(GSOP_ADD), Op(GSOP_RET, 1)}})));
    EXPECT_EQ("90", Call(main, {}));
}

TEST_F(GsVm, RetWithoutValueGivesNul)
{
    // RET's operand is the number of results. RET 0 drops the pushed 3, and the caller gets NUL.
    int f = Define("f", Fn({Int(3), Op(GSOP_RET, 0)}));
    int main = Define("main", Fn(Cat({CallFn(f, 0), {Op(GSOP_RET, 1)}})));
    EXPECT_EQ("NUL", Call(main, {}));
}

TEST_F(GsVm, RecursionComputesAFactorial)
{
    // fact(n) { if (n < 2) return 1; return n * fact(n - 1); }  (fact is id 0)
    int fact = Define("fact", Fn({Loc(0), Op(GSOP_GET), Int(2), Op(GSOP_CPL), Op(GSOP_JZ, 7), Int(1), Op(GSOP_RET, 1),
                                  Loc(0), Op(GSOP_GET), Loc(0), Op(GSOP_GET), Op(GSOP_DEC), Int(0), Op(GSOP_CALL, 1),
                                  Op(GSOP_MUL), Op(GSOP_RET, 1)}, 1));
    // The body calls id 0 directly, so fact must be the first function defined. JZ 7 jumps to
    // address 7 when n < 2 is false, and otherwise 1 is returned. The recursion then gives 6 * 5 *
    // 4 * 3 * 2 * 1 = 720.
    ASSERT_EQ(0, fact);
    EXPECT_EQ("720", Call(fact, {gso_int(6)}));
}

// --- Unknown functions ----------------------------------------------------------------------

TEST_F(GsVm, CallsThatCannotBeMadeStopAtOnce)
{
    // "declared" exists only as a name. "plain" gets its flags cleared, which the case list calls
    // having no body. With id 99, which names no function at all, these make three ways a CALL
    // cannot be made.
    int declared = m_env->AddFn("declared");
    int plain = m_env->AddFn("plain");
    m_env->m_fn[plain]->m_flags = 0;
    const struct { const char *name; int id; const char *text; } cases[] = {
        {"no such id", 99, ""}, {"declared only", declared, "declared"}, {"no body", plain, "plain"},
    };
    for (const auto &c : cases) {
        // Reports are cleared on each pass, so the size check counts only this case's report.
        GsReports().clear();
        // The call comes first and the run ends at it, so the PUSHINT 1 after it never runs and
        // Call yields NUL.
        int main = Define("main", Fn(Cat({CallFn(c.id, 0), {Int(1), Op(GSOP_RET, 1)}})));
        int ret = 0;
        EXPECT_EQ("NUL", Call(main, {}, &ret)) << c.name;
        EXPECT_EQ(UNKNOWNFUNC, ret) << c.name;
        ASSERT_EQ(1u, GsReports().size()) << c.name;
        EXPECT_EQ(c.id, GsReports()[0].info1) << c.name;
        // The report carries the bad id in info1 and the function's name as text, with empty text
        // when the id names nothing.
        EXPECT_EQ(c.text, GsReports()[0].text) << c.name;
    }
}

TEST_F(GsVm, CallWithANonIntegerIdReportsBadType)
{
    // PUSHNUL in place of a function id makes CALL fail with BADTYPE before any function is looked
    // up.
    int main = Define("main", Fn({Op(GSOP_PUSHNUL), Op(GSOP_CALL, 0), Int(1), Op(GSOP_RET, 1)}));
    int ret = 0;
    Call(main, {}, &ret);
    EXPECT_EQ(BADTYPE, ret);
    EXPECT_EQ("BADTYPE(1,0)", GsReportList());
}

// --- Natives ---------------------------------------------------------------------------------

std::string s_seen;

// Returns its first argument's text + its second argument's number.
int NativeJoin(gsVM *vm)
{
    char text[64];
    // A null string parameter prints as "-". The count of parameters the native saw is kept in
    // s_seen for the test to check.
    snprintf(text, sizeof text, "%s%i", vm->ParamStr(0) ? vm->ParamStr(0) : "-", vm->ParamInt(1));
    s_seen = std::to_string(vm->ParamCount());
    vm->Push(gso_strfrom(text));
    // Returning 1 hands the value on top of the stack back as the call's result.
    return 1;
}

int NativeNothing(gsVM *vm)
{
    // The value is pushed but 0 is returned, so the caller still gets NUL, as the next test shows.
    vm->Push(gso_strfrom("left behind"));   // released with the frame
    return 0;
}

TEST_F(GsVm, NativesReadArgumentsAndReturnAValue)
{
    int join = Native("join", NativeJoin);
    // PUSHSTR 0 reads entry 0 of main's string table. That table is filled in by hand after
    // Define, so the call yields "abc" followed by the int 5.
    int main = Define("main", Fn(Cat({{I(GSOP_PUSHSTR, 0), Int(5)}, CallFn(join, 2), {Op(GSOP_RET, 1)}})));
    m_env->m_fn[main]->m_strsize = 1;
    m_env->m_fn[main]->m_strtab = (char **)MALLOC(sizeof(char *));
    m_env->m_fn[main]->m_strtab[0] = GsCopyText("abc");
    EXPECT_EQ("abc5", Call(main, {}));
    EXPECT_EQ("2", s_seen);
}

TEST_F(GsVm, NativeReturningZeroGivesNul)
{
    int nothing = Native("nothing", NativeNothing);
    int main = Define("main", Fn(Cat({{Int(1)}, CallFn(nothing, 1), {Op(GSOP_RET, 1)}})));
    EXPECT_EQ("NUL", Call(main, {}));
}

TEST_F(GsVm, NativeRunFromTheHost)
{
    int join = Native("join", NativeJoin);
    // The host calls the native directly, and the arguments "x" and 3 become "x3".
    EXPECT_EQ("x3", Call(join, {gso_strfrom("x"), gso_int(3)}));
}

int NativeParams(gsVM *vm)
{
    // Only two arguments are passed. Param(2) is the one read that makes a report (UNKNOWNLOC),
    // and it returns nul.
    gsObj missing = vm->Param(2);
    EXPECT_EQ(GS_NUL, missing.type);
    // The typed readers are lenient: an index out of range or a value of another type gives 0 or
    // null without a report.
    EXPECT_EQ(0, vm->ParamInt(5));
    EXPECT_EQ(0.0f, vm->ParamFlt(0));
    EXPECT_EQ(nullptr, vm->ParamStr(0));
    EXPECT_EQ(nullptr, vm->ParamRef(0));
    EXPECT_EQ(7, vm->ParamInt(0));
    // Argument 1 is the reference to main's local 0, which holds the int 1. ParamRef follows it to
    // that int, while ParamRef(0) on the plain int 7 gives null.
    EXPECT_EQ(GS_INT, vm->ParamRef(1)->type);
    return 0;
}

TEST_F(GsVm, ParameterReadsAreLenientButParamReportsMissingOnes)
{
    int params = Native("params", NativeParams);
    // First local 0 = 1, then the arguments 7 and a reference to local 0 are pushed for params.
    int main = Define("main", Fn(Cat({{Loc(0), Int(1), Op(GSOP_SET), Int(7), Loc(0)}, CallFn(params, 2),
                                      {Op(GSOP_RET, 1)}}), 0, 1));
    int ret = 0;
    Call(main, {}, &ret);
    // The single report comes from Param(2) with two arguments. The native still finishes its
    // checks, and the run ends when it returns.
    EXPECT_EQ("UNKNOWNLOC(2,2)", GsReportList());
    EXPECT_EQ(UNKNOWNLOC, ret) << "the run stops after the native";
}

int s_nativeret;
// Returns whatever s_nativeret holds and pushes nothing, so it can break either rule of the native
// protocol.
int NativeBroken(gsVM *vm) { return s_nativeret; }

TEST_F(GsVm, ProtocolViolationsOfNativesAssert)
{
    int broken = Native("broken", NativeBroken);
    const struct { int ret; const char *expr; } cases[] = {
        {2, "ret==0 || ret==1"}, {1, "m_sp-m_sb>=ret"},
    };
    for (const auto &c : cases) {
        // The assert state is cleared before each case and again after the loop, so each check
        // sees only its own boxes.
        ForgetAsserts();
        s_nativeret = c.ret;
        EXPECT_EQ("NUL", Call(broken, {}));
        bool shown = false;
        for (const TestBox &box : TestBoxesShown()) shown = shown || box.text.find(c.expr) != std::string::npos;
        EXPECT_TRUE(shown) << c.expr;
    }
    ForgetAsserts();
}

// --- Errors and recovery -----------------------------------------------------------------

TEST_F(GsVm, ErrorThreeCallsDeepUnwindsEverything)
{
    GsFnShape c = Fn({I(GSOP_PUSHSTR, 0), Int(1), Int(0), Op(GSOP_DIV), Op(GSOP_RET, 1)}, 1, 3);
    c.strings = {"owned by the frame"};
    c.lines = {gs_lineentry(0, 10), gs_lineentry(3, 12)};
    c.file = "deep.gs";
    int fc = Define("c", c);
    // b passes a fresh table to c, so the unwinding has a table and a string in frames to release
    // besides the call frames.
    int fb = Define("b", Fn(Cat({{I(GSOP_PUSHTAB, 0)}, CallFn(fc, 1), {Op(GSOP_RET, 1)}})));
    int fa = Define("a", Fn(Cat({CallFn(fb, 0), {Op(GSOP_RET, 1)}})));
    int before = m_vm->m_sp;
    // A value the host pushed before the run must survive the unwinding of all three frames.
    m_vm->Push(gso_strfrom("host value"));
    int ret = 0;
    EXPECT_EQ("NUL", Call(fa, {}, &ret));
    EXPECT_EQ(DIVIDEBYZERO, ret);
    ASSERT_EQ(1u, GsReports().size());
    EXPECT_EQ(12, GsReports()[0].line);
    EXPECT_EQ("deep.gs", GsReports()[0].file);
    EXPECT_EQ(before + 1, m_vm->m_sp) << "the host's value is untouched";
    // After the error the call pointer and the call mark are both back at 0, as before the run.
    EXPECT_EQ(0, m_vm->m_cp);
    EXPECT_EQ(0, m_vm->m_cmark);
    gsObj host = m_vm->Pop();
    EXPECT_EQ("host value", GsPrinted(host));
    gso_free(host);
}

TEST_F(GsVm, ErrorReportWithoutARunningFunction)
{
    // With no function running, the report has line -1 and no file, and the code is still stored
    // in m_error.
    m_vm->Error(USER, 1, 2, "text");
    ASSERT_EQ(1u, GsReports().size());
    EXPECT_EQ(-1, GsReports()[0].line);
    EXPECT_EQ("", GsReports()[0].file);
    EXPECT_EQ("text", GsReports()[0].text);
    EXPECT_EQ(USER, m_vm->m_error);
    // With the handler removed, Error still records the code.
    m_vm->m_errhandler = nullptr;
    m_vm->Error(BADTYPE, 0, 0, nullptr);
    EXPECT_EQ(BADTYPE, m_vm->m_error) << "recorded without a handler";
}

TEST_F(GsVm, RunWithoutFunctionDoesNothing)
{
    // An error left over from before does not affect Run when there is no function to run: it
    // returns GS_OK.
    m_vm->m_error = USER;
    EXPECT_EQ(GS_OK, m_vm->Run());
}

TEST_F(GsVm, PushStrOutsideTheStringTableAssertsAndPushesNul)
{
    // f has no string table, so index 3 is out of range. The machine asserts with the bounds
    // expression, pushes nul and goes on to RET.
    int f = Define("f", Fn({I(GSOP_PUSHSTR, 3), Op(GSOP_RET, 1)}));
    EXPECT_EQ("NUL", Call(f, {}));
    ASSERT_EQ(1, Asserts());
    EXPECT_NE(std::string::npos, TestBoxesShown()[0].text.find("0<=idx && idx<fn->m_strsize"));
    ForgetAsserts();
}

TEST_F(GsVm, DoneReleasesWhatTheHostLeftOnTheStack)
{
    // Both values are left on purpose. TearDown's Done must release the string and the two-slot
    // table.
    m_vm->Push(gso_strfrom("left"));
    m_vm->Push(gso_tabnew(2));
    // TearDown's Done must release both; the fixture checks for leaks.
}

// --- Limits ---------------------------------------------------------------------------------------

TEST_F(GsVm, FullValueStackReportsOverflow)
{
    // The loop pushes the one string forever until the value stack is full. The report pairs 64
    // with 64, the same numbers the recursion test expects.
    int f = Define("f", Fn({I(GSOP_PUSHSTR, 0), Op(GSOP_JMP, 0)}));
    m_env->m_fn[f]->m_strsize = 1;
    m_env->m_fn[f]->m_strtab = (char **)MALLOC(sizeof(char *));
    m_env->m_fn[f]->m_strtab[0] = GsCopyText("fills the stack");
    int ret = 0;
    EXPECT_EQ("NUL", Call(f, {}, &ret));
    EXPECT_EQ(STACKOVERFLOW, ret);
    EXPECT_EQ("STACKOVERFLOW(64,64)", GsReportList());
}

TEST_F(GsVm, EndlessRecursionReportsOverflow)
{
    // f() { return f(); } with f = id 0: each call uses a call frame only.
    int f = Define("f", Fn(Cat({CallFn(0, 0), {Op(GSOP_RET, 1)}})));
    int ret = 0;
    EXPECT_EQ("NUL", Call(f, {}, &ret));
    EXPECT_EQ(STACKOVERFLOW, ret);
    EXPECT_EQ("STACKOVERFLOW(64,64)", GsReportList());
}

TEST_F(GsVm, LocalsThatDoNotFitReportOverflow)
{
    // The report gives the 100 locals asked for against the 64 available.
    int big = Define("big", Fn({Op(GSOP_RET, 0)}, 0, 100));
    int ret = 0;
    EXPECT_EQ("NUL", Call(big, {}, &ret));
    EXPECT_EQ(STACKOVERFLOW, ret);
    EXPECT_EQ("STACKOVERFLOW(100,64)", GsReportList());
}

TEST_F(GsVm, TablesCannotBeNestedBeyondTheCopyLimit)
{
    // t = {}; for (;;) t = {t};
    int f = Define("f", Fn({Loc(0), I(GSOP_PUSHTAB, 0), Op(GSOP_SET),
                            Loc(0), Loc(0), Op(GSOP_GET), I(GSOP_PUSHTAB, 1), Op(GSOP_SET), Op(GSOP_JMP, 3)}, 0, 1));
    int ret = 0;
    // Trace: local 0 starts as an empty table. Each pass from address 3 pushes a reference to
    // local 0 and the current table, wraps that table in a one-element table with PUSHTAB 1, and
    // stores it back. The nesting reaches 257 against a limit of 256, and the run ends with
    // OUTBOUND.
    EXPECT_EQ("NUL", Call(f, {}, &ret));
    EXPECT_EQ(OUTBOUND, ret);
    EXPECT_EQ("OUTBOUND(257,256)", GsReportList());
}

#ifdef GS_FUZZ_MAXSTEPS
TEST_F(GsVm, FuzzBuildsStopEndlessLoops)
{
    // A jump to itself never ends on its own. A fuzz build stops it after its step limit with
    // STOPPED and no report.
    int f = Define("f", Fn({Op(GSOP_JMP, 0)}));
    int ret = 0;
    EXPECT_EQ("NUL", Call(f, {}, &ret));
    EXPECT_EQ(STOPPED, ret);
    EXPECT_EQ("", GsReportList());
}
#endif

// --- Nesting ---------------------------------------------------------------------------------------

int s_inner = -1;
int s_innerret = -1;

// Runs function s_inner from inside a native, as gs_dostring would.
int NativeRunInner(gsVM *vm)
{
    // This is a nested run on the same machine. Its result is popped and freed so the native
    // leaves the stack as it found it. Returning 0 gives the native's caller nul.
    s_innerret = vm->RunFn(s_inner, 0);
    gsObj result = vm->Pop();
    gso_free(result);
    return 0;
}

TEST_F(GsVm, StopInANestedRunEndsTheOuterRunWithoutReport)
{
    // inner stops at once. The nested run returns STOPPED, the outer run also ends with STOPPED
    // before main's PUSHINT 1, and nothing is reported.
    s_inner = Define("inner", Fn({Op(GSOP_STOP), Op(GSOP_RET, 0)}));
    int runner = Native("runner", NativeRunInner);
    int main = Define("main", Fn(Cat({CallFn(runner, 0), {Int(1), Op(GSOP_RET, 1)}})));
    int ret = 0;
    EXPECT_EQ("NUL", Call(main, {}, &ret));
    EXPECT_EQ(STOPPED, s_innerret);
    EXPECT_EQ(STOPPED, ret);
    EXPECT_EQ("", GsReportList());
}

TEST_F(GsVm, NestedRunReturnsOnlyToItsNative)
{
    s_inner = Define("inner", Fn({Int(5), Op(GSOP_RET, 1)}));
    int runner = Native("runner", NativeRunInner);
    // POP drops the native's nul result. inner's 5 went only to the native, which discarded it, so
    // main returns its own 1.
    int main = Define("main", Fn(Cat({CallFn(runner, 0), {Op(GSOP_POP), Int(1), Op(GSOP_RET, 1)}})));
    EXPECT_EQ("1", Call(main, {}));
    EXPECT_EQ(GS_OK, s_innerret);
}

TEST_F(GsVm, ErrorInANestedRunStopsTheOuterRun)
{
    // MOD by zero in the nested run ends both runs with DIVIDEBYZERO.
    s_inner = Define("inner", Fn({Int(1), Int(0), Op(GSOP_MOD), Op(GSOP_RET, 1)}));
    int runner = Native("runner", NativeRunInner);
    int main = Define("main", Fn(Cat({CallFn(runner, 0), {Int(1), Op(GSOP_RET, 1)}})));
    int ret = 0;
    EXPECT_EQ("NUL", Call(main, {}, &ret));
    EXPECT_EQ(DIVIDEBYZERO, s_innerret);
    EXPECT_EQ(DIVIDEBYZERO, ret);
}

int s_second = -1;

// A failed nested run, then a native run from the host: the native succeeds,
// the earlier error must still stop the outer run.
int NativeFailThenCallNative(gsVM *vm)
{
    // The first nested run fails. The second, a native called from inside this native, returns
    // GS_OK, yet the earlier failure must still end the outer run.
    NativeRunInner(vm);
    EXPECT_EQ(GS_OK, vm->RunFn(s_second, 0));
    gsObj result = vm->Pop();
    gso_free(result);
    return 0;
}

int NativeReturnsOne(gsVM *vm)
{
    // Pushes 1 and returns 1, so the call yields the int 1.
    vm->Push(gso_int(1));
    return 1;
}

TEST_F(GsVm, ANativeRunAfterANestedErrorKeepsTheError)
{
    const struct { const char *name; std::vector<gsInstr> inner; int code; } cases[] = {
        {"error", {Int(1), Int(0), Op(GSOP_DIV), Op(GSOP_RET, 1)}, DIVIDEBYZERO},
        {"stop", {Op(GSOP_STOP), Op(GSOP_RET, 0)}, STOPPED},
    };
    for (const auto &c : cases) {
        // Each pass redefines inner, second, runner and main by name, so ids from earlier passes
        // are replaced.
        s_inner = Define("inner", Fn(c.inner));
        s_second = Native("second", NativeReturnsOne);
        int runner = Native("runner", NativeFailThenCallNative);
        int main = Define("main", Fn(Cat({CallFn(runner, 0), {Int(1), Op(GSOP_RET, 1)}})));
        int ret = 0;
        EXPECT_EQ("NUL", Call(main, {}, &ret)) << c.name;
        EXPECT_EQ(c.code, ret) << c.name;
    }
}

// --- Code runs as written, whatever the machine fuses --------------------------------------

TEST_F(GsVm, AJumpIntoARunOfInstructionsStartsAtItsTarget)
{
    // PUSHLOC 0, GET, PUSHINT 5, ADD may run as one step; the jump enters
    // at PUSHINT and adds 5 to the 100 below it, not to the local.
    int main = Define("main", Fn({Int(100), Op(GSOP_JMP, 4), Loc(0), Op(GSOP_GET), Int(5), Op(GSOP_ADD),
                                  Op(GSOP_RET, 1)}, 1, 1));
    EXPECT_EQ("105", Call(main, {gso_int(1)}));
}

TEST_F(GsVm, AJumpIntoAStretchOfIntArithmeticStartsAtItsTarget)
{
    // local 1 = local 0 * 3 + 2 may run in registers; the jumps enter at the
    // MUL (3 * 100 below it) and at the PUSHINT 2 (2 + 7 below it).
    const std::vector<gsInstr> store = {Loc(1), Loc(0), Op(GSOP_GET), Int(3), Op(GSOP_MUL), Int(2), Op(GSOP_ADD),
                                        Op(GSOP_SET)};
    struct Case {
        const char *name;
        std::vector<gsInstr> before;
        const char *result;
    } cases[] = {
        {"from its start", {Op(GSOP_JMP, 1)}, "17"},
        {"at the operator", {Loc(1), Int(100), Int(3), Op(GSOP_JMP, 8)}, "302"},
        {"at the last constant", {Loc(1), Int(7), Op(GSOP_NOP), Op(GSOP_JMP, 9)}, "9"},
    };
    for (const Case &c : cases) {
        // Trace, with the store starting at address start: "from its start" jumps there and stores
        // 5 * 3 + 2 = 17. In "at the operator" the store occupies 4 to 11, and JMP 8 enters at MUL
        // with 100 and 3 below it, storing 302 into local 1. In "at the last constant", JMP 9
        // enters at PUSHINT 2 with 7 below it and stores 9.
        int start = (int)c.before.size();
        std::vector<gsInstr> code = c.before;
        for (gsInstr in : store) {
            if (in.opcode == GSOP_JMP) in.operand += start;
            code.push_back(in);
        }
        code.insert(code.end(), {Loc(1), Op(GSOP_GET), Op(GSOP_RET, 1)});
        // JMP 1 stands for "the store's first instruction" and is retargeted to start. The other
        // cases give absolute addresses in the joined code.
        for (gsInstr &in : code)
            if (in.opcode == GSOP_JMP && in.operand == 1) in.operand = start;
        EXPECT_EQ(c.result, Call(Define("f", Fn(code, 1, 2)), {gso_int(5)})) << c.name;
        EXPECT_EQ("", GsReportList()) << c.name;
    }
}

TEST_F(GsVm, ARunCutOffByTheEndOfTheCodeEndsTheRunWithoutReport)
{
    int ret = 0;
    // The code ends in the middle of a fusable run with no RET. The run ends with UNKNOWN and
    // makes no report.
    RunCode({Int(1), Loc(0), Op(GSOP_GET)}, &ret, {}, 1);
    EXPECT_EQ(UNKNOWN, ret);
    EXPECT_EQ("", GsReportList());
}

TEST_F(GsVm, RunsOfInstructionsOnOtherTypesReportAsSingleInstructions)
{
    // local 0 = 1.5: local op constant, and local op value below, each
    // reported at the operator's address (here one line per address).
    const int bits = 0x3FC00000;   // 1.5f
    const std::vector<gsInstr> cases[] = {
        {Loc(0), I(GSOP_PUSHFLT, bits), Op(GSOP_SET), Loc(0), Op(GSOP_GET), Int(1), Op(GSOP_SHL), Op(GSOP_RET, 1)},
        {Loc(0), I(GSOP_PUSHFLT, bits), Op(GSOP_SET), Int(1), Loc(0), Op(GSOP_GET), Op(GSOP_AND), Op(GSOP_RET, 1)},
    };
    for (const auto &code : cases) {
        GsFnShape shape = Fn(code, 0, 1);
        for (int addr = 0; addr < (int)code.size(); addr++) shape.lines.push_back(gs_lineentry(addr, addr + 1));
        int ret = 0;
        EXPECT_EQ("NUL", Call(Define("t", shape), {}, &ret));
        EXPECT_EQ(BADARGTYPE, ret);
        ASSERT_EQ(1u, GsReports().size());
        EXPECT_EQ(7, GsReports()[0].line) << "the line of the operator, at address 6";
        GsReports().clear();
    }
}

TEST_F(GsVm, StretchesOfIntArithmeticOnOtherTypesReportAsSingleInstructions)
{
    // local 0 = 1.5 read in the middle of a stretch that could run in
    // registers (a store, a jump, values left for a call): each reported at
    // the operator's address (one line per address).
    const int bits = 0x3FC00000;   // 1.5f
    // Local 0 is set to the float in addresses 0 to 2, so each case's stretch starts at address 3.
    const std::vector<gsInstr> set = {Loc(0), I(GSOP_PUSHFLT, bits), Op(GSOP_SET)};
    const std::vector<gsInstr> cases[] = {
        Cat({set, {Loc(1), Int(4), Int(2), Op(GSOP_ADD), Loc(0), Op(GSOP_GET), Op(GSOP_SHL), Op(GSOP_SET),
                   Op(GSOP_RET, 0)}}),
        Cat({set, {Op(GSOP_NOP), Int(4), Int(2), Op(GSOP_MUL), Loc(0), Op(GSOP_GET), Op(GSOP_AND), Op(GSOP_JZ, 0),
                   Op(GSOP_RET, 0)}}),
        Cat({set, {Int(1), Int(4), Int(2), Op(GSOP_SUB), Loc(0), Op(GSOP_GET), Op(GSOP_OR), Op(GSOP_RET, 1)}}),
    };
    for (const auto &code : cases) {
        GsFnShape shape = Fn(code, 0, 2);
        for (int addr = 0; addr < (int)code.size(); addr++) shape.lines.push_back(gs_lineentry(addr, addr + 1));
        int ret = 0;
        Call(Define("t", shape), {}, &ret);
        EXPECT_EQ(BADARGTYPE, ret);
        ASSERT_EQ(1u, GsReports().size());
        EXPECT_EQ(10, GsReports()[0].line) << "the line of the operator, at address 9";
        GsReports().clear();
    }
}

TEST_F(GsVm, StretchesOfIntArithmeticNeverPushPastTheStack)
{
    // Values a stretch would push onto a full stack: the overflow is the
    // push's own, as without registers.
    std::vector<gsInstr> code;
    // Each triple pushes i and 2 and leaves one product. The locals take all but six slots of
    // kStack, so the products cannot all fit. The overflow must come from a push, as it would in
    // plain execution.
    for (int i = 0; i < 12; i++) code.insert(code.end(), {Int(i), Int(2), Op(GSOP_MUL)});
    code.push_back(Op(GSOP_RET, 1));
    int f = Define("f", Fn(code, 0, kStack - 6));
    int ret = 0;
    EXPECT_EQ("NUL", Call(f, {}, &ret));
    EXPECT_EQ(STACKOVERFLOW, ret);
    EXPECT_EQ("STACKOVERFLOW(64,64)", GsReportList());
}

int s_redefinitions;
// Replaces "main" by code that, from the address after the call to this
// native on, returns 2 + local 0 (the running call goes on at that address
// in the new code), and "g" by a function returning 20.
int NativeRedefine(gsVM *vm)
{
    s_redefinitions++;
    // Six NOPs keep the addresses in step with the old main. There, the call to redefine ends at
    // address 5, so the running call resumes at 6 in the new code. It pops the native's nul and
    // returns 2 + local 0, where local 0 holds the old g's 10: 12.
    std::vector<gsInstr> code(6, Op(GSOP_NOP));
    code.insert(code.end(), {Op(GSOP_POP), Int(2), Loc(0), Op(GSOP_GET), Op(GSOP_ADD), Op(GSOP_RET, 1)});
    GsDefine(*vm->m_env, "main", Fn(code, 0, 1));
    // g is replaced as well. The check on the next call shows the new body returns 20.
    GsDefine(*vm->m_env, "g", Fn({Int(20), Op(GSOP_RET, 1)}));
    return 0;
}

TEST_F(GsVm, FunctionsReplacedWhileRunningRunTheirNewCode)
{
    int g = Define("g", Fn({Int(10), Op(GSOP_RET, 1)}));
    int redefine = Native("redefine", NativeRedefine);
    // main: local 0 = g(); redefine(); return 1; but the rest runs in the new main.
    int main = Define("main", Fn(Cat({{Loc(0)}, CallFn(g, 0), {Op(GSOP_SET)}, CallFn(redefine, 0),
                                      {Op(GSOP_POP), Int(1), Op(GSOP_RET, 1)}}), 0, 1));
    (void)main;
    // The first run builds what the machine keeps of the old code.
    EXPECT_EQ("10", Call(g, {}));
    // Reset after the earlier run of g so that the count covers only main's run.
    s_redefinitions = 0;
    std::string result = Call(main, {});
    EXPECT_EQ(1, s_redefinitions);
    EXPECT_EQ("12", result) << "2 + the old g's 10, in the replaced main";
    EXPECT_EQ("20", Call(m_env->FindFn("g"), {}));
    EXPECT_EQ("", GsReportList());
}

// What a native does to "main" while main waits for a call to return; the
// new code (s_newmain) differs from the old in one constant.
enum MainChange { KEEP_MAIN, REPLACE_MAIN, REWRITE_MAIN, DELETE_MAIN };
MainChange s_mainchange;
std::vector<gsInstr> s_newmain;

// Changes main only after it has started and is waiting in the call that led here. DELETE_MAIN
// makes the run end with UNKNOWN and no report, as the case table expects.
int NativeChangeMain(gsVM *vm)
{
    gsEnv &env = *vm->m_env;
    int main = env.FindFn("main");
    if (s_mainchange == REPLACE_MAIN) GsDefine(env, "main", Fn(s_newmain));
    if (s_mainchange == DELETE_MAIN) env.DelFn(main);
    if (s_mainchange == REWRITE_MAIN) {
        // As the compiler writes code: the instructions, then a new version.
        gsFn *fn = env.GetFn(main);
        // The instructions are written first and the version is bumped after them. The bump is
        // what marks a decoded copy of the code as stale, as the decoding tests below show.
        for (size_t i = 0; i < s_newmain.size(); i++) fn->m_code[i] = s_newmain[i];
        fn->m_codeversion++;
    }
    return 0;
}

TEST_F(GsVm, ACallerChangedWhileItWaitsGoesOnInWhatItIsNow)
{
    // main calls the native itself, or a script function that calls it; the
    // second run of each case finds every function decoded already.
    struct Case {
        MainChange change;
        bool throughscript;
        const char *result;
        int code;
    };
    const Case cases[] = {
        {KEEP_MAIN, false, "7", GS_OK},        {KEEP_MAIN, true, "7", GS_OK},
        {REPLACE_MAIN, false, "107", GS_OK},   {REPLACE_MAIN, true, "107", GS_OK},
        {REWRITE_MAIN, false, "107", GS_OK},   {REWRITE_MAIN, true, "107", GS_OK},
        {DELETE_MAIN, false, "NUL", UNKNOWN},  {DELETE_MAIN, true, "NUL", UNKNOWN},
    };
    int change = Native("change", NativeChangeMain);
    // f: change(); return 7.
    int f = Define("f", Fn(Cat({CallFn(change, 0), {Op(GSOP_POP), Int(7), Op(GSOP_RET, 1)}})));
    for (const Case &c : cases) {
        // main: f() + 0, or change(); 7 + 0; the new main adds 100 instead.
        std::vector<gsInstr> main = c.throughscript ? Cat({CallFn(f, 0), {Int(0), Op(GSOP_ADD), Op(GSOP_RET, 1)}})
                                                    : Cat({CallFn(change, 0), {Op(GSOP_POP), Int(7), Int(0),
                                                                               Op(GSOP_ADD), Op(GSOP_RET, 1)}});
        s_newmain = main;
        // Three from the end of either main is the PUSHINT 0. The new main adds 100 in its place,
        // so a caller that goes on in the new code returns 107.
        s_newmain[main.size() - 3] = Int(100);
        int m = Define("main", Fn(main));
        // The first run leaves main unchanged, so every function is decoded before the change is
        // tried.
        s_mainchange = KEEP_MAIN;
        EXPECT_EQ("7", Call(m, {}));
        s_mainchange = c.change;
        int code = -1;
        EXPECT_EQ(c.result, Call(m, {}, &code)) << "change " << c.change << (c.throughscript ? " through f" : "");
        EXPECT_EQ(c.code, code);
    }
    EXPECT_EQ("", GsReportList());
}

TEST_F(GsVm, CodeChangedAfterARunIsDecodedAnew)
{
    // PUSHINT 5, ADD may run as one step that holds the constant and the
    // operator as they were decoded.
    int f = Define("f", Fn({Int(10), Int(5), Op(GSOP_ADD), Op(GSOP_RET, 1)}));
    // 10 + 5 = 15. After the rewrite and the version bump the code reads 10 * 7 = 70. The old sum
    // would show the stale decoding.
    EXPECT_EQ("15", Call(f, {}));
    // A change as the compiler writes code: the instructions, then a new version.
    gsFn *fn = m_env->GetFn(f);
    fn->m_code[1] = Int(7);
    fn->m_code[2] = Op(GSOP_MUL);
    fn->m_codeversion++;
    EXPECT_EQ("70", Call(f, {}));
}

TEST_F(GsVm, AStretchOfIntArithmeticChangedAfterARunIsDecodedAnew)
{
    // local 0 = 10 * 5 + 1 may run in registers, with its constants and
    // operators as they were decoded.
    int f = Define("f", Fn({Loc(0), Int(10), Int(5), Op(GSOP_MUL), Int(1), Op(GSOP_ADD), Op(GSOP_SET), Loc(0),
                            Op(GSOP_GET), Op(GSOP_RET, 1)}, 0, 1));
    // 10 * 5 + 1 = 51. After the rewrite it is 10 * 7 - 1 = 69.
    EXPECT_EQ("51", Call(f, {}));
    gsFn *fn = m_env->GetFn(f);
    fn->m_code[2] = Int(7);
    fn->m_code[5] = Op(GSOP_SUB);
    fn->m_codeversion++;
    EXPECT_EQ("69", Call(f, {}));
}

// --- Call-stack reports ------------------------------------------------------------------------

std::string s_logged;

int NativeLogCall(gsVM *vm)
{
    // Only the text these two logging calls append is kept.
    size_t start = GsLogText().size();
    gs_logcall(vm);
    gs_logcallex(vm);
    s_logged = GsLogText().substr(start);
    return 0;
}

TEST_F(GsVm, CallStackReports)
{
    int logger = Native("logger", NativeLogCall);
    GsFnShape inner = Fn(Cat({{Int(7)}, CallFn(logger, 1), {Op(GSOP_RET, 0)}}), 1);
    inner.lines = {gs_lineentry(0, 41)};
    inner.file = "page.gs";
    int fi = Define("inner", inner);
    GsFnShape outer = Fn(Cat({{Int(3)}, CallFn(fi, 1), {Op(GSOP_RET, 0)}}));
    outer.lines = {gs_lineentry(0, 1), gs_lineentry(3, 2)};
    int fo = Define("outer", outer);
    // GSLOG_STACK makes the extended dump list each script frame's base, top and values: the 7 for
    // inner and the 3 for outer.
    m_vm->m_errflags = GSLOG_STACK;
    Call(fo, {});
    const std::string EQUALS(67, '=');
    const std::string DOTS(67, '.');
    EXPECT_EQ("CALLSTACK:  logger:-1 < inner:41 < outer:2\n" +
              EQUALS + "\nCALLSTACK LEVEL 3\n"
              "func=logger (#0), addr=-1, stack=1, line=-1, file=\"unknown\"\n" +
              DOTS + "\nbase=1, top=2\n000 7\n" +
              EQUALS + "\nCALLSTACK LEVEL 2\n"
              "func=inner (#1), addr=3, stack=1, line=41, file=\"page.gs\"\n" +
              DOTS + "\nbase=0, top=1\n000 3\n" +
              EQUALS + "\nCALLSTACK LEVEL 1\n"
              "func=outer (#2), addr=3, stack=0, line=2, file=\"unknown\"\n" +
              EQUALS + "\nCALLSTACK LEVEL 0\n"
              "func=unknown (#-1), addr=1, stack=0, line=-1, file=\"unknown\"\n" +
              EQUALS + "\n\n",
              s_logged);
}

TEST_F(GsVm, CallStackDumpCanListTheFunctions)
{
    int logger = Native("logger", NativeLogCall);
    GsFnShape f = Fn(Cat({CallFn(logger, 0), {Op(GSOP_RET, 0)}}));
    int fid = Define("f", f);
    // GSLOG_FNCODE adds a listing of each script function's code to the dump.
    m_vm->m_errflags = GSLOG_FNCODE;
    Call(fid, {});
    EXPECT_NE(std::string::npos, s_logged.find("  name    = 'f'\n")) << s_logged;
    EXPECT_NE(std::string::npos, s_logged.find("  0001. -1L  CALL      0    logger\n")) << s_logged;
    EXPECT_EQ(std::string::npos, s_logged.find("name    = 'logger'")) << "natives have no listing";
}

TEST_F(GsVm, CallStackReportsNeedARunningFunction)
{
    // With no function running neither call writes anything, and a null machine is accepted.
    gs_logcall(m_vm);
    gs_logcallex(m_vm);
    gs_logcall(nullptr);
    EXPECT_EQ("", Log());
}

// --- References that outlive their slot --------------------------------------------------------

#ifdef GS_CHECKED
TEST_F(GsVm, CheckedBuildsRefuseAReferenceToAFinishedFrame)
{
    // leak() { x = 1; return &x; }  main() { r = leak(); return *r; }
    int leak = Define("leak", Fn({Loc(0), Int(1), Op(GSOP_SET), Loc(0), Op(GSOP_RET, 1)}, 0, 1));
    int main = Define("main", Fn(Cat({{Loc(0)}, CallFn(leak, 0), {Op(GSOP_SET), Loc(0), Op(GSOP_GET), Op(GSOP_GET),
                                                                   Op(GSOP_RET, 1)}}), 0, 1));
    int ret = 0;
    Call(main, {}, &ret);
    EXPECT_EQ(NULLREF, ret);
    EXPECT_EQ("NULLREF(0,0)", GsReportList());
}

TEST_F(GsVm, CheckedBuildsRefuseAnElementOfAReplacedTable)
{
    // t = tab(2); r = &t[0]; t = tab(3); return *r;
    int main = Define("main", Fn({Loc(0), Int(2), Op(GSOP_NEW, GS_TAB), Op(GSOP_SET),
                                  Loc(1), Loc(0), Int(0), Op(GSOP_IDX), Op(GSOP_SET),
                                  Loc(0), Int(3), Op(GSOP_NEW, GS_TAB), Op(GSOP_SET),
                                  Loc(1), Op(GSOP_GET), Op(GSOP_GET), Op(GSOP_RET, 1)}, 0, 2));
    int ret = 0;
    Call(main, {}, &ret);
    EXPECT_EQ(NULLREF, ret);
    EXPECT_EQ("NULLREF(0,0)", GsReportList());
}
#endif

} // namespace
