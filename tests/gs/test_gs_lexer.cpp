// The gs lexer: tokens, literal values, string values, line counting.
#include <gtest/gtest.h>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>
#include "Gs/gslex.h"
#include "Gs/gsparse.h"
#include "Gs/gsparser.h"
#include "Debug/Debug.h"

namespace {

// One scanned token as Scan records it. `value` is a copy of yylval taken right after yylex
// returns, before the next call can replace it; for names and strings its text span points into
// the caller's buffer.
struct Token {
    std::string text;   // "TOK_IDD=abc", "TOK_INTVAL=5", "';'"
    int code;
    int line;           // scanner line after the token was read
    YYSTYPE value;
};

// Scans a whole text from a buffer that ends in the two NUL bytes the
// scanner needs. Token texts point into `buffer`, which the caller keeps.
std::vector<Token> Scan(std::vector<char> &buffer, const std::string &text)
{
    buffer.assign(text.begin(), text.end());
    // The scanner requires these two trailing zero bytes. Without them yy_scan_buffer refuses the
    // buffer, as BufferWithoutTwoFinalNulBytesIsRefused checks.
    buffer.push_back(0);
    buffer.push_back(0);
    std::vector<Token> tokens;
    // The size passed counts both NULs, so "ab" is scanned from a buffer of size 4.
    YY_BUFFER_STATE scan = yy_scan_buffer(buffer.data(), buffer.size());
    // A refused buffer yields no tokens, so ScanText gives "" for it.
    if (!scan) return tokens;
    gslex_setline(1);
    // yylex returns 0 at the end of the text, which ends the loop; every other code, TOK_ERROR
    // included, is recorded.
    while (int code = yylex()) {
        Token t;
        t.code = code;
        // Read after the whole token, so a string joined across line feeds reports the later line:
        // "\"a\"\n\n\"b\" c" gives 3 for the string.
        t.line = gslex_line();
        t.value = yylval;
        // Maps the scanner's code to its grammar symbol number and then to that symbol's name. For
        // example ';' gives "';'", and a character with no token gives "$undefined.".
        t.text = gsp_symname(gsp_symbol(code));
        if (code == TOK_INTVAL) t.text += "=" + std::to_string(yylval.ival);
        if (code == TOK_FLTVAL) {
            char number[32];
            // %g prints six significant digits, so 1e5 prints as 100000 and 2e-1 as 0.2. The cases
            // compare these printed texts.
            snprintf(number, sizeof number, "=%g", yylval.fval);
            t.text += number;
        }
        // The span is not NUL-terminated, so the text is built by length. For strings it is the
        // raw literal with its quotes, and adjacent literals stay as one span.
        if (code == TOK_IDD || code == TOK_STRVAL)
            t.text += "=" + std::string(yylval.text.m_text, yylval.text.m_len);
        tokens.push_back(t);
    }
    // Releases only the scanner's buffer state; the characters stay in the caller's vector.
    yy_delete_buffer(scan);
    return tokens;
}

// Joins the texts of all tokens with single spaces. A text of blanks or comments only gives "".
std::string ScanText(const std::string &text)
{
    // Lives until the joined string is built, since the token texts point into it.
    std::vector<char> buffer;
    std::string out;
    for (const Token &t : Scan(buffer, text)) out += (out.empty() ? "" : " ") + t.text;
    return out;
}

// Expects exactly one token. With none it returns a value-initialized Token, whose code matches no
// token kind.
Token ScanOne(std::vector<char> &buffer, const std::string &text)
{
    std::vector<Token> tokens = Scan(buffer, text);
    EXPECT_EQ(tokens.size(), 1u) << text;
    return tokens.empty() ? Token{} : tokens[0];
}

// Decodes one string literal's value with gslex_strval from the raw span, quotes included.
// Adjacent literals scanned as one token come back joined: "\"a\" \"b\"" gives "ab".
std::string StringValue(const std::string &literal)
{
    std::vector<char> buffer;
    Token t = ScanOne(buffer, literal);
    if (t.code != TOK_STRVAL) return "<not a string literal>";
    // Starts at -1 so the check below fails unless gslex_strval stores the length.
    int length = -1;
    char *value = gslex_strval(t.value.text.m_text, t.value.text.m_len, &length, __FILE__, __LINE__);
    std::string out(value, strlen(value));
    // The reported length must equal the C-string length, so the decoded value holds no NUL before
    // its end.
    EXPECT_EQ((int)out.size(), length) << literal;
    // The decoded value belongs to the caller and is released through Free with a source tag.
    Free(value, __FILE__, __LINE__, "StringValue");
    return out;
}

struct TextCase {
    const char *input;
    const char *expected;
};

// --- Every token kind -------------------------------------------------------------

TEST(GsLexerTokens, EachWrittenFormGivesItsSymbol)
{
    // Each input alone through ScanText. '@', '$' and '#' map to the undefined symbol, while a
    // backslash gives an error token; true and false come out as int values.
    const TextCase cases[] = {
        {"NUL", "TOK_NULVAL"}, {";", "';'"}, {",", "','"}, {"=", "'='"},
        {"+=", "TOK_ASGADD"}, {"-=", "TOK_ASGSUB"}, {"*=", "TOK_ASGMUL"}, {"/=", "TOK_ASGDIV"},
        {"%=", "TOK_ASGMOD"}, {"&=", "TOK_ASGAND"}, {"|=", "TOK_ASGOR"}, {"^=", "TOK_ASGXOR"},
        {">>=", "TOK_ASGSHR"}, {"<<=", "TOK_ASGSHL"}, {"++", "TOK_ASGINC"}, {"--", "TOK_ASGDEC"},
        {"||", "TOK_OROR"}, {"&&", "TOK_ANDAND"}, {"|", "'|'"}, {"^", "'^'"}, {"&", "'&'"},
        {"==", "TOK_CPE"}, {"!=", "TOK_CPNE"}, {"<", "'<'"}, {"<=", "TOK_CPLE"}, {">", "'>'"},
        {">=", "TOK_CPGE"}, {"<<", "TOK_SHL"}, {">>", "TOK_SHR"}, {"+", "'+'"}, {"-", "'-'"},
        {"*", "'*'"}, {"/", "'/'"}, {"%", "'%'"}, {"!", "'!'"}, {"~", "'~'"}, {"(", "'('"},
        {"{", "'{'"}, {"[", "'['"}, {"[[", "TOK_BRKL"}, {")", "')'"}, {"}", "'}'"}, {"]", "']'"},
        {"]]", "TOK_BRKR"}, {"?", "'?'"}, {":", "':'"}, {".", "'.'"},
        {"typeof", "TOK_TYPEOF"}, {"sizeof", "TOK_SIZEOF"}, {"int", "TOK_INT"},
        {"float", "TOK_FLT"}, {"str", "TOK_STR"}, {"tab", "TOK_TAB"}, {"ref", "TOK_REF"},
        {"if", "TOK_IF"}, {"else", "TOK_ELSE"}, {"do", "TOK_DO"}, {"while", "TOK_WHILE"},
        {"for", "TOK_FOR"}, {"break", "TOK_BREAK"}, {"continue", "TOK_CONTINUE"},
        {"return", "TOK_RETURN"}, {"goto", "TOK_GOTO"}, {"breakpoint", "TOK_BREAKPOINT"},
        {"stop", "TOK_STOP"}, {"#def", "TOK_DEFINE"}, {"#ifdef", "TOK_IFDEF"},
        {"#ifndef", "TOK_IFNDEF"}, {"#include", "TOK_INCLUDE"}, {"#abort", "TOK_ABORT"},
        {"#scope", "TOK_SCOPE"}, {"var", "TOK_VAR"}, {"func", "TOK_FUNC"},
        {"true", "TOK_INTVAL=1"}, {"false", "TOK_INTVAL=0"}, {"1.5", "TOK_FLTVAL=1.5"},
        {"name_1", "TOK_IDD=name_1"}, {"\"s\"", "TOK_STRVAL=\"s\""}, {"`s`", "TOK_STRVAL=`s`"},
        {"@", "$undefined."}, {"$", "$undefined."}, {"#", "$undefined."}, {"\\", "TOK_ERROR"},
    };
    for (const TextCase &c : cases) EXPECT_EQ(ScanText(c.input), c.expected) << "input: " << c.input;
}

// The terminals keep the numbers of the grammar's list: error texts name
// expected symbols in this order.
TEST(GsLexerTokens, SymbolNumbersFollowTheTerminalList)
{
    // Listed in terminal order. Entry i must map to symbol i + 3, because symbols 0 to 2 are "$",
    // "error" and "$undefined.", as checked below.
    const int codes[] = {
        TOK_ERROR, TOK_NULVAL, TOK_INTVAL, TOK_FLTVAL, TOK_STRVAL, TOK_IDD, ';', ',', '=',
        TOK_ASGADD, TOK_ASGSUB, TOK_ASGMUL, TOK_ASGDIV, TOK_ASGMOD, TOK_ASGAND, TOK_ASGOR,
        TOK_ASGXOR, TOK_ASGSHR, TOK_ASGSHL, TOK_ASGINC, TOK_ASGDEC, TOK_OROR, TOK_ANDAND,
        '|', '^', '&', TOK_CPE, TOK_CPNE, '<', TOK_CPLE, '>', TOK_CPGE, TOK_SHL, TOK_SHR,
        '+', '-', '*', '/', '%', '!', '~', TOK_NEG, '(', '{', '[', TOK_BRKL, ')', '}', ']',
        TOK_BRKR, '?', ':', '.', TOK_TYPEOF, TOK_SIZEOF, TOK_INT, TOK_FLT, TOK_STR, TOK_TAB,
        TOK_REF, TOK_IF, TOK_ELSE, TOK_DO, TOK_WHILE, TOK_FOR, TOK_BREAK, TOK_CONTINUE,
        TOK_RETURN, TOK_GOTO, TOK_BREAKPOINT, TOK_STOP, TOK_DEFINE, TOK_IFDEF, TOK_IFNDEF,
        TOK_INCLUDE, TOK_ABORT, TOK_SCOPE, TOK_VAR, TOK_FUNC,
    };
    // Stops the test before the loop can read past `codes` if this list and GSP_TERMINALS disagree
    // in length.
    ASSERT_EQ(sizeof codes / sizeof codes[0], (size_t)GSP_TERMINALS - 3);
    for (int i = 0; i < GSP_TERMINALS - 3; i++) EXPECT_EQ(gsp_symbol(codes[i]), i + 3) << i;
    EXPECT_STREQ(gsp_symname(0), "$");
    EXPECT_STREQ(gsp_symname(1), "error");
    EXPECT_STREQ(gsp_symname(2), "$undefined.");
    // TOK_NEG is entry 41 of `codes`, so its symbol is 41 + 3 = 44.
    EXPECT_STREQ(gsp_symname(44), "TOK_NEG");
    // One past the last terminal has no name.
    EXPECT_EQ(gsp_symname(GSP_TERMINALS), nullptr);
    // A character without a token of its own maps to symbol 2, the undefined one.
    EXPECT_EQ(gsp_symbol('@'), 2);
}

TEST(GsLexerTokens, LongestMatchAndRuleOrder)
{
    // Longest match decides where a token ends. "#define" reads as "#def" then the name "ine", and
    // "0x" without digits reads as 0 then the name x. ".5" gives '.' then 5, since a float needs
    // digits before its point. "'''" gives 39, the code of the quote character.
    const TextCase cases[] = {
        {"#define X 1", "TOK_DEFINE TOK_IDD=ine TOK_IDD=X TOK_INTVAL=1"},
        {"#scopex #abort1", "TOK_SCOPE TOK_IDD=x TOK_ABORT TOK_INTVAL=1"},
        {"# def", "$undefined. TOK_IDD=def"},
        {"float flt", "TOK_FLT TOK_IDD=flt"},
        {"NUL NULL null", "TOK_NULVAL TOK_IDD=NULL TOK_IDD=null"},
        {"format tabs If breakpoints", "TOK_IDD=format TOK_IDD=tabs TOK_IDD=If TOK_IDD=breakpoints"},
        {"'''", "TOK_INTVAL=39"},
        {"'\\n'", "TOK_ERROR TOK_ERROR TOK_IDD=n TOK_ERROR"},
        {"'a", "TOK_ERROR TOK_IDD=a"},
        {"0x", "TOK_INTVAL=0 TOK_IDD=x"},
        {"0b2", "TOK_INTVAL=0 TOK_IDD=b2"},
        {"1.5e 1e5 2e-1x", "TOK_FLTVAL=1.5 TOK_IDD=e TOK_FLTVAL=100000 TOK_FLTVAL=0.2 TOK_IDD=x"},
        {"1a 1_000", "TOK_INTVAL=1 TOK_IDD=a TOK_INTVAL=1 TOK_IDD=_000"},
        {".5 1.", "'.' TOK_INTVAL=5 TOK_INTVAL=1 '.'"},
        {"-1", "'-' TOK_INTVAL=1"},
        {"[[ ]] [ [ [[[", "TOK_BRKL TOK_BRKR '[' '[' TOK_BRKL '['"},
        {"<<= <<< >>=>", "TOK_ASGSHL TOK_SHL '<' TOK_ASGSHR '>'"},
        {"a+++b", "TOK_IDD=a TOK_ASGINC '+' TOK_IDD=b"},
        {"\"a\" /*c*/ \"b\"", "TOK_STRVAL=\"a\" TOK_STRVAL=\"b\""},
        {"\"a\" \n\t\"b\"", "TOK_STRVAL=\"a\" \n\t\"b\""},
        {"\"a\" `b`", "TOK_STRVAL=\"a\" TOK_STRVAL=`b`"},
        {"`a\"b` \"c`d\"", "TOK_STRVAL=`a\"b` TOK_STRVAL=\"c`d\""},
        {"\"a\rb\"", "TOK_ERROR TOK_IDD=a TOK_IDD=b TOK_ERROR"},
        {"\"abc", "TOK_ERROR TOK_IDD=abc"},
        {"\"a\\\"", "TOK_ERROR TOK_IDD=a TOK_ERROR TOK_ERROR"},
        {"\x01 \xe9 \x7f", "TOK_ERROR TOK_ERROR TOK_ERROR"},
    };
    for (const TextCase &c : cases) EXPECT_EQ(ScanText(c.input), c.expected) << "input: " << c.input;
}

// One-character tokens and plain numbers written without blanks between
// them end exactly where the next character cannot continue them.
TEST(GsLexerTokens, TokensWithoutBlanksEndWhereTheNextCharacterCannotContinueThem)
{
    // "<>><" splits as '<', TOK_SHR, '<' because ">>" is longer than '>'. "//4" runs as a comment
    // to the line feed, dropping the 4. "7+0x10" reads the hex 16.
    const TextCase cases[] = {
        {"x=y==z", "TOK_IDD=x '=' TOK_IDD=y TOK_CPE TOK_IDD=z"},
        {"a-b--c-=d", "TOK_IDD=a '-' TOK_IDD=b TOK_ASGDEC TOK_IDD=c TOK_ASGSUB TOK_IDD=d"},
        {"1/2/=3//4\n5/*6*/7", "TOK_INTVAL=1 '/' TOK_INTVAL=2 TOK_ASGDIV TOK_INTVAL=3 TOK_INTVAL=5 TOK_INTVAL=7"},
        {"!a!=b!", "'!' TOK_IDD=a TOK_CPNE TOK_IDD=b '!'"},
        {"&|^&&||^=", "'&' '|' '^' TOK_ANDAND TOK_OROR TOK_ASGXOR"},
        {"<>><", "'<' TOK_SHR '<'"},
        {"a*=b**c%=d%%e", "TOK_IDD=a TOK_ASGMUL TOK_IDD=b '*' '*' TOK_IDD=c TOK_ASGMOD TOK_IDD=d '%' '%' TOK_IDD=e"},
        {"[=]", "'[' '=' ']'"},
        {"(1,2);{3}:4?5.6~@$", "'(' TOK_INTVAL=1 ',' TOK_INTVAL=2 ')' ';' '{' TOK_INTVAL=3 '}' ':' TOK_INTVAL=4 '?' "
                              "TOK_FLTVAL=5.6 '~' $undefined. $undefined."},
        {"7+0x10-1e1*2.", "TOK_INTVAL=7 '+' TOK_INTVAL=16 '-' TOK_FLTVAL=10 '*' TOK_INTVAL=2 '.'"},
        {"#1 3'a'", "$undefined. TOK_INTVAL=1 TOK_INTVAL=3 TOK_INTVAL=97"},
        {"4294967297;", "TOK_INTVAL=1 ';'"},
        {"9\"s\"", "TOK_INTVAL=9 TOK_STRVAL=\"s\""},
    };
    for (const TextCase &c : cases) EXPECT_EQ(ScanText(c.input), c.expected) << "input: " << c.input;
}

// A name read before is taken again without a scan: every reading of a
// text gives the same tokens, keywords and near-keywords alike.
TEST(GsLexerTokens, NamesReadAgainGiveTheSameTokens)
{
    const TextCase cases[] = {
        {"ab ab ab", "TOK_IDD=ab TOK_IDD=ab TOK_IDD=ab"},
        {"if iff if iff", "TOK_IF TOK_IDD=iff TOK_IF TOK_IDD=iff"},
        {"true truex true", "TOK_INTVAL=1 TOK_IDD=truex TOK_INTVAL=1"},
        {"NUL NUL_ NUL", "TOK_NULVAL TOK_IDD=NUL_ TOK_NULVAL"},
        {"x1 x x1 x", "TOK_IDD=x1 TOK_IDD=x TOK_IDD=x1 TOK_IDD=x"},
        {"#def def #def", "TOK_DEFINE TOK_IDD=def TOK_DEFINE"},
        {"abcdefghijklmnopq abcdefghijklmnop abcdefghijklmno",
         "TOK_IDD=abcdefghijklmnopq TOK_IDD=abcdefghijklmnop TOK_IDD=abcdefghijklmno"},
    };
    // Two passes, so the second reading of every text takes names already stored by the first;
    // within one pass, repeated names do too.
    for (int pass = 0; pass < 2; pass++)
        for (const TextCase &c : cases) EXPECT_EQ(ScanText(c.input), c.expected) << "input: " << c.input;
}

TEST(GsLexerTokens, CommentsAndWhitespaceProduceNothing)
{
    const TextCase cases[] = {
        {" \t\v\f\r\n", ""},
        {"a // b \"c\n d", "TOK_IDD=a TOK_IDD=d"},
        {"a /* b\n c */ d", "TOK_IDD=a TOK_IDD=d"},
        {"/***/a/* ** **/b", "TOK_IDD=a TOK_IDD=b"},
        {"/**/", ""},
        {"a /* never closed *", "TOK_IDD=a"},
        {"a /* never closed", "TOK_IDD=a"},
        {"/* a */ */", "'*' '/'"},
        {"//", ""},
    };
    for (const TextCase &c : cases) EXPECT_EQ(ScanText(c.input), c.expected) << "input: " << c.input;
}

// --- Literal values --------------------------------------------------------------------

TEST(GsLexerValues, IntegerLiterals)
{
    // Hex and binary literals fill 32 bits and read as signed int, so 0xffffffff is -1. A
    // character literal's byte is signed: '\xff' is -1 and '\x80' is -128. A backslash inside
    // quotes is taken as itself, giving 92.
    const struct {
        const char *input;
        int value;
    } cases[] = {
        {"0", 0}, {"007", 7}, {"2147483647", 2147483647}, {"0x1F", 31}, {"0XaB", 171},
        {"0xffffffff", -1}, {"0x80000000", (int)0x80000000u}, {"0b101", 5}, {"0B1", 1},
        {"0b11111111111111111111111111111111", -1}, {"'A'", 65}, {"'\\'", 92},
        {"'\xff'", -1}, {"'\x80'", -128}, {"' '", 32},
    };
    for (const auto &c : cases) {
        std::vector<char> buffer;
        Token t = ScanOne(buffer, c.input);
        EXPECT_EQ(t.code, TOK_INTVAL) << c.input;
        EXPECT_EQ(t.value.ival, c.value) << c.input;
    }
}

TEST(GsLexerValues, FloatLiteralsAreRoundedFromDouble)
{
    // Each literal is read as a double, then rounded to float, so 0.1 must equal (float)0.1
    // exactly; EXPECT_EQ compares the floats with no tolerance.
    const struct {
        const char *input;
        float value;
    } cases[] = {
        {"1.5", 1.5f}, {"0.1", (float)0.1}, {"1e5", 100000.0f}, {"2.5E-3", (float)2.5e-3},
        {"1.0e+2", 100.0f}, {"007.25", 7.25f}, {"3.14159265358979", (float)3.14159265358979},
        // Above FLT_MAX as doubles, yet nearer to FLT_MAX than to 2^128.
        {"3.4028235e38", FLT_MAX}, {"3.40282356e38", FLT_MAX},
    };
    for (const auto &c : cases) {
        std::vector<char> buffer;
        Token t = ScanOne(buffer, c.input);
        EXPECT_EQ(t.code, TOK_FLTVAL) << c.input;
        EXPECT_EQ(t.value.fval, c.value) << c.input;
    }
    // Past the midpoint between FLT_MAX and 2^128 the rounding gives infinity.
    for (const char *input : {"3.4028236e38", "1e39", "1e300"}) {
        std::vector<char> buffer;
        float value = ScanOne(buffer, input).value.fval;
        // The result must be positive infinity, not just a large finite value.
        EXPECT_TRUE(std::isinf(value) && value > 0) << input;
    }
}

TEST(GsLexerValues, StringLiteralValue)
{
    const TextCase cases[] = {
        {"\"a\\\"b\"", "a\"b"},
        {"\"a\\\\n\"", "a\\n"},
        {"\"C:\\Dir\"", "C:\\Dir"},
        {"\"ab\"\n\t\"cd\"", "abcd"},
        {"\"\\`\"", "\\`"},
        {"\"\\n\\r\\t\"", "\n\r\t"},
        {"\"\"", ""},
        {"\"a\" \"\" \"b\"", "ab"},
        {"\"a\\\\\" \"b\"", "a\\b"},
        {"\"x\\\"\"", "x\""},
        {"\"\\x\\'\"", "\\x\\'"},
        {"`a\\`b`", "a`b"},
        {"`say \"hi\"`", "say \"hi\""},
        {"`a\\\"`", "a\\\""},
        {"`p` `q`", "pq"},
        {"\"AppLaunch(`vex.exe`);DlgClose();\"", "AppLaunch(`vex.exe`);DlgClose();"},
    };
    for (const TextCase &c : cases) EXPECT_EQ(StringValue(c.input), c.expected) << "input: " << c.input;
}

// --- Lines and buffers ------------------------------------------------------------------

TEST(GsLexerLines, LineFeedsCountWhereverTheyStand)
{
    // A lone CR does not count as a line, and CRLF counts once. Line feeds inside comments and
    // between joined strings do count, and a trailing line feed after the last token is not seen
    // by it.
    const struct {
        const char *input;
        std::vector<int> lines;   // line after each token
    } cases[] = {
        {"a\nb\n\nc", {1, 2, 4}},
        {"a\r\nb", {1, 2}},
        {"a\rb", {1, 1}},
        {"/*\n\n*/a", {3}},
        {"// x\na", {2}},
        {"\"a\"\n\n\"b\" c", {3, 3}},
        {"\"a\" /*\n*/ \"b\"", {1, 2}},
        {"x /* open\n\n", {1}},
        {"\n (\n\n1\n", {2, 4}},
        {"1 /*\n*/ +\n\t2", {1, 2, 3}},
    };
    for (const auto &c : cases) {
        std::vector<char> buffer;
        std::vector<int> lines;
        for (const Token &t : Scan(buffer, c.input)) lines.push_back(t.line);
        EXPECT_EQ(lines, c.lines) << "input: " << c.input;
    }
}

TEST(GsLexerBuffer, TextEndsAtTheFinalNulBytes)
{
    // Built by hand: three characters of text followed by the two required NULs, size 5 in all.
    std::vector<char> buffer = {'a', ' ', 'b', 0, 0};
    YY_BUFFER_STATE scan = yy_scan_buffer(buffer.data(), buffer.size());
    ASSERT_NE(scan, nullptr);
    EXPECT_EQ(yylex(), TOK_IDD);
    EXPECT_EQ(yylex(), TOK_IDD);
    // Zero marks the end of the text at the first of the two final NULs.
    EXPECT_EQ(yylex(), 0);
    yy_delete_buffer(scan);
    // The scanner reads the text in place and leaves its bytes unchanged.
    EXPECT_EQ(std::string(buffer.data(), 3), "a b");   // read in place, left as it was
}

// A NUL byte inside the text (a file read whole may hold one) is only an
// unknown character.
TEST(GsLexerBuffer, NulInsideTheTextIsAnUnknownCharacter)
{
    // Between names the NUL is an error token. Inside a string literal it stays part of the token,
    // whose text is built by length, all five bytes.
    EXPECT_EQ(ScanText(std::string("a\0b", 3)), "TOK_IDD=a TOK_ERROR TOK_IDD=b");
    EXPECT_EQ(ScanText(std::string("\"a\0b\"", 5)), "TOK_STRVAL=" + std::string("\"a\0b\"", 5));
}

TEST(GsLexerBuffer, BufferWithoutTwoFinalNulBytesIsRefused)
{
    // A single final NUL is not enough, whether the size counts the whole vector or only its first
    // byte.
    std::vector<char> buffer = {'a', 'b', 0};
    EXPECT_EQ(yy_scan_buffer(buffer.data(), buffer.size()), nullptr);
    EXPECT_EQ(yy_scan_buffer(buffer.data(), 1), nullptr);
}

}  // namespace
