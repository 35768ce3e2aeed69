// The script bindings of the window toolkit with real dialogs: opening,
// choosing, showing and closing dialogs, the items of the current dialog,
// and what a page author gets wrong (a failed "ItemNew", a mask too fine
// for an outline, an edit text longer than a string, a box over two
// dialogs). Every test skips in a tree where dialogs cannot be made yet.
#include "WuiScriptTest.h"
#include "RegionTestUtil.h"

// --- Dialogs -----------------------------------------------------------------------------------

TEST_F(WuiDialog, DlgOpenMakesTheCurrentDialogAndTheFirstIsTheMainWindow)
{
    EXPECT_EQ(m_main, g_mainhwnd);
    ASSERT_NE(nullptr, g_curdlg);
    EXPECT_EQ(m_main, g_curdlg->m_hwnd);
    EXPECT_EQ(-1, g_lastitem);
    char title[32];
    GetWindowTextA(m_main, title, sizeof title);
    EXPECT_STREQ("Main", title);
    EXPECT_FALSE(IsWindowVisible(m_main));
    RECT rect;
    GetWindowRect(m_main, &rect);
    EXPECT_EQ(10, rect.left);
    EXPECT_EQ(20, rect.top);
    EXPECT_EQ(300, rect.right - rect.left);
    EXPECT_EQ(200, rect.bottom - rect.top);

    Do("ItemNew();");
    HWND second = (HWND)LongToHandle(Int("DlgOpen(\"Second\", WS_POPUP, 0, 0, 50, 50)"));
    ASSERT_TRUE(IsWindow(second));
    EXPECT_EQ(second, g_curdlg->m_hwnd);
    EXPECT_EQ(-1, g_lastitem);
    EXPECT_EQ(m_main, g_mainhwnd);
}

// With -1 as x or y the dialog is centred on that axis: left = cx/2 - width/2 and top = cy/2 -
// height/2, where the halves come from integer division. For a 1920-pixel-wide screen and width
// 400, left is 960 - 200 = 760. Width 401 still expects cx/2 - 200 because 401/2 is 200. In the
// last case 2.5 and "y" are not ints, so they are read as 0 rather than -1 and nothing is centred.
TEST_F(WuiDialog, DlgOpenCentresOnTheScreenForMinusOne)
{
    const int cx = GetSystemMetrics(SM_CXSCREEN), cy = GetSystemMetrics(SM_CYSCREEN);
    const struct {
        const char *call;
        int left, top;
    } cases[] = {
        {"DlgOpen(\"c\", WS_POPUP, -1, -1, 400, 300)", cx / 2 - 200, cy / 2 - 150},
        {"DlgOpen(\"c\", WS_POPUP, -1, 7, 401, 300)", cx / 2 - 200, 7},
        {"DlgOpen(\"c\", WS_POPUP, 5, -1, 400, 301)", 5, cy / 2 - 150},
        {"DlgOpen(\"c\", WS_POPUP, 2.5, \"y\", 400, 300)", 0, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.call);
        HWND dialog = (HWND)LongToHandle(Int(c.call));
        ASSERT_TRUE(IsWindow(dialog));
        RECT rect;
        GetWindowRect(dialog, &rect);
        EXPECT_EQ(c.left, rect.left);
        EXPECT_EQ(c.top, rect.top);
    }
}

// Only a seventh argument that is an int naming a window becomes the parent. A string, the number
// 12345 (taken here as no window's handle) or an eighth argument leave the dialog with no parent.
// GetParent also returns the owner of a popup, so NULL in these cases means no owner either.
TEST_F(WuiDialog, DlgOpenTakesItsParentOnlyFromASeventhIntArgument)
{
    const int main = HandleToLong(m_main);
    const struct {
        std::string call;
        bool child;
    } cases[] = {
        {Format("DlgOpen(\"c\", WS_CHILD, 0, 0, 50, 50, %d)", main), true},
        {"DlgOpen(\"c\", WS_POPUP, 0, 0, 50, 50)", false},
        {"DlgOpen(\"c\", WS_POPUP, 0, 0, 50, 50, \"main\")", false},
        {"DlgOpen(\"c\", WS_POPUP, 0, 0, 50, 50, 12345)", false},
        {Format("DlgOpen(\"c\", WS_POPUP, 0, 0, 50, 50, %d, 0)", main), false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.call);
        HWND dialog = (HWND)LongToHandle(Int(c.call));
        ASSERT_TRUE(IsWindow(dialog));
        EXPECT_EQ(c.child ? m_main : NULL, GetParent(dialog));
        // Opening further dialogs, child or not, never moves g_mainhwnd off the first one.
        EXPECT_EQ(m_main, g_mainhwnd);
    }
}

TEST_F(WuiDialog, DlgOpenReadsATitleAndStyleOfOtherTypesAsTheirDefaults)
{
    // A title of 5 and a style of "popup" are not the expected types; they are read as an empty
    // title and style 0.
    HWND dialog = (HWND)LongToHandle(Int("DlgOpen(5, \"popup\", 0, 0, 50, 50)"));
    ASSERT_TRUE(IsWindow(dialog));
    // The buffer is filled with "x" first, so the check proves that GetWindowTextA really wrote an
    // empty title.
    char title[32] = "x";
    GetWindowTextA(dialog, title, sizeof title);
    EXPECT_STREQ("", title);
    EXPECT_EQ(0, GetWindowLongA(dialog, GWL_STYLE) & (WS_POPUP | WS_CHILD | WS_VISIBLE));
    // Wrong types are read quietly as defaults: no script error is raised.
    EXPECT_TRUE(ScriptErrors().empty());
}

// A child window needs a parent: without one the window is not made.
TEST_F(WuiDialog, AFailedDlgOpenGivesNulAndLeavesNoCurrentDialog)
{
    // The count of window wrappers is taken first, to show that the failed call leaves no wrapper
    // behind.
    int windows = cWnd::m_hwndcount;
    EXPECT_TRUE(Nul("DlgOpen(\"orphan\", WS_CHILD, 0, 0, 50, 50)"));
    EXPECT_EQ(nullptr, g_curdlg);
    EXPECT_EQ(-1, g_lastitem);
    EXPECT_EQ(windows, cWnd::m_hwndcount);
    // DlgClear has no dialog to act on, so it raises "dlg!=NULL". This proves the failed DlgOpen
    // cleared the current dialog rather than keeping the previous one.
    Do("DlgClear();");
    EXPECT_EQ(Strings{"dlg!=NULL"}, Assertions());
}

TEST_F(WuiDialog, DlgSelectChoosesADialogAndNoItem)
{
    // Items are made in both dialogs so that g_lastitem is 0 before the select. Selecting main
    // must reset it to -1 even though main has an item.
    Do("ItemNew();");
    Do("DlgOpen(\"Second\", WS_POPUP, 0, 0, 50, 50);");
    Do("ItemNew();");
    Do(Format("DlgSelect(%d);", HandleToLong(m_main)));
    ASSERT_NE(nullptr, g_curdlg);
    EXPECT_EQ(m_main, g_curdlg->m_hwnd);
    EXPECT_EQ(-1, g_lastitem);
    EXPECT_TRUE(Assertions().empty());
    // A string is no dialog handle: the select fails with the assertion and leaves no current
    // dialog.
    Do("DlgSelect(\"main\");");
    EXPECT_EQ(Strings{"dlg!=NULL"}, Assertions());
    EXPECT_EQ(nullptr, g_curdlg);
}

TEST_F(WuiDialog, DlgCloseUnselectsAndTheLoopClosesTheWindow)
{
    // DlgClose unselects at once, but the window is destroyed only once the message loop runs.
    // That is why it still exists until PumpMessages.
    Do("ItemNew(); DlgClose();");
    EXPECT_EQ(nullptr, g_curdlg);
    EXPECT_EQ(-1, g_lastitem);
    EXPECT_TRUE(IsWindow(m_main));
    PumpMessages();
    EXPECT_FALSE(IsWindow(m_main));
    // After destruction, looking the handle up no longer finds a cWnd wrapper.
    EXPECT_EQ(nullptr, cWnd::GetWindow(m_main));
}

TEST_F(WuiDialog, DlgVisibleShowsOrHidesAndEnables)
{
    const struct {
        const char *call;
        bool visible;
    } cases[] = {
        {"DlgVisible(1)", true}, {"DlgVisible(0)", false}, {"DlgVisible(5)", true}, {"DlgVisible(\"yes\")", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.call);
        // The window is disabled before each call, to show that DlgVisible enables it whether it
        // shows or hides. Any nonzero int shows; 0 and the string "yes" (read as 0) hide.
        EnableWindow(m_main, FALSE);
        Do(std::string(c.call) + ";");
        EXPECT_EQ(c.visible, IsWindowVisible(m_main) != 0);
        EXPECT_TRUE(IsWindowEnabled(m_main));
    }
    EXPECT_TRUE(ScriptErrors().empty());
}

TEST_F(WuiDialog, DlgRepaintInvalidatesTheWholeWindow)
{
    Do("DlgVisible(1);");
    // The update region left over from showing is cleared first, so only DlgRepaint can make the
    // next check pass.
    ValidateRect(m_main, NULL);
    RECT update;
    ASSERT_FALSE(GetUpdateRect(m_main, &update, FALSE));
    Do("DlgRepaint();");
    ASSERT_TRUE(GetUpdateRect(m_main, &update, FALSE));
    RECT client;
    GetClientRect(m_main, &client);
    // The invalidated area must be the whole client rectangle, not just part of it.
    EXPECT_TRUE(EqualRect(&client, &update));
}

TEST_F(WuiDialog, DlgSetRgnShapesTheWindowAndANullNameRemovesTheShape)
{
    // An empty region serves as the receiver that GetWindowRgn copies the window's outline into.
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    // With key 0xffffff the keyed pixels of bitmap #106 are cut away. The outline's bounding box
    // is therefore narrower than the full 4 by 2 bitmap: x from 1 to 3 and y from 0 to 1, as
    // asserted below.
    Do("DlgSetRgn(\"#106\", 0xffffff);");
    RECT box;
    EXPECT_NE(ERROR, GetWindowRgn(m_main, region));
    GetRgnBox(region, &box);
    EXPECT_EQ(1, box.left);
    EXPECT_EQ(3, box.right);
    EXPECT_EQ(0, box.top);
    EXPECT_EQ(1, box.bottom);
    // A name of 0 (no string) removes the outline. GetWindowRgn then reports ERROR, because the
    // window has no region.
    Do("DlgSetRgn(0, 0xffffff);");
    EXPECT_EQ(ERROR, GetWindowRgn(m_main, region));
    DeleteObject(region);
}

// Key colour 0 (a key that is not an int): no pixel of the bitmap is the
// key, so the whole bitmap is the outline.
TEST_F(WuiDialog, DlgSetRgnReadsAKeyOfAnotherTypeAsBlack)
{
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    // "white" is no int and is read as key 0. The outline keeps every pixel, so the box is the
    // full 4 by 2 bitmap.
    Do("DlgSetRgn(\"#106\", \"white\");");
    ASSERT_NE(ERROR, GetWindowRgn(m_main, region));
    RECT box;
    GetRgnBox(region, &box);
    EXPECT_EQ(0, box.left);
    EXPECT_EQ(4, box.right);
    EXPECT_EQ(0, box.top);
    EXPECT_EQ(2, box.bottom);
    DeleteObject(region);
}

TEST_F(WuiDialog, DlgClearEmptiesThePage)
{
    Do("ItemNew(); ItemNew();");
    // DlgClear keeps the dialog current but drops every item: the count is 0 and no item is
    // chosen.
    Do("DlgClear();");
    EXPECT_EQ(0, g_curdlg->m_itemcount);
    EXPECT_EQ(-1, g_lastitem);
    // With no item left, ItemSet fails the index range assertion.
    Do("ItemSet(IIX, 1);");
    EXPECT_EQ(Strings{"0<=g_lastitem && g_lastitem<dlg->m_itemcount"}, Assertions());
}

// --- Items --------------------------------------------------------------------------------------

TEST_F(WuiDialog, ItemNewAdds128ItemsAndThenNoMore)
{
    // Each ItemNew returns the new item's index and makes it current. The item's id equals that
    // index, and the item points back to the current dialog.
    for (int i = 0; i < MAX_WUIITEMS; i++) {
        ASSERT_EQ(i, Int("ItemNew()"));
        ASSERT_EQ(i, g_lastitem);
        EXPECT_EQ(i, Item(i)->m_id);
        EXPECT_EQ(g_curdlg, Item(i)->m_dlg);
    }
    EXPECT_TRUE(Assertions().empty());
    // The item after the limit gives nul and raises the limit assertion. The count stays at
    // MAX_WUIITEMS, and g_lastitem takes the marker WUI_ITEMFAILED instead of an index.
    EXPECT_TRUE(Nul("ItemNew()"));
    EXPECT_EQ(Strings{"dlg->m_itemcount<MAX_WUIITEMS"}, Assertions());
    EXPECT_EQ(MAX_WUIITEMS, g_curdlg->m_itemcount);
    EXPECT_EQ(WUI_ITEMFAILED, g_lastitem);
}

// After an "ItemNew" that made nothing, no item is current: the item calls
// that follow change and read nothing, each saying so once on the error
// channel, with no assertion besides the failed "ItemNew"'s own; choosing
// an item ends that.
TEST_F(WuiDialog, AFailedItemNewLeavesNoCurrentItemAndTheCallsAfterItTouchNothing)
{
    const struct {
        const char *what;
        int items;              // made before
        const char *itemnew;
        const char *assertion;
    } cases[] = {
        {"a full dialog", MAX_WUIITEMS, "ItemNew();", "dlg->m_itemcount<MAX_WUIITEMS"},
        {"an unknown class", 1, "ItemNew(\"cNoSuchItem\");", "item!=NULL"},
        {"a class that is no item", 1, "ItemNew(\"cWndDlg\");", "item->IsKindOf(\"cWUIItem\")"},
    };
    const char *const calls[] = {"ItemSet(IIX, 5, 6)", "ItemSet(IITEXT, \"changed\")", "ItemGet(IIX)",
                                 "ItemGetText(IITEXT)", "ItemBuild()"};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        Do("DlgClear();");
        // Each item made beforehand gets IIX 1 and IITEXT "kept". Any write by the calls after the
        // failed ItemNew would then show up on the last good item.
        for (int i = 0; i < c.items; i++) Do("ItemNew(); ItemSet(IIX, 1); ItemSet(IITEXT, \"kept\");");
        const int last = c.items - 1;
        // Boxes and the error log are reset, so only the failed ItemNew and the calls after it are
        // counted.
        TestBoxReset();
        s_errlog.clear();
        Do(c.itemnew);
        EXPECT_EQ(WUI_ITEMFAILED, g_lastitem);
        std::string lines;
        for (const char *call : calls) {
            SCOPED_TRACE(call);
            EXPECT_TRUE(Nul(call));
            // The expected line names the function by the text before its "(": "ItemSet(IIX, 5,
            // 6)" gives "ItemSet".
            std::string name = std::string(call).substr(0, std::string(call).find('('));
            lines += "WUI: " + name + ": no current item, the last ItemNew made none; nothing is done.\n";
        }
        EXPECT_EQ(lines, s_errlog);
        // Only the failed ItemNew's own assertion appears. The calls after it report on s_errlog,
        // not as assertions.
        EXPECT_EQ(Strings{c.assertion}, Assertions());
        EXPECT_EQ(1, Item(last)->GetInt(IIX));
        // IIY must still be 0: "ItemSet(IIX, 5, 6)" would have put 6 there had it reached the last
        // item.
        EXPECT_EQ(0, Item(last)->GetInt(IIY));
        EXPECT_STREQ("kept", Item(last)->GetText(IITEXT));

        // Choosing an item by index ends the failed state. The following ItemSet works again and
        // adds no assertion.
        Do(Format("ItemSelect(%d); ItemSet(IIX, 9);", last));
        EXPECT_EQ(9, Item(last)->GetInt(IIX));
        EXPECT_EQ(Strings{c.assertion}, Assertions());
    }
}

TEST_F(WuiDialog, ItemNewMakesTheNamedItemClass)
{
    const struct {
        const char *call;
        const char *kind;        // null: no item
        const char *assertion;   // null: none
    } cases[] = {
        {"ItemNew()", "cWUIItem", nullptr},
        {"ItemNew(\"cWUIItemEdit\")", "cWUIItemEdit", nullptr},
        {"ItemNew(\"\")", "cWUIItem", nullptr},
        {"ItemNew(5)", "cWUIItem", nullptr},
        {"ItemNew(\"cWUIItemEdit\", 1)", "cWUIItem", nullptr},
        {"ItemNew(\"cWndDlg\")", nullptr, "item->IsKindOf(\"cWUIItem\")"},
        {"ItemNew(\"cNoSuchItem\")", nullptr, "item!=NULL"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.call);
        // Boxes are reset before each case so that an assertion from an earlier case is not
        // counted.
        TestBoxReset();
        Do("DlgClear();");
        Do(c.call + std::string(";"));
        if (c.kind) {
            ASSERT_EQ(1, g_curdlg->m_itemcount);
            EXPECT_EQ(0, g_lastitem);
            EXPECT_TRUE(Item(0)->IsKindOf(c.kind));
            // No arguments, an empty string, a non-string or a second argument all give a plain
            // cWUIItem. Only the exact one-argument call with "cWUIItemEdit" gives the edit kind.
            EXPECT_EQ(std::string(c.kind) == "cWUIItemEdit", Item(0)->IsKindOf("cWUIItemEdit") != 0);
            // Every new item starts with type IITYPE_COLOR, whatever its class.
            EXPECT_EQ(IITYPE_COLOR, Item(0)->GetInt(IITYPE));
            EXPECT_TRUE(Assertions().empty());
        } else {
            // An unknown class, or a class that is not a cWUIItem, adds no item. Each fails with
            // its own assertion and leaves WUI_ITEMFAILED as the current item.
            EXPECT_EQ(0, g_curdlg->m_itemcount);
            EXPECT_EQ(WUI_ITEMFAILED, g_lastitem);
            EXPECT_EQ(Strings{c.assertion}, Assertions());
        }
    }
}

TEST_F(WuiDialog, ItemFunctionsWithoutACurrentItemAreAssertions)
{
    const char *const calls[] = {"ItemBuild()", "ItemGet(IIX)", "ItemSet(IIX, 1)", "ItemGetText(IITEXT)"};
    for (const char *call : calls) {
        SCOPED_TRACE(call);
        TestBoxReset();
        // The fixture's dialog has no item yet, so g_lastitem is -1. Each call fails the range
        // assertion and gives nul, without a script error.
        EXPECT_TRUE(Nul(call));
        EXPECT_EQ(Strings{"0<=g_lastitem && g_lastitem<dlg->m_itemcount"}, Assertions());
    }
    EXPECT_TRUE(ScriptErrors().empty());
}

TEST_F(WuiDialog, ItemSelectReadsAnIndexOfAnotherTypeAsTheFirstItem)
{
    // "second" is no int and is read as index 0. This selects the first item and raises no
    // assertion.
    Do("ItemNew(); ItemNew(); ItemSelect(\"second\");");
    EXPECT_EQ(0, g_lastitem);
    EXPECT_TRUE(Assertions().empty());
}

TEST_F(WuiDialog, ItemSelectChoosesTheItemThatFollowingCallsChange)
{
    Do("ItemNew(); ItemNew(); ItemNew();");
    // The selection, not the most recent ItemNew, decides which item changes: item 1 gets 9 while
    // item 2, the last made, keeps 0.
    Do("ItemSelect(1); ItemSet(IIX, 9);");
    EXPECT_EQ(1, g_lastitem);
    EXPECT_EQ(9, Item(1)->GetInt(IIX));
    EXPECT_EQ(0, Item(2)->GetInt(IIX));
    EXPECT_TRUE(Assertions().empty());

    // Index 3 equals the item count and -1 lies below 0, so both are outside the valid indices 0
    // to 2.
    const char *const outside[] = {"ItemSelect(3)", "ItemSelect(-1)"};
    for (const char *call : outside) {
        SCOPED_TRACE(call);
        TestBoxReset();
        Do(std::string(call) + "; ItemSet(IIX, 5);");
        // Two copies of the assertion: one from the ItemSelect with the bad index, and one from
        // the ItemSet after it, which then has no valid current item.
        EXPECT_EQ(Strings(2, "0<=g_lastitem && g_lastitem<dlg->m_itemcount"), Assertions());
        for (int i = 0; i < 3; i++) EXPECT_NE(5, Item(i)->GetInt(IIX));
    }
}

// ItemSet(id, v0, v1, ...) writes v0 to property id, v1 to id+1, and so on. For example, IIRECT is
// 3, so 10, 20, 110, 52 land in IIX 3, IIY 4, IIX2 5 and IIY2 6. IIBUTPRESSED with no values sets
// nothing.
TEST_F(WuiDialog, ItemSetSpreadsOverConsecutiveProperties)
{
    const struct {
        const char *call;
        int first, count;        // the properties set, from the id on
        int values[4];
    } cases[] = {
        {"ItemSet(IICOLOR, 0x000040, 0x0000ff, 0x0000ff, 0x000040)", IICOLOR, 4, {0x40, 0xff, 0xff, 0x40}},
        {"ItemSet(IIIMGMAP+2, 7)", IIIMGMAP + 2, 1, {7}},
        {"ItemSet(IIRECT, 10, 20, 110, 52)", IIRECT, 4, {10, 20, 110, 52}},
        {"ItemSet(IIIMGBORDER, 1, 2, 3, 4)", IIIMGBORDER, 4, {1, 2, 3, 4}},
        {"ItemSet(IIPOS2, -5, -6)", IIPOS2, 2, {-5, -6}},
        {"ItemSet(IIBUTPRESSED)", IIBUTPRESSED, 0, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.call);
        Do("DlgClear(); ItemNew();");
        // A fresh item gives the default values that every property outside the written range must
        // still hold.
        cWUIItem fresh;
        Do(std::string(c.call) + ";");
        for (int id = 0; id < IIMAX; id++) {
            // Text properties are left out of this int comparison.
            if (cWUIItem::IsTextProperty(id)) continue;
            // A property counts as set when it lies in [first, first + count). For IIPOS2 (5) with
            // two values, that is ids 5 and 6.
            bool set = c.first <= id && id < c.first + c.count;
            EXPECT_EQ(set ? c.values[id - c.first] : fresh.GetInt(id), Current()->GetInt(id)) << "property " << id;
        }
    }
    EXPECT_TRUE(ScriptErrors().empty());
    EXPECT_TRUE(Assertions().empty());
}

TEST_F(WuiDialog, ItemSetPutsStringsIntoTextProperties)
{
    Do("ItemNew(); ItemSet(IITEXT, \"Play\"); ItemSet(IIBUTCMDTEXT, \"PageMain();\");");
    EXPECT_STREQ("Play", Current()->GetText(IITEXT));
    EXPECT_STREQ("PageMain();", Current()->GetText(IIBUTCMDTEXT));
    // IIBUTCMDTEXT - 1 is IIBUTPRESSED. The 1 goes there, and the string goes on to the next
    // property, a text one. One call can therefore mix int and text properties.
    Do("ItemSet(IIBUTCMDTEXT - 1, 1, \"PageRun();\");");
    EXPECT_EQ(1, Current()->GetInt(IIBUTPRESSED));
    EXPECT_STREQ("PageRun();", Current()->GetText(IIBUTCMDTEXT));
}

// The float is reported (its exit question answered "No") and sets
// nothing; the values after it still go to their properties.
TEST_F(WuiDialog, ItemSetReportsAValueThatIsNeitherIntNorString)
{
    // IIRECT is set first, so IIX starts at 1 and IIY at 2 before the floats arrive.
    Do("ItemNew(); ItemSet(IIRECT, 1, 2, 3, 4);");
    Do("ItemSet(IIX, 1.5);");
    EXPECT_EQ(Strings{"USER"}, ScriptErrors());
    EXPECT_EQ(1, Current()->GetInt(IIX));
    // The float does not set its slot but still takes it. 7 goes to IIX, 2.5 leaves IIY at its
    // earlier 2, and 9 lands in IIX2 at id + 2.
    Do("ItemSet(IIX, 7, 2.5, 9);");
    EXPECT_EQ((Strings{"USER", "USER"}), ScriptErrors());
    EXPECT_EQ(7, Current()->GetInt(IIX));
    EXPECT_EQ(2, Current()->GetInt(IIY));
    EXPECT_EQ(9, Current()->GetInt(IIX2));
    // Each of the two reports showed one box.
    EXPECT_EQ(2, ScriptBoxes());
}

TEST_F(WuiDialog, PropertyFunctionsDemandAnIntIdWithinTheItem)
{
    Do("ItemNew(); ItemSet(IIX, 3); ItemSet(IITEXT, \"t\");");
    const char *const badtype[] = {"ItemSet(\"x\", 1)", "ItemGet(2.0)", "ItemGetText(\"x\")"};
    for (const char *call : badtype) {
        SCOPED_TRACE(call);
        s_gslog.clear();
        // The bad id stops the run with BADTYPE before Keep receives a value, so nothing is kept.
        EXPECT_TRUE(Do("Keep(" + std::string(call) + ");").empty());
        EXPECT_EQ(Strings{"BADTYPE"}, ScriptErrors());
    }
    // 64 and -1 lie outside the ids 0 to IIMAX - 1. The binding refuses them with its own range
    // assertion and gives nul.
    const char *const outside[] = {"ItemSet(64, 1)", "ItemSet(-1, 1)", "ItemGet(64)", "ItemGetText(-1)"};
    for (const char *call : outside) {
        SCOPED_TRACE(call);
        TestBoxReset();
        EXPECT_TRUE(Nul(call));
        EXPECT_EQ(Strings{"0<=var && var<IIMAX"}, Assertions());
    }
    // None of the refused calls changed the item.
    EXPECT_EQ(3, Current()->GetInt(IIX));
    EXPECT_STREQ("t", Current()->GetText(IITEXT));
}

// The item's own accessor refuses the property after the last.
TEST_F(WuiDialog, ItemSetPastTheLastPropertyTouchesNothingBeyondIt)
{
    // 63 is the last id, so the 1 is stored there. The 2 would go to id 64, and the item's
    // accessor refuses it with its own "idx" assertion, not the binding's "var" one.
    Do("ItemNew(); ItemSet(63, 1, 2);");
    EXPECT_EQ(1, Current()->GetInt(63));
    EXPECT_EQ(Strings{"0<=idx && idx<IIMAX"}, Assertions());
}

TEST_F(WuiDialog, ItemGetAndItemGetTextReadTheCurrentItem)
{
    Do("ItemNew(); ItemSet(IIX, 42);");
    EXPECT_EQ(42, Int("ItemGet(IIX)"));
    // A fresh item's IITXTRES reads -1.
    EXPECT_EQ(-1, Int("ItemGet(IITXTRES)"));
    std::vector<Kept> kept = Do("Keep(ItemGetText(IITEXT));");
    ASSERT_EQ(1u, kept.size());
    EXPECT_EQ(GS_STR, kept[0].type);
    // A text property that was never set still comes back typed as a string, but with no text.
    EXPECT_FALSE(kept[0].hastext);
    Do("ItemSet(IITEXT, \"Play\");");
    kept = Do("Keep(ItemGetText(IITEXT));");
    ASSERT_EQ(1u, kept.size());
    EXPECT_EQ("Play", kept[0].text);
}

TEST_F(WuiDialog, ItemBuildBuildsTheCurrentItem)
{
    // ItemBuild on an edit item makes a real edit control as a child of the dialog's window.
    Do("ItemNew(\"cWUIItemEdit\"); ItemSet(IIRECT, 10, 10, 110, 30); ItemBuild();");
    cWUIItemEdit *edit = static_cast<cWUIItemEdit *>(Current());
    ASSERT_TRUE(edit->IsKindOf("cWUIItemEdit"));
    EXPECT_TRUE(IsWindow(edit->m_edit));
    EXPECT_EQ(m_main, GetParent(edit->m_edit));
    EXPECT_TRUE(Assertions().empty());
}

// A button command that builds the next page: the new page's last item is
// the current one.
TEST_F(WuiDialog, ACommandThatClearsThePageLeavesTheLastNewItemCurrent)
{
    // PageOne, from the loaded program script, builds a page of five items.
    Do("PageOne();");
    ASSERT_EQ(5, g_curdlg->m_itemcount);
    // PageTwo runs through WUIScriptDo, the same path a button command takes. It clears the page
    // and makes three items, and the last one, index 2, must stay current.
    WUIScriptDo("PageTwo();");
    EXPECT_EQ(3, g_curdlg->m_itemcount);
    EXPECT_EQ(2, g_lastitem);
    EXPECT_STREQ("last", Current()->GetText(IITEXT));
    EXPECT_TRUE(Assertions().empty());
    EXPECT_TRUE(ScriptErrors().empty());
}

// The boxes of a script are owned by the main dialog: it takes no clicks
// while one is up.
TEST_F(WuiDialog, ScriptBoxesDisableTheMainDialogWhileTheyAreUp)
{
    Do("DlgVisible(1);");
    // The real box function is put back in place, so that assertion and error boxes become real
    // windows the watcher can find and press.
    g_debugmsgbox = plat_message_box;
    const struct {
        const char *command;
        const char *caption;
        WPARAM button;
    } cases[] = {
        {"MessageBox(\"text\", \"script box\", MB_OK);", "script box", IDOK},
        {"error(\"stop\");", "GS ERROR: do you want to exit ?", IDNO},
        {"DlgSelect(0);", "ASSERTION FAILED", IDNO},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.command);
        // The watcher expects each box to be owned by m_main. It records whether m_main was
        // enabled while the box was up, then presses the given button.
        BoxWatch watch = {m_main, c.caption, c.button};
        ShowWatchedBox(watch, [&] {
            WUIScriptDo(c.command);
            return 0;
        });
        EXPECT_TRUE(watch.found);
        EXPECT_FALSE(watch.enabled);
        // Once the box is gone, the main dialog takes clicks again.
        EXPECT_TRUE(IsWindowEnabled(m_main));
        // The DlgSelect(0) case leaves no current dialog, so main is chosen again before the next
        // case.
        Do(Format("DlgSelect(%d);", HandleToLong(m_main)));
    }
}

// --- What a page author gets wrong -----------------------------------------------------------

// A 24-bit bitmap file of the mask: the key colour where `ink` does not
// hold, black where it does.
void WriteMaskBmp(const char *name, int width, int height, const std::function<bool(int, int)> &ink, COLORREF key)
{
    // Each row of 3-byte pixels is padded to a multiple of 4 bytes: width 400 gives 1200, and
    // width 5 gives 15, rounded to 16.
    int stride = (width * 3 + 3) & ~3;
    BITMAPFILEHEADER file = {};
    BITMAPINFOHEADER info = {};
    // The standard bitmap file signature.
    file.bfType = 0x4d42;
    file.bfOffBits = sizeof file + sizeof info;
    file.bfSize = file.bfOffBits + stride * height;
    info.biSize = sizeof info;
    info.biWidth = width;
    info.biHeight = height;   // bottom row first
    info.biPlanes = 1;
    info.biBitCount = 24;
    info.biCompression = BI_RGB;
    // The buffer starts as zeros, so inked pixels, which the loop skips, stay black; all the
    // others get the key colour.
    std::vector<unsigned char> pixels((size_t)stride * height, 0);
    for (int y = 0; y < height; y++) {
        // A positive height stores rows bottom-up, so picture row y goes to stored row height - 1
        // - y.
        unsigned char *row = &pixels[(size_t)(height - 1 - y) * stride];
        for (int x = 0; x < width; x++) {
            if (ink(x, y)) continue;
            row[x * 3 + 0] = GetBValue(key);
            row[x * 3 + 1] = GetGValue(key);
            row[x * 3 + 2] = GetRValue(key);
        }
    }
    FILE *f = fopen(name, "wb");
    // If the file cannot be opened, the ASSERT fails the test and returns from this function
    // before anything is written.
    ASSERT_NE(nullptr, f);
    fwrite(&file, sizeof file, 1, f);
    fwrite(&info, sizeof info, 1, f);
    fwrite(pixels.data(), pixels.size(), 1, f);
    fclose(f);
}

// Outline masks of the page's size from files: a fine checkerboard becomes
// the window's outline at once; one of single pixels, more than a window
// outline can take, and a file that is not there leave the outline as it
// was, each with a line that says why.
TEST_F(WuiDialog, DlgSetRgnTakesADetailedMaskAndRefusesWhatItCannotTake)
{
    // The script's 0xff00ff is this same colour: a COLORREF is 0x00BBGGRR, and here red and blue
    // are both 255.
    const COLORREF key = RGB(255, 0, 255);
    // squares alternates in 8-pixel blocks; pixels alternates at every single pixel, which gives
    // far more pieces of outline.
    auto squares = [](int x, int y) { return (x / 8 + y / 8) % 2 == 0; };
    auto pixels = [](int x, int y) { return (x + y) % 2 == 0; };
    WriteMaskBmp("t_wuiscript_squares.bmp", 400, 400, squares, key);
    WriteMaskBmp("t_wuiscript_pixels.bmp", 400, 400, pixels, key);
    const struct {
        const char *name;
        const char *line;   // empty: none
    } cases[] = {
        {"t_wuiscript_squares.bmp", ""},
        {"t_wuiscript_pixels.bmp", "WUI: window outline 400x400 refused: it takes more than "},
        {"t_wuiscript_gone.bmp", "WUI: bitmap \"t_wuiscript_gone.bmp\" not loaded: no such file.\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        s_errlog.clear();
        Do(std::string("DlgSetRgn(\"") + c.name + "\", 0xff00ff);");
        // After every case the outline must still match squares: the first case sets it, and the
        // two refused loads leave it unchanged.
        EXPECT_EQ(0, RegionMismatches(m_main, 400, 400, squares));
        // An empty line means no message is expected. The refusal for single pixels is matched
        // only by the start of its text.
        if (c.line[0]) {
            EXPECT_NE(std::string::npos, s_errlog.find(c.line)) << s_errlog;
        } else {
            EXPECT_EQ("", s_errlog);
        }
    }
    EXPECT_TRUE(Assertions().empty());
    EXPECT_TRUE(ScriptErrors().empty());
    DeleteFileA("t_wuiscript_squares.bmp");
    DeleteFileA("t_wuiscript_pixels.bmp");
}

// An edit control may hold more than a script string does: the script gets
// the start of the text, cut before a character, and a line says so.
TEST_F(WuiDialog, ItemGetTextOfALongEditTextGivesItsStartAndSaysSo)
{
    // most is the longest text, in bytes, that a script string holds.
    const size_t most = GS_MAXSIZE - 1;
    const std::wstring eacute = L"\u00e9";   // two bytes in UTF-8
    const struct {
        const char *what;
        std::wstring text;
        size_t kept;    // bytes the script gets
        bool line;
    } cases[] = {
        {"as long as a string holds", std::wstring(most, L'a'), most, false},
        {"longer", std::wstring(70000, L'a'), most, true},
        {"a character across the end", std::wstring(most - 1, L'a') + eacute + std::wstring(10, L'b'), most - 1, true},
    };
    Do("ItemNew(\"cWUIItemEdit\"); ItemSet(IIRECT, 10, 10, 110, 30); ItemBuild();");
    cWUIItemEdit *edit = static_cast<cWUIItemEdit *>(Current());
    ASSERT_TRUE(IsWindow(edit->m_edit));
    // A limit of 0 lifts the edit control's default text limit, so the 70000-character text fits.
    SendMessageW(edit->m_edit, EM_SETLIMITTEXT, 0, 0);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        s_errlog.clear();
        ASSERT_TRUE(SetWindowTextW(edit->m_edit, c.text.c_str()));
        // The control must hold the whole text, or the case would not test the cut.
        ASSERT_EQ((int)c.text.size(), GetWindowTextLengthW(edit->m_edit));
        std::vector<Kept> kept = Do("Keep(ItemGetText(IITEXT));");
        ASSERT_EQ(1u, kept.size());
        ASSERT_EQ(GS_STR, kept[0].type);
        EXPECT_EQ(c.kept, kept[0].text.size());
        EXPECT_EQ(std::string(c.kept, 'a'), kept[0].text);
        // A text of exactly most bytes fits and writes no line; the two longer ones each say they
        // were cut.
        EXPECT_EQ(c.line, s_errlog.find("WUI: ItemGetText: the text of item 0 has ") != std::string::npos) << s_errlog;
    }
    EXPECT_TRUE(ScriptErrors().empty());
}

// Watches for a box from a second thread: notes its owner and whether the
// dialogs were enabled while it was up, posts a command to one of them
// (it runs inside the box's call), then presses OK.
struct TwoDialogBoxWatch {
    HWND dialogs[2];
    // The command is posted to the dialog that did not show the box.
    HWND posted;           // the dialog the command is posted to
    std::string command;
    // Whether the box was found, its owner, and whether each dialog was enabled while the box was
    // up.
    bool found = false;
    HWND owner = NULL;
    bool enabled[2] = {true, true};

    void Run()
    {
        HWND box = NULL;
        // Polls for the box by the system dialog class and its caption every 10 ms, up to 1000
        // times.
        for (int tries = 0; tries < 1000 && !box; tries++) {
            box = FindWindowA("#32770", "two dialogs");
            if (!box) Sleep(10);
        }
        // If no box appears, found stays false, and the test's ASSERT reports it.
        if (!box) return;
        found = true;
        owner = GetWindow(box, GW_OWNER);
        for (int i = 0; i < 2; i++) enabled[i] = IsWindowEnabled(dialogs[i]) != 0;
        // The box's modal loop still handles posted messages, so the command runs inside the
        // caller's MessageBox call, before the box closes.
        WndDlgPostCmd(posted, command.c_str());
        PostMessageA(box, WM_COMMAND, IDOK, 0);
    }
};

// A box keeps every dialog of the program from the player while it is up,
// not only the main one, and is owned by the dialog of the script that
// shows it; a command that still runs meanwhile (one posted to the other
// dialog) leaves the caller's current dialog and item as they were.
TEST_F(WuiDialog, AScriptBoxBlocksEveryDialogAndTheCallerKeepsItsCurrentDialog)
{
    Do("DlgVisible(1);");
    HWND second = (HWND)LongToHandle(Int("DlgOpen(\"Second\", WS_POPUP, 320, 20, 100, 100)"));
    Do("DlgVisible(1);");
    const HWND dialogs[2] = {m_main, second};
    g_debugmsgbox = plat_message_box;
    for (int caller = 0; caller < 2; caller++) {
        SCOPED_TRACE(caller == 0 ? "from the main dialog" : "from the second dialog");
        HWND mine = dialogs[caller], other = dialogs[1 - caller];
        // The posted command selects the other dialog, makes an item there with IIX 8 and keeps
        // 77, all while the caller's box is still up.
        TwoDialogBoxWatch watch = {{m_main, second}, other,
                                   Format("DlgSelect(%d); ItemNew(); ItemSet(IIX, 8); Keep(77);", HandleToLong(other))};
        std::thread watcher(&TwoDialogBoxWatch::Run, &watch);
        // The caller selects its own dialog and makes an item with IIX 3, then shows the box, then
        // keeps ItemGet(IIX). That final read shows whether its current item survived the posted
        // command.
        std::vector<Kept> kept = Do(Format("DlgSelect(%d); ItemNew(); ItemSet(IIX, 3);", HandleToLong(mine)) +
                                    "MessageBox(\"text\", \"two dialogs\", MB_OK); Keep(ItemGet(IIX));");
        watcher.join();
        ASSERT_TRUE(watch.found);
        EXPECT_EQ(mine, watch.owner);
        EXPECT_FALSE(watch.enabled[0]);
        EXPECT_FALSE(watch.enabled[1]);
        EXPECT_TRUE(IsWindowEnabled(m_main));
        EXPECT_TRUE(IsWindowEnabled(second));
        // 77 comes first because the posted command ran during the box. The 3 after it shows that
        // the caller's current item, not the other dialog's, was read.
        ASSERT_EQ(2u, kept.size()) << "the posted command ran inside the box's call";
        EXPECT_EQ(77, kept[0].i);
        EXPECT_EQ(3, kept[1].i);
        ASSERT_NE(nullptr, g_curdlg);
        EXPECT_EQ(mine, g_curdlg->m_hwnd);
        // The posted command's item, the last one in the other dialog, holds 8.
        EXPECT_EQ(8, DlgFind(other)->m_item[DlgFind(other)->m_itemcount - 1]->GetInt(IIX));
    }
    EXPECT_TRUE(Assertions().empty());
    EXPECT_TRUE(ScriptErrors().empty());
}
