// The dialog as screen readers see it: the accessible object a real dialog
// window gives for its client area, its children (buttons, check buttons,
// texts, a progress bar; hidden items left out), their names, roles,
// states, values and places on the screen, hit tests and navigation, the
// focus taken and buttons pressed through it, the events that keep a
// reader up to date, the object after its window is gone, and the same
// page read and pressed from another process (wnddlg_accread), as a screen
// reader asks.
#include "DlgTestSupport.h"
#include <algorithm>
#include <fstream>
#include <sstream>
#include <thread>
#include "Wui/WndDlgAcc.h"

namespace {

// Builds the child id that IAccessible calls take: CHILDID_SELF (0) means the dialog itself, and 1
// to 7 mean its children in BuildPage's page.
VARIANT Child(long id)
{
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_I4;
    v.lVal = id;
    return v;
}

// The first call's size counts the terminator, so the string holds size - 1 bytes; L"go" gives
// size 3 and two bytes. A null text, or a failed conversion (size 0), gives "".
std::string Utf8(const WCHAR *text)
{
    if (!text) return "";
    int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, NULL, 0, NULL, NULL);
    std::string out(size > 0 ? size - 1 : 0, '\0');
    if (size > 1) WideCharToMultiByte(CP_UTF8, 0, text, -1, &out[0], size, NULL, NULL);
    return out;
}

// A text an accessible call gives, and the call's result.
struct Said {
    HRESULT hr;
    std::string text;
    bool none;   // a null BSTR
};

// A pointer to any IAccessible getter that takes a child and returns a BSTR, so one table can
// drive get_accName, get_accValue and the rest through Get.
typedef HRESULT (STDMETHODCALLTYPE IAccessible::*TextGetter)(VARIANT, BSTR *);

// Records whether the BSTR came back null before converting it, so `none` tells an S_FALSE with no
// text apart from an empty string. SysFreeString accepts NULL.
Said Get(IAccessible *acc, TextGetter get, long id)
{
    BSTR text = NULL;
    HRESULT hr = (acc->*get)(Child(id), &text);
    Said said = {hr, Utf8(text), text == NULL};
    SysFreeString(text);
    return said;
}

// Returns -1 when the VARIANT is not VT_I4, so a failing expectation never reads an unset lVal.
long IntOf(HRESULT hr, const VARIANT &v)
{
    EXPECT_EQ(S_OK, hr);
    EXPECT_EQ(VT_I4, v.vt);
    return v.vt == VT_I4 ? v.lVal : -1;
}

// One event a hook saw.
struct Event {
    DWORD event;
    HWND hwnd;
    LONG object, child;
    // Compares all four fields, so EXPECT_EQ on vectors of events checks both their order and
    // their content.
    bool operator==(const Event &o) const
    {
        return event == o.event && hwnd == o.hwnd && object == o.object && child == o.child;
    }
};

// Filled by RecordEvent. The hook is out of context, so events reach it only while this thread
// pumps messages; Events pumps before it copies. SetUp clears it, since it outlives each test.
std::vector<Event> s_events;

void CALLBACK RecordEvent(HWINEVENTHOOK hook, DWORD event, HWND hwnd, LONG object, LONG child,
                          DWORD thread, DWORD time)
{
    // Only events about the client object, the dialog's accessible object, are kept; the window's
    // other objects may raise events of their own.
    if (object == OBJID_CLIENT) s_events.push_back({event, hwnd, object, child});
}

// Lets gtest print an event when a comparison fails, with the event code in hex.
std::ostream &operator<<(std::ostream &out, const Event &e)
{
    return out << "{0x" << std::hex << e.event << std::dec << ", child " << e.child << "}";
}

// The page every test reads, slot by slot. Slot 0 is a background (no
// child), slot 6 a hidden button (no child).
enum Slot {
    // kSlots (9) is the item count BuildPage checks. kBackground and kHidden have no child, so the
    // readable slots 1 to 5, 7 and 8 are children 1 to 7: kWait is child 6 and kQuit child 7.
    kBackground, kHeading, kGo, kCheck, kLabel, kBar, kHidden, kWait, kQuit, kSlots
};

// The bar runs from x 10 to 10 + 84, and 84 * 100 / 200 gives 42%; the tests set its width as IIX2
// minus 10.
const int kBarMax = 200, kBarWidth = 84;   // 42%

class DlgAccTest : public DlgTest {
protected:
    void SetUp() override
    {
        // COM is initialized before the base setup and uninitialized after it in TearDown, so the
        // object is made and released inside one apartment.
        ASSERT_TRUE(SUCCEEDED(CoInitialize(NULL)));
        DlgTest::SetUp();
        s_events.clear();
    }
    void TearDown() override
    {
        // Both are reset to null, so the table tests can call TearDown and SetUp again within one
        // test and start with no hook and no cached object.
        if (m_hook) UnhookWinEvent(m_hook);
        m_hook = NULL;
        if (m_acc) m_acc->Release();
        m_acc = nullptr;
        DlgTest::TearDown();
        CoUninitialize();
    }

    // Makes an item of the given type and rectangle, with optional text, adds it to the dialog and
    // checks that AddItem returned a non-negative result. The item is returned so callers can set
    // more properties.
    cWUIItem *Add(int type, const char *text, RECT r)
    {
        cWUIItem *item = NEW cWUIItem();
        item->SetInt(IITYPE, type);
        item->SetRect(IIRECT, r.left, r.top, r.right, r.bottom);
        if (text) item->SetText(IITEXT, text);
        EXPECT_LE(0, m_dlg->AddItem(item));
        return item;
    }
    // The command text is what s_cmds shows once the button is pressed, as the press tests check.
    cWUIItem *AddPressable(const char *text, RECT r, const char *cmd)
    {
        cWUIItem *item = Add(IITYPE_BUTTON, text, r);
        item->SetInt(IIINTERACTIVE, 1);
        item->SetText(IIBUTCMDTEXT, cmd);
        return item;
    }
    // Items are added in Slot order because the tests index m_item by Slot. Go is the default
    // button (Enter, STATE_SYSTEM_DEFAULT, the starting focus), Q the cancel button (Esc),
    // "hidden" is invisible and "wait" is not interactive (unavailable).
    void BuildPage()
    {
        Add(IITYPE_COLOR, NULL, {0, 0, kWidth, kHeight});
        Add(IITYPE_TEXT, "Choose wisely", {10, 10, 300, 30});
        AddPressable("go", {10, 40, 100, 70}, "Go();")->SetInt(IIDEFAULT, 1);
        // The check button has no text of its own; the children test shows it takes its name from
        // the label in the next slot.
        cWUIItem *check = AddPressable(NULL, {10, 80, 28, 98}, "Check();");
        check->SetInt(IIBUTCHECK, 1);
        check->SetInt(IIBUTPRESSED, 1);
        Add(IITYPE_TEXT, "keep my saved games", {34, 80, 200, 100});
        // IIBARMAX is the width that counts as 100%; see kBarWidth.
        Add(IITYPE_GRADIENT, NULL, {10, 110, 10 + kBarWidth, 130})->SetInt(IIBARMAX, kBarMax);
        AddPressable("hidden", {10, 140, 100, 160}, "Hidden();")->SetInt(IIINVISIBLE, 1);
        AddPressable("wait", {110, 140, 200, 160}, "Wait();")->SetInt(IIINTERACTIVE, 0);
        AddPressable("Q", {290, 5, 310, 25}, "Quit();")->SetInt(IICANCEL, 1);
        ASSERT_EQ(kSlots, m_dlg->m_itemcount);
    }
    // The page on the screen, as a script's DlgRepaint and the loop show it.
    void Repaint()
    {
        // Invalidating and then UpdateWindow paints the window at once. The event tests show a
        // page is announced only once it has been painted.
        InvalidateRect(m_hwnd, NULL, FALSE);
        UpdateWindow(m_hwnd);
    }
    IAccessible *Object()
    {
        // The object is fetched once and cached, so every call in a test reaches the same
        // instance; TearDown releases it.
        if (!m_acc) {
            EXPECT_EQ(S_OK, AccessibleObjectFromWindow(m_hwnd, OBJID_CLIENT, WNDDLG_IID_ACCESSIBLE,
                                                       (void **)&m_acc));
        }
        return m_acc;
    }
    void Hook()
    {
        // Thread 0 with this process's id hooks every thread of this process, for every event from
        // EVENT_MIN to EVENT_MAX.
        m_hook = SetWinEventHook(EVENT_MIN, EVENT_MAX, NULL, RecordEvent, GetCurrentProcessId(), 0,
                                 WINEVENT_OUTOFCONTEXT);
        ASSERT_NE(nullptr, m_hook);
    }
    // The events raised so far, delivered; then forgotten.
    std::vector<Event> Events()
    {
        // Delivers the out-of-context callbacks still queued for this thread before the list is
        // read.
        WtPump();
        std::vector<Event> events = s_events;
        s_events.clear();
        return events;
    }
    // The event as it is expected from this dialog's client object for the given child.
    Event On(DWORD event, LONG child) { return {event, m_hwnd, OBJID_CLIENT, child}; }
    long Role(long id)
    {
        VARIANT v;
        VariantInit(&v);
        return IntOf(Object()->get_accRole(Child(id), &v), v);
    }
    long State(long id)
    {
        VARIANT v;
        VariantInit(&v);
        return IntOf(Object()->get_accState(Child(id), &v), v);
    }
    RECT ScreenRect(Slot slot)
    {
        // The item's rectangle is in client coordinates; moving it by the client origin gives
        // screen coordinates. With the origin at (100,50), go's {10,40,100,70} becomes
        // {110,90,200,120}.
        RECT r = m_dlg->m_item[slot]->GetRect(IIRECT);
        POINT origin = {0, 0};
        ClientToScreen(m_hwnd, &origin);
        OffsetRect(&r, origin.x, origin.y);
        return r;
    }

    IAccessible *m_acc = nullptr;
    HWINEVENTHOOK m_hook = NULL;
};

// --- The object --------------------------------------------------------------------------

TEST_F(DlgAccTest, TheClientAreaAnswersWithAnAccessibleDialogNamedByItsTitle)
{
    BuildPage();
    IAccessible *acc = Object();
    ASSERT_NE(nullptr, acc);
    // Role(CHILDID_SELF) goes through Object(), so it also creates the object the rest of the test
    // uses.
    EXPECT_EQ(ROLE_SYSTEM_DIALOG, Role(CHILDID_SELF));
    Said name = Get(acc, &IAccessible::get_accName, CHILDID_SELF);
    EXPECT_EQ(S_OK, name.hr);
    EXPECT_EQ("dialog", name.text);
    // FOCUSED is masked out, so the check does not depend on whether the test window holds the
    // keyboard focus; FOCUSABLE must still be the only other bit.
    EXPECT_EQ(STATE_SYSTEM_FOCUSABLE, State(CHILDID_SELF) & ~STATE_SYSTEM_FOCUSED);

    // The object must answer IUnknown, IDispatch and the IAccessible id; each reference taken is
    // released again.
    for (REFIID iid : {IID_IUnknown, IID_IDispatch, WNDDLG_IID_ACCESSIBLE}) {
        IUnknown *other = nullptr;
        EXPECT_EQ(S_OK, acc->QueryInterface(iid, (void **)&other));
        ASSERT_NE(nullptr, other);
        other->Release();
    }
    IUnknown *none = nullptr;
    // IEnumVARIANT is refused, so readers walk the children by id and count. The out pointer must
    // come back null.
    EXPECT_EQ(E_NOINTERFACE, acc->QueryInterface(IID_IEnumVARIANT, (void **)&none));
    EXPECT_EQ(nullptr, none);

    long left, top, width, height;
    // The dialog's own location is the client area in screen coordinates.
    ASSERT_EQ(S_OK, acc->accLocation(&left, &top, &width, &height, Child(CHILDID_SELF)));
    EXPECT_EQ(kLeft, left);
    EXPECT_EQ(kTop, top);
    EXPECT_EQ(kWidth, width);
    EXPECT_EQ(kHeight, height);
}

// The window's object is the system's, made in this process, as is the
// parent the dialog names. (Wine's window object answers E_NOTIMPL to every
// question; where it answers, it is a window.)
TEST_F(DlgAccTest, TheParentAndTheWindowsOtherObjectsAreTheSystemsOwn)
{
    BuildPage();
    IDispatch *parent = nullptr;
    ASSERT_EQ(S_OK, Object()->get_accParent(&parent));
    ASSERT_NE(nullptr, parent);
    IAccessible *window = nullptr;
    ASSERT_EQ(S_OK, AccessibleObjectFromWindow(m_hwnd, OBJID_WINDOW, WNDDLG_IID_ACCESSIBLE,
                                               (void **)&window));
    for (IUnknown *object : {(IUnknown *)parent, (IUnknown *)window}) {
        IAccessible *acc = nullptr;
        ASSERT_EQ(S_OK, object->QueryInterface(WNDDLG_IID_ACCESSIBLE, (void **)&acc));
        // Both must be separate objects; the dialog's object is neither its own parent nor the
        // window object.
        EXPECT_NE(m_acc, acc) << "not the dialog's own object";
        VARIANT role;
        VariantInit(&role);
        HRESULT hr = acc->get_accRole(Child(CHILDID_SELF), &role);
        if (hr != E_NOTIMPL) {
            EXPECT_EQ(ROLE_SYSTEM_WINDOW, IntOf(hr, role));
        }
        acc->Release();
    }
    window->Release();
    parent->Release();
}

// --- The children -------------------------------------------------------------------------

struct ChildCase {
    long id;
    Slot slot;
    long role;
    const char *name;   // null: none
    long state;
    const char *value;  // null: none
    const char *action; // null: none
    const char *shortcut;
};

TEST_F(DlgAccTest, ChildrenAreTheVisibleButtonsTextsAndBarsInSlotOrder)
{
    const long kButton = STATE_SYSTEM_FOCUSABLE;
    // Go starts focused because it is the default button. "wait" is unavailable and not focusable.
    // The bar has no name and only a value.
    const ChildCase cases[] = {
        {1, kHeading, ROLE_SYSTEM_STATICTEXT, "Choose wisely", STATE_SYSTEM_READONLY, nullptr,
         nullptr, nullptr},
        {2, kGo, ROLE_SYSTEM_PUSHBUTTON, "go", kButton | STATE_SYSTEM_FOCUSED | STATE_SYSTEM_DEFAULT,
         nullptr, "Press", "Enter"},
        {3, kCheck, ROLE_SYSTEM_CHECKBUTTON, "keep my saved games", kButton | STATE_SYSTEM_CHECKED,
         nullptr, "Press", nullptr},
        {4, kLabel, ROLE_SYSTEM_STATICTEXT, "keep my saved games", STATE_SYSTEM_READONLY, nullptr,
         nullptr, nullptr},
        {5, kBar, ROLE_SYSTEM_PROGRESSBAR, nullptr, STATE_SYSTEM_READONLY, "42%", nullptr, nullptr},
        {6, kWait, ROLE_SYSTEM_PUSHBUTTON, "wait", STATE_SYSTEM_UNAVAILABLE, nullptr, nullptr,
         nullptr},
        {7, kQuit, ROLE_SYSTEM_PUSHBUTTON, "Q", kButton, nullptr, "Press", "Esc"},
    };
    BuildPage();
    IAccessible *acc = Object();
    ASSERT_NE(nullptr, acc);
    long count = -1;
    ASSERT_EQ(S_OK, acc->get_accChildCount(&count));
    // Seven children: the nine slots less the background and the hidden button.
    EXPECT_EQ((long)(sizeof cases / sizeof cases[0]), count);
    for (const ChildCase &c : cases) {
        SCOPED_TRACE(c.id);
        // AccChildId and AccChildSlot map both ways; kWait (slot 7) is id 6, and kQuit (slot 8) is
        // id 7.
        EXPECT_EQ(c.id, m_dlg->AccChildId(c.slot));
        EXPECT_EQ(c.slot, m_dlg->AccChildSlot(c.id));
        EXPECT_EQ(c.role, Role(c.id));
        EXPECT_EQ(c.state, State(c.id));
        const struct {
            TextGetter get;
            const char *expected;
        } texts[] = {
            {&IAccessible::get_accName, c.name},
            {&IAccessible::get_accValue, c.value},
            {&IAccessible::get_accDefaultAction, c.action},
            {&IAccessible::get_accKeyboardShortcut, c.shortcut},
            {&IAccessible::get_accDescription, nullptr},
            {&IAccessible::get_accHelp, nullptr},
        };
        for (const auto &t : texts) {
            Said said = Get(acc, t.get, c.id);
            // A present text answers S_OK with its text. An absent one answers S_FALSE with a null
            // BSTR, which Said.none records; "" is compared then.
            EXPECT_EQ(t.expected ? S_OK : S_FALSE, said.hr);
            EXPECT_EQ(t.expected == nullptr, said.none);
            EXPECT_EQ(t.expected ? t.expected : "", said.text);
        }
        // ItemScreenRect and accLocation must both match the client rectangle moved by the client
        // origin.
        RECT expected = ScreenRect(c.slot), screen = m_dlg->ItemScreenRect(c.slot);
        EXPECT_TRUE(EqualRect(&expected, &screen));
        long left, top, width, height;
        ASSERT_EQ(S_OK, acc->accLocation(&left, &top, &width, &height, Child(c.id)));
        EXPECT_EQ(expected.left, left);
        EXPECT_EQ(expected.top, top);
        EXPECT_EQ(expected.right - expected.left, width);
        EXPECT_EQ(expected.bottom - expected.top, height);
        // Preset to a non-null value, so the test sees the call set it to null. S_FALSE means the
        // child is a simple element, answered by id on the dialog.
        IDispatch *object = (IDispatch *)1;
        EXPECT_EQ(S_FALSE, acc->get_accChild(Child(c.id), &object)) << "a simple child";
        EXPECT_EQ(nullptr, object);
    }
}

TEST_F(DlgAccTest, IdsThatNameNoChildAreRefused)
{
    BuildPage();
    IAccessible *acc = Object();
    VARIANT text;
    VariantInit(&text);
    text.vt = VT_BSTR;
    text.bstrVal = NULL;
    // The cases are one id past the last child, a negative id and a non-integer VARIANT; each
    // getter must refuse them and leave its out value empty.
    for (VARIANT bad : {Child(8), Child(-1), text}) {
        // The non-integer case is traced as 1000.
        SCOPED_TRACE(bad.vt == VT_I4 ? bad.lVal : 1000);
        VARIANT role;
        VariantInit(&role);
        EXPECT_EQ(E_INVALIDARG, acc->get_accRole(bad, &role));
        EXPECT_EQ(VT_EMPTY, role.vt);
        BSTR name = NULL;
        EXPECT_EQ(E_INVALIDARG, acc->get_accName(bad, &name));
        EXPECT_EQ(nullptr, name);
        IDispatch *object = nullptr;
        EXPECT_EQ(E_INVALIDARG, acc->get_accChild(bad, &object));
        EXPECT_EQ(E_INVALIDARG, acc->accDoDefaultAction(bad));
    }
    IDispatch *object = nullptr;
    // The dialog itself is also refused by get_accChild, since it is not a child of itself.
    EXPECT_EQ(E_INVALIDARG, acc->get_accChild(Child(CHILDID_SELF), &object));
}

// The value is the width times 100 over IIBARMAX, truncated and held to 0 to 100%. A width of 1
// gives 0.5, so "0%"; 2 gives "1%"; 205 gives "100%"; -3 gives "0%".
TEST_F(DlgAccTest, ValueOfTheBarIsItsWidthInPercentOfItsFullWidth)
{
    const struct {
        int width;
        const char *value;
    } cases[] = {{0, "0%"}, {1, "0%"}, {2, "1%"}, {100, "50%"}, {kBarMax, "100%"},
                 {kBarMax + 5, "100%"}, {-3, "0%"}};
    BuildPage();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.width);
        // Only the right edge moves; the left edge stays at 10, so the width is c.width.
        m_dlg->m_item[kBar]->SetInt(IIX2, 10 + c.width);
        // The same cached object is asked each time, so the value follows the item as it is now.
        EXPECT_EQ(c.value, Get(Object(), &IAccessible::get_accValue, 5).text);
    }
}

TEST_F(DlgAccTest, HitTestNamesTheChildUnderThePoint)
{
    BuildPage();
    // The go button's middle, the background, outside the dialog.
    RECT go = ScreenRect(kGo), bar = ScreenRect(kBar);
    const struct {
        POINT point;
        VARTYPE vt;
        long child;
    } cases[] = {
        {{(go.left + go.right) / 2, (go.top + go.bottom) / 2}, VT_I4, 2},
        {{bar.left, bar.top}, VT_I4, 5},
        {{go.left, go.bottom}, VT_I4, CHILDID_SELF},
        {{kLeft - 5, kTop + 5}, VT_EMPTY, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.child);
        VARIANT hit;
        VariantInit(&hit);
        HRESULT hr = Object()->accHitTest(c.point.x, c.point.y, &hit);
        // Outside the dialog the answer is S_FALSE with an empty VARIANT.
        EXPECT_EQ(c.vt == VT_I4 ? S_OK : S_FALSE, hr);
        EXPECT_EQ(c.vt, hit.vt);
        if (hit.vt == VT_I4) {
            EXPECT_EQ(c.child, hit.lVal);
        }
    }
}

TEST_F(DlgAccTest, NavigationWalksTheChildrenInOrder)
{
    BuildPage();
    // Moving past either end, or NEXT from the dialog itself, gives S_FALSE and an empty result.
    // FIRSTCHILD from a simple child, and any move from id 8, are refused.
    const struct {
        long direction, start;
        HRESULT hr;
        long end;   // 0: VT_EMPTY
    } cases[] = {
        {NAVDIR_FIRSTCHILD, CHILDID_SELF, S_OK, 1}, {NAVDIR_LASTCHILD, CHILDID_SELF, S_OK, 7},
        {NAVDIR_NEXT, 3, S_OK, 4},                  {NAVDIR_PREVIOUS, 3, S_OK, 2},
        {NAVDIR_NEXT, 7, S_FALSE, 0},               {NAVDIR_PREVIOUS, 1, S_FALSE, 0},
        {NAVDIR_NEXT, CHILDID_SELF, S_FALSE, 0},    {NAVDIR_FIRSTCHILD, 2, E_INVALIDARG, 0},
        {NAVDIR_NEXT, 8, E_INVALIDARG, 0},
    };
    for (const auto &c : cases) {
        // The trace names the direction and the starting id.
        SCOPED_TRACE(testing::Message() << c.direction << " from " << c.start);
        VARIANT end;
        VariantInit(&end);
        EXPECT_EQ(c.hr, Object()->accNavigate(c.direction, Child(c.start), &end));
        EXPECT_EQ(c.end ? VT_I4 : VT_EMPTY, end.vt);
        if (end.vt == VT_I4) {
            EXPECT_EQ(c.end, end.lVal);
        }
    }
}

// --- The focus and presses ---------------------------------------------------------------

TEST_F(DlgAccTest, TakingTheFocusMovesTheDialogsFocus)
{
    BuildPage();
    IAccessible *acc = Object();
    VARIANT focus;
    VariantInit(&focus);
    // The default button, go (id 2), holds the focus first.
    EXPECT_EQ(2, IntOf(acc->get_accFocus(&focus), focus));

    // TAKEFOCUS moves the dialog's own focus item, so FocusItem and the FOCUSED state both follow
    // the object.
    EXPECT_EQ(S_OK, acc->accSelect(SELFLAG_TAKEFOCUS, Child(7)));
    EXPECT_EQ(kQuit, m_dlg->FocusItem());
    EXPECT_EQ(7, IntOf(acc->get_accFocus(&focus), focus));
    EXPECT_TRUE(State(7) & STATE_SYSTEM_FOCUSED);
    EXPECT_FALSE(State(2) & STATE_SYSTEM_FOCUSED);

    // Items that cannot take focus answer S_FALSE, and a selection flag other than TAKEFOCUS is
    // refused. The focus stays on Q, and no command has run.
    EXPECT_EQ(S_FALSE, acc->accSelect(SELFLAG_TAKEFOCUS, Child(6))) << "an inert button";
    EXPECT_EQ(S_FALSE, acc->accSelect(SELFLAG_TAKEFOCUS, Child(1))) << "a text";
    EXPECT_EQ(E_INVALIDARG, acc->accSelect(SELFLAG_TAKESELECTION, Child(2)));
    EXPECT_EQ(kQuit, m_dlg->FocusItem());
    EXPECT_TRUE(s_cmds.empty());
}

struct PressCase {
    const char *name;
    long id;
    HRESULT hr;
    std::vector<std::string> cmds;
    // The check button starts pressed (1), and a press toggles it to 0.
    int checked;   // the check button's state afterwards
    int focus;     // the focus slot afterwards
};

TEST_F(DlgAccTest, DefaultActionPressesTheButtonAsAClickOnceTheCallHasReturned)
{
    const PressCase cases[] = {
        {"a button", 2, S_OK, {"Go();"}, 1, kGo},
        {"a check button", 3, S_OK, {"Check();"}, 0, kCheck},
        {"the cancel button", 7, S_OK, {"Quit();"}, 1, kQuit},
        {"an inert button", 6, DISP_E_MEMBERNOTFOUND, {}, 1, kGo},
        {"a text", 1, DISP_E_MEMBERNOTFOUND, {}, 1, kGo},
        {"the bar", 5, DISP_E_MEMBERNOTFOUND, {}, 1, kGo},
        {"the dialog", CHILDID_SELF, DISP_E_MEMBERNOTFOUND, {}, 1, kGo},
    };
    // Each case tears down and rebuilds the fixture, so the check state, commands and focus left
    // by one press do not reach the next.
    for (const PressCase &c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        BuildPage();
        // The call only queues the press. Its command runs when the loop next pumps, which WtPump
        // below does.
        EXPECT_EQ(c.hr, Object()->accDoDefaultAction(Child(c.id)));
        EXPECT_TRUE(s_cmds.empty()) << "nothing runs inside the call";
        WtPump();
        EXPECT_EQ(c.cmds, s_cmds);
        EXPECT_EQ(c.checked, m_dlg->m_item[kCheck]->GetInt(IIBUTPRESSED));
        // Go is held only for the click; it must be released afterwards.
        EXPECT_EQ(0, m_dlg->m_item[kGo]->GetInt(IIBUTPRESSED)) << "released again";
        EXPECT_EQ(c.focus, m_dlg->FocusItem());
    }
}

TEST_F(DlgAccTest, APressIsDroppedWhenThePageWasClearedOrTheWindowDisabled)
{
    BuildPage();
    // The press is queued, and the page is then cleared and rebuilt before the loop runs. It must
    // not land on the new page's go button, even though that has the same id.
    ASSERT_EQ(S_OK, Object()->accDoDefaultAction(Child(2)));
    m_dlg->PageClear();
    BuildPage();
    WtPump();
    EXPECT_TRUE(s_cmds.empty()) << "the page it was asked on is gone";

    ASSERT_EQ(S_OK, Object()->accDoDefaultAction(Child(2)));
    // The window is disabled while the queued press is due, and enabled again only after the pump.
    EnableWindow(m_hwnd, FALSE);   // as a message box the dialog owns does
    WtPump();
    EnableWindow(m_hwnd, TRUE);
    EXPECT_TRUE(s_cmds.empty()) << "a disabled window takes no clicks";
}

TEST_F(DlgAccTest, APressWhoseCommandClosesTheWindowLeavesAnObjectThatFailsCleanly)
{
    BuildPage();
    IAccessible *acc = Object();
    // The command's handler destroys the window, so the object outlives the dialog it described.
    s_oncmd = [&] { DestroyWindow(m_hwnd); };
    ASSERT_EQ(S_OK, acc->accDoDefaultAction(Child(7)));
    WtPump();
    EXPECT_EQ(std::vector<std::string>{"Quit();"}, s_cmds);
    ASSERT_FALSE(IsWindow(m_hwnd));
    m_dlg = nullptr;

    // Preset to 5, so the test sees the failing call set the count to 0.
    long count = 5;
    EXPECT_EQ(E_FAIL, acc->get_accChildCount(&count));
    EXPECT_EQ(0, count);
    Said name = Get(acc, &IAccessible::get_accName, 2);
    EXPECT_EQ(E_FAIL, name.hr);
    EXPECT_TRUE(name.none);
    EXPECT_EQ(E_FAIL, acc->accDoDefaultAction(Child(2)));
    VARIANT focus;
    VariantInit(&focus);
    // With no window, the focus call fails too and leaves its VARIANT empty.
    EXPECT_EQ(E_FAIL, acc->get_accFocus(&focus));
    EXPECT_EQ(VT_EMPTY, focus.vt);
}

TEST_F(DlgAccTest, ACallFromAnotherThreadIsRefused)
{
    BuildPage();
    IAccessible *acc = Object();
    HRESULT hr = S_OK;
    long count = -1;
    // The raw pointer is used from another thread without marshaling. The object itself refuses
    // the call, and it still sets the count to 0. hr and count are read only after join.
    std::thread other([&] { hr = acc->get_accChildCount(&count); });
    other.join();
    EXPECT_EQ(RPC_E_WRONG_THREAD, hr);
    EXPECT_EQ(0, count);
}

// --- Events ----------------------------------------------------------------------------------

TEST_F(DlgAccTest, APageIsAnnouncedOnceItIsShownWithItsFocus)
{
    // The hook is set before the page is built, so any event raised while the items are added
    // would be recorded.
    Hook();
    BuildPage();
    EXPECT_TRUE(Events().empty()) << "nothing while the page is built";
    Repaint();
    // On the first paint: a reorder of the whole dialog, then the focus on go (id 2).
    EXPECT_EQ((std::vector<Event>{On(EVENT_OBJECT_REORDER, CHILDID_SELF), On(EVENT_OBJECT_FOCUS, 2)}),
              Events());
    Repaint();
    EXPECT_TRUE(Events().empty()) << "a page is announced once";

    m_dlg->PageClear();
    BuildPage();
    // A change to an item of a page that has not been shown yet must not raise a name change; the
    // page is announced as a whole when it is painted.
    m_dlg->m_item[kHeading]->SetText(IITEXT, "Choose again");
    EXPECT_TRUE(Events().empty()) << "a page not yet shown raises nothing of its items";
    Repaint();
    EXPECT_EQ((std::vector<Event>{On(EVENT_OBJECT_REORDER, CHILDID_SELF), On(EVENT_OBJECT_FOCUS, 2)}),
              Events());
}

// A change to a page already shown, and the events it must raise in order, as event and child
// pairs.
struct EventCase {
    const char *name;
    std::function<void(cWndDlg *)> change;
    std::vector<std::pair<DWORD, LONG>> events;   // event, child
};

TEST_F(DlgAccTest, ChangesOfAShownPageRaiseTheirEvents)
{
    auto item = [](cWndDlg *dlg, Slot slot) { return dlg->m_item[slot]; };
    // Setting a value it already has raises nothing. The background and hidden items have no
    // child, so their changes raise nothing. Hiding "wait" renumbers the children (Q becomes 6),
    // so the page is announced again: reorder, then focus.
    const EventCase cases[] = {
        {"a text", [&](cWndDlg *d) { item(d, kHeading)->SetText(IITEXT, "Choose again"); },
         {{EVENT_OBJECT_NAMECHANGE, 1}}},
        {"a text set as it is", [&](cWndDlg *d) { item(d, kHeading)->SetText(IITEXT, "Choose wisely"); },
         {}},
        {"a button's caption", [&](cWndDlg *d) { item(d, kWait)->SetText(IITEXT, "next"); },
         {{EVENT_OBJECT_NAMECHANGE, 6}}},
        {"the bar's width", [&](cWndDlg *d) { item(d, kBar)->SetInt(IIX2, 10 + 120); },
         {{EVENT_OBJECT_VALUECHANGE, 5}}},
        {"the bar's width as it is", [&](cWndDlg *d) { item(d, kBar)->SetInt(IIX2, 10 + kBarWidth); },
         {}},
        {"a check toggled", [&](cWndDlg *d) { item(d, kCheck)->SetInt(IIBUTPRESSED, 0); },
         {{EVENT_OBJECT_STATECHANGE, 3}}},
        {"a button freed", [&](cWndDlg *d) { item(d, kWait)->SetInt(IIINTERACTIVE, 1); },
         {{EVENT_OBJECT_STATECHANGE, 6}}},
        {"the focus moved by Tab",
         [&](cWndDlg *d) { SendMessageA(d->m_hwnd, WM_KEYDOWN, VK_TAB, 1); },
         {{EVENT_OBJECT_FOCUS, 3}}},
        {"the focus taken by a click", [&](cWndDlg *d) { d->FocusSet(kQuit); },
         {{EVENT_OBJECT_FOCUS, 7}}},
        {"the focus set where it is", [&](cWndDlg *d) { d->FocusSet(kGo); }, {}},
        {"an item nobody reads", [&](cWndDlg *d) { item(d, kBackground)->SetText(IITEXT, "x"); }, {}},
        {"a hidden item", [&](cWndDlg *d) { item(d, kHidden)->SetText(IITEXT, "x"); }, {}},
        {"an item hidden", [&](cWndDlg *d) { item(d, kWait)->SetInt(IIINVISIBLE, 1); },
         {{EVENT_OBJECT_REORDER, CHILDID_SELF}, {EVENT_OBJECT_FOCUS, 2}}},
    };
    // Each case starts fresh. The page is painted before the hook is set, so its own announcement
    // stays out of the list, and it is painted again after the change.
    for (const EventCase &c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        BuildPage();
        Repaint();
        Hook();
        c.change(m_dlg);
        Repaint();
        std::vector<Event> expected;
        for (const auto &e : c.events) expected.push_back(On(e.first, e.second));
        EXPECT_EQ(expected, Events());
    }
}

// A bar whose drawing moves its edge and puts it back, as a nine-sliced
// image's drawing uses the item's rectangle as scratch.
struct ScratchBar : cWUIItem {
    // Every change here is undone before Draw returns, so the test expects no event and the edge
    // back at 60.
    void Draw() override
    {
        int edge = GetInt(IIX2);
        SetInt(IIX2, edge + 10);
        SetText(IITEXT, "scratch");
        SetText(IITEXT, NULL);
        SetInt(IIX2, edge);
    }
};

TEST_F(DlgAccTest, AnItemsDrawingThatUsesItsPropertiesAsScratchRaisesNothing)
{
    BuildPage();
    cWUIItem *bar = NEW ScratchBar();
    bar->SetRect(IIRECT, 10, 200, 60, 220);
    bar->SetInt(IIBARMAX, 100);
    ASSERT_LE(0, m_dlg->AddItem(bar));
    // The first paint announces the new page before the hook is set; only the second paint is
    // recorded.
    Repaint();
    Hook();
    Repaint();
    EXPECT_TRUE(Events().empty());
    EXPECT_EQ(60, bar->GetInt(IIX2));
}

TEST_F(DlgAccTest, AButtonFreedThatTakesThePagesStartingFocusIsAnnouncedAsFocused)
{
    BuildPage();
    // Go starts non-interactive, so the page is shown without a focused button.
    m_dlg->m_item[kGo]->SetInt(IIINTERACTIVE, 0);   // a forward button waiting for a copy
    Repaint();
    Hook();
    m_dlg->m_item[kGo]->SetInt(IIINTERACTIVE, 1);
    // Freeing go raises its state change, and then the focus, since go takes the page's starting
    // focus.
    EXPECT_EQ((std::vector<Event>{On(EVENT_OBJECT_STATECHANGE, 2), On(EVENT_OBJECT_FOCUS, 2)}),
              Events());
}

TEST_F(DlgAccTest, APressRaisesTheStateChangesOfTheButton)
{
    BuildPage();
    Repaint();
    Hook();
    ASSERT_EQ(S_OK, Object()->accDoDefaultAction(Child(3)));
    WtPump();
    std::vector<Event> events = Events();
    // Other events may come with the press and in any order, so each expected event is only
    // searched for.
    EXPECT_NE(events.end(), std::find(events.begin(), events.end(), On(EVENT_OBJECT_FOCUS, 3)));
    EXPECT_NE(events.end(),
              std::find(events.begin(), events.end(), On(EVENT_OBJECT_STATECHANGE, 3)));
}

// --- From another process ----------------------------------------------------------------------

// The reader's output and exit code, while this thread serves the dialog.
struct Reading {
    // Stays (DWORD)-1 if the reader never started.
    DWORD code;
    std::string output;
};

// The reverse of Utf8: size counts the terminator, so the string holds size - 1 characters.
std::wstring Wide(const std::string &text)
{
    int size = MultiByteToWideChar(CP_UTF8, 0, text.c_str(), -1, NULL, 0);
    std::wstring out(size > 0 ? size - 1 : 0, L'\0');
    if (size > 1) MultiByteToWideChar(CP_UTF8, 0, text.c_str(), -1, &out[0], size);
    return out;
}

// Upper bound of a reader's run; it only keeps a broken test from hanging.
const DWORD kReaderBoundMs = 60000;

// Starts wnddlg_accread.exe from this test's folder with its output in a file, pumps this thread's
// messages until it exits, then reads the file back.
Reading Read(const std::string &arguments)
{
    Reading reading = {(DWORD)-1, ""};
    char module[MAX_PATH];
    GetModuleFileNameA(NULL, module, MAX_PATH);
    std::string dir(module);
    // Keeps the trailing separator. With no separator, npos + 1 wraps to 0 and the folder is
    // empty.
    dir = dir.substr(0, dir.find_last_of("\\/") + 1);
    std::string output = dir + "wnddlg_accread.out";
    // The handle is inheritable, and CreateProcessW is passed TRUE, so the reader writes both
    // stdout and stderr into the file.
    SECURITY_ATTRIBUTES inherit = {sizeof inherit, NULL, TRUE};
    HANDLE file = CreateFileA(output.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit,
                              CREATE_ALWAYS, 0, NULL);
    EXPECT_NE(INVALID_HANDLE_VALUE, file);
    STARTUPINFOW start = {};
    start.cb = sizeof start;
    start.dwFlags = STARTF_USESTDHANDLES;
    start.hStdOutput = start.hStdError = file;
    // The path is quoted so a folder with spaces still parses; the arguments follow as given.
    std::wstring command = Wide("\"" + dir + "wnddlg_accread.exe\" " + arguments);
    PROCESS_INFORMATION process = {};
    BOOL started = CreateProcessW(NULL, &command[0], NULL, NULL, TRUE, CREATE_NO_WINDOW, NULL,
                                  NULL, &start, &process);
    // Only this process's handle is closed; the reader keeps its inherited copy.
    CloseHandle(file);
    EXPECT_TRUE(started) << "the reader did not start";
    if (!started) return reading;
    // The reader's calls come in through this thread's message loop.
    DWORD begin = GetTickCount();
    // A plain blocking wait would leave the reader's calls unanswered. The tick difference is
    // unsigned, so it survives a wrap of GetTickCount.
    while (WaitForSingleObject(process.hProcess, 0) == WAIT_TIMEOUT &&
           GetTickCount() - begin < kReaderBoundMs)
        WtPumpUntil([&] { return WaitForSingleObject(process.hProcess, 0) != WAIT_TIMEOUT; });
    // One more pump runs the presses the reader asked for just before it exited, since presses run
    // from the loop after their call has returned.
    WtPump();
    GetExitCodeProcess(process.hProcess, &reading.code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    // Read in binary, so the reader's \r characters stay in the text; Line strips them.
    std::ifstream in(output, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    reading.output = text.str();
    return reading;
}

// Returns the first line that starts with the given text, or "" when there is none.
std::string Line(const std::string &output, const std::string &start)
{
    std::istringstream lines(output);
    std::string line;
    while (std::getline(lines, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();   // the reader's text mode
        if (line.compare(0, start.size(), start) == 0) return line;
    }
    return "";
}

// Formats a rectangle as the reader prints it: " at left,top,width,height". {110,90,200,120} gives
// " at 110,90,90,30".
std::string At(RECT r)
{
    return " at " + std::to_string(r.left) + "," + std::to_string(r.top) + "," +
           std::to_string(r.right - r.left) + "," + std::to_string(r.bottom - r.top);
}

TEST_F(DlgAccTest, AnotherProcessReadsThePageAndPressesItsButtons)
{
    // A title beyond the legacy code page, found by the reader.
    const std::string title = "Vexmoor Setup \xce\xa9 " + std::to_string(GetCurrentProcessId());
    SetWindowTextW(m_hwnd, Wide(title).c_str());
    BuildPage();
    Repaint();
    // The reader runs its commands in turn: a dump, two presses, a second dump and a focus query.
    Reading reading = Read("\"" + title + "\" dump press go press \"keep my saved games\" dump focus");
    SCOPED_TRACE(reading.output);
    EXPECT_EQ(0u, reading.code);
    const std::string &out = reading.output;
    // The dialog's line: its role, its name (the title), and the same role and child count that
    // the in-process tests see.
    EXPECT_EQ("dialog \"" + title + "\" dialog children=7", Line(out, "dialog "));
    const struct {
        const char *start;
        Slot slot;
    } lines[] = {
        {"1 statictext \"Choose wisely\" [readonly] value=\"\" action=\"\" shortcut=\"\"", kHeading},
        {"2 pushbutton \"go\" [focusable,focused,default] value=\"\" action=\"Press\" shortcut=\"Enter\"",
         kGo},
        {"3 checkbutton \"keep my saved games\" [focusable,checked] value=\"\" action=\"Press\" "
         "shortcut=\"\"",
         kCheck},
        {"5 progressbar \"\" [readonly] value=\"42%\" action=\"\" shortcut=\"\"", kBar},
        {"6 pushbutton \"wait\" [unavailable] value=\"\" action=\"\" shortcut=\"\"", kWait},
        {"7 pushbutton \"Q\" [focusable] value=\"\" action=\"Press\" shortcut=\"Esc\"", kQuit},
    };
    // Line finds the first match, the first dump, where go is still focused and the check still
    // checked.
    for (const auto &l : lines)
        EXPECT_EQ(std::string(l.start) + At(ScreenRect(l.slot)), Line(out, l.start));
    EXPECT_EQ("press \"go\" 2: 0x00000000", Line(out, "press \"go\""));
    EXPECT_EQ("press \"keep my saved games\" 3: 0x00000000", Line(out, "press \"keep"));
    // Both presses ran here, in the order asked, and the check button was toggled off.
    EXPECT_EQ((std::vector<std::string>{"Go();", "Check();"}), s_cmds);
    EXPECT_EQ(0, m_dlg->m_item[kCheck]->GetInt(IIBUTPRESSED));
    // The second reading: the presses ran before it, in the order asked.
    std::string second = out.substr(out.rfind("dialog \""));
    EXPECT_NE("", Line(second, "3 checkbutton \"keep my saved games\" [focusable,focused] "));
    EXPECT_EQ("focus 3", Line(out, "focus "));
}

// The reader's press closes the window. The call the reader makes next
// may have been taken in by COM before the window went (the press runs
// from the loop after the press's call has returned): it then reaches the
// object, which refuses it (E_FAIL). A call made after that one finds the
// object cut off from its stub: RPC_E_DISCONNECTED on Windows; Wine 8
// unregisters the interface instead, and the call fails with
// RPC_S_UNKNOWN_IF.
bool CutOff(const std::string &line)
{
    // Each line is at most 20 characters: "count -1: 0x" and eight hex digits.
    char expected[2][40];
    snprintf(expected[0], sizeof expected[0], "count -1: 0x%08lx", (unsigned long)RPC_E_DISCONNECTED);
    snprintf(expected[1], sizeof expected[1], "count -1: 0x%08lx",
             (unsigned long)HRESULT_FROM_WIN32(RPC_S_UNKNOWN_IF));
    return line == expected[0] || line == expected[1];
}

TEST_F(DlgAccTest, AnotherProcessHoldingTheObjectIsRefusedOnceTheWindowIsGone)
{
    const std::string title = "closing " + std::to_string(GetCurrentProcessId());
    SetWindowTextW(m_hwnd, Wide(title).c_str());
    BuildPage();
    Repaint();
    s_oncmd = [&] { DestroyWindow(m_hwnd); };
    // The reader counts, presses Q (whose command destroys the window), then counts twice.
    Reading reading = Read("\"" + title + "\" count press Q count count");
    SCOPED_TRACE(reading.output);
    EXPECT_EQ(4u, reading.code) << "the last count failed";
    EXPECT_EQ(std::vector<std::string>{"Quit();"}, s_cmds);
    EXPECT_FALSE(IsWindow(m_hwnd));
    m_dlg = nullptr;
    // The first count, before the press, reached the live dialog.
    EXPECT_EQ("count 7: 0x00000000", Line(reading.output, "count 7"));
    EXPECT_EQ("press \"Q\" 7: 0x00000000", Line(reading.output, "press "));
    size_t first = reading.output.find("count -1");
    ASSERT_NE(std::string::npos, first);
    std::string refused = Line(reading.output.substr(first), "count -1");
    // The first failing count is either refused by the object, with E_FAIL (0x80004005), or
    // already cut off.
    EXPECT_TRUE(refused == "count -1: 0x80004005" || CutOff(refused)) << refused;
    // The search starts after the line of the first failing count, so the second one is found; by
    // then the object must be cut off.
    refused = Line(reading.output.substr(reading.output.find('\n', first)), "count -1");
    EXPECT_TRUE(CutOff(refused)) << refused;
}

}  // namespace
