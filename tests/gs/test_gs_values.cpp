// gs values: strings, tables, copies, table operations, names, printed forms.
#include "GsRuntimeTest.h"

namespace {

// Tests on this fixture free what they make and count on the base fixture to find leaks and
// unexpected assertion boxes, as the later comments in the tests say.
class GsValues : public GsRuntimeTest {};

// A table of ints (numbers) and strings (C texts), in order.
struct Elem {
    // Implicit constructors let a brace list mix ints, C texts and ready values, as in MakeTab({1,
    // "a", MakeTab({...})}).
    Elem(int v) : obj(gso_int(v)) {}
    // Each text becomes a newly made string; the tests free only the enclosing table, so the
    // table's release frees it too.
    Elem(const char *t) : obj(gso_strfrom(t)) {}
    Elem(gsObj o) : obj(o) {}
    gsObj obj;
};

// Allocates a table with exactly elems.size() slots and writes the values in list order, so
// MakeTab({5}) gives [5]; an empty list makes gso_tabnew(0) and the loop writes nothing.
gsObj MakeTab(std::initializer_list<Elem> elems)
{
    gsObj t = gso_tabnew((int)elems.size());
    int i = 0;
    for (const Elem &e : elems) gso_elems(t)[i++] = e.obj;
    return t;
}

// On 32-bit builds a value must fit in 8 bytes; on every build an all-zero record must read as
// GS_NUL, so zero-filled memory holds nul values.
TEST(GsValueRecord, IsEightBytesOnThirtyTwoBitBuilds)
{
    if (sizeof(void *) == 4) {
        EXPECT_EQ(8u, sizeof(gsObj));
    }
    gsObj zero;
    memset(&zero, 0, sizeof zero);
    EXPECT_EQ(GS_NUL, zero.type);
    EXPECT_EQ(0, memcmp(&zero, &zero, sizeof zero));
}

TEST(GsNames, TypeNames)
{
    const struct { int type; const char *name; } cases[] = {
        {GS_NUL, "NUL"}, {GS_INT, "INT"}, {GS_FLT, "FLT"}, {GS_STR, "STR"},
        {GS_TAB, "TAB"}, {GS_REF, "REF"}, {6, "???"}, {-1, "???"},
    };
    for (const auto &c : cases) EXPECT_STREQ(c.name, gs_nametype(c.type)) << c.type;
}

TEST(GsNames, OpcodeNames)
{
    const struct { int op; const char *name; } cases[] = {
        {GSOP_NOP, "NOP"}, {GSOP_BREAKPOINT, "BREAKPOINT"}, {GSOP_PUSHSTR, "PUSHSTR"},
        {GSOP_CALL, "CALL"}, {GSOP_OROR, "OROR"}, {GSOP_SHL, "SHL"}, {GSOP_CPGE, "CPGE"},
    };
    for (const auto &c : cases) EXPECT_STREQ(c.name, gs_nameop(c.op)) << c.op;
    // 49 is one past GSOP_CPGE (48), so names stop after the last comparison opcode; negative
    // numbers also give null rather than a text.
    EXPECT_EQ(nullptr, gs_nameop(49));
    EXPECT_EQ(nullptr, gs_nameop(-1));
    for (int op = 0; op < GSOP_COUNT; op++) ASSERT_NE(nullptr, gs_nameop(op)) << op;
}

// Opcodes and result codes keep their numbers: the lists that define them
// may only grow at the end.
TEST(GsNames, EveryOpcodeKeepsItsNumber)
{
    const char *const numbered[] = {
        "NOP", "SET", "GET", "VAR", "SETI", "GETI", "IDX", "NEW", "CAST", "TYPEOF", "SIZEOF",
        "STOP", "BREAKPOINT", "POP", "PUSHNUL", "PUSHINT", "PUSHFLT", "PUSHSTR", "PUSHTAB",
        "PUSHLOC", "PUSHGLB", "JMP", "JZ", "JNZ", "CALL", "RET", "NOT", "ANDAND", "OROR",
        "SGN", "ADD", "SUB", "MUL", "DIV", "MOD", "INC", "DEC", "INV", "AND", "OR", "XOR",
        "SHR", "SHL", "CPE", "CPNE", "CPL", "CPLE", "CPG", "CPGE",
    };
    const int count = (int)(sizeof numbered / sizeof numbered[0]);
    // If an opcode were removed, count would exceed GSOP_COUNT, and this fails before comparing
    // names past the end.
    ASSERT_LE(count, GSOP_COUNT);
    for (int op = 0; op < count; op++) EXPECT_STREQ(numbered[op], gs_nameop(op)) << op;
    EXPECT_EQ(48, GSOP_CPGE);
}

TEST(GsNames, EveryErrorCodeKeepsItsNumber)
{
    // Each entry's index is its result code: 23 names, NONE at 0 through USER at 22.
    const char *const numbered[] = {
        "NONE", "UNKNOWN", "FILEERROR", "PARSER", "UNKNOWNNODE", "REDECLARATION",
        "LABELNOTFOUND", "LABELEXISTS", "UNKNOWNOP", "BADTYPE", "BADREFTYPE", "BADARGTYPE",
        "BADARGCOUNT", "NULLREF", "OUTBOUND", "STACKUNDERFLOW", "STACKOVERFLOW", "UNKNOWNLOC",
        "UNKNOWNGLB", "UNKNOWNFUNC", "DIVIDEBYZERO", "STOPPED", "USER",
    };
    const int count = (int)(sizeof numbered / sizeof numbered[0]);
    ASSERT_LE(count, GS_ERRCOUNT);
    for (int code = 0; code < count; code++) EXPECT_STREQ(numbered[code], gs_nameerr(code)) << code;
    EXPECT_EQ(22, USER);
}

TEST(GsNames, ErrorNames)
{
    EXPECT_STREQ("NONE", gs_nameerr(GS_OK));
    EXPECT_STREQ("BADARGTYPE", gs_nameerr(BADARGTYPE));
    EXPECT_STREQ("USER", gs_nameerr(USER));
    // Codes without a name print as "ERR#" and the decimal number, negatives included.
    EXPECT_STREQ("ERR#23", gs_nameerr(23));
    EXPECT_STREQ("ERR#-1", gs_nameerr(-1));
}

// --- Strings ------------------------------------------------------------------------------

TEST_F(GsValues, StringFromTextCountsTheTerminator)
{
    // A text's size counts its terminator: "abc" gives 4 and "" gives 1. A null text gives a STR
    // with no buffer and size 0, so it is distinct from the empty string.
    gsObj abc = gso_strfrom("abc"), empty = gso_strfrom(""), none = gso_strfrom(nullptr);
    EXPECT_EQ(4, abc.size);
    EXPECT_STREQ("abc", gso_text(abc));
    EXPECT_EQ(1, empty.size);
    EXPECT_EQ(GS_STR, none.type);
    EXPECT_EQ(nullptr, none.o);
    EXPECT_EQ(0, none.size);
    gso_free(abc);
    gso_free(empty);
    // gso_free clears the caller's variable in place, leaving o null and size 0.
    EXPECT_EQ(GS_STR, abc.type) << "release keeps the type";
    EXPECT_EQ(nullptr, abc.o);
    EXPECT_EQ(0, abc.size);
}

TEST_F(GsValues, NewStringIsTerminatedAtBothEnds)
{
    // Unlike gso_strfrom, the size here excludes the extra zero: 5 usable bytes, with byte 0 and
    // byte 5 both zero. A size of 0 or below gives the null string.
    gsObj s = gso_strnew(5);
    EXPECT_EQ(5, s.size);
    EXPECT_EQ(0, gso_text(s)[0]);
    EXPECT_EQ(0, gso_text(s)[5]);
    gso_free(s);
    for (int n : {0, -3}) {
        gsObj none = gso_strnew(n);
        EXPECT_EQ(GS_STR, none.type);
        EXPECT_EQ(nullptr, none.o);
        EXPECT_EQ(0, none.size);
    }
}

TEST_F(GsValues, TextsBeyondSixtyFourKAreRefused)
{
    // GS_MAXSIZE-1 characters plus the terminator give size GS_MAXSIZE, the largest accepted. One
    // more character, or a new string or table above the limit, gives GS_NUL rather than a null
    // STR.
    std::string longest(GS_MAXSIZE - 1, 'x');
    gsObj s = gso_strfrom(longest.c_str());
    EXPECT_EQ(GS_STR, s.type);
    EXPECT_EQ(GS_MAXSIZE, s.size);
    gso_free(s);
    std::string toolong(GS_MAXSIZE, 'x');
    EXPECT_EQ(GS_NUL, gso_strfrom(toolong.c_str()).type);
    EXPECT_EQ(GS_NUL, gso_strnew(GS_MAXSIZE + 1).type);
    EXPECT_EQ(GS_NUL, gso_tabnew(GS_MAXSIZE + 1).type);
}

TEST_F(GsValues, StrdupCopiesTheWholeSize)
{
    // The copy has an embedded zero, so it must span all 3 bytes of size, not stop at the first
    // zero.
    gsObj s = gso_strnew(3);
    memcpy(gso_text(s), "a\0b", 3);
    gsObj d = gso_strdup(s);
    EXPECT_NE(s.o, d.o);
    EXPECT_EQ(3, d.size);
    EXPECT_EQ(0, memcmp(gso_text(d), "a\0b", 3));
    gso_free(s);
    gso_free(d);
    // Duplicating the null string gives the null string, not an empty buffer.
    gsObj none = gso_strdup(gso_str(nullptr, 0));
    EXPECT_EQ(nullptr, none.o);
}

TEST_F(GsValues, StrdupOfAnotherTypeAsserts)
{
    // A non-string argument shows one assertion box naming the failed condition and returns the
    // null string. The box is counted, then cleared before the test ends.
    gsObj r = gso_strdup(gso_int(3));
    EXPECT_EQ(GS_STR, r.type);
    EXPECT_EQ(nullptr, r.o);
    ASSERT_EQ(1, Asserts());
    EXPECT_NE(std::string::npos, TestBoxesShown()[0].text.find("a.type==GS_STR"));
    ForgetAsserts();
}

TEST_F(GsValues, StringComparison)
{
    struct Case { const char *a, *b; bool equal; };
    // Only equality is checked. Null equals only null, "" differs from null, and "ab" differs from
    // "abc" although it is a prefix.
    const Case cases[] = {
        {"abc", "abc", true}, {"abc", "abd", false}, {"", "", true},
        {"", nullptr, false}, {nullptr, "", false}, {nullptr, nullptr, true},
        {"ab", "abc", false},
    };
    for (const Case &c : cases) {
        gsObj a = gso_strfrom(c.a), b = gso_strfrom(c.b);
        EXPECT_EQ(c.equal, gso_strcmp(a, b) == 0) << (c.a ? c.a : "null") << " vs " << (c.b ? c.b : "null");
        gso_free(a);
        gso_free(b);
    }
    // 0x80 is 128 against 97 for 'a' when bytes are unsigned; a signed comparison would see -128
    // and order them the other way.
    gsObj high = gso_strfrom("\x80"), low = gso_strfrom("a");
    EXPECT_GT(gso_strcmp(high, low), 0) << "bytes compare unsigned";
    gso_free(high);
    gso_free(low);
}

// --- Copies and printed forms --------------------------------------------------------

TEST_F(GsValues, CopiedTableIsIndependent)
{
    // The reference needs a slot inside a live table, and it prints as "@" followed by the value
    // it points at.
    gsObj holder = MakeTab({5});   // references point at live slots only
    gsObj *target = gso_tabelem(holder, 0);
    gsObj t = MakeTab({1, "a", MakeTab({gso_flt(2.5f)}), gso_ref(target)});
    gsObj c = gso_copy(t);
    // Writing into the copy's string and nested float must leave the original unchanged, so
    // strings and tables are copied deeply while the reference keeps its target.
    gso_text(gso_elems(c)[1])[0] = 'z';
    gso_elems(gso_elems(c)[2])[0].f = 9.0f;
    EXPECT_EQ("[1,a,[2.500000],@5]", GsPrinted(t));
    EXPECT_EQ("[1,z,[9.000000],@5]", GsPrinted(c));
    EXPECT_EQ(target, gso_target(gso_elems(c)[3])) << "a copied reference points at the same slot";
    gso_free(t);
    gso_free(c);
    gso_free(holder);
}

TEST_F(GsValues, PrintedForms)
{
    gsObj holder = MakeTab({5});
    // 9 is outside the known types and must print with its number rather than fail.
    gsObj odd = gso_nul();
    odd.type = 9;
    // Floats print with six decimals; a null string prints NULL, a table with no array prints [],
    // and a null reference prints @NULL.
    const struct { gsObj value; const char *printed; } cases[] = {
        {gso_nul(), "NUL"},
        {gso_int(-42), "-42"},
        {gso_flt(1.5f), "1.500000"},
        {gso_str(nullptr, 0), "NULL"},
        {gso_tab(nullptr, 0), "[]"},
        {gso_ref(gso_tabelem(holder, 0)), "@5"},
        {gso_ref(nullptr), "@NULL"},
        {odd, "<unknown type 9>"},
    };
    for (const auto &c : cases) EXPECT_EQ(c.printed, GsPrinted(c.value));
    gsObj t = MakeTab({1, "a", MakeTab({gso_flt(2.5f)})});
    EXPECT_EQ("[1,a,[2.500000]]", GsPrinted(t));
    gso_free(t);
    gso_free(holder);
}

TEST_F(GsValues, ReferenceToItselfPrintsFinitely)
{
    // The slot holds a reference to itself, so following references never ends. The printed form
    // starts with at least four '@' and contains "..." where it stops.
    gsObj holder = gso_tabnew(1);
    gsObj *slot = gso_tabelem(holder, 0);
    *slot = gso_ref(slot);
    std::string printed = GsPrinted(*slot);
    EXPECT_EQ(0u, printed.find("@@@@"));
    EXPECT_NE(std::string::npos, printed.find("..."));
    gso_free(holder);
}

// A table nested `depth` levels deep: {{{...{}...}}}.
gsObj Nested(int depth)
{
    // Each pass wraps the previous table in a new one-element table, so depth counts tables
    // including the innermost: Nested(1) is [] and Nested(3) is [[[]]].
    gsObj t = gso_tabnew(0);
    for (int i = 1; i < depth; i++) t = MakeTab({t});
    return t;
}

TEST_F(GsValues, CopiesRefuseTablesNestedTooDeep)
{
    // GS_MAXDEPTH levels still copy and print alike; one more level makes both gso_copy and
    // gso_tabcopy return GS_NUL.
    gsObj ok = Nested(GS_MAXDEPTH), deep = Nested(GS_MAXDEPTH + 1);
    gsObj okcopy = gso_copy(ok);
    EXPECT_EQ(GS_TAB, okcopy.type);
    EXPECT_EQ(GsPrinted(ok), GsPrinted(okcopy));
    EXPECT_EQ(GS_NUL, gso_copy(deep).type);
    EXPECT_EQ(GS_NUL, gso_tabcopy(deep).type);
    gso_free(ok);
    gso_free(okcopy);
    gso_free(deep);   // the refused copies left nothing behind (fixture)
}

// --- Table operations -----------------------------------------------------------------

enum TabOp { DEL, INS, ADD, RESIZE };

// name becomes the test name. ADD and RESIZE ignore pos; a negative count deletes to the end for
// DEL and empties the table for RESIZE.
struct TabCase {
    const char *name;
    TabOp op;
    int pos, count;
    const char *after;
};

// Returns the operation's result, which is 1 on success and 0 on refusal; the final return covers
// values outside the enum.
int Apply(gsObj &t, const TabCase &c)
{
    switch (c.op) {
    case DEL: return gso_tabdel(t, c.pos, c.count);
    case INS: return gso_tabins(t, c.pos, c.count);
    case ADD: return gso_tabadd(t, c.count);
    case RESIZE: return gso_tabresize(t, c.count);
    }
    return 0;
}

class GsTableOps : public GsRuntimeTest, public testing::WithParamInterface<TabCase> {};

// Every case starts from {"a","b","c","d"}.
TEST_P(GsTableOps, ChangesTheTable)
{
    // Besides the printed result, every operation must report success, keep the type TAB, and
    // leave an empty table without an array.
    const TabCase &c = GetParam();
    gsObj t = MakeTab({"a", "b", "c", "d"});
    EXPECT_EQ(1, Apply(t, c));
    EXPECT_EQ(c.after, GsPrinted(t));
    EXPECT_EQ(GS_TAB, t.type);
    if (t.size == 0) {
        EXPECT_EQ(nullptr, t.o) << "an empty table has no array";
    }
    gso_free(t);
}

// A delete running past the end is cut at the end (2,10 leaves [a,b]), and inserting at pos 4, the
// size, appends.
const TabCase kTabCases[] = {
    {"DelOneInTheMiddle", DEL, 1, 1, "[a,c,d]"},
    {"DelToTheEnd", DEL, 0, -1, "[]"},
    {"DelAll", DEL, 0, 4, "[]"},
    {"DelPastTheEndIsCut", DEL, 2, 10, "[a,b]"},
    {"DelNothing", DEL, 3, 0, "[a,b,c,d]"},
    {"DelLast", DEL, 3, 1, "[a,b,c]"},
    {"InsAtFront", INS, 0, 2, "[NUL,NUL,a,b,c,d]"},
    {"InsInTheMiddle", INS, 2, 1, "[a,b,NUL,c,d]"},
    {"InsAtSizeAppends", INS, 4, 1, "[a,b,c,d,NUL]"},
    {"InsNothing", INS, 1, 0, "[a,b,c,d]"},
    {"AddTwo", ADD, 0, 2, "[a,b,c,d,NUL,NUL]"},
    {"ResizeGrows", RESIZE, 0, 6, "[a,b,c,d,NUL,NUL]"},
    {"ResizeShrinks", RESIZE, 0, 1, "[a]"},
    {"ResizeSame", RESIZE, 0, 4, "[a,b,c,d]"},
    {"ResizeToZero", RESIZE, 0, 0, "[]"},
    {"ResizeNegative", RESIZE, 0, -3, "[]"},
};
INSTANTIATE_TEST_SUITE_P(Cases, GsTableOps, testing::ValuesIn(kTabCases),
                         [](const testing::TestParamInfo<TabCase> &info) { return info.param.name; });

TEST_F(GsValues, DelReleasesExactlyTheDeletedString)
{
    gsObj t = MakeTab({"a", "b", "c", "d"});
    // Deleting "b" must cost exactly one free call: its string, with no array released or
    // reallocated.
    int frees = MemGetStats().freecalls;
    gso_tabdel(t, 1, 1);
    EXPECT_EQ(frees + 1, MemGetStats().freecalls);
    EXPECT_EQ("[a,c,d]", GsPrinted(t));
    gso_free(t);
}

TEST_F(GsValues, AddToAnEmptyTable)
{
    // The table starts with no array; both an append and an insert at the size must create one.
    gsObj t = gso_tabnew(0);
    EXPECT_EQ(nullptr, t.o);
    EXPECT_EQ(1, gso_tabadd(t, 2));
    EXPECT_EQ("[NUL,NUL]", GsPrinted(t));
    EXPECT_EQ(1, gso_tabins(t, t.size, 1));
    EXPECT_EQ("[NUL,NUL,NUL]", GsPrinted(t));
    gso_free(t);
}

TEST_F(GsValues, ResizeToZeroReleasesNestedTables)
{
    // Cutting to zero must release the nested tables and every string inside them.
    gsObj t = MakeTab({MakeTab({"x", MakeTab({"y"})}), "z"});
    EXPECT_EQ(1, gso_tabresize(t, 0));
    EXPECT_EQ(0, t.size);
    EXPECT_EQ(nullptr, t.o);   // the fixture checks that nothing leaked
}

TEST_F(GsValues, GrowthBeyondTheLimitIsRefused)
{
    // 2 + (GS_MAXSIZE-1) is one past the limit, so it is refused, as are the insert and the
    // resize. A refusal leaves the table unchanged; 2 + (GS_MAXSIZE-2) reaches exactly GS_MAXSIZE
    // and is accepted.
    gsObj t = MakeTab({1, 2});
    EXPECT_EQ(0, gso_tabadd(t, GS_MAXSIZE - 1));
    EXPECT_EQ(0, gso_tabins(t, 0, GS_MAXSIZE));
    EXPECT_EQ(0, gso_tabresize(t, GS_MAXSIZE + 1));
    EXPECT_EQ("[1,2]", GsPrinted(t));
    EXPECT_EQ(1, gso_tabadd(t, GS_MAXSIZE - 2));
    EXPECT_EQ(GS_MAXSIZE, t.size);
    gso_free(t);
}

TEST_F(GsValues, ATableGrownOneAtATimeReallocatesRarely)
{
    gsObj t = gso_tabnew(0);
    // 1000 single appends must cause fewer than 20 allocations, so capacity grows by far more than
    // one element at a time.
    int calls = MemGetStats().malloccalls;
    for (int i = 0; i < 1000; i++) {
        ASSERT_EQ(1, gso_tabadd(t, 1));
        *gso_tabelem(t, i) = gso_int(i);
    }
    EXPECT_LT(MemGetStats().malloccalls - calls, 20) << "spare room kept beside the elements";
    int sum = 0;
    for (int i = 0; i < t.size; i++) sum += gso_tabelem(t, i)->i;
    // 0 + 1 + ... + 999 = 499500, which shows each appended value stayed in its place across
    // reallocations.
    EXPECT_EQ(999 * 1000 / 2, sum);
    gso_free(t);
}

TEST_F(GsValues, AppendsFillTheSpareRoomExactlyThenGrowTheArray)
{
    // Going from 1 to 2 elements grows the array with spare room. Appending capacity-2 then fills
    // it exactly without moving it; for capacity 8, adding 6 brings the size to 8.
    gsObj t = MakeTab({7});
    ASSERT_EQ(1, gso_tabadd(t, 1));
    int capacity = gso_arraycapacity(gso_elems(t));
    ASSERT_GT(capacity, 2) << "a growing append keeps spare room";
    gsObj *array = gso_elems(t);
    EXPECT_EQ(1, gso_tabadd(t, capacity - 2));
    EXPECT_EQ(capacity, t.size);
    EXPECT_EQ(array, gso_elems(t)) << "the spare room is used in place";
    EXPECT_EQ(0, gso_tabadd(t, GS_MAXSIZE)) << "refused when full";
    // Adding zero or a negative count changes nothing but still reports success.
    EXPECT_EQ(1, gso_tabadd(t, 0));
    EXPECT_EQ(1, gso_tabadd(t, -1));
    EXPECT_EQ(capacity, t.size);
    EXPECT_EQ(1, gso_tabadd(t, 2));
    EXPECT_EQ(capacity + 2, t.size);
    EXPECT_GE(gso_arraycapacity(gso_elems(t)), capacity + 2);
    EXPECT_EQ(7, gso_tabelem(t, 0)->i);
    // Elements made by growth, in place or after a move, must all be NUL.
    for (int i = 1; i < t.size; i++) EXPECT_EQ(GS_NUL, gso_tabelem(t, i)->type) << i;
    gso_free(t);
}

TEST_F(GsValues, ElementsRegainedAfterAShrinkAreNul)
{
    // Shrinks within the spare room keep the block; what comes back is new.
    gsObj t = MakeTab({"a", "b", "c", "d", "e", "f", "g", "h"});
    // The shrink releases d through h, so the two appended elements must be new NULs and not the
    // old strings. After the delete the size is 4, so the insert at 4 appends.
    EXPECT_EQ(1, gso_tabresize(t, 3));
    EXPECT_EQ(1, gso_tabadd(t, 2));
    EXPECT_EQ("[a,b,c,NUL,NUL]", GsPrinted(t));
    EXPECT_EQ(1, gso_tabdel(t, 0, 1));
    EXPECT_EQ(1, gso_tabins(t, 4, 2));
    EXPECT_EQ("[b,c,NUL,NUL,NUL,NUL]", GsPrinted(t));
    gso_free(t);   // the fixture checks that every string was released once
}

TEST_F(GsValues, ContractViolationsAssertAndLeaveTheValue)
{
    // All five calls run inside the initializer, so box k belongs to case k. Each returns 0 and
    // leaves t and i unchanged.
    gsObj t = MakeTab({1, 2});
    gsObj i = gso_int(7);
    const struct { const char *what; int result; const char *expr; } cases[] = {
        {"del at size", gso_tabdel(t, 2, 1), "0<=pos && pos<a.size"},
        {"del before 0", gso_tabdel(t, -1, 1), "0<=pos && pos<a.size"},
        {"ins past size", gso_tabins(t, 3, 1), "0<=pos && pos<=a.size"},
        {"resize an int", gso_tabresize(i, 3), "a.type==GS_TAB"},
        {"add to an int", gso_tabadd(i, 1), "a.type==GS_TAB"},
    };
    ASSERT_EQ(5, Asserts());
    for (size_t k = 0; k < 5; k++) {
        EXPECT_EQ(0, cases[k].result) << cases[k].what;
        EXPECT_NE(std::string::npos, TestBoxesShown()[k].text.find(cases[k].expr)) << cases[k].what;
    }
    EXPECT_EQ("[1,2]", GsPrinted(t));
    EXPECT_EQ("7", GsPrinted(i));
    ForgetAsserts();
    gso_free(t);
}

#ifdef GS_CHECKED
// gso_reflive is true only for the start of a slot below the table's current size. One past the
// end, a misaligned pointer, a slot cut by a delete and an element of a freed table are all false,
// and no tracked range is left afterwards.
TEST_F(GsValues, CheckedBuildsKnowWhichElementsStillExist)
{
    gsObj t = MakeTab({1, 2, 3});
    gsObj *second = gso_tabelem(t, 1);
    EXPECT_TRUE(gso_reflive(second));
    EXPECT_FALSE(gso_reflive(gso_tabelem(t, 0) + 3)) << "one past the end";
    EXPECT_FALSE(gso_reflive((gsObj *)((char *)second + 1))) << "inside a slot";
    gso_tabdel(t, 0, 2);
    EXPECT_FALSE(gso_reflive(second)) << "past the end after a delete";
    gsObj *first = gso_tabelem(t, 0);
    gso_free(t);
    EXPECT_FALSE(gso_reflive(first)) << "element of a freed table";
    EXPECT_EQ(0, gs_slotranges());
}

TEST_F(GsValues, CheckedBuildsKnowElementsAppendedInTheSpareRoom)
{
    // Spare room past the size is not a slot until an append takes it in place at the same
    // address.
    gsObj t = MakeTab({1});
    ASSERT_EQ(1, gso_tabadd(t, 1));   // grows: spare room after the new element
    ASSERT_GT(gso_arraycapacity(gso_elems(t)), 2);
    gsObj *third = gso_tabelem(t, 2);
    EXPECT_FALSE(gso_reflive(third)) << "spare room is no slot";
    ASSERT_EQ(1, gso_tabadd(t, 1));
    EXPECT_EQ(third, gso_tabelem(t, 2));
    EXPECT_TRUE(gso_reflive(third)) << "appended in place";
    gso_free(t);
    EXPECT_EQ(0, gs_slotranges());
}
#endif

} // namespace
