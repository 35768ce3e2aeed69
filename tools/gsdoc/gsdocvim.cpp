// The vim syntax file of gs: the lexer's comments, literals, directives,
// keywords and operators, the natives and constants of the script
// interface. Installed as ~/.vim/syntax/gs.vim with a line
// "au BufRead,BufNewFile *.gs set filetype=gs" in ~/.vim/ftdetect/gs.vim.
#include <algorithm>

#include "gsdockinds.h"
#include "gsdocwrite.h"

// "syn keyword GROUP word word ...", broken into lines of a readable width.
static void gsdoc_keywordlines(FILE *out, const char *group, const std::vector<std::string> &words)
{
    std::string line;
    for (const std::string &word : words) {
        if (!line.empty() && line.size() + word.size() > 100) {
            fprintf(out, "%s\n", line.c_str());
            line.clear();
        }
        if (line.empty()) line = std::string("syn keyword ") + group;
        line += " " + word;
    }
    if (!line.empty()) fprintf(out, "%s\n", line.c_str());
}

// The operators, longest first, as one very-nomagic alternation ("\V"),
// where only the backslash is special.
static std::string gsdoc_vimoperators(const gsdocLexer &lexer)
{
    std::vector<std::string> ops = lexer.operators;
    for (char c : lexer.singles) ops.push_back(std::string(1, c));
    std::stable_sort(ops.begin(), ops.end(),
                     [](const std::string &a, const std::string &b) { return a.size() > b.size(); });
    std::string pattern = "\\V";
    for (size_t i = 0; i < ops.size(); i++) pattern += (i ? "\\|" : "") + ops[i];
    return pattern;
}

static void gsdoc_vimkeywords(FILE *out, const gsdocLexer &lexer)
{
    for (int k = 0; k < GSDOC_KINDCOUNT; k++) {
        std::vector<std::string> words;
        for (const gsdocWord &word : lexer.keywords)
            if (gsdoc_kindof(word.token) == k) words.push_back(word.text);
        gsdoc_keywordlines(out, gsdoc_vimgroup((gsdocKind)k), words);
    }
}

static void gsdoc_vimlinks(FILE *out)
{
    static const char *const fixed[][2] = {
        { "gsComment", "Comment" },   { "gsString", "String" },       { "gsEscape", "SpecialChar" },
        { "gsCharacter", "Character" }, { "gsNumber", "Number" },     { "gsDirective", "PreProc" },
        { "gsOperator", "Operator" }, { "gsLibrary", "Function" },    { "gsNative", "Function" },
        { "gsConstantName", "Constant" },
    };
    for (int k = 0; k < GSDOC_KINDCOUNT; k++)
        fprintf(out, "hi def link %s %s\n", gsdoc_vimgroup((gsdocKind)k), gsdoc_vimlink((gsdocKind)k));
    for (const auto &link : fixed) fprintf(out, "hi def link %s %s\n", link[0], link[1]);
}

void gsdoc_vim(FILE *out, const gsdocLexer &lexer)
{
    fprintf(out, "\" Vim syntax file for gs, the script language of the Vexmoor programs.\n");
    fprintf(out, "\" Made by tools/gsdoc from the lexer's rules and the lists of natives and\n");
    fprintf(out, "\" constants; do not edit.\n");
    fprintf(out, "if exists(\"b:current_syntax\")\n  finish\nendif\n\n");
    gsdoc_vimkeywords(out, lexer);
    // Of two matches at one place the later defined wins: the operators
    // come first, the comments last.
    fprintf(out, "syn match gsOperator \"%s\"\n", gsdoc_vimoperators(lexer).c_str());
    std::string directives;
    for (const gsdocWord &word : lexer.directives) directives += (directives.empty() ? "" : "\\|") + word.text;
    fprintf(out, "syn match gsDirective \"\\%%(%s\\)\"\n", directives.c_str());
    fprintf(out, "syn match gsNumber \"\\<\\%%(0[xX]\\x\\+\\|0[bB][01]\\+\\|\\d\\+\\.\\d\\+\\%%([eE][+-]\\=\\d\\+\\)\\=\\|"
                 "\\d\\+[eE][+-]\\=\\d\\+\\|\\d\\+\\)\\>\"\n");
    fprintf(out, "syn match gsCharacter \"'[^\\n]'\"\n");
    fprintf(out, "syn match gsEscape contained +\\\\[nrt\\\\\"`]+\n");
    fprintf(out, "syn region gsString start=+\"+ skip=+\\\\\\\\\\|\\\\\"+ end=+\"+ oneline contains=gsEscape\n");
    fprintf(out, "syn region gsString start=+`+ skip=+\\\\\\\\\\|\\\\`+ end=+`+ oneline contains=gsEscape\n");
    fprintf(out, "syn region gsComment start=+/\\*+ end=+\\*/+\n");
    fprintf(out, "syn match gsComment \"//.*$\"\n");
    gsdoc_keywordlines(out, "gsLibrary", gsdoc_nativenames("library"));
    std::vector<std::string> natives = gsdoc_nativenames("toolkit");
    for (const std::string &name : gsdoc_nativenames("program")) natives.push_back(name);
    gsdoc_keywordlines(out, "gsNative", natives);
    gsdoc_keywordlines(out, "gsConstantName", gsdoc_constantnames());
    fprintf(out, "\n");
    gsdoc_vimlinks(out);
    fprintf(out, "\nlet b:current_syntax = \"gs\"\n");
}
