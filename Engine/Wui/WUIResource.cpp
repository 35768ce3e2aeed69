// The bitmap and font registry of the dialogs.
//
// A cResBitmap owns its bitmap and the memory device context it stays
// selected in; a cResFont owns its font. Both are owned by the registry
// (cWUIResource, one per process) from Add until Unload brings their count
// to 0 or DoneWUIResource empties the registry. Every GDI object made here
// goes through the toolkit's counting points (Wui/WUIGdi.h).
#include "Wui/WUIResource.h"
#include <cstdio>
#include "Platform/PlatformWide.h"
#include "Wui/WUIGdi.h"
#include "Wui/Wnd.h"

CLASS_DEFINE(cResBitmap, cRes);
CLASS_DEFINE(cResFont, cRes);

cWUIResource *cWUIResource::m_wuiresource = NULL;

// --- cResBitmap --------------------------------------------------------------------

cResBitmap::cResBitmap()
{
    GUARD_ENTER("cResBitmap::cResBitmap")
    m_hdc = NULL;
    m_hbitmap = NULL;
    m_width = 0;
    m_height = 0;
    m_oldbitmap = NULL;
    GUARD_LEAVE
}

cResBitmap::~cResBitmap()
{
    GUARD_ENTER("cResBitmap::~cResBitmap")
    if (m_hdc && m_oldbitmap) SelectObject(m_hdc, m_oldbitmap);
    wuigdi_deletedc(m_hdc);
    wuigdi_delete(m_hbitmap);
    m_hdc = NULL;
    m_hbitmap = NULL;
    m_oldbitmap = NULL;
    GUARD_LEAVE
}

// A bitmap file by its UTF-8 name; null when it cannot be read.
static HANDLE WUILoadBitmapFile(const char *name)
{
    GUARD_ENTER("WUILoadBitmapFile")
    WCHAR wide[MAX_PATH];
    if (plat_widen(name, wide, MAX_PATH) < 0) return NULL;
    return LoadImageW(NULL, wide, IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE);
    GUARD_LEAVE
}

HBITMAP WUILoadBitmap(const char *name)
{
    GUARD_ENTER("WUILoadBitmap")
    int number;
    HANDLE image;
    if (sscanf(name, "#%d", &number) == 1)
        image = LoadImageA(WndInstance(), MAKEINTRESOURCEA(number & 0xffff), IMAGE_BITMAP, 0, 0, 0);
    else
        image = WUILoadBitmapFile(name);
    if (!image) WUIBitmapFault(name);
    return wuigdi_made((HBITMAP)image);
    GUARD_LEAVE
}

int cResBitmap::Create(const char *name)
{
    GUARD_ENTER("cResBitmap::Create")
    if (!name) return 0;
    SetName(name);
    m_refcount = 1;
    m_hbitmap = WUILoadBitmap(name);
    if (!m_hbitmap) return 0;
    BITMAP info;
    if (GetObjectA(m_hbitmap, sizeof info, &info)) {
        m_width = info.bmWidth;
        m_height = info.bmHeight;
    }
    m_hdc = wuigdi_made(CreateCompatibleDC(NULL));
    if (!m_hdc) {
        wuigdi_delete(m_hbitmap);
        m_hbitmap = NULL;
        return 0;
    }
    m_oldbitmap = SelectObject(m_hdc, m_hbitmap);
    return m_oldbitmap != NULL;
    GUARD_LEAVE
}

// Both bounds inclusive, as the pixel functions have always taken them; the
// system answers CLR_INVALID for the column and row just outside.
static int wui_bitmapholds(const cResBitmap *bitmap, int x, int y)
{
    return bitmap->m_hdc && 0 <= x && x <= bitmap->m_width && 0 <= y && y <= bitmap->m_height;
}

COLORREF cResBitmap::GetPixel(int x, int y)
{
    GUARD_ENTER("cResBitmap::GetPixel")
    if (!wui_bitmapholds(this, x, y)) return 0;
    return ::GetPixel(m_hdc, x, y);
    GUARD_LEAVE
}

COLORREF cResBitmap::SetPixel(int x, int y, COLORREF color)
{
    GUARD_ENTER("cResBitmap::SetPixel")
    if (!wui_bitmapholds(this, x, y)) return 0;
    return ::SetPixel(m_hdc, x, y, color);
    GUARD_LEAVE
}

// --- cResFont ----------------------------------------------------------------------

cResFont::cResFont()
{
    GUARD_ENTER("cResFont::cResFont")
    m_hfont = NULL;
    m_width = 0;
    m_height = 0;
    m_style = 0;
    GUARD_LEAVE
}

cResFont::~cResFont()
{
    GUARD_ENTER("cResFont::~cResFont")
    wuigdi_delete(m_hfont);
    m_hfont = NULL;
    GUARD_LEAVE
}

int cResFont::Create(const char *face, int width, int height, int style)
{
    GUARD_ENTER("cResFont::Create")
    m_width = width;
    m_height = height;
    m_style = style;
    int weight = (style & WUIFONT_BOLD) ? FW_BOLD : 0;
    DWORD quality = (style & WUIFONT_QUALITY) ? PROOF_QUALITY : DEFAULT_QUALITY;
    // Italic, underline and strike-out take the flag bits themselves: any
    // value other than 0 switches them on.
    WCHAR wideface[LF_FACESIZE];
    if (face && plat_widen(face, wideface, LF_FACESIZE) < 0) return 0;
    m_hfont = wuigdi_made(::CreateFontW(height, width, 0, 0, weight, style & WUIFONT_ITALIC,
                                        style & WUIFONT_UNDERLINE, style & WUIFONT_STRIKEOUT,
                                        DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                                        quality, DEFAULT_PITCH | FF_DONTCARE, face ? wideface : NULL));
    return m_hfont != NULL;
    GUARD_LEAVE
}

// --- cWUIResource ------------------------------------------------------------------

cWUIResource::cWUIResource()
{
    GUARD_ENTER("cWUIResource::cWUIResource")
    ASSERT(m_wuiresource==NULL);
    // A second registry (the assertion answered "No") leaves the first one
    // in place as the process's registry.
    if (m_wuiresource == NULL) m_wuiresource = this;
    for (int i = 0; i < WUI_CURSORS; i++) m_cursor[i] = NULL;
    m_generation = NULL;
    m_generations = 0;
    GUARD_LEAVE
}

cWUIResource::~cWUIResource()
{
    GUARD_ENTER("cWUIResource::~cWUIResource")
    ASSERT(m_wuiresource==this);
    if (m_wuiresource == this) m_wuiresource = NULL;
    if (m_generation) FREE(m_generation);
    GUARD_LEAVE
}

// Adds a resource that Create has filled; deletes it when the registry
// refuses it. The handle, or -1.
static int wui_addcreated(cWUIResource *registry, cRes *res, int created)
{
    GUARD_ENTER("wui_addcreated")
    int slot = created ? registry->Add(res) : -1;
    if (slot == -1) DEL(res);
    int handle = slot == -1 ? -1 : registry->Handle(slot);
    if (slot != -1 && handle == -1) registry->Del(slot);
    return handle;
    GUARD_LEAVE
}

int cWUIResource::LoadBitmap(const char *name)
{
    GUARD_ENTER("cWUIResource::LoadBitmap")
    ASSERT(name);
    if (!name) return -1;
    int slot = Find(name);
    if (slot != -1) {
        // A name can only be shared by the kind that holds it: a font's
        // generated name is no bitmap to load.
        int handle = Handle(slot);
        if (!GetBitmap(handle)) return -1;
        Get(slot)->m_refcount++;
        return handle;
    }
    cResBitmap *bitmap = static_cast<cResBitmap *>(New("cResBitmap"));
    if (!bitmap) return -1;
    return wui_addcreated(this, bitmap, bitmap->Create(name));
    GUARD_LEAVE
}

int cWUIResource::CreateFont(const char *face, int width, int height, int style)
{
    GUARD_ENTER("cWUIResource::CreateFont")
    cResFont *font = static_cast<cResFont *>(New("cResFont"));
    if (!font) return -1;
    return wui_addcreated(this, font, font->Create(face, width, height, style));
    GUARD_LEAVE
}

cResBitmap *cWUIResource::GetBitmap(int handle)
{
    GUARD_ENTER("cWUIResource::GetBitmap")
    cRes *res = Get(Slot(handle));
    return res && res->IsKindOf("cResBitmap") ? static_cast<cResBitmap *>(res) : NULL;
    GUARD_LEAVE
}

cResFont *cWUIResource::GetFont(int handle)
{
    GUARD_ENTER("cWUIResource::GetFont")
    cRes *res = Get(Slot(handle));
    return res && res->IsKindOf("cResFont") ? static_cast<cResFont *>(res) : NULL;
    GUARD_LEAVE
}

// --- The process's registry --------------------------------------------------------

int InitWUIResource()
{
    GUARD_ENTER("InitWUIResource")
    LogPrint(LOGC_APP, "INIT WUIResource.\n");
    if (cWUIResource::m_wuiresource) return 1;
    cWUIResource *registry = NEW cWUIResource();
    return registry->Init();
    GUARD_LEAVE
}

// The cursors are shared system cursors (LoadCursorA) and are not destroyed.
void DoneWUIResource()
{
    GUARD_ENTER("DoneWUIResource")
    cWUIResource *registry = cWUIResource::m_wuiresource;
    if (registry) {
        registry->Done();
        DEL(registry);
    }
    LogPrint(LOGC_APP, "DONE WUIResource.\n");
    GUARD_LEAVE
}
