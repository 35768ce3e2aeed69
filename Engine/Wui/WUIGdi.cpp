// Counting of the GDI objects the toolkit makes and deletes.
#include "Wui/WUIGdi.h"
#include "Debug/Debug.h"

static int s_alive[WUIGDI_KINDS];

// The kind of a live object; -1 for a type the toolkit does not make.
static int wuigdi_kind(HGDIOBJ object)
{
    DWORD type = GetObjectType(object);
#define WUI_GDI_CASE(kind, objtype) if (type == objtype) return kind;
    WUI_GDI_KINDS(WUI_GDI_CASE)
#undef WUI_GDI_CASE
    return -1;
}

HGDIOBJ wuigdi_count(HGDIOBJ object)
{
    GUARD_ENTER("wuigdi_count")
    if (!object) return NULL;
    int kind = wuigdi_kind(object);
    if (kind >= 0) s_alive[kind]++;
    return object;
    GUARD_LEAVE
}

BOOL wuigdi_delete(HGDIOBJ object)
{
    GUARD_ENTER("wuigdi_delete")
    if (!object) return FALSE;
    // The kind must be read while the handle is still valid.
    int kind = wuigdi_kind(object);
    BOOL deleted = kind == WUIGDI_MEMDC ? DeleteDC((HDC)object) : DeleteObject(object);
    if (deleted && kind >= 0) s_alive[kind]--;
    return deleted;
    GUARD_LEAVE
}

int wuigdi_alive(int kind)
{
    GUARD_ENTER("wuigdi_alive")
    if (kind < 0 || kind >= WUIGDI_KINDS) return 0;
    return s_alive[kind];
    GUARD_LEAVE
}

int wuigdi_alivetotal()
{
    GUARD_ENTER("wuigdi_alivetotal")
    int total = 0;
    for (int kind = 0; kind < WUIGDI_KINDS; kind++) total += s_alive[kind];
    return total;
    GUARD_LEAVE
}
