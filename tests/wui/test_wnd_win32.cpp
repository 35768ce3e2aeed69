// The window base: binding a window to its object, the handle registry,
// message unpacking and the default handlers, the quit message and the
// closing of what is left, the window region made from a bitmap (by runs,
// refused past the screen's bounds), and the registration of the window
// class.
#include "WndTestSupport.h"
#include "RegionTestUtil.h"
#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <functional>
#include <vector>

namespace {

// Counts the deletions of its objects.
struct CountedWnd : cWnd {
    // Counts the destructor runs of every CountedWnd and subclass; SetUp sets it back to 0, so
    // each test counts only its own deletions.
    static int s_deleted;
    ~CountedWnd() override { s_deleted++; }
};
int CountedWnd::s_deleted = 0;

// Fails its creation in WM_CREATE.
struct RefusingWnd : CountedWnd {
    // Answering -1 to WM_CREATE makes the system fail the creation, so CreateHWND returns 0. The
    // tests then check that the object is neither deleted nor registered.
    int OnHWndCreate(LPCREATESTRUCTW create) override { return -1; }
};

// Records the messages that reach its WndProc.
struct RecordingWnd : cWnd {
    // Every message that reaches the object, in order of arrival, including those sent during
    // creation once the object is bound.
    std::vector<UINT> m_seen;
    LRESULT WndProc(UINT msg, WPARAM wparam, LPARAM lparam) override
    {
        m_seen.push_back(msg);
        // Forwards to the base procedure so the window still behaves like a plain cWnd; the record
        // is the only difference.
        return cWnd::WndProc(msg, wparam, lparam);
    }
};

std::string Format(const char *format, ...)
{
    // Longer results are cut at 255 characters by vsnprintf; the handler strings here are far
    // shorter.
    char text[256];
    va_list args;
    va_start(args, format);
    vsnprintf(text, sizeof text, format, args);
    va_end(args);
    return text;
}

// Records the last handler called and its arguments; every handler answers 77.
const int kHandled = 77;
// Its address, not its content, is what OnHWndCreate compares. "Create given" proves the handler
// got the very pointer that was sent in lParam.
const CREATESTRUCTW kCreate = {};

struct HandlerWnd : cWnd {
    // The name and unpacked arguments of the last handler run. Each case clears it first, so an
    // empty string means no handler ran.
    std::string m_last;
    int Set(const std::string &call)
    {
        m_last = call;
        // The same answer from every handler lets a test see that WndProc returns the handler's
        // value rather than a default.
        return kHandled;
    }
    int OnHWndCreate(LPCREATESTRUCTW create) override
    {
        return Set(create == &kCreate ? "Create given" : "Create");
    }
    int OnHWndDestroy() override { return Set("Destroy"); }
    int OnHWndPaint(WPARAM wparam) override { return Set(Format("Paint %u", (unsigned)wparam)); }
    int OnHWndMove(int x, int y) override { return Set(Format("Move %d %d", x, y)); }
    int OnHWndSize(int type, int width, int height) override
    {
        return Set(Format("Size %d %d %d", type, width, height));
    }
    int OnHWndTimer(WPARAM timer, LPARAM lparam) override
    {
        return Set(Format("Timer %u %u", (unsigned)timer, (unsigned)lparam));
    }
    int OnHWndLButtonDown(int flags, int x, int y) override
    {
        return Set(Format("LButtonDown %d %d %d", flags, x, y));
    }
    int OnHWndLButtonUp(int flags, int x, int y) override
    {
        return Set(Format("LButtonUp %d %d %d", flags, x, y));
    }
    int OnHWndMouseMove(int flags, int x, int y) override
    {
        return Set(Format("MouseMove %d %d %d", flags, x, y));
    }
    int OnHWndNCHitTest(int x, int y) override { return Set(Format("NCHitTest %d %d", x, y)); }
    int OnHWndCommand(int code, int id, HWND control) override
    {
        return Set(Format("Command %d %d %u", code, id, (unsigned)(UINT_PTR)control));
    }
    int OnHWndKeyDown(int key, WPARAM wparam) override
    {
        return Set(Format("KeyDown %d %u", key, (unsigned)wparam));
    }
    int OnHWndKeyUp(int key, WPARAM wparam) override
    {
        return Set(Format("KeyUp %d %u", key, (unsigned)wparam));
    }
    int OnHWndChar(int key, WPARAM wparam) override
    {
        return Set(Format("Char %d %u", key, (unsigned)wparam));
    }
};

// SetUp registers the classes, clears earlier assertion boxes and pending messages, and resets the
// deletion count. TearDown destroys only the recorded windows still alive, because many tests
// destroy their own.
class WndTest : public testing::Test {
protected:
    void SetUp() override
    {
        WtRegisterClasses();
        TestBoxReset();
        WtPump();
        CountedWnd::s_deleted = 0;
    }
    void TearDown() override
    {
        for (HWND hwnd : m_windows)
            if (IsWindow(hwnd)) DestroyWindow(hwnd);
        WtPump();
        TestBoxReset();
    }

    // A window of the toolkit's class bound to `wnd`; hidden unless the
    // style says otherwise.
    HWND Make(cWnd *wnd, DWORD style = WS_POPUP, cWnd *parent = nullptr, int x = 100, int y = 100,
              int width = 60, int height = 40)
    {
        // CreateHWND answers 1 on success. The handle is recorded even when it is null; the
        // IsWindow check in TearDown skips such entries.
        EXPECT_EQ(1, wnd->CreateHWND(0, "test", style, x, y, width, height, parent, NULL, WndInstance()));
        m_windows.push_back(wnd->m_hwnd);
        return wnd->m_hwnd;
    }
    HWND MakeForeign()
    {
        HWND hwnd = WtMakeForeign();
        m_windows.push_back(hwnd);
        return hwnd;
    }

    std::vector<HWND> m_windows;
};

std::vector<HWND> Registry()
{
    // A copy of the live registry entries, so a before and after can be compared as whole vectors,
    // order included.
    return std::vector<HWND>(cWnd::m_hwndlist, cWnd::m_hwndlist + cWnd::m_hwndcount);
}

void DropQuit()
{
    MSG msg;
    // Removes every pending quit message, so a following QuitPosted sees only one posted by the
    // step under test.
    while (PeekMessageA(&msg, NULL, WM_QUIT, WM_QUIT, PM_REMOVE)) {}
}

bool QuitPosted()
{
    MSG msg;
    // Takes at most one quit message off the queue, and answers whether there was one.
    return PeekMessageA(&msg, NULL, WM_QUIT, WM_QUIT, PM_REMOVE) != 0;
}

// A handle value that no window has.
HWND Fake(int n) { return (HWND)(UINT_PTR)(0x7ff00000u + 4u * (unsigned)n); }

// --- Binding and the registry --------------------------------------------------------------------

TEST_F(WndTest, CreatedWindowIsBoundToItsObjectAndRegisteredOnce)
{
    cWnd *wnd = NEW cWnd();
    int before = cWnd::m_hwndcount;
    HWND hwnd = Make(wnd);
    ASSERT_NE(nullptr, hwnd);
    EXPECT_EQ(wnd, cWnd::GetWindow(hwnd));
    EXPECT_EQ(wnd, (cWnd *)GetWindowLongPtrA(hwnd, GWLP_USERDATA));
    EXPECT_EQ(before + 1, cWnd::m_hwndcount);
    EXPECT_EQ(before, cWnd::FindHWND(hwnd));
}

// Messages sent before WM_NCCREATE find no object and go to the default
// procedure; the object sees only what comes after its binding.
struct HookSeen {
    // The message seen by the hook, and whether GetWindow already found an object for the handle
    // at that moment.
    UINT msg;
    bool bound;
};
std::vector<HookSeen> s_hookseen;

LRESULT CALLBACK CallWndHook(int code, WPARAM wparam, LPARAM lparam)
{
    const CWPSTRUCT *cwp = (const CWPSTRUCT *)lparam;
    char name[64] = "";
    // Filters on the toolkit's class name, so the foreign and system windows of the thread add
    // nothing, and only the two messages that precede binding are kept.
    if (code == HC_ACTION && (cwp->message == WM_GETMINMAXINFO || cwp->message == WM_NCCREATE) &&
        GetClassNameA(cwp->hwnd, name, sizeof name) && strcmp(name, WND_CLASSNAME) == 0)
        s_hookseen.push_back({cwp->message, cWnd::GetWindow(cwp->hwnd) != nullptr});
    return CallNextHookEx(NULL, code, wparam, lparam);
}

TEST_F(WndTest, MessagesBeforeNcCreateFindNoObjectAndReachTheDefaultProcedure)
{
    s_hookseen.clear();
    // A call-window hook on this thread sees each sent message before the window procedure does.
    // That is how messages that never reach the object can still be observed.
    HHOOK hook = SetWindowsHookExA(WH_CALLWNDPROC, CallWndHook, NULL, GetCurrentThreadId());
    ASSERT_NE(nullptr, hook);
    RecordingWnd *wnd = NEW RecordingWnd();
    HWND hwnd = Make(wnd, WS_OVERLAPPEDWINDOW);   // an overlapped window asks for its sizes first
    UnhookWindowsHookEx(hook);
    ASSERT_NE(nullptr, hwnd);

    // The hook must have seen WM_GETMINMAXINFO first and WM_NCCREATE second, with no object bound
    // at either time.
    ASSERT_GE(s_hookseen.size(), 2u);
    EXPECT_EQ((UINT)WM_GETMINMAXINFO, s_hookseen[0].msg);
    EXPECT_FALSE(s_hookseen[0].bound) << "GetWindow of a handle before its WM_NCCREATE";
    EXPECT_EQ((UINT)WM_NCCREATE, s_hookseen[1].msg);
    EXPECT_FALSE(s_hookseen[1].bound);
    for (UINT msg : wnd->m_seen) EXPECT_NE((UINT)WM_GETMINMAXINFO, msg) << "reached the object";
    // The object's record starts with WM_NCCALCSIZE, so binding happens during WM_NCCREATE and
    // that message itself does not reach the override.
    EXPECT_EQ((UINT)WM_NCCALCSIZE, wnd->m_seen.front()) << "the first message after the binding";

    // Once bound, the same message does reach the object.
    MINMAXINFO info = {};
    // Sent again after creation, the message now arrives in m_seen, which shows that the earlier
    // absence came from the missing binding.
    SendMessageW(hwnd, WM_GETMINMAXINFO, 0, (LPARAM)&info);
    EXPECT_EQ((UINT)WM_GETMINMAXINFO, wnd->m_seen.back());
}

TEST_F(WndTest, DestroyingAWindowRemovesItsHandleAndKeepsTheOrderOfTheRest)
{
    // Two handles after the removed one, so that their order can show.
    HWND a = Make(NEW CountedWnd());
    HWND b = Make(NEW CountedWnd());
    HWND c = Make(NEW CountedWnd());
    HWND d = Make(NEW CountedWnd());
    // Four windows made in a row take four consecutive indexes, checked by the asserts, so first +
    // 1 is the index of b.
    int count = cWnd::m_hwndcount;
    int first = cWnd::FindHWND(a);
    ASSERT_EQ(first + 1, cWnd::FindHWND(b));
    ASSERT_EQ(first + 2, cWnd::FindHWND(c));
    ASSERT_EQ(first + 3, cWnd::FindHWND(d));
    std::vector<HWND> expected = Registry();
    // Removing b must close the gap. For example, with a to d at indexes 5 to 8, c and d move to 6
    // and 7 and a stays at 5.
    expected.erase(expected.begin() + first + 1);

    DestroyWindow(b);

    EXPECT_EQ(count - 1, cWnd::m_hwndcount);
    EXPECT_EQ(expected, Registry());
    EXPECT_EQ(nullptr, cWnd::GetWindow(b));
    // Destroying the window must also delete its object exactly once.
    EXPECT_EQ(1, CountedWnd::s_deleted) << "the window deletes its object";
}

TEST_F(WndTest, UnregisteredHandlesAreNotFoundAndRemovingThemChangesNothing)
{
    // A foreign window whose user data holds something else of its own.
    HWND withdata = MakeForeign();
    // A stack object whose address is put in a foreign window's user data. GetWindow must still
    // answer null, because the handle is not in the registry.
    cWnd impostor;
    SetWindowLongPtrA(withdata, GWLP_USERDATA, (LONG_PTR)&impostor);
    // An unregistered foreign window, the same with user data, a null handle and a value no window
    // has. DelHWND on each must leave the registry unchanged.
    const HWND handles[] = {MakeForeign(), withdata, NULL, Fake(1)};
    for (HWND hwnd : handles) {
        SCOPED_TRACE((UINT_PTR)hwnd);
        std::vector<HWND> before = Registry();
        EXPECT_EQ(-1, cWnd::FindHWND(hwnd));
        EXPECT_EQ(nullptr, cWnd::GetWindow(hwnd));
        cWnd::DelHWND(hwnd);
        EXPECT_EQ(before, Registry());
    }
}

// Restores the registry to what it held when made.
struct RegistryRestore {
    // Taken at construction. The destructor writes the count and entries back directly, dropping
    // the fake handles the test pushes in.
    std::vector<HWND> saved = Registry();
    ~RegistryRestore()
    {
        cWnd::m_hwndcount = (int)saved.size();
        std::copy(saved.begin(), saved.end(), cWnd::m_hwndlist);
    }
};

TEST_F(WndTest, RegistryTakesItsLastEntryAndRefusesTheNextWithAnAssertion)
{
    WtLog log;
    RegistryRestore restore;
    // Fills every free slot up to WND_MAXHWND. Each AddHWND must return the index it filled, which
    // equals the count before the call.
    for (int i = cWnd::m_hwndcount; i < WND_MAXHWND; i++) ASSERT_EQ(i, cWnd::AddHWND(Fake(i)));
    EXPECT_EQ(0, (int)TestBoxesShown().size()) << "the last entry is no failure";
    std::vector<HWND> full = Registry();

    EXPECT_EQ(-1, cWnd::AddHWND(Fake(WND_MAXHWND)));   // assertion answered "No"

    // The refusal raises exactly one assertion box with this expression. The count and contents
    // stay as they were when full.
    EXPECT_EQ(1, WtAssertBoxes("m_hwndcount<=WND_MAXHWND"));
    EXPECT_EQ(WND_MAXHWND, cWnd::m_hwndcount);
    EXPECT_EQ(full, Registry());
    EXPECT_EQ(-1, cWnd::FindHWND(Fake(WND_MAXHWND)));

    // A window made now is refused at WM_NCCREATE and leaves its object
    // with the caller.
    CountedWnd *wnd = NEW CountedWnd();
    // The registry cannot take the new handle, so creation fails at WM_NCCREATE. This is the
    // second box for the same expression.
    EXPECT_EQ(0, wnd->CreateHWND(0, "full", WS_POPUP, 0, 0, 10, 10, nullptr, NULL, WndInstance()));
    EXPECT_EQ(2, WtAssertBoxes("m_hwndcount<=WND_MAXHWND"));
    EXPECT_EQ(nullptr, wnd->m_hwnd);
    EXPECT_EQ(0, CountedWnd::s_deleted);
    EXPECT_EQ(full, Registry());
    EXPECT_TRUE(log.Has("WUI: create window failed ("));
    // The failed creation leaves ownership with the caller, so the test deletes the object itself.
    DEL(wnd);
}

TEST_F(WndTest, WindowThatFailsItsCreationLeavesItsObjectWithTheCaller)
{
    WtLog log;
    std::vector<HWND> before = Registry();
    RefusingWnd *wnd = NEW RefusingWnd();
    EXPECT_EQ(0, wnd->CreateHWND(0, "refused", WS_POPUP, 0, 0, 10, 10, nullptr, NULL, WndInstance()));
    EXPECT_EQ(0, CountedWnd::s_deleted);
    EXPECT_EQ(nullptr, wnd->m_hwnd);
    // A refused creation leaves no registry entry behind and logs the creation failure.
    EXPECT_EQ(before, Registry());
    EXPECT_TRUE(log.Has("WUI: create window failed (")) << log.text();
    DEL(wnd);
    // The deletion happens here, through the caller, and not during the failed creation.
    EXPECT_EQ(1, CountedWnd::s_deleted);
}

TEST_F(WndTest, AttachBindsAForeignWindowAndDetachLeavesTheWindowAlive)
{
    WtLog log;
    HWND foreign = MakeForeign();
    cWnd *wnd = NEW cWnd();
    // Attach binds a window made elsewhere, and registers it, in the same way as a created one.
    EXPECT_EQ(1, wnd->Attach(foreign));
    EXPECT_EQ(wnd, cWnd::GetWindow(foreign));
    EXPECT_EQ(foreign, wnd->m_hwnd);
    // An object already holding a handle refuses a second Attach with 0.
    EXPECT_EQ(0, wnd->Attach(MakeForeign())) << "already attached";

    // A second object for the same handle: an assertion, and no second entry.
    cWnd *other = NEW cWnd();
    std::vector<HWND> before = Registry();
    // The handle is registered already, so the second object gets 0 and one assertion box. The
    // first binding and the registry stay as they were.
    EXPECT_EQ(0, other->Attach(foreign));
    EXPECT_EQ(1, WtAssertBoxes("FindHWND(hwnd)==-1"));
    EXPECT_EQ(before, Registry());
    EXPECT_EQ(wnd, cWnd::GetWindow(foreign));
    EXPECT_EQ(nullptr, other->m_hwnd);

    // Detach removes the registry entry and clears the user data, but leaves the window itself
    // alive; a second Detach has nothing to do and answers 0.
    EXPECT_EQ(1, wnd->Detach());
    EXPECT_EQ(nullptr, wnd->m_hwnd);
    EXPECT_EQ(-1, cWnd::FindHWND(foreign));
    EXPECT_EQ(0, GetWindowLongPtrA(foreign, GWLP_USERDATA));
    EXPECT_TRUE(IsWindow(foreign));
    EXPECT_EQ(0, wnd->Detach()) << "nothing left to detach";
    DEL(wnd);
    DEL(other);
    // DEL on a detached object must not touch the window it once held.
    EXPECT_TRUE(IsWindow(foreign)) << "a detached object's deletion leaves the window";
}

TEST_F(WndTest, DeletingAnAttachedObjectDestroysItsWindowOnce)
{
    CountedWnd *wnd = NEW CountedWnd();
    HWND hwnd = Make(wnd);
    int count = cWnd::m_hwndcount;
    // Deleting the object destroys its window. Destruction unregisters the handle, and the object
    // is deleted once, not a second time by the destroy path.
    DEL(wnd);
    EXPECT_FALSE(IsWindow(hwnd));
    EXPECT_EQ(-1, cWnd::FindHWND(hwnd));
    EXPECT_EQ(count - 1, cWnd::m_hwndcount);
    EXPECT_EQ(1, CountedWnd::s_deleted);
}

// --- Messages ------------------------------------------------------------------------------------

struct DispatchCase {
    // A message to send, and the text HandlerWnd's handler should record for it.
    const char *name;
    UINT msg;
    WPARAM wparam;
    LPARAM lparam;
    const char *call;
};

TEST_F(WndTest, WndProcUnpacksEachMessageIntoItsHandler)
{
    // Worked unpacking: WM_KEYDOWN 0x1C1 gives key 0xC1 read as a signed byte (-63) and wparam 449
    // whole. 0xE9 gives -23 and 233. MAKEWPARAM(0x1234, 0x8765) gives code 34661 from the high
    // word and id 4660 from the low word. MAKELPARAM(-2, 300) gives x 65534, because mouse and
    // hit-test coordinates are unpacked unsigned, while WM_MOVE keeps -5 -7 signed.
    const DispatchCase cases[] = {
        {"create", WM_CREATE, 0, (LPARAM)&kCreate, "Create given"},
        {"destroy", WM_DESTROY, 0, 0, "Destroy"},
        {"move is signed", WM_MOVE, 0, MAKELPARAM(-5, -7), "Move -5 -7"},
        {"size is unsigned", WM_SIZE, SIZE_MAXIMIZED, MAKELPARAM(65535, 3), "Size 2 65535 3"},
        {"paint", WM_PAINT, 5, 0, "Paint 5"},
        {"hit test is unsigned", WM_NCHITTEST, 0, MAKELPARAM(-1, 20), "NCHitTest 65535 20"},
        {"key is a signed byte", WM_KEYDOWN, 0x1C1, 0, "KeyDown -63 449"},
        {"key up", WM_KEYUP, 0x41, 0, "KeyUp 65 65"},
        {"char", WM_CHAR, 0xE9, 0, "Char -23 233"},
        {"command", WM_COMMAND, MAKEWPARAM(0x1234, 0x8765), 0x4321, "Command 34661 4660 17185"},
        {"timer", WM_TIMER, 7, 0x99, "Timer 7 153"},
        {"mouse is unsigned", WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(-2, 300), "MouseMove 1 65534 300"},
        {"button down", WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 4), "LButtonDown 1 3 4"},
        {"button up", WM_LBUTTONUP, 0, MAKELPARAM(5, 6), "LButtonUp 0 5 6"},
    };
    HandlerWnd *wnd = NEW HandlerWnd();
    HWND hwnd = Make(wnd);
    for (const DispatchCase &c : cases) {
        SCOPED_TRACE(c.name);
        wnd->m_last.clear();
        EXPECT_EQ(kHandled, SendMessageW(hwnd, c.msg, c.wparam, c.lparam));
        EXPECT_EQ(c.call, wnd->m_last);
    }
    wnd->m_last.clear();
    // A message without a handler goes to the default procedure, which answers 0 for a private
    // WM_USER message and records nothing.
    EXPECT_EQ(0, SendMessageW(hwnd, WM_USER + 1, 1, 2)) << "other messages go to the default procedure";
    EXPECT_EQ("", wnd->m_last);
}

TEST_F(WndTest, WithoutAWindowPostingAndInvalidatingDoNothing)
{
    // An object never given a window, so m_hwnd stays null.
    cWnd wnd;
    MSG msg;
    // Clears any earlier message of this number, so the check below sees only what PostMessage
    // might have added.
    while (PeekMessageA(&msg, NULL, WM_USER + 5, WM_USER + 5, PM_REMOVE)) {}
    EXPECT_FALSE(wnd.PostMessage(WM_USER + 5, 0, 0));
    // Posting with a null handle would reach the thread's queue. The object must refuse instead of
    // posting.
    EXPECT_FALSE(PeekMessageA(&msg, NULL, WM_USER + 5, WM_USER + 5, PM_REMOVE)) << "posted to the thread";
    RECT rect = {0, 0, 10, 10};
    EXPECT_FALSE(wnd.InvalidateRect(&rect, 0));
}

struct HitCase {
    int x, y;
    LRESULT hit;
};

TEST_F(WndTest, DefaultHitTestHandsTheScreenPointToTheDefaultProcedure)
{
    // Covers screen pixels 100 to 149 across and 100 to 139 down, so (149, 139) is the last pixel
    // inside and (150, 120) the first outside on the right.
    HWND hwnd = Make(NEW cWnd(), WS_POPUP, nullptr, 100, 100, 50, 40);
    WtShow(hwnd);
    const HitCase cases[] = {{120, 120, HTCLIENT}, {100, 100, HTCLIENT}, {149, 139, HTCLIENT},
                             {150, 120, HTNOWHERE}, {10, 10, HTNOWHERE}};
    for (const HitCase &c : cases) {
        SCOPED_TRACE(Format("%d,%d", c.x, c.y));
        // WM_NCHITTEST carries screen coordinates, which the default handler must pass on
        // unchanged for these answers to come out.
        EXPECT_EQ(c.hit, SendMessageW(hwnd, WM_NCHITTEST, 0, MAKELPARAM(c.x, c.y)));
    }
}

TEST_F(WndTest, DefaultPaintFillsTheWindowWithTheWindowColour)
{
    HWND hwnd = Make(NEW cWnd(), WS_POPUP, nullptr, 100, 100, 50, 40);
    WtShow(hwnd);
    WtPump();
    HDC black = GetDC(hwnd);
    RECT all = {0, 0, 50, 40};
    // Paints the client black directly, so the colour read later can only come from the window's
    // own paint.
    FillRect(black, &all, (HBRUSH)GetStockObject(BLACK_BRUSH));
    ReleaseDC(hwnd, black);
    // FALSE asks for no background erase, leaving the fill to WM_PAINT. UpdateWindow then sends
    // that paint at once.
    InvalidateRect(hwnd, NULL, FALSE);
    UpdateWindow(hwnd);
    // No update region is left, so the handler validated the window as BeginPaint and EndPaint do.
    EXPECT_FALSE(GetUpdateRect(hwnd, NULL, FALSE)) << "the paint validated the window";
    HDC dc = GetDC(hwnd);
    COLORREF pixel = GetPixel(dc, 10, 10);
    ReleaseDC(hwnd, dc);
    EXPECT_EQ(GetSysColor(COLOR_WINDOW), pixel);
}

struct QuitCase {
    const char *what;
    bool destroychild;
    bool quits;
};

TEST_F(WndTest, OnlyDestroyingATopLevelWindowPostsTheQuitMessage)
{
    // Destroying only the child must post nothing. Destroying the top-level window must post the
    // quit message.
    const QuitCase cases[] = {{"child", true, false}, {"top-level", false, true}};
    for (const QuitCase &c : cases) {
        SCOPED_TRACE(c.what);
        cWnd *top = NEW cWnd();
        cWnd *child = NEW cWnd();
        HWND tophwnd = Make(top);
        HWND childhwnd = Make(child, WS_CHILD, top, 0, 0, 10, 10);
        DropQuit();
        DestroyWindow(c.destroychild ? childhwnd : tophwnd);
        EXPECT_EQ(c.quits, QuitPosted());
        // Cleans up the top-level window in the child case. Any quit message this posts is dropped
        // next, before the following case.
        DestroyWindow(tophwnd);
        DropQuit();
    }
}

// The message loop ends with the last window of the toolkit on the screen:
// a second visible top-level window keeps it going, a hidden one does not
// (nobody could close it), and a child never ends it.
TEST_F(WndTest, TheQuitMessageComesWithTheLastToolkitWindowOnTheScreen)
{
    const struct {
        const char *what;
        // Style of a second toolkit window, or 0 for no second window.
        DWORD otherstyle;   // 0: no other window
        bool quits;
    } cases[] = {
        {"the only window", 0, true},
        {"another one shown", WS_POPUP | WS_VISIBLE, false},
        {"another one hidden", WS_POPUP, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        HWND hwnd = Make(NEW cWnd(), WS_POPUP | WS_VISIBLE);
        HWND other = c.otherstyle ? Make(NEW cWnd(), c.otherstyle) : NULL;
        // The expected count is 1 only when the other window is visible, even though hwnd is
        // visible too. So the count covers shown toolkit windows other than the one named.
        EXPECT_EQ(c.otherstyle & WS_VISIBLE ? 1 : 0, WndShownCount(hwnd));
        DropQuit();
        DestroyWindow(hwnd);
        EXPECT_EQ(c.quits, QuitPosted());
        // The other window is destroyed outside the measured step, and its quit message is dropped
        // below.
        if (other) DestroyWindow(other);
        DropQuit();
    }
}

TEST_F(WndTest, DestroyAllClosesEveryToolkitWindowAndLeavesNoQuitMessage)
{
    // One shown top-level window, one hidden one, and a child of the shown one. That makes three
    // toolkit objects, next to one foreign window.
    HWND shown = Make(NEW CountedWnd(), WS_POPUP | WS_VISIBLE);
    Make(NEW CountedWnd(), WS_POPUP);
    Make(NEW CountedWnd(), WS_CHILD, cWnd::GetWindow(shown), 0, 0, 10, 10);
    HWND foreign = MakeForeign();
    int before = cWnd::m_hwndcount;
    ASSERT_GE(before, 3);
    // Answers the number of windows it closed, equal to the registry count before the call. The
    // registry must end empty.
    EXPECT_EQ(before, WndDestroyAll());
    EXPECT_EQ(0, cWnd::m_hwndcount);
    EXPECT_EQ(3, CountedWnd::s_deleted);
    // Closing everything must not leave a quit message for the loop to find.
    EXPECT_FALSE(QuitPosted());
    EXPECT_TRUE(IsWindow(foreign)) << "a window that is not the toolkit's is not its to close";
    // A second call finds nothing and answers 0.
    EXPECT_EQ(0, WndDestroyAll());
}

// An exception in a handler must not cross the system's frames: the window
// procedure stops it after the guard chain is logged, ends the message loop,
// and the loop throws it on.
struct ThrowingWnd : cWnd {
    int OnHWndTimer(WPARAM timer, LPARAM lparam) override
    {
        // The guard macros record the handler's name, which appears first in the chain logged once
        // GuardThrow throws.
        GUARD_ENTER("ThrowingWnd::OnHWndTimer")
        GuardThrow();
        GUARD_LEAVE
    }
};

TEST_F(WndTest, ExceptionInAHandlerStopsAtTheWindowProcedureAndIsThrownOnByTheLoop)
{
    WtLog log;
    HWND hwnd = Make(NEW ThrowingWnd());
    DropQuit();
    // Debugging is on only while the message is handled. The logged chain runs from the handler
    // out through WndProc to GlobalWndProc.
    g_debugon = 1;
    LRESULT result = SendMessageW(hwnd, WM_TIMER, 1, 0);
    g_debugon = 0;
    // The procedure stops the exception and answers 0 instead of letting it pass through
    // SendMessageW.
    EXPECT_EQ(0, result);
    EXPECT_TRUE(log.Has("ThrowingWnd::OnHWndTimer < cWnd::WndProc < cWnd::GlobalWndProc < ")) << log.text();
    EXPECT_TRUE(QuitPosted());
    // The stopped exception is thrown on by WndThrowPending, and only by its first call.
    EXPECT_THROW(WndThrowPending(), cDebugGuardCatchDummy);
    EXPECT_NO_THROW(WndThrowPending()) << "thrown on once only";
    // Releases the guard state left by the throw, so later tests start without it.
    GuardFree();
}

// --- Regions -------------------------------------------------------------------------------------

const COLORREF kKey = RGB(255, 0, 255);
// Any colour other than the key counts as ink for the region.
const COLORREF kInk = RGB(10, 20, 30);

HBITMAP MakeRow(const std::vector<COLORREF> &pixels)
{
    HDC screen = GetDC(NULL);
    // A one-row bitmap compatible with the screen, set pixel by pixel. The caller owns and deletes
    // it.
    HBITMAP bitmap = CreateCompatibleBitmap(screen, (int)pixels.size(), 1);
    ReleaseDC(NULL, screen);
    HDC dc = CreateCompatibleDC(NULL);
    HGDIOBJ old = SelectObject(dc, bitmap);
    for (size_t x = 0; x < pixels.size(); x++) SetPixel(dc, (int)x, 0, pixels[x]);
    SelectObject(dc, old);
    DeleteDC(dc);
    return bitmap;
}

// Which of the first pixels of row 0 the window's region holds; empty when
// the window has no region.
std::vector<bool> RegionRow(HWND hwnd, int width)
{
    // Checks only row 0, enough for the one-row bitmaps of MakeRow.
    std::vector<bool> row;
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    if (GetWindowRgn(hwnd, region) != ERROR)
        for (int x = 0; x < width; x++) row.push_back(PtInRegion(region, x, 0) != 0);
    DeleteObject(region);
    return row;
}

// The window's region lies inside (0, 0, width, height).
bool RegionWithin(HWND hwnd, int width, int height)
{
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    RECT box = {};
    // No region at all counts as not within, while an empty region counts as within.
    bool within = GetWindowRgn(hwnd, region) != ERROR && GetRgnBox(region, &box) != ERROR;
    if (within && !IsRectEmpty(&box))
        within = box.left >= 0 && box.top >= 0 && box.right <= width && box.bottom <= height;
    DeleteObject(region);
    return within;
}

struct RgnCase {
    const char *name;
    std::vector<COLORREF> pixels;
    std::vector<bool> inside;
};

TEST_F(WndTest, BitmapRegionHoldsExactlyThePixelsThatDifferFromTheKey)
{
    // kKey ^ 0x000100 differs from the key by one in green, so the comparison must be exact, with
    // no tolerance.
    const RgnCase cases[] = {
        {"key in the middle", {kInk, kKey, kInk}, {true, false, true}},
        {"key at both ends", {kKey, kInk, kKey}, {false, true, false}},
        {"no key", {kInk, kInk, kInk}, {true, true, true}},
        {"only key", {kKey, kKey, kKey}, {false, false, false}},
        {"one bit off the key", {kKey, kKey ^ 0x000100, kKey}, {false, true, false}},
    };
    HWND hwnd = Make(NEW cWnd(), WS_POPUP, nullptr, 100, 100, 20, 10);
    cWnd *wnd = cWnd::GetWindow(hwnd);
    for (const RgnCase &c : cases) {
        SCOPED_TRACE(c.name);
        HBITMAP bitmap = MakeRow(c.pixels);
        EXPECT_EQ(1, wnd->SetBitmapRgn(bitmap, kKey));
        std::vector<bool> expected = c.inside;
        // The region must end at the bitmap's width, so x 3 is outside even for a 20-wide window.
        expected.push_back(false);   // nothing beyond the bitmap
        EXPECT_EQ(expected, RegionRow(hwnd, 4));
        // The whole region lies inside 3 by 1, so nothing appears below or right of the bitmap
        // either.
        EXPECT_TRUE(RegionWithin(hwnd, 3, 1));

        // The bitmap stays the caller's, and is selected nowhere.
        EXPECT_EQ(OBJ_BITMAP, (int)GetObjectType(bitmap));
        HDC dc = CreateCompatibleDC(NULL);
        HGDIOBJ old = SelectObject(dc, bitmap);
        EXPECT_NE(nullptr, old);
        SelectObject(dc, old);
        DeleteDC(dc);
        DeleteObject(bitmap);
    }
}

TEST_F(WndTest, NullBitmapRemovesTheRegion)
{
    HWND hwnd = Make(NEW cWnd(), WS_POPUP, nullptr, 100, 100, 20, 10);
    cWnd *wnd = cWnd::GetWindow(hwnd);
    HBITMAP bitmap = MakeRow({kInk, kKey, kInk});
    ASSERT_EQ(1, wnd->SetBitmapRgn(bitmap, kKey));
    // A row of 3 values shows the region exists before the removal is tried.
    ASSERT_EQ(3u, RegionRow(hwnd, 3).size());
    DeleteObject(bitmap);

    EXPECT_EQ(1, wnd->SetBitmapRgn(NULL, kKey));
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    // GetWindowRgn answers ERROR when the window has no region, so the null bitmap removed it.
    EXPECT_EQ(ERROR, GetWindowRgn(hwnd, region));
    DeleteObject(region);
}

// A mask as the bitmap loader makes them (a bitmap compatible with the
// screen): ink where `ink` holds, the key elsewhere.
HBITMAP MakeMask(int width, int height, const std::function<bool(int, int)> &ink)
{
    std::vector<DWORD> pixels((size_t)width * height);
    // 32-bit DIB words hold red in bits 16 to 23, green in 8 to 15 and blue in 0 to 7, which is
    // the reverse of a COLORREF.
    const DWORD inkdib = GetRValue(kInk) << 16 | GetGValue(kInk) << 8 | GetBValue(kInk);
    const DWORD keydib = GetRValue(kKey) << 16 | GetGValue(kKey) << 8 | GetBValue(kKey);
    for (int y = 0; y < height; y++)
        for (int x = 0; x < width; x++) pixels[(size_t)y * width + x] = ink(x, y) ? inkdib : keydib;
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    // A negative height makes the rows top-down, so row y of the vector is row y of the bitmap.
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    HDC screen = GetDC(NULL);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
    // SetDIBits answers the number of rows copied, so anything less than height means a failed
    // copy.
    EXPECT_EQ(height, SetDIBits(screen, bitmap, 0, height, pixels.data(), &info, DIB_RGB_COLORS));
    ReleaseDC(NULL, screen);
    return bitmap;
}

// The size used both for the masks and for the windows that take them.
const int kPage = 400;   // the pages' size

struct MaskCase {
    const char *name;
    std::function<bool(int, int)> ink;
};

// Centre (200, 200), radius 199, with a strict test, so the disc stays inside the 400 by 400 page.
// Every row has a different span, so no two rows are alike.
bool Disc(int x, int y) { return (x - 200) * (x - 200) + (y - 200) * (y - 200) < 199 * 199; }

// Masks of the page's size with fine detail become their regions whole.
TEST_F(WndTest, ADetailedMaskOfThePagesSizeBecomesItsRegion)
{
    const MaskCase cases[] = {
        {"a checkerboard of 8-pixel squares", [](int x, int y) { return (x / 8 + y / 8) % 2 == 0; }},
        {"a disc, every row a step", Disc},
        {"one-pixel stripes", [](int x, int y) { return x % 2 == 0; }},
        {"a one-pixel frame and diagonal", [](int x, int y) { return x == 0 || y == 0 || x == 399 || y == 399 || x == y; }},
        {"a checkerboard of 2-pixel squares in a corner",
         [](int x, int y) { return x < 96 && y < 96 && (x / 2 + y / 2) % 2 == 0; }},
    };
    HWND hwnd = Make(NEW cWnd(), WS_POPUP, nullptr, 0, 0, kPage, kPage);
    cWnd *wnd = cWnd::GetWindow(hwnd);
    for (const MaskCase &c : cases) {
        SCOPED_TRACE(c.name);
        WtLog log;
        HBITMAP bitmap = MakeMask(kPage, kPage, c.ink);
        EXPECT_EQ(1, wnd->SetBitmapRgn(bitmap, kKey));
        DeleteObject(bitmap);
        // Every page pixel must match the mask exactly, with no log output, which would signal a
        // refusal.
        EXPECT_EQ(0, RegionMismatches(hwnd, kPage, kPage, c.ink));
        EXPECT_TRUE(RegionWithin(hwnd, kPage, kPage));
        EXPECT_EQ("", log.text());
    }
}

// A mask too detailed or too large for a window's outline is refused with a
// line that says why, and the window keeps the outline it had.
TEST_F(WndTest, AMaskTooDetailedOrTooLargeIsRefusedAndTheOutlineStays)
{
    const struct {
        const char *name;
        int width, height;
        std::function<bool(int, int)> ink;
        const char *line;
    } cases[] = {
        {"a checkerboard of single pixels", kPage, kPage, [](int x, int y) { return (x + y) % 2 == 0; },
         "WUI: window outline 400x400 refused: it takes more than "},
        {"a bitmap past the largest outline", 2049, 2048, [](int, int) { return true; },
         "WUI: window outline 2049x2048 refused: more than "},
    };
    HWND hwnd = Make(NEW cWnd(), WS_POPUP, nullptr, 0, 0, kPage, kPage);
    cWnd *wnd = cWnd::GetWindow(hwnd);
    // A disc outline is set first, so that each refusal can be checked for leaving it in place.
    HBITMAP disc = MakeMask(kPage, kPage, Disc);
    ASSERT_EQ(1, wnd->SetBitmapRgn(disc, kKey));
    DeleteObject(disc);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        WtLog log;
        HBITMAP bitmap = MakeMask(c.width, c.height, c.ink);
        // 0 means refused. The reason is logged in the line each case names.
        EXPECT_EQ(0, wnd->SetBitmapRgn(bitmap, kKey));
        DeleteObject(bitmap);
        EXPECT_TRUE(log.Has(c.line)) << log.text();
        // The refused mask must not replace or clear the disc outline set before.
        EXPECT_EQ(0, RegionMismatches(hwnd, kPage, kPage, Disc)) << "the outline before stays";
    }
}

// --- The window class ----------------------------------------------------------------------------

TEST_F(WndTest, RegisteredClassCarriesTheGlobalProcedureAndTheGivenValues)
{
    HCURSOR cursor = LoadCursor(NULL, IDC_CROSS);
    // A separate class name, so the toolkit's own class is left alone. It is unregistered at the
    // end, so a rerun can register it again.
    ATOM atom = WndRegisterClass("HWNDCLASS_CWND_TEST", CS_DBLCLKS, WndInstance(), NULL, cursor,
                                 (HBRUSH)GetStockObject(BLACK_BRUSH));
    ASSERT_NE(0, atom);
    // The class is a Unicode one: asked in the ANSI form, the system would
    // hand back a translating procedure instead of the class's own.
    WNDCLASSEXW info = {};
    info.cbSize = sizeof info;
    ASSERT_TRUE(GetClassInfoExW(WndInstance(), L"HWNDCLASS_CWND_TEST", &info));
    // Asked in the wide form, the class's procedure comes back as GlobalWndProc itself.
    EXPECT_EQ((WNDPROC)cWnd::GlobalWndProc, info.lpfnWndProc);
    EXPECT_EQ((UINT)CS_DBLCLKS, info.style);
    EXPECT_EQ(cursor, info.hCursor);
    EXPECT_EQ(0, info.cbClsExtra);
    EXPECT_EQ(0, info.cbWndExtra);
    // The class has no menu and no extra bytes. The style and cursor are exactly those passed.
    EXPECT_EQ(nullptr, info.lpszMenuName);
    UnregisterClassA("HWNDCLASS_CWND_TEST", WndInstance());
}

TEST_F(WndTest, RegisteringWithoutANameIsAnAssertion)
{
    WtLog log;
    // A null class name answers 0 and raises exactly one assertion box, naming the expression.
    EXPECT_EQ(0, WndRegisterClass(NULL, 0, WndInstance(), NULL, NULL, NULL));
    EXPECT_EQ(1, WtAssertBoxes("classname!=NULL"));
}

} // namespace
