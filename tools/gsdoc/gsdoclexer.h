// The gs lexer's own tables, as gsdoc reads them from its rule list
// (Engine/Gs/gslexer.l): the keywords with the token each gives, the
// directive words and the operators. The rule list is the one definition
// of the language's words: the editor files are made from it, not from a
// copy.
#pragma once

#include <string>
#include <vector>

struct gsdocWord {
    std::string text;    // "while", "#include", "<<="
    std::string token;   // what the rule returns: "TOK_WHILE", "gslex_int(1)"
};

struct gsdocLexer {
    std::vector<gsdocWord>   keywords;     // in the rule list's order
    std::vector<gsdocWord>   directives;
    std::vector<std::string> operators;    // the operators of several characters
    std::string              singles;      // the characters that are tokens of their own
};

// Reads the rules section of the flex file, and the grammar beside it
// (gsparser.y) for the characters it names. 0 with a line on standard
// error when the file cannot be read or holds none of one kind, which
// means its shape changed under gsdoc.
int gsdoc_readlexer(const char *path, gsdocLexer &lexer);
