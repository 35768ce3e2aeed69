// The check of a program's calls (gs_recordcalls, gs_checkcalls): what it
// finds, where it says it is, and that noting the calls leaves the code as
// it was.
#include <cstring>
#include <string>
#include <vector>

#include "GsTestFixture.h"
#include "Gs/gs.h"
#include "Gs/gslib.h"

namespace {

// The standard library, a native the host registers after the compile
// ("Later": one or two arguments) and one it never counts ("Host").
const gsSig s_natives[] = {
    GSL_DEFAULT_NATIVES(GS_SIG)
    { "Later", 1, 2 },
};

int NativeHost(gsVM *vm) { return 0; }

void Note(void *user, const gsCheckNote *note)
{
    std::string &notes = *(std::string *)user;
    notes += std::string(note->file ? note->file : "-") + ":" + std::to_string(note->line) + ": " +
             (note->error ? "error: " : "warning: ") + note->text + "\n";
}

std::vector<char> Text(const char *program)
{
    std::vector<char> text(program, program + strlen(program));
    text.insert(text.end(), 2, 0);
    return text;
}

class GsCalls : public GsFixture {
protected:
    // Compiles the program as "calls.gs" with the calls noted, checks them
    // and answers the notes, one a line; errors counts the errors.
    std::string Check(const char *program, int *errors = nullptr)
    {
        gs_recordcalls(vm);
        gs_regfn(vm, "Host", NativeHost);
        std::vector<char> text = Text(program);
        EXPECT_EQ(GS_OK, gs_compilebuffer(vm, text.data(), (int)text.size(), "calls.gs")) << program;
        std::string notes;
        int found = gs_checkcalls(vm, s_natives, GS_REGCOUNT(s_natives), Note, &notes);
        if (errors) *errors = found;
        return notes;
    }
};

TEST_F(GsCalls, EachCallIsCheckedAgainstTheScriptAndTheNatives)
{
    const struct {
        const char *program;
        const char *notes;
    } cases[] = {
        {"func main()\n{\n    prinln(1);\n}", "calls.gs:3: error: unknown function 'prinln'\n"},
        {"func main() { helper(2); }\nfunc helper(n) { println(n); }", ""},
        {"func helper;\nfunc main() { helper(); }", "calls.gs:2: error: unknown function 'helper'\n"},
        {"func main() { Later(1); Later(1, 2); Host(1, 2, 3); }", ""},
        {"func main() { Later(); Later(1, 2, 3); }",
         "calls.gs:1: warning: 'Later' takes 1 to 2 arguments, given 0\n"
         "calls.gs:1: warning: 'Later' takes 1 to 2 arguments, given 3\n"},
        {"func main() { n = strlen(\"a\", \"b\"); print(); println(1, 2, 3); }",
         "calls.gs:1: warning: 'strlen' takes 1 argument, given 2\n"},
        {"func two(a, b) { return a; }\nfunc main() { two(1); two(1, 2, 3); }",
         "calls.gs:2: warning: 'two' takes at most 2 arguments, given 3\n"},
        {"func Later() { return 0; }\nfunc main() { Later(); }",
         "calls.gs:2: warning: 'Later' takes 1 to 2 arguments, given 0\n"},
        {"func main()\n{\n    s = strsub(\n        \"abc\",\n        1, 1, 0);\n}",
         "calls.gs:3: warning: 'strsub' takes 2 to 3 arguments, given 4\n"},
        // A receiver before ":" is the first argument.
        {"func main() { t = {}; n = t:tabsize(); x = t:tabadd(); }",
         "calls.gs:1: warning: 'tabadd' takes 2 arguments, given 1\n"},
        {"func main() { call(gs_fid(\"nothing\")); }", ""},
    };
    for (const auto &c : cases) {
        gs_done(vm);
        vm = gs_init(1024);
        EXPECT_EQ(c.notes, Check(c.program)) << c.program;
    }
}

TEST_F(GsCalls, OnlyUnknownFunctionsCountAsErrors)
{
    int errors = -1;
    Check("func main() { a(); strlen(); b(); }", &errors);
    EXPECT_EQ(2, errors);
}

TEST_F(GsCalls, CallsOfCommandStringsHaveNoFile)
{
    gs_recordcalls(vm);
    gs_dostring(vm, "x = 1;\nnowhere();");
    std::string notes;
    EXPECT_EQ(1, gs_checkcalls(vm, s_natives, GS_REGCOUNT(s_natives), Note, &notes));
    EXPECT_EQ("-:2: error: unknown function 'nowhere'\n", notes);
}

TEST_F(GsCalls, WithoutARecordNothingIsChecked)
{
    std::vector<char> text = Text("func main() { nowhere(); }");
    ASSERT_EQ(GS_OK, gs_compilebuffer(vm, text.data(), (int)text.size(), "calls.gs"));
    std::string notes;
    EXPECT_EQ(0, gs_checkcalls(vm, s_natives, GS_REGCOUNT(s_natives), Note, &notes));
    EXPECT_EQ("", notes);
}

// The listing of the functions' code and the globals, compiled once with
// the calls noted and once without, is the same; the record goes with the
// machine.
TEST(GsCallRecord, LeavesTheCodeAsItWasAndGoesWithTheMachine)
{
    const char *program = "var g;\nfunc main(a)\n{\n    g = helper(a, 2) + strlen(\"x\");\n"
                          "    t = {1};\n    t:tabadd(1);\n    later(call(gs_fid(\"helper\")));\n}\n"
                          "func helper(a, b) { return a * b; }\n";
    std::string listings[2];
    LogHook before = g_loghook;
    for (int record = 0; record < 2; record++) {
        LogChannelOpen(LOGC_GS, "LOGC_GS", LOGF_ON | LOGF_HOOK, 0);
        static std::string *log;
        log = &listings[record];
        g_loghook = [](int channel, const char *text) {
            if (channel == LOGC_GS) *log += text;
        };
        g_debugon = 0;
        MemInit();
        g_debugon = 1;
        MemStats start = MemGetStats();
        gsVM *vm = gs_init(256);
        if (record) gs_recordcalls(vm);
        std::vector<char> text = Text(program);
        EXPECT_EQ(GS_OK, gs_compilebuffer(vm, text.data(), (int)text.size(), "calls.gs"));
        gs_listenv(vm);
        gs_done(vm);
        MemStats end = MemGetStats();
        EXPECT_EQ(start.blocks, end.blocks);
        EXPECT_EQ(start.current, end.current);
        MemDone();
        GuardFree();
        g_debugon = 0;
        LogChannelClose(LOGC_GS);
        g_loghook = before;
    }
    EXPECT_NE(std::string::npos, listings[0].find("CALL"));
    EXPECT_EQ(listings[0], listings[1]);
}

} // namespace
