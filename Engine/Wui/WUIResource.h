// The GDI objects of the dialogs: bitmaps and fonts, kept in one resource
// registry (cWUIResource) and referred to by handle, the registry slot that
// scripts see; -1 is a failed load. Bitmaps and fonts share one numbering.
//
// A bitmap ("#104": the program's bitmap resource 104; any other name: a
// file) stays selected in its own memory device context, ready to be copied
// from; loading a name again shares the object and counts one more
// reference. Fonts are never shared.
//
// Display scale (Wui/WndScale.h): a bitmap's sizes are units, its pixels at
// 100 %. Art drawn for a scaled display comes beside it, found by the same
// name: resource 1000 + n for 150 % and 2000 + n for 200 %; a file
// "frame.bmp" has "frame-150.bmp" and "frame-200.bmp" in its folder. A
// dialog draws with the one drawn for its display (ForDpi), loaded when
// first asked for; without it, the 100 % bitmap is stretched. A font's
// sizes are units too: each display's font is made at its pixel size. The registry also holds the dialogs'
// four cursors, which the application fills. It lives from InitWUIResource
// to DoneWUIResource; UI thread only.
#pragma once

#include <windows.h>
#include "Common/IResource.h"
#include "Common/Res.h"
#include "Wui/WUIFontList.h"

#define WUI_FONT_ENUM(name, value) WUIFONT_##name = value,
enum { WUI_FONT_STYLES(WUI_FONT_ENUM) };
#undef WUI_FONT_ENUM

#define WUI_CURSORS 4

// X(percent, resource number offset): the scales art is drawn at, the first
// the bitmap itself.
#define WUI_ART_SCALES(X) X(100, 0) X(150, 1000) X(200, 2000)
#define WUI_ART_COUNT(pct, offset) +1
enum { WUI_ART_SCALECOUNT = 0 WUI_ART_SCALES(WUI_ART_COUNT) };
#undef WUI_ART_COUNT

// A bitmap held selected in a memory context of its own.
struct cResBitmapDC {
    HDC     m_hdc;         // null when there is none
    HBITMAP m_hbitmap;
    HGDIOBJ m_oldbitmap;   // what m_hdc held before
};

class cResBitmap : public cRes {
    CLASS_DECLARE(cResBitmap)

    HDC     m_hdc;         // memory context holding the bitmap (100 %)
    HBITMAP m_hbitmap;
    int     m_width;
    int     m_height;
    HGDIOBJ m_oldbitmap;   // what m_hdc held before

    cResBitmap();
    virtual ~cResBitmap();

    virtual int      Create(const char *name);
    virtual COLORREF GetPixel(int x, int y);
    virtual COLORREF SetPixel(int x, int y, COLORREF color);

    // The memory context of the art drawn nearest above the display's dots
    // per inch (the largest there is past it), and in *drawn the dots per
    // inch it was drawn for: 96 for the bitmap itself, the fallback.
    HDC ForDpi(int dpi, int *drawn);

private:
    cResBitmapDC m_scaled[WUI_ART_SCALECOUNT];   // [0] unused: the bitmap itself
    int          m_tried[WUI_ART_SCALECOUNT];    // 1 once a load was tried
};

class cResFont : public cRes {
    CLASS_DECLARE(cResFont)

    HFONT m_hfont;   // at 96 dots per inch; null when creation failed
    int   m_width;
    int   m_height;
    int   m_style;

    cResFont();
    virtual ~cResFont();

    virtual int Create(const char *face, int width, int height, int style);

    // The font at its pixel size on a display of dpi, made when first asked
    // for and kept (a few displays' worth); m_hfont for 96. Null when the
    // font could not be made.
    HFONT ForDpi(int dpi);

private:
    enum { WUI_FONT_DPIS = 4 };
    WCHAR m_face[LF_FACESIZE];   // empty: the system's choice
    HFONT m_scaled[WUI_FONT_DPIS];
    int   m_scaleddpi[WUI_FONT_DPIS];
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

// The art of that name drawn at the scale (a percent of WUI_ART_SCALES), or
// null when there is none; silent, as a missing scale is no fault.
HBITMAP WUILoadBitmapScaled(const char *name, int percent);

int  InitWUIResource();
void DoneWUIResource();
