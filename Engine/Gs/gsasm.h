// gs values and instructions.
//
// gsObj is the one value record of the script language: a stack slot, a
// global's value, a table element, a native's argument. Strings and tables
// own their memory; moving a record (copying its bytes) moves the
// ownership, gso_copy makes a deep copy, gso_free releases.
//
// gsInstr is one instruction of a compiled function; its opcodes are
// listed in gsopcodes.h.
#pragma once

#include <cstddef>
#include "Debug/Debug.h"
#include "Gs/gscheck.h"
#include "Gs/gsopcodes.h"

// --- Values ---------------------------------------------------------------------------

// The value types, one line each in tag order: the enumerator GS_<NAME> and
// the name "<NAME>" that gs_nametype gives and listings print.
#define GS_TYPES(X)                                                      \
    X(NUL)   /* no value                                              */ \
    X(INT)   /* 32-bit signed integer, also every truth value         */ \
    X(FLT)   /* 32-bit float                                          */ \
    X(STR)   /* byte text owned by the record                         */ \
    X(TAB)   /* array of values owned by the record                   */ \
    X(REF)   /* non-owning pointer to a value slot                    */

enum gsType {
#define GS_TYPE_ENUMERATOR(name) GS_##name,
    GS_TYPES(GS_TYPE_ENUMERATOR)
#undef GS_TYPE_ENUMERATOR
    GS_TYPECOUNT
};

#define GS_MAXSIZE   65535   // largest text (terminator included) or table
#define GS_MAXDEPTH  256     // deepest nesting of tables that a copy accepts

struct gsObj {
    union {
        int   i;   // GS_INT
        float f;   // GS_FLT
        void *o;   // GS_STR: text buffer; GS_TAB: element array; GS_REF: the slot
    };
    unsigned short type;
    unsigned short size;   // GS_STR: bytes of the text; GS_TAB: elements; else 0
};

#if defined(__SIZEOF_POINTER__) && __SIZEOF_POINTER__ == 4
static_assert(sizeof(gsObj) == 8, "gsObj must be 8 bytes on 32-bit builds");
#endif

// Memory layout of a string: a buffer of size + 1 bytes whose byte `size` is
// always NUL, so the text ends at or before it even when a script writes
// the last byte of the text (SETI may write index size - 1). Build strings
// with gso_strnew or gso_strfrom only. Values read by the machine may share
// one buffer (gso_share): write into a string's text only after gso_strown,
// or into a string just made by gso_strnew, gso_strfrom or gso_strdup.
//
// A table's element array must come from gso_arraynew/gso_arrayresize (with
// GS_CHECKED they keep the registry of live element slots up to date).

// --- Constructors and accessors ------------------------------------------------------

inline gsObj gso_nul()
{
    gsObj a;
    a.o = NULL;
    a.type = GS_NUL;
    a.size = 0;
    return a;
}

inline gsObj gso_int(int v)
{
    gsObj a = gso_nul();
    a.type = GS_INT;
    a.i = v;
    return a;
}

inline gsObj gso_flt(float v)
{
    gsObj a = gso_nul();
    a.type = GS_FLT;
    a.f = v;
    return a;
}

// Takes ownership of `buffer` (size + 1 bytes, see above).
inline gsObj gso_str(char *buffer, int size)
{
    gsObj a = gso_nul();
    a.type = GS_STR;
    a.o = buffer;
    a.size = buffer ? (unsigned short)size : 0;
    return a;
}

// Takes ownership of `array` (from gso_arraynew) of n elements.
inline gsObj gso_tab(gsObj *array, int n)
{
    gsObj a = gso_nul();
    a.type = GS_TAB;
    a.o = array;
    a.size = array ? (unsigned short)n : 0;
    return a;
}

inline gsObj gso_ref(gsObj *slot)
{
    gsObj a = gso_nul();
    a.type = GS_REF;
    a.o = slot;
    return a;
}

inline char  *gso_text(const gsObj &a)   { return (char *)a.o; }    // GS_STR
inline gsObj *gso_elems(const gsObj &a)  { return (gsObj *)a.o; }   // GS_TAB
inline gsObj *gso_target(const gsObj &a) { return (gsObj *)a.o; }   // GS_REF

// Address of element i of table a. Callers check the index themselves.
inline gsObj *gso_tabelem(const gsObj &a, int i)
{
    ASSERT(a.type==GS_TAB);
    if (0 <= i && i < a.size) ASSERT(a.o!=NULL);
    return gso_elems(a) + i;
}

// --- Ownership --------------------------------------------------------------------------

// Whether releasing a has anything to do: only strings and tables own memory.
inline int gso_owns(const gsObj &a) { return a.type == GS_STR || a.type == GS_TAB; }

// Frees a string's buffer or a table's elements and array; keeps the type
// tag, leaves payload null and size 0. Other types are left as they are.
// The test is inline, so that releasing a value that owns nothing costs no
// call; gso_freeowned is the release of a string or table.
void  gso_freeowned(gsObj &a);
inline void gso_free(gsObj &a)
{
    if (gso_owns(a)) gso_freeowned(a);
}
// Deep copy: strings and tables get their own memory; everything else
// (references included) is copied bit for bit. A table nested deeper than
// GS_MAXDEPTH is refused: its copy is nul.
gsObj gso_copy(const gsObj &a);

// A string's buffer lies in one block after a head counting the values
// that hold it (gsobj.cpp makes and releases it).
struct gsTextHead {
    int refs;   // values holding this buffer
};

// A copy for a reader: a string shares a's buffer (released by gso_free
// like any other), every other type as gso_copy.
inline gsObj gso_share(const gsObj &a)
{
    if (a.type != GS_STR) return gso_copy(a);
    gsObj s = a;   // read before the count changes: the count might alias a
    if (s.o) ((gsTextHead *)gso_text(s) - 1)->refs++;
    return s;      // a string without buffer is copied as it is
}
// The text of string a, made a's own first when a shares its buffer (a then
// holds a private copy); null for a string without buffer or another type.
char *gso_strown(gsObj &a);

// String of n bytes (buffer of n + 1, bytes 0 and n NUL); n <= 0 gives a
// string without buffer, n > GS_MAXSIZE gives nul (refused).
gsObj gso_strnew(int n);
// String holding a copy of text t, size strlen(t) + 1; a null t gives a
// string without buffer; a text longer than GS_MAXSIZE - 1 gives nul.
gsObj gso_strfrom(const char *t);
gsObj gso_strdup(const gsObj &a);
// Length of a string's text (0 without buffer).
int   gso_strlen(const gsObj &a);
// 0 when the two texts are equal (two strings without buffer are equal, a
// string without buffer differs from every text).
int   gso_strcmp(const gsObj &a, const gsObj &b);

// Table of n nul elements; n <= 0 gives a table without array, n >
// GS_MAXSIZE gives nul (refused).
gsObj gso_tabnew(int n);
gsObj gso_tabcopy(const gsObj &a);

// Element arrays (all elements nul when new or grown).
gsObj *gso_arraynew(int n);
gsObj *gso_arrayresize(gsObj *array, int oldn, int n);
void   gso_arrayfree(gsObj *array);

// An element array lies in one block after a head holding its capacity:
// the elements it has room for, used or not (at least the table's size).
union gsArrayHead {
    int   capacity;   // elements the block holds
    gsObj align;      // keeps the elements aligned as a gsObj array
};
inline int gso_arraycapacity(const gsObj *array)
{
    return array ? ((const gsArrayHead *)array - 1)->capacity : 0;
}

// Table operations. Each answers 1 when done (or nothing to do) and 0 when
// refused: wrong type, position outside the table, or a result beyond
// GS_MAXSIZE elements. A refused operation leaves the table unchanged.
int gso_tabresize(gsObj &a, int n);
int gso_tabdel(gsObj &a, int pos, int count);
int gso_tabins(gsObj &a, int pos, int count);
int gso_tabadd(gsObj &a, int count);

// gso_tabadd's usual case, inline for the natives: when a is a table whose
// array has room for count more elements, appends them (nul) and answers 1;
// otherwise answers 0 and leaves a as it is.
inline int gso_tabaddspare(gsObj &a, int count)
{
    gsObj *elems = gso_elems(a);
    int size = a.size;
    if (a.type != GS_TAB || count <= 0 || count > gso_arraycapacity(elems) - size) return 0;
    gsObj *e = elems + size, *end = e + count;
    do *e++ = gso_nul(); while (e < end);
    gs_slotsmove((uintptr_t)elems, elems, size + count);
    a.size = (unsigned short)(size + count);
    return 1;
}

// Whether a reference target may be used. Always the null test; with
// GS_CHECKED also whether the slot still exists (gscheck.h).
inline int gso_reflive(const gsObj *slot)
{
#ifdef GS_CHECKED
    return slot != NULL && gs_slotlive(slot);
#else
    return slot != NULL;
#endif
}

// --- Naming and printing ------------------------------------------------------------------

const char *gs_nametype(int type);   // the type's name, "???" for no type
const char *gs_nameop(int opcode);   // instruction name, null for a number that is no opcode
void        gso_logobj(const gsObj &a);   // printed form through gslog, no line end

// --- Instructions ------------------------------------------------------------------------------

struct gsInstr {
    int opcode;
    int operand;
};

// GSOP_NOP, GSOP_SET, ... in the order of the list, then the count.
enum gsOpcode {
#define GSOP_ENUMERATOR(name, handler) GSOP_##name,
    GS_OPCODES(GSOP_ENUMERATOR)
#undef GSOP_ENUMERATOR
    GSOP_COUNT
};

#define GSOP_CASTFORMAT 0x80   // CAST operand bit: a format string was pushed
#define GSOP_CASTTYPE   0x7F   // CAST operand bits of the target type
