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
#include "Wui/WUIFontList.h"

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

class cWUIResource : public cIResource {
public:
    HCURSOR m_cursor[WUI_CURSORS];           // filled by the application
    static cWUIResource *m_wuiresource;      // the one instance; null when none

    cWUIResource();
    ~cWUIResource() override;

    int         LoadBitmap(const char *name);                                // handle or -1
    int         CreateFont(const char *face, int width, int height, int style);  // handle or -1
    cResBitmap *GetBitmap(int handle);       // null for -1, a free slot or a font
    cResFont   *GetFont(int handle);         // null for -1, a free slot or a bitmap
};

// Loads a bitmap by the toolkit's naming: "#n" (anything may follow the
// number) is the program's bitmap resource n, any other name a file,
// relative to the current folder. Null when nothing loads; the caller
// deletes it with wuigdi_delete (WUIGdi.h).
HBITMAP WUILoadBitmap(const char *name);

int  InitWUIResource();
void DoneWUIResource();
