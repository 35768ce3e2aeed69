// The item record: its defaults, the property accessors (integers, texts,
// points, rectangles), the refused ids, and the button behaviour (Notify)
// as it leaves commands with a dialog.
#include "WndTestSupport.h"
#include <climits>
#include <cstring>
#include <string>
#include <vector>

namespace {

class ItemTest : public testing::Test {
protected:
    // Both SetUp and TearDown call TestBoxReset, so the box counts checked in these tests only see
    // boxes raised by the test itself.
    void SetUp() override { TestBoxReset(); }
    void TearDown() override { TestBoxReset(); }
};

// The default of every property id: the table's three non-zero integers,
// everything else 0; the two texts null.
int DefaultOf(int id)
{
    // Every id not named here falls through to 0, and that includes the two text properties, whose
    // integer reads as 0.
    switch (id) {
    case IITYPE: return IITYPE_COLOR;
    case IITXTRES: return -1;
    case IITXTSINGLELINE: return 1;
    case IIIMGRES: return -1;
    }
    return 0;
}

TEST_F(ItemTest, NewItemHoldsTheDefaultOfEveryProperty)
{
    cWUIItem item;
    EXPECT_EQ(-1, item.m_id);
    EXPECT_EQ(nullptr, item.m_dlg);
    // Every id from 0 to IIMAX-1 is checked both as an integer and as a text; SCOPED_TRACE names
    // the id that fails.
    for (int id = 0; id < IIMAX; id++) {
        SCOPED_TRACE(id);
        EXPECT_EQ(DefaultOf(id), item.GetInt(id));
        EXPECT_EQ(nullptr, item.GetText(id));
    }
    // Building an item raises no box, so the constructor sets off no assertion.
    EXPECT_EQ(0, (int)TestBoxesShown().size());
}

TEST_F(ItemTest, RectanglePointAndEdgesShareTheirSlots)
{
    cWUIItem item;
    // SetRect fills four slots in a row from IIRECT, and both the single edges and the two points
    // read them back. For example, the rectangle 10,20,110,52 reads as IIPOS (10,20) and IIPOS2
    // (110,52).
    item.SetRect(IIRECT, 10, 20, 110, 52);
    EXPECT_EQ(10, item.GetInt(IIX));
    EXPECT_EQ(20, item.GetInt(IIY));
    EXPECT_EQ(110, item.GetInt(IIX2));
    EXPECT_EQ(52, item.GetInt(IIY2));
    POINT pos = item.GetPoint(IIPOS), pos2 = item.GetPoint(IIPOS2);
    EXPECT_EQ(10, pos.x);
    EXPECT_EQ(20, pos.y);
    EXPECT_EQ(110, pos2.x);
    EXPECT_EQ(52, pos2.y);

    // Writing IIPOS2 changes only the right and bottom of the rectangle. The result is not put in
    // order: a right of -3 left of a left of 10 is kept as it is.
    item.SetPoint(IIPOS2, -3, 7);
    RECT r = item.GetRect(IIRECT);
    EXPECT_EQ(10, r.left);
    EXPECT_EQ(20, r.top);
    EXPECT_EQ(-3, r.right);
    EXPECT_EQ(7, r.bottom);

    // The last slots the wider accessors may start at.
    item.SetPoint(IIMAX - 2, 1, 2);
    // A rectangle starting at IIMAX-4 fills IIMAX-4 to IIMAX-1. It therefore overwrites the point
    // just written at IIMAX-2, and 6 lands in the last slot.
    item.SetRect(IIMAX - 4, 3, 4, 5, 6);
    EXPECT_EQ(3, item.GetInt(IIMAX - 4));
    EXPECT_EQ(6, item.GetInt(IIMAX - 1));
    EXPECT_EQ(0, (int)TestBoxesShown().size());
}

// One probe point and whether Inside must accept it.
struct InsideCase {
    int x, y;
    bool inside;
};

TEST_F(ItemTest, InsideTakesTheLeftAndTopEdgesButNotTheRightAndBottom)
{
    cWUIItem item;
    item.SetRect(IIRECT, 10, 20, 110, 52);
    // The rectangle is half-open, so x runs 10..109 and y runs 20..51. An x of 110 or 9, or a y of
    // 52 or 19, falls outside.
    const InsideCase cases[] = {
        {10, 20, true}, {109, 51, true}, {110, 30, false}, {50, 52, false}, {9, 30, false}, {50, 19, false},
    };
    for (const InsideCase &c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        // Inside returns an int, so any non-zero value counts as inside.
        EXPECT_EQ(c.inside, item.Inside(c.x, c.y) != 0);
    }
}

TEST_F(ItemTest, SetTextKeepsACopyAndNullFreesIt)
{
    WtTracker tracker;
    // The tracker count is read before the item exists and again once the empty item is built.
    // This way, the text checks and the final check after deletion each have their own baseline.
    int before = WtTracker::Current();
    cWUIItem *item = NEW cWUIItem();
    int empty = WtTracker::Current();
    char text[] = "a";
    item->SetText(IITEXT, text);
    const char *copy = item->GetText(IITEXT);
    ASSERT_NE(nullptr, copy);
    // The stored pointer differs from the caller's array, and changing text[0] afterwards leaves
    // "a". This shows SetText keeps its own copy.
    EXPECT_NE(text, copy);
    text[0] = 'b';
    EXPECT_STREQ("a", copy);
    // The copy is a block the memory registry knows, so freeing it can be seen below.
    EXPECT_EQ(1, MemKnowsBlock(copy));

    item->SetText(IITEXT, nullptr);
    EXPECT_EQ(nullptr, item->GetText(IITEXT));
    // After a null SetText, the same pointer is no longer a known block, and the count is back to
    // the level of the empty item.
    EXPECT_EQ(0, MemKnowsBlock(copy)) << "the copy is freed";
    EXPECT_EQ(empty, WtTracker::Current());

    // The item's deletion frees both texts.
    item->SetText(IITEXT, "text");
    item->SetText(IIBUTCMDTEXT, "Command();");
    // The count returns to the level from before the item was built. This shows deletion frees the
    // item and both texts.
    DEL(item);
    EXPECT_EQ(before, WtTracker::Current());
}

struct NumberCase {
    int id;
    int value;
    const char *text;
};

TEST_F(ItemTest, SetIntOnATextPropertyStoresTheNumbersDecimalText)
{
    // INT_MIN is included because it is the one value with no positive counterpart in an int.
    const NumberCase cases[] = {
        {IITEXT, 5, "5"},
        {IITEXT, -42, "-42"},
        {IIBUTCMDTEXT, INT_MAX, "2147483647"},
        {IIBUTCMDTEXT, INT_MIN, "-2147483648"},
    };
    // One item serves all cases, so each SetInt replaces the text left by the previous case.
    cWUIItem item;
    for (const NumberCase &c : cases) {
        SCOPED_TRACE(c.text);
        item.SetInt(c.id, c.value);
        ASSERT_NE(nullptr, item.GetText(c.id));
        EXPECT_STREQ(c.text, item.GetText(c.id));
        EXPECT_EQ(0, item.GetInt(c.id)) << "a text property reads as 0";
    }
}

TEST_F(ItemTest, SetTextOnAnIntegerPropertyIsRefusedAndLeavesItUnchanged)
{
    WtLog log;
    // The ids include the last slot, IIMAX-1.
    const int ids[] = {IITYPE, IICOLOR, IIBUTPRESSED, IIMAX - 1};
    for (int id : ids) {
        SCOPED_TRACE(id);
        cWUIItem item;
        item.SetInt(id, 7);
        unsigned char before[sizeof(cWUIItem)];
        // A raw byte snapshot of the whole record catches any write, including to text pointers
        // that GetText would not show.
        memcpy(before, (void *)&item, sizeof before);
        item.SetText(id, "9");
        EXPECT_EQ(0, memcmp(before, (void *)&item, sizeof before)) << "the record is unchanged";
        EXPECT_EQ(7, item.GetInt(id));
        EXPECT_EQ(nullptr, item.GetText(id));
        // The logged line holds the id in decimal and ends with a newline.
        EXPECT_TRUE(log.Has("WUI: property " + std::to_string(id) + " takes no text.\n"));
    }
    EXPECT_EQ(0, (int)TestBoxesShown().size()) << "a refusal, not an assertion";
}

// One accessor call with a property id outside its range.
struct BadIdCase {
    // The name labels the trace, and expression is the range text the assertion box must show.
    const char *name;
    const char *expression;
    std::function<void(cWUIItem &)> call;
};

TEST_F(ItemTest, IdsOutsideTheTableAreAssertionsThatTouchNothing)
{
    // Integers take any id below IIMAX. A point spans two slots, so it must start below IIMAX-1,
    // and a rectangle spans four, so it must start below IIMAX-3.
    const char *const ints = "0<=idx && idx<IIMAX";
    const char *const points = "0<=idx && idx<IIMAX-1";
    const char *const rects = "0<=idx && idx<IIMAX-3";
    const BadIdCase cases[] = {
        {"SetInt -1", ints, [](cWUIItem &i) { i.SetInt(-1, 5); }},
        {"SetInt 64", ints, [](cWUIItem &i) { i.SetInt(IIMAX, 5); }},
        {"GetInt 64", ints, [](cWUIItem &i) { EXPECT_EQ(0, i.GetInt(IIMAX)); }},
        {"SetText -1", ints, [](cWUIItem &i) { i.SetText(-1, "x"); }},
        {"SetText 64", ints, [](cWUIItem &i) { i.SetText(IIMAX, "x"); }},
        {"GetText 64", ints, [](cWUIItem &i) { EXPECT_EQ(nullptr, i.GetText(IIMAX)); }},
        {"SetPoint 63", points, [](cWUIItem &i) { i.SetPoint(IIMAX - 1, 5, 6); }},
        {"SetPoint -1", points, [](cWUIItem &i) { i.SetPoint(-1, 5, 6); }},
        {"GetPoint 63", points, [](cWUIItem &i) {
             // A refused GetPoint returns a zero point.
             POINT p = i.GetPoint(IIMAX - 1);
             EXPECT_EQ(0, p.x);
             EXPECT_EQ(0, p.y);
         }},
        {"SetRect 61", rects, [](cWUIItem &i) { i.SetRect(IIMAX - 3, 1, 2, 3, 4); }},
        {"SetRect -1", rects, [](cWUIItem &i) { i.SetRect(-1, 1, 2, 3, 4); }},
        {"GetRect 61", rects, [](cWUIItem &i) {
             // A refused GetRect returns a zero rectangle.
             RECT r = i.GetRect(IIMAX - 3);
             EXPECT_TRUE(r.left == 0 && r.top == 0 && r.right == 0 && r.bottom == 0);
         }},
    };
    WtLog log;
    for (const BadIdCase &c : cases) {
        SCOPED_TRACE(c.name);
        // The box record is cleared for each case, so WtAssertBoxes counts only this case's box.
        TestBoxReset();
        // The item between two guard records, so a write just past it shows.
        struct {
            unsigned char below[64];
            cWUIItem item;
            unsigned char above[64];
        } memory;
        // The guards get two different fill patterns, so a stray write below the item cannot look
        // the same as one above it.
        memset(memory.below, 0xA5, sizeof memory.below);
        memset(memory.above, 0x5A, sizeof memory.above);
        for (int id = 0; id < IIMAX; id++)
            if (!cWUIItem::IsTextProperty(id)) memory.item.SetInt(id, 1000 + id);
        unsigned char before[sizeof memory];
        memcpy(before, (void *)&memory, sizeof memory);

        // No is queued as the answer to the assertion box the call is expected to raise.
        TestBoxAnswer(IDNO);
        c.call(memory.item);

        // The call must raise exactly one box naming the range of its own accessor family.
        EXPECT_EQ(1, WtAssertBoxes(c.expression));
        // The comparison spans the guards and the item, so neither a write outside the item nor a
        // change inside it goes unseen.
        EXPECT_EQ(0, memcmp(before, (void *)&memory, sizeof memory)) << "memory changed";
    }
}

// --- Button behaviour ----------------------------------------------------------------------------

// One Notify of a sequence and what it leaves: the pressed state and the
// command it answers (null: none).
struct Step {
    // The event and its coordinates, then the pressed state expected afterwards and the command
    // Notify must return.
    int event, x, y;
    int pressed;
    const char *cmd;
};

struct ButtonCase {
    const char *name;
    int check;
    int interactive;
    int type;
    std::vector<Step> steps;
};

TEST_F(ItemTest, ButtonsAnswerTheirCommandOnPressOrReleaseAsTheirKindSays)
{
    const char *const cmd = "PageMain();";
    // The rectangle covers x 10..99 and y 10..59. A plain button answers only on a release inside
    // it; a release outside or a cancel just clears pressed. A check button answers on each press
    // and toggles pressed from 1 to 0; neither a release nor a cancel changes its state. Items
    // that are not interactive, or are not buttons, never press or answer.
    const ButtonCase cases[] = {
        {"plain, released inside", 0, 1, IITYPE_BUTTON,
         {{WUIEV_PRESS, 20, 20, 1, nullptr}, {WUIEV_RELEASE, 30, 30, 0, cmd}}},
        {"plain, released outside", 0, 1, IITYPE_BUTTON,
         {{WUIEV_PRESS, 20, 20, 1, nullptr}, {WUIEV_RELEASE, 300, 30, 0, nullptr}}},
        {"plain, pressed outside", 0, 1, IITYPE_BUTTON, {{WUIEV_PRESS, 5, 5, 0, nullptr}}},
        {"plain, cancelled", 0, 1, IITYPE_BUTTON,
         {{WUIEV_PRESS, 20, 20, 1, nullptr}, {WUIEV_CANCEL, 0, 0, 0, nullptr}}},
        {"check, pressed twice", 1, 1, IITYPE_BUTTON,
         {{WUIEV_PRESS, 20, 20, 1, cmd}, {WUIEV_RELEASE, 20, 20, 1, nullptr},
          {WUIEV_PRESS, 20, 20, 0, cmd}}},
        {"check, cancelled", 1, 1, IITYPE_BUTTON,
         {{WUIEV_PRESS, 20, 20, 1, cmd}, {WUIEV_CANCEL, 0, 0, 1, nullptr}}},
        {"not interactive", 0, 0, IITYPE_BUTTON, {{WUIEV_PRESS, 20, 20, 0, nullptr}, {WUIEV_RELEASE, 20, 20, 0, nullptr}}},
        {"not a button", 0, 1, IITYPE_COLOR, {{WUIEV_PRESS, 20, 20, 0, nullptr}, {WUIEV_RELEASE, 20, 20, 0, nullptr}}},
    };
    for (const ButtonCase &c : cases) {
        SCOPED_TRACE(c.name);
        cWndDlg dlg;   // no window: the item's repaints go nowhere
        cWUIItem *item = NEW cWUIItem();
        item->SetInt(IITYPE, c.type);
        item->SetInt(IIINTERACTIVE, c.interactive);
        item->SetInt(IIBUTCHECK, c.check);
        item->SetRect(IIRECT, 10, 10, 100, 60);
        item->SetText(IIBUTCMDTEXT, cmd);
        // AddItem must return 0 for the first item of an empty dialog.
        ASSERT_EQ(0, dlg.AddItem(item));
        // m_capture is set to 0, the index of this item. The last test shows that with -1 a
        // release is ignored.
        dlg.m_capture = 0;
        // A sentinel command is set so that any write by Notify into the dialog's command is
        // caught after each step.
        dlg.SetCmd("Pending();");
        for (size_t i = 0; i < c.steps.size(); i++) {
            const Step &s = c.steps[i];
            SCOPED_TRACE(i);
            const char *answered = item->Notify(s.event, s.x, s.y);
            EXPECT_EQ(s.pressed, item->GetInt(IIBUTPRESSED));
            if (s.cmd) {
                ASSERT_NE(nullptr, answered);
                EXPECT_STREQ(s.cmd, answered);
            } else {
                EXPECT_EQ(nullptr, answered);
            }
            EXPECT_STREQ("Pending();", dlg.m_cmd) << "the item leaves the dialog's own command alone";
        }
        // The capture is set back to -1 before the dialog goes out of scope.
        dlg.m_capture = -1;
    }
}

TEST_F(ItemTest, ReleaseOfAnItemTheDialogDoesNotHoldChangesNothing)
{
    cWndDlg dlg;
    cWUIItem *item = NEW cWUIItem();
    item->SetInt(IITYPE, IITYPE_BUTTON);
    item->SetInt(IIINTERACTIVE, 1);
    item->SetRect(IIRECT, 10, 10, 100, 60);
    item->SetText(IIBUTCMDTEXT, "PageMain();");
    dlg.AddItem(item);
    // The item is marked pressed by hand while the dialog holds no capture. The release at 20,20,
    // inside the rectangle, must then return nothing and leave both the pressed state and the
    // dialog's command as they were.
    item->SetInt(IIBUTPRESSED, 1);
    dlg.m_capture = -1;
    dlg.SetCmd("Pending();");
    EXPECT_EQ(nullptr, item->Notify(WUIEV_RELEASE, 20, 20));
    EXPECT_EQ(1, item->GetInt(IIBUTPRESSED));
    EXPECT_STREQ("Pending();", dlg.m_cmd);
}

} // namespace
