// Registry of live value slots, for checked builds (GS_CHECKED).
//
// A GS_REF points at a slot it does not own: a stack slot, a global's value
// or a table element. When the slot goes away first (the frame ended, the
// global was deleted, the table was resized or freed), the reference dangles.
// Checked builds record every live range of slots here (element arrays,
// globals, each machine's stack) and test every reference before it is
// used; a dead one raises NULLREF instead of touching freed memory.
//
// A stack range is live up to a moving limit (the machine's m_sp): slots
// above it belong to finished frames.
#pragma once

#include <cstdint>

struct gsObj;

#ifdef GS_CHECKED
// Records count slots from first; with `limit`, only the first *limit of them
// are live at any moment.
void gs_slotsadd(const gsObj *first, int count, const int *limit = nullptr);
void gs_slotsdel(const gsObj *first);
// The range recorded at address oldfirst now lies at first with count slots
// (after a reallocation, so the old address is only a number).
void gs_slotsmove(uintptr_t oldfirst, const gsObj *first, int count);
// 1 when slot is the start of a live slot.
int  gs_slotlive(const gsObj *slot);
// Number of recorded ranges (for tests).
int  gs_slotranges();
#else
inline void gs_slotsadd(const gsObj *, int, const int * = nullptr) {}
inline void gs_slotsdel(const gsObj *) {}
inline void gs_slotsmove(uintptr_t, const gsObj *, int) {}
#endif
