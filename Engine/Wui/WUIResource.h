// The GDI objects of the dialogs: bitmaps and fonts, kept in one resource
// registry (cWUIResource) and referred to by handle, the registry slot that
// scripts see; -1 is a failed load. Bitmaps and fonts share one numbering.
//
// A bitmap ("#104": the program's bitmap resource 104; any other name: a
// file) stays selected in its own memory device context, ready to be copied
// from; loading a name again shares the object and counts one more
// reference. Fonts are never shared. The registry also holds the dialogs'
// four cursors, which the application fills. It lives from InitWUIResource
// to DoneWUIResource; UI thread only.
#pragma once

#include <windows.h>
#include "Common/IResource.h"
#include "Common/Res.h"

// Font style flags, as scripts pass them to "ResFont": X(script name, value).
#define WUI_FONT_STYLES(X) X(BOLD, 1) X(ITALIC, 2) X(UNDERLINE, 4) X(STRIKEOUT, 8) X(QUALITY, 16)
#define WUI_FONT_ENUM(name, value) WUIFONT_##name = value,
enum { WUI_FONT_STYLES(WUI_FONT_ENUM) };
#undef WUI_FONT_ENUM

#define WUI_CURSORS 4

class cResBitmap : public cRes {
    CLASS_DECLARE(cResBitmap)

    HDC     m_hdc;         // memory context holding the bitmap
    HBITMAP m_hbitmap;
    int     m_width;
    int     m_height;
    HGDIOBJ m_oldbitmap;   // what m_hdc held before

    cResBitmap();
    virtual ~cResBitmap();

    virtual int      Create(const char *name);
    virtual COLORREF GetPixel(int x, int y);
    virtual COLORREF SetPixel(int x, int y, COLORREF color);
};

class cResFont : public cRes {
    CLASS_DECLARE(cResFont)

    HFONT m_hfont;   // null when creation failed
    int   m_width;
    int   m_height;
    int   m_style;

    cResFont();
    virtual ~cResFont();

    virtual int Create(const char *face, int width, int height, int style);
};

// Handles (WUIResourceHandle.cpp): the slot in the low 16 bits and the
// slot's generation above them, 0 for the first resource a slot holds (so
// a program that deletes nothing sees the slots themselves). Freeing a
// slot starts its next generation: a handle of a deleted resource names
// nothing, even after a new resource took its slot, and an item that still
// holds it draws nothing. The slots of cIResource (Get, Find, Del) are not
// handles; LoadBitmap, CreateFont, GetBitmap, GetFont and Unload speak
// handles.
#define WUIRES_SLOTBITS 16

class cWUIResource : public cIResource {
public:
    HCURSOR m_cursor[WUI_CURSORS];           // filled by the application
    static cWUIResource *m_wuiresource;      // the one instance; null when none

    cWUIResource();
    ~cWUIResource() override;

    int         LoadBitmap(const char *name);                                // handle or -1
    int         CreateFont(const char *face, int width, int height, int style);  // handle or -1
    cResBitmap *GetBitmap(int handle);       // null for -1, a stale handle, a free slot or a font
    cResFont   *GetFont(int handle);         // null for -1, a stale handle, a free slot or a bitmap

    int  Unload(int handle) override;        // as cIResource's, by handle; 0 for a stale one
    void Del(int slot) override;             // frees the slot and starts its next generation
    int  Handle(int slot);                   // the handle of the slot's resource; -1 past the slots handles reach
    int  Slot(int handle);                   // the slot of a handle of a live resource, else -1

private:
    unsigned short *m_generation;            // per slot, tracked; grows with the slots freed
    int             m_generations;
};

// Loads a bitmap by the toolkit's naming: "#n" (anything may follow the
// number) is the program's bitmap resource n, any other name a file,
// relative to the current folder. Null when nothing loads; the caller
// deletes it with wuigdi_delete (WUIGdi.h).
HBITMAP WUILoadBitmap(const char *name);
// Says on LOGC_ERR why a name loaded no bitmap: no such resource, no such
// file, an empty file, a file that is no bitmap (WUIResourceFault.cpp).
void WUIBitmapFault(const char *name);

int  InitWUIResource();
void DoneWUIResource();
