// gsparse: the parse entry of the gs grammar (gsparser.y).
//
// Usage, one parse at a time per process (the lexer, the parser and the
// all-nodes list of gsnode are process-wide state without a lock):
//
//     YY_BUFFER_STATE scan = yy_scan_buffer(buffer, size);  // gslex.h
//     gsNode *tree = scan ? gsp_parse() : nullptr;
//     if (scan) yy_delete_buffer(scan);
//     if (gsp_error()) report gsp_errortext() at line gsp_line()
//
// The buffer must end with two NUL bytes (size counts them) and outlive the
// parse. A tree returned belongs to the caller: gsNode::DestroyTree(tree).
// An empty or all-comment text parses successfully into a null tree.
#pragma once

struct gsNode;

// Parses the text the lexer was set up for. Returns the root of the tree, or
// null on an error (every node built is then freed) or for an empty text.
gsNode *gsp_parse();

int         gsp_error();      // nonzero after a failed parse
const char *gsp_errortext();  // error text of the last parse ("" when none)
int         gsp_line();       // lexer line; after an error, the offending token's line

// Names of the terminal symbols as error texts show them: 0 "$",
// 8 "TOK_IDD", 9 "';'", ... ; null outside 0 .. GSP_TERMINALS-1.
#define GSP_TERMINALS 82   // the terminals of gsparser.y, which checks the number
const char *gsp_symname(int symbol);
// Terminal symbol number (0 .. GSP_TERMINALS-1) of a token code returned by yylex.
int gsp_symbol(int tokencode);
