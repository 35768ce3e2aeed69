// gsdoc: makes the files that describe gs to people and editors, from the
// lexer's rules and the lists of natives and constants the programs
// register, so that none of them is written by hand:
//
//   gsdoc textmate LEXER.l    the TextMate grammar (tools/editor/gs.tmLanguage.json)
//   gsdoc vim LEXER.l         the vim syntax file (tools/editor/gs.vim)
//   gsdoc reference LEXER.l   the reference of the script interface (docs/script-interface.md)
//
// LEXER.l is Engine/Gs/gslexer.l. The file goes to standard output; the
// exit status is 0, or 1 when the lexer's rules cannot be read, 64 for a
// bad command line. gsdoc.cmake writes the files into the source tree or
// compares them with it.
#include <cstdio>
#include <cstring>

#include "gsdocwrite.h"

#define GSDOC_EXIT_USAGE 64

struct gsdocMode {
    const char *name;
    void (*write)(FILE *out, const gsdocLexer &lexer);
};

static const gsdocMode s_modes[] = {
    { "textmate", gsdoc_textmate },
    { "vim", gsdoc_vim },
    { "reference", gsdoc_reference },
};

int main(int argc, char **argv)
{
    for (const gsdocMode &mode : s_modes) {
        if (argc != 3 || strcmp(argv[1], mode.name) != 0) continue;
        gsdocLexer lexer;
        if (!gsdoc_readlexer(argv[2], lexer)) return 1;
        mode.write(stdout, lexer);
        return fflush(stdout) == 0 ? 0 : 1;
    }
    fputs("usage: gsdoc textmate|vim|reference LEXER.l\n", stderr);
    return GSDOC_EXIT_USAGE;
}
