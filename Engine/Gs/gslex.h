// gslex: the gs lexer (generated from gslexer.l).
//
// The scanner reads the caller's text in place: yy_scan_buffer takes a
// buffer that ends with two NUL bytes (size counts them; the text ends at
// the first of them) and returns a scan handle, which the caller deletes
// with yy_delete_buffer when the parse is over. The buffer must outlive the
// parse: token texts point into it. yy_scan_buffer returns null for a buffer
// that is too short or lacks the two final NUL bytes.
//
// The scanner is one process-wide instance; parses must not overlap.
#pragma once

#include <cstddef>

// Value of a TOK_IDD or TOK_STRVAL token: its text in the source buffer
// (a string literal's text includes its quote characters), not terminated,
// and the line the scanner stood on when it had read the token (a joined
// literal's last line).
struct gsLexText {
    const char *m_text;
    int         m_len;
    int         m_line;
};

typedef struct yy_buffer_state *YY_BUFFER_STATE;
YY_BUFFER_STATE yy_scan_buffer(char *base, size_t size);
void            yy_delete_buffer(YY_BUFFER_STATE buffer);

// Next token code (a character or a TOK_* code of gsparser.h), 0 at the end
// of the text; the token's value is left in yylval. Used by the grammar.
int yylex();

int  gslex_line();              // line of the last token read
void gslex_setline(int line);   // the parse entry starts every text at line 1

// Literal value: the string a TOK_STRVAL text denotes (escapes resolved,
// the parts of a joined literal joined). Returns a new NUL-terminated buffer
// from the memory tracker, tagged with the given source location, and its
// length in *length; null when the buffer cannot be had.
char *gslex_strval(const char *text, int len, int *length, const char *file, int line);
