// gs environment: the name hash, function and global slots, line info,
// instruction texts and the listings.
#include "GsRuntimeTest.h"

namespace {

// Rules of 67 '=' and 67 '.' characters that frame the LogEnv and LogGlobals output expected
// below.
const std::string EQUALS = std::string(67, '=') + "\n";
const std::string DOTS = std::string(67, '.') + "\n";

// Gives each test a fresh gsEnv: Init runs after the base SetUp, and Done runs before the base
// TearDown, so values still held by globals are released while the base fixture is still active.
class GsEnvTest : public GsRuntimeTest {
protected:
    void SetUp() override
    {
        GsRuntimeTest::SetUp();
        m_env = NEW gsEnv;
        m_env->Init();
    }
    void TearDown() override
    {
        m_env->Done();
        DEL(m_env);
        GsRuntimeTest::TearDown();
    }
    // Creates a global and stores the value straight into its slot, bypassing any setter. From
    // then on the env owns the value: re-adding the name, DelVar or Done releases it.
    int Global(const char *name, gsObj value)
    {
        int id = m_env->AddVar(name);
        m_env->m_var[id]->m_obj = value;
        return id;
    }
    gsEnv *m_env = nullptr;
};

// Does nothing. It exists only so that a native function takes slot 0 in the listing tests.
int NativeNop(gsVM *) { return 0; }

// --- gsHash ------------------------------------------------------------------------------

TEST(GsHashBucket, MixesTheFirstSixteenSignedBytes)
{
    EXPECT_EQ(97u, gsHash::Bucket("a"));
    EXPECT_EQ(2u, gsHash::Bucket("abc"));      // not simply the last byte
    EXPECT_EQ(255u, gsHash::Bucket("\xff"));   // bytes are signed: -1
    // Bytes past the sixteenth are ignored, so names that differ only after that point share a
    // bucket. Find must then compare whole names, which the MatchesWholeNames test relies on.
    EXPECT_EQ(gsHash::Bucket("abcdefghijklmnopXYZ"), gsHash::Bucket("abcdefghijklmnop"));
}

class GsHashTest : public GsRuntimeTest {};

TEST_F(GsHashTest, NewerEntriesShadowOlderOnes)
{
    // Adding a name twice pushes a second entry that hides the first. Del removes only the newest
    // entry, which exposes the older value again, and it returns 0 once no entry with that name
    // remains.
    gsHash hash;
    int v = 0;
    EXPECT_EQ(1, hash.Add("x", 1));
    EXPECT_EQ(1, hash.Add("x", 2));
    ASSERT_EQ(1, hash.Find("x", v));
    EXPECT_EQ(2, v);
    EXPECT_EQ(1, hash.Del("x"));
    ASSERT_EQ(1, hash.Find("x", v));
    EXPECT_EQ(1, v);
    EXPECT_EQ(1, hash.Del("x"));
    EXPECT_EQ(0, hash.Find("x", v));
    EXPECT_EQ(0, hash.Del("x"));
}

TEST_F(GsHashTest, NullAndEmptyNamesAreRefused)
{
    gsHash hash;
    int v = 0;
    EXPECT_EQ(0, hash.Add(nullptr, 1));
    EXPECT_EQ(0, hash.Add("", 1));
    EXPECT_EQ(0, hash.Find(nullptr, v));
    EXPECT_EQ(0, hash.Find("", v));
    EXPECT_EQ(0, hash.Del(nullptr));
    EXPECT_EQ(0, hash.Del(""));
}

TEST_F(GsHashTest, MatchesWholeNamesCaseSensitively)
{
    gsHash hash;
    // The first two names share a bucket because they differ only at byte 17. "Abc" and "abc"
    // differ only in case, and "ab" is a prefix of "abc".
    const char *names[] = {"abcdefghijklmnop1", "abcdefghijklmnop2", "Abc", "abc", "ab"};
    for (int i = 0; i < 5; i++) hash.Add(names[i], i);
    for (int i = 0; i < 5; i++) {
        int v = -1;
        EXPECT_EQ(1, hash.Find(names[i], v)) << names[i];
        EXPECT_EQ(i, v) << names[i];
    }
    int v;
    // This prefix hashes to the same bucket as the first two names but matches neither of them in
    // full, so Find returns 0.
    EXPECT_EQ(0, hash.Find("abcdefghijklmnop", v));
    hash.Reset();
    EXPECT_EQ(0, hash.Find("abc", v));
}

// --- Slots ---------------------------------------------------------------------------------

TEST_F(GsEnvTest, ReAddingAFunctionKeepsItsIdAndFreesTheOldRecord)
{
    // Redefining by name keeps the same id but resets the record to a bare declaration. The old
    // code, string table and file are dropped, and the function count stays at 1.
    GsFnShape shape;
    shape.code = {I(GSOP_PUSHSTR, 0), I(GSOP_RET, 1)};
    shape.strings = {"old"};
    shape.lines = {gs_lineentry(0, 1)};
    shape.file = "old.gs";
    int id = GsDefine(*m_env, "f", shape);
    EXPECT_EQ(id, m_env->AddFn("f"));
    const gsFn *fn = m_env->GetFn(id);
    EXPECT_EQ(GSFN_DECLARED, fn->m_flags);
    EXPECT_EQ(0, fn->m_codesize);
    EXPECT_EQ(nullptr, fn->m_code);
    EXPECT_EQ(nullptr, fn->m_strtab);
    EXPECT_EQ(nullptr, fn->m_file);
    EXPECT_EQ(id, m_env->FindFn("f"));
    EXPECT_EQ(1, m_env->m_fncnt);
}

TEST_F(GsEnvTest, IdsStayStableAndFreedSlotsAreReused)
{
    // Ids are handed out from 0 upward. Deleting b empties its slot, the next AddFn fills that
    // hole, and only after that does a new id get appended (e gets 3).
    int a = m_env->AddFn("a"), b = m_env->AddFn("b"), c = m_env->AddFn("c");
    EXPECT_EQ(0, a);
    EXPECT_EQ(1, b);
    EXPECT_EQ(2, c);
    m_env->DelFn(b);
    EXPECT_EQ(nullptr, m_env->GetFn(b));
    EXPECT_EQ(-1, m_env->FindFn("b"));
    EXPECT_EQ(c, m_env->FindFn("c"));
    EXPECT_EQ(b, m_env->AddFn("d"));
    EXPECT_EQ(3, m_env->AddFn("e"));
    EXPECT_EQ(4, m_env->m_fncnt);
    // Out-of-range ids and deleting an already empty slot are both tolerated.
    m_env->DelFn(-1);   // ignored
    m_env->DelFn(99);
    m_env->DelFn(b);
    m_env->DelFn(b);    // already empty
}

TEST_F(GsEnvTest, NewRecordsCarryTheScope)
{
    // New function and variable records copy m_scope at the moment they are created. A new
    // variable starts with flags 0 and a NUL value.
    m_env->m_scope = 3;
    int f = m_env->AddFn("f"), v = m_env->AddVar("v");
    EXPECT_EQ(3, m_env->GetFn(f)->m_scope);
    EXPECT_EQ(3, m_env->GetVar(v)->m_scope);
    EXPECT_EQ(0, m_env->GetVar(v)->m_flags);
    EXPECT_EQ(GS_NUL, m_env->GetVar(v)->m_obj.type);
    m_env->m_scope = 4;
    int g = m_env->AddFn("g");
    // Only records tagged with scope 3 are removed; g, created under scope 4, stays findable.
    m_env->DelScope(3);
    EXPECT_EQ(-1, m_env->FindFn("f"));
    EXPECT_EQ(-1, m_env->FindVar("v"));
    EXPECT_EQ(g, m_env->FindFn("g"));
}

TEST_F(GsEnvTest, GlobalsReleaseTheirValues)
{
    // Re-adding s reuses its slot and resets the value to NUL, which releases the string. DelVar
    // on t releases the table along with the string inside it, and u then reuses t's freed slot.
    int s = Global("s", gso_strfrom("text"));
    int t = Global("t", gso_tabnew(3));
    gso_elems(m_env->m_var[t]->m_obj)[1] = gso_strfrom("inner");
    EXPECT_EQ(s, m_env->AddVar("s")) << "re-adding replaces in the same slot";
    EXPECT_EQ(GS_NUL, m_env->GetVar(s)->m_obj.type);
    m_env->DelVar(t);
    EXPECT_EQ(-1, m_env->FindVar("t"));
    EXPECT_EQ(t, m_env->AddVar("u"));
    Global("w", gso_strfrom("left for Done"));   // the fixture's Done releases it
}

TEST_F(GsEnvTest, NamesSharingSixteenBytesAreBothFound)
{
    // Both names are 18 bytes long and share the first 16, so they land in one bucket for
    // functions and one for variables.
    int f1 = m_env->AddFn("PageBuilderFirst_A"), f2 = m_env->AddFn("PageBuilderFirst_B");
    int v1 = m_env->AddVar("PageBuilderFirst_A"), v2 = m_env->AddVar("PageBuilderFirst_B");
    EXPECT_EQ(f1, m_env->FindFn("PageBuilderFirst_A"));
    EXPECT_EQ(f2, m_env->FindFn("PageBuilderFirst_B"));
    EXPECT_EQ(v1, m_env->FindVar("PageBuilderFirst_A"));
    EXPECT_EQ(v2, m_env->FindVar("PageBuilderFirst_B"));
    EXPECT_EQ(-1, m_env->FindFn("PageBuilderFirst_"));
}

TEST_F(GsEnvTest, EmptyNamesAreProgrammingErrors)
{
    // Each of the four calls raises an assert box, and box 1 comes from FindFn. No slot is
    // created, so both counts stay at 0.
    EXPECT_EQ(-1, m_env->AddFn(""));
    EXPECT_EQ(-1, m_env->FindFn(""));
    EXPECT_EQ(-1, m_env->AddVar(nullptr));
    EXPECT_EQ(-1, m_env->AddVar(""));
    ASSERT_EQ(4, Asserts());
    EXPECT_NE(std::string::npos, TestBoxesShown()[0].text.find("name && name[0]"));
    EXPECT_NE(std::string::npos, TestBoxesShown()[2].text.find("ASSERT: name\n"));
    EXPECT_NE(std::string::npos, TestBoxesShown()[3].text.find("name && name[0]")) << "empty global name";
    ForgetAsserts();
    EXPECT_EQ(0, m_env->m_fncnt);
    EXPECT_EQ(0, m_env->m_varcnt);
}

// --- Line info ---------------------------------------------------------------------------

TEST_F(GsEnvTest, LineInfoCoversRunsOfInstructions)
{
    GsFnShape shape;
    shape.code.assign(8, I(GSOP_NOP));
    shape.lines = {gs_lineentry(0, 3), gs_lineentry(4, 5)};
    int f = GsDefine(*m_env, "f", shape);
    const struct { int addr, line; } cases[] = {
        {0, 3}, {3, 3}, {4, 5}, {7, 5}, {-1, -1}, {8, -1},
    };
    for (const auto &c : cases) EXPECT_EQ(c.line, m_env->GetLineInfo(f, c.addr)) << c.addr;
    EXPECT_EQ(-1, m_env->GetLineInfo(f + 1, 0));
    EXPECT_EQ(-1, m_env->GetLineInfo(-1, 0));
    GsFnShape nolines;
    nolines.code = {I(GSOP_NOP)};
    EXPECT_EQ(-1, m_env->GetLineInfo(GsDefine(*m_env, "g", nolines), 0));
    EXPECT_EQ(-1, m_env->GetLineInfo(m_env->AddFn("h"), 0)) << "no code";
}

// --- Instruction texts -------------------------------------------------------------------

TEST_F(GsEnvTest, InstructionTexts)
{
    // callee and g both take id 0. A CALL text names the function whose id was pushed by the
    // previous PUSHINT: at address 2 it is callee, at address 4 the pushed 99 is not a function
    // id, and at address 0 there is nothing before it.
    int callee = m_env->AddFn("callee");
    Global("g", gso_int(1));
    std::string hundred(100, 'x');
    GsFnShape shape;
    // A 100-character string is shown cut to 64 characters. The null entry prints NULL, and index
    // 3 lies past the table.
    shape.strings = {"hello", hundred.c_str(), nullptr};
    struct Case { gsInstr in; std::string text; };
    const Case cases[] = {
        {I(GSOP_CALL, 1), "CALL      1    "},   // address 0: no previous instruction
        {I(GSOP_PUSHINT, callee), "PUSHINT   0"},
        {I(GSOP_CALL, 2), "CALL      2    callee"},
        {I(GSOP_PUSHINT, 99), "PUSHINT   99"},
        {I(GSOP_CALL, 0), "CALL      0    <invalid>"},
        {I(GSOP_PUSHSTR, 0), "PUSHSTR   0    \"hello\""},
        {I(GSOP_PUSHSTR, 1), "PUSHSTR   1    \"" + std::string(64, 'x') + "\""},
        {I(GSOP_PUSHSTR, 2), "PUSHSTR   2    NULL"},
        {I(GSOP_PUSHSTR, 3), "PUSHSTR   3    <invalid>"},
        {I(GSOP_PUSHGLB, 0), "PUSHGLB   0    g"},
        {I(GSOP_PUSHGLB, 5), "PUSHGLB   5    <invalid>"},
        {I(GSOP_CAST, 0x83), "CAST      3    "},
        {I(GSOP_PUSHFLT, FloatBits(1.5f)), "PUSHFLT   1.500000"},
        {I(GSOP_PUSHTAB, 3), "PUSHTAB   3"},
        {I(GSOP_PUSHLOC, 2), "PUSHLOC   2"},
        {I(GSOP_JMP, 4), "JMP       4"},
        {I(GSOP_JZ, 5), "JZ        5"},
        {I(GSOP_JNZ, 6), "JNZ       6"},
        {I(GSOP_RET, 1), "RET       1"},
        {I(GSOP_ADD, 9), "ADD       "},
        {I(GSOP_BREAKPOINT), "BREAKPOINT"},
        {I(77), "<unknown op>"},
        {I(-1), "<unknown op>"},
    };
    // Each case is stored at its own address, so address a must produce cases[a].text. This order
    // also decides which instruction each CALL sees before it.
    for (const Case &c : cases) shape.code.push_back(c.in);
    int f = GsDefine(*m_env, "f", shape);
    for (size_t a = 0; a < sizeof cases / sizeof cases[0]; a++)
        EXPECT_EQ(cases[a].text, m_env->GetCodeText(f, (int)a)) << "address " << a;
    // One past the last instruction, and an id with no function, both give "<invalid>".
    EXPECT_STREQ("<invalid>", m_env->GetCodeText(f, (int)shape.code.size()));
    EXPECT_STREQ("<invalid>", m_env->GetCodeText(f + 7, 0));
}

// --- Listings ---------------------------------------------------------------------------------

TEST_F(GsEnvTest, FunctionListing)
{
    GsFnShape shape;
    shape.code = {I(GSOP_PUSHSTR, 0), I(GSOP_RET, 1)};
    shape.params = 1;
    shape.locals = 2;
    shape.strings = {"hi"};
    shape.lines = {gs_lineentry(0, 7)};
    // The native takes id 0, so f is id 1. A defined function lists flags 2, while a bare
    // declaration lists 8. Each code row shows a four-digit address, the source line followed by
    // L, and the instruction text.
    GsDefineNative(*m_env, "native", NativeNop);
    int f = GsDefine(*m_env, "f", shape);
    ClearLog();
    EXPECT_EQ(1, m_env->LogFn(f));
    EXPECT_EQ("  func\t = 1\n"
              "  name    = 'f'\n"
              "  flags   = 2\n"
              "  params  = 1\n"
              "  locals  = 2\n"
              "  strings = 1\n"
              "  string  :\n"
              "     0 \"hi\"\n"
              "  codes   = 2\n"
              "  code    :\n"
              "  0000.  7L  PUSHSTR   0    \"hi\"\n"
              "  0001.  7L  RET       1\n"
              "\n", Log());
}

TEST_F(GsEnvTest, ListingOfAnEmptyFunctionHasNoSections)
{
    // A declared function has no strings and no code, so both of those sections are left out.
    int f = m_env->AddFn("decl");
    ClearLog();
    EXPECT_EQ(1, m_env->LogFn(f));
    EXPECT_EQ("  func\t = 0\n  name    = 'decl'\n  flags   = 8\n  params  = 0\n"
              "  locals  = 0\n  strings = 0\n  codes   = 0\n\n", Log());
}

TEST_F(GsEnvTest, EnvListingSkipsNativesAndEmptySlots)
{
    // The native is id 0, gone is id 1 and is then emptied, and decl is id 2. LogFn returns 0 and
    // writes nothing for the native or the empty slot. The LogEnv header counts all 3 slots, yet
    // only decl gets an entry.
    GsDefineNative(*m_env, "native", NativeNop);
    int gone = m_env->AddFn("gone");
    m_env->AddFn("decl");
    m_env->DelFn(gone);
    ClearLog();
    EXPECT_EQ(0, m_env->LogFn(0));
    EXPECT_EQ(0, m_env->LogFn(gone));
    EXPECT_EQ("", Log());
    m_env->LogEnv();
    EXPECT_EQ(EQUALS + "LOGENV: 3 functions\n"
              "  func\t = 2\n  name    = 'decl'\n  flags   = 8\n  params  = 0\n"
              "  locals  = 0\n  strings = 0\n  codes   = 0\n\n" +
              DOTS + EQUALS + "\n", Log());
}

TEST_F(GsEnvTest, GlobalsListing)
{
    // After DelVar, slot 1 is empty and missing from the list, although the header still counts 4.
    // Each row gives id, type, name and value, and a table shows the types of its elements.
    Global("n", gso_int(5));
    int gone = Global("gone", gso_int(0));
    Global("s", gso_strfrom("x"));
    Global("t", gso_tabnew(2));
    m_env->DelVar(gone);
    ClearLog();
    EXPECT_EQ(0, m_env->LogVar(gone));
    m_env->LogGlobals();
    EXPECT_EQ(EQUALS + "LOGGLOBALS: 4 variables\n"
              "  0 INT n = 5\n"
              "  2 STR s = x\n"
              "  3 TAB t = [NUL,NUL]\n" +
              EQUALS + "\n", Log());
}

} // namespace
