// The item painter: every item type drawn with GDI into g_drawdc, which the
// dialog sets while it draws (normally its back buffer).
//
// Drawing reads the item's properties and the bitmaps and fonts they name
// in the registry (Wui/WUIResource.h); a handle that names nothing of the
// right kind leaves the image or the text out and the rest of the item is
// still drawn. Brushes and scratch bitmaps are made and deleted per item
// and per paint, through the toolkit's counting points (Wui/WUIGdi.h);
// every object selected into g_drawdc is selected back before the function
// returns. Bitmaps are copied straight from the memory contexts the
// registry keeps them selected in. DrawButton uses the item's own image map
// as scratch and restores it before it returns.
//
// Scale (Wui/WndScale.h): properties are units; each function turns them
// into pixels of the display being drawn for (g_drawdpi) and of the art it
// draws from (the bitmap drawn for that display, cResBitmap::ForDpi), and
// works in pixels from there. A border of b units is wui_px(b) pixels in
// both. Where the art was drawn for the display, pieces are copied pixel
// for pixel.
//
// Repeated tiles are drawn only where the device context can show them
// (its clip box), small ones first gathered into a larger tile, and every
// sum is taken in 64 bits: no rectangle a script gives makes a paint hang
// or overflow.
//
// Colours: only the gradient reads the alpha byte (bits 24-31) of a colour;
// pens, brushes, text and the key colour take the colour without it.
//
// An image piece of no size (a width or height of 0 or less, in the source
// or the destination) draws nothing: tiles of a source without size, edges
// between borders wider than the item. The blend value IIBLEND_ALPHA and
// values outside the table draw no image.
#include "Wui/WUIItemDraw.h"
#include <climits>
#include <cstdlib>
#include <cstring>
#include "Wui/WUIItemText.h"
#include "Wui/WUIGdi.h"
#include "Wui/WUIItem.h"
#include "Wui/WUIResource.h"
#include "Wui/WndDlg.h"
#include "Wui/WndScale.h"

// --- Helpers ----------------------------------------------------------------------

static int wui_min(int a, int b) { return a < b ? a : b; }
static int wui_max(int a, int b) { return a > b ? a : b; }

// a + b, held to the int range.
static int wui_add(int a, int b)
{
    long long sum = (long long)a + b;
    return sum < INT_MIN ? INT_MIN : sum > INT_MAX ? INT_MAX : (int)sum;
}

static COLORREF wui_rgb(int color)
{
    return (COLORREF)color & 0x00ffffff;
}

static cResBitmap *wui_itembitmap(cWUIItem *item)
{
    cWUIResource *registry = cWUIResource::m_wuiresource;
    return registry ? registry->GetBitmap(item->GetInt(IIIMGRES)) : NULL;
}

static cResFont *wui_itemfont(cWUIItem *item)
{
    cWUIResource *registry = cWUIResource::m_wuiresource;
    return registry ? registry->GetFont(item->GetInt(IITXTRES)) : NULL;
}

static void wui_stretchmode(cWUIItem *item)
{
    SetStretchBltMode(g_drawdc, item->GetInt(IIIMGSTRETCHMODE) ? HALFTONE : COLORONCOLOR);
}

// An item's rectangle in the pixels of the display drawn for.
static RECT wui_itemrect(cWUIItem *item)
{
    return wui_pxrect(item->GetRect(IIRECT), g_drawdpi);
}

// The art an item draws from in this paint: a memory context and the dots
// per inch its pixels were drawn for.
struct WuiArt {
    HDC dc;
    int dpi;
};

static int wui_itemart(cWUIItem *item, WuiArt *art)
{
    cResBitmap *bitmap = wui_itembitmap(item);
    art->dc = bitmap ? bitmap->ForDpi(g_drawdpi, &art->dpi) : NULL;
    return art->dc != NULL;
}

// A length in the art's pixels as display pixels, and back.
static int wui_artlen(const WuiArt &art, int length)
{
    return (int)((long long)length * g_drawdpi / art.dpi);
}

static int wui_displaylen(const WuiArt &art, int length)
{
    return (int)((long long)length * art.dpi / g_drawdpi);
}

// A rectangle as position and size.
struct WuiBox {
    int x, y, w, h;
};

// Copies a part of the art by the item's blend value: plain, or without
// the pixels of the key colour (IICOLOR+3).
static void wui_blit(cWUIItem *item, HDC from, const WuiBox &dst, const WuiBox &src)
{
    GUARD_ENTER("wui_blit")
    if (dst.w <= 0 || dst.h <= 0 || src.w <= 0 || src.h <= 0) return;
    switch (item->GetInt(IIIMGBLEND)) {
    case IIBLEND_NORMAL:
        StretchBlt(g_drawdc, dst.x, dst.y, dst.w, dst.h, from, src.x, src.y, src.w, src.h, SRCCOPY);
        break;
    case IIBLEND_COLORKEY:
        TransparentBlt(g_drawdc, dst.x, dst.y, dst.w, dst.h, from, src.x, src.y, src.w, src.h,
                       wui_rgb(item->GetInt(IICOLOR + 3)));
        break;
    default:
        break;
    }
    GUARD_LEAVE
}

// --- Repeated tiles ---------------------------------------------------------------

#define WUI_TILEMIN 64   // a tile narrower or lower is gathered into one this large

// A scratch bitmap the tile is laid out in at display size, repeated to at
// least WUI_TILEMIN pixels each way: filled once, then doubled.
struct WuiTile {
    HDC     dc;
    HBITMAP bitmap;
    HGDIOBJ old;
    int     w, h;
};

static int wui_tilemake(WuiTile *tile, const WuiArt &art, const RECT &s, int tw, int th)
{
    GUARD_ENTER("wui_tilemake")
    tile->w = tw * ((WUI_TILEMIN + tw - 1) / tw);
    tile->h = th * ((WUI_TILEMIN + th - 1) / th);
    tile->dc = wuigdi_made(CreateCompatibleDC(g_drawdc));
    tile->bitmap = wuigdi_made(CreateCompatibleBitmap(g_drawdc, tile->w, tile->h));
    tile->old = tile->dc && tile->bitmap ? SelectObject(tile->dc, tile->bitmap) : NULL;
    if (!tile->old) return 0;
    SetStretchBltMode(tile->dc, GetStretchBltMode(g_drawdc));
    StretchBlt(tile->dc, 0, 0, tw, th, art.dc, s.left, s.top, s.right - s.left, s.bottom - s.top, SRCCOPY);
    for (int w = tw; w < tile->w; w *= 2) BitBlt(tile->dc, w, 0, wui_min(w, tile->w - w), th, tile->dc, 0, 0, SRCCOPY);
    for (int h = th; h < tile->h; h *= 2) BitBlt(tile->dc, 0, h, tile->w, wui_min(h, tile->h - h), tile->dc, 0, 0, SRCCOPY);
    return 1;
    GUARD_LEAVE
}

static void wui_tilefree(WuiTile *tile)
{
    GUARD_ENTER("wui_tilefree")
    if (tile->dc && tile->old) SelectObject(tile->dc, tile->old);
    wuigdi_deletedc(tile->dc);
    wuigdi_delete(tile->bitmap);
    GUARD_LEAVE
}

// The first tile start at or before the visible edge, on the grid from d0
// by step.
static long long wui_tilestart(long long d0, long long visible, long long step)
{
    if (visible <= d0) return d0;
    return d0 + (visible - d0) / step * step;
}

// IIWRAP_REPEAT: unscaled tiles (one source rectangle at display size) from
// the destination's top-left corner, row by row; the last column and row
// keep what is left of the destination.
static void wui_imgrepeat(cWUIItem *item, const WuiArt &art, const RECT &d, const RECT &s)
{
    GUARD_ENTER("wui_imgrepeat")
    int tw = wui_artlen(art, s.right - s.left), th = wui_artlen(art, s.bottom - s.top);
    RECT clip, visible;
    if (tw <= 0 || th <= 0 || GetClipBox(g_drawdc, &clip) == ERROR || !IntersectRect(&visible, &clip, &d)) return;
    WuiTile tile = { NULL, NULL, NULL, 0, 0 };
    HDC from = art.dc;
    int sx = s.left, sy = s.top, sw = s.right - s.left, sh = s.bottom - s.top;
    if (art.dpi != g_drawdpi || tw < WUI_TILEMIN || th < WUI_TILEMIN) {
        if (!wui_tilemake(&tile, art, s, tw, th)) {
            wui_tilefree(&tile);
            return;
        }
        from = tile.dc;
        sx = sy = 0;
        sw = tw = tile.w;
        sh = th = tile.h;
    }
    for (long long y = wui_tilestart(d.top, visible.top, th); y < visible.bottom; y += th) {
        for (long long x = wui_tilestart(d.left, visible.left, tw); x < visible.right; x += tw) {
            WuiBox dst = { (int)x, (int)y, (int)(d.right - x < tw ? d.right - x : tw),
                           (int)(d.bottom - y < th ? d.bottom - y : th) };
            WuiBox src = { sx, sy, dst.w == tw ? sw : dst.w * sw / tw, dst.h == th ? sh : dst.h * sh / th };
            wui_blit(item, from, dst, src);
        }
    }
    wui_tilefree(&tile);
    GUARD_LEAVE
}

// --- Copies and stretches -----------------------------------------------------------

// One axis of the clipped copy: where a piece of the given size starts in
// the destination (d0..d1) and in the source (s0..s1). Alignment bits: both
// set centre, the high one alone the far side, else the near side.
static void wui_alignaxis(int bits, int d0, int d1, int s0, int s1, int size, int *dpos, int *spos)
{
    if (bits == 3) {
        *dpos = d0 + (d1 - d0) / 2 - size / 2;
        *spos = s0 + (s1 - s0) / 2 - size / 2;
    } else if (bits & 2) {
        *dpos = d1 - size;
        *spos = s1 - size;
    } else {
        *dpos = d0;
        *spos = s0;
    }
}

// IIWRAP_NORMAL: an unscaled copy of what fits, placed by the alignment;
// laid out in display pixels, the source's part taken back to the art's.
static void wui_imgnormal(cWUIItem *item, const WuiArt &art, const RECT &d, const RECT &s, int align)
{
    GUARD_ENTER("wui_imgnormal")
    RECT shown = { wui_artlen(art, s.left), wui_artlen(art, s.top), wui_artlen(art, s.right),
                   wui_artlen(art, s.bottom) };
    int w = wui_min(d.right - d.left, shown.right - shown.left);
    int h = wui_min(d.bottom - d.top, shown.bottom - shown.top);
    WuiBox dst = { 0, 0, w, h }, src = { 0, 0, 0, 0 };
    wui_alignaxis(align & 3, d.left, d.right, shown.left, shown.right, w, &dst.x, &src.x);
    wui_alignaxis((align >> 2) & 3, d.top, d.bottom, shown.top, shown.bottom, h, &dst.y, &src.y);
    src.x = wui_displaylen(art, src.x);
    src.y = wui_displaylen(art, src.y);
    src.w = wui_displaylen(art, w);
    src.h = wui_displaylen(art, h);
    wui_blit(item, art.dc, dst, src);
    GUARD_LEAVE
}

// The art's part s into d (both in pixels) by the wrap.
static void wui_image(cWUIItem *item, const WuiArt &art, const RECT &d, const RECT &s, int wrap, int align)
{
    GUARD_ENTER("wui_image")
    switch (wrap) {
    case IIWRAP_REPEAT:
        wui_imgrepeat(item, art, d, s);
        break;
    case IIWRAP_STRETCH: {
        WuiBox dst = { (int)d.left, (int)d.top, (int)(d.right - d.left), (int)(d.bottom - d.top) };
        WuiBox src = { (int)s.left, (int)s.top, (int)(s.right - s.left), (int)(s.bottom - s.top) };
        wui_blit(item, art.dc, dst, src);
        break;
    }
    default:
        wui_imgnormal(item, art, d, s, align);
        break;
    }
    GUARD_LEAVE
}

TRIVERTEX wui_gradientvertex(int x, int y, COLORREF color)
{
    GUARD_ENTER("wui_gradientvertex")
    TRIVERTEX vertex;
    vertex.x = x;
    vertex.y = y;
    vertex.Red = (COLOR16)((color & 0xff) << 8);
    vertex.Green = (COLOR16)(((color >> 8) & 0xff) << 8);
    vertex.Blue = (COLOR16)(((color >> 16) & 0xff) << 8);
    vertex.Alpha = (COLOR16)(((color >> 24) & 0xff) << 8);
    return vertex;
    GUARD_LEAVE
}

// The DrawText format of a text: word breaks always, one line on request,
// the alignment read as the image alignment is. An '&' is a character like
// any other (a folder may be called "Games & Tools"), never the mark of an
// underlined letter.
static UINT wui_textformat(int align, int singleline)
{
    UINT format = DT_WORDBREAK | DT_NOPREFIX;
    if (singleline) format |= DT_SINGLELINE;
    int x = align & 3, y = (align >> 2) & 3;
    if (x == 3) format |= DT_CENTER;
    else if (x == 2) format |= DT_RIGHT;
    if (y == 3) format |= DT_VCENTER;
    else if (y == 2) format |= DT_BOTTOM;
    return format;
}

// --- Nine slices ------------------------------------------------------------------

// One of the three bands of an axis in the nine-slice layout: the first
// border, the middle, the second border, in pixels. A border of b units
// cuts wui_px(b) pixels off the source (at the art's scale) and the
// destination (at the display's); the destination is clamped to the item.
// Which pieces exist is decided on the units, so it is the same at every
// scale.
struct WuiBand {
    int s0, s1;      // source
    int d0, d1;      // destination
    int align;       // alignment bits of the axis: 1 near side, 3 centre, 2 far side
    int present;     // a border: its width is not 0; the middle: room in the source
    int wrapprop;    // a border: the property with the wrap of its edge; the middle: -1
};

// An axis of the layout: the source and destination edges in pixels, the
// border widths in units, and the map's length in units.
struct WuiAxis {
    int s0, s1, d0, d1;
    int b0, b1, maplen;
    int wrap0, wrap1;
};

static void wui_bands(const WuiAxis &a, const WuiArt &art, WuiBand band[3])
{
    int sb0 = wui_px(a.b0, art.dpi), sb1 = wui_px(a.b1, art.dpi);
    int db0 = wui_px(a.b0, g_drawdpi), db1 = wui_px(a.b1, g_drawdpi);
    int dmid0 = wui_add(a.d0, db0), dmid1 = wui_add(a.d1, -db1);
    band[0] = { a.s0, a.s0 + sb0, a.d0, wui_min(dmid0, a.d1), 1, a.b0 != 0, a.wrap0 };
    band[1] = { a.s0 + sb0, a.s1 - sb1, wui_max(dmid0, a.d0), wui_min(dmid1, a.d1), 3,
                (long long)a.b0 + a.b1 < a.maplen, -1 };
    band[2] = { a.s1 - sb1, a.s1, wui_max(dmid1, a.d0), a.d1, 2, a.b1 != 0, a.wrap1 };
}

// A corner needs both its borders, an edge its own border, the centre room
// in the source on both axes.
static int wui_piecedrawn(const WuiBand &x, const WuiBand &y)
{
    int xmiddle = x.wrapprop < 0, ymiddle = y.wrapprop < 0;
    if (xmiddle && ymiddle) return x.present && y.present;
    return (xmiddle || x.present) && (ymiddle || y.present);
}

// Corners are copied as they are, the centre takes the item's wrap, an
// edge the wrap of its border.
static int wui_piecewrap(cWUIItem *item, const WuiBand &x, const WuiBand &y, int centrewrap)
{
    int xmiddle = x.wrapprop < 0, ymiddle = y.wrapprop < 0;
    if (xmiddle && ymiddle) return centrewrap;
    if (xmiddle) return item->GetInt(y.wrapprop);
    if (ymiddle) return item->GetInt(x.wrapprop);
    return IIWRAP_NORMAL;
}

// An image piece of no size draws nothing.
static void wui_drawpiece(cWUIItem *item, const WuiArt &art, const WuiBand &x, const WuiBand &y, int wrap)
{
    GUARD_ENTER("wui_drawpiece")
    if (x.d1 <= x.d0 || y.d1 <= y.d0 || x.s1 <= x.s0 || y.s1 <= y.s0) return;
    RECT d = { x.d0, y.d0, x.d1, y.d1 }, s = { x.s0, y.s0, x.s1, y.s1 };
    wui_image(item, art, d, s, wrap, x.align | (y.align << 2));
    GUARD_LEAVE
}

// --- Item types -------------------------------------------------------------------

void cWUIItem::Draw()
{
    GUARD_ENTER("cWUIItem::Draw")
    switch (GetInt(IITYPE)) {
    case IITYPE_RECT:     DrawRect(); break;
    case IITYPE_COLOR:    DrawColor(); break;
    case IITYPE_GRADIENT: DrawGradient(); break;
    case IITYPE_IMG:      if (GetInt(IIIMG9)) DrawImg9(); else DrawImg(); break;
    case IITYPE_TEXT:     DrawText(); break;
    case IITYPE_BUTTON:   DrawButton(); break;
    default:              break;
    }
    GUARD_LEAVE
}

// A one-unit outline along the rectangle's edges, inside it (at 100 % the
// border columns l and r-1 and rows t and b-1).
void cWUIItem::DrawRect()
{
    GUARD_ENTER("cWUIItem::DrawRect")
    HBRUSH brush = wuigdi_made(CreateSolidBrush(wui_rgb(GetInt(IICOLOR))));
    if (!brush) return;
    RECT r = wui_itemrect(this);
    int line = wui_max(1, wui_px(1, g_drawdpi));
    RECT edges[4] = {
        { r.left, r.top, r.right, wui_min(r.top + line, r.bottom) },
        { r.left, wui_max(r.bottom - line, r.top), r.right, r.bottom },
        { r.left, r.top, wui_min(r.left + line, r.right), r.bottom },
        { wui_max(r.right - line, r.left), r.top, r.right, r.bottom },
    };
    for (int i = 0; i < 4; i++) FillRect(g_drawdc, &edges[i], brush);
    wuigdi_delete(brush);
    GUARD_LEAVE
}

void cWUIItem::DrawColor()
{
    GUARD_ENTER("cWUIItem::DrawColor")
    HBRUSH brush = wuigdi_made(CreateSolidBrush(wui_rgb(GetInt(IICOLOR))));
    if (!brush) return;
    RECT r = wui_itemrect(this);
    FillRect(g_drawdc, &r, brush);
    wuigdi_delete(brush);
    GUARD_LEAVE
}

// Two triangles over the rectangle, each corner in its own colour:
// IICOLOR+0 top-left, +1 top-right, +2 bottom-right, +3 bottom-left.
void cWUIItem::DrawGradient()
{
    GUARD_ENTER("cWUIItem::DrawGradient")
    RECT r = wui_itemrect(this);
    TRIVERTEX vertex[4] = {
        wui_gradientvertex(r.left, r.top, (COLORREF)GetInt(IICOLOR + 0)),
        wui_gradientvertex(r.right, r.top, (COLORREF)GetInt(IICOLOR + 1)),
        wui_gradientvertex(r.right, r.bottom, (COLORREF)GetInt(IICOLOR + 2)),
        wui_gradientvertex(r.left, r.bottom, (COLORREF)GetInt(IICOLOR + 3)),
    };
    GRADIENT_TRIANGLE triangle[2] = { { 0, 1, 2 }, { 0, 2, 3 } };
    GradientFill(g_drawdc, vertex, 4, triangle, 2, GRADIENT_FILL_TRIANGLE);
    GUARD_LEAVE
}

// The bitmap part IIIMGMAP into IIRECT, by IIIMGWRAP.
void cWUIItem::DrawImg()
{
    GUARD_ENTER("cWUIItem::DrawImg")
    WuiArt art;
    if (!wui_itemart(this, &art)) return;
    wui_stretchmode(this);
    wui_image(this, art, wui_itemrect(this), wui_pxrect(GetRect(IIIMGMAP), art.dpi), GetInt(IIIMGWRAP),
              GetInt(IIIMGALIGN));
    GUARD_LEAVE
}

// Corners, edges and centre of the bitmap part, cut by the border widths
// IIIMGBORDERLEFT..IIIMGBORDERBOTTOM, drawn row by row from the top-left
// corner.
void cWUIItem::DrawImg9()
{
    GUARD_ENTER("cWUIItem::DrawImg9")
    WuiArt art;
    if (!wui_itemart(this, &art)) return;
    wui_stretchmode(this);
    RECT map = GetRect(IIIMGMAP), s = wui_pxrect(map, art.dpi), d = wui_itemrect(this);
    WuiAxis xaxis = { (int)s.left, (int)s.right, (int)d.left, (int)d.right, GetInt(IIIMGBORDERLEFT),
                      GetInt(IIIMGBORDERRIGHT), (int)(map.right - map.left), IIIMGWRAPLEFT, IIIMGWRAPRIGHT };
    WuiAxis yaxis = { (int)s.top, (int)s.bottom, (int)d.top, (int)d.bottom, GetInt(IIIMGBORDERTOP),
                      GetInt(IIIMGBORDERBOTTOM), (int)(map.bottom - map.top), IIIMGWRAPTOP, IIIMGWRAPBOTTOM };
    WuiBand x[3], y[3];
    wui_bands(xaxis, art, x);
    wui_bands(yaxis, art, y);
    int wrap = GetInt(IIIMGWRAP);
    for (int row = 0; row < 3; row++) {
        for (int col = 0; col < 3; col++) {
            if (!wui_piecedrawn(x[col], y[row])) continue;
            wui_drawpiece(this, art, x[col], y[row], wui_piecewrap(this, x[col], y[row], wrap));
        }
    }
    GUARD_LEAVE
}

// IITEXT (UTF-8) in the font IITXTRES at the display's size and the colour
// IICOLOR, over a transparent background, laid out by wui_textlayout. The
// text colour and background mode stay set afterwards.
void cWUIItem::DrawText()
{
    GUARD_ENTER("cWUIItem::DrawText")
    const char *text = GetText(IITEXT);
    if (!text) return;
    cResFont *font = wui_itemfont(this);
    HFONT hfont = font ? font->ForDpi(g_drawdpi) : NULL;
    if (!hfont) return;
    HGDIOBJ old = SelectObject(g_drawdc, hfont);
    SetBkMode(g_drawdc, TRANSPARENT);
    SetTextColor(g_drawdc, wui_rgb(GetInt(IICOLOR)));
    RECT r = wui_itemrect(this);
    UINT format = wui_textformat(GetInt(IITXTALIGN), GetInt(IITXTSINGLELINE));
    int length = 0;
    WCHAR *wide = wui_textlayout(g_drawdc, text, r, format, &length);
    if (wide) ::DrawTextW(g_drawdc, wide, length, &r, format);
    free(wide);
    if (old) SelectObject(g_drawdc, old);
    GUARD_LEAVE
}

// The image by state, then the text. The bitmap holds the two frames side
// by side, the normal one first with the map starting at 0, so a pressed
// button (IIBUTPRESSED 1) shows the map moved one frame to the right. Any
// pressed value other than 0 (a checked check button, 2 from a script)
// writes the text in IICOLOR+1.
void cWUIItem::DrawButton()
{
    GUARD_ENTER("cWUIItem::DrawButton")
    int pressed = GetInt(IIBUTPRESSED);
    RECT map = GetRect(IIIMGMAP);
    if (pressed == 1) SetRect(IIIMGMAP, map.right, map.top, 2 * map.right, map.bottom);
    if (GetInt(IIIMG9)) DrawImg9();
    else DrawImg();
    SetRect(IIIMGMAP, map.left, map.top, map.right, map.bottom);

    int color = GetInt(IICOLOR);
    if (pressed) SetInt(IICOLOR, GetInt(IICOLOR + 1));
    DrawText();
    SetInt(IICOLOR, color);
    GUARD_LEAVE
}
