// gslibstr: the string natives. String parameters may be strings or
// references to strings; "text" below is a string's buffer, which a string
// without buffer does not have.
#include <cstring>

#include "Debug/Debug.h"
#include "Gs/gsasm.h"
#include "Gs/gscodes.h"
#include "Gs/gslib.h"
#include "Gs/gsvm.h"

// Text of string parameter i: 1 and *text (null for a string without
// buffer), or 0 after a reported failed check.
static int gsl_text(gsVM *vm, int i, const char **text)
{
    const gsObj *s = gsl_param(vm, i, GS_STR);
    if (!s) return 0;
    *text = gso_text(*s);
    return 1;
}

// Optional int parameter i: read only when the call has exactly i + 1
// arguments and that one is an int.
static int gsl_optint(gsVM *vm, int i, int def)
{
    const gsObj *a = vm->ParamSlot(i);
    if (vm->ParamCount() != i + 1 || a->type != GS_INT) return def;
    return a->i;
}

// Pushes a new string of the n bytes at p (size n + 1).
static int gsl_pushbytes(gsVM *vm, const char *p, int n)
{
    gsObj s = gso_strnew(n + 1);
    if (s.type != GS_STR || !gso_text(s)) return 0;
    memcpy(gso_text(s), p, (size_t)n);
    gso_text(s)[n] = 0;
    return vm->Push(s);
}

int gsstrnull(gsVM *vm)
{
    GUARD_ENTER("gsstrnull")
    const char *text;
    if (!gsl_text(vm, 0, &text)) return 0;
    return vm->Push(gso_int(text == NULL));
    GUARD_LEAVE
}

int gsstrempty(gsVM *vm)
{
    GUARD_ENTER("gsstrempty")
    const char *text;
    if (!gsl_text(vm, 0, &text)) return 0;
    return vm->Push(gso_int(text == NULL || text[0] == 0));
    GUARD_LEAVE
}

int gsstrlen(gsVM *vm)
{
    GUARD_ENTER("gsstrlen")
    const char *text;
    if (!gsl_text(vm, 0, &text) || !text) return 0;
    return vm->Push(gso_int((int)strlen(text)));
    GUARD_LEAVE
}

// Position of the first match at or after start, or -1 (nothing pushed).
typedef const char *(*gsSearchFn)(const char *text, const char *what);

static const char *gsl_findsub(const char *text, const char *sub) { return strstr(text, sub); }
static const char *gsl_findset(const char *text, const char *set) { return strpbrk(text, set); }

static int gsl_search(gsVM *vm, gsSearchFn search)
{
    const char *text, *what;
    if (!gsl_text(vm, 0, &text) || !gsl_text(vm, 1, &what)) return 0;
    int start = gsl_optint(vm, 2, 0);
    if (start < 0) start = 0;   // never read before the text
    if (!text || !what || start >= (int)strlen(text)) return 0;
    const char *found = search(text + start, what);
    if (!found) return 0;
    return vm->Push(gso_int((int)(found - text)));
}

int gsstrpos(gsVM *vm)
{
    GUARD_ENTER("gsstrpos")
    return gsl_search(vm, gsl_findsub);
    GUARD_LEAVE
}

int gsstrchr(gsVM *vm)
{
    GUARD_ENTER("gsstrchr")
    return gsl_search(vm, gsl_findset);
    GUARD_LEAVE
}

// A copy of string parameter 0 with its ASCII letters moved by `shift`
// when they lie in first..last.
static int gsl_changecase(gsVM *vm, char first, char last, int shift)
{
    const gsObj *s = gsl_param(vm, 0, GS_STR);
    if (!s) return 0;
    gsObj copy = gso_strdup(*s);
    char *text = gso_text(copy);
    for (int i = 0; text && i < copy.size; i++)
        if (text[i] >= first && text[i] <= last) text[i] = (char)(text[i] + shift);
    return vm->Push(copy);
}

int gsstrlwr(gsVM *vm)
{
    GUARD_ENTER("gsstrlwr")
    return gsl_changecase(vm, 'A', 'Z', 'a' - 'A');
    GUARD_LEAVE
}

int gsstrupr(gsVM *vm)
{
    GUARD_ENTER("gsstrupr")
    return gsl_changecase(vm, 'a', 'z', 'A' - 'a');
    GUARD_LEAVE
}

int gsstrsub(gsVM *vm)
{
    GUARD_ENTER("gsstrsub")
    const char *text;
    if (!gsl_text(vm, 0, &text) || !gs_cktype(vm, 1, GS_INT)) return 0;
    int start = vm->ParamInt(1);
    int length = text ? (int)strlen(text) : 0;
    if (!text || start < 0 || start >= length) return 0;
    int count = gsl_optint(vm, 2, 0);
    if (count <= 0 || count > length - start) count = length - start;
    return gsl_pushbytes(vm, text + start, count);
    GUARD_LEAVE
}

int gsstrtrim(gsVM *vm)
{
    GUARD_ENTER("gsstrtrim")
    const char *text, *set;
    if (!gsl_text(vm, 0, &text) || !gsl_text(vm, 1, &set)) return 0;
    if (!text || !set) return 0;
    int i = 0, j = (int)strlen(text) - 1;
    // The byte where i and j meet stays untested.
    while (i < j) {
        int leading = strchr(set, text[i]) != NULL;
        if (leading) i++;
        if (strchr(set, text[j])) {
            j--;
            continue;
        }
        if (!leading) break;
    }
    return gsl_pushbytes(vm, text + i, j >= i ? j - i + 1 : 0);
    GUARD_LEAVE
}

int gsstrexplode(gsVM *vm)
{
    GUARD_ENTER("gsstrexplode")
    const char *text;
    if (!gsl_text(vm, 0, &text) || !gs_cktype(vm, 1, GS_INT)) return 0;
    if (!text) return 0;
    const int separator = vm->ParamInt(1);
    int pieces = 1;
    for (const char *p = text; *p; p++)
        if ((signed char)*p == separator) pieces++;
    gsObj table = gso_tabnew(pieces);
    if (table.type != GS_TAB) return 0;
    const char *piece = text;
    for (int k = 0; k < pieces; k++) {
        const char *end = piece;
        while (*end && (signed char)*end != separator) end++;
        gsObj s = gso_strnew((int)(end - piece) + 1);
        memcpy(gso_text(s), piece, (size_t)(end - piece));
        gso_text(s)[end - piece] = 0;
        *gso_tabelem(table, k) = s;
        piece = end + 1;
    }
    return vm->Push(table);
    GUARD_LEAVE
}

// Text of table element e, or "" when it has none.
static const char *gsl_elemtext(const gsObj &e)
{
    return e.type == GS_STR && gso_text(e) ? gso_text(e) : "";
}

int gsstrimplode(gsVM *vm)
{
    GUARD_ENTER("gsstrimplode")
    const gsObj *t = gsl_param(vm, 0, GS_TAB);
    if (!t || !gs_cktype(vm, 1, GS_INT)) return 0;
    // A separator whose low byte is 0 (256, say) is still a separator: its
    // NUL byte goes in, and the joined text ends there.
    const int separator = vm->ParamInt(1);
    const int n = t->size;
    long long length = 0;
    for (int k = 0; k < n; k++) length += (long long)strlen(gsl_elemtext(*gso_tabelem(*t, k)));
    if (separator != 0 && n > 1) length += n - 1;
    if (length > GS_MAXSIZE - 1) {
        vm->Error(OUTBOUND, (int)length, GS_MAXSIZE, NULL);
        return 0;
    }
    gsObj s = gso_strnew((int)length + 1);
    char *out = gso_text(s);
    for (int k = 0; k < n; k++) {
        const char *part = gsl_elemtext(*gso_tabelem(*t, k));
        size_t len = strlen(part);
        memcpy(out, part, len);
        out += len;
        if (separator != 0 && k < n - 1) *out++ = (char)(separator & 0xff);
    }
    *out = 0;
    return vm->Push(s);
    GUARD_LEAVE
}
