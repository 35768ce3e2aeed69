// The handles of the bitmap and font registry (WUIResource.h): a slot and
// the slot's generation in one int, so that the handle of a deleted
// resource never names the resource that takes its slot next.
//
// Contracts: a slot's generation counts the resources its slot has lost
// (0 until the first is freed), kept in m_generation, which grows to the
// highest slot freed; generations wrap within 15 bits, so a handle stays a
// positive int. UI thread only.
#include "Wui/WUIResource.h"
#include <cstring>

#define WUIRES_SLOTMASK ((1 << WUIRES_SLOTBITS) - 1)
#define WUIRES_GENMASK  0x7fff

static int wuires_generation(const unsigned short *generations, int count, int slot)
{
    return slot < count ? generations[slot] : 0;
}

int cWUIResource::Handle(int slot)
{
    GUARD_ENTER("cWUIResource::Handle")
    if (slot < 0 || slot > WUIRES_SLOTMASK) return -1;
    return wuires_generation(m_generation, m_generations, slot) << WUIRES_SLOTBITS | slot;
    GUARD_LEAVE
}

int cWUIResource::Slot(int handle)
{
    GUARD_ENTER("cWUIResource::Slot")
    if (handle < 0) return -1;
    int slot = handle & WUIRES_SLOTMASK;
    if (!Get(slot) || (handle >> WUIRES_SLOTBITS) != wuires_generation(m_generation, m_generations, slot))
        return -1;
    return slot;
    GUARD_LEAVE
}

int cWUIResource::Unload(int handle)
{
    GUARD_ENTER("cWUIResource::Unload")
    int slot = Slot(handle);
    return slot < 0 ? 0 : cIResource::Unload(slot);
    GUARD_LEAVE
}

// The generations grow in steps of the registry's size, new ones at 0.
void cWUIResource::Del(int slot)
{
    GUARD_ENTER("cWUIResource::Del")
    if (!Get(slot)) return;
    cIResource::Del(slot);
    if (slot >= m_generations) {
        int count = (slot / ARRAY_INITSIZE + 1) * ARRAY_INITSIZE;
        m_generation = (unsigned short *)REALLOC(m_generation, count * sizeof(unsigned short));
        memset(m_generation + m_generations, 0, (count - m_generations) * sizeof(unsigned short));
        m_generations = count;
    }
    m_generation[slot] = (unsigned short)((m_generation[slot] + 1) & WUIRES_GENMASK);
    GUARD_LEAVE
}
