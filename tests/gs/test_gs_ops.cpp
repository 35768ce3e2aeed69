// gs instructions: results and errors of each opcode, one little
// hand-assembled function per case.
#include <climits>
#include "GsRuntimeTest.h"

namespace {

// String constants of every case function, by index.
enum {
    // Indices into kStrings, in the same order, so a new text goes at the same position in both
    // lists. S_ names are pushed as values, F_ names as formats for CastF.
    S_ABC, S_ABD, S_12ABC, S_X, S_2_5, S_010, S_0X1F, S_HIGHBYTE,
    F_03I, F_S, F_N, F_TWO, F_PCT, F_52F, F_X, F_WIDE, F_C, S_FF
};
// Passed to RunCode as every case function's string constants; Str(k) pushes entry k. The single
// 0xff byte lets GetiIsSigned show that GETI reads bytes as signed, giving -1.
const std::vector<const char *> kStrings = {
    "abc", "abd", "12abc", "x", "2.5", "010", "0x1F", "\xff",
    "%03i", "%s", "%n", "%i %i", "%%%i", "%5.2f", "%x", "%1000i", "%c", "ff"
};

struct OpCase {
    // Becomes the test name through CaseName, so it must be unique within its table and use only
    // letters, digits and underscores.
    const char *name;
    std::vector<gsInstr> code;   // RET 1 is appended
    const char *result;          // printed form of the function's result
    const char *reports;         // errors reported, in order
    // Local slots in the frame. Cases that push Loc(0) pass 1, and PushLocOutsideTheFrame sees
    // this count as UNKNOWNLOC's second number.
    int locals;
    // JmpOutsideTheCode and StopIsNotReported set it because they end with a code but no report.
    int ret;                     // -1: the last report's code, GS_OK without reports
};

// The defaults give the common case: no reports, no locals, and a return code derived from the
// reports.
OpCase C(const char *name, std::vector<gsInstr> code, const char *result, const char *reports = "",
         int locals = 0, int ret = -1)
{
    return OpCase{name, code, result, reports, locals, ret};
}

gsInstr Int(int v) { return I(GSOP_PUSHINT, v); }
// The operand carries the float's bit pattern, as FloatBits produces it.
gsInstr Flt(float f) { return I(GSOP_PUSHFLT, FloatBits(f)); }
gsInstr Str(int k) { return I(GSOP_PUSHSTR, k); }
gsInstr Op(int opcode, int operand = 0) { return I(opcode, operand); }
// Pushes a reference to local k, not its value, so GET or SET must follow. k must be below the
// case's locals.
gsInstr Loc(int k) { return I(GSOP_PUSHLOC, k); }
// A string without buffer: (str) of an empty table.
std::vector<gsInstr> NoText() { return {I(GSOP_PUSHTAB, 0), I(GSOP_CAST, GS_STR)}; }

// Joins instruction lists in order, so pieces such as NoText() can sit next to single
// instructions.
std::vector<gsInstr> Cat(std::initializer_list<std::vector<gsInstr>> parts)
{
    std::vector<gsInstr> all;
    for (const auto &p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

// Local 0 := the value the code pushes; then the rest.
std::vector<gsInstr> Local0(std::vector<gsInstr> value, std::vector<gsInstr> rest)
{
    // Loc(0) comes first so that SET finds the reference under the value. Callers must pass locals
    // of at least 1.
    return Cat({{Loc(0)}, value, {Op(GSOP_SET)}, rest});
}

// Adds one global before each case, so global index 0 is valid and holds an int.
class GsOps : public GsVmTest, public testing::WithParamInterface<OpCase> {
protected:
    void SetUp() override
    {
        GsVmTest::SetUp();
        int g = m_env->AddVar("g");   // global 0
        // PushGlb, Var and TypeOf read this 42 (type 1) back.
        m_env->m_var[g]->m_obj = gso_int(42);
    }
};

// RET 1 is appended, so whatever is on top of the stack after the last instruction becomes the
// result.
TEST_P(GsOps, ResultAndReports)
{
    const OpCase &c = GetParam();
    std::vector<gsInstr> code = c.code;
    code.push_back(Op(GSOP_RET, 1));
    // A marker value: if RunCode never stores a code, the comparison below fails.
    int ret = -99;
    std::string result = RunCode(code, &ret, kStrings, c.locals);
    EXPECT_EQ(c.result, result);
    // Reports come as NAME(a,b) joined by spaces in the order raised. For example, ADD on an empty
    // stack gives two STACKUNDERFLOW(0,0) and then BADARGTYPE(0,0).
    EXPECT_EQ(c.reports, GsReportList());
    // Without an explicit ret, a run with no reports must return GS_OK, and otherwise the last
    // report's code. AddUnderflow must therefore return BADARGTYPE's code.
    int expected = c.ret != -1 ? c.ret : GsReports().empty() ? GS_OK : GsReports().back().code;
    EXPECT_EQ(expected, ret) << gs_nameerr(ret);
}

// Names each instantiated test after its case instead of an index.
std::string CaseName(const testing::TestParamInfo<OpCase> &info) { return info.param.name; }

// --- Arithmetic ------------------------------------------------------------------------------

const OpCase kArith[] = {
    C("AddInt", {Int(2), Int(3), Op(GSOP_ADD)}, "5"),
    C("AddIntWraps", {Int(INT_MAX), Int(1), Op(GSOP_ADD)}, "-2147483648"),
    C("AddFlt", {Flt(1.5f), Flt(2.25f), Op(GSOP_ADD)}, "3.750000"),
    C("AddStr", {Str(S_ABC), Str(S_ABD), Op(GSOP_ADD)}, "abcabd"),
    C("AddStrToNoText", Cat({NoText(), {Str(S_X), Op(GSOP_ADD)}}), "x"),
    C("AddTwoNoTexts", Cat({NoText(), NoText(), {Op(GSOP_ADD)}}), "NULL"),
    C("AddStrInt", {Str(S_X), Int(1), Op(GSOP_ADD)}, "NUL", "BADARGTYPE(3,1)"),
    C("AddIntFlt", {Int(1), Flt(1.0f), Op(GSOP_ADD)}, "NUL", "BADARGTYPE(1,2)"),
    C("AddNuls", {Op(GSOP_PUSHNUL), Op(GSOP_PUSHNUL), Op(GSOP_ADD)}, "NUL", "BADARGTYPE(0,0)"),
    C("AddUnderflow", {Op(GSOP_ADD)}, "NUL", "STACKUNDERFLOW(0,0) STACKUNDERFLOW(0,0) BADARGTYPE(0,0)"),
    C("SubInt", {Int(2), Int(5), Op(GSOP_SUB)}, "-3"),
    C("SubIntWraps", {Int(INT_MIN), Int(1), Op(GSOP_SUB)}, "2147483647"),
    C("SubFlt", {Flt(1.0f), Flt(0.25f), Op(GSOP_SUB)}, "0.750000"),
    C("SubStr", {Str(S_ABC), Str(S_ABC), Op(GSOP_SUB)}, "NUL", "BADARGTYPE(3,3)"),
    C("MulInt", {Int(6), Int(-7), Op(GSOP_MUL)}, "-42"),
    C("MulIntWraps", {Int(65536), Int(65536), Op(GSOP_MUL)}, "0"),
    C("MulFlt", {Flt(1.5f), Flt(3.0f), Op(GSOP_MUL)}, "4.500000"),
    C("DivInt", {Int(7), Int(2), Op(GSOP_DIV)}, "3"),
    C("DivIntTruncatesTowardZero", {Int(-7), Int(2), Op(GSOP_DIV)}, "-3"),
    C("DivIntMinByMinusOne", {Int(INT_MIN), Int(-1), Op(GSOP_DIV)}, "-2147483648"),
    C("DivIntByZero", {Int(1), Int(0), Op(GSOP_DIV)}, "NUL", "DIVIDEBYZERO(0,0)"),
    C("DivFlt", {Flt(7.0f), Flt(2.0f), Op(GSOP_DIV)}, "3.500000"),
    C("DivFltByZero", {Flt(1.0f), Flt(0.0f), Op(GSOP_DIV)}, "NUL", "DIVIDEBYZERO(0,0)"),
    C("ModIntTakesTheDividendsSign", {Int(-7), Int(2), Op(GSOP_MOD)}, "-1"),
    C("ModIntNegativeDivisor", {Int(7), Int(-2), Op(GSOP_MOD)}, "1"),
    C("ModIntMinByMinusOne", {Int(INT_MIN), Int(-1), Op(GSOP_MOD)}, "0"),
    C("ModIntByZero", {Int(1), Int(0), Op(GSOP_MOD)}, "NUL", "DIVIDEBYZERO(0,0)"),
    C("ModFlt", {Flt(7.5f), Flt(2.0f), Op(GSOP_MOD)}, "1.500000"),
    C("ModFltByZero", {Flt(1.0f), Flt(0.0f), Op(GSOP_MOD)}, "NUL", "DIVIDEBYZERO(0,0)"),
    C("SgnInt", {Int(5), Op(GSOP_SGN)}, "-5"),
    C("SgnIntMinWraps", {Int(INT_MIN), Op(GSOP_SGN)}, "-2147483648"),
    C("SgnFlt", {Flt(1.5f), Op(GSOP_SGN)}, "-1.500000"),
    C("SgnStr", {Str(S_X), Op(GSOP_SGN)}, "NUL", "BADARGTYPE(3,0)"),
    C("IncIntWraps", {Int(INT_MAX), Op(GSOP_INC)}, "-2147483648"),
    C("IncFlt", {Flt(1.5f), Op(GSOP_INC)}, "2.500000"),
    C("DecInt", {Int(0), Op(GSOP_DEC)}, "-1"),
    C("DecFlt", {Flt(1.5f), Op(GSOP_DEC)}, "0.500000"),
    C("IncStr", {Str(S_X), Op(GSOP_INC)}, "NUL", "BADARGTYPE(3,0)"),
    C("Inv", {Int(0), Op(GSOP_INV)}, "-1"),
    C("InvFlt", {Flt(1.0f), Op(GSOP_INV)}, "NUL", "BADARGTYPE(2,0)"),
    C("And", {Int(12), Int(10), Op(GSOP_AND)}, "8"),
    C("Or", {Int(12), Int(10), Op(GSOP_OR)}, "14"),
    C("Xor", {Int(12), Int(10), Op(GSOP_XOR)}, "6"),
    C("XorFlt", {Flt(1.0f), Flt(2.0f), Op(GSOP_XOR)}, "NUL", "BADARGTYPE(2,2)"),
    C("ShlUsesTheLowFiveBits", {Int(1), Int(33), Op(GSOP_SHL)}, "2"),
    C("ShlIntoTheSignBit", {Int(-1), Int(31), Op(GSOP_SHL)}, "-2147483648"),
    C("ShrCopiesTheSign", {Int(-8), Int(1), Op(GSOP_SHR)}, "-4"),
    C("ShrUsesTheLowFiveBits", {Int(256), Int(36), Op(GSOP_SHR)}, "16"),
};
// Ints wrap as 32-bit values: INT_MAX + 1 gives INT_MIN and 65536 * 65536 gives 0. INT_MIN / -1
// stays INT_MIN and % -1 gives 0. Division truncates toward zero, and the remainder takes the
// dividend's sign (-7 % 2 = -1, 7 % -2 = 1). Mixed operand types give BADARGTYPE(left type, right
// type), and a unary one gives (type, 0). Shift counts use their low five bits: 33 becomes 1, so 1
// << 33 is 2. Strings only concatenate, and a textless string acts as empty.
INSTANTIATE_TEST_SUITE_P(Arith, GsOps, testing::ValuesIn(kArith), CaseName);

// --- Logic and comparison --------------------------------------------------------------

const OpCase kLogic[] = {
    C("NotZero", {Int(0), Op(GSOP_NOT)}, "1"),
    C("NotNonZero", {Int(5), Op(GSOP_NOT)}, "0"),
    C("NotFlt", {Flt(0.0f), Op(GSOP_NOT)}, "NUL", "BADARGTYPE(2,0)"),
    C("AndAndTrue", {Int(1), Int(2), Op(GSOP_ANDAND)}, "1"),
    C("AndAndFalse", {Int(1), Int(0), Op(GSOP_ANDAND)}, "0"),
    C("AndAndStr", {Int(1), Str(S_X), Op(GSOP_ANDAND)}, "NUL", "BADARGTYPE(1,3)"),
    C("OrOrFalse", {Int(0), Int(0), Op(GSOP_OROR)}, "0"),
    C("OrOrTrue", {Int(0), Int(3), Op(GSOP_OROR)}, "1"),
    C("OrOrLeftStr", {Str(S_X), Int(1), Op(GSOP_OROR)}, "NUL", "BADTYPE(1,3) BADARGTYPE(0,1)"),
    C("OrOrRightFlt", {Int(1), Flt(1.0f), Op(GSOP_OROR)}, "NUL", "BADTYPE(1,2) BADARGTYPE(1,0)"),
    C("OrOrUnderflow", {Op(GSOP_OROR)}, "NUL",
      "STACKUNDERFLOW(0,0) STACKUNDERFLOW(0,0) BADARGTYPE(0,0)"),
    C("CpeInt", {Int(1), Int(1), Op(GSOP_CPE)}, "1"),
    C("CpeStrEqual", {Str(S_ABC), Str(S_ABC), Op(GSOP_CPE)}, "1"),
    C("CpeStrDiffer", {Str(S_ABC), Str(S_ABD), Op(GSOP_CPE)}, "0"),
    C("CpeFlt", {Flt(1.5f), Flt(1.5f), Op(GSOP_CPE)}, "1"),
    C("CpeIntFlt", {Int(1), Flt(1.0f), Op(GSOP_CPE)}, "NUL", "BADARGTYPE(1,2)"),
    C("CpneStr", {Str(S_ABC), Str(S_ABD), Op(GSOP_CPNE)}, "1"),
    C("CpneNoTexts", Cat({NoText(), NoText(), {Op(GSOP_CPNE)}}), "0"),
    C("Cpl", {Int(1), Int(2), Op(GSOP_CPL)}, "1"),
    C("CplStr", {Str(S_ABC), Str(S_ABD), Op(GSOP_CPL)}, "NUL", "BADARGTYPE(3,3)"),
    C("Cple", {Int(2), Int(2), Op(GSOP_CPLE)}, "1"),
    C("CpgFlt", {Flt(1.5f), Flt(0.5f), Op(GSOP_CPG)}, "1"),
    C("Cpge", {Int(1), Int(2), Op(GSOP_CPGE)}, "0"),
    C("CpgeTabs", {I(GSOP_PUSHTAB, 0), I(GSOP_PUSHTAB, 0), Op(GSOP_CPGE)}, "NUL", "BADARGTYPE(4,4)"),
};
// NOT, ANDAND and OROR take ints and give 0 or 1. OROR first reports a non-int operand as
// BADTYPE(1, its type), then BADARGTYPE with that operand counted as 0. ANDAND reports only the
// BADARGTYPE. CPE and CPNE compare ints, floats and string contents, and two textless strings are
// equal. Ordering comparisons refuse strings and tables.
INSTANTIATE_TEST_SUITE_P(Logic, GsOps, testing::ValuesIn(kLogic), CaseName);

// --- Casts --------------------------------------------------------------------------------------

gsInstr Cast(int type) { return Op(GSOP_CAST, type); }
// The flag makes the cast take a format pushed after the value. For example, Int(7), Str(F_03I),
// CastF(GS_STR) gives 007.
gsInstr CastF(int type) { return Op(GSOP_CAST, type | GSOP_CASTFORMAT); }

// Strings convert by their leading number, with base prefixes: 12abc gives 12, 010 gives 8, 0x1F
// gives 31 and x gives 0. Float to int truncates toward zero (-2.7 gives -2), a too-large float is
// pinned at INT_MAX, and NaN gives 0. Tables become 0, 0.0 or a textless string, and nul stays
// nul. Casts to TAB, NUL or an unknown type give nul without a report.
const OpCase kCasts[] = {
    C("StrToIntReadsTheLeadingNumber", {Str(S_12ABC), Cast(GS_INT)}, "12"),
    C("StrToIntNothingRead", {Str(S_X), Cast(GS_INT)}, "0"),
    C("StrToIntOctal", {Str(S_010), Cast(GS_INT)}, "8"),
    C("StrToIntHex", {Str(S_0X1F), Cast(GS_INT)}, "31"),
    C("StrToFlt", {Str(S_2_5), Cast(GS_FLT)}, "2.500000"),
    C("NoTextToInt", Cat({NoText(), {Cast(GS_INT)}}), "0"),
    C("NoTextToFlt", Cat({NoText(), {Cast(GS_FLT)}}), "0.000000"),
    C("IntToStr", {Int(7), Cast(GS_STR)}, "7"),
    C("FltToStr", {Flt(1.5f), Cast(GS_STR)}, "1.500000"),
    C("FltToIntTruncates", {Flt(-2.7f), Cast(GS_INT)}, "-2"),
    C("HugeFltToIntIsPinned", {Flt(1e10f), Cast(GS_INT)}, "2147483647"),
    C("NanToInt", {I(GSOP_PUSHFLT, 0x7FC00000), Cast(GS_INT)}, "0"),
    C("IntToFlt", {Int(7), Cast(GS_FLT)}, "7.000000"),
    C("TabToInt", {I(GSOP_PUSHTAB, 0), Cast(GS_INT)}, "0"),
    C("TabToFlt", {I(GSOP_PUSHTAB, 0), Cast(GS_FLT)}, "0.000000"),
    C("TabToStrHasNoText", {I(GSOP_PUSHTAB, 0), Cast(GS_STR)}, "NULL"),
    C("NulStaysNul", {Op(GSOP_PUSHNUL), Cast(GS_INT)}, "NUL"),
    C("SameTypeCopies", {Str(S_ABC), Cast(GS_STR)}, "abc"),
    C("ToTabIsNul", {Int(7), Cast(GS_TAB)}, "NUL"),
    C("ToNulIsNul", {Int(7), Cast(GS_NUL)}, "NUL"),
    C("ToUnknownTypeIsNul", {Int(7), Cast(0x7F)}, "NUL"),
    C("FormatPadded", {Int(7), Str(F_03I), CastF(GS_STR)}, "007"),
    C("FormatPercentLiteral", {Int(5), Str(F_PCT), CastF(GS_STR)}, "%5"),
    C("FormatFloatWidth", {Flt(1.5f), Str(F_52F), CastF(GS_STR)}, " 1.50"),
    C("FormatChar", {Int(65), Str(F_C), CastF(GS_STR)}, "A"),
    C("FormatScanHex", {Str(S_FF), Str(F_X), CastF(GS_INT)}, "255"),
    C("FormatNulMeansDefault", {Int(7), Op(GSOP_PUSHNUL), CastF(GS_STR)}, "7"),
    C("FormatOfTheWrongKind", {Int(7), Str(F_S), CastF(GS_STR)}, "NUL", "BADARGTYPE(1,3)"),
    C("FormatThatWrites", {Int(7), Str(F_N), CastF(GS_STR)}, "NUL", "BADARGTYPE(1,3)"),
    C("FormatWithTwoConversions", {Int(7), Str(F_TWO), CastF(GS_STR)}, "NUL", "BADARGTYPE(1,3)"),
    C("FormatTooWide", {Int(7), Str(F_WIDE), CastF(GS_STR)}, "NUL", "BADARGTYPE(1,3)"),
    C("FormatIntForFloat", {Flt(1.0f), Str(F_03I), CastF(GS_STR)}, "NUL", "BADARGTYPE(2,3)"),
    C("ScanFormatOfTheWrongKind", {Str(S_ABC), Str(F_S), CastF(GS_FLT)}, "NUL", "BADARGTYPE(3,2)"),
};
// A format must hold exactly one conversion of the value's kind and a sane width. Otherwise the
// result is BADARGTYPE(source type, target type): %s, %n, two conversions or %1000i with an int
// give (1,3). Casting a string to int or float scans it with the format (%x on ff gives 255). A
// nul format prints as an unformatted cast.
INSTANTIATE_TEST_SUITE_P(Casts, GsOps, testing::ValuesIn(kCasts), CaseName);

// --- Slots, values, constants ------------------------------------------------------------

const OpCase kSlots[] = {
    C("SetAndGetLocal", Local0({Int(5)}, {Loc(0), Op(GSOP_GET)}), "5", "", 1),
    C("SetNulKeepsTheValue", Local0({Int(5)}, Local0({Op(GSOP_PUSHNUL)}, {Loc(0), Op(GSOP_GET)})), "5", "", 1),
    C("SetOtherTypeIsRefused", Local0({Int(5)}, Local0({Str(S_X)}, {})), "NUL", "BADTYPE(1,3)", 1),
    C("SetThroughNonRef", {Int(1), Int(2), Op(GSOP_SET), Int(3)}, "NUL", "BADTYPE(5,1)"),
    C("SetUnderflow", {Op(GSOP_SET)}, "NUL", "STACKUNDERFLOW(0,0) STACKUNDERFLOW(0,0)"),
    C("GetNonRef", {Int(3), Op(GSOP_GET)}, "NUL", "BADTYPE(5,1)"),
    C("PushLocOutsideTheFrame", {Loc(3)}, "NUL", "UNKNOWNLOC(3,1)", 1),
    C("PushLocNegative", {Loc(-1)}, "NUL", "UNKNOWNLOC(-1,0)"),
    C("PushGlb", {I(GSOP_PUSHGLB, 0), Op(GSOP_GET)}, "42"),
    C("PushGlbUnknown", {I(GSOP_PUSHGLB, 9)}, "NUL", "UNKNOWNGLB(9,0)"),
    C("Var", {Int(0), Op(GSOP_VAR), Op(GSOP_GET)}, "42"),
    C("VarUnknown", {Int(5), Op(GSOP_VAR)}, "NUL", "UNKNOWNGLB(5,0)"),
    C("VarOfStr", {Str(S_X), Op(GSOP_VAR)}, "NUL", "BADTYPE(1,3)"),
    C("TypeOf", {I(GSOP_PUSHGLB, 0), Op(GSOP_TYPEOF)}, "1"),
    C("TypeOfNonRef", {Int(1), Op(GSOP_TYPEOF)}, "NUL", "BADTYPE(5,1)"),
    C("SizeOfStrCountsTheTerminator", Local0({Str(S_ABC)}, {Loc(0), Op(GSOP_SIZEOF)}), "4", "", 1),
    C("SizeOfTab", Local0({Int(3), Op(GSOP_NEW, GS_TAB)}, {Loc(0), Op(GSOP_SIZEOF)}), "3", "", 1),
    C("SizeOfInt", {I(GSOP_PUSHGLB, 0), Op(GSOP_SIZEOF)}, "0"),
    C("GetiFirstByte", Local0({Str(S_ABC)}, {Loc(0), Int(0), Op(GSOP_GETI)}), "97", "", 1),
    C("GetiTerminator", Local0({Str(S_ABC)}, {Loc(0), Int(3), Op(GSOP_GETI)}), "0", "", 1),
    C("GetiIsSigned", Local0({Str(S_HIGHBYTE)}, {Loc(0), Int(0), Op(GSOP_GETI)}), "-1", "", 1),
    C("GetiPastTheEnd", Local0({Str(S_ABC)}, {Loc(0), Int(4), Op(GSOP_GETI)}), "NUL", "OUTBOUND(4,4)", 1),
    C("GetiNegative", Local0({Str(S_ABC)}, {Loc(0), Int(-1), Op(GSOP_GETI)}), "NUL", "OUTBOUND(-1,4)", 1),
    C("GetiOfNoText", Local0(NoText(), {Loc(0), Int(0), Op(GSOP_GETI)}), "NUL", "OUTBOUND(0,0)", 1),
    C("GetiOfInt", {I(GSOP_PUSHGLB, 0), Int(0), Op(GSOP_GETI)}, "NUL", "BADREFTYPE(3,1)"),
    C("SetiKeepsTheLowByte", Local0({Str(S_ABC)}, {Loc(0), Int(1), Int(0x158), Op(GSOP_SETI), Loc(0), Op(GSOP_GET)}),
      "aXc", "", 1),
    C("SetiMayOverwriteTheTerminator",
      Local0({Str(S_ABC)}, {Loc(0), Int(3), Int('Z'), Op(GSOP_SETI), Loc(0), Op(GSOP_GET)}), "abcZ", "", 1),
    C("SetiPastTheEnd", Local0({Str(S_ABC)}, {Loc(0), Int(4), Int('Z'), Op(GSOP_SETI)}), "NUL", "OUTBOUND(4,4)", 1),
    C("SetiWithStrIndex", Local0({Str(S_ABC)}, {Loc(0), Str(S_X), Int('Z'), Op(GSOP_SETI)}), "NUL", "BADTYPE(1,3)", 1),
    C("IdxAndGet", Local0({Int(1), Int(2), Int(3), I(GSOP_PUSHTAB, 3)}, {Loc(0), Int(1), Op(GSOP_IDX), Op(GSOP_GET)}),
      "2", "", 1),
    C("IdxAndSet",
      Local0({Int(1), Int(2), Int(3), I(GSOP_PUSHTAB, 3)},
             {Loc(0), Int(1), Op(GSOP_IDX), Int(9), Op(GSOP_SET), Loc(0), Op(GSOP_GET)}),
      "[1,9,3]", "", 1),
    C("IdxPastTheEnd", Local0({Int(1), I(GSOP_PUSHTAB, 1)}, {Loc(0), Int(1), Op(GSOP_IDX)}), "NUL", "OUTBOUND(1,1)", 1),
    C("IdxOfStr", Local0({Str(S_ABC)}, {Loc(0), Int(0), Op(GSOP_IDX)}), "NUL", "BADREFTYPE(4,3)", 1),
    C("NewInt", {Op(GSOP_NEW, GS_INT)}, "0"),
    C("NewFlt", {Op(GSOP_NEW, GS_FLT)}, "0.000000"),
    C("NewTab", {Int(3), Op(GSOP_NEW, GS_TAB)}, "[NUL,NUL,NUL]"),
    C("NewStr", {Int(2), Op(GSOP_NEW, GS_STR), Op(GSOP_POP), Int(1)}, "1"),
    C("NewStrOfZero", {Int(0), Op(GSOP_NEW, GS_STR)}, "NULL"),
    C("NewNul", {Op(GSOP_NEW, GS_NUL)}, "NUL"),
    C("NewRef", {Op(GSOP_NEW, GS_REF)}, "NUL"),
    C("NewUnknownType", {Op(GSOP_NEW, 9)}, "NUL"),
    C("NewTabTooLarge", {Int(70000), Op(GSOP_NEW, GS_TAB)}, "NUL", "OUTBOUND(70000,65535)"),
    C("NewStrTooLarge", {Int(65536), Op(GSOP_NEW, GS_STR)}, "NUL", "OUTBOUND(65536,65535)"),
    C("NewWithStrSize", {Str(S_X), Op(GSOP_NEW, GS_TAB)}, "NUL", "BADTYPE(1,3)"),
    C("PushTabKeepsTheOrder", {Int(1), Int(2), Int(3), I(GSOP_PUSHTAB, 3)}, "[1,2,3]"),
    C("PushTabMovesStrings", {Str(S_ABC), Str(S_X), I(GSOP_PUSHTAB, 2)}, "[abc,x]"),
    C("PushTabEmpty", {I(GSOP_PUSHTAB, 0)}, "[]"),
    C("PushTabUnderflowReportsOnce", {Int(1), I(GSOP_PUSHTAB, 3)}, "NUL", "STACKUNDERFLOW(0,0)"),
    C("PushTabTooLarge", {I(GSOP_PUSHTAB, 70000)}, "NUL", "OUTBOUND(70000,65535)"),
    C("Pop", {Int(1), Int(2), Op(GSOP_POP)}, "1"),
    C("PopEmpty", {Op(GSOP_POP)}, "NUL", "STACKUNDERFLOW(0,0)"),
    C("PushNul", {Op(GSOP_PUSHNUL)}, "NUL"),
    C("PushFlt", {Flt(-0.5f)}, "-0.500000"),
    C("PushStr", {Str(S_ABC)}, "abc"),
};
// SET needs a reference under the value. It ignores nul and refuses another type with BADTYPE(held
// type, given type). SIZEOF counts a string's terminator (abc gives 4). GETI and SETI reach
// indices 0 to size-1, and SETI keeps the low byte (0x158 becomes X). NEW of size 0 gives a
// textless string, and sizes above 65535 are OUTBOUND. PUSHTAB keeps push order. A reported error
// ends the run with NUL, so SetThroughNonRef's later Int(3) is never returned.
INSTANTIATE_TEST_SUITE_P(Slots, GsOps, testing::ValuesIn(kSlots), CaseName);

// --- Flow ----------------------------------------------------------------------------------------

const OpCase kFlow[] = {
    C("Nop", {Op(GSOP_NOP), Int(1)}, "1"),
    C("Jmp", {Int(1), Op(GSOP_JMP, 3), Int(2)}, "1"),
    C("JzOnZeroJumps", {Int(0), Op(GSOP_JZ, 4), Int(5), Op(GSOP_RET, 1), Int(6)}, "6"),
    C("JzOnNonZeroGoesOn", {Int(1), Op(GSOP_JZ, 4), Int(5), Op(GSOP_RET, 1), Int(6)}, "5"),
    C("JnzOnNonZeroJumps", {Int(-1), Op(GSOP_JNZ, 4), Int(5), Op(GSOP_RET, 1), Int(6)}, "6"),
    C("JnzOnZeroGoesOn", {Int(0), Op(GSOP_JNZ, 4), Int(5), Op(GSOP_RET, 1), Int(6)}, "5"),
    C("JzOnStrDoesNotJump", {Str(S_X), Op(GSOP_JZ, 3), Op(GSOP_STOP)}, "NUL", "BADTYPE(1,3)"),
    C("JmpOutsideTheCode", {Op(GSOP_JMP, 99)}, "NUL", "", 0, UNKNOWN),
    C("RetWithoutValue", {Int(1), Op(GSOP_RET, 0)}, "NUL"),
    C("StopIsNotReported", {Op(GSOP_STOP), Int(1)}, "NUL", "", 0, STOPPED),
    C("BreakpointIsIgnored", {Op(GSOP_BREAKPOINT), Int(1)}, "1"),
    C("UnknownOpcode", {I(99, 5)}, "NUL", "UNKNOWNOP(99,0)"),
    C("NegativeOpcode", {I(-3)}, "NUL", "UNKNOWNOP(-3,0)"),
};
// Jump operands are instruction indices: JZ 4 lands on Int(6), the fifth instruction. JZ on a
// string reports BADTYPE and does not jump. A jump past the code returns UNKNOWN without a report.
// STOP returns STOPPED without a report, and RET 0 gives NUL.
INSTANTIATE_TEST_SUITE_P(Flow, GsOps, testing::ValuesIn(kFlow), CaseName);

} // namespace
