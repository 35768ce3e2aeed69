// The TextMate grammar of gs (VS Code and the editors that read TextMate
// grammars): the lexer's comments, literals, directives, keywords and
// operators, the natives and constants of the script interface, and
// function definitions and calls.
#include <algorithm>
#include <cctype>

#include "gsdockinds.h"
#include "gsdocwrite.h"

// A text as a JSON string's contents.
static std::string gsdoc_json(const std::string &text)
{
    std::string out;
    for (char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out;
}

// A literal text as an Oniguruma pattern: every character that is not a
// letter, digit or '_' escaped.
static std::string gsdoc_literal(const std::string &text)
{
    std::string out;
    for (char c : text) {
        if (!isalnum((unsigned char)c) && c != '_') out += '\\';
        out += c;
    }
    return out;
}

static std::string gsdoc_join(const std::vector<std::string> &items, const char *separator)
{
    std::string out;
    for (const std::string &item : items) out += (out.empty() ? "" : separator) + item;
    return out;
}

// The longest first, so that "<<=" wins over "<<" and "<".
static std::vector<std::string> gsdoc_operators(const gsdocLexer &lexer)
{
    std::vector<std::string> ops = lexer.operators;
    for (char c : lexer.singles) ops.push_back(std::string(1, c));
    std::stable_sort(ops.begin(), ops.end(),
                     [](const std::string &a, const std::string &b) { return a.size() > b.size(); });
    for (std::string &op : ops) op = gsdoc_literal(op);
    return ops;
}

struct gsdocRule {
    std::string name;      // the repository's key
    std::string body;      // the rule's JSON members, without braces
};

static std::string gsdoc_match(const std::string &pattern, const std::string &scope)
{
    return "\"match\": \"" + gsdoc_json(pattern) + "\", \"name\": \"" + scope + "\"";
}

static std::string gsdoc_words(const std::vector<std::string> &words) { return "\\b(" + gsdoc_join(words, "|") + ")\\b"; }

static void gsdoc_keywords(const gsdocLexer &lexer, std::vector<gsdocRule> &rules)
{
    for (int k = 0; k < GSDOC_KINDCOUNT; k++) {
        std::vector<std::string> words;
        for (const gsdocWord &word : lexer.keywords)
            if (gsdoc_kindof(word.token) == k) words.push_back(word.text);
        if (words.empty()) continue;
        rules.push_back({ std::string("keywords-") + (gsdoc_vimgroup((gsdocKind)k) + 2),   // "gsRepeat": "Repeat"
                          gsdoc_match(gsdoc_words(words), gsdoc_scope((gsdocKind)k)) });
    }
}

static std::vector<gsdocRule> gsdoc_rules(const gsdocLexer &lexer)
{
    std::vector<gsdocRule> rules;
    rules.push_back({ "comment-block", "\"begin\": \"/\\\\*\", \"end\": \"\\\\*/\", \"name\": \"comment.block.gs\"" });
    rules.push_back({ "comment-line", gsdoc_match("//.*$", "comment.line.double-slash.gs") });
    // A literal ends at its line's end: the lexer joins the parts of one only across blanks.
    rules.push_back({ "string-double",
                      "\"begin\": \"\\\"\", \"end\": \"\\\"|$\", \"name\": \"string.quoted.double.gs\", "
                      "\"patterns\": [ { " + gsdoc_match("\\\\[nrt\\\\\"]", "constant.character.escape.gs") + " } ]" });
    rules.push_back({ "string-back",
                      "\"begin\": \"`\", \"end\": \"`|$\", \"name\": \"string.quoted.other.gs\", "
                      "\"patterns\": [ { " + gsdoc_match("\\\\[nrt\\\\`]", "constant.character.escape.gs") + " } ]" });
    rules.push_back({ "character", gsdoc_match("'[^\\n]'", "constant.character.gs") });
    std::vector<std::string> directives;
    for (const gsdocWord &word : lexer.directives) directives.push_back(gsdoc_literal(word.text));
    rules.push_back({ "directives", gsdoc_match("(" + gsdoc_join(directives, "|") + ")", "keyword.control.directive.gs") });
    rules.push_back({ "numbers", gsdoc_match("\\b(0[xX][0-9a-fA-F]+|0[bB][01]+|[0-9]+\\.[0-9]+([eE][+-]?[0-9]+)?|"
                                             "[0-9]+[eE][+-]?[0-9]+|[0-9]+)\\b", "constant.numeric.gs") });
    gsdoc_keywords(lexer, rules);
    rules.push_back({ "function-definition",
                      "\"match\": \"\\\\b(func)\\\\s+([A-Za-z_][A-Za-z0-9_]*)\", \"captures\": { \"1\": { \"name\": \""
                      + std::string(gsdoc_scope(GSDOC_DECLARE)) + "\" }, \"2\": { \"name\": \"entity.name.function.gs\" } }" });
    rules.push_back({ "natives-library", gsdoc_match(gsdoc_words(gsdoc_nativenames("library")), "support.function.builtin.gs") });
    std::vector<std::string> natives = gsdoc_nativenames("toolkit");
    for (const std::string &name : gsdoc_nativenames("program")) natives.push_back(name);
    rules.push_back({ "natives", gsdoc_match(gsdoc_words(natives), "support.function.gs") });
    rules.push_back({ "constants", gsdoc_match(gsdoc_words(gsdoc_constantnames()), "support.constant.gs") });
    rules.push_back({ "function-call", gsdoc_match("\\b[A-Za-z_][A-Za-z0-9_]*(?=\\s*\\()", "entity.name.function.call.gs") });
    rules.push_back({ "operators", gsdoc_match(gsdoc_join(gsdoc_operators(lexer), "|"), "keyword.operator.gs") });
    return rules;
}

void gsdoc_textmate(FILE *out, const gsdocLexer &lexer)
{
    std::vector<gsdocRule> rules = gsdoc_rules(lexer);
    fprintf(out, "{\n");
    fprintf(out, "  \"comment\": \"gs, the script language of the Vexmoor programs. Made by tools/gsdoc from the "
                 "lexer's rules and the lists of natives and constants; do not edit.\",\n");
    fprintf(out, "  \"name\": \"gs\",\n  \"scopeName\": \"source.gs\",\n  \"fileTypes\": [ \"gs\" ],\n");
    fprintf(out, "  \"patterns\": [\n");
    for (size_t i = 0; i < rules.size(); i++)
        fprintf(out, "    { \"include\": \"#%s\" }%s\n", rules[i].name.c_str(), i + 1 < rules.size() ? "," : "");
    fprintf(out, "  ],\n  \"repository\": {\n");
    for (size_t i = 0; i < rules.size(); i++)
        fprintf(out, "    \"%s\": { %s }%s\n", rules[i].name.c_str(), rules[i].body.c_str(),
                i + 1 < rules.size() ? "," : "");
    fprintf(out, "  }\n}\n");
}
