// gs values: making, copying and releasing strings and tables.
#include <cstring>
#include "Gs/gsasm.h"

// --- Element arrays ------------------------------------------------------------------------
//
// An element array is one tracked block: a head holding the capacity, then
// the elements. The table's value points at the elements and its size counts
// the used ones; growing within the capacity moves nothing, so a table grown
// one element at a time reallocates a logarithmic number of times. Only the
// used elements are live slots; a shrink gives the spare memory back.

static gsArrayHead *ArrayHead(gsObj *array)
{
    return (gsArrayHead *)array - 1;
}

static gsObj *ArrayAlloc(gsArrayHead *old, int capacity)
{
    size_t bytes = sizeof(gsArrayHead) + (size_t)capacity * sizeof(gsObj);
    gsArrayHead *head = (gsArrayHead *)(old ? REALLOC(old, bytes) : MALLOC(bytes));
    head->capacity = capacity;
    return (gsObj *)(head + 1);
}

// The capacity for n elements grown from a capacity of `had`: doubled
// steps, never past GS_MAXSIZE.
static int GrownCapacity(int had, int n)
{
    int capacity = had < 4 ? 4 : had;
    while (capacity < n) capacity *= 2;
    return capacity > GS_MAXSIZE ? (n > GS_MAXSIZE ? n : GS_MAXSIZE) : capacity;
}

gsObj *gso_arraynew(int n)
{
    if (n <= 0) return NULL;
    gsObj *array = ArrayAlloc(NULL, n);
    memset(array, 0, n * sizeof(gsObj));
    gs_slotsadd(array, n);
    return array;
}

gsObj *gso_arrayresize(gsObj *array, int oldn, int n)
{
    if (n <= 0) {
        gso_arrayfree(array);
        return NULL;
    }
    if (!array) return gso_arraynew(n);
    uintptr_t oldaddress = (uintptr_t)array;
    int capacity = ArrayHead(array)->capacity;
    gsObj *moved = array;
    if (n > capacity) moved = ArrayAlloc(ArrayHead(array), GrownCapacity(capacity, n));
    else if (n < capacity / 4) moved = ArrayAlloc(ArrayHead(array), n);
    if (n > oldn) memset(moved + oldn, 0, (n - oldn) * sizeof(gsObj));
    gs_slotsmove(oldaddress, moved, n);
    return moved;
}

void gso_arrayfree(gsObj *array)
{
    if (!array) return;
    gs_slotsdel(array);
    FREE(ArrayHead(array));
}

// --- Text buffers ---------------------------------------------------------------------------
//
// A string's buffer is one tracked block: a count of the values that hold
// it, then the text. The value's payload points at the text, so readers see
// a plain NUL-terminated buffer. Copies made by the machine's reads
// (gso_share) only count up; the last release frees the block. A buffer
// held more than once is never written: gso_strown gives the writer its own.

static gsTextHead *TextHead(char *text)
{
    return (gsTextHead *)(text - sizeof(gsTextHead));
}

// A buffer for a text of `size` bytes, with the guard NUL at index size.
static char *NewTextBuffer(int size)
{
    gsTextHead *head = (gsTextHead *)MALLOC(sizeof(gsTextHead) + size + 1);
    head->refs = 1;
    char *buffer = (char *)(head + 1);
    buffer[0] = 0;
    buffer[size] = 0;
    return buffer;
}

// The last release; out of line, so that the other releases, a count down,
// need no frame of their own.
static __attribute__((noinline)) void FreeText(gsTextHead *head)
{
    FREE(head);
}

static void ReleaseText(char *text)
{
    gsTextHead *head = TextHead(text);
    if (--head->refs == 0) FreeText(head);
}

char *gso_strown(gsObj &a)
{
    if (a.type != GS_STR || !a.o) return NULL;
    if (TextHead(gso_text(a))->refs > 1) {
        gsObj own = gso_strdup(a);
        ReleaseText(gso_text(a));
        a = own;
    }
    return gso_text(a);
}

// --- Release and copy ----------------------------------------------------------------------

// A table's elements, then its array. Out of line, so that releasing a
// string (a leaf) saves no registers for the recursion.
static __attribute__((noinline)) void FreeElements(gsObj *elems, int n)
{
    if (!elems) return;
    for (int i = 0; i < n; i++) gso_free(elems[i]);
    gso_arrayfree(elems);
}

// The value is emptied first, so that each release ends in a tail call.
void gso_freeowned(gsObj &a)
{
    if (a.type != GS_STR && a.type != GS_TAB) return;
    gsObj held = a;
    a.o = NULL;
    a.size = 0;
    if (held.type == GS_STR) {
        if (held.o) ReleaseText(gso_text(held));
    } else {
        FreeElements(gso_elems(held), held.size);
    }
}

// Copies are recursive; a nesting deeper than GS_MAXDEPTH is refused (the
// whole copy becomes nul), so no script can build tables nested deep enough
// to exhaust the native stack in a later copy or release.
static gsObj CopyNested(const gsObj &a, int depth, int &refused);

static gsObj CopyTable(const gsObj &a, int depth, int &refused)
{
    if (depth >= GS_MAXDEPTH) {
        refused = 1;
        return gso_nul();
    }
    if (!a.o || a.size == 0) return gso_tab(NULL, 0);
    gsObj copy = gso_tabnew(a.size);
    for (int i = 0; i < a.size && !refused; i++)
        gso_elems(copy)[i] = CopyNested(gso_elems(a)[i], depth + 1, refused);
    return copy;
}

static gsObj CopyNested(const gsObj &a, int depth, int &refused)
{
    if (a.type == GS_STR) return gso_strdup(a);
    if (a.type == GS_TAB) return CopyTable(a, depth, refused);
    return a;
}

gsObj gso_copy(const gsObj &a)
{
    if (a.type == GS_STR) return gso_strdup(a);
    if (a.type == GS_TAB) return gso_tabcopy(a);
    return a;
}

// --- Strings --------------------------------------------------------------------------------

gsObj gso_strnew(int n)
{
    if (n > GS_MAXSIZE) return gso_nul();
    if (n <= 0) return gso_str(NULL, 0);
    return gso_str(NewTextBuffer(n), n);
}

gsObj gso_strfrom(const char *t)
{
    if (!t) return gso_str(NULL, 0);
    size_t len = strlen(t);
    if (len + 1 > GS_MAXSIZE) return gso_nul();
    int size = (int)len + 1;
    char *buffer = NewTextBuffer(size);
    memcpy(buffer, t, size);
    return gso_str(buffer, size);
}

gsObj gso_strdup(const gsObj &a)
{
    ASSERT(a.type==GS_STR);
    if (a.type != GS_STR || !a.o) return gso_str(NULL, 0);
    char *buffer = NewTextBuffer(a.size);
    memcpy(buffer, a.o, a.size);
    return gso_str(buffer, a.size);
}

int gso_strlen(const gsObj &a)
{
    if (a.type != GS_STR || !a.o) return 0;
    return (int)strnlen(gso_text(a), a.size);
}

int gso_strcmp(const gsObj &a, const gsObj &b)
{
    if (a.o == b.o) return 0;
    if (!a.o || !b.o) return 1;
    return strcmp(gso_text(a), gso_text(b));
}

// --- Tables ----------------------------------------------------------------------------------

gsObj gso_tabnew(int n)
{
    if (n > GS_MAXSIZE) return gso_nul();
    if (n <= 0) return gso_tab(NULL, 0);
    return gso_tab(gso_arraynew(n), n);
}

gsObj gso_tabcopy(const gsObj &a)
{
    ASSERT(a.type==GS_TAB);
    if (a.type != GS_TAB) return gso_tab(NULL, 0);
    int refused = 0;
    gsObj copy = CopyTable(a, 0, refused);
    if (!refused) return copy;
    gso_free(copy);
    return gso_nul();
}
