// The kinds of keywords and their marks in the editor files.
#include "gsdockinds.h"

struct gsdocKindMark {
    const char *scope;
    const char *group;
    const char *link;
};

// The rows follow GSDOC_KINDS, the same order as the enum, so s_marks[kind] is that kind's marks.
static const gsdocKindMark s_marks[] = {
#define GSDOC_KIND_MARK(kind, scope, group, link) { scope, group, link },
    GSDOC_KINDS(GSDOC_KIND_MARK)
#undef GSDOC_KIND_MARK
};

struct gsdocTokenKind {
    const char *token;
    gsdocKind   kind;
};

static const gsdocTokenKind s_tokens[] = {
#define GSDOC_TOKEN_KIND(token, kind) { #token, GSDOC_##kind },
    GSDOC_TOKEN_KINDS(GSDOC_TOKEN_KIND)
#undef GSDOC_TOKEN_KIND
};

gsdocKind gsdoc_kindof(const std::string &token)
{
    // Any token that begins with gslex_int, such as "gslex_int(1)", counts as a literal before the
    // table is searched.
    if (token.compare(0, 9, "gslex_int") == 0) return GSDOC_LITERAL;
    for (const gsdocTokenKind &known : s_tokens)
        if (token == known.token) return known.kind;
    return GSDOC_OTHER;
}

// kind must be below GSDOC_KINDCOUNT, since none of these three functions checks the index.
const char *gsdoc_scope(gsdocKind kind) { return s_marks[kind].scope; }
const char *gsdoc_vimgroup(gsdocKind kind) { return s_marks[kind].group; }
const char *gsdoc_vimlink(gsdocKind kind) { return s_marks[kind].link; }
