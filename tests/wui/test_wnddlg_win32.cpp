// The dialog window: capture, presses and releases, commands, dragging and
// deactivation, driven by mouse messages sent to a real window with the
// cursor placed where they say; the back buffer and painting; pages, the
// pending command, cursors, the outline from a bitmap; DlgNew and DlgFind.
#include "DlgTestSupport.h"
#include <cstdio>

namespace {

// --- Capture, press and release ------------------------------------------------------------------

struct ItemSpec {
    // Rectangle in client coordinates, passed to AddButton as left, top, right, bottom. Right and
    // bottom are exclusive, as the "right edge is outside" case shows.
    RECT rect;
    // Passed as AddButton's last argument. With 0 the pointer treats the item as background; with
    // 1 the item can take the capture.
    int interactive;
};

struct OverlapCase {
    const char *name;
    std::vector<ItemSpec> items;
    POINT point;
    // Index of the item expected to hold the capture after the move, or -1 when none should.
    int capture;
};

TEST_F(DlgTest, PointerOverInteractiveItemsCapturesTheLowestIndex)
{
    const RECT a = {10, 10, 100, 60}, b = {50, 30, 150, 90};
    // a spans 10..100 by 10..60 and b spans 50..150 by 30..90, so (60, 40) lies in both and index
    // 0 wins. (100, 40) is on a's right edge, which is outside, leaving only b at index 1. (20,
    // 20) is in a alone, which is not interactive here, so nothing is captured.
    const OverlapCase cases[] = {
        {"both interactive, over both", {{a, 1}, {b, 1}}, {60, 40}, 0},
        {"the lower one not interactive", {{a, 0}, {b, 1}}, {60, 40}, 1},
        {"over the higher one only", {{a, 1}, {b, 1}}, {120, 80}, 1},
        {"right edge is outside", {{a, 1}, {b, 1}}, {100, 40}, 1},
        {"top-left corner is inside", {{b, 1}, {a, 1}}, {50, 30}, 0},
        {"over no interactive item", {{a, 0}, {b, 1}}, {20, 20}, -1},
        {"over nothing", {{a, 1}, {b, 1}}, {200, 200}, -1},
    };
    for (const OverlapCase &c : cases) {
        SCOPED_TRACE(c.name);
        // Clearing the page deletes the previous case's items and drops its capture, so each case
        // starts with no items and no capture.
        m_dlg->PageClear();
        // The cursor is cleared first so that a hover cursor seen afterwards can only come from
        // this move. Over nothing the move sets none, and the NULL stays.
        SetCursor(NULL);
        for (const ItemSpec &item : c.items) {
            const RECT &r = item.rect;
            AddButton(r.left, r.top, r.right, r.bottom, 0, kClick, item.interactive);
        }
        Mouse(WM_MOUSEMOVE, c.point.x, c.point.y);
        ExpectCapture(c.capture);
        EXPECT_EQ(c.capture == -1 ? NULL : Cursor(WUICUR_HOVER), GetCursor());
    }
}

struct ReleaseCase {
    const char *name;
    POINT release;
    // Commands expected by the end, in order. It is empty when the release falls outside the
    // button.
    std::vector<std::string> cmds;
    int capture;   // after the release: the button again when still under the pointer
};

TEST_F(DlgTest, PlainButtonRunsItsCommandOnceOnAReleaseInsideAndNoneOutside)
{
    // Only (30, 30) lies inside the 10..100 by 10..60 button. (-20, 15) is outside the client area
    // altogether, and (150, 30) is to the button's right.
    const ReleaseCase cases[] = {
        {"inside", {30, 30}, {kClick}, 0},
        {"left of the window", {-20, 15}, {}, -1},
        {"beside the button", {150, 30}, {}, -1},
    };
    for (const ReleaseCase &c : cases) {
        SCOPED_TRACE(c.name);
        m_dlg->PageClear();
        // s_cmds collects commands across cases, so it is emptied before each one.
        s_cmds.clear();
        cWUIItem *button = AddButton(10, 10, 100, 60);
        Mouse(WM_MOUSEMOVE, 20, 20);
        Mouse(WM_LBUTTONDOWN, 20, 20);
        EXPECT_EQ(1, button->GetInt(IIBUTPRESSED));
        EXPECT_TRUE(s_cmds.empty()) << "a plain button waits for the release";

        // Held down, the button keeps the capture wherever the pointer goes.
        Mouse(WM_MOUSEMOVE, c.release.x, c.release.y);
        ExpectCapture(0);
        EXPECT_EQ(1, button->GetInt(IIBUTPRESSED));

        // The whole window is validated first, so any update region found after the release was
        // requested by the release itself.
        ValidateRect(m_hwnd, NULL);
        Mouse(WM_LBUTTONUP, c.release.x, c.release.y);
        EXPECT_EQ(0, button->GetInt(IIBUTPRESSED));
        RECT update;
        EXPECT_TRUE(GetUpdateRect(m_hwnd, &update, FALSE)) << "the button is redrawn unpressed";
        EXPECT_EQ(c.cmds, s_cmds);
        // Once the click has run, the dialog holds no pending command.
        EXPECT_EQ(nullptr, m_dlg->m_cmd);
        ExpectCapture(c.capture);

        // A release without a press runs nothing more.
        Mouse(WM_LBUTTONUP, c.release.x, c.release.y);
        EXPECT_EQ(c.cmds, s_cmds);
    }
}

// A window class with CS_DBLCLKS turns a fast second press into
// WM_LBUTTONDBLCLK: it is a press all the same.
TEST_F(DlgTest, FastDoubleClickOnAButtonIsTwoClicks)
{
    cWUIItem *button = AddButton(10, 10, 100, 60);
    Mouse(WM_MOUSEMOVE, 20, 20);
    Mouse(WM_LBUTTONDOWN, 20, 20);
    Mouse(WM_LBUTTONUP, 20, 20);
    Mouse(WM_LBUTTONDBLCLK, 20, 20);
    EXPECT_EQ(1, button->GetInt(IIBUTPRESSED)) << "the second press shows pressed";
    Mouse(WM_LBUTTONUP, 20, 20);
    EXPECT_EQ(std::vector<std::string>({kClick, kClick}), s_cmds);
}

TEST_F(DlgTest, CommandThatBuildsANewPageLeavesTheButtonUnderThePointerCaptured)
{
    cWUIItem *next = nullptr;
    s_oncmd = [&] {
        // This runs inside the command, so the page is rebuilt while the click is still being
        // handled.
        m_dlg->PageClear();
        AddButton(0, 0, 50, 50, 0, "Back();");
        // This button covers the whole client area, so (80, 40), outside Back's 0..50 square, lies
        // only in this button, at index 1.
        next = AddButton(0, 0, kWidth, kHeight, 0, "Next();");
    };
    // Two buttons share one rectangle and the capture goes to the lower index, so only Build();
    // runs. The second button never receives the click.
    AddButton(10, 10, 100, 60, 0, "Build();");
    AddButton(10, 10, 100, 60);
    Mouse(WM_MOUSEMOVE, 80, 40);
    Mouse(WM_LBUTTONDOWN, 80, 40);
    // Sent directly, without the helper's cursor placement, so no movement precedes the release.
    // The new page's capture must therefore come from the release handling alone.
    SendMessageA(m_hwnd, WM_LBUTTONUP, 0, MAKELPARAM(80, 40));   // no further movement

    EXPECT_EQ(std::vector<std::string>{"Build();"}, s_cmds);
    ASSERT_NE(nullptr, next);
    EXPECT_EQ(2, m_dlg->m_itemcount);
    ExpectCapture(1);
    EXPECT_EQ(next, m_dlg->m_item[1]);
    // The release only captured the new button; it never pressed it.
    EXPECT_EQ(0, next->GetInt(IIBUTPRESSED));
    EXPECT_EQ(nullptr, m_dlg->m_cmd);
    EXPECT_EQ(Cursor(WUICUR_HOVER), GetCursor());
}

TEST_F(DlgTest, CommandThatDestroysTheDialogEndsTheClick)
{
    // The window is destroyed inside the command handler. The checks below show the click ends
    // there and the handle no longer maps to a dialog.
    s_oncmd = [&] { DestroyWindow(m_hwnd); };
    AddButton(10, 10, 100, 60);
    Click(20, 20);
    EXPECT_EQ(std::vector<std::string>{kClick}, s_cmds);
    EXPECT_FALSE(IsWindow(m_hwnd));
    EXPECT_EQ(nullptr, DlgFind(m_hwnd));
}

TEST_F(DlgTest, CheckButtonPressedTwiceIsUncheckedAndRanItsCommandOnEachPress)
{
    // A fifth argument of 1 makes this a check button, with its own command.
    cWUIItem *check = AddButton(10, 10, 100, 60, 1, "Toggle();");
    // The first press checks the button and the second unchecks it.
    const int pressed[] = {1, 0};
    for (int i = 0; i < 2; i++) {
        SCOPED_TRACE(i);
        Mouse(WM_MOUSEMOVE, 20, 20);
        Mouse(WM_LBUTTONDOWN, 20, 20);
        EXPECT_EQ(pressed[i], check->GetInt(IIBUTPRESSED));
        // The command runs once per press: one entry after the first press, two after the second.
        EXPECT_EQ((size_t)i + 1, s_cmds.size()) << "the command runs on the press";
        Mouse(WM_LBUTTONUP, 20, 20);
        EXPECT_EQ(pressed[i], check->GetInt(IIBUTPRESSED)) << "a release changes nothing";
        // The pointer is still over the button, so it keeps the capture after the release.
        ExpectCapture(0);
    }
    EXPECT_EQ(std::vector<std::string>({"Toggle();", "Toggle();"}), s_cmds);
}

TEST_F(DlgTest, CheckButtonLetsGoOfTheCaptureWhenThePointerLeavesIt)
{
    cWUIItem *check = AddButton(10, 10, 100, 60, 1, "Toggle();");
    Mouse(WM_MOUSEMOVE, 20, 20);
    Mouse(WM_LBUTTONDOWN, 20, 20);
    // (120, 20) is right of the button's edge at 100. A held plain button keeps the capture off
    // itself, but a check button lets go.
    Mouse(WM_MOUSEMOVE, 120, 20);
    ExpectCapture(-1);
    EXPECT_EQ(Cursor(WUICUR_ARROW), GetCursor());
    EXPECT_EQ(1, check->GetInt(IIBUTPRESSED)) << "checked stays checked";
}

struct NotifyCase {
    // event is a WUIEV_ code handed to Notify; x and y are client coordinates.
    int event, x, y;
};

TEST_F(DlgTest, NotifyOnANonInteractiveButtonChangesNothing)
{
    cWUIItem *button = AddButton(10, 10, 100, 60, 0, kClick, 0);
    // A pending command is set beforehand to show that Notify on a non-interactive item neither
    // clears nor replaces it.
    m_dlg->SetCmd("Pending();");
    const NotifyCase cases[] = {{WUIEV_PRESS, 20, 20}, {WUIEV_RELEASE, 20, 20}, {WUIEV_CANCEL, 0, 0}};
    for (const NotifyCase &c : cases) {
        SCOPED_TRACE(c.event);
        EXPECT_EQ(nullptr, button->Notify(c.event, c.x, c.y));
        EXPECT_EQ(0, button->GetInt(IIBUTPRESSED));
        ASSERT_NE(nullptr, m_dlg->m_cmd);
        EXPECT_STREQ("Pending();", m_dlg->m_cmd);
    }
    // The pending command is dropped so the mouse part below starts without one.
    m_dlg->SetCmd(NULL);

    // To the mouse it is background: a press on it drags the window.
    Mouse(WM_MOUSEMOVE, 20, 20);
    ExpectCapture(-1);
    Mouse(WM_LBUTTONDOWN, 20, 20);
    // WNDDLG_DRAG is the capture value that stands for dragging the window.
    ExpectCapture(WNDDLG_DRAG);
    Mouse(WM_LBUTTONUP, 20, 20);
    // The release ends the drag without running the button's command.
    EXPECT_TRUE(s_cmds.empty());
}

// --- Deactivation --------------------------------------------------------------------------------

struct DeactivateCase {
    const char *name;
    UINT msg;
    WPARAM wparam;
    // Whether the message ends presses, captures and drags. Activation of this same application
    // leaves them as they were.
    bool ends;
};

TEST_F(DlgTest, DeactivationUnpressesAndReleasesTheCapture)
{
    const DeactivateCase cases[] = {
        {"another window activated", WM_ACTIVATE, WA_INACTIVE, true},
        {"another application activated", WM_ACTIVATEAPP, 0, true},
        {"this application activated", WM_ACTIVATEAPP, 1, false},
    };
    for (const DeactivateCase &c : cases) {
        SCOPED_TRACE(c.name);
        m_dlg->PageClear();
        s_cmds.clear();
        cWUIItem *button = AddButton(10, 10, 100, 60);
        cWUIItem *check = AddButton(10, 100, 100, 150, 1, "Toggle();");

        // A plain button held down.
        Mouse(WM_MOUSEMOVE, 20, 20);
        Mouse(WM_LBUTTONDOWN, 20, 20);
        // Sent straight to the window while the plain button is held, as a change of activation
        // would arrive.
        SendMessageA(m_hwnd, c.msg, c.wparam, 0);
        EXPECT_EQ(c.ends ? 0 : 1, button->GetInt(IIBUTPRESSED));
        ExpectCapture(c.ends ? -1 : 0);
        if (c.ends) {
            EXPECT_EQ(Cursor(WUICUR_ARROW), GetCursor());
        }
        Mouse(WM_LBUTTONUP, 20, 20);
        const std::vector<std::string> none, click = {kClick};
        EXPECT_EQ(c.ends ? none : click, s_cmds) << "an interrupted press runs nothing on its release";

        // A check button keeps its state. (Leaving an item releases it; the
        // next movement captures the item then under the pointer.)
        Mouse(WM_MOUSEMOVE, 200, 200);
        Mouse(WM_MOUSEMOVE, 20, 120);
        Mouse(WM_LBUTTONDOWN, 20, 120);
        SendMessageA(m_hwnd, c.msg, c.wparam, 0);
        // Deactivation does not undo the toggle the press made.
        EXPECT_EQ(1, check->GetInt(IIBUTPRESSED));
        ExpectCapture(c.ends ? -1 : 1);
        Mouse(WM_LBUTTONUP, 20, 120);

        // A drag.
        Mouse(WM_MOUSEMOVE, 200, 200);
        // (200, 200) lies on neither button, so this press starts a drag.
        Mouse(WM_LBUTTONDOWN, 200, 200);
        ExpectCapture(WNDDLG_DRAG);
        SendMessageA(m_hwnd, c.msg, c.wparam, 0);
        ExpectCapture(c.ends ? -1 : WNDDLG_DRAG);
        Mouse(WM_LBUTTONUP, 200, 200);
        // Whatever the message, the release leaves no capture.
        ExpectCapture(-1);
    }
}

// A pointer that jumps from one button straight onto another (one move, as
// a tablet or a fast hand gives) lets go of the first and takes the second
// at once: a press right after it presses the button, it does not drag.
TEST_F(DlgTest, PointerJumpingFromOneButtonOntoAnotherCapturesTheOtherAtOnce)
{
    AddButton(10, 10, 100, 60);
    cWUIItem *other = AddButton(10, 100, 100, 150);
    Mouse(WM_MOUSEMOVE, 20, 20);
    // (20, 20) is inside the first button only.
    ExpectCapture(0);
    Mouse(WM_MOUSEMOVE, 20, 120);
    // A single move crosses the gap between the buttons, and the capture passes from 0 to 1
    // without any move over background.
    ExpectCapture(1);
    Mouse(WM_LBUTTONDOWN, 20, 120);
    EXPECT_EQ(1, other->GetInt(IIBUTPRESSED));
    Mouse(WM_LBUTTONUP, 20, 120);
    EXPECT_EQ(std::vector<std::string>{kClick}, s_cmds);
}

// --- Dragging ------------------------------------------------------------------------------------

TEST_F(DlgTest, DraggingKeepsTheGrabbedPointUnderTheCursor)
{
    AddButton(10, 10, 100, 60);
    // This point is over no item, so the press drags the window instead of pressing anything.
    const POINT grab = {200, 150};
    Mouse(WM_MOUSEMOVE, grab.x, grab.y);
    Mouse(WM_LBUTTONDOWN, grab.x, grab.y);
    ExpectCapture(WNDDLG_DRAG);
    EXPECT_EQ(Cursor(WUICUR_DRAG), GetCursor());

    // Screen position of the grab point at the start. Each offset below is applied to this point.
    POINT start = grab;
    ClientToScreen(m_hwnd, &start);
    // The offsets move the window right, left, up and down.
    const POINT moves[] = {{30, 20}, {-50, 5}, {0, -40}, {7, 7}};
    for (const POINT &move : moves) {
        SCOPED_TRACE(std::to_string(move.x) + "," + std::to_string(move.y));
        // The real cursor is placed at the screen point matching the message's client coordinates,
        // taken in the window's starting position, so both sources of pointer position agree.
        SetCursorPos(start.x + move.x, start.y + move.y);
        SendMessageA(m_hwnd, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(grab.x + move.x, grab.y + move.y));
        RECT rect;
        GetWindowRect(m_hwnd, &rect);
        // Each offset is measured from the start, not from the previous step: after (-50, 5) the
        // window's left is kLeft - 50, not kLeft - 20.
        EXPECT_EQ(kLeft + move.x, rect.left);
        EXPECT_EQ(kTop + move.y, rect.top);
        EXPECT_EQ(kWidth, rect.right - rect.left);
        EXPECT_EQ(kHeight, rect.bottom - rect.top);
        POINT cursor;
        GetCursorPos(&cursor);
        // Converted through the moved window, the cursor must be the grab point again.
        ScreenToClient(m_hwnd, &cursor);
        EXPECT_EQ(grab.x, cursor.x);
        EXPECT_EQ(grab.y, cursor.y);
    }

    Mouse(WM_LBUTTONUP, grab.x, grab.y);
    ExpectCapture(-1);
    EXPECT_EQ(Cursor(WUICUR_ARROW), GetCursor());
    RECT rest;
    GetWindowRect(m_hwnd, &rest);
    SetCursorPos(rest.left + 5, rest.top + 5);
    // wParam is 0, meaning no button is held, so this move must not shift the window.
    SendMessageA(m_hwnd, WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
    RECT after;
    GetWindowRect(m_hwnd, &after);
    EXPECT_EQ(rest.left, after.left) << "the drag ended with the release";
}

// --- Back buffer and painting --------------------------------------------------------------------

SIZE BitmapSize(HGDIOBJ bitmap)
{
    // Zeroed, so a handle GetObjectA cannot read yields 0 x 0 rather than stale fields.
    BITMAP info = {};
    GetObjectA(bitmap, sizeof info, &info);
    return {info.bmWidth, info.bmHeight};
}

TEST_F(DlgTest, BackBufferIsRecreatedAtTheWindowsNewSize)
{
    ASSERT_NE(nullptr, m_dlg->m_bkdc);
    // The back buffer's bitmap is the bitmap currently selected into m_bkdc.
    HGDIOBJ bitmap = GetCurrentObject(m_dlg->m_bkdc, OBJ_BITMAP);
    EXPECT_EQ(kWidth, BitmapSize(bitmap).cx);
    EXPECT_EQ(kHeight, BitmapSize(bitmap).cy);
    // The sizes include 1 x 1, the smallest the loop tries.
    const SIZE sizes[] = {{100, 50}, {400, 300}, {1, 1}};
    for (const SIZE &size : sizes) {
        SCOPED_TRACE(std::to_string(size.cx) + "x" + std::to_string(size.cy));
        HDC olddc = m_dlg->m_bkdc;
        HGDIOBJ oldbitmap = GetCurrentObject(olddc, OBJ_BITMAP);
        // Changing the size triggers the resize handling that replaces the buffer.
        MoveWindow(m_hwnd, kLeft, kTop, size.cx, size.cy, TRUE);
        ASSERT_NE(nullptr, m_dlg->m_bkdc);
        HGDIOBJ now = GetCurrentObject(m_dlg->m_bkdc, OBJ_BITMAP);
        EXPECT_EQ(size.cx, BitmapSize(now).cx);
        EXPECT_EQ(size.cy, BitmapSize(now).cy);
        // GetObjectType returns 0 for a handle that no longer names a GDI object.
        EXPECT_EQ(0u, GetObjectType(oldbitmap)) << "the old buffer is deleted";
        // The DC is checked only when its handle changed, because a handle reused for the new
        // buffer is alive.
        if (olddc != m_dlg->m_bkdc) {
            EXPECT_EQ(0u, GetObjectType(olddc));
        }
    }
}

COLORREF ScreenPixel(HWND hwnd, int x, int y)
{
    // Reads from the window's own DC, so the pixel is what reached the screen.
    HDC dc = GetDC(hwnd);
    COLORREF pixel = GetPixel(dc, x, y);
    ReleaseDC(hwnd, dc);
    return pixel;
}

TEST_F(DlgTest, DestroyBKDCDeletesTheBufferAndDrawingGoesStraightToTheScreen)
{
    HDC dc = m_dlg->m_bkdc;
    HGDIOBJ bitmap = GetCurrentObject(dc, OBJ_BITMAP);
    // Deletes the DC and the bitmap selected into it, and sets m_bkdc to null.
    m_dlg->DestroyBKDC();
    EXPECT_EQ(nullptr, m_dlg->m_bkdc);
    EXPECT_EQ(0u, GetObjectType(dc));
    EXPECT_EQ(0u, GetObjectType(bitmap));
    MoveWindow(m_hwnd, kLeft, kTop, 100, 100, TRUE);
    EXPECT_EQ(nullptr, m_dlg->m_bkdc) << "no buffer is made where there was none";

    // DrawnItem records each draw in s_draws as a pair of its index and the DC it was handed.
    m_dlg->AddItem(NEW DrawnItem(RGB(0, 0, 255)));
    m_dlg->m_item[0]->SetRect(IIRECT, 0, 0, 100, 100);
    InvalidateRect(m_hwnd, NULL, FALSE);
    UpdateWindow(m_hwnd);
    ASSERT_EQ(1u, DrawnItem::s_draws.size());
    // Without a buffer the draw still receives a DC, and the blue pixel read back below shows it
    // painted the window directly.
    EXPECT_NE(nullptr, DrawnItem::s_draws[0].second);
    EXPECT_EQ(RGB(0, 0, 255), ScreenPixel(m_hwnd, 20, 20));
}

TEST_F(DlgTest, EveryPaintDrawsAllItemsInOrderIntoTheBackBufferAndCopiesIt)
{
    const COLORREF red = RGB(255, 0, 0), blue = RGB(0, 0, 255);
    m_dlg->AddItem(NEW DrawnItem(red));
    m_dlg->AddItem(NEW DrawnItem(blue));
    m_dlg->m_item[0]->SetRect(IIRECT, 0, 0, kWidth, kHeight);
    m_dlg->m_item[1]->SetRect(IIRECT, 10, 10, 50, 50);
    // The second rectangle, 5 x 5 in the corner, does not reach item 1 at 10..50, yet both items
    // are still expected to be drawn.
    const RECT invalid[] = {{0, 0, kWidth, kHeight}, {0, 0, 5, 5}};
    for (const RECT &rect : invalid) {
        SCOPED_TRACE(rect.right);
        DrawnItem::s_draws.clear();
        InvalidateRect(m_hwnd, &rect, FALSE);
        UpdateWindow(m_hwnd);
        typedef std::vector<std::pair<int, HDC>> Draws;
        // Both items are drawn, index 0 then index 1, each into the back buffer.
        EXPECT_EQ(Draws({{0, m_dlg->m_bkdc}, {1, m_dlg->m_bkdc}}), DrawnItem::s_draws);
        EXPECT_EQ(nullptr, g_drawdc) << "set only while drawing";
    }
    // Blue item 1 is drawn after red item 0, so it lies on top at (20, 20). At (100, 100) only the
    // red item covers the pixel.
    EXPECT_EQ(blue, ScreenPixel(m_hwnd, 20, 20));
    EXPECT_EQ(red, ScreenPixel(m_hwnd, 100, 100));
}

// --- Pages, items and the pending command --------------------------------------------------------

TEST_F(DlgTest, PageClearDeletesTheItemsReleasesTheCaptureAndDropsTheCommand)
{
    // DrawnItem::s_deleted counts how many of these items have been deleted.
    for (int i = 0; i < 3; i++) m_dlg->AddItem(NEW DrawnItem(RGB(0, 0, 0)));
    // Only item 2 is interactive, so the move to (10, 10) captures it even though items 0 and 1
    // come first.
    m_dlg->m_item[2]->SetInt(IIINTERACTIVE, 1);
    m_dlg->m_item[2]->SetRect(IIRECT, 0, 0, 50, 50);
    Mouse(WM_MOUSEMOVE, 10, 10);
    ExpectCapture(2);
    m_dlg->SetCmd("Pending();");
    // The update region is emptied first, so the end can check that PageClear asks for no repaint.
    ValidateRect(m_hwnd, NULL);

    m_dlg->PageClear();

    EXPECT_EQ(3, DrawnItem::s_deleted);
    EXPECT_EQ(0, m_dlg->m_itemcount);
    // Every slot up to MAX_WUIITEMS must be null, not just the count reset.
    for (int i = 0; i < MAX_WUIITEMS; i++) EXPECT_EQ(nullptr, m_dlg->m_item[i]) << i;
    ExpectCapture(-1);
    EXPECT_EQ(nullptr, m_dlg->m_cmd);
    EXPECT_FALSE(GetUpdateRect(m_hwnd, NULL, FALSE)) << "nothing is repainted";
}

TEST_F(DlgTest, AddItemFillsTheSlotsInOrderAndRefusesOneTooMany)
{
    for (int i = 0; i < MAX_WUIITEMS; i++) {
        cWUIItem *item = NEW cWUIItem();
        // AddItem returns the slot index, equal to the number of items before it, and sets the
        // item's m_id and m_dlg.
        ASSERT_EQ(i, m_dlg->AddItem(item));
        EXPECT_EQ(i, item->m_id);
        EXPECT_EQ(m_dlg, item->m_dlg);
    }
    cWUIItem *extra = NEW cWUIItem();
    // The refused item keeps m_id -1 and no dialog, and remains the caller's to delete.
    EXPECT_EQ(-1, m_dlg->AddItem(extra));
    EXPECT_EQ(MAX_WUIITEMS, m_dlg->m_itemcount);
    EXPECT_EQ(-1, extra->m_id);
    EXPECT_EQ(nullptr, extra->m_dlg);
    DEL(extra);
}

TEST_F(DlgTest, DestroyingTheWindowDeletesTheDialogItsItemsAndItsBackBuffer)
{
    m_dlg->AddItem(NEW DrawnItem(RGB(0, 0, 0)));
    m_dlg->AddItem(NEW DrawnItem(RGB(0, 0, 0)));
    HDC dc = m_dlg->m_bkdc;
    HGDIOBJ bitmap = GetCurrentObject(dc, OBJ_BITMAP);
    // Destroying the window alone deletes the dialog, both items, and the back buffer's DC and
    // bitmap.
    DestroyWindow(m_hwnd);
    EXPECT_EQ(2, DrawnItem::s_deleted);
    EXPECT_EQ(0u, GetObjectType(dc));
    EXPECT_EQ(0u, GetObjectType(bitmap));
    EXPECT_EQ(nullptr, DlgFind(m_hwnd));
}

TEST_F(DlgTest, SetCmdKeepsItsOwnCopyAndNullClearsIt)
{
    // The tracker's Current() must match at the start and end, so every copy SetCmd made has been
    // freed.
    WtTracker tracker;
    int before = WtTracker::Current();
    char text[] = "First();";
    m_dlg->SetCmd(text);
    ASSERT_NE(nullptr, m_dlg->m_cmd);
    // A different pointer: SetCmd stores a copy, not the caller's buffer.
    EXPECT_NE(text, m_dlg->m_cmd);
    // Changing the caller's buffer afterwards leaves the copy as it was.
    text[0] = 'X';
    EXPECT_STREQ("First();", m_dlg->m_cmd);
    char *first = m_dlg->m_cmd;
    m_dlg->SetCmd("Second();");
    EXPECT_STREQ("Second();", m_dlg->m_cmd);
    // MemKnowsBlock returns 0 for a block the tracker no longer holds.
    EXPECT_EQ(0, MemKnowsBlock(first)) << "the first copy is freed";
    m_dlg->SetCmd(NULL);
    EXPECT_EQ(nullptr, m_dlg->m_cmd);
    EXPECT_EQ(before, WtTracker::Current());
}

// --- Cursors -------------------------------------------------------------------------------------

TEST_F(DlgTest, SetCursorIdxShowsTheRegistrysCursorsAndIgnoresTheRest)
{
    // -1 and every value from WUI_CURSORS up are out of range; the expectation below works this
    // out per index.
    const int indices[] = {-1, 0, 1, 2, 3, 4};
    for (int index : indices) {
        SCOPED_TRACE(index);
        SetCursor(NULL);
        cWndDlg::SetCursorIdx(index);
        bool valid = 0 <= index && index < WUI_CURSORS;
        EXPECT_EQ(valid ? Cursor(index) : NULL, GetCursor());
    }
    // With this registry entry emptied, a valid index shows no cursor.
    cWUIResource::m_wuiresource->m_cursor[2] = NULL;
    SetCursor(NULL);
    cWndDlg::SetCursorIdx(2);
    EXPECT_EQ(nullptr, GetCursor()) << "a missing cursor";
    // With no registry at all, any index leaves the cursor unset.
    RemoveCursors();
    cWndDlg::SetCursorIdx(1);
    EXPECT_EQ(nullptr, GetCursor()) << "no registry";
}

// --- Outline -------------------------------------------------------------------------------------

// A 24-bit bitmap file of one row.
void WriteRowBmp(const char *name, const std::vector<COLORREF> &pixels)
{
    int width = (int)pixels.size();
    // Each row of a 24-bit bitmap is padded to a multiple of 4 bytes: 4 pixels take 12 bytes, and
    // 5 pixels take 15 rounded up to 16.
    int stride = (width * 3 + 3) & ~3;
    BITMAPFILEHEADER file = {};
    BITMAPINFOHEADER info = {};
    // The header's type field takes the signature the bitmap file format requires.
    file.bfType = 0x4d42;
    file.bfOffBits = sizeof file + sizeof info;
    // File size is both headers plus the one padded row.
    file.bfSize = file.bfOffBits + stride;
    info.biSize = sizeof info;
    info.biWidth = width;
    info.biHeight = 1;
    info.biPlanes = 1;
    info.biBitCount = 24;
    info.biCompression = BI_RGB;
    std::vector<unsigned char> row(stride, 0);
    for (int x = 0; x < width; x++) {
        // Pixel bytes are stored in blue, green, red order.
        row[x * 3 + 0] = GetBValue(pixels[x]);
        row[x * 3 + 1] = GetGValue(pixels[x]);
        row[x * 3 + 2] = GetRValue(pixels[x]);
    }
    FILE *f = fopen(name, "wb");
    // ASSERT in a void helper returns only from this helper; the calling test carries on.
    ASSERT_NE(nullptr, f);
    fwrite(&file, sizeof file, 1, f);
    fwrite(&info, sizeof info, 1, f);
    fwrite(row.data(), row.size(), 1, f);
    fclose(f);
}

// The window's region over the first pixels of row 0; empty without one.
std::vector<bool> RegionRow(HWND hwnd, int width)
{
    std::vector<bool> row;
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    // GetWindowRgn returns ERROR when the window has no region, which leaves the vector empty.
    if (GetWindowRgn(hwnd, region) != ERROR)
        for (int x = 0; x < width; x++) row.push_back(PtInRegion(region, x, 0) != 0);
    DeleteObject(region);
    return row;
}

struct OutlineCase {
    const char *name;
    const char *bitmap;
    // The return value expected from DlgSetRgn.
    int result;
    // Expected region membership of pixels 0..4 on row 0; empty when the window should have no
    // region.
    std::vector<bool> region;
};

TEST_F(DlgTest, DlgSetRgnShapesTheWindowFromABitmapFile)
{
    const COLORREF key = RGB(0, 255, 0), ink = RGB(1, 2, 3);
    const char *const file = "t_wnddlg_outline.bmp";
    // Four pixels, with the key colour at x = 1.
    WriteRowBmp(file, {ink, key, ink, ink});
    // Pixel 1 is the key and drops out. Pixel 4 lies beyond the 4-pixel bitmap, so it is outside
    // too.
    const std::vector<bool> shaped = {true, false, true, true, false};
    // The cases run in order on the same window. After the file shapes it, the two failures return
    // 0 and leave that shape in place. A null bitmap then returns 1 and removes the region.
    const OutlineCase cases[] = {
        {"a file", file, 1, shaped},
        {"a resource the program lacks", "#31999", 0, shaped},
        {"a file that does not exist", "t_wnddlg_missing.bmp", 0, shaped},
        {"no bitmap", nullptr, 1, {}},
    };
    for (const OutlineCase &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.result, m_dlg->DlgSetRgn(c.bitmap, key));
        EXPECT_EQ(c.region, RegionRow(m_hwnd, 5));
    }
    DeleteFileA(file);
}

// --- Making and finding dialogs ------------------------------------------------------------------

TEST_F(DlgTest, DlgNewMakesAnEmptyDialogWithoutAWindow)
{
    // DlgNew builds the object only: no window, buffer, command or items, and a capture of -1.
    cWndDlg *dlg = DlgNew();
    ASSERT_NE(nullptr, dlg);
    EXPECT_EQ(1, dlg->IsKindOf("cWndDlg"));
    EXPECT_EQ(nullptr, dlg->m_hwnd);
    EXPECT_EQ(nullptr, dlg->m_bkdc);
    EXPECT_EQ(nullptr, dlg->m_cmd);
    EXPECT_EQ(0, dlg->m_itemcount);
    EXPECT_EQ(-1, dlg->m_capture);
    DEL(dlg);
}

TEST_F(DlgTest, DlgFindKnowsOnlyTheToolkitsDialogs)
{
    // A toolkit window that is not a dialog.
    cWnd *plain = NEW cWnd();
    ASSERT_EQ(1, plain->CreateHWND(0, "plain", WS_POPUP, 0, 0, 10, 10, nullptr, NULL, WndInstance()));
    // Kept with the fixture's other windows.
    m_windows.push_back(plain->m_hwnd);
    struct {
        const char *name;
        HWND hwnd;
        cWndDlg *dlg;
    } const cases[] = {
        {"0", NULL, nullptr},
        {"a foreign window", MakeForeign(), nullptr},
        {"a toolkit window that is no dialog", plain->m_hwnd, nullptr},
        {"the dialog", m_hwnd, m_dlg},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Only the dialog's own handle maps to a dialog. A null handle, a foreign window and a
        // plain toolkit window all give null.
        EXPECT_EQ(c.dlg, DlgFind(c.hwnd));
    }
}

} // namespace
