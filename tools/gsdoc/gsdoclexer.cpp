// Reading the lexer's rule list. Between the first two "%%" lines of a
// flex file, a rule is a pattern at the start of a line and its action.
// gsdoc takes the rules whose pattern is one quoted text (keywords,
// directives, operators) and the one character class whose action passes
// the character on as its own token, less the characters the grammar does
// not name.
#include "gsdoclexer.h"

#include <cctype>
#include <cstdio>
#include <fstream>

// The quoted text at the start of a rule line, and the rest after it.
static bool gsdoc_quoted(const std::string &line, std::string &text, std::string &rest)
{
    if (line.size() < 2 || line[0] != '"') return false;
    size_t end = line.find('"', 1);
    if (end == std::string::npos) return false;
    text = line.substr(1, end - 1);
    rest = line.substr(end + 1);
    return true;
}

// What the action returns: the text after "return " up to the ';'.
static std::string gsdoc_returned(const std::string &action)
{
    size_t at = action.find("return ");
    if (at == std::string::npos) return "";
    at += 7;
    size_t end = action.find(';', at);
    return end == std::string::npos ? "" : action.substr(at, end - at);
}

static bool gsdoc_isword(const std::string &text)
{
    for (char c : text)
        if (!isalnum((unsigned char)c) && c != '_') return false;
    return !text.empty();
}

// "[?\[\]()...]  { return yytext[0]; }": the class's characters, escapes
// undone.
static bool gsdoc_singles(const std::string &line, std::string &singles)
{
    if (line.empty() || line[0] != '[' || gsdoc_returned(line) != "yytext[0]") return false;
    for (size_t i = 1; i < line.size() && line[i] != ']'; i++) {
        if (line[i] == '\\' && i + 1 < line.size()) i++;
        singles += line[i];
    }
    return true;
}

// A rule whose whole pattern is one quoted text and whose action returns
// a token (a comment's rule, "//" followed by more, is none).
static void gsdoc_rule(const std::string &line, gsdocLexer &lexer)
{
    std::string text, rest;
    if (gsdoc_singles(line, lexer.singles) || !gsdoc_quoted(line, text, rest)) return;
    if (rest.empty() || !isspace((unsigned char)rest[0]) || gsdoc_returned(rest).empty()) return;
    gsdocWord word = { text, gsdoc_returned(rest) };
    if (text[0] == '#' && gsdoc_isword(text.substr(1))) lexer.directives.push_back(word);
    else if (gsdoc_isword(text)) lexer.keywords.push_back(word);
    else lexer.operators.push_back(text);
}

// The characters the grammar beside the lexer (gsparser.y) names as
// tokens, 'c': the lexer passes on a few that the grammar gives no
// meaning, which are no operators.
static int gsdoc_grammarchars(const std::string &lexerpath, std::string &chars)
{
    size_t slash = lexerpath.find_last_of('/');
    std::string path = (slash == std::string::npos ? "" : lexerpath.substr(0, slash + 1)) + "gsparser.y";
    std::ifstream in(path);
    if (!in) {
        fprintf(stderr, "gsdoc: cannot read %s\n", path.c_str());
        return 0;
    }
    std::string line;
    while (std::getline(in, line))
        for (size_t i = 0; i + 2 < line.size(); i++)
            if (line[i] == '\'' && line[i + 1] != '\\' && line[i + 2] == '\'' && chars.find(line[i + 1]) == std::string::npos)
                chars += line[i + 1];
    return 1;
}

int gsdoc_readlexer(const char *path, gsdocLexer &lexer)
{
    std::ifstream in(path);
    if (!in) {
        fprintf(stderr, "gsdoc: cannot read %s\n", path);
        return 0;
    }
    std::string line;
    int section = 0;
    while (section < 2 && std::getline(in, line)) {
        if (line == "%%") section++;
        else if (section == 1) gsdoc_rule(line, lexer);
    }
    std::string known;
    if (!gsdoc_grammarchars(path, known)) return 0;
    std::string singles;
    for (char c : lexer.singles)
        if (known.find(c) != std::string::npos) singles += c;
    lexer.singles = singles;
    if (lexer.keywords.empty() || lexer.directives.empty() || lexer.operators.empty() || lexer.singles.empty()) {
        fprintf(stderr, "gsdoc: %s: no keywords, directives or operators found in its rules\n", path);
        return 0;
    }
    return 1;
}
