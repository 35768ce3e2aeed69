// How the editor files mark each kind of word: the TextMate scope and the
// vim syntax group (with the standard group it is drawn as).
#pragma once

#include <string>

// X(kind, TextMate scope, vim group, vim's standard group).
#define GSDOC_KINDS(X)                                                                         \
    X(CONDITIONAL, "keyword.control.conditional.gs", "gsConditional", "Conditional")          \
    X(REPEAT, "keyword.control.loop.gs", "gsRepeat", "Repeat")                                \
    X(FLOW, "keyword.control.flow.gs", "gsStatement", "Statement")                            \
    X(DEBUG, "keyword.control.debug.gs", "gsDebug", "Debug")                                  \
    X(TYPE, "storage.type.gs", "gsType", "Type")                                              \
    X(DECLARE, "storage.type.declaration.gs", "gsStorage", "StorageClass")                    \
    X(OPWORD, "keyword.operator.word.gs", "gsOperatorWord", "Operator")                       \
    X(LITERAL, "constant.language.gs", "gsLiteral", "Constant")                               \
    X(OTHER, "keyword.other.gs", "gsKeyword", "Keyword")

enum gsdocKind {
#define GSDOC_KIND_ENUM(kind, scope, group, link) GSDOC_##kind,
    GSDOC_KINDS(GSDOC_KIND_ENUM)
#undef GSDOC_KIND_ENUM
    GSDOC_KINDCOUNT
};

// The kind of the keywords whose rule returns the token: X(token, kind).
// A rule that returns an int literal (true, false) is a LITERAL; a token
// not listed here is OTHER, so that a new keyword is still marked.
#define GSDOC_TOKEN_KINDS(X)                                                                     \
    X(TOK_IF, CONDITIONAL) X(TOK_ELSE, CONDITIONAL)                                              \
    X(TOK_DO, REPEAT) X(TOK_WHILE, REPEAT) X(TOK_FOR, REPEAT)                                    \
    X(TOK_BREAK, FLOW) X(TOK_CONTINUE, FLOW) X(TOK_RETURN, FLOW) X(TOK_GOTO, FLOW)              \
    X(TOK_BREAKPOINT, DEBUG) X(TOK_STOP, DEBUG)                                                  \
    X(TOK_INT, TYPE) X(TOK_FLT, TYPE) X(TOK_STR, TYPE) X(TOK_TAB, TYPE) X(TOK_REF, TYPE)        \
    X(TOK_VAR, DECLARE) X(TOK_FUNC, DECLARE)                                                     \
    X(TOK_TYPEOF, OPWORD) X(TOK_SIZEOF, OPWORD)                                                  \
    X(TOK_NULVAL, LITERAL)

gsdocKind   gsdoc_kindof(const std::string &token);
const char *gsdoc_scope(gsdocKind kind);
const char *gsdoc_vimgroup(gsdocKind kind);
const char *gsdoc_vimlink(gsdocKind kind);
