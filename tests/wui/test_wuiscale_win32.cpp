// The display scale: units and pixels, the painter drawing for a display of
// 144 and 192 dots per inch (art drawn for the scale copied pixel for
// pixel, borders, outlines and text at the display's size), tiles that end
// whatever rectangle they are given, and a dialog placed, clicked and moved
// to another scale in units.
#include <gtest/gtest.h>
#include <windows.h>
#include <climits>
#include <string>
#include "DlgTestSupport.h"
#include "Wui/WUIGdi.h"
#include "Wui/WUIItem.h"
#include "Wui/WUIItemEdit.h"
#include "Wui/WUIResource.h"
#include "Wui/WndDlg.h"
#include "Wui/WndScale.h"
#include "WuiDrawTestUtil.h"

namespace {

// --- Units and pixels -------------------------------------------------------------

TEST(UnitsAndPixels, AUnitIsRoundedHalfUpOnEachEdge)
{
    struct Case {
        int units, dpi, px;
    } cases[] = {
        {0, 144, 0},     {1, 144, 2},     {2, 144, 3},           {3, 144, 5},
        {400, 96, 400},  {400, 144, 600}, {400, 192, 800},       {-1, 144, -1},
        {-2, 192, -4},   {7, 120, 9},     {INT_MAX, 192, INT_MAX}, {INT_MIN, 192, INT_MIN},
        {INT_MAX, 96, INT_MAX},            {5, 0, 5},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.px, wui_px(c.units, c.dpi)) << c.units << " units at " << c.dpi;
}

TEST(UnitsAndPixels, EveryPixelReadsBackAsTheUnitWhosePixelsHoldIt)
{
    for (int dpi : {96, 120, 144, 168, 192, 288}) {
        for (int px = -100; px <= 1000; px++) {
            int u = wui_units(px, dpi);
            ASSERT_LE(wui_px(u, dpi), px) << "pixel " << px << " at " << dpi;
            ASSERT_GT(wui_px(u + 1, dpi), px) << "pixel " << px << " at " << dpi;
        }
    }
}

// --- The painter at a scale ---------------------------------------------------------

const COLORREF kBack = RGB(1, 2, 3);
const COLORREF kBorder = RGB(200, 0, 0), kInside = RGB(0, 0, 200);
const char kArt[] = "wuiscale_art.bmp";          // 20 x 20 units: a 2-unit border
const char kArt200[] = "wuiscale_art-200.bmp";   // the same drawn for 200 %
const char kTile[] = "wuiscale_tile.bmp";        // 1 x 1
const COLORREF kTileColor = RGB(10, 180, 20);

// The art: border pixels kBorder, the rest kInside; the green byte tells
// the scale it was drawn for (1 at 100 %, 2 at 200 %), so a drawn pixel
// shows which art it came from.
WuiPixelFn Art(int size, int border, int scale)
{
    return [=](int x, int y) {
        bool edge = x < border || y < border || x >= size - border || y >= size - border;
        COLORREF c = edge ? kBorder : kInside;
        return RGB(GetRValue(c), scale, GetBValue(c));
    };
}

class ScaledDrawing : public ::testing::Test {
protected:
    WuiDibTarget target{ 200, 200, kBack };
    cWUIItem item;
    cWUIResource *reg = nullptr;
    int gdibefore = 0;

    void SetUp() override
    {
        WuiTestRegisterClasses();
        gdibefore = wuigdi_alivetotal();
        ASSERT_TRUE(target.Ready());
        static const bool written = WuiWriteBmp(kArt, 20, 20, Art(20, 2, 1)) &&
                                    WuiWriteBmp(kArt200, 40, 40, Art(40, 4, 2)) &&
                                    WuiWriteBmp(kTile, 1, 1, [](int, int) { return kTileColor; });
        ASSERT_TRUE(written);
        ASSERT_EQ(1, InitWUIResource());
        reg = cWUIResource::m_wuiresource;
        g_drawdc = target.Dc();
    }
    void TearDown() override
    {
        g_drawdc = NULL;
        g_drawdpi = WUI_DPI_BASE;
        DoneWUIResource();
        EXPECT_EQ(gdibefore, wuigdi_alivetotal());
    }
    void NineSliced(const char *file, const RECT &rect)
    {
        item.SetInt(IITYPE, IITYPE_IMG);
        item.SetInt(IIIMGRES, reg->LoadBitmap(file));
        item.SetRect(IIRECT, rect.left, rect.top, rect.right, rect.bottom);
        item.SetRect(IIIMGMAP, 0, 0, 20, 20);
        item.SetInt(IIIMG9, 1);
        item.SetRect(IIIMGBORDER, 2, 2, 2, 2);
        item.SetRect(IIIMGWRAP, IIWRAP_STRETCH, IIWRAP_STRETCH, IIWRAP_STRETCH, IIWRAP_STRETCH);
        item.SetInt(IIIMGWRAP + 4, IIWRAP_STRETCH);
    }
    // The run of border pixels from the left edge along the row.
    int BorderRun(int y)
    {
        int x = 0;
        while (x < target.Width() && GetRValue(target.Pixel(x, y)) == GetRValue(kBorder)) x++;
        return x;
    }
};

// A frame of the page's size, as the pages draw theirs: at 200 % the art
// drawn for 200 % is copied pixel for pixel; at 150 %, with no art for it,
// the 100 % art is stretched; the border is the display's 2 units either way.
TEST_F(ScaledDrawing, AFrameIsDrawnFromTheArtOfItsDisplayWithItsBorderInDisplayPixels)
{
    struct Case {
        int dpi, border, scale;
    } cases[] = { {96, 2, 1}, {144, 3, 1}, {192, 4, 2} };
    for (const Case &c : cases) {
        target.Fill(kBack);
        g_drawdpi = c.dpi;
        NineSliced(kArt, RECT{ 0, 0, 20, 20 });
        item.Draw();
        int size = wui_px(20, c.dpi);
        EXPECT_EQ(c.border, BorderRun(size / 2)) << c.dpi;
        EXPECT_EQ(c.scale, GetGValue(target.Pixel(size / 2, size / 2))) << c.dpi;
        EXPECT_EQ(kBack, target.Pixel(size, size)) << c.dpi;
    }
}

TEST_F(ScaledDrawing, AnOutlineIsOneUnitThick)
{
    for (int dpi : {96, 144, 192}) {
        target.Fill(kBack);
        g_drawdpi = dpi;
        item.SetInt(IITYPE, IITYPE_RECT);
        item.SetInt(IICOLOR, (int)kBorder);
        item.SetRect(IIRECT, 10, 10, 60, 60);
        item.Draw();
        int top = wui_px(10, dpi), line = wui_px(1, dpi);
        for (int x = 0; x < line; x++) EXPECT_EQ(kBorder, target.Pixel(top + x, wui_px(30, dpi))) << dpi;
        EXPECT_EQ(kBack, target.Pixel(top + line, wui_px(30, dpi))) << dpi;
    }
}

TEST_F(ScaledDrawing, TextIsMadeAtTheDisplaysSize)
{
    int font = reg->CreateFont("Arial", 0, 16, 0);
    int heights[2] = { 0, 0 };
    int dpis[2] = { 96, 192 };
    for (int i = 0; i < 2; i++) {
        target.Fill(kBack);
        g_drawdpi = dpis[i];
        item.SetInt(IITYPE, IITYPE_TEXT);
        item.SetText(IITEXT, "Hg");
        item.SetInt(IITXTRES, font);
        item.SetInt(IICOLOR, 0);
        item.SetRect(IIRECT, 0, 0, 90, 90);
        item.Draw();
        RECT ink = target.Ink(kBack);
        heights[i] = ink.bottom - ink.top;
    }
    ASSERT_GT(heights[0], 4);
    EXPECT_NEAR(2.0, (double)heights[1] / heights[0], 0.25);
}

// Tiles end whatever rectangle they are given: only what the target shows
// is drawn, and no coordinate overflows.
TEST_F(ScaledDrawing, RepeatedTilesEndWhateverTheirRectangle)
{
    struct Case {
        const char *what;
        RECT rect;
        int dpi, nine;
    } cases[] = {
        { "a rectangle to the largest coordinate", { 0, 0, INT_MAX, INT_MAX }, 96, 0 },
        { "a tile far down", { 0, 2147483600, 100, INT_MAX }, 96, 0 },
        { "a nine-sliced button as wide as can be", { 0, 0, INT_MAX, 32 }, 144, 1 },
        { "a one-pixel tile over a large area", { 0, 0, 1000, 1000 }, 192, 0 },
        { "a rectangle from the smallest coordinate", { INT_MIN, INT_MIN, 50, 50 }, 96, 0 },
    };
    for (const Case &c : cases) {
        target.Fill(kBack);
        g_drawdpi = c.dpi;
        item.SetInt(IITYPE, IITYPE_IMG);
        item.SetInt(IIIMGRES, reg->LoadBitmap(kTile));
        item.SetRect(IIRECT, c.rect.left, c.rect.top, c.rect.right, c.rect.bottom);
        item.SetRect(IIIMGMAP, 0, 0, 1, 1);
        item.SetInt(IIIMG9, c.nine);
        item.SetRect(IIIMGBORDER, 0, 0, 0, 0);
        item.SetInt(IIIMGWRAP, IIWRAP_REPEAT);
        item.Draw();
        bool visible = c.rect.top < 200;
        EXPECT_EQ(visible ? kTileColor : kBack, target.Pixel(5, 5)) << c.what;
        if (visible && wui_px(c.rect.right, c.dpi) > 199) {
            EXPECT_EQ(kTileColor, target.Pixel(199, 5)) << c.what;
        }
    }
}

// --- A dialog at a scale -------------------------------------------------------------

class ScaledDialog : public DlgTest {
protected:
    void AtDpi(int dpi)
    {
        RECT now;
        GetWindowRect(m_hwnd, &now);
        RECT suggested = now;
        SendMessageW(m_hwnd, WND_DPICHANGED, MAKEWPARAM(dpi, dpi), (LPARAM)&suggested);
        WtPump();
    }
    SIZE WindowSize()
    {
        RECT r;
        GetWindowRect(m_hwnd, &r);
        SIZE size = { r.right - r.left, r.bottom - r.top };
        return size;
    }
};

TEST_F(ScaledDialog, AMoveToAnotherScaleSizesTheWindowForThePage)
{
    for (int dpi : {144, 192, 96}) {
        AtDpi(dpi);
        EXPECT_EQ(dpi, m_dlg->m_dpi);
        SIZE size = WindowSize();
        EXPECT_EQ(wui_px(kWidth, dpi), size.cx) << dpi;
        EXPECT_EQ(wui_px(kHeight, dpi), size.cy) << dpi;
    }
}

// A button at (20, 20)-(60, 40) units: at 150 % its pixels are (30, 30)-(90,
// 60); a click just inside runs it, one just past its edge does not.
TEST_F(ScaledDialog, ClicksLandOnTheItemWhosePixelsTheyHit)
{
    AddButton(20, 20, 60, 40);
    AtDpi(144);
    Click(31, 31);
    EXPECT_EQ(1u, s_cmds.size());
    Click(89, 59);
    EXPECT_EQ(2u, s_cmds.size());
    Click(91, 45);
    Click(45, 61);
    EXPECT_EQ(2u, s_cmds.size());
}

TEST_F(ScaledDialog, AnEditControlFollowsItsItemToTheNewScale)
{
    cWUIItemEdit *edit = NEW cWUIItemEdit();
    edit->SetRect(IIRECT, 10, 20, 110, 40);
    ASSERT_LE(0, m_dlg->AddItem(edit));
    ASSERT_EQ(1, edit->Build());
    AtDpi(192);
    RECT r;
    GetWindowRect(edit->m_edit, &r);
    MapWindowPoints(NULL, m_hwnd, (POINT *)&r, 2);
    EXPECT_EQ(20, r.left);
    EXPECT_EQ(40, r.top);
    EXPECT_EQ(220, r.right);
    EXPECT_EQ(80, r.bottom);
}

}  // namespace
