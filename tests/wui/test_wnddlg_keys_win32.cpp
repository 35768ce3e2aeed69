// The dialog's keyboard: the focus and Tab, Shift+Tab; Space and Enter
// pressing buttons; the default and cancel buttons (Enter, Esc, Alt+F4);
// the focus of a page built again; the focus mark, shown only once the
// keyboard has been used. Key messages are sent to a real dialog window as
// the system would deliver them.
#include "DlgTestSupport.h"

namespace {

const LPARAM kFirstDown = 0x00000001;   // a key's first key down
const LPARAM kRepeat = 0x40000001;      // a key down while the key is held
const LPARAM kUp = (LPARAM)0xC0000001;  // the key up

// Shift held down, as GetKeyState sees it, while the object lives.
class ShiftHeld {
public:
    ShiftHeld() { SetShift(0x80); }
    ~ShiftHeld() { SetShift(0); }

private:
    static void SetShift(BYTE state)
    {
        BYTE keys[256];
        GetKeyboardState(keys);
        keys[VK_SHIFT] = keys[VK_LSHIFT] = state;
        SetKeyboardState(keys);
    }
};

// An item's flags in a table: interactive, hidden, default, cancel, check.
struct KeyItem {
    int interactive, invisible, isdefault, cancel, check;
    const char *cmd;
};

class DlgKeyTest : public DlgTest {
protected:
    // A dialog of its own for each case of a table: a cleared page would
    // keep the focus of the case before where its items are alike.
    void NewDialog()
    {
        TearDown();
        SetUp();
    }
    void Key(WPARAM key, LPARAM lparam)
    {
        SendMessageA(m_hwnd, lparam == kUp ? WM_KEYUP : WM_KEYDOWN, key, lparam);
    }
    void Tap(WPARAM key)
    {
        Key(key, kFirstDown);
        Key(key, kUp);
    }
    // One button per table row, 40 pixels apart.
    std::vector<cWUIItem *> AddItems(const std::vector<KeyItem> &items)
    {
        std::vector<cWUIItem *> added;
        int top = 10;
        for (const KeyItem &k : items) {
            cWUIItem *item = AddButton(10, top, 100, top + 30, k.check, k.cmd, k.interactive);
            item->SetInt(IIINVISIBLE, k.invisible);
            item->SetInt(IIDEFAULT, k.isdefault);
            item->SetInt(IICANCEL, k.cancel);
            added.push_back(item);
            top += 40;
        }
        return added;
    }
};

const KeyItem kPlain = {1, 0, 0, 0, 0, "Plain();"};
const KeyItem kInert = {0, 0, 0, 0, 0, "Inert();"};
const KeyItem kHidden = {1, 1, 0, 0, 0, "Hidden();"};
const KeyItem kDefault = {1, 0, 1, 0, 0, "Default();"};
const KeyItem kInertDefault = {0, 0, 1, 0, 0, "InertDefault();"};
const KeyItem kCancel = {1, 0, 0, 1, 0, "Cancel();"};
const KeyItem kCheck = {1, 0, 0, 0, 1, "Check();"};

// --- The focus -------------------------------------------------------------------------

struct StartCase {
    const char *name;
    std::vector<KeyItem> items;
    int focus;
};

TEST_F(DlgKeyTest, PageStartsOnItsDefaultButtonElseOnItsFirstInteractiveItem)
{
    const StartCase cases[] = {
        {"a default button", {kInert, kPlain, kDefault}, 2},
        {"no default button", {kInert, kHidden, kPlain, kPlain}, 2},
        {"an inert default button", {kPlain, kInertDefault}, 0},
        {"nothing interactive", {kInert, kHidden}, -1},
    };
    for (const StartCase &c : cases) {
        SCOPED_TRACE(c.name);
        NewDialog();
        AddItems(c.items);
        EXPECT_EQ(c.focus, m_dlg->FocusItem());
    }
}

struct TabCase {
    const char *name;
    bool shift;
    std::vector<int> visits;
};

TEST_F(DlgKeyTest, TabAndShiftTabVisitTheInteractiveVisibleItemsInOrderAndWrap)
{
    const TabCase cases[] = {
        {"Tab", false, {3, 4, 0, 3}},
        {"Shift+Tab", true, {4, 3, 0, 4}},
    };
    for (const TabCase &c : cases) {
        SCOPED_TRACE(c.name);
        NewDialog();
        AddItems({kPlain, kInert, kHidden, kPlain, kPlain});
        ASSERT_EQ(0, m_dlg->FocusItem());
        for (int expected : c.visits) {
            if (c.shift) {
                ShiftHeld shift;
                Tap(VK_TAB);
            } else {
                Tap(VK_TAB);
            }
            EXPECT_EQ(expected, m_dlg->FocusItem());
        }
        EXPECT_TRUE(s_cmds.empty()) << "moving the focus runs nothing";
    }
}

TEST_F(DlgKeyTest, APressWithTheMouseMovesTheFocusToTheItem)
{
    AddItems({kPlain, kPlain});
    Click(20, 60);
    EXPECT_EQ(1, m_dlg->FocusItem());
}

struct RebuildCase {
    const char *name;
    RECT next;   // the rectangle of slot 1 on the page built again
    int focus;
};

TEST_F(DlgKeyTest, PageBuiltAgainKeepsTheFocusOnTheItemInTheSamePlace)
{
    const RebuildCase cases[] = {
        {"the same page", {10, 50, 100, 80}, 1},
        {"another page", {10, 200, 100, 230}, 2},
    };
    for (const RebuildCase &c : cases) {
        SCOPED_TRACE(c.name);
        NewDialog();
        s_oncmd = [&] {
            m_dlg->PageClear();
            AddButton(10, 10, 100, 40);
            AddButton(c.next.left, c.next.top, c.next.right, c.next.bottom);
            AddButton(10, 300, 100, 330)->SetInt(IIDEFAULT, 1);
        };
        AddItems({kPlain, kPlain});
        Tap(VK_TAB);
        ASSERT_EQ(1, m_dlg->FocusItem());
        Tap(VK_SPACE);
        s_oncmd = nullptr;
        ASSERT_EQ(3, m_dlg->m_itemcount) << "the command built the page";
        EXPECT_EQ(c.focus, m_dlg->FocusItem());
    }
}

// --- Space and Enter ------------------------------------------------------------------------

TEST_F(DlgKeyTest, SpaceAndEnterPressTheFocusedButtonAndRunItsCommandOnTheKeyUp)
{
    for (WPARAM key : {VK_SPACE, VK_RETURN}) {
        SCOPED_TRACE(key == VK_SPACE ? "Space" : "Enter");
        NewDialog();
        std::vector<cWUIItem *> items = AddItems({kDefault, kPlain});
        Tap(VK_TAB);
        ASSERT_EQ(1, m_dlg->FocusItem());
        Key(key, kFirstDown);
        EXPECT_EQ(1, items[1]->GetInt(IIBUTPRESSED)) << "pressed while the key is down";
        Key(key, kRepeat);
        EXPECT_TRUE(s_cmds.empty()) << "the command waits for the key up";
        Key(key, kUp);
        EXPECT_EQ(0, items[1]->GetInt(IIBUTPRESSED));
        EXPECT_EQ(std::vector<std::string>{"Plain();"}, s_cmds);
        EXPECT_EQ(0, items[0]->GetInt(IIBUTPRESSED)) << "the default button stays up";
    }
}

TEST_F(DlgKeyTest, SpaceTogglesTheFocusedCheckButtonOnTheKeyDown)
{
    std::vector<cWUIItem *> items = AddItems({kCheck, kPlain});
    const int checked[] = {1, 0};
    for (int i = 0; i < 2; i++) {
        SCOPED_TRACE(i);
        Key(VK_SPACE, kFirstDown);
        EXPECT_EQ(checked[i], items[0]->GetInt(IIBUTPRESSED));
        EXPECT_EQ((size_t)i + 1, s_cmds.size()) << "the command runs on the key down";
        Key(VK_SPACE, kRepeat);
        EXPECT_EQ(checked[i], items[0]->GetInt(IIBUTPRESSED)) << "a held key toggles once";
        Key(VK_SPACE, kUp);
        EXPECT_EQ(checked[i], items[0]->GetInt(IIBUTPRESSED)) << "the key up changes nothing";
    }
    EXPECT_EQ(std::vector<std::string>({"Check();", "Check();"}), s_cmds);
}

struct EnterCase {
    const char *name;
    std::vector<KeyItem> items;
    int tabs;           // Tabs before the focused item is made inert
    bool loseFocus;
    std::vector<std::string> cmds;
};

TEST_F(DlgKeyTest, EnterWithNoPlainButtonFocusedPressesTheDefaultButton)
{
    const EnterCase cases[] = {
        {"the focused item became inert", {kDefault, kPlain}, 1, true, {"Default();"}},
        {"a check button focused", {kDefault, kCheck}, 1, false, {"Default();"}},
        {"no default button", {kPlain, kCheck}, 1, true, {}},
        {"an inert default button", {kInertDefault, kCheck, kPlain}, 1, true, {}},
    };
    for (const EnterCase &c : cases) {
        SCOPED_TRACE(c.name);
        NewDialog();
        std::vector<cWUIItem *> items = AddItems(c.items);
        for (int i = 0; i < c.tabs; i++) Tap(VK_TAB);
        int focus = m_dlg->FocusItem();
        ASSERT_LE(0, focus);
        if (c.loseFocus) items[focus]->SetInt(IIINTERACTIVE, 0);
        int checked = items[focus]->GetInt(IIBUTPRESSED);
        Tap(VK_RETURN);
        EXPECT_EQ(c.cmds, s_cmds);
        EXPECT_EQ(checked, items[focus]->GetInt(IIBUTPRESSED)) << "Enter leaves the focused item alone";
    }
}

TEST_F(DlgKeyTest, KeyUpOfAKeyThatWentDownInAnotherWindowRunsNothing)
{
    AddItems({kDefault});
    Key(VK_RETURN, kUp);
    Key(VK_SPACE, kUp);
    EXPECT_TRUE(s_cmds.empty());
}

TEST_F(DlgKeyTest, DeactivationLetsGoOfAButtonAKeyHolds)
{
    std::vector<cWUIItem *> items = AddItems({kPlain});
    Key(VK_SPACE, kFirstDown);
    ASSERT_EQ(1, items[0]->GetInt(IIBUTPRESSED));
    SendMessageA(m_hwnd, WM_ACTIVATE, WA_INACTIVE, 0);
    EXPECT_EQ(0, items[0]->GetInt(IIBUTPRESSED));
    Key(VK_SPACE, kUp);
    EXPECT_TRUE(s_cmds.empty());
}

// --- Esc and Alt+F4 ---------------------------------------------------------------------

struct CancelCase {
    const char *name;
    std::vector<KeyItem> items;
    std::vector<std::string> cmds;
};

const CancelCase kCancelCases[] = {
    {"a cancel button", {kPlain, kDefault, kCancel}, {"Cancel();"}},
    {"no cancel button", {kPlain, kDefault}, {}},
    {"an inert cancel button", {kPlain, {0, 0, 0, 1, 0, "Cancel();"}}, {}},
};

TEST_F(DlgKeyTest, EscRunsTheCancelButtonsCommandWhereverTheFocusIs)
{
    for (const CancelCase &c : kCancelCases) {
        SCOPED_TRACE(c.name);
        NewDialog();
        AddItems(c.items);
        Tap(VK_ESCAPE);
        EXPECT_EQ(c.cmds, s_cmds);
    }
}

// Alt+F4 reaches the window as the system's close command.
TEST_F(DlgKeyTest, AltF4RunsTheCancelButtonsCommandOrElseClosesTheWindow)
{
    for (const CancelCase &c : kCancelCases) {
        SCOPED_TRACE(c.name);
        NewDialog();
        AddItems(c.items);
        SendMessageA(m_hwnd, WM_SYSKEYDOWN, VK_F4, 0x20000001);   // bit 29: Alt is down
        WtPump();
        EXPECT_EQ(c.cmds, s_cmds);
        EXPECT_EQ(!c.cmds.empty(), IsWindow(m_hwnd) != 0) << "without a cancel button the window closes";
    }
}

// --- The focus mark ---------------------------------------------------------------------

// The back buffer's pixels on the row just above the item's rectangle, two
// pixels out, where the mark runs.
std::vector<COLORREF> MarkRow(cWndDlg *dlg, const RECT &r)
{
    RedrawWindow(dlg->m_hwnd, NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW);
    std::vector<COLORREF> row;
    for (int x = r.left; x < r.right; x++) row.push_back(GetPixel(dlg->m_bkdc, x, r.top - 2));
    return row;
}

// How many of the pixels have the colour.
int CountOf(const std::vector<COLORREF> &row, COLORREF color)
{
    int count = 0;
    for (COLORREF c : row) count += c == color;
    return count;
}

TEST_F(DlgKeyTest, FocusMarkShowsOnlyOnceTheKeyboardHasBeenUsed)
{
    const COLORREF grey = RGB(128, 128, 128);
    cWUIItem *back = NEW cWUIItem();
    back->SetInt(IITYPE, IITYPE_COLOR);
    back->SetInt(IICOLOR, (int)grey);
    back->SetRect(IIRECT, 0, 0, kWidth, kHeight);
    m_dlg->AddItem(back);
    AddItems({kPlain, kDefault});
    RECT r = m_dlg->m_item[2]->GetRect(IIRECT);

    std::vector<COLORREF> before = MarkRow(m_dlg, r);
    EXPECT_EQ((int)before.size(), CountOf(before, grey)) << "no mark before a key";

    Key(VK_SHIFT, kFirstDown);   // a key the dialog does not take shows nothing
    EXPECT_EQ(before, MarkRow(m_dlg, r));
    Key(VK_RETURN, kRepeat);     // nor a key held since before the dialog had the focus
    EXPECT_EQ(before, MarkRow(m_dlg, r));
    EXPECT_TRUE(s_cmds.empty());

    Tap(VK_TAB);
    Tap(VK_TAB);
    ASSERT_EQ(2, m_dlg->FocusItem());
    std::vector<COLORREF> after = MarkRow(m_dlg, r);
    int dark = CountOf(after, RGB(0, 0, 0)), light = CountOf(after, RGB(255, 255, 255));
    EXPECT_EQ((int)after.size(), dark + light) << "the mark is dark and light pixels";
    EXPECT_LT(0, dark);
    EXPECT_LT(0, light);

    RECT other = m_dlg->m_item[1]->GetRect(IIRECT);
    std::vector<COLORREF> unfocused = MarkRow(m_dlg, other);
    EXPECT_EQ((int)unfocused.size(), CountOf(unfocused, grey)) << "one mark only";
}

}  // namespace
