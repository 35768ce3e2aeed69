// The toolkit's creation and deletion points of GDI objects.
//
// Every pen, brush, font, bitmap and memory device context that the item
// painter and the bitmap and font registry make passes through wuigdi_made
// when it is made and through wuigdi_delete when it goes, so that the
// toolkit can count what it holds: wuigdi_alive says how many objects of a
// kind were made and not yet deleted. The system's own count of a process's
// GDI objects (GetGuiResources) reads 0 under Wine, so this count is the
// one that shows a leak there. The objects themselves stay the caller's;
// these functions only count. UI thread only; nothing is locked.
#pragma once

#include <windows.h>

// X(kind, object type as GetObjectType reports it).
#define WUI_GDI_KINDS(X)                                                     \
    X(WUIGDI_PEN, OBJ_PEN) X(WUIGDI_BRUSH, OBJ_BRUSH) X(WUIGDI_FONT, OBJ_FONT) \
    X(WUIGDI_BITMAP, OBJ_BITMAP) X(WUIGDI_MEMDC, OBJ_MEMDC)

#define WUI_GDI_ENUM(kind, type) kind,
enum { WUI_GDI_KINDS(WUI_GDI_ENUM) WUIGDI_KINDS };
#undef WUI_GDI_ENUM

// Counts a newly made object (null counts nothing) and returns it.
HGDIOBJ wuigdi_count(HGDIOBJ object);
template <class H>
inline H wuigdi_made(H object) { return (H)wuigdi_count((HGDIOBJ)object); }

// Deletes an object made through wuigdi_made: DeleteDC for a memory device
// context, DeleteObject for the rest. Counts it as gone when the system
// deleted it; returns what the system returned. Null does nothing (FALSE).
BOOL wuigdi_delete(HGDIOBJ object);
inline BOOL wuigdi_deletedc(HDC dc) { return wuigdi_delete((HGDIOBJ)dc); }

int wuigdi_alive(int kind);     // made minus deleted; 0 outside the kinds
int wuigdi_alivetotal();        // of all kinds together
