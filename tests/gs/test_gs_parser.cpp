// The gs grammar and syntax tree: tree shapes, error texts and lines, deep
// and long inputs, and that nothing built by a parse outlives it.
#include <gtest/gtest.h>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>
#include "Gs/gsasm.h"
#include "Gs/gslex.h"
#include "Gs/gsnode.h"
#include "Gs/gsparse.h"
#include "Debug/Debug.h"
#include "TestSupport.h"

namespace {

// --- Printing a tree ------------------------------------------------------------------
//
// A compact text of a tree: a plain name location prints as its name, a
// literal as its value ("nul", 5, 1.5f, "s", {1, 2}), any other node as its
// type without "NODE_", its selector (opcode, type or number), its string,
// and its children in parentheses ("-" for an empty slot). A list of more
// than one node prints as [a; b; c].

std::string PrintChain(const gsNode *node);
std::string PrintNode(const gsNode *n);

std::string Quoted(const char *text)
{
    return std::string("\"") + text + "\"";
}

// Names of the opcodes and value types that the grammar puts into m_op.
std::string OpName(int op)
{
    const struct {
        int op;
        const char *name;
    } names[] = {
        {GSOP_SET, "SET"}, {GSOP_GET, "GET"}, {GSOP_SETI, "SETI"}, {GSOP_GETI, "GETI"},
        {GSOP_TYPEOF, "TYPEOF"}, {GSOP_SIZEOF, "SIZEOF"}, {GSOP_STOP, "STOP"},
        {GSOP_BREAKPOINT, "BREAKPOINT"}, {GSOP_POP, "POP"}, {GSOP_NOT, "NOT"},
        {GSOP_ANDAND, "ANDAND"}, {GSOP_OROR, "OROR"}, {GSOP_SGN, "SGN"}, {GSOP_ADD, "ADD"},
        {GSOP_SUB, "SUB"}, {GSOP_MUL, "MUL"}, {GSOP_DIV, "DIV"}, {GSOP_MOD, "MOD"},
        {GSOP_INC, "INC"}, {GSOP_DEC, "DEC"}, {GSOP_INV, "INV"}, {GSOP_AND, "AND"},
        {GSOP_OR, "OR"}, {GSOP_XOR, "XOR"}, {GSOP_SHR, "SHR"}, {GSOP_SHL, "SHL"},
        {GSOP_CPE, "CPE"}, {GSOP_CPNE, "CPNE"}, {GSOP_CPL, "CPL"}, {GSOP_CPLE, "CPLE"},
        {GSOP_CPG, "CPG"}, {GSOP_CPGE, "CPGE"},
    };
    for (const auto &n : names)
        if (n.op == op) return n.name;
    return "op" + std::to_string(op);
}

std::string TypeName(int type)
{
    const char *names[] = {"NUL", "INT", "FLT", "STR", "TAB", "REF"};
    return type >= 0 && type < 6 ? names[type] : "type" + std::to_string(type);
}

std::string PrintSelector(const gsNode *n)
{
    switch (n->m_type) {
    case GSNODE_ASG0: case GSNODE_ASG1: case GSNODE_ASG2: case GSNODE_ASG3:
    case GSNODE_COD0: case GSNODE_OP1:  case GSNODE_OP2:
        return " " + OpName(n->m_op);
    case GSNODE_CAST: case GSNODE_NEW: case GSNODE_DECVAR:
        return " " + TypeName(n->m_op);
    case GSNODE_IDX: case GSNODE_VAR: case GSNODE_RET:
        return " " + std::to_string(n->m_op);
    case GSNODE_SCOPE:
        return " " + std::to_string(n->m_int);
    default:
        return "";
    }
}

std::string PrintObject(const gsNode *n)
{
    char number[32];
    switch (n->m_op) {
    case GS_NUL: return "nul";
    case GS_INT: return std::to_string(n->m_int);
    case GS_FLT: snprintf(number, sizeof number, "%gf", n->m_flt); return number;
    case GS_STR: return Quoted(n->m_str);
    default: {
        std::string elements;
        for (const gsNode *e = n->m_child[0]; e; e = e->m_next)
            elements += (e == n->m_child[0] ? "" : ", ") + PrintNode(e);
        return "{" + elements + "}";
    }
    }
}

std::string PrintNode(const gsNode *n)
{
    if (n->m_type == GSNODE_OBJ) return PrintObject(n);
    if (n->m_type == GSNODE_VAR && n->m_op == 0) return n->m_str;
    std::string text = gs_nodename(n->m_type) + 5;
    text += PrintSelector(n);
    if (n->m_str) text += " " + Quoted(n->m_str);
    int last = 3;
    while (last >= 0 && !n->m_child[last]) last--;
    if (last < 0) return text;
    text += "(";
    for (int i = 0; i <= last; i++) {
        if (i) text += ", ";
        text += n->m_child[i] ? PrintChain(n->m_child[i]) : "-";
    }
    return text + ")";
}

// Also checks the list links: each m_prev points back, the head has none,
// and m_parent is never set by the grammar.
std::string PrintChain(const gsNode *node)
{
    if (!node) return "";
    EXPECT_EQ(node->m_prev, nullptr);
    std::string text;
    for (const gsNode *n = node; n; n = n->m_next) {
        EXPECT_EQ(n->m_parent, nullptr);
        if (n->m_next) {
            EXPECT_EQ(n->m_next->m_prev, n);
        }
        text += (n == node ? "" : "; ") + PrintNode(n);
    }
    return node->m_next ? "[" + text + "]" : text;
}

// --- Parsing ------------------------------------------------------------------------------

struct ParseResult {
    std::string tree;
    int error;
    std::string errortext;
    int line;
};

// Parses a text as the public parse function does: in place, from a buffer
// ending in two NUL bytes. The tree belongs to the caller.
gsNode *ParseTree(const std::string &text)
{
    std::vector<char> buffer(text.begin(), text.end());
    buffer.push_back(0);
    buffer.push_back(0);
    YY_BUFFER_STATE scan = yy_scan_buffer(buffer.data(), buffer.size());
    EXPECT_NE(scan, nullptr);
    gsNode *tree = gsp_parse();
    yy_delete_buffer(scan);
    EXPECT_EQ(gsNode::m_memlinkhead, nullptr);
    if (gsp_error()) {
        EXPECT_EQ(tree, nullptr);
    }
    return tree;
}

// Parses and destroys the tree. The printer recurses, so trees of long
// chains are destroyed without being printed.
ParseResult Parse(const std::string &text, bool print = true)
{
    gsNode *tree = ParseTree(text);
    ParseResult result = {print ? PrintChain(tree) : "", gsp_error(), gsp_errortext(), gsp_line()};
    gsNode::DestroyTree(tree);
    return result;
}

std::string Repeat(const std::string &part, int count)
{
    std::string text;
    text.reserve(part.size() * count);
    for (int i = 0; i < count; i++) text += part;
    return text;
}

struct TreeCase {
    const char *input;
    const char *tree;
};

void ExpectTrees(const TreeCase *cases, size_t count)
{
    for (size_t i = 0; i < count; i++) {
        ParseResult r = Parse(cases[i].input);
        EXPECT_EQ(r.error, 0) << cases[i].input << ": " << r.errortext;
        EXPECT_EQ(r.tree, cases[i].tree) << "input: " << cases[i].input;
    }
}

// --- Trees -----------------------------------------------------------------------------------

TEST(GsParserTree, DirectivesDeclarationsAndFunctions)
{
    const TreeCase cases[] = {
        {"#def A #def B NUL #def C 5 #def D 1.5 #def E \"s\"",
         "[DEFINE \"A\"(nul); DEFINE \"B\"(nul); DEFINE \"C\"(5); DEFINE \"D\"(1.5f); DEFINE \"E\"(\"s\")]"},
        {"#ifdef DEBUG #ifndef LOG #def LOG 1", "IFDEF \"DEBUG\"(IFNDEF \"LOG\"(DEFINE \"LOG\"(1)))"},
        {"#include \"lib\\\\x.gs\" #abort #scope 3", "[INCLUDE \"lib\\x.gs\"; ABORT; SCOPE 3]"},
        {"var a, b; int n; float f; str s; tab t; ref r",
         "[DECVAR NUL([IDD \"a\"; IDD \"b\"]); DECVAR INT(IDD \"n\"); DECVAR FLT(IDD \"f\"); "
         "DECVAR STR(IDD \"s\"); DECVAR TAB(IDD \"t\"); DECVAR REF(IDD \"r\")]"},
        {"; int a; int b;", "[DECVAR INT(IDD \"a\"); DECVAR INT(IDD \"b\")]"},
        {"func f(a, b) { return a; }", "DECFN \"f\"([IDD \"a\"; IDD \"b\"], RET 1(OP1 GET(a)))"},
        {"func g() {}", "DECFN \"g\""},
        {"func f() { ; a = 1; }", "DECFN \"f\"(-, ASG0 SET(a, 1))"},
        {"func a, b;", "DECFN([IDD \"a\"; IDD \"b\"])"},
        {"", ""},
        {"/* only */ ; // comments\n;;", ""},
    };
    ExpectTrees(cases, sizeof cases / sizeof cases[0]);
}

TEST(GsParserTree, Statements)
{
    const TreeCase cases[] = {
        {"x = 1; x++; x--;", "[ASG0 SET(x, 1); ASG1 INC(x); ASG1 DEC(x)]"},
        {"x += 1; x -= 1; x *= 1; x /= 1; x %= 1; x &= 1; x |= 1; x ^= 1; x >>= 1; x <<= 1;",
         "[ASG2 ADD(x, 1); ASG2 SUB(x, 1); ASG2 MUL(x, 1); ASG2 DIV(x, 1); ASG2 MOD(x, 1); "
         "ASG2 AND(x, 1); ASG2 OR(x, 1); ASG2 XOR(x, 1); ASG2 SHR(x, 1); ASG2 SHL(x, 1)]"},
        {"s[[0]] = 65;", "ASG3 SETI(s, 0, 65)"},
        {"f(1, 2); g();", "[CALL \"f\"([1; 2]); COD0 POP; CALL \"g\"; COD0 POP]"},
        {"*t:add(1);", "[CALL \"add\"([OP1 GET(t); 1]); COD0 POP]"},
        {"t[1]:m(); (a):f();", "[CALL \"m\"(IDX 0(t, 1)); COD0 POP; CALL \"f\"(a); COD0 POP]"},
        {"a:f();", "[LABEL \"a\"; CALL \"f\"; COD0 POP]"},
        {"break; continue; goto L; breakpoint; stop;",
         "[BREAK; CONTINUE; GOTO \"L\"; COD0 BREAKPOINT; COD0 STOP]"},
        {"return; return 1; return (2); return (x);", "[RET 0; RET 1(1); RET 1(2); RET 1(OP1 GET(x))]"},
        {"do x++; while (x < 3)", "DO(ASG1 INC(x), OP2 CPL(OP1 GET(x), 3))"},
        {"do x++; while (x < 3);", "DO(ASG1 INC(x), OP2 CPL(OP1 GET(x), 3))"},
        {"for (i = 0; i < n; i++) s += i;",
         "FOR(ASG0 SET(i, 0), OP2 CPL(OP1 GET(i), OP1 GET(n)), ASG1 INC(i), ASG2 ADD(s, OP1 GET(i)))"},
        {"if (a) x = 1; else { }", "IF(OP1 GET(a), ASG0 SET(x, 1), BLOCK)"},
        {"if (a) if (b) x = 1; else x = 2;",
         "IF(OP1 GET(a), IF(OP1 GET(b), ASG0 SET(x, 1), ASG0 SET(x, 2)))"},
        {"while (1) { ; x = 1; f(); }", "WHILE(1, BLOCK([ASG0 SET(x, 1); CALL \"f\"; COD0 POP]))"},
    };
    ExpectTrees(cases, sizeof cases / sizeof cases[0]);
}

TEST(GsParserTree, LocationsAndExpressions)
{
    const TreeCase cases[] = {
        {"var(1) = 2;", "ASG0 SET(VAR 1(1), 2)"},
        {"t.k = 1;", "ASG0 SET(IDX 1(t, OP1 GET(k)), 1)"},
        {"*r = 1;", "ASG0 SET(OP1 GET(r), 1)"},
        {"x = *a[i];", "ASG0 SET(x, OP1 GET(OP1 GET(IDX 0(a, OP1 GET(i)))))"},
        {"x = a.b.c;", "ASG0 SET(x, OP1 GET(IDX 1(IDX 1(a, OP1 GET(b)), OP1 GET(c))))"},
        {"x = NUL; x = 1.5; x = \"a\" \"b\"; x = {1, `s`, {}};",
         "[ASG0 SET(x, nul); ASG0 SET(x, 1.5f); ASG0 SET(x, \"ab\"); ASG0 SET(x, {1, \"s\", {}})]"},
        {"x = str(5); x = tab(2);", "[ASG0 SET(x, NEW STR(5)); ASG0 SET(x, NEW TAB(2))]"},
        {"x = &y; x = ?y; x = !?y;",
         "[ASG0 SET(x, y); ASG0 SET(x, OP1 TYPEOF(y)); ASG0 SET(x, OP1 NOT(OP1 TYPEOF(y)))]"},
        {"x = s[[1]]; x = typeof(y); x = sizeof(y);",
         "[ASG0 SET(x, OP2 GETI(s, 1)); ASG0 SET(x, OP1 TYPEOF(y)); ASG0 SET(x, OP1 SIZEOF(y))]"},
        {"x = a:f(1); x = g(h());", "[ASG0 SET(x, CALL \"f\"([a; 1])); ASG0 SET(x, CALL \"g\"(CALL \"h\"))]"},
        {"x = (int)a + b;", "ASG0 SET(x, OP2 ADD(CAST INT(OP1 GET(a)), OP1 GET(b)))"},
        {"x = (str \"%02i\")n; x = (ref)(float)1;",
         "[ASG0 SET(x, CAST STR \"%02i\"(OP1 GET(n))); ASG0 SET(x, CAST REF(CAST FLT(1)))]"},
        {"x = -a * b; x = !a == b; x = ~a;",
         "[ASG0 SET(x, OP2 MUL(OP1 SGN(OP1 GET(a)), OP1 GET(b))); "
         "ASG0 SET(x, OP2 CPE(OP1 NOT(OP1 GET(a)), OP1 GET(b))); ASG0 SET(x, OP1 INV(OP1 GET(a)))]"},
        {"x = (1 + 2) * 3;", "ASG0 SET(x, OP2 MUL(OP2 ADD(1, 2), 3))"},
    };
    ExpectTrees(cases, sizeof cases / sizeof cases[0]);
}

TEST(GsParserTree, PrecedenceAndAssociativity)
{
    const TreeCase cases[] = {
        {"x = 1 || 2 && 3 | 4 ^ 5 & 6 == 7 < 8 << 9 + 10 * 11;",
         "ASG0 SET(x, OP2 OROR(1, OP2 ANDAND(2, OP2 OR(3, OP2 XOR(4, OP2 AND(5, "
         "OP2 CPE(6, OP2 CPL(7, OP2 SHL(8, OP2 ADD(9, OP2 MUL(10, 11)))))))))))"},
        {"x = 11 % 10 - 9 >> 8 >= 7 != 6 & 5 ^ 4 | 3 && 2 || 1;",
         "ASG0 SET(x, OP2 OROR(OP2 ANDAND(OP2 OR(OP2 XOR(OP2 AND(OP2 CPNE(OP2 CPGE(OP2 SHR("
         "OP2 SUB(OP2 MOD(11, 10), 9), 8), 7), 6), 5), 4), 3), 2), 1))"},
        {"x = 1 - 2 - 3; x = 1 / 2 * 3; x = 1 <= 2 > 3;",
         "[ASG0 SET(x, OP2 SUB(OP2 SUB(1, 2), 3)); ASG0 SET(x, OP2 MUL(OP2 DIV(1, 2), 3)); "
         "ASG0 SET(x, OP2 CPG(OP2 CPLE(1, 2), 3))]"},
        // The condition of ?: is only the nearest operand on its left; the
        // else-part reaches as far right as it can.
        {"x = a + b ? 1 : 2;", "ASG0 SET(x, OP2 ADD(OP1 GET(a), IFEXP(OP1 GET(b), 1, 2)))"},
        {"x = -a ? 1 : 2;", "ASG0 SET(x, OP1 SGN(IFEXP(OP1 GET(a), 1, 2)))"},
        {"x = (int)a ? 1 : 2;", "ASG0 SET(x, CAST INT(IFEXP(OP1 GET(a), 1, 2)))"},
        {"x = a ? 1 : c + d;", "ASG0 SET(x, IFEXP(OP1 GET(a), 1, OP2 ADD(OP1 GET(c), OP1 GET(d))))"},
        {"x = a ? 1 : c ? 2 : 3;", "ASG0 SET(x, IFEXP(OP1 GET(a), 1, IFEXP(OP1 GET(c), 2, 3)))"},
        {"x = a ? f() : b + 1 ? 2 : 3;",
         "ASG0 SET(x, IFEXP(OP1 GET(a), CALL \"f\", OP2 ADD(OP1 GET(b), IFEXP(1, 2, 3))))"},
        {"c = \"filter \" + g_option[2] ? \"on\" : \"off\";",
         "ASG0 SET(c, OP2 ADD(\"filter \", IFEXP(OP1 GET(IDX 0(g_option, 2)), \"on\", \"off\")))"},
    };
    ExpectTrees(cases, sizeof cases / sizeof cases[0]);
}

// Each node takes the scanner's line when its rule is reduced: the line of
// the last token read, which may be the look-ahead after the construct.
TEST(GsParserTree, NodesRecordTheScannerLine)
{
    const struct {
        const char *input;
        std::vector<int> lines;   // of the top-level nodes
    } cases[] = {
        {"x = 1;\n\ny = 2;\n", {1, 3}},
        {"x = 1\n;", {2}},
        {"f(a,\n b);", {2, 2}},
        {"func f() {\n a = 1;\n}\n", {3}},
    };
    for (const auto &c : cases) {
        gsNode *tree = ParseTree(c.input);
        std::vector<int> lines;
        for (gsNode *n = tree; n; n = n->m_next) lines.push_back(n->m_line);
        EXPECT_EQ(lines, c.lines) << "input: " << c.input;
        gsNode::DestroyTree(tree);
    }
}

// --- Errors ----------------------------------------------------------------------------------

struct ErrorCase {
    std::string input;
    std::string text;
    int line;
};

void ExpectErrors(const std::vector<ErrorCase> &cases)
{
    for (const ErrorCase &c : cases) {
        ParseResult r = Parse(c.input);
        std::string shown = c.input.size() > 60 ? c.input.substr(0, 60) + "..." : c.input;
        EXPECT_NE(r.error, 0) << "input: " << shown;
        EXPECT_EQ(r.errortext, c.text) << "input: " << shown;
        EXPECT_EQ(r.line, c.line) << "input: " << shown;
        EXPECT_EQ(r.tree, "");
    }
}

TEST(GsParserErrors, TextsOfTheGrammarTable)
{
    ExpectErrors({
        {"func", "parse error, expecting `TOK_IDD'", 1},
        {"int", "parse error, expecting `TOK_IDD'", 1},
        {"x = 1", "parse error, expecting `';''", 1},
        {"x = 1 2;", "parse error, expecting `';''", 1},
        {"f(1", "parse error, expecting `','' or `')''", 1},
        {"#include x", "parse error, expecting `TOK_STRVAL'", 1},
        {"#scope x", "parse error, expecting `TOK_INTVAL'", 1},
        {"if x", "parse error, expecting `'(''", 1},
        {"func f( {", "parse error, expecting `TOK_IDD' or `')''", 1},
        {"int x = 1;", "parse error, expecting `$'", 1},
        {"for(;;);", "parse error, expecting `TOK_IDD' or `'*'' or `'('' or `TOK_VAR'", 1},
        {"x;", "parse error", 1},
        {"func f(){", "parse error", 1},
        {"x = typeof(1);", "parse error, expecting `TOK_IDD' or `'*'' or `'('' or `TOK_VAR'", 1},
        {"x = sizeof(f());", "parse error, expecting `'['' or `')'' or `'.''", 1},
    });
}

TEST(GsParserErrors, WhatTheLanguageRefuses)
{
    ExpectErrors({
        {"#define X 1", "parse error", 1},
        {"#def X -1", "parse error, expecting `$'", 1},
        {"a + b;", "parse error", 1},
        {"x = ok ? yes : no;", "parse error, expecting `'(''", 1},
        {"x = @;", "parse error", 1},
        {"x = \"a\rb\";", "parse error", 1},
        {"x = 1;\ny = 2;\nz = ;", "parse error", 3},
        {"a = 1;\n\n\nb = 2", "parse error, expecting `';''", 4},
        {"s = \"a\"\n\n\"b\" c", "parse error, expecting `';''", 3},
        {"x = /* open\n\n", "parse error", 3},
    });
}

TEST(GsParserErrors, StringValueTooLongForAScriptString)
{
    const std::string fits(GS_MAXSIZE - 1, 'a');
    EXPECT_EQ(Parse("x = \"" + fits + "\";").error, 0);
    EXPECT_EQ(Parse("x = \"" + fits.substr(1) + "\\n\";").error, 0);   // an escape is one byte
    ExpectErrors({
        {"x = \"" + fits + "b\";", "string literal too long", 1},
        {"\n#def S `" + fits + "` `b`", "string literal too long", 2},
        {"#include \"" + fits + "b\"", "string literal too long", 1},
        {"x = (str \"" + fits + "b\")y;", "string literal too long", 1},
    });
}

TEST(GsParserErrors, ErrorStateIsResetByTheNextParse)
{
    EXPECT_NE(Parse("x = ;").error, 0);
    ParseResult r = Parse("x = 1;");
    EXPECT_EQ(r.error, 0);
    EXPECT_EQ(r.errortext, "");
    EXPECT_EQ(r.tree, "ASG0 SET(x, 1)");
}

// --- Deep and long inputs -----------------------------------------------------------------

TEST(GsParserLimits, NestingIsBoundedByTheParserStack)
{
    const std::string deep5000 = "x = " + Repeat("(", 5000) + "1" + Repeat(")", 5000) + ";";
    ParseResult r = Parse(deep5000);
    EXPECT_EQ(r.error, 0) << r.errortext;
    EXPECT_EQ(r.tree, "ASG0 SET(x, 1)");
    ExpectErrors({
        {"x = " + Repeat("(", 12000) + "1" + Repeat(")", 12000) + ";", "parser stack overflow", 1},
        {"x = " + Repeat("!", 20000) + "1;", "parser stack overflow", 1},
        {Repeat("{", 20000) + Repeat("}", 20000), "parser stack overflow", 1},
        {Repeat("if (1)\n", 12000) + "x = 1;", "parser stack overflow", 2500},
    });
}

// Left-nested chains grow the tree without growing the parser stack; they
// must still be built and destroyed without deep recursion.
TEST(GsParserLimits, LongChainsAndListsAreBuiltAndDestroyed)
{
    const int n = 100000;
    EXPECT_EQ(Parse("x = a" + Repeat(".b", n) + ";", false).error, 0);
    EXPECT_EQ(Parse("x = 1" + Repeat(" + 1", n) + ";", false).error, 0);
    EXPECT_EQ(Parse("x = 1" + Repeat(" + 1", n) + " +;", false).errortext, "parse error");
    EXPECT_EQ(Parse(Repeat("x = 1;\n", n), false).error, 0);
    EXPECT_EQ(Parse("x = {" + Repeat("1, ", n) + "1};", false).error, 0);
    EXPECT_EQ(Parse("x = {" + Repeat("1, ", n) + "};", false).error, 1);
}

// --- Node lists and lifetime ------------------------------------------------------------------

// The memory tracker is on for these tests: every node and string of a
// parse is a tracked block, so what is left over shows as blocks.
class GsParserMemory : public testing::Test {
protected:
    void SetUp() override
    {
        g_debugon = 0;
        MemInit();
        g_debugon = 1;
        TestBoxReset();
    }
    void TearDown() override
    {
        MemDone();
        g_debugon = 0;
    }
    static int Blocks() { return MemGetStats().blocks; }
    static gsNode *NewNode(int type, const char *text = nullptr)
    {
        char *str = nullptr;
        if (text) {
            str = (char *)MALLOC(strlen(text) + 1);
            strcpy(str, text);
        }
        return NEW gsNode(type, 1, 0, str);
    }
};

TEST_F(GsParserMemory, FailedParsesLeaveNothingBehind)
{
    const std::string texts[] = {
        "func f(a) { x = {1, \"s\", 2.5, `t`}; if (a) g(x, y.z); else while (1) h(); y = ",
        "#def A \"a\" #def B 1 var a, b; func f(p, q) { t:m(\"x\"); } x = 1 2",
        "x = " + Repeat("f(\"s\", ", 12000),
        "x = \"s\"; y = \"" + std::string(GS_MAXSIZE, 'a') + "\";",
    };
    for (const std::string &text : texts) {
        ParseResult r = Parse(text);
        EXPECT_NE(r.error, 0);
        EXPECT_EQ(Blocks(), 0) << "after: " << text.substr(0, 40);
    }
    MemStats stats = MemGetStats();
    EXPECT_GT(stats.malloccalls + stats.newcalls, 0);
    EXPECT_EQ(stats.newcalls, stats.deletecalls);
    EXPECT_EQ(stats.malloccalls, stats.freecalls);
}

// Nodes reachable from node: children and the m_next chain.
int CountNodes(const gsNode *node)
{
    int count = 0;
    for (const gsNode *n = node; n; n = n->m_next) {
        count++;
        for (const gsNode *child : n->m_child) count += CountNodes(child);
    }
    return count;
}

TEST_F(GsParserMemory, ParsedTreeIsOwnedByTheCallerUntilDestroyed)
{
    gsNode *tree = ParseTree("func f(a) { x = {1, \"s\"}; return a.b; }");
    ASSERT_NE(tree, nullptr);
    EXPECT_GT(Blocks(), 0);
    EXPECT_GE(MemGetStats().current, CountNodes(tree) * (int)sizeof(gsNode));
    gsNode::DestroyTree(tree);
    EXPECT_EQ(Blocks(), 0);
}

// A program's tree stays whole while an "#include" parses, compiles and
// destroys its own, whichever way that parse ends; trees may also be
// destroyed in the order they were made.
TEST_F(GsParserMemory, TreesOfSeveralParsesLiveSideBySide)
{
    const std::string outer = "#include \"a.gs\" func f(a) { g(a, \"s\"); }";
    const std::string inner = "func g(b, c) { return b + c; }";
    const std::string outerprinted = Parse(outer).tree;
    const std::string innerprinted = Parse(inner).tree;
    EXPECT_EQ(outerprinted, "[INCLUDE \"a.gs\"; DECFN \"f\"(IDD \"a\", [CALL \"g\"([OP1 GET(a); \"s\"]); COD0 POP])]");
    EXPECT_EQ(Blocks(), 0);
    for (int order = 0; order < 2; order++) {
        gsNode *a = ParseTree(outer);
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(Parse(inner + " x = ;").error, 1);   // a failed parse in between
        gsNode *b = ParseTree(inner);
        ASSERT_NE(b, nullptr);
        gsNode::DestroyTree(order ? a : b);
        if (order) EXPECT_EQ(PrintChain(b), innerprinted);
        else EXPECT_EQ(PrintChain(a), outerprinted);
        gsNode::DestroyTree(order ? b : a);
        EXPECT_EQ(Blocks(), 0) << "order " << order;
    }
}

// Names of any length are copied whole, also those larger than the blocks
// the parse takes its memory in; nothing is left after the tree, or after
// a parse that fails behind them.
TEST_F(GsParserMemory, LongNamesAndManyNodes)
{
    const std::string longname(200000, 'n');
    const std::string text = "x = " + longname + " + " + Repeat("y + ", 20000) + longname + "2;";
    gsNode *tree = ParseTree(text);
    ASSERT_NE(tree, nullptr);
    const gsNode *sum = tree->m_child[1];   // ((n + y) + y ...) + n2
    EXPECT_TRUE(sum->m_child[1]->m_child[0]->m_str == longname + "2");
    while (sum->m_child[0]->m_type == GSNODE_OP2) sum = sum->m_child[0];
    EXPECT_TRUE(sum->m_child[0]->m_child[0]->m_str == longname);
    EXPECT_EQ(sum->m_child[1]->m_child[0]->m_str, std::string("y"));
    gsNode::DestroyTree(tree);
    EXPECT_EQ(Blocks(), 0);
    EXPECT_EQ(Parse(text + longname + " = ", false).error, 1);
    EXPECT_EQ(Blocks(), 0);
}

// Literal values are the compiler's to take; a parsed tree frees only the
// ones still in it.
TEST_F(GsParserMemory, ParsedTreeFreesOnlyLiteralsStillHeld)
{
    gsNode *tree = ParseTree("x = \"taken\"; y = \"kept\"; #def Z \"kept too\"");
    ASSERT_NE(tree, nullptr);
    gsNode *literal = tree->m_child[1];
    ASSERT_STREQ(literal->m_str, "taken");
    char *text = literal->m_str;
    literal->m_str = nullptr;
    gsNode::DestroyTree(tree);
    EXPECT_EQ(Blocks(), 1);
    EXPECT_STREQ(text, "taken");
    FREE(text);
    EXPECT_EQ(Blocks(), 0);
}

// Texts that build no node take no memory.
TEST_F(GsParserMemory, EmptyTextsTakeNoMemory)
{
    for (const char *text : {"", ";", " ; ; // comment\n /* block */"}) {
        EXPECT_EQ(ParseTree(text), nullptr);
        EXPECT_EQ(gsp_error(), 0);
        EXPECT_EQ(Blocks(), 0) << text;
    }
}

// The compiler takes some strings over and clears m_str; only the rest is freed.
TEST_F(GsParserMemory, DestroyTreeFreesOnlyStringsStillHeld)
{
    gsNode *taken = NewNode(GSNODE_OBJ, "taken");
    char *text = taken->m_str;
    taken->m_str = nullptr;
    gsNode *call = NewNode(GSNODE_CALL, "f");
    call->m_child[0] = gsNode::Append(NewNode(GSNODE_VAR, "a"), taken);
    gsNode *root = gsNode::Append(call, NewNode(GSNODE_COD0));
    gsNode::DoneTree(0);
    gsNode::DestroyTree(root);
    EXPECT_EQ(Blocks(), 1);
    EXPECT_STREQ(text, "taken");
    FREE(text);
    gsNode::DestroyTree(nullptr);
    EXPECT_EQ(Blocks(), 0);
}

TEST_F(GsParserMemory, AppendLinksItemsAndChains)
{
    gsNode *a = NewNode(GSNODE_IDD, "a");
    gsNode *b = NewNode(GSNODE_IDD, "b");
    gsNode *c = NewNode(GSNODE_IDD, "c");
    gsNode *d = NewNode(GSNODE_IDD, "d");
    gsNode *parent = NewNode(GSNODE_NONE);

    EXPECT_EQ(gsNode::Append(nullptr, nullptr), nullptr);
    a->m_prev = a->m_parent = parent;           // an empty list takes the item as it is
    EXPECT_EQ(gsNode::Append(nullptr, a), a);
    EXPECT_EQ(a->m_prev, nullptr);
    EXPECT_EQ(a->m_parent, nullptr);
    EXPECT_EQ(gsNode::Append(a, nullptr), a);  // an empty statement changes nothing
    EXPECT_EQ(a->m_next, nullptr);

    a->m_parent = parent;
    EXPECT_EQ(gsNode::Append(a, b), a);
    EXPECT_EQ(gsNode::Append(c, d), c);         // an item may itself be a chain
    EXPECT_EQ(gsNode::Append(a, c), a);
    // Each appended item takes the parent of the node it follows; the rest
    // of an appended chain keeps its own.
    const struct {
        const gsNode *node;
        const gsNode *prev;
        const gsNode *parent;
    } expected[] = {{a, nullptr, parent}, {b, a, parent}, {c, b, parent}, {d, c, nullptr}};
    const gsNode *n = a;
    for (const auto &e : expected) {
        ASSERT_EQ(n, e.node);
        EXPECT_EQ(n->m_prev, e.prev);
        EXPECT_EQ(n->m_parent, e.parent);
        n = n->m_next;
    }
    EXPECT_EQ(n, nullptr);
    gsNode::DoneTree(1);
    EXPECT_EQ(Blocks(), 0);
}

// A parse that starts while nodes of another are still listed trips the
// assertion in InitTree; the parse then starts from an empty list.
TEST_F(GsParserMemory, InitTreeAssertsThatNoParseIsUnderWay)
{
    gsNode *stray = NewNode(GSNODE_NONE);
    gsNode::InitTree();
    ASSERT_EQ(TestBoxesShown().size(), 1u);
    EXPECT_EQ(TestBoxesShown()[0].caption, "ASSERTION FAILED");
    EXPECT_EQ(gsNode::m_memlinkhead, nullptr);
    DEL(stray);
    EXPECT_EQ(Blocks(), 0);
}

TEST(GsNodeNames, DisplayNames)
{
    EXPECT_STREQ(gs_nodename(GSNODE_NONE), "NODE_NONE");
    EXPECT_STREQ(gs_nodename(GSNODE_CALL), "NODE_CALL");
    EXPECT_STREQ(gs_nodename(GSNODE_IDD), "NODE_IDD");
    EXPECT_STREQ(gs_nodename(GSNODE_WHILE), "NODE_WHILE");
    EXPECT_EQ(GSNODE_IDD, 16);
    EXPECT_EQ(GSNODE_WHILE, 33);
    EXPECT_STREQ(gs_nodename(GSNODE_COUNT), "NODE_?");
    EXPECT_STREQ(gs_nodename(-1), "NODE_?");
}

// Node types keep their numbers (reports of UNKNOWNNODE carry them).
TEST(GsNodeNames, EveryNodeTypeKeepsItsNumber)
{
    const char *const numbered[] = {
        "NONE", "ABORT", "ASG0", "ASG1", "ASG2", "ASG3", "BLOCK", "BREAK", "CALL", "CAST",
        "COD0", "CONTINUE", "DECVAR", "DECFN", "DEFINE", "DO", "IDD", "IDX", "IF", "IFDEF",
        "IFEXP", "IFNDEF", "INCLUDE", "FOR", "GOTO", "LABEL", "NEW", "OP1", "OP2", "OBJ",
        "RET", "SCOPE", "VAR", "WHILE",
    };
    const int count = (int)(sizeof numbered / sizeof numbered[0]);
    ASSERT_LE(count, (int)GSNODE_COUNT);
    for (int type = 0; type < count; type++)
        EXPECT_EQ(std::string("NODE_") + numbered[type], gs_nodename(type)) << type;
}

}  // namespace
