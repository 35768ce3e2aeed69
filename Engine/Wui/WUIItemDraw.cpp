// The item painter: every item type drawn with GDI into g_drawdc, which the
// dialog sets while it draws (normally its back buffer).
//
// Drawing reads the item's properties and the bitmaps and fonts they name
// in the registry (Wui/WUIResource.h); a handle that names nothing of the
// right kind leaves the image or the text out and the rest of the item is
// still drawn. Pens and brushes are made and deleted per item and per
// paint, through the toolkit's counting points (Wui/WUIGdi.h); every object
// selected into g_drawdc is selected back before the function returns.
// Bitmaps are copied straight from the memory contexts the registry keeps
// them selected in. DrawImg9 and DrawButton use the item's own image
// properties as scratch and restore them before they return.
//
// Colours: only the gradient reads the alpha byte (bits 24-31) of a colour;
// pens, brushes, text and the key colour take the colour without it.
//
// An image piece of no size (a width or height of 0 or less, in the source
// or the destination) draws nothing: tiles of a source without size, edges
// between borders wider than the item. The blend value IIBLEND_ALPHA and
// values outside the table draw no image.
#include "Wui/WUIItemDraw.h"
#include <cstdlib>
#include <cstring>
#include "Wui/WUIItemText.h"
#include "Wui/WUIGdi.h"
#include "Wui/WUIItem.h"
#include "Wui/WUIResource.h"
#include "Wui/WndDlg.h"

// --- Helpers ----------------------------------------------------------------------

static int wui_min(int a, int b) { return a < b ? a : b; }
static int wui_max(int a, int b) { return a > b ? a : b; }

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

// A rectangle as position and size.
struct WuiBox {
    int x, y, w, h;
};

// Copies a part of the bitmap by the item's blend value: plain, or without
// the pixels of the key colour (IICOLOR+3).
static void wui_blit(cWUIItem *item, cResBitmap *bitmap, const WuiBox &dst, const WuiBox &src)
{
    GUARD_ENTER("wui_blit")
    if (dst.w <= 0 || dst.h <= 0 || src.w <= 0 || src.h <= 0) return;
    switch (item->GetInt(IIIMGBLEND)) {
    case IIBLEND_NORMAL:
        StretchBlt(g_drawdc, dst.x, dst.y, dst.w, dst.h, bitmap->m_hdc, src.x, src.y, src.w, src.h,
                   SRCCOPY);
        break;
    case IIBLEND_COLORKEY:
        TransparentBlt(g_drawdc, dst.x, dst.y, dst.w, dst.h, bitmap->m_hdc, src.x, src.y, src.w,
                       src.h, wui_rgb(item->GetInt(IICOLOR + 3)));
        break;
    default:
        break;
    }
    GUARD_LEAVE
}

// IIWRAP_REPEAT: unscaled tiles from the source's top-left corner, row by
// row; the last column and row keep what is left of the destination.
static void wui_imgrepeat(cWUIItem *item, cResBitmap *bitmap, const RECT &d, const RECT &s)
{
    GUARD_ENTER("wui_imgrepeat")
    int sw = s.right - s.left, sh = s.bottom - s.top;
    if (sw <= 0 || sh <= 0) return;
    for (int y = d.top; y < d.bottom; y += sh) {
        for (int x = d.left; x < d.right; x += sw) {
            WuiBox dst = { x, y, wui_min(sw, d.right - x), wui_min(sh, d.bottom - y) };
            WuiBox src = { (int)s.left, (int)s.top, dst.w, dst.h };
            wui_blit(item, bitmap, dst, src);
        }
    }
    GUARD_LEAVE
}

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

// IIWRAP_NORMAL: an unscaled copy of what fits, placed by IIIMGALIGN.
static void wui_imgnormal(cWUIItem *item, cResBitmap *bitmap, const RECT &d, const RECT &s)
{
    GUARD_ENTER("wui_imgnormal")
    int align = item->GetInt(IIIMGALIGN);
    int w = wui_min(d.right - d.left, s.right - s.left);
    int h = wui_min(d.bottom - d.top, s.bottom - s.top);
    WuiBox dst = { 0, 0, w, h }, src = { 0, 0, w, h };
    wui_alignaxis(align & 3, d.left, d.right, s.left, s.right, w, &dst.x, &src.x);
    wui_alignaxis((align >> 2) & 3, d.top, d.bottom, s.top, s.bottom, h, &dst.y, &src.y);
    wui_blit(item, bitmap, dst, src);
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
// border, the middle, the second border. The same border widths cut the
// source and the destination; the destination is clamped to the item.
struct WuiBand {
    int s0, s1;      // source
    int d0, d1;      // destination
    int align;       // alignment bits of the axis: 1 near side, 3 centre, 2 far side
    int present;     // a border: its width is not 0; the middle: room in the source
    int wrapprop;    // a border: the property with the wrap of its edge; the middle: -1
};

static void wui_bands(int s0, int s1, int d0, int d1, int b0, int b1, int wrap0, int wrap1,
                      WuiBand band[3])
{
    band[0] = { s0, s0 + b0, d0, wui_min(d0 + b0, d1), 1, b0 != 0, wrap0 };
    band[1] = { s0 + b0, s1 - b1, wui_max(d0 + b0, d0), wui_min(d1 - b1, d1), 3,
                b0 + b1 < s1 - s0, -1 };
    band[2] = { s1 - b1, s1, wui_max(d1 - b1, d0), d1, 2, b1 != 0, wrap1 };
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

// Draws one piece with DrawImg, the item's rectangle set to the piece's
// destination for the call.
static void wui_drawpiece(cWUIItem *item, const WuiBand &x, const WuiBand &y, int wrap)
{
    GUARD_ENTER("wui_drawpiece")
    RECT rect = item->GetRect(IIRECT);
    item->SetInt(IIIMGALIGN, x.align | (y.align << 2));
    item->SetInt(IIIMGWRAP, wrap);
    item->SetRect(IIIMGMAP, x.s0, y.s0, x.s1, y.s1);
    item->SetRect(IIRECT, x.d0, y.d0, x.d1, y.d1);
    item->DrawImg();
    item->SetRect(IIRECT, rect.left, rect.top, rect.right, rect.bottom);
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

// A one-pixel outline on the rectangle's border columns l..r-1 and rows
// t..b-1 (a line leaves out its end point).
void cWUIItem::DrawRect()
{
    GUARD_ENTER("cWUIItem::DrawRect")
    HPEN pen = wuigdi_made(CreatePen(PS_SOLID, 0, wui_rgb(GetInt(IICOLOR))));
    if (!pen) return;
    HGDIOBJ old = SelectObject(g_drawdc, pen);
    RECT r = GetRect(IIRECT);
    MoveToEx(g_drawdc, r.left, r.top, NULL);
    LineTo(g_drawdc, r.right - 1, r.top);
    LineTo(g_drawdc, r.right - 1, r.bottom);
    MoveToEx(g_drawdc, r.left, r.top, NULL);
    LineTo(g_drawdc, r.left, r.bottom - 1);
    LineTo(g_drawdc, r.right - 1, r.bottom - 1);
    if (old) SelectObject(g_drawdc, old);
    wuigdi_delete(pen);
    GUARD_LEAVE
}

void cWUIItem::DrawColor()
{
    GUARD_ENTER("cWUIItem::DrawColor")
    HBRUSH brush = wuigdi_made(CreateSolidBrush(wui_rgb(GetInt(IICOLOR))));
    if (!brush) return;
    RECT r = GetRect(IIRECT);
    FillRect(g_drawdc, &r, brush);
    wuigdi_delete(brush);
    GUARD_LEAVE
}

// Two triangles over the rectangle, each corner in its own colour:
// IICOLOR+0 top-left, +1 top-right, +2 bottom-right, +3 bottom-left.
void cWUIItem::DrawGradient()
{
    GUARD_ENTER("cWUIItem::DrawGradient")
    RECT r = GetRect(IIRECT);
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
    cResBitmap *bitmap = wui_itembitmap(this);
    if (!bitmap) return;
    wui_stretchmode(this);
    RECT d = GetRect(IIRECT), s = GetRect(IIIMGMAP);
    switch (GetInt(IIIMGWRAP)) {
    case IIWRAP_REPEAT:
        wui_imgrepeat(this, bitmap, d, s);
        break;
    case IIWRAP_STRETCH: {
        WuiBox dst = { (int)d.left, (int)d.top, (int)(d.right - d.left), (int)(d.bottom - d.top) };
        WuiBox src = { (int)s.left, (int)s.top, (int)(s.right - s.left), (int)(s.bottom - s.top) };
        wui_blit(this, bitmap, dst, src);
        break;
    }
    default:
        wui_imgnormal(this, bitmap, d, s);
        break;
    }
    GUARD_LEAVE
}

// Corners, edges and centre of the bitmap part, cut by the border widths
// IIIMGBORDERLEFT..IIIMGBORDERBOTTOM, drawn row by row from the top-left
// corner, each piece through DrawImg with the item's properties as scratch.
void cWUIItem::DrawImg9()
{
    GUARD_ENTER("cWUIItem::DrawImg9")
    if (!wui_itembitmap(this)) return;
    wui_stretchmode(this);
    int align = GetInt(IIIMGALIGN), wrap = GetInt(IIIMGWRAP);
    RECT map = GetRect(IIIMGMAP), r = GetRect(IIRECT);
    WuiBand x[3], y[3];
    wui_bands(map.left, map.right, r.left, r.right, GetInt(IIIMGBORDERLEFT),
              GetInt(IIIMGBORDERRIGHT), IIIMGWRAPLEFT, IIIMGWRAPRIGHT, x);
    wui_bands(map.top, map.bottom, r.top, r.bottom, GetInt(IIIMGBORDERTOP),
              GetInt(IIIMGBORDERBOTTOM), IIIMGWRAPTOP, IIIMGWRAPBOTTOM, y);
    for (int row = 0; row < 3; row++) {
        for (int col = 0; col < 3; col++) {
            if (!wui_piecedrawn(x[col], y[row])) continue;
            wui_drawpiece(this, x[col], y[row], wui_piecewrap(this, x[col], y[row], wrap));
        }
    }
    SetInt(IIIMGALIGN, align);
    SetInt(IIIMGWRAP, wrap);
    SetRect(IIIMGMAP, map.left, map.top, map.right, map.bottom);
    GUARD_LEAVE
}

// IITEXT (UTF-8) in the font IITXTRES and the colour IICOLOR, over a
// transparent background, laid out by wui_textlayout. The text colour and
// background mode stay set afterwards.
void cWUIItem::DrawText()
{
    GUARD_ENTER("cWUIItem::DrawText")
    const char *text = GetText(IITEXT);
    if (!text) return;
    cResFont *font = wui_itemfont(this);
    if (!font || !font->m_hfont) return;
    HGDIOBJ old = SelectObject(g_drawdc, font->m_hfont);
    SetBkMode(g_drawdc, TRANSPARENT);
    SetTextColor(g_drawdc, wui_rgb(GetInt(IICOLOR)));
    RECT r = GetRect(IIRECT);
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
