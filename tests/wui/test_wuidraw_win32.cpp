// The item painter, read back pixel by pixel from a DIB section set as
// g_drawdc: outlines, fills, gradients, images in every wrap, alignment and
// blend, nine slices, texts and buttons; what a missing bitmap or font
// leaves out; the properties the painter borrows; the GDI objects it makes.
#include <gtest/gtest.h>
#include <windows.h>
#include <cstdlib>
#include <string>
#include <vector>
#include "Wui/WUIGdi.h"
#include "Wui/WUIItem.h"
#include "Wui/WUIItemDraw.h"
#include "Wui/WUIItemText.h"
#include "Wui/WUIResource.h"
#include "Wui/WndDlg.h"
#include "WuiDrawTestUtil.h"

namespace {

// Background of the target. Every pixel a draw should leave alone must still have this colour.
const COLORREF kBack = RGB(1, 2, 3);
// Size of the target DIB, in pixels.
const int kWidth = 320, kHeight = 120;

// The source image: 200 x 64, each pixel telling where it comes from (red
// its x, green its y), so that a drawn pixel shows which source pixel it is.
const char kSourceFile[] = "wuidraw_source.bmp";
// For the 200 x 64 image, x and y each fit in a byte. The fixed blue of 0x80 marks a pixel as
// coming from an image, which a later test relies on.
COLORREF Src(int x, int y) { return RGB(x, y, 0x80); }

// The key image: 16 x 8, white (the key) on every third diagonal, else as
// the source image.
const char kKeyFile[] = "wuidraw_key.bmp";
const COLORREF kKey = RGB(255, 255, 255);
// Key pixels are those where x + y divides by 3: (0, 0), (1, 2), (2, 1), (3, 0) and so on.
bool IsKey(int x, int y) { return (x + y) % 3 == 0; }
COLORREF KeySrc(int x, int y) { return IsKey(x, y) ? kKey : Src(x, y); }

// Half-open, like RECT: right and bottom are excluded.
bool In(const RECT &r, int x, int y) { return r.left <= x && x < r.right && r.top <= y && y < r.bottom; }

// Pixels of dst copied unscaled from the source starting at (sx, sy); the
// rest untouched.
WuiPixelFn Copied(const RECT &dst, int sx, int sy)
{
    // Maps each pixel back to its source by its offset from dst's corner. With dst at (80, 10) and
    // source (5, 7), pixel (82, 11) is Src(7, 8).
    return [=](int x, int y) { return In(dst, x, y) ? Src(sx + x - dst.left, sy + y - dst.top) : kBack; };
}

// Used where nothing at all may be drawn.
WuiPixelFn Untouched() { return [](int, int) { return kBack; }; }

// One item on a DIB section of kWidth x kHeight filled with kBack, drawn
// through g_drawdc, with the registry holding the source image. The end of
// each test leaves none of the toolkit's GDI objects behind.
class ItemDrawing : public ::testing::Test {
protected:
    // The DIB section drawn into, filled with kBack when created.
    WuiDibTarget target{ kWidth, kHeight, kBack };
    // One item shared by the cases of a test. A property keeps its value from case to case unless
    // it is set again.
    cWUIItem item;
    cWUIResource *reg = nullptr;
    // Registry handle of the source image.
    int source = -1;
    // Toolkit GDI objects alive before setup. TearDown compares against this after the registry is
    // shut down, so objects the registry made count too.
    int gdibefore = 0;

    void SetUp() override
    {
        WuiTestRegisterClasses();
        gdibefore = wuigdi_alivetotal();
        ASSERT_TRUE(target.Ready());
        // Static, so the two files are written once per process, on the first SetUp.
        static const bool written =
            WuiWriteBmp(kSourceFile, 200, 64, Src) && WuiWriteBmp(kKeyFile, 16, 8, KeySrc);
        ASSERT_TRUE(written);
        // InitWUIResource returns 1 on success and sets cWUIResource::m_wuiresource, read next.
        ASSERT_EQ(1, InitWUIResource());
        reg = cWUIResource::m_wuiresource;
        source = reg->LoadBitmap(kSourceFile);
        ASSERT_NE(-1, source);
        // Items draw into g_drawdc; TearDown sets it back to NULL.
        g_drawdc = target.Dc();
    }
    void TearDown() override
    {
        g_drawdc = NULL;
        // Shutting the registry down releases its bitmaps and fonts before the count is compared.
        DoneWUIResource();
        EXPECT_EQ(gdibefore, wuigdi_alivetotal());
    }

    // Sets everything an image draw needs. IIIMG9 and the edge wraps are left as they were.
    void SetImage(const RECT &rect, const RECT &map, int wrap, int align = IIALIGN_NONE)
    {
        item.SetInt(IITYPE, IITYPE_IMG);
        item.SetInt(IIIMGRES, source);
        item.SetRect(IIRECT, rect.left, rect.top, rect.right, rect.bottom);
        item.SetRect(IIIMGMAP, map.left, map.top, map.right, map.bottom);
        item.SetInt(IIIMGWRAP, wrap);
        item.SetInt(IIIMGALIGN, align);
    }

    void SetNine(int left, int top, int right, int bottom)
    {
        // Turns nine slices on. The borders are left, top, right and bottom widths in source
        // pixels.
        item.SetInt(IIIMG9, 1);
        item.SetRect(IIIMGBORDER, left, top, right, bottom);
    }

    void SetText(const char *text, int font, COLORREF color, const RECT &rect)
    {
        item.SetInt(IITYPE, IITYPE_TEXT);
        item.SetText(IITEXT, text);
        item.SetInt(IITXTRES, font);
        item.SetInt(IICOLOR, (int)color);
        item.SetRect(IIRECT, rect.left, rect.top, rect.right, rect.bottom);
    }

    // A bold Arial from the registry; returns its handle.
    int BigFont() { return reg->CreateFont("Arial", 0, 28, WUIFONT_BOLD); }

    void ExpectPicture(const WuiPixelFn &expected)
    {
        std::string report;
        // Mismatches counts the pixels that differ from expected and writes the first ones into
        // report.
        int wrong = target.Mismatches(expected, &report);
        EXPECT_EQ(0, wrong) << "pixels not as expected, the first ones:\n" << report;
    }
};

} // namespace

// --- Outlines, fills and gradients ------------------------------------------------

TEST_F(ItemDrawing, AnOutlineLiesExactlyOnTheBorderPixels)
{
    // Includes a 2 x 2 square that is all border, a single pixel, a one-pixel-wide column, and a
    // rectangle in the target's bottom-right corner.
    const RECT rects[] = {
        { 10, 20, 110, 52 }, { 0, 0, 2, 2 }, { 5, 5, 6, 6 }, { 30, 40, 31, 90 }, { 300, 100, 320, 120 },
    };
    const COLORREF red = RGB(255, 0, 0);
    for (const RECT &r : rects) {
        SCOPED_TRACE(testing::Message() << r.left << "," << r.top << "," << r.right << "," << r.bottom);
        target.Fill(kBack);
        item.SetInt(IITYPE, IITYPE_RECT);
        item.SetInt(IICOLOR, (int)red);
        item.SetRect(IIRECT, r.left, r.top, r.right, r.bottom);
        item.Draw();
        ExpectPicture([&](int x, int y) {
            // The right and bottom border pixels are right - 1 and bottom - 1, the last ones
            // inside.
            bool border = x == r.left || x == r.right - 1 || y == r.top || y == r.bottom - 1;
            return In(r, x, y) && border ? red : kBack;
        });
    }
}

TEST_F(ItemDrawing, AFillCoversExactlyTheRectangle)
{
    struct Case {
        RECT rect;
        int color;
        COLORREF drawn;
    };
    // IICOLOR holds a COLORREF in an int: 0x0000ff is red, and 0x123456 gives red 0x56, green
    // 0x34, blue 0x12.
    const Case cases[] = {
        { { 10, 20, 110, 52 }, 0x0000ff, RGB(255, 0, 0) },
        { { 0, 0, kWidth, kHeight }, 0x123456, RGB(0x56, 0x34, 0x12) },
        { { 40, 40, 41, 41 }, 0x00ff00, RGB(0, 255, 0) },
        // The alpha byte is the gradient's only.
        { { 40, 40, 60, 50 }, (int)0x80ff0000, RGB(0, 0, 255) },
        // A new item's rectangle is empty: nothing.
        { { 0, 0, 0, 0 }, 0x000000, kBack },
        { { 50, 50, 50, 60 }, 0x000000, kBack },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.color);
        target.Fill(kBack);
        item.SetInt(IITYPE, IITYPE_COLOR);
        item.SetInt(IICOLOR, c.color);
        item.SetRect(IIRECT, c.rect.left, c.rect.top, c.rect.right, c.rect.bottom);
        item.Draw();
        ExpectPicture([&](int x, int y) { return In(c.rect, x, y) ? c.drawn : kBack; });
    }
}

TEST(GradientVertex, EachColourByteBecomesItsSixteenBitChannel)
{
    struct Case {
        COLORREF color;
        COLOR16 red, green, blue, alpha;
    };
    // Each byte b becomes b << 8. 0x01020304 has red 0x04, green 0x03, blue 0x02 and alpha 0x01,
    // giving 0x0400, 0x0300, 0x0200 and 0x0100.
    const Case cases[] = {
        { 0x80000040, 0x4000, 0x0000, 0x0000, 0x8000 },
        { 0x00ffffff, 0xff00, 0xff00, 0xff00, 0x0000 },
        { 0xff000000, 0x0000, 0x0000, 0x0000, 0xff00 },
        { 0x01020304, 0x0400, 0x0300, 0x0200, 0x0100 },
        { 0x00000000, 0x0000, 0x0000, 0x0000, 0x0000 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.color);
        TRIVERTEX v = wui_gradientvertex(-3, 70, c.color);
        EXPECT_EQ(-3, v.x);
        EXPECT_EQ(70, v.y);
        EXPECT_EQ(c.red, v.Red);
        EXPECT_EQ(c.green, v.Green);
        EXPECT_EQ(c.blue, v.Blue);
        EXPECT_EQ(c.alpha, v.Alpha);
    }
}

namespace {

// Within tol of each other in every channel.
bool Near(COLORREF a, COLORREF b, int tol)
{
    // Absolute difference per channel, with all three within tol.
    return abs(GetRValue(a) - GetRValue(b)) <= tol && abs(GetGValue(a) - GetGValue(b)) <= tol &&
           abs(GetBValue(a) - GetBValue(b)) <= tol;
}

} // namespace

TEST_F(ItemDrawing, AGradientShadesBetweenItsFourCornerColours)
{
    const RECT r = { 10, 10, 110, 60 };
    // Corners in IICOLOR order: top-left, top-right, bottom-right, bottom-left, as the checks
    // below read them.
    const COLORREF corner[4] = { RGB(0, 0, 0), RGB(250, 0, 0), RGB(0, 250, 250), RGB(0, 0, 250) };
    item.SetInt(IITYPE, IITYPE_GRADIENT);
    item.SetRect(IIRECT, r.left, r.top, r.right, r.bottom);
    for (int i = 0; i < 4; i++) item.SetInt(IICOLOR + i, (int)corner[i]);
    item.Draw();
    // Only the top-left vertex lies on a pixel; the others are one pixel
    // beyond the last row and column, so their pixels come close.
    EXPECT_EQ(corner[0], target.Pixel(r.left, r.top));
    // Allowance for the last step of shading toward vertices that lie outside the rectangle.
    const int tol = 12;
    EXPECT_PRED3(Near, corner[1], target.Pixel(r.right - 1, r.top), tol);
    EXPECT_PRED3(Near, corner[2], target.Pixel(r.right - 1, r.bottom - 1), tol);
    EXPECT_PRED3(Near, corner[3], target.Pixel(r.left, r.bottom - 1), tol);
    // Halfway along the top edge: halfway between its corners.
    EXPECT_PRED3(Near, RGB(125, 0, 0), target.Pixel(60, r.top), tol);
    // Every pixel inside differs from the background, and every pixel outside keeps it.
    for (int y = 0; y < kHeight; y++) {
        for (int x = 0; x < kWidth; x++) {
            if (In(r, x, y)) ASSERT_NE(kBack, target.Pixel(x, y)) << x << "," << y;
            else ASSERT_EQ(kBack, target.Pixel(x, y)) << x << "," << y;
        }
    }
}

TEST_F(ItemDrawing, AGradientOfOneColourIsThatColourEverywhereWhateverItsAlpha)
{
    const RECT r = { 20, 30, 80, 70 };
    item.SetInt(IITYPE, IITYPE_GRADIENT);
    item.SetRect(IIRECT, r.left, r.top, r.right, r.bottom);
    // The same 0x80000040 on all four corners: alpha 0x80, red 0x40.
    for (int i = 0; i < 4; i++) item.SetInt(IICOLOR + i, (int)0x80000040);
    item.Draw();
    ExpectPicture([&](int x, int y) { return In(r, x, y) ? RGB(0x40, 0, 0) : kBack; });
}

// The setup's progress bar: dark red on the left, red on the right.
TEST_F(ItemDrawing, AProgressBarGradientShadesFromLeftToRightOnly)
{
    const RECT r = { 0, 40, 300, 60 };
    // Top-left and bottom-left are 0x000040, top-right and bottom-right are 0x0000ff. That is red
    // only, rising from left to right.
    const int colors[4] = { 0x000040, 0x0000ff, 0x0000ff, 0x000040 };
    item.SetInt(IITYPE, IITYPE_GRADIENT);
    item.SetRect(IIRECT, r.left, r.top, r.right, r.bottom);
    for (int i = 0; i < 4; i++) item.SetInt(IICOLOR + i, colors[i]);
    item.Draw();
    int previous = 0;
    for (int x = r.left; x < r.right; x++) {
        COLORREF top = target.Pixel(x, r.top);
        // Each column is one colour to within 2.
        for (int y = r.top; y < r.bottom; y++)
            ASSERT_PRED3(Near, top, target.Pixel(x, y), 2) << x << "," << y;
        // No green or blue anywhere.
        ASSERT_EQ(0, GetGValue(top) + GetBValue(top)) << x;
        // Red never falls from one column to the next.
        ASSERT_LE(previous, GetRValue(top)) << x;
        previous = GetRValue(top);
    }
    EXPECT_EQ(0x40, GetRValue(target.Pixel(r.left, r.top)));
    // The last column is one pixel short of the right vertex, hence the tolerance of 2.
    EXPECT_PRED3(Near, RGB(0xff, 0, 0), target.Pixel(r.right - 1, r.top), 2);
}

// --- Images ------------------------------------------------------------------------

TEST_F(ItemDrawing, RepeatTilesTheSourceFromItsTopLeftCorner)
{
    // A 100 x 32 tile into 250 x 70: columns 100, 100, 50; rows 32, 32, 6.
    const RECT r = { 10, 20, 260, 90 };
    // The map spans 30..130 by 16..48, a 100 x 32 tile.
    SetImage(r, { 30, 16, 130, 48 }, IIWRAP_REPEAT);
    item.Draw();
    ExpectPicture([&](int x, int y) {
        // Each pixel's offset from the corner, modulo the tile size, picks the source. x = 215 is
        // offset 205, column 5 of the third tile, so source x is 35.
        return In(r, x, y) ? Src(30 + (x - r.left) % 100, 16 + (y - r.top) % 32) : kBack;
    });
}

TEST_F(ItemDrawing, RepeatOfASourceWithoutSizeDrawsNothing)
{
    // Cases: zero width, zero height, right left of left, bottom above top.
    const RECT maps[] = { { 0, 0, 0, 32 }, { 0, 0, 100, 0 }, { 50, 0, 10, 32 }, { 0, 40, 100, 8 } };
    for (const RECT &map : maps) {
        SCOPED_TRACE(testing::Message() << map.left << "," << map.top << "," << map.right << ","
                                        << map.bottom);
        SetImage({ 10, 20, 260, 90 }, map, IIWRAP_REPEAT);
        item.Draw();
        ExpectPicture(Untouched());
    }
}

TEST_F(ItemDrawing, ANormalCopyIsClippedAndPlacedByItsAlignment)
{
    struct Case {
        const char *what;
        RECT rect, map;
        int wrap, align;
        RECT drawn;   // where the copy lands
        int sx, sy;   // the source pixel at its top-left
    };
    // A 30 x 10 source in a 100 x 30 item.
    const RECT item30 = { 10, 10, 110, 40 }, map30 = { 5, 7, 35, 17 };
    // A source 50 wide in an item 20 wide: 30 pixels too many.
    const RECT item20 = { 20, 50, 40, 58 }, map50 = { 10, 0, 60, 8 };
    // A source 32 high in an item 10 high: 22 pixels too many.
    const RECT item10 = { 60, 60, 90, 70 }, map32 = { 0, 20, 30, 52 };
    const int normal = IIWRAP_NORMAL;
    // Centring takes half the room. Across, 100 - 30 = 70, half is 35, so x is 45; down, 30 - 10 =
    // 20, half is 10, so y is 20. A larger source shifts instead: 30 surplus halves to 15, so from
    // 25; 22 halves to 11, so from 31; all 22 at the bottom gives 42.
    const Case cases[] = {
        { "none", item30, map30, normal, IIALIGN_NONE, { 10, 10, 40, 20 }, 5, 7 },
        { "left top", item30, map30, normal, IIALIGN_LEFT | IIALIGN_TOP, { 10, 10, 40, 20 }, 5, 7 },
        { "right", item30, map30, normal, IIALIGN_RIGHT, { 80, 10, 110, 20 }, 5, 7 },
        { "centre x: at l + 35", item30, map30, normal, IIALIGN_CENTERX, { 45, 10, 75, 20 }, 5, 7 },
        { "bottom", item30, map30, normal, IIALIGN_BOTTOM, { 10, 30, 40, 40 }, 5, 7 },
        { "centre y", item30, map30, normal, IIALIGN_CENTERY, { 10, 20, 40, 30 }, 5, 7 },
        { "right bottom: corner on corner", item30, map30, normal, IIALIGN_RIGHT | IIALIGN_BOTTOM,
          { 80, 30, 110, 40 }, 5, 7 },
        { "centre both", item30, map30, normal, IIALIGN_CENTERX | IIALIGN_CENTERY, { 45, 20, 75, 30 }, 5, 7 },
        // A 50-pixel source in a 20-pixel item: 20 pixels of it.
        { "50 in 20, left", item20, map50, normal, IIALIGN_LEFT, item20, 10, 0 },
        { "50 in 20, centre: from sl + 15", item20, map50, normal, IIALIGN_CENTERX, item20, 25, 0 },
        { "50 in 20, right", item20, map50, normal, IIALIGN_RIGHT, item20, 40, 0 },
        // A 32-pixel-high source in a 10-pixel-high item.
        { "32 in 10, top", item10, map32, normal, IIALIGN_TOP, item10, 0, 20 },
        { "32 in 10, centre", item10, map32, normal, IIALIGN_CENTERY, item10, 0, 31 },
        { "32 in 10, bottom", item10, map32, normal, IIALIGN_BOTTOM, item10, 0, 42 },
        // A wrap value outside the table copies as the normal one does.
        { "unknown wrap", item30, map30, 7, IIALIGN_RIGHT, { 80, 10, 110, 20 }, 5, 7 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        target.Fill(kBack);
        SetImage(c.rect, c.map, c.wrap, c.align);
        item.Draw();
        // Only the landing rectangle takes source pixels; the rest of the target keeps the
        // background.
        ExpectPicture(Copied(c.drawn, c.sx, c.sy));
    }
}

TEST_F(ItemDrawing, StretchScalesTheWholeMapToTheRectangle)
{
    const RECT r = { 20, 20, 60, 36 };   // four times the map both ways
    SetImage(r, { 3, 5, 13, 9 }, IIWRAP_STRETCH);
    item.Draw();
    ExpectPicture([&](int x, int y) {
        // The source pixel is the offset from the corner divided by 4, from the map's corner.
        return In(r, x, y) ? Src(3 + (x - r.left) / 4, 5 + (y - r.top) / 4) : kBack;
    });
}

TEST_F(ItemDrawing, AStretchWithoutSizeDrawsNothingRatherThanAMirrorImage)
{
    struct Case {
        RECT rect, map;
    };
    // Reversed rectangles and maps, plus a map of no width.
    const Case cases[] = {
        { { 110, 10, 10, 42 }, { 0, 0, 100, 32 } },   // rectangle right to left
        { { 10, 42, 110, 10 }, { 0, 0, 100, 32 } },   // bottom to top
        { { 10, 10, 110, 42 }, { 100, 0, 0, 32 } },   // map right to left
        { { 10, 10, 110, 42 }, { 0, 32, 100, 0 } },
        { { 10, 10, 110, 42 }, { 0, 0, 0, 32 } },     // map of no width
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "rect " << c.rect.left << "," << c.rect.top << " map "
                                        << c.map.left << "," << c.map.top);
        SetImage(c.rect, c.map, IIWRAP_STRETCH);
        item.Draw();
        ExpectPicture(Untouched());
    }
}

TEST_F(ItemDrawing, TheStretchModeFollowsTheItem)
{
    SetImage({ 0, 0, 10, 10 }, { 0, 0, 5, 5 }, IIWRAP_STRETCH);
    // 1 selects HALFTONE and 0 selects COLORONCOLOR, and the mode stays set on g_drawdc after the
    // draw.
    item.SetInt(IIIMGSTRETCHMODE, 1);
    item.Draw();
    EXPECT_EQ(HALFTONE, GetStretchBltMode(g_drawdc));
    item.SetInt(IIIMGSTRETCHMODE, 0);
    item.Draw();
    EXPECT_EQ(COLORONCOLOR, GetStretchBltMode(g_drawdc));
}

TEST_F(ItemDrawing, AKeyColourLeavesItsPixelsUntouched)
{
    int key = reg->LoadBitmap(kKeyFile);
    ASSERT_NE(-1, key);
    struct Case {
        int wrap, scale;
    };
    // Once copied 1:1, and once stretched to twice the size.
    const Case cases[] = { { IIWRAP_NORMAL, 1 }, { IIWRAP_STRETCH, 2 } };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.wrap);
        target.Fill(kBack);
        const RECT r = { 10, 10, 10 + 16 * c.scale, 10 + 8 * c.scale };
        SetImage(r, { 0, 0, 16, 8 }, c.wrap);
        // The key image replaces the source that SetImage put in.
        item.SetInt(IIIMGRES, key);
        item.SetInt(IIIMGBLEND, IIBLEND_COLORKEY);
        // The key colour is read from the fourth colour, IICOLOR + 3.
        item.SetInt(IICOLOR + 3, (int)kKey);
        item.Draw();
        ExpectPicture([&](int x, int y) {
            if (!In(r, x, y)) return kBack;
            // Undoing the scale finds the source pixel. Key pixels leave the background showing.
            int sx = (x - r.left) / c.scale, sy = (y - r.top) / c.scale;
            return IsKey(sx, sy) ? kBack : Src(sx, sy);
        });
    }
}

TEST_F(ItemDrawing, BlendValuesWithoutAMeaningDrawNoImage)
{
    const int blends[] = { IIBLEND_ALPHA, 3, -1 };
    for (int blend : blends) {
        SCOPED_TRACE(blend);
        SetImage({ 10, 10, 110, 42 }, { 0, 0, 100, 32 }, IIWRAP_NORMAL);
        item.SetInt(IIIMGBLEND, blend);
        item.Draw();
        // Each blend is tried both plain and as nine slices. IIIMG9 is then reset, since the next
        // case's SetImage leaves it alone.
        item.SetInt(IIIMG9, 1);
        item.Draw();
        item.SetInt(IIIMG9, 0);
        ExpectPicture(Untouched());
    }
}

// --- Nine slices -------------------------------------------------------------------

TEST_F(ItemDrawing, NineSlicesWithoutBordersDrawOnlyTheCentreInTheItemsWrap)
{
    // Stretched: the whole map over the item, twice its size.
    const RECT r = { 10, 10, 110, 42 };
    // A 50 x 16 map onto a 100 x 32 item: scale 2.
    SetImage(r, { 0, 0, 50, 16 }, IIWRAP_STRETCH);
    // All borders are zero, so the whole map is the centre.
    SetNine(0, 0, 0, 0);
    item.Draw();
    ExpectPicture([&](int x, int y) { return In(r, x, y) ? Src((x - r.left) / 2, (y - r.top) / 2) : kBack; });

    // Copied: the centre is centred both ways, whatever the item's alignment.
    target.Fill(kBack);
    // Room is 70 across and 20 down, halved, so the copy starts at (10 + 35, 10 + 10) = (45, 20).
    SetImage({ 10, 10, 110, 40 }, { 5, 7, 35, 17 }, IIWRAP_NORMAL, IIALIGN_RIGHT | IIALIGN_BOTTOM);
    SetNine(0, 0, 0, 0);
    item.Draw();
    ExpectPicture(Copied({ 45, 20, 75, 30 }, 5, 7));
}

TEST_F(ItemDrawing, NineSlicesWhoseSideBordersFillTheSourceSkipTheCentre)
{
    // L + R is the source's width and T = B = 0: the left and right edges
    // alone, stretched three times in height.
    const RECT r = { 10, 10, 110, 40 };
    // A 20 x 10 map in a 100 x 30 item.
    SetImage(r, { 0, 0, 20, 10 }, IIWRAP_STRETCH);
    SetNine(10, 0, 10, 0);
    item.SetInt(IIIMGWRAPLEFT, IIWRAP_STRETCH);
    item.SetInt(IIIMGWRAPRIGHT, IIWRAP_STRETCH);
    item.Draw();
    ExpectPicture([&](int x, int y) {
        if (!In(r, x, y)) return kBack;
        // Left edge: source columns 0..9 at x 10..19, with rows scaled by 30 / 10 = 3.
        if (x < 20) return Src(x - 10, (y - 10) / 3);
        if (x >= 100) return Src(10 + x - 100, (y - 10) / 3);
        // The centre's source width is 20 - 10 - 10 = 0, so the middle keeps the background.
        return kBack;
    });
}

TEST_F(ItemDrawing, NineSlicesLayCornersEdgesAndCentreEachInItsWrap)
{
    // A 30 x 30 frame with borders of 10 in a 100 x 60 item: corners copied,
    // top edge repeated, bottom edge stretched, left edge copied (centred in
    // height), right edge repeated, centre stretched.
    const RECT r = { 10, 10, 110, 70 };
    // A 30 x 30 map; each border takes 10 of it on each side.
    SetImage(r, { 0, 0, 30, 30 }, IIWRAP_STRETCH);
    SetNine(10, 10, 10, 10);
    item.SetInt(IIIMGWRAPTOP, IIWRAP_REPEAT);
    item.SetInt(IIIMGWRAPBOTTOM, IIWRAP_STRETCH);
    item.SetInt(IIIMGWRAPLEFT, IIWRAP_NORMAL);
    item.SetInt(IIIMGWRAPRIGHT, IIWRAP_REPEAT);
    item.Draw();
    ExpectPicture([&](int x, int y) {
        if (!In(r, x, y)) return kBack;
        bool left = x < 20, right = x >= 100, top = y < 20, bottom = y >= 60;
        // The corners are 10 x 10 and copied unscaled.
        if (left && top) return Src(x - 10, y - 10);
        if (right && top) return Src(20 + x - 100, y - 10);
        if (left && bottom) return Src(x - 10, 20 + y - 60);
        if (right && bottom) return Src(20 + x - 100, 20 + y - 60);
        // Top edge: 10 source columns repeated across the 80 pixels between the corners.
        if (top) return Src(10 + (x - 20) % 10, y - 10);
        // Bottom edge: 10 columns stretched over 80, one source column every 8 pixels.
        if (bottom) return Src(10 + (x - 20) / 8, 20 + y - 60);
        // Left edge: 10 rows copied into the 40-pixel gap from 20 to 60, centred. Room is 30, half
        // is 15, so rows 35..44.
        if (left) return y >= 35 && y < 45 ? Src(x - 10, 10 + y - 35) : kBack;
        if (right) return Src(20 + x - 100, 10 + (y - 20) % 10);
        // Centre: 10 x 10 stretched to 80 x 40, scale 8 across and 4 down.
        return Src(10 + (x - 20) / 8, 10 + (y - 20) / 4);
    });
}

TEST_F(ItemDrawing, NineSlicesWithBordersWiderThanTheItemStayInsideIt)
{
    // Each piece's source and destination, in drawing order, for borders of
    // 10 around a 30 x 30 map; corners keep their own corner of the item,
    // the later one on top, and edges and centre have no room.
    struct Case {
        const char *what;
        RECT rect;
        WuiPixelFn expected;
    };
    // small is 12 x 15, less than the 20 both borders need. tiny is 6 x 7, less than a single
    // border.
    const RECT small = { 10, 10, 22, 25 }, tiny = { 10, 10, 16, 17 };
    // In tiny, the bottom-right corner starts at (16 - 10, 17 - 10) = (6, 7). At the item's corner
    // (10, 10) it shows source (20 + 4, 20 + 3) = (24, 23), and it covers the whole item.
    const Case cases[] = {
        { "both borders together wider than the item", small,
          [&](int x, int y) {
              if (!In(small, x, y)) return kBack;
              // Across, the left corner starts at x 10 and the right one at 22 - 10 = 12 and is
              // drawn later, so only columns 10 and 11 keep the left corner. Down, the bottom
              // corner likewise begins at 25 - 10 = 15.
              return Src(x < 12 ? x - 10 : 20 + x - 12, y < 15 ? y - 10 : 20 + y - 15);
          } },
        { "each border wider than the item: the last corner covers it", tiny,
          [&](int x, int y) { return In(tiny, x, y) ? Src(24 + x - 10, 23 + y - 10) : kBack; } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        target.Fill(kBack);
        SetImage(c.rect, { 0, 0, 30, 30 }, IIWRAP_STRETCH);
        SetNine(10, 10, 10, 10);
        // Every edge is set to stretch by walking the wrap ids from IIIMGWRAPLEFT to
        // IIIMGWRAPBOTTOM in sequence.
        for (int wrap = IIIMGWRAPLEFT; wrap <= IIIMGWRAPBOTTOM; wrap++) item.SetInt(wrap, IIWRAP_STRETCH);
        item.Draw();
        ExpectPicture(c.expected);
    }
}

// --- Buttons -----------------------------------------------------------------------

TEST_F(ItemDrawing, AButtonShowsTheFrameOfItsState)
{
    struct Case {
        int pressed, check, nine;
        int frame;   // source x of the frame drawn
    };
    // Only an IIBUTPRESSED of exactly 1 shifts the map by its own width. IIBUTCHECK makes no
    // difference to the frame.
    const Case cases[] = {
        { 0, 0, 0, 0 },
        { 1, 0, 0, 100 },   // map (0, 0, 100, 32) pressed: (100, 0, 200, 32)
        { 2, 0, 0, 0 },     // only 1 moves the frame
        { 1, 1, 0, 100 },   // a checked check button
        { 0, 0, 1, 0 },
        { 1, 0, 1, 100 },   // nine slices take the moved map too
    };
    const RECT r = { 10, 10, 110, 42 };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "pressed " << c.pressed << " check " << c.check
                                        << " nine " << c.nine);
        target.Fill(kBack);
        SetImage(r, { 0, 0, 100, 32 }, IIWRAP_NORMAL);
        item.SetInt(IITYPE, IITYPE_BUTTON);
        item.SetInt(IIBUTPRESSED, c.pressed);
        item.SetInt(IIBUTCHECK, c.check);
        item.SetInt(IIIMG9, c.nine);
        item.Draw();
        ExpectPicture(Copied(r, c.frame, 0));
        // The shifted map is used for the draw only; the item's IIIMGMAP is back to 0..100
        // afterwards.
        RECT map = item.GetRect(IIIMGMAP);
        EXPECT_EQ(0, map.left);
        EXPECT_EQ(100, map.right);
    }
}

TEST_F(ItemDrawing, AButtonWritesItsTextInThePressedColourWhilePressed)
{
    const COLORREF black = RGB(0, 0, 0), red = RGB(255, 0, 0);
    struct Case {
        int pressed;
        COLORREF text, other;
    };
    // Any non-zero IIBUTPRESSED, 2 included, writes the text in IICOLOR + 1, even though only 1
    // moves the frame.
    const Case cases[] = { { 0, black, red }, { 1, red, black }, { 2, red, black } };
    int font = BigFont();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.pressed);
        target.Fill(kBack);
        SetText("HH", font, black, { 10, 10, 200, 60 });
        item.SetInt(IITYPE, IITYPE_BUTTON);
        item.SetInt(IICOLOR + 1, (int)red);
        item.SetInt(IIBUTPRESSED, c.pressed);
        item.Draw();
        // More than 20 pixels in the expected colour, and none in the other.
        EXPECT_LT(20, target.Count(c.text));
        EXPECT_EQ(0, target.Count(c.other));
        // The pressed colour is used for the draw without being stored into IICOLOR.
        EXPECT_EQ((int)black, item.GetInt(IICOLOR));
    }
}

TEST_F(ItemDrawing, AButtonWritesItsTextOverItsFrame)
{
    const COLORREF red = RGB(255, 0, 0);
    const RECT r = { 10, 10, 110, 42 };
    SetImage(r, { 0, 0, 100, 32 }, IIWRAP_NORMAL);
    item.SetInt(IITYPE, IITYPE_BUTTON);
    item.SetText(IITEXT, "HH");
    item.SetInt(IITXTRES, BigFont());
    item.SetInt(IICOLOR, (int)red);
    item.Draw();
    EXPECT_LT(20, target.Count(red));
    // The frame's corners still show the source, so the text was drawn on top rather than in place
    // of the frame.
    EXPECT_EQ(Src(0, 0), target.Pixel(r.left, r.top));
    EXPECT_EQ(Src(99, 31), target.Pixel(r.right - 1, r.bottom - 1));
}

// --- Texts -------------------------------------------------------------------------

namespace {

// Where a text item's ink goes for one alignment, in halves of the room the
// text leaves in its rectangle (0 near side, 1 centre, 2 far side).
struct AlignCase {
    int align, singleline;
    // Expected offset from home, in halves of the room: 0, 1 or 2.
    int xhalves, yhalves;
};

} // namespace

TEST_F(ItemDrawing, TextIsPlacedByItsAlignment)
{
    const char text[] = "HHH";
    const RECT r = { 20, 10, 220, 90 };
    int font = BigFont();
    // The room the text leaves, from the font's own measures.
    HGDIOBJ old = SelectObject(target.Dc(), reg->GetFont(font)->m_hfont);
    SIZE extent;
    TEXTMETRICA metrics;
    GetTextExtentPoint32A(target.Dc(), text, 3, &extent);
    GetTextMetricsA(target.Dc(), &metrics);
    SelectObject(target.Dc(), old);
    // Room left inside the rectangle across and down. Both must exceed 20 so the positions can be
    // told apart within the 1-pixel tolerance.
    int roomx = (r.right - r.left) - extent.cx, roomy = (r.bottom - r.top) - metrics.tmHeight;
    ASSERT_LT(20, roomx);
    ASSERT_LT(20, roomy);

    SetText(text, font, RGB(0, 0, 0), r);
    item.Draw();
    // Ink is the bounding box of pixels differing from kBack. Here it is drawn with the item's
    // starting alignment, which the first case shows equals left top.
    RECT home = target.Ink(kBack);
    ASSERT_LT(home.left, home.right);
    EXPECT_LE(r.left, home.left);
    EXPECT_LE(r.top, home.top);

    const AlignCase cases[] = {
        { IIALIGN_LEFT | IIALIGN_TOP, 1, 0, 0 },
        { IIALIGN_RIGHT, 1, 2, 0 },
        { IIALIGN_CENTERX, 1, 1, 0 },
        { IIALIGN_BOTTOM, 1, 0, 2 },
        { IIALIGN_CENTERY, 1, 0, 1 },
        { IIALIGN_CENTERX | IIALIGN_CENTERY, 1, 1, 1 },
        { IIALIGN_RIGHT | IIALIGN_BOTTOM, 1, 2, 2 },
        // Text of several lines is placed at the top whatever is asked.
        { IIALIGN_RIGHT | IIALIGN_BOTTOM, 0, 2, 0 },
        { IIALIGN_CENTERX | IIALIGN_CENTERY, 0, 1, 0 },
    };
    for (const AlignCase &c : cases) {
        SCOPED_TRACE(testing::Message() << "align " << c.align << " single line " << c.singleline);
        target.Fill(kBack);
        item.SetInt(IITXTALIGN, c.align);
        item.SetInt(IITXTSINGLELINE, c.singleline);
        item.Draw();
        RECT ink = target.Ink(kBack);
        // Centred across, for example, the ink starts at home.left + roomx / 2.
        EXPECT_NEAR(home.left + c.xhalves * roomx / 2, ink.left, 1);
        EXPECT_NEAR(home.top + c.yhalves * roomy / 2, ink.top, 1);
        // Alignment moves the text without changing its drawn size.
        EXPECT_EQ(home.right - home.left, ink.right - ink.left);
        EXPECT_EQ(home.bottom - home.top, ink.bottom - ink.top);
    }
}

TEST_F(ItemDrawing, OnlyTextOfSeveralLinesBreaksBetweenWords)
{
    const RECT r = { 10, 0, 110, kHeight };
    // An Arial without the bold flag, used to measure line height.
    int font = reg->CreateFont("Arial", 0, 20, 0);
    HGDIOBJ old = SelectObject(target.Dc(), reg->GetFont(font)->m_hfont);
    TEXTMETRICA metrics;
    GetTextMetricsA(target.Dc(), &metrics);
    SelectObject(target.Dc(), old);

    SetText("one two three four five", font, RGB(0, 0, 0), r);
    item.SetInt(IITXTSINGLELINE, 1);
    item.Draw();
    RECT one = target.Ink(kBack);
    // As a single line, the ink is at most one line high, even though the text is wider than the
    // 100-pixel item.
    EXPECT_GE(metrics.tmHeight, one.bottom - one.top);

    target.Fill(kBack);
    item.SetInt(IITXTSINGLELINE, 0);
    item.Draw();
    RECT several = target.Ink(kBack);
    // Broken into more than two lines, all within the item's width.
    EXPECT_LT(2 * metrics.tmHeight, several.bottom - several.top);
    EXPECT_LE(r.left, several.left);
    EXPECT_GE(r.right, several.right);
}

// The text is UTF-8: drawn, it is the picture the system draws of its wide
// form, letter for letter ('&' a letter too, never an underline mark), and
// not the picture of what the legacy code page would make of it.
TEST_F(ItemDrawing, TextBeyondTheLegacyCodePageIsDrawnLetterForLetter)
{
    // The wrong pictures: the legacy code page's form; '&' taken as a mark.
    const struct {
        const char *utf8;
        const wchar_t *wide, *lossy;
        UINT lossyformat;
    } cases[] = {
        { "C:\\Jeux\\\xC3\x89preuve \xCE\xA9", L"C:\\Jeux\\\u00C9preuve \u03A9", L"C:\\Jeux\\?preuve ?",
          DT_WORDBREAK | DT_NOPREFIX },
        { "Games & Tools", L"Games & Tools", L"Games & Tools", DT_WORDBREAK },
    };
    const RECT r = { 10, 10, 310, 60 };
    int font = reg->CreateFont("Arial", 0, 20, 0);
    WuiDibTarget expected{ kWidth, kHeight, kBack }, lossy{ kWidth, kHeight, kBack };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.utf8);
        target.Fill(kBack);
        SetText(c.utf8, font, RGB(0, 0, 0), r);
        item.Draw();
        // Two reference pictures are drawn with DrawTextW into extra targets, using the same font,
        // a transparent background and black text.
        for (WuiDibTarget *other : { &expected, &lossy }) {
            other->Fill(kBack);
            HGDIOBJ old = SelectObject(other->Dc(), reg->GetFont(font)->m_hfont);
            SetBkMode(other->Dc(), TRANSPARENT);
            SetTextColor(other->Dc(), RGB(0, 0, 0));
            RECT box = r;
            if (other == &expected)
                DrawTextW(other->Dc(), c.wide, -1, &box, DT_WORDBREAK | DT_NOPREFIX);
            else
                DrawTextW(other->Dc(), c.lossy, -1, &box, c.lossyformat);
            SelectObject(other->Dc(), old);
        }
        std::string report;
        // Pixel for pixel, the target must equal the wide form drawn with DT_NOPREFIX.
        EXPECT_EQ(0, target.Mismatches([&](int x, int y) { return expected.Pixel(x, y); }, &report)) << report;
        // It must also differ from the lossy picture. In the second case that is the same text
        // drawn without DT_NOPREFIX, where DrawText takes '&' as a prefix mark.
        EXPECT_NE(0, target.Mismatches([&](int x, int y) { return lossy.Pixel(x, y); }, &report));
    }
}

// --- Text layout: long words and texts too tall -------------------------------------------

// A text laid out as the painter lays it out, in the font: its pieces
// between the line ends it was given and its blanks (DrawText breaks lines
// there by itself), and the height it takes in the item.
std::vector<std::wstring> LaidOut(HDC dc, HFONT font, const char *text, const RECT &r, int *height)
{
    // Selected so that wui_textlayout and the measuring below both use this font.
    HGDIOBJ old = SelectObject(dc, font);
    int length = 0;
    // Returns a buffer that is released with free below, or null. length receives its count of
    // wide characters.
    WCHAR *wide = wui_textlayout(dc, text, r, DT_WORDBREAK | DT_NOPREFIX, &length);
    std::vector<std::wstring> lines;
    if (wide) {
        std::wstring all(wide, length);
        // Splits at every line end and blank. The loop runs up to start == size, so text ending in
        // a separator, or empty text, yields a final empty piece.
        for (size_t start = 0, end; start <= all.size(); start = end + 1) {
            end = all.find_first_of(L"\n ", start);
            if (end == std::wstring::npos) end = all.size();
            lines.push_back(all.substr(start, end - start));
        }
        // The item's width and no height. DT_CALCRECT sets box.bottom to the height the text takes
        // at that width.
        RECT box = { 0, 0, r.right - r.left, 0 };
        DrawTextW(dc, wide, length, &box, DT_WORDBREAK | DT_NOPREFIX | DT_CALCRECT);
        *height = box.bottom;
    }
    // free accepts the null that a failed layout leaves.
    free(wide);
    SelectObject(dc, old);
    return lines;
}

int WidthOf(HDC dc, HFONT font, const std::wstring &text)
{
    HGDIOBJ old = SelectObject(dc, font);
    SIZE size = { 0, 0 };
    GetTextExtentPoint32W(dc, text.c_str(), (int)text.size(), &size);
    SelectObject(dc, old);
    return size.cx;
}

// A path too long for its line (one word: DrawText alone would run it past
// the item's edge) is broken after a backslash, each line within the item,
// nothing lost; words that fit are left as they are.
TEST_F(ItemDrawing, AWordTooLongForItsLineBreaksAfterABackslash)
{
    const char path[] = "C:\\Program Files\\Some Rather Long Publisher Name\\Games\\Vexmoor95\\vexrun.exe";
    const RECT r = { 10, 0, 130, kHeight };
    HFONT font = reg->GetFont(reg->CreateFont("Arial", 0, 16, 0))->m_hfont;
    int height = 0;
    // The short path fits in the 120-pixel width, so it stays one piece.
    std::vector<std::wstring> lines = LaidOut(target.Dc(), font, "C:\\Vexmoor95", r, &height);
    ASSERT_EQ(1u, lines.size()) << "a path that fits is left whole";
    lines = LaidOut(target.Dc(), font, path, r, &height);
    std::wstring joined;
    size_t afterbackslash = 0;
    for (const std::wstring &line : lines) {
        // Each piece, measured in the same font, fits the item's width.
        EXPECT_LE(WidthOf(target.Dc(), font, line), r.right - r.left) << "a piece too wide for a line";
        joined += line;
        afterbackslash += !line.empty() && line.back() == L'\\';
    }
    // LaidOut also splits at blanks, so the original spaces vanish from the joined pieces. Any
    // other character lost or added would show here.
    EXPECT_EQ(L"C:\\ProgramFiles\\SomeRatherLongPublisherName\\Games\\Vexmoor95\\vexrun.exe", joined)
        << "nothing lost or added but line ends";
    EXPECT_GT(afterbackslash, 0u) << "no line ends after a backslash";

    // Drawn, the ink stays inside the item.
    SetText(path, reg->CreateFont("Arial", 0, 16, 0), RGB(0, 0, 0), r);
    item.Draw();
    RECT ink = target.Ink(kBack);
    EXPECT_LE(r.left, ink.left);
    EXPECT_GE(r.right, ink.right);
}

// A text taller than its item, broken, loses the middle of its longest word
// to "...": its start and its end stay, and it fits.
TEST_F(ItemDrawing, ATextTooTallLosesTheMiddleOfItsLongestWord)
{
    std::string path = "C:\\Start";
    // C:\Start, then twelve \folderN parts, then \TheEnd.
    for (int i = 0; i < 12; i++) path += "\\folder" + std::to_string(i);
    path += "\\TheEnd";
    HFONT font = reg->GetFont(reg->CreateFont("Arial", 0, 16, 0))->m_hfont;
    const RECT r = { 0, 0, 120, 34 };   // two lines of the font
    int height = 0;
    std::vector<std::wstring> lines = LaidOut(target.Dc(), font, path.c_str(), r, &height);
    ASSERT_FALSE(lines.empty());
    // The laid-out height fits the item's 34 pixels.
    EXPECT_LE(height, r.bottom - r.top);
    std::wstring joined;
    for (const std::wstring &line : lines) joined += line;
    EXPECT_NE(std::wstring::npos, joined.find(L"...")) << "no ellipsis";
    EXPECT_EQ(0u, joined.find(L"C:\\Start"));
    // "\\TheEnd" is 7 characters, so finding it at size - 7 means it ends the text.
    EXPECT_EQ(joined.size() - 7, joined.rfind(L"\\TheEnd"));
}

// --- What is missing is left out ---------------------------------------------------

TEST_F(ItemDrawing, AnImageWithoutItsBitmapDrawsNothing)
{
    int font = reg->CreateFont("Arial", 0, 20, 0);
    int gone = reg->LoadBitmap(kKeyFile);
    reg->Unload(gone);
    ASSERT_EQ(nullptr, reg->GetBitmap(gone));
    // Cases: no handle, a font's handle used as a bitmap, a handle whose bitmap was unloaded, and
    // a handle beyond any loaded.
    const int handles[] = { -1, font, gone, 4000 };
    for (int handle : handles) {
        for (int nine = 0; nine <= 1; nine++) {
            SCOPED_TRACE(testing::Message() << "handle " << handle << " nine " << nine);
            SetImage({ 10, 10, 110, 42 }, { 0, 0, 100, 32 }, IIWRAP_STRETCH);
            item.SetInt(IIIMGRES, handle);
            // Borders of 1 when nine slices are on, 0 when off.
            SetNine(nine, nine, nine, nine);
            item.SetInt(IIIMG9, nine);
            item.Draw();
            ExpectPicture(Untouched());
        }
    }
}

TEST_F(ItemDrawing, ATextWithoutItsFontOrTextDrawsNothing)
{
    int gone = reg->CreateFont("Arial", 0, 20, 0);
    reg->Unload(gone);
    ASSERT_EQ(nullptr, reg->GetFont(gone));
    // The same for fonts: none, the source bitmap's handle, an unloaded font, and an unknown
    // handle.
    const int handles[] = { -1, source, gone, 4000 };
    for (int handle : handles) {
        SCOPED_TRACE(handle);
        SetText("HH", handle, RGB(0, 0, 0), { 10, 10, 200, 60 });
        item.Draw();
        ExpectPicture(Untouched());
    }
    // A null text draws nothing, even with a valid font.
    SetText(nullptr, BigFont(), RGB(0, 0, 0), { 10, 10, 200, 60 });
    item.Draw();
    ExpectPicture(Untouched());
}

TEST_F(ItemDrawing, AButtonDrawsWhatItHasWhenItsBitmapOrFontIsMissing)
{
    const COLORREF red = RGB(255, 0, 0);
    const RECT r = { 10, 10, 110, 42 };
    // No bitmap: the text alone.
    SetImage(r, { 0, 0, 100, 32 }, IIWRAP_NORMAL);
    item.SetInt(IITYPE, IITYPE_BUTTON);
    item.SetInt(IIIMGRES, -1);
    item.SetText(IITEXT, "HH");
    item.SetInt(IITXTRES, BigFont());
    item.SetInt(IICOLOR, (int)red);
    item.Draw();
    EXPECT_LT(20, target.Count(red));
    for (int y = 0; y < kHeight; y++)
        for (int x = 0; x < kWidth; x++) {
            COLORREF p = target.Pixel(x, y);
            // Every source pixel has blue 0x80 while the red text has blue 0, so any
            // non-background pixel with blue 0x80 came from the image.
            ASSERT_TRUE(p == kBack || GetBValue(p) != 0x80) << "image pixel at " << x << "," << y;
        }

    // No font: the frame alone.
    target.Fill(kBack);
    item.SetInt(IIIMGRES, source);
    item.SetInt(IITXTRES, -1);
    item.Draw();
    // With no font, the frame is copied exactly as a plain image would be.
    ExpectPicture(Copied(r, 0, 0));
}

TEST_F(ItemDrawing, ItemsOfOtherTypesDrawNothing)
{
    // Type values outside those drawn above.
    const int types[] = { -1, 6, 99 };
    for (int type : types) {
        SCOPED_TRACE(type);
        SetImage({ 10, 10, 110, 42 }, { 0, 0, 100, 32 }, IIWRAP_STRETCH);
        item.SetInt(IICOLOR, 0x0000ff);
        item.SetInt(IITYPE, type);
        item.Draw();
        ExpectPicture(Untouched());
    }
}

// --- Borrowed properties and GDI objects -------------------------------------------

namespace {

// Every property of an item: the integers and the text pointers.
struct Snapshot {
    // Every integer property, ids 0..IIMAX - 1.
    int value[IIMAX];
    const char *text, *cmd;
    bool operator==(const Snapshot &o) const
    {
        // Texts are compared by pointer, so a draw that put back an equal copy in place of the
        // original would fail.
        return memcmp(value, o.value, sizeof value) == 0 && text == o.text && cmd == o.cmd;
    }
};

Snapshot Take(cWUIItem &item)
{
    Snapshot s;
    for (int id = 0; id < IIMAX; id++) s.value[id] = item.GetInt(id);
    s.text = item.GetText(IITEXT);
    s.cmd = item.GetText(IIBUTCMDTEXT);
    return s;
}

} // namespace

TEST_F(ItemDrawing, NineSlicesAndButtonsLeaveEveryPropertyAsItWas)
{
    struct Case {
        const char *what;
        int type, nine, pressed, bitmap, font;
    };
    int font = BigFont();
    const Case cases[] = {
        { "nine slices", IITYPE_IMG, 1, 0, source, -1 },
        { "nine slices, no bitmap", IITYPE_IMG, 1, 0, -1, -1 },
        { "button", IITYPE_BUTTON, 0, 0, source, font },
        { "pressed button", IITYPE_BUTTON, 0, 1, source, font },
        { "button pressed 2", IITYPE_BUTTON, 0, 2, source, font },
        { "pressed nine-slice button", IITYPE_BUTTON, 1, 1, source, font },
        { "pressed button, no bitmap, no font", IITYPE_BUTTON, 1, 1, -1, -1 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        SetImage({ 10, 10, 110, 50 }, { 0, 0, 30, 30 }, IIWRAP_STRETCH, IIALIGN_RIGHT | IIALIGN_CENTERY);
        SetNine(7, 8, 9, 6);
        // Each edge gets its offset from IIIMGWRAPLEFT as its wrap, so no two edges match and a
        // swapped or overwritten wrap shows in the snapshot.
        for (int wrap = IIIMGWRAPLEFT; wrap <= IIIMGWRAPBOTTOM; wrap++)
            item.SetInt(wrap, wrap - IIIMGWRAPLEFT);
        item.SetInt(IITYPE, c.type);
        item.SetInt(IIIMG9, c.nine);
        item.SetInt(IIIMGRES, c.bitmap);
        item.SetInt(IIBUTPRESSED, c.pressed);
        item.SetInt(IITXTRES, c.font);
        item.SetText(IITEXT, "OK");
        item.SetText(IIBUTCMDTEXT, "PageMain();");
        // Four distinct colours.
        for (int i = 0; i < 4; i++) item.SetInt(IICOLOR + i, 0x102030 * (i + 1));
        Snapshot before = Take(item);
        // The painters are called directly, past Draw's choice by type.
        if (c.type == IITYPE_BUTTON) item.DrawButton();
        else item.DrawImg9();
        EXPECT_TRUE(before == Take(item));
    }
}

TEST_F(ItemDrawing, DrawingEveryTypeOverAndOverLeavesNoGdiObjectBehind)
{
    struct Case {
        const char *what;
        int type, nine, pressed, blend;
    };
    const Case cases[] = {
        { "outline", IITYPE_RECT, 0, 0, 0 },
        { "fill", IITYPE_COLOR, 0, 0, 0 },
        { "gradient", IITYPE_GRADIENT, 0, 0, 0 },
        { "image", IITYPE_IMG, 0, 0, IIBLEND_NORMAL },
        { "keyed image", IITYPE_IMG, 0, 0, IIBLEND_COLORKEY },
        { "nine slices", IITYPE_IMG, 1, 0, IIBLEND_NORMAL },
        { "text", IITYPE_TEXT, 0, 0, 0 },
        { "button", IITYPE_BUTTON, 0, 0, 0 },
        { "pressed nine-slice button", IITYPE_BUTTON, 1, 1, IIBLEND_COLORKEY },
    };
    int font = BigFont();
    // The four kinds of object a DC has selected. Each must be the same after the draws.
    const int objecttypes[] = { OBJ_PEN, OBJ_BRUSH, OBJ_FONT, OBJ_BITMAP };
    HGDIOBJ selected[4];
    for (int i = 0; i < 4; i++) selected[i] = GetCurrentObject(g_drawdc, objecttypes[i]);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        SetImage({ 10, 10, 110, 50 }, { 0, 0, 30, 30 }, IIWRAP_REPEAT);
        SetNine(5, 5, 5, 5);
        item.SetInt(IITYPE, c.type);
        item.SetInt(IIIMG9, c.nine);
        item.SetInt(IIBUTPRESSED, c.pressed);
        item.SetInt(IIIMGBLEND, c.blend);
        item.SetText(IITEXT, "OK");
        item.SetInt(IITXTRES, font);
        int before = wuigdi_alivetotal();
        // 200 draws, so that a leak of even one object per draw shows in the count.
        for (int i = 0; i < 200; i++) item.Draw();
        EXPECT_EQ(before, wuigdi_alivetotal());
        for (int i = 0; i < 4; i++)
            EXPECT_EQ(selected[i], GetCurrentObject(g_drawdc, objecttypes[i]))
                << "object type " << objecttypes[i];
    }
}

TEST(GdiCount, EachKindCountsFromItsMakingToItsDeletion)
{
    struct Case {
        int kind;
        HGDIOBJ (*make)();
    };
    const Case cases[] = {
        { WUIGDI_PEN, [] { return (HGDIOBJ)CreatePen(PS_SOLID, 0, 0); } },
        { WUIGDI_BRUSH, [] { return (HGDIOBJ)CreateSolidBrush(0); } },
        { WUIGDI_FONT, [] { return (HGDIOBJ)CreateFontA(12, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "Arial"); } },
        { WUIGDI_BITMAP, [] { return (HGDIOBJ)CreateBitmap(4, 4, 1, 32, NULL); } },
        { WUIGDI_MEMDC, [] { return (HGDIOBJ)CreateCompatibleDC(NULL); } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.kind);
        int before = wuigdi_alive(c.kind), total = wuigdi_alivetotal();
        // wuigdi_made counts the object it is handed and returns it.
        HGDIOBJ object = wuigdi_made(c.make());
        ASSERT_NE(nullptr, object);
        EXPECT_EQ(before + 1, wuigdi_alive(c.kind));
        EXPECT_EQ(total + 1, wuigdi_alivetotal());
        // Deleting through the counter lowers the count, and the handle no longer names an object.
        EXPECT_TRUE(wuigdi_delete(object));
        EXPECT_EQ(0u, GetObjectType(object));
        EXPECT_EQ(before, wuigdi_alive(c.kind));
        EXPECT_EQ(total, wuigdi_alivetotal());
    }
    // NULL is refused. The kinds -1 and WUIGDI_KINDS, just outside the range, count 0.
    EXPECT_FALSE(wuigdi_delete(NULL));
    EXPECT_EQ(0, wuigdi_alive(-1));
    EXPECT_EQ(0, wuigdi_alive(WUIGDI_KINDS));
}
