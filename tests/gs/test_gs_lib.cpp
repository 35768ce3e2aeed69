// The standard library: results (printed with print) and argument errors.
#include "GsTestFixture.h"

// One script snippet and the exact log text it must leave.
struct LibCase {
    const char *snippet;   // prints the results
    // Compared with the whole log, so any extra output, an error report included, fails the case.
    const char *printed;
};

// Each LibCase in the suites below becomes one run of the Prints test, using the fixture's vm and
// log.
class GsLib : public GsFixture, public ::testing::WithParamInterface<LibCase> {};

TEST_P(GsLib, Prints)
{
    const LibCase &c = GetParam();
    // On failure the log is streamed out, since it holds the error report.
    EXPECT_EQ(GS_OK, gs_dostring(vm, c.snippet)) << LogText();
    EXPECT_EQ(c.printed, LogText()) << c.snippet;
    // The snippet must end with the VM's value stack empty.
    EXPECT_EQ(0, vm->m_sp);
}

// print joins its arguments without separators. Tables print as [..] and floats with six decimals.
// The nul value prints as NUL and a string without text (str(0)) as NULL.
INSTANTIATE_TEST_SUITE_P(Output, GsLib, ::testing::Values(
    LibCase{"print(1, `a`, {2});", "1a[2]"},
    LibCase{"println(); println(1.5, NUL, str(0));", "\n1.500000NULNULL\n"}));

// Unknown, empty and textless names give -1, so the numbers run together: 0, -1, -1, -1 prints as
// 0-1-1-1. Ids out of range give a name without text, which strnull shows as 1.
INSTANTIATE_TEST_SUITE_P(Ids, GsLib, ::testing::Values(
    LibCase{"print(gs_gid(`GSL_DEFAULT`), gs_gid(`none`), gs_gid(``), gs_gid(str(0)));", "0-1-1-1"},
    LibCase{"print(gs_fid(`error`), gs_fid(`gs_srand`), gs_fid(`none`), gs_fid(``));", "026-1-1"},
    LibCase{"print(gs_gidname(0), gs_fidname(1), strnull(gs_gidname(-1)), strnull(gs_fidname(999)));",
            "GSL_DEFAULTprint11"}));

// Table functions take a reference, also through a ref variable. tabdel with count -1 or past the
// end removes the rest. tabins adds nul elements, and nothing for a negative count. A negative
// tabresize empties the table, and tabadd of 0 or less changes nothing.
INSTANTIATE_TEST_SUITE_P(Tables, GsLib, ::testing::Values(
    LibCase{"t = {1, 2, 3}; print(tabsize(&t)); tabadd(&t, 2); print(tabsize(&t), t);", "35[1,2,3,NUL,NUL]"},
    LibCase{"t = {`a`, `b`, `c`, `d`}; tabdel(&t, 1, 1); print(t); tabdel(&t, 0, -1); print(t);", "[a,c,d][]"},
    LibCase{"t = {1, 2, 3, 4}; tabdel(&t, 2, 10); print(t);", "[1,2]"},
    LibCase{"t = {1}; tabins(&t, 0, 2); tabins(&t, 3, 1); tabins(&t, 1, -1); print(t);", "[NUL,NUL,1,NUL]"},
    LibCase{"t = {{1}, 2}; tabresize(&t, 3); print(t); tabresize(&t, -1); print(t);", "[[1],2,NUL][]"},
    LibCase{"t = {1}; r = &t; tabadd(r, 1); print(t);", "[1,NUL]"},
    // Appends one at a time, then several that fill the spare room, none,
    // and a shrink whose regained elements come back nul.
    LibCase{"t = {}; for (i = 0; i < 5; i++) { tabadd(&t, 1); t[i] = i; } tabadd(&t, 3); tabadd(&t, 0);"
            " tabadd(&t, -2); print(t, sizeof(t)); tabadd(&t, 1); t[8] = `s`; tabresize(&t, 2); tabadd(&t, 2);"
            " print(t, sizeof(t));",
            "[0,1,2,3,4,NUL,NUL,NUL]8[0,1,NUL,NUL]4"}));

// strnull is true only for a string without text, while strempty is also true for ``. A search
// that finds nothing gives NUL. strupr and strlwr leave s as it was. strexplode keeps empty
// fields, and strimplode adds non-string and textless elements as empty text.
INSTANTIATE_TEST_SUITE_P(Strings, GsLib, ::testing::Values(
    LibCase{"n = str(0); print(strnull(n), strnull(``), strempty(n), strempty(``), strempty(`a`));", "10110"},
    LibCase{"print(strlen(`hello`), strlen(``), strlen(str(0)));", "50NUL"},
    LibCase{"print(strpos(`abcabc`, `c`), strpos(`abcabc`, `c`, 3), strpos(`abc`, `x`), strpos(`abc`, `a`, 3));",
            "25NULNUL"},
    LibCase{"print(strpos(`abc`, ``, 2), strpos(`abc`, `c`, -9), strpos(`abc`, `c`, 1, 2));", "222"},
    LibCase{"print(strchr(`a=b;c`, `=;`), strchr(`a=b;c`, `=;`, 2), strchr(`abc`, `x`), strchr(`abc`, `c`, -1));",
            "13NUL2"},
    LibCase{"s = `Abc1`; print(strupr(s), strlwr(s), s);", "ABC1abc1Abc1"},
    LibCase{"print(strsub(`hello`, 1, 3), strsub(`hello`, 1), strsub(`hello`, 1, 99), strsub(`hello`, 5), strsub(`hello`, -1));",
            "ellelloelloNULNUL"},
    LibCase{"print(`[`, strtrim(`  ab  `, ` `), `][`, strtrim(` `, ` `), `][`, strtrim(`    `, ` `), `]`, strtrim(str(0), ` `));",
            "[ab][ ][]NUL"},
    LibCase{"t = strexplode(`1;2;;3`, ';'); print(t, sizeof(t), strimplode(t, ';'));", "[1,2,,3]41;2;;3"},
    LibCase{"print(strexplode(`a,`, ','), strexplode(``, ','), strexplode(str(0), ','));", "[a,][]NUL"},
    LibCase{"print(`[`, strimplode({}, ','), `]`, strimplode({`a`, 1, str(0), `b`}, '-'), strimplode({`x`, `y`}, 0));",
            "[]a---bxy"},
    LibCase{"s = `ref`; print(strlen(&s), strupr(&s));", "3REF"},
    // Only the low byte goes in, but any separator other than 0 counts: 256
    // puts a NUL byte after the first element, where the text then ends.
    LibCase{"t = {`a`, `b`}; print(strimplode(t, 300), strlen(strimplode(t, 256)), strimplode(t, 0));", "a,b1ab"}));

// Equal seeds give equal gs_rand results, and ranges of 0 or 1.5 give 0. gs_time yields an int
// (typeof 1).
INSTANTIATE_TEST_SUITE_P(Random, GsLib, ::testing::Values(
    LibCase{"gs_srand(3); a = gs_rand(100); gs_srand(3); print(a == gs_rand(100), gs_rand(0), gs_rand(1.5));", "100"},
    LibCase{"ok = 1; for (i = 0; i < 500; i++) { f = gs_frand(1.0); if (f < 0.0 || f > 0.0999) ok = 0; } print(ok);", "1"},
    LibCase{"t = gs_time(); print(typeof(t));", "1"}));

// Errors raised by the argument checks and by refused sizes.
struct LibErrorCase {
    const char *snippet;
    int code;
    const char *desc;   // the GS_DESC line
};

// Same fixture as GsLib, but each snippet must fail with the given code.
class GsLibError : public GsFixture, public ::testing::WithParamInterface<LibErrorCase> {};

TEST_P(GsLibError, Reports)
{
    const LibErrorCase &c = GetParam();
    EXPECT_EQ(c.code, gs_dostring(vm, c.snippet));
    // The GS_DESC line only has to appear somewhere in the log.
    EXPECT_NE(std::string::npos, LogText().find(c.desc)) << LogText();
    // A failed snippet must still leave the stack empty.
    EXPECT_EQ(0, vm->m_sp);
}

// For BADTYPE the first number is the type needed and the second the type given (INT 1, FLT 2, STR
// 3, TAB 4, REF 5). For example, tabsize(t) passes a table where a reference is needed, giving 5,
// 4. A missing argument counts as nul: gs_gidname() gives 1, 0.
INSTANTIATE_TEST_SUITE_P(Checks, GsLibError, ::testing::Values(
    LibErrorCase{"error(`oops`);", USER, "GS_DESC:    0, 0, \"oops\"\n"},
    LibErrorCase{"t = {1}; tabsize(t);", BADTYPE, "GS_DESC:    5, 4, \"\"\n"},
    LibErrorCase{"t = 1; tabsize(&t);", BADTYPE, "GS_DESC:    4, 1, \"\"\n"},
    LibErrorCase{"t = {}; tabadd(&t, 1.0);", BADTYPE, "GS_DESC:    1, 2, \"\"\n"},
    LibErrorCase{"n = 1; tabadd(&n, 1);", BADTYPE, "GS_DESC:    4, 1, \"\"\n"},
    LibErrorCase{"strlen(1);", BADTYPE, "GS_DESC:    3, 1, \"\"\n"},
    LibErrorCase{"n = 1; strlen(&n);", BADTYPE, "GS_DESC:    3, 1, \"\"\n"},
    LibErrorCase{"strsub(`abc`, `1`);", BADTYPE, "GS_DESC:    1, 3, \"\"\n"},
    LibErrorCase{"strimplode(`a`, 1);", BADTYPE, "GS_DESC:    4, 3, \"\"\n"},
    LibErrorCase{"gs_rand();", UNKNOWNLOC, "GS_DESC:    0, 0, \"\"\n"},
    LibErrorCase{"gs_gidname();", BADTYPE, "GS_DESC:    1, 0, \"\"\n"}));

// OUTBOUND carries the requested index or size and the limit. Sizes stop at 65535, so 1 + 65535
// elements fails at 65536. Doubling `x` fifteen times gives 32768 bytes, and two of them joined
// with no separator need 65536.
INSTANTIATE_TEST_SUITE_P(Refused, GsLibError, ::testing::Values(
    LibErrorCase{"t = {1, 2}; tabdel(&t, 2, 1);", OUTBOUND, "GS_DESC:    2, 2, \"\"\n"},
    LibErrorCase{"t = {1, 2}; tabdel(&t, -1, 1);", OUTBOUND, "GS_DESC:    -1, 2, \"\"\n"},
    LibErrorCase{"t = {1, 2}; tabins(&t, 3, 1);", OUTBOUND, "GS_DESC:    3, 2, \"\"\n"},
    LibErrorCase{"t = {}; tabadd(&t, 70000);", OUTBOUND, "GS_DESC:    70000, 65535, \"\"\n"},
    LibErrorCase{"t = {}; tabadd(&t, 1); tabadd(&t, 65535);", OUTBOUND, "GS_DESC:    65536, 65535, \"\"\n"},
    LibErrorCase{"t = {}; tabresize(&t, 65536);", OUTBOUND, "GS_DESC:    65536, 65535, \"\"\n"},
    LibErrorCase{"s = `x`; for (i = 0; i < 15; i++) s = s + s; t = {s, s}; strimplode(t, 0);",
                 OUTBOUND, "GS_DESC:    65536, 65535, \"\"\n"}));
