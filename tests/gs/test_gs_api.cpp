// The host interface: error reports, compiling and running, natives and
// their argument checks.
#include <cstdio>
#include <cstring>
#include <vector>

#include "GsTestFixture.h"
#include "Gs/gsenv.h"
#include "Gs/gsinit.h"
#include "Platform/PlatformBox.h"

// --- Error reports ---------------------------------------------------------------------

struct ReportCase {
    // Command string handed to gs_dostring; its temporary function shows up in the log and the box
    // as "__fn" followed by a counter.
    const char *snippet;
    // Value gs_dostring must return, which is also the code the report names first.
    int code;
    // Whole captured script log after LogText has replaced every "__fn" counter, so reports from
    // different runs compare equal.
    const char *log;
    const char *box;   // text of the exit question, null when no box
};

// Each case gets its own fresh machine, an empty log and a reset box record from GsFixture::SetUp.
class GsReport : public GsFixture, public ::testing::WithParamInterface<ReportCase> {};

// Each case must give exactly one exit question, with a fixed caption; the case's own text is the
// question's body.
TEST_P(GsReport, LogsTheLinesAndAsksToExit)
{
    const ReportCase &c = GetParam();
    EXPECT_EQ(c.code, gs_dostring(vm, c.snippet));
    EXPECT_EQ(c.log, LogText());
    ASSERT_EQ(1u, TestBoxesShown().size());
    EXPECT_EQ("GS ERROR: do you want to exit ?", TestBoxesShown()[0].caption);
    // The box text names the snippet function too, so it is normalized the same way as the log.
    EXPECT_EQ(c.box, std::regex_replace(TestBoxesShown()[0].text, std::regex("__fn[0-9]+"), "__fn"));
}

// A native's error has line -1 and file "unknown", and its call stack runs from the native out to
// the snippet. A runtime error in the snippet adds a GS_CODE line with the failing instruction's
// address and name. Parse and compile errors come before anything runs, so they give neither a
// GS_CODE line nor a call stack. "int x;" fails because a declaration is no statement of a command
// string.
INSTANTIATE_TEST_SUITE_P(Errors, GsReport, ::testing::Values(
    ReportCase{"error(`oops`);", USER,
               "GS_ERROR:   USER, fn=error, line=-1, file=\"unknown\"\n"
               "GS_DESC:    0, 0, \"oops\"\n"
               "CALLSTACK:  error:-1 < __fn:1\n\n",
               "USER, error, -1, \"unknown\"\n0, 0, \"oops\""},
    ReportCase{"x = 1;\ny = \"a\" + x;", BADARGTYPE,
               "GS_ERROR:   BADARGTYPE, fn=__fn, line=2, file=\"unknown\"\n"
               "GS_DESC:    3, 1, \"\"\n"
               "GS_CODE:    0007 ADD\n"
               "CALLSTACK:  __fn:2\n\n",
               "BADARGTYPE, __fn, 2, \"unknown\"\n3, 1, \"\""},
    ReportCase{"x = ;", PARSER,
               "GS_ERROR:   PARSER, fn=unknown, line=1, file=\"unknown\"\n"
               "GS_DESC:    0, 0, \"parse error\"\n",
               "PARSER, unknown, 1, \"unknown\"\n0, 0, \"parse error\""},
    ReportCase{"int x;", UNKNOWNNODE,
               "GS_ERROR:   UNKNOWNNODE, fn=unknown, line=1, file=\"unknown\"\n"
               "GS_DESC:    12, 0, \"\"\n",
               "UNKNOWNNODE, unknown, 1, \"unknown\"\n12, 0, \"\""}));

// The message is 400 characters, so the shown text is exactly the 255-character cut.
TEST_F(GsFixture, ExitBoxTextIsCutTo255Characters)
{
    std::string text(400, 'x');
    gs_dostring(vm, ("error(\"" + text + "\");").c_str());
    ASSERT_EQ(1u, TestBoxesShown().size());
    EXPECT_EQ(255u, TestBoxesShown()[0].text.size());
}

// The queued Yes answer makes the error exit unwind by throwing cDebugGuardCatchDummy through
// gs_dostring.
TEST_F(GsFixture, AnsweringYesTakesTheErrorExit)
{
    TestBoxAnswer(IDYES);
    EXPECT_THROW(gs_dostring(vm, "error();"), cDebugGuardCatchDummy);
}

// With no flags set, only the first GS_ERROR line is written: there is no description, no call
// stack and no exit question. The return code stays the same.
TEST_F(GsFixture, FlagsSelectWhatIsReported)
{
    vm->m_errflags = 0;
    EXPECT_EQ(USER, gs_dostring(vm, "error(`quiet`);"));
    EXPECT_EQ("GS_ERROR:   USER, fn=error, line=-1, file=\"unknown\"\n", LogText());
    EXPECT_TRUE(TestBoxesShown().empty());
}

// The handler is called directly with the environment taken away. The environment is put back
// before any check, so that TearDown's gs_done still finds it.
TEST_F(GsFixture, HandlerWithoutEnvironmentOnlyComplains)
{
    gsErrInfo info = {USER, 0, 0, "text", 1, nullptr};
    gsEnv *env = vm->m_env;
    vm->m_env = nullptr;
    GSErrHandler(vm, &info);
    vm->m_env = env;
    EXPECT_EQ("GS_ERROR: USER - INVALID ENVIROMENT!\n", LogText());
    ASSERT_EQ(1u, TestBoxesShown().size());
    EXPECT_EQ("ASSERTION FAILED", TestBoxesShown()[0].caption);
}

// stop ends the run with STOPPED after the first print. It writes no report and shows no question.
TEST_F(GsFixture, StopEndsTheRunWithoutReport)
{
    EXPECT_EQ(STOPPED, gs_dostring(vm, "print(1); stop; print(2);"));
    EXPECT_EQ("1", LogText());
    EXPECT_TRUE(TestBoxesShown().empty());
}

// --- Compiling and running ------------------------------------------------------------------

TEST_F(GsFixture, EmptyTextsDoNothing)
{
    // The function count taken here shows that none of the empty inputs leaves a temporary
    // function behind.
    int functions = vm->m_env->m_fncnt;
    EXPECT_EQ(GS_OK, gs_dostring(vm, ""));
    EXPECT_EQ(GS_OK, gs_dostring(vm, nullptr));
    EXPECT_EQ(GS_OK, gs_dostring(vm, "// only a comment\n;"));
    EXPECT_EQ(GS_OK, gs_compilefile(vm, ""));
    EXPECT_EQ(GS_OK, gs_compilefile(vm, nullptr));
    EXPECT_EQ(functions, vm->m_env->m_fncnt);
    EXPECT_EQ("", LogText());
}

// One run succeeds and one fails on division by zero. After both, the value and call stacks are
// empty and no GSFN_TEMP function survives.
TEST_F(GsFixture, SnippetFunctionIsDeletedAndStackLeftEmpty)
{
    EXPECT_EQ(GS_OK, gs_dostring(vm, "x = 1; print(x);"));
    EXPECT_EQ(DIVIDEBYZERO, gs_dostring(vm, "x = 1 / 0;"));
    EXPECT_EQ(0, vm->m_sp);
    EXPECT_EQ(0, vm->m_cp);
    for (int i = 0; i < vm->m_env->m_fncnt; i++) {
        gsFn *fn = vm->m_env->GetFn(i);
        // Deleted functions leave empty slots, which GetFn gives back as null.
        if (!fn) continue;
        EXPECT_FALSE(fn->m_flags & GSFN_TEMP) << fn->m_name;
    }
}

// Unlike parse and runtime errors, a file that cannot be opened writes nothing to the log and
// shows no question.
TEST_F(GsFixture, MissingFileGivesFileErrorSilently)
{
    EXPECT_EQ(FILEERROR, gs_compilefile(vm, "no_such_file.gs"));
    EXPECT_EQ("", LogText());
    EXPECT_TRUE(TestBoxesShown().empty());
}

// Writes a script file for the test and removes it afterwards.
struct ScriptFile {
    // Writes in binary mode, so the file holds exactly the given text. The destructor removes the
    // file even when a failed ASSERT leaves the test early.
    std::string name;
    ScriptFile(const char *file, const char *text) : name(file)
    {
        FILE *f = fopen(file, "wb");
        fputs(text, f);
        fclose(f);
    }
    ~ScriptFile() { remove(name.c_str()); }
};

// The compiled function keeps the name of its file. The host pushes the two arguments, and
// gs_runfn takes their count, then leaves one result on the stack: 2 + 3 gives an int 5.
TEST_F(GsFixture, CompiledFunctionRunsFromTheHost)
{
    ScriptFile file("test_gs_api_add.gs", "func add(a, b) { return a + b; }\n");
    ASSERT_EQ(GS_OK, gs_compilefile(vm, file.name.c_str()));
    int add = vm->m_env->FindFn("add");
    ASSERT_GE(add, 0);
    EXPECT_STREQ("test_gs_api_add.gs", vm->m_env->GetFn(add)->m_file);

    vm->Push(gso_int(2));
    vm->Push(gso_int(3));
    EXPECT_EQ(GS_OK, gs_runfn(vm, add, 2));
    ASSERT_EQ(1, vm->m_sp);
    gsObj result = vm->Pop();
    EXPECT_EQ(GS_INT, result.type);
    EXPECT_EQ(5, result.i);
}

// The explicit "\0" plus the array's own terminator end the buffer with two zero bytes, as every
// buffer given to gs_compilebuffer here does. Three arguments for a one-parameter function give
// BADARGCOUNT, and the loop pops whatever is left so the stack is empty again.
TEST_F(GsFixture, RunFnWithTooManyArgumentsFails)
{
    char program[] = "func one(a) { return a; }\0";
    ASSERT_EQ(GS_OK, gs_compilebuffer(vm, program, sizeof program, "buffer"));
    for (int i = 0; i < 3; i++) vm->Push(gso_int(i));
    EXPECT_EQ(BADARGCOUNT, gs_runfn(vm, vm->m_env->FindFn("one"), 3));
    while (vm->m_sp > 0) vm->Pop();
}

// The error question answered Yes takes the error exit, which unwinds
// through the compile of the included file; this host catches it and goes on.
TEST_F(GsFixture, IncludesStillCompileAfterErrorExitsThroughThem)
{
    // Compiling the file fails with REDECLARATION, because a changes type. With Yes queued, each
    // failing compile throws out through the include.
    ScriptFile failing("test_gs_api_redeclares.gs", "int a;\nstr a;\n");
    ScriptFile fine("test_gs_api_fine.gs", "int fine;\n");
    char includesfailing[] = "#include \"test_gs_api_redeclares.gs\"\0";
    // The loop makes one more exit than GS_MAXINCLUDEDEPTH. If an exit left its include level
    // counted, the last include below would go past the depth limit.
    for (int exits = 0; exits <= GS_MAXINCLUDEDEPTH; exits++) {
        TestBoxAnswer(IDYES);
        EXPECT_THROW(gs_compilebuffer(vm, includesfailing, sizeof includesfailing, "main.gs"),
                     cDebugGuardCatchDummy);
    }
    // Drops the reports of the failing compiles, so the check below sees only the compile of the
    // fine file.
    Log().clear();
    char includesfine[] = "#include \"test_gs_api_fine.gs\"\0";
    EXPECT_EQ(GS_OK, gs_compilebuffer(vm, includesfine, sizeof includesfine, "main.gs"));
    EXPECT_NE(-1, vm->m_env->FindVar("fine"));
    EXPECT_EQ("", LogText());
}

// With the memory tracker on: every tree parsed on the way through nested
// includes is freed, whether the files compile, one fails to parse or to
// compile, or an error exit unwinds through all of them.
TEST(GsIncludeMemory, EveryParsedTreeIsFreed)
{
    // inner's string addition only fails at run time, so it compiles. broken fails to parse,
    // redeclares2 fails to compile, and brokeninside reaches broken one include further down.
    ScriptFile inner("test_gs_api_inner.gs", "func inner(a) { return a + \"x\"; }\n");
    ScriptFile middle("test_gs_api_middle.gs",
                      "#include \"test_gs_api_inner.gs\"\nfunc middle() { return inner(`y`); }\n");
    ScriptFile broken("test_gs_api_broken.gs", "func broken() { x = \"s\"; y = ; }\n");
    ScriptFile redeclares("test_gs_api_redeclares2.gs", "int a;\nstr a;\n");
    ScriptFile brokeninside("test_gs_api_brokeninside.gs",
                            "func before() { s = \"t\"; }\n#include \"test_gs_api_broken.gs\"\n");
    const struct {
        const char *program;
        int result;
        int exits;   // the error question is answered Yes: the error exit unwinds
    } cases[] = {
        {"#include \"test_gs_api_middle.gs\"\nfunc outer() { return middle(); }", GS_OK, 0},
        {"func outer() { return \"o\"; }\n#include \"test_gs_api_brokeninside.gs\"", PARSER, 0},
        {"#include \"test_gs_api_middle.gs\"\n#include \"test_gs_api_redeclares2.gs\"", REDECLARATION, 0},
        {"#include \"test_gs_api_middle.gs\"\n#include \"test_gs_api_brokeninside.gs\"", PARSER, 1},
        {"func f() { x = \"s\"; }\n#include \"test_gs_api_middle.gs\"\nfunc g( {", PARSER, 0},
    };
    for (const auto &c : cases) {
        // Clears any answer and box left from the previous case, so that only a case with exits
        // has Yes queued.
        TestBoxReset();
        g_debugon = 0;
        MemInit();
        g_debugon = 1;
        // The baseline is taken after MemInit, so only what gs_init through gs_done allocate is
        // compared.
        MemStats start = MemGetStats();
        gsVM *vm = gs_init(256);
        std::vector<char> text(c.program, c.program + strlen(c.program));
        // Two zero bytes end the buffer, the same layout as the char arrays with an explicit "\0".
        text.insert(text.end(), 2, 0);
        if (c.exits) {
            TestBoxAnswer(IDYES);
            EXPECT_THROW(gs_compilebuffer(vm, text.data(), (int)text.size(), "main.gs"), cDebugGuardCatchDummy);
        } else {
            EXPECT_EQ(c.result, gs_compilebuffer(vm, text.data(), (int)text.size(), "main.gs")) << c.program;
        }
        // gs_done runs before the end figures are taken. Equal block counts and byte counts mean
        // nothing parsed stayed allocated, even after the throw.
        gs_done(vm);
        MemStats end = MemGetStats();
        EXPECT_EQ(start.blocks, end.blocks) << c.program;
        EXPECT_EQ(start.current, end.current) << c.program;
        // The tracker and the guard are torn down for each case, so the next case starts from a
        // fresh MemInit.
        MemDone();
        GuardFree();
        g_debugon = 0;
    }
    // Leaves no box state behind for the fixture tests that follow.
    TestBoxReset();
}

// The error is on the second line of the buffer, and the report names the buffer's file name. The
// description is the parser's own message.
TEST_F(GsFixture, ParseErrorInFileNamesFileAndLine)
{
    char text[] = "int a;\nfunc f( {\n\0";
    EXPECT_EQ(PARSER, gs_compilebuffer(vm, text, sizeof text, "lines.gs"));
    EXPECT_EQ("GS_ERROR:   PARSER, fn=unknown, line=2, file=\"lines.gs\"\n"
              "GS_DESC:    0, 0, \"parse error, expecting `TOK_IDD' or `')''\"\n",
              LogText());
}

// --- Natives ------------------------------------------------------------------------------------

static int NativeOne(gsVM *vm) { return vm->Push(gso_int(1)); }
static int NativeTwo(gsVM *vm) { return vm->Push(gso_int(2)); }
static int NativeNothing(gsVM *vm) { return 0; }

// Adds ParamInt of every argument. In NativeProtocol the float and the string add nothing, so
// sum(1, 2.5, "x") gives 1.
static int NativeSum(gsVM *vm)
{
    int sum = 0;
    for (int i = 0; i < vm->ParamCount(); i++) sum += vm->ParamInt(i);
    return vm->Push(gso_int(sum));
}

// Gives a new string back through the reference argument.
static int NativeSetText(gsVM *vm)
{
    // When the argument is no reference to a string, gs_ckreftype has already reported the error,
    // and the native returns without touching anything.
    if (!gs_ckreftype(vm, 0, GS_STR)) return 0;
    gsObj *target = vm->ParamRef(0);
    // Releases the old string before the reference is pointed at the new one.
    gso_free(*target);
    *target = gso_strfrom("from native");
    return 0;
}

// The comma discards gs_dostring's result, so the native always returns 0.
static int NativeNested(gsVM *vm) { return gs_dostring(vm, vm->ParamStr(0)), 0; }

// The second registration reuses the first one's id and replaces its code, so the script sees the
// second native. The record's flags are exactly GSFN_EXPORTED.
TEST_F(GsFixture, RegisteringAgainReplacesTheNative)
{
    int first = gs_regfn(vm, "value", NativeOne);
    int second = gs_regfn(vm, "value", NativeTwo);
    EXPECT_EQ(first, second);
    EXPECT_EQ(GSFN_EXPORTED, vm->m_env->GetFn(second)->m_flags);
    gs_dostring(vm, "print(value());");
    EXPECT_EQ("2", LogText());
}

// An empty name gives -1 and one assertion question. An empty integer name also gives -1.
TEST_F(GsFixture, RegisteringAnEmptyNameIsAProgrammingError)
{
    EXPECT_EQ(-1, gs_regfn(vm, "", NativeOne));
    ASSERT_EQ(1u, TestBoxesShown().size());
    EXPECT_EQ("ASSERTION FAILED", TestBoxesShown()[0].caption);
    EXPECT_EQ(-1, gs_regint(vm, "", 1));
}

// print joins its values with no separator: nothing() prints NUL, then sum() gives 0, sum(1, 2, 3)
// gives 6 and the mixed call gives 1. The reference argument then carries the native's string back
// into s.
TEST_F(GsFixture, NativeProtocol)
{
    gs_regfn(vm, "nothing", NativeNothing);
    gs_regfn(vm, "sum", NativeSum);
    gs_regfn(vm, "settext", NativeSetText);
    EXPECT_EQ(GS_OK, gs_dostring(vm, "print(nothing(), sum(), sum(1, 2, 3), sum(1, 2.5, \"x\"));"
                                     "s = \"old\"; settext(&s); print(s);"));
    EXPECT_EQ("NUL061from native", LogText());
    EXPECT_EQ(0, vm->m_sp);
}

// A stop or an error inside the nested run also ends the outer run, with the nested run's code, so
// neither print runs and both stacks are empty afterwards.
TEST_F(GsFixture, NestedStopEndsTheOuterRun)
{
    gs_regfn(vm, "nested", NativeNested);
    EXPECT_EQ(STOPPED, gs_dostring(vm, "nested(`stop;`); print(`not reached`);"));
    EXPECT_EQ(USER, gs_dostring(vm, "nested(`error(1);`); print(`not reached`);"));
    EXPECT_EQ(std::string::npos, Log().find("not reached"));
    EXPECT_EQ(0, vm->m_sp);
    EXPECT_EQ(0, vm->m_cp);
}

// The running functions as a native sees them, innermost first, joined by
// " < " (the error report's order), printed on the script log.
static int NativeCallNames(gsVM *vm)
{
    std::string chain;
    // gs_callname returns null past the outermost level, which ends the loop. Level 0 is the
    // running native itself.
    for (int level = 0; const char *name = gs_callname(vm, level); level++)
        chain += (level ? " < " : "") + std::string(name);
    gslog("%s\n", chain.c_str());
    return 0;
}

// The first chain is callnames, inner, outer and the snippet. Run through nested, the chain goes
// on into the native and its own snippet. Between runs, level 0 gives null, and so does a negative
// level.
TEST_F(GsFixture, CallNamesGoFromTheRunningFunctionOutwards)
{
    gs_regfn(vm, "callnames", NativeCallNames);
    gs_regfn(vm, "nested", NativeNested);
    char text[] = "func inner() { callnames(); }\nfunc outer() { inner(); }\n\0";
    ASSERT_EQ(GS_OK, gs_compilebuffer(vm, text, sizeof text, "calls.gs"));
    EXPECT_EQ(GS_OK, gs_dostring(vm, "outer();"));
    EXPECT_EQ(GS_OK, gs_dostring(vm, "nested(`outer();`);"));
    EXPECT_EQ("callnames < inner < outer < __fn\n"
              "callnames < inner < outer < __fn < nested < __fn\n",
              LogText());
    EXPECT_EQ(nullptr, gs_callname(vm, 0)) << "nothing runs between runs";
    EXPECT_EQ(nullptr, gs_callname(vm, -1));
}

// A parse error is reported straight to the handler and leaves the machine's
// error code alone, so the script that ran the native goes on.
// A command string that does not compile is reported; the script whose
// native ran it goes on.
TEST_F(GsFixture, NestedCompileErrorsLetTheOuterRunGoOn)
{
    // The break case fails to compile as UNKNOWNNODE. In both cases the outer snippet goes on to
    // print, returns GS_OK, and keeps m_error at GS_OK.
    gs_regfn(vm, "nested", NativeNested);
    const struct { const char *snippet; const char *error; } cases[] = {
        {"nested(`x = ;`); print(`reached`);", "GS_ERROR:   PARSER"},
        {"nested(`break;`); print(`reached`);", "GS_ERROR:   UNKNOWNNODE"},
    };
    for (const auto &c : cases) {
        Log().clear();
        EXPECT_EQ(GS_OK, gs_dostring(vm, c.snippet)) << c.snippet;
        EXPECT_NE(std::string::npos, Log().find(c.error)) << c.snippet;
        EXPECT_NE(std::string::npos, Log().find("reached")) << c.snippet;
        EXPECT_EQ(GS_OK, vm->m_error);
        EXPECT_EQ(0, vm->m_sp);
    }
}

// m_error is set first, so the check shows that the failing compile returns PARSER without storing
// it in the machine.
TEST_F(GsFixture, ParseErrorLeavesTheErrorCodeAlone)
{
    char text[] = "x = ;\0";
    vm->m_error = GS_OK;
    EXPECT_EQ(PARSER, gs_compilebuffer(vm, text, sizeof text, "bad.gs"));
    EXPECT_EQ(GS_OK, vm->m_error);
}

// --- A command run while the exit question is open -------------------------------------------
//
// The exit question has no owner window: the program's dialog stays
// clickable, and a click runs a button's command while the question is up.

static gsVM *s_clickvm = nullptr;

// Shows the question, lets a click run a command that succeeds, answers No.
static int ClickThenAnswerNo(const char *text, const char *caption, unsigned type)
{
    // Records the question as the test box hook does, so TestBoxesShown counts it.
    TestBoxesShown().push_back({caption, text, type});
    // While the error's question is open, a separate run must still succeed.
    EXPECT_EQ(GS_OK, gs_dostring(s_clickvm, "print(`[click]`);"));
    // No means the error exit is not taken, so gs_dostring returns the error code.
    return IDNO;
}

class GsClickDuringQuestion : public GsFixture {
protected:
    void SetUp() override
    {
        GsFixture::SetUp();
        s_clickvm = vm;
        g_debugmsgbox = ClickThenAnswerNo;
    }
    void TearDown() override
    {
        // Puts the test box hook back in place of ClickThenAnswerNo before the base teardown runs.
        TestBoxInstall();
        GsFixture::TearDown();
    }
};

// The error comes from an instruction, a native given an int where it checks for a table, or a
// function called by the snippet. In each case the click runs inside the one question, and the
// statement after the error still never runs.
TEST_F(GsClickDuringQuestion, TheScriptStillStopsOnItsError)
{
    char program[] = "func inner() { x = 1 / 0; print(`not reached`); }\0";
    ASSERT_EQ(GS_OK, gs_compilebuffer(vm, program, sizeof program, "click.gs"));
    const struct { const char *snippet; int code; } cases[] = {
        {"x = 1 / 0; print(`not reached`);", DIVIDEBYZERO},     // an instruction's error
        {"tabsize(1); print(`not reached`);", BADTYPE},         // a native's error
        {"inner(); print(`not reached`);", DIVIDEBYZERO},       // a called function's error
    };
    for (const auto &c : cases) {
        Log().clear();
        TestBoxesShown().clear();
        EXPECT_EQ(c.code, gs_dostring(vm, c.snippet)) << c.snippet;
        EXPECT_EQ(1u, TestBoxesShown().size()) << c.snippet;
        EXPECT_NE(std::string::npos, Log().find("[click]")) << c.snippet;
        EXPECT_EQ(std::string::npos, Log().find("not reached")) << c.snippet;
        EXPECT_EQ(0, vm->m_sp);
        EXPECT_EQ(0, vm->m_cp);
    }
}

// OROR reports each operand that is no int, then the pair: three reports
// from one instruction, each with a click in its question.
TEST_F(GsClickDuringQuestion, EveryReportOfTheInstructionNamesIt)
{
    // The clicks run between the three reports. Every GS_CODE line must still name OROR at address
    // 0003, and there must be exactly three.
    EXPECT_EQ(BADARGTYPE, gs_dostring(vm, "x = `a` || `b`;"));
    std::string log = Log();
    int codes = 0;
    for (size_t at = log.find("GS_CODE:"); at != std::string::npos; at = log.find("GS_CODE:", at + 1)) {
        EXPECT_EQ("GS_CODE:    0003 OROR", log.substr(at, log.find('\n', at) - at));
        codes++;
    }
    EXPECT_EQ(3, codes);
}

// Registering the name again returns the same global and overwrites its value, so the script
// prints 8.
TEST_F(GsFixture, RegisteredIntIsAGlobal)
{
    int id = gs_regint(vm, "LIMIT", 7);
    EXPECT_EQ(id, gs_regint(vm, "LIMIT", 8));
    gs_dostring(vm, "print(LIMIT);");
    EXPECT_EQ("8", LogText());
}

// gs_init already registers the default library, leaving 27 functions. Registering it again
// returns 1 but adds no function. An unknown name, or the right name in lower case, returns 0. The
// library's name is also kept as an int global with flags 1.
TEST_F(GsFixture, LibraryRegistersOnce)
{
    int functions = vm->m_env->m_fncnt;
    EXPECT_EQ(1, gs_reglib(vm, "GSL_DEFAULT"));
    EXPECT_EQ(0, gs_reglib(vm, "GSL_NONE"));
    EXPECT_EQ(0, gs_reglib(vm, "gsl_default"));
    EXPECT_EQ(functions, vm->m_env->m_fncnt);
    EXPECT_EQ(27, functions);
    gsVar *mark = vm->m_env->GetVar(vm->m_env->FindVar("GSL_DEFAULT"));
    ASSERT_NE(nullptr, mark);
    EXPECT_EQ(1, mark->m_flags);
    EXPECT_EQ(GS_INT, mark->m_obj.type);
}

// --- Argument checks --------------------------------------------------------------------------

struct Raised {
    // One call of the error handler: its code and its two info values.
    int code, info1, info2;
    bool operator==(const Raised &o) const { return code == o.code && info1 == o.info1 && info2 == o.info2; }
};

static std::vector<Raised> s_raised;
// Takes the place of the standard handler, so checks write no log and show no question; reports
// are kept in order.
static void RecordError(gsVM *, gsErrInfo *info) { s_raised.push_back({info->code, info->info1, info->info2}); }

struct CheckCase {
    const char *call;        // calls ck(...)
    // 1 calls gs_ckreftype, 0 calls gs_cktype.
    int byref;               // gs_ckreftype instead of gs_cktype
    // Argument position checked and type asked for.
    int index, type;
    // Expected return of the check: 1 passed, 0 failed.
    int result;
    std::vector<Raised> raised;
};

// The native can't take the case as an argument, so the test shares it through these statics. The
// result starts at -1, which would show that ck never ran.
static const CheckCase *s_check;
static int s_checkresult;

static int NativeCheck(gsVM *vm)
{
    s_checkresult = s_check->byref ? gs_ckreftype(vm, s_check->index, s_check->type)
                                   : gs_cktype(vm, s_check->index, s_check->type);
    return 0;
}

class GsCheck : public GsFixture, public ::testing::WithParamInterface<CheckCase> {};

TEST_P(GsCheck, ChecksAndRaises)
{
    const CheckCase &c = GetParam();
    // nullref is declared but never set, table is a table and number an int. The cases pass them
    // by value or as &name.
    char program[] = "ref nullref; tab table; int number;\0";
    ASSERT_EQ(GS_OK, gs_compilebuffer(vm, program, sizeof program, "globals"));
    gs_regfn(vm, "ck", NativeCheck);
    vm->m_errhandler = RecordError;
    s_raised.clear();
    s_check = &c;
    s_checkresult = -1;
    gs_dostring(vm, c.call);
    EXPECT_EQ(c.result, s_checkresult);
    EXPECT_EQ(c.raised, s_raised);
}

// A missing argument gives UNKNOWNLOC with the asked index twice, then BADTYPE against GS_NUL. A
// by-value table asked for by reference fails on GS_REF. A reference to an int fails on the
// target's type. A reference global never set gives NULLREF.
INSTANTIATE_TEST_SUITE_P(Types, GsCheck, ::testing::Values(
    CheckCase{"ck(1);", 0, 0, GS_INT, 1, {}},
    CheckCase{"ck(1, `s`);", 0, 1, GS_STR, 1, {}},
    CheckCase{"ck(1.5);", 0, 0, GS_INT, 0, {{BADTYPE, GS_INT, GS_FLT}}},
    CheckCase{"ck(1, 2);", 0, 2, GS_INT, 0, {{UNKNOWNLOC, 2, 2}, {BADTYPE, GS_INT, GS_NUL}}},
    CheckCase{"ck(&table);", 1, 0, GS_TAB, 1, {}},
    CheckCase{"ck(table);", 1, 0, GS_TAB, 0, {{BADTYPE, GS_REF, GS_TAB}}},
    CheckCase{"ck(&number);", 1, 0, GS_TAB, 0, {{BADTYPE, GS_TAB, GS_INT}}},
    CheckCase{"ck(nullref);", 1, 0, GS_TAB, 0, {{NULLREF, 0, 0}}},
    CheckCase{"ck();", 1, 0, GS_TAB, 0, {{UNKNOWNLOC, 0, 0}, {BADTYPE, GS_REF, GS_NUL}}}));
