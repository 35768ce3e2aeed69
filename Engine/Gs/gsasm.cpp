// gs table operations, value and instruction names, printed values.
#include <cstring>
#include "Gs/gsasm.h"
#include "Gs/gs.h"

// --- Table operations ------------------------------------------------------------------------

int gso_tabresize(gsObj &a, int n)
{
    GUARD_ENTER("gso_tabresize")
    ASSERT(a.type==GS_TAB);
    if (a.type != GS_TAB || n > GS_MAXSIZE) return 0;
    if (n == a.size) return 1;
    if (n <= 0) {
        gso_free(a);
        return 1;
    }
    for (int i = n; i < a.size; i++) gso_free(gso_elems(a)[i]);
    a.o = gso_arrayresize(gso_elems(a), a.size, n);
    a.size = (unsigned short)n;
    return 1;
    GUARD_LEAVE
}

int gso_tabdel(gsObj &a, int pos, int count)
{
    GUARD_ENTER("gso_tabdel")
    ASSERT(a.type==GS_TAB);
    if (a.type != GS_TAB) return 0;
    ASSERT(0<=pos && pos<a.size);
    if (pos < 0 || pos >= a.size) return 0;
    int rest = a.size - pos;
    if (count < 0 || count > rest) count = rest;
    if (count == 0) return 1;
    if (count == a.size) {
        gso_free(a);
        return 1;
    }
    gsObj *elems = gso_elems(a);
    for (int i = pos; i < pos + count; i++) gso_free(elems[i]);
    memmove(elems + pos, elems + pos + count, (rest - count) * sizeof(gsObj));
    a.o = gso_arrayresize(elems, a.size, a.size - count);
    a.size = (unsigned short)(a.size - count);
    return 1;
    GUARD_LEAVE
}

int gso_tabins(gsObj &a, int pos, int count)
{
    GUARD_ENTER("gso_tabins")
    ASSERT(a.type==GS_TAB);
    if (a.type != GS_TAB) return 0;
    ASSERT(0<=pos && pos<=a.size);
    if (pos < 0 || pos > a.size) return 0;
    if (count <= 0) return 1;
    if (count > GS_MAXSIZE - a.size) return 0;
    int oldsize = a.size;
    // The resize makes the new elements nul; inside the table they are
    // moved up and the gap made nul instead.
    gsObj *elems = gso_arrayresize(gso_elems(a), oldsize, oldsize + count);
    if (pos < oldsize) {
        memmove(elems + pos + count, elems + pos, (oldsize - pos) * sizeof(gsObj));
        memset(elems + pos, 0, count * sizeof(gsObj));
    }
    a.o = elems;
    a.size = (unsigned short)(oldsize + count);
    return 1;
    GUARD_LEAVE
}

// An append that needs a bigger array, or is refused.
static __attribute__((noinline)) int TabAddGrowing(gsObj &a, int count)
{
    GUARD_ENTER("gso_tabadd")
    ASSERT(a.type==GS_TAB);
    if (a.type != GS_TAB) return 0;
    return gso_tabins(a, a.size, count);
    GUARD_LEAVE
}

// Within the array's capacity an append makes the new elements nul and
// counts them: nothing moves, nothing is allocated.
int gso_tabadd(gsObj &a, int count)
{
    if (gso_tabaddspare(a, count)) return 1;
    return TabAddGrowing(a, count);
}

// --- Names ------------------------------------------------------------------------------------

const char *gs_nametype(int type)
{
    static const char *const names[] = {
#define GS_TYPE_NAME(name) #name,
        GS_TYPES(GS_TYPE_NAME)
#undef GS_TYPE_NAME
    };
    if (type < 0 || type >= GS_TYPECOUNT) return "???";
    return names[type];
}

const char *gs_nameop(int opcode)
{
    static const char names[GSOP_COUNT][16] = {
#define GSOP_NAME(name, handler) #name,
        GS_OPCODES(GSOP_NAME)
#undef GSOP_NAME
    };
    if (opcode < 0 || opcode >= GSOP_COUNT) return NULL;
    return names[opcode];
}

// --- Printed form -------------------------------------------------------------------------------

// Nesting (tables in tables, references to references) deeper than this is
// printed as "..."; a reference may point back at itself.
#define GSO_LOGDEPTH 32

static void LogObj(const gsObj &a, int depth)
{
    if (depth > GSO_LOGDEPTH) {
        gslog("...");
        return;
    }
    switch (a.type) {
    case GS_NUL: gslog("NUL"); break;
    case GS_INT: gslog("%i", a.i); break;
    case GS_FLT: gslog("%f", a.f); break;
    case GS_STR: gslog("%s", a.o ? gso_text(a) : "NULL"); break;
    case GS_TAB:
        gslog("[");
        for (int i = 0; a.o && i < a.size; i++) {
            if (i) gslog(",");
            LogObj(gso_elems(a)[i], depth + 1);
        }
        gslog("]");
        break;
    case GS_REF:
        if (!a.o) {
            gslog("@NULL");
        } else if (!gso_reflive(gso_target(a))) {
            gslog("@<dead>");
        } else {
            gslog("@");
            LogObj(*gso_target(a), depth + 1);
        }
        break;
    default: gslog("<unknown type %i>", a.type); break;
    }
}

void gso_logobj(const gsObj &a)
{
    GUARD_ENTER("gso_logobj")
    LogObj(a, 0);
    GUARD_LEAVE
}
