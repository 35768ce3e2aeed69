// The bitmap and font registry: loading bitmaps from the program's resources
// (wuiresource_test.rc) and from files, sharing and releasing them, fonts,
// handles of the wrong kind or of deleted resources, and the registry's own
// life.
#include <gtest/gtest.h>
#include <windows.h>
#include <string>
#include "Debug/Debug.h"
#include "Wui/WUIGdi.h"
#include "Wui/WUIResource.h"
#include "WuiDrawTestUtil.h"

namespace {

// The registry made with InitWUIResource and ended with DoneWUIResource,
// the memory tracker running through each test: whatever a test did, the
// end leaves no tracked memory and no GDI object behind.
class BitmapFontRegistry : public ::testing::Test {
protected:
    cWUIResource *reg = nullptr;
    int gdibefore = 0;
    int bytesbefore = 0;

    void SetUp() override
    {
        WuiTestRegisterClasses();
        MemInit();
        g_debugon = 1;
        TestBoxReset();
        gdibefore = wuigdi_alivetotal();
        bytesbefore = MemGetStats().current;
        ASSERT_EQ(1, InitWUIResource());
        reg = cWUIResource::m_wuiresource;
        ASSERT_NE(nullptr, reg);
    }
    void TearDown() override
    {
        DoneWUIResource();
        EXPECT_EQ(gdibefore, wuigdi_alivetotal()) << "GDI objects left behind";
        EXPECT_EQ(bytesbefore, MemGetStats().current) << "tracked memory left behind";
        MemDone();
        g_debugon = 0;
    }

    int UsedSlots()
    {
        int used = 0;
        for (int i = 0; i < reg->Size(); i++) used += reg->Get(i) != nullptr;
        return used;
    }
};

// GetObjectType reads 0 for a handle the system no longer knows.
bool GdiGone(HGDIOBJ object) { return GetObjectType(object) == 0; }

const char kBmpFile[] = "wuiresource_test.bmp";

// The test file: 5 x 3, pixel (x, y) red 0x40 + x, green 0x60 + y, blue 0x11.
COLORREF FilePixel(int x, int y) { return RGB(0x40 + x, 0x60 + y, 0x11); }

} // namespace

TEST_F(BitmapFontRegistry, ABitmapLoadedTwiceSharesOneHandleUntilTheSecondUnload)
{
    int first = reg->LoadBitmap("#105");
    ASSERT_NE(-1, first);
    int second = reg->LoadBitmap("#105");
    EXPECT_EQ(first, second);
    EXPECT_EQ(1, UsedSlots());

    cResBitmap *bitmap = reg->GetBitmap(first);
    ASSERT_NE(nullptr, bitmap);
    EXPECT_EQ(2, bitmap->m_refcount);
    HBITMAP hbitmap = bitmap->m_hbitmap;
    HDC hdc = bitmap->m_hdc;

    EXPECT_EQ(0, reg->Unload(first));
    EXPECT_EQ(bitmap, reg->GetBitmap(first));
    EXPECT_FALSE(GdiGone(hbitmap));

    EXPECT_EQ(1, reg->Unload(first));
    EXPECT_EQ(nullptr, reg->GetBitmap(first));
    EXPECT_EQ(-1, reg->Find("#105"));
    EXPECT_TRUE(GdiGone(hbitmap));
    EXPECT_TRUE(GdiGone(hdc));
    EXPECT_EQ(gdibefore, wuigdi_alivetotal());
}

TEST_F(BitmapFontRegistry, ABitmapStaysSelectedInItsOwnMemoryContext)
{
    cResBitmap *bitmap = reg->GetBitmap(reg->LoadBitmap("#105"));
    ASSERT_NE(nullptr, bitmap);
    EXPECT_EQ(OBJ_MEMDC, GetObjectType(bitmap->m_hdc));
    EXPECT_EQ((HGDIOBJ)bitmap->m_hbitmap, GetCurrentObject(bitmap->m_hdc, OBJ_BITMAP));
    EXPECT_NE(nullptr, bitmap->m_oldbitmap);
}

// What each kind of name loads: its size and two of its pixels.
struct LoadCase {
    const char *name;
    int width, height;
    COLORREF topleft, bottomright;
};

TEST_F(BitmapFontRegistry, EachKindOfNameLoadsItsBitmap)
{
    ASSERT_TRUE(WuiWriteBmp(kBmpFile, 5, 3, FilePixel));
    char fullpath[MAX_PATH];
    ASSERT_NE(0u, GetFullPathNameA(kBmpFile, MAX_PATH, fullpath, NULL));
    const LoadCase cases[] = {
        { "#105", 8, 4, RGB(0x10, 0x20, 0x55), RGB(0x17, 0x23, 0x55) },
        { "#12", 3, 5, RGB(0x12, 0x34, 0x56), RGB(0x12, 0x34, 0x56) },
        // Whatever follows the number is not read.
        { "#12abc", 3, 5, RGB(0x12, 0x34, 0x56), RGB(0x12, 0x34, 0x56) },
        // A relative path is taken from the current folder.
        { kBmpFile, 5, 3, FilePixel(0, 0), FilePixel(4, 2) },
        { fullpath, 5, 3, FilePixel(0, 0), FilePixel(4, 2) },
    };
    for (const LoadCase &c : cases) {
        SCOPED_TRACE(c.name);
        int handle = reg->LoadBitmap(c.name);
        cResBitmap *bitmap = reg->GetBitmap(handle);
        ASSERT_NE(nullptr, bitmap);
        EXPECT_STREQ(c.name, bitmap->GetName());
        EXPECT_EQ(1, bitmap->m_refcount);
        EXPECT_EQ(c.width, bitmap->m_width);
        EXPECT_EQ(c.height, bitmap->m_height);
        EXPECT_EQ(c.topleft, bitmap->GetPixel(0, 0));
        EXPECT_EQ(c.bottomright, bitmap->GetPixel(c.width - 1, c.height - 1));
    }
    // Every name is its own entry, even two names of one resource.
    EXPECT_EQ(5, UsedSlots());
    DeleteFileA(kBmpFile);
}

TEST_F(BitmapFontRegistry, ANameThatLoadsNothingGivesMinusOneAndKeepsNothing)
{
    const char *const names[] = { "#999", "#0", "no such file.bmp", "" };
    for (const char *name : names) {
        SCOPED_TRACE(name);
        EXPECT_EQ(-1, reg->LoadBitmap(name));
    }
    EXPECT_EQ(0, UsedSlots());
    EXPECT_EQ(gdibefore, wuigdi_alivetotal());
}

TEST_F(BitmapFontRegistry, PixelAccessStaysInsideTheBitmapAndItsEdgeLine)
{
    cResBitmap *bitmap = reg->GetBitmap(reg->LoadBitmap("#105"));
    ASSERT_NE(nullptr, bitmap);
    EXPECT_EQ(RGB(1, 2, 3), bitmap->SetPixel(2, 1, RGB(1, 2, 3)));
    EXPECT_EQ(RGB(1, 2, 3), bitmap->GetPixel(2, 1));
    // Outside 0..width and 0..height nothing is asked of the system.
    const POINT outside[] = { { -1, 0 }, { 0, -1 }, { 9, 0 }, { 0, 5 } };
    for (const POINT &p : outside) {
        EXPECT_EQ(0u, bitmap->GetPixel(p.x, p.y)) << p.x << "," << p.y;
        EXPECT_EQ(0u, bitmap->SetPixel(p.x, p.y, RGB(9, 9, 9))) << p.x << "," << p.y;
    }
    // The width and height themselves are passed on; the system has no pixel there.
    EXPECT_EQ(CLR_INVALID, bitmap->GetPixel(8, 0));
    EXPECT_EQ(CLR_INVALID, bitmap->GetPixel(0, 4));
}

TEST_F(BitmapFontRegistry, FontsAreNeverSharedAndOneUnloadDeletesOne)
{
    int first = reg->CreateFont("Arial", 6, 16, WUIFONT_QUALITY);
    int second = reg->CreateFont("Arial", 6, 16, WUIFONT_QUALITY);
    ASSERT_NE(-1, first);
    ASSERT_NE(-1, second);
    EXPECT_NE(first, second);
    cResFont *a = reg->GetFont(first), *b = reg->GetFont(second);
    ASSERT_NE(nullptr, a);
    ASSERT_NE(nullptr, b);
    EXPECT_NE(a->m_hfont, b->m_hfont);
    EXPECT_STRNE(a->GetName(), b->GetName());
    EXPECT_EQ(0, strncmp("_RES", a->GetName(), 4));
    EXPECT_EQ(0, a->m_refcount);

    HFONT hfont = a->m_hfont;
    EXPECT_EQ(1, reg->Unload(first));
    EXPECT_EQ(nullptr, reg->GetFont(first));
    EXPECT_TRUE(GdiGone(hfont));
    EXPECT_EQ(b, reg->GetFont(second));
}

// A style value and what the created font says of itself.
struct StyleCase {
    int style;
    LONG weight;
    bool italic, underline, strikeout;
    BYTE quality;
};

TEST_F(BitmapFontRegistry, StyleFlagsShapeTheFont)
{
    const StyleCase cases[] = {
        { 0, 0, false, false, false, DEFAULT_QUALITY },
        { WUIFONT_BOLD, FW_BOLD, false, false, false, DEFAULT_QUALITY },
        { WUIFONT_ITALIC, 0, true, false, false, DEFAULT_QUALITY },
        { WUIFONT_UNDERLINE, 0, false, true, false, DEFAULT_QUALITY },
        { WUIFONT_STRIKEOUT, 0, false, false, true, DEFAULT_QUALITY },
        { WUIFONT_QUALITY, 0, false, false, false, PROOF_QUALITY },
        { WUIFONT_BOLD | WUIFONT_QUALITY, FW_BOLD, false, false, false, PROOF_QUALITY },
        { 31, FW_BOLD, true, true, true, PROOF_QUALITY },
    };
    for (const StyleCase &c : cases) {
        SCOPED_TRACE(c.style);
        cResFont *font = reg->GetFont(reg->CreateFont("Courier New", 11, 22, c.style));
        ASSERT_NE(nullptr, font);
        EXPECT_EQ(11, font->m_width);
        EXPECT_EQ(22, font->m_height);
        EXPECT_EQ(c.style, font->m_style);
        LOGFONTA lf;
        ASSERT_EQ((int)sizeof lf, GetObjectA(font->m_hfont, sizeof lf, &lf));
        EXPECT_EQ(22, lf.lfHeight);
        EXPECT_EQ(11, lf.lfWidth);
        EXPECT_EQ(c.weight, lf.lfWeight);
        EXPECT_EQ(c.italic, lf.lfItalic != 0);
        EXPECT_EQ(c.underline, lf.lfUnderline != 0);
        EXPECT_EQ(c.strikeout, lf.lfStrikeOut != 0);
        EXPECT_EQ(c.quality, lf.lfQuality);
        EXPECT_EQ(DEFAULT_CHARSET, lf.lfCharSet);
        EXPECT_STREQ("Courier New", lf.lfFaceName);
    }
}

TEST_F(BitmapFontRegistry, HandlesOfTheWrongKindOrOfNothingGiveNull)
{
    int bitmap = reg->LoadBitmap("#105");
    int font = reg->CreateFont("Arial", 0, 12, 0);
    ASSERT_NE(nullptr, reg->GetBitmap(bitmap));
    ASSERT_NE(nullptr, reg->GetFont(font));
    EXPECT_EQ(nullptr, reg->GetFont(bitmap));
    EXPECT_EQ(nullptr, reg->GetBitmap(font));
    const int nothing[] = { -1, font + 1, reg->Size(), 1 << 20 };
    for (int handle : nothing) {
        EXPECT_EQ(nullptr, reg->GetBitmap(handle)) << handle;
        EXPECT_EQ(nullptr, reg->GetFont(handle)) << handle;
    }
}

// A handle outlives its resource: once the resource is gone, the handle
// names nothing, though a new resource takes its slot, whose handle differs
// (the slot's next generation); a program that deletes nothing sees the
// slots themselves. The generations go with the registry (the fixture's
// end finds no tracked memory left).
TEST_F(BitmapFontRegistry, AHandleOfADeletedResourceNamesNothingWhenItsSlotIsTakenAgain)
{
    int first = reg->LoadBitmap("#105");
    ASSERT_EQ(0, first) << "the first slot, generation 0";
    EXPECT_EQ(first, reg->Handle(0));
    ASSERT_EQ(1, reg->Unload(first));
    int font = reg->CreateFont("Arial", 6, 16, 0);
    ASSERT_NE(-1, font);
    EXPECT_EQ(0, reg->Slot(font)) << "the freed slot";
    EXPECT_NE(first, font);
    EXPECT_EQ(nullptr, reg->GetBitmap(first));
    EXPECT_EQ(nullptr, reg->GetFont(first));
    EXPECT_EQ(-1, reg->Slot(first));
    EXPECT_EQ(0, reg->Unload(first)) << "a stale handle unloads nothing";
    EXPECT_NE(nullptr, reg->GetFont(font));

    ASSERT_EQ(1, reg->Unload(font));
    int again = reg->LoadBitmap("#105");
    EXPECT_EQ(0, reg->Slot(again));
    EXPECT_NE(first, again);
    EXPECT_NE(font, again);
    EXPECT_EQ(again, reg->LoadBitmap("#105")) << "a second load shares the live handle";
    EXPECT_EQ(nullptr, reg->GetFont(font));
    EXPECT_EQ(1, UsedSlots());
}

TEST_F(BitmapFontRegistry, AFontsNameIsNoBitmapToLoad)
{
    int font = reg->CreateFont("Arial", 0, 12, 0);
    ASSERT_NE(-1, font);
    EXPECT_EQ(-1, reg->LoadBitmap(reg->GetFont(font)->GetName()));
    EXPECT_EQ(0, reg->GetFont(font)->m_refcount);
    EXPECT_EQ(1, UsedSlots());
}

TEST_F(BitmapFontRegistry, LoadingANullNameIsAnAssertionAndLoadsNothing)
{
    WuiLogCapture sys(LOGC_SYS);
    EXPECT_EQ(-1, reg->LoadBitmap(nullptr));
    EXPECT_EQ(1u, TestBoxesShown().size());
    EXPECT_NE(std::string::npos, sys.Text().find("ASSERT: name\n"));
    EXPECT_EQ(0, UsedSlots());
}

TEST_F(BitmapFontRegistry, TheRegistryStartsEmptyWithNoCursors)
{
    EXPECT_EQ(256, reg->Size());
    EXPECT_EQ(0, UsedSlots());
    for (int i = 0; i < WUI_CURSORS; i++) EXPECT_EQ(nullptr, reg->m_cursor[i]) << i;
}

TEST_F(BitmapFontRegistry, InitTwiceKeepsTheOneRegistryAndWhatItHolds)
{
    int bitmap = reg->LoadBitmap("#105");
    WuiLogCapture app(LOGC_APP);
    EXPECT_EQ(1, InitWUIResource());
    EXPECT_EQ(reg, cWUIResource::m_wuiresource);
    EXPECT_NE(nullptr, reg->GetBitmap(bitmap));
    EXPECT_EQ("INIT WUIResource.\n", app.Text());
    EXPECT_TRUE(TestBoxesShown().empty()) << "no second registry is even begun";
}

TEST_F(BitmapFontRegistry, ASecondRegistryIsAnAssertionAndLeavesTheFirstInPlace)
{
    WuiLogCapture sys(LOGC_SYS);
    {
        cWUIResource second;
        EXPECT_EQ(reg, cWUIResource::m_wuiresource);
    }
    EXPECT_EQ(reg, cWUIResource::m_wuiresource);
    ASSERT_EQ(2u, TestBoxesShown().size());
    EXPECT_EQ("ASSERTION FAILED", TestBoxesShown()[0].caption);
    EXPECT_NE(std::string::npos, sys.Text().find("ASSERT: m_wuiresource==NULL\n"));
    EXPECT_NE(std::string::npos, sys.Text().find("ASSERT: m_wuiresource==this\n"));
}

// Without the fixture: the registry's whole life, from the first Init to Done.
TEST(BitmapFontRegistryLife, DoneDeletesEverythingStillHeldAndLogsBothEnds)
{
    WuiTestRegisterClasses();
    MemInit();
    g_debugon = 1;
    int bytes = MemGetStats().current;
    int gdi = wuigdi_alivetotal();
    HGDIOBJ made[4] = {};
    {
        WuiLogCapture app(LOGC_APP);
        ASSERT_EQ(nullptr, cWUIResource::m_wuiresource);
        ASSERT_EQ(1, InitWUIResource());
        cWUIResource *reg = cWUIResource::m_wuiresource;
        ASSERT_NE(nullptr, reg);
        cResBitmap *bitmap = reg->GetBitmap(reg->LoadBitmap("#105"));
        reg->LoadBitmap("#105");
        cResFont *font = reg->GetFont(reg->CreateFont("Arial", 6, 16, WUIFONT_QUALITY));
        ASSERT_NE(nullptr, bitmap);
        ASSERT_NE(nullptr, font);
        made[0] = bitmap->m_hbitmap;
        made[1] = bitmap->m_hdc;
        made[2] = font->m_hfont;
        made[3] = reg->GetFont(reg->CreateFont("Arial", 6, 16, 0))->m_hfont;
        EXPECT_LT(bytes, MemGetStats().current);

        DoneWUIResource();
        EXPECT_EQ(nullptr, cWUIResource::m_wuiresource);
        EXPECT_EQ("INIT WUIResource.\nDONE WUIResource.\n", app.Text());
    }
    EXPECT_EQ(bytes, MemGetStats().current) << "tracked memory left behind";
    EXPECT_EQ(gdi, wuigdi_alivetotal());
    for (HGDIOBJ object : made) EXPECT_TRUE(GdiGone(object));

    // Done without a registry only logs.
    WuiLogCapture app(LOGC_APP);
    DoneWUIResource();
    EXPECT_EQ("DONE WUIResource.\n", app.Text());
    MemDone();
    g_debugon = 0;
}
