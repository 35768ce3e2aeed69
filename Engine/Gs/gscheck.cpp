// Registry of live value slots (checked builds only).
//
// A sorted array of ranges, searched by binary search. Only checked builds
// pay for it; release builds compile none of this.
#include "Gs/gsasm.h"

#ifdef GS_CHECKED

#include <cstdint>
#include <cstring>

struct gsSlotRange {
    const gsObj *first;
    int          count;
    const int   *limit;   // live part of a stack range, or null
};

static gsSlotRange *s_range = NULL;
static int s_rangecnt = 0;
static int s_rangemax = 0;

// Index of the last range whose first slot is at or below address p, -1
// for none. Addresses are compared as integers: the registry also looks up
// addresses of blocks that were just reallocated.
static int FindRange(uintptr_t p)
{
    int lo = 0, hi = s_rangecnt - 1, found = -1;
    while (lo <= hi) {
        int mid = (lo + hi) / 2;
        if ((uintptr_t)s_range[mid].first <= p) {
            found = mid;
            lo = mid + 1;
        } else {
            hi = mid - 1;
        }
    }
    return found;
}

static void RemoveRange(int at)
{
    s_rangecnt--;
    memmove(s_range + at, s_range + at + 1, (s_rangecnt - at) * sizeof(gsSlotRange));
}

// Gives the memory back once nothing is recorded.
static void ReleaseIfEmpty()
{
    if (s_rangecnt > 0) return;
    FREE(s_range);
    s_range = NULL;
    s_rangemax = 0;
}

void gs_slotsadd(const gsObj *first, int count, const int *limit)
{
    if (!first || count <= 0) return;
    int at = FindRange((uintptr_t)first);
    if (at >= 0 && s_range[at].first == first) {   // already known: update
        s_range[at].count = count;
        s_range[at].limit = limit;
        return;
    }
    if (s_rangecnt == s_rangemax) {
        s_rangemax = s_rangemax ? s_rangemax * 2 : 64;
        s_range = (gsSlotRange *)REALLOC(s_range, s_rangemax * sizeof(gsSlotRange));
    }
    at++;
    memmove(s_range + at + 1, s_range + at, (s_rangecnt - at) * sizeof(gsSlotRange));
    s_range[at].first = first;
    s_range[at].count = count;
    s_range[at].limit = limit;
    s_rangecnt++;
}

void gs_slotsdel(const gsObj *first)
{
    int at = first ? FindRange((uintptr_t)first) : -1;
    if (at < 0 || s_range[at].first != first) return;
    RemoveRange(at);
    ReleaseIfEmpty();
}

void gs_slotsmove(uintptr_t oldfirst, const gsObj *first, int count)
{
    int at = oldfirst ? FindRange(oldfirst) : -1;
    if (at >= 0 && (uintptr_t)s_range[at].first == oldfirst) RemoveRange(at);
    gs_slotsadd(first, count);
    ReleaseIfEmpty();
}

int gs_slotlive(const gsObj *slot)
{
    int at = FindRange((uintptr_t)slot);
    if (at < 0) return 0;
    const gsSlotRange &r = s_range[at];
    int live = r.limit ? *r.limit : r.count;
    if (live > r.count) live = r.count;
    // Compare addresses as bytes: a pointer into the middle of a slot is dead too.
    const char *base = (const char *)r.first;
    const char *p = (const char *)slot;
    if (p >= base + (size_t)live * sizeof(gsObj)) return 0;
    return (p - base) % sizeof(gsObj) == 0;
}

int gs_slotranges()
{
    return s_rangecnt;
}

#endif
