// The files gsdoc makes, each written whole to out: the TextMate grammar
// (gs.tmLanguage.json), the vim syntax file (gs.vim) and the reference of
// the script interface (script-interface.md). The same tables give the
// same bytes, so a committed file can be compared with a fresh one.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "gsdoclexer.h"

void gsdoc_textmate(FILE *out, const gsdocLexer &lexer);
void gsdoc_vim(FILE *out, const gsdocLexer &lexer);
void gsdoc_reference(FILE *out, const gsdocLexer &lexer);

// The names of the natives of the families of that kind ("library",
// "toolkit", "program"), each once, in the reference's order; and of every
// constant.
std::vector<std::string> gsdoc_nativenames(const char *kind);
std::vector<std::string> gsdoc_constantnames();
