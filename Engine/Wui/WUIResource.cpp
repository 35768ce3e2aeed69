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
#include <cstring>
#include "Wui/WUIGdi.h"
#include "Wui/Wnd.h"
#include "Wui/WndScale.h"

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
    for (int i = 0; i < WUI_ART_SCALECOUNT; i++) {
        m_scaled[i].m_hdc = NULL;
        m_scaled[i].m_hbitmap = NULL;
        m_scaled[i].m_oldbitmap = NULL;
        m_tried[i] = 0;
    }
    GUARD_LEAVE
}

// Selects the bitmap into a memory context of its own; 0 (and nothing
// kept) when that fails. The bitmap is the held one's from then on.
static int wui_holdbitmap(cResBitmapDC *held, HBITMAP bitmap)
{
    GUARD_ENTER("wui_holdbitmap")
    held->m_hbitmap = bitmap;
    held->m_hdc = wuigdi_made(CreateCompatibleDC(NULL));
    held->m_oldbitmap = held->m_hdc ? SelectObject(held->m_hdc, bitmap) : NULL;
    if (held->m_oldbitmap) return 1;
    wuigdi_deletedc(held->m_hdc);
    wuigdi_delete(bitmap);
    held->m_hdc = NULL;
    held->m_hbitmap = NULL;
    return 0;
    GUARD_LEAVE
}

static void wui_releasebitmap(cResBitmapDC *held)
{
    GUARD_ENTER("wui_releasebitmap")
    if (held->m_hdc && held->m_oldbitmap) SelectObject(held->m_hdc, held->m_oldbitmap);
    wuigdi_deletedc(held->m_hdc);
    wuigdi_delete(held->m_hbitmap);
    held->m_hdc = NULL;
    held->m_hbitmap = NULL;
    held->m_oldbitmap = NULL;
    GUARD_LEAVE
}

cResBitmap::~cResBitmap()
{
    GUARD_ENTER("cResBitmap::~cResBitmap")
    cResBitmapDC own = { m_hdc, m_hbitmap, m_oldbitmap };
    wui_releasebitmap(&own);
    for (int i = 1; i < WUI_ART_SCALECOUNT; i++) wui_releasebitmap(&m_scaled[i]);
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

#define WUI_ART_PERCENT(pct, offset) pct,
#define WUI_ART_OFFSET(pct, offset) offset,
static const int s_artpercent[] = { WUI_ART_SCALES(WUI_ART_PERCENT) };
static const int s_artoffset[] = { WUI_ART_SCALES(WUI_ART_OFFSET) };
#undef WUI_ART_PERCENT
#undef WUI_ART_OFFSET

// "dir/frame.bmp" at 150: "dir/frame-150.bmp"; the suffix goes before the
// last dot of the file's own name, or at the end. 0 when it does not fit.
static int wui_scaledname(const char *name, int percent, char *out, size_t size)
{
    const char *slash = strrchr(name, '\\');
    const char *other = strrchr(name, '/');
    if (!slash || (other && other > slash)) slash = other;
    const char *dot = strrchr(name, '.');
    size_t stem = (dot && (!slash || dot > slash)) ? (size_t)(dot - name) : strlen(name);
    int written = snprintf(out, size, "%.*s-%d%s", (int)stem, name, percent, name + stem);
    return written > 0 && (size_t)written < size;
}

HBITMAP WUILoadBitmapScaled(const char *name, int percent)
{
    GUARD_ENTER("WUILoadBitmapScaled")
    int scale = 0;
    while (scale < WUI_ART_SCALECOUNT && s_artpercent[scale] != percent) scale++;
    if (!name || scale == WUI_ART_SCALECOUNT) return NULL;
    if (scale == 0) return WUILoadBitmap(name);
    int number;
    HANDLE image;
    char scaled[MAX_PATH * 3];
    if (sscanf(name, "#%d", &number) == 1)
        image = LoadImageA(WndInstance(), MAKEINTRESOURCEA((number + s_artoffset[scale]) & 0xffff),
                           IMAGE_BITMAP, 0, 0, 0);
    else
        image = wui_scaledname(name, percent, scaled, sizeof scaled) ? WUILoadBitmapFile(scaled) : NULL;
    return wuigdi_made((HBITMAP)image);
    GUARD_LEAVE
}

// The scale drawn nearest above the display's, or the largest there is.
static int wui_artscale(int dpi)
{
    for (int i = 0; i < WUI_ART_SCALECOUNT; i++)
        if (s_artpercent[i] * WUI_DPI_BASE >= dpi * 100) return i;
    return WUI_ART_SCALECOUNT - 1;
}

HDC cResBitmap::ForDpi(int dpi, int *drawn)
{
    GUARD_ENTER("cResBitmap::ForDpi")
    int scale = wui_artscale(dpi);
    if (scale > 0 && !m_tried[scale]) {
        m_tried[scale] = 1;
        HBITMAP bitmap = WUILoadBitmapScaled(m_name, s_artpercent[scale]);
        if (bitmap) wui_holdbitmap(&m_scaled[scale], bitmap);
    }
    if (scale > 0 && m_scaled[scale].m_hdc) {
        *drawn = s_artpercent[scale] * WUI_DPI_BASE / 100;
        return m_scaled[scale].m_hdc;
    }
    *drawn = WUI_DPI_BASE;
    return m_hdc;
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
    m_face[0] = 0;
    for (int i = 0; i < WUI_FONT_DPIS; i++) {
        m_scaled[i] = NULL;
        m_scaleddpi[i] = 0;
    }
    GUARD_LEAVE
}

cResFont::~cResFont()
{
    GUARD_ENTER("cResFont::~cResFont")
    wuigdi_delete(m_hfont);
    m_hfont = NULL;
    for (int i = 0; i < WUI_FONT_DPIS; i++) wuigdi_delete(m_scaled[i]);
    GUARD_LEAVE
}

// Italic, underline and strike-out take the flag bits themselves: any
// value other than 0 switches them on. An empty face is the system's choice.
static HFONT wui_makefont(const WCHAR *face, int width, int height, int style)
{
    GUARD_ENTER("wui_makefont")
    int weight = (style & WUIFONT_BOLD) ? FW_BOLD : 0;
    DWORD quality = (style & WUIFONT_QUALITY) ? PROOF_QUALITY : DEFAULT_QUALITY;
    return wuigdi_made(::CreateFontW(height, width, 0, 0, weight, style & WUIFONT_ITALIC,
                                     style & WUIFONT_UNDERLINE, style & WUIFONT_STRIKEOUT,
                                     DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                                     quality, DEFAULT_PITCH | FF_DONTCARE, face[0] ? face : NULL));
    GUARD_LEAVE
}

int cResFont::Create(const char *face, int width, int height, int style)
{
    GUARD_ENTER("cResFont::Create")
    m_width = width;
    m_height = height;
    m_style = style;
    if (face && plat_widen(face, m_face, LF_FACESIZE) < 0) return 0;
    m_hfont = wui_makefont(m_face, width, height, style);
    return m_hfont != NULL;
    GUARD_LEAVE
}

// The slots fill in order; past the last, the last is made again.
HFONT cResFont::ForDpi(int dpi)
{
    GUARD_ENTER("cResFont::ForDpi")
    if (dpi == WUI_DPI_BASE || !m_hfont) return m_hfont;
    int slot = 0;
    while (slot < WUI_FONT_DPIS - 1 && m_scaleddpi[slot] && m_scaleddpi[slot] != dpi) slot++;
    if (m_scaleddpi[slot] == dpi && m_scaled[slot]) return m_scaled[slot];
    wuigdi_delete(m_scaled[slot]);
    m_scaled[slot] = wui_makefont(m_face, wui_px(m_width, dpi), wui_px(m_height, dpi), m_style);
    m_scaleddpi[slot] = m_scaled[slot] ? dpi : 0;
    return m_scaled[slot];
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
