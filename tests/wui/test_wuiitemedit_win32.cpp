// The edit item: its control over the item's rectangle, the text before and
// after Build, typed text read back whatever the id but the command's, a
// command that is only ever the script's, mouse input that goes to the
// control, and the control's end with the item or the dialog.
#include "WndTestSupport.h"
#include <string>
#include <vector>

namespace {

std::vector<std::string> s_cmds;
void RecordCmd(const char *text) { s_cmds.push_back(text); }

// A dialog that is not activated by a click: under Wine without a window
// manager, an activated window takes seconds to destroy (see WtShow).
struct QuietDlg : cWndDlg {
    LRESULT WndProc(UINT msg, WPARAM wparam, LPARAM lparam) override
    {
        if (msg == WM_MOUSEACTIVATE) return MA_NOACTIVATE;
        return cWndDlg::WndProc(msg, wparam, lparam);
    }
};

// The edit control's procedure, replaced to see its mouse messages without
// letting a click activate the dialog.
WNDPROC s_editproc;
std::vector<UINT> s_editmouse;

LRESULT CALLBACK EditSpy(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam)
{
    if (msg == WM_MOUSEACTIVATE) return MA_NOACTIVATE;
    if (msg == WM_LBUTTONDOWN || msg == WM_LBUTTONUP) s_editmouse.push_back(msg);
    return CallWindowProcA(s_editproc, hwnd, msg, wparam, lparam);
}

const int kLeft = 200, kTop = 150, kWidth = 320, kHeight = 240;

class EditTest : public testing::Test {
protected:
    void SetUp() override
    {
        WtRegisterClasses();
        TestBoxReset();
        WtPump();
        s_cmds.clear();
        s_editmouse.clear();
        g_dlgcmd = RecordCmd;
        m_dlg = NEW QuietDlg();
        ASSERT_EQ(1, m_dlg->CreateDlg("edit", WS_POPUP, kLeft, kTop, kWidth, kHeight, nullptr));
        m_hwnd = m_dlg->m_hwnd;
        WtShow(m_hwnd);
        WtPump();
    }
    void TearDown() override
    {
        if (IsWindow(m_hwnd)) DestroyWindow(m_hwnd);
        WtPump();
        g_dlgcmd = NULL;
        TestBoxReset();
    }

    // An edit item made by its class name, as scripts make it.
    cWUIItemEdit *AddEdit(int l, int t, int r, int b)
    {
        cClass *object = CreateClass("cWUIItemEdit");
        EXPECT_NE(nullptr, object);
        if (!object) return nullptr;
        cWUIItemEdit *edit = static_cast<cWUIItemEdit *>(object);
        edit->SetRect(IIRECT, l, t, r, b);
        EXPECT_LE(0, m_dlg->AddItem(edit));
        return edit;
    }

    cWndDlg *m_dlg = nullptr;
    HWND m_hwnd = NULL;
};

std::string ControlText(HWND hwnd)
{
    char text[256] = "";
    GetWindowTextA(hwnd, text, sizeof text);
    return text;
}

TEST_F(EditTest, TextSetBeforeBuildIsLost)
{
    cWUIItemEdit *edit = AddEdit(10, 10, 200, 40);
    edit->SetText(IITEXT, "abc");
    EXPECT_EQ(nullptr, edit->GetText(IITEXT)) << "nothing to read before the control exists";
    EXPECT_EQ(nullptr, edit->cWUIItem::GetText(IITEXT));
    ASSERT_EQ(1, edit->Build());
    const char *text = edit->GetText(IITEXT);
    ASSERT_NE(nullptr, text);
    EXPECT_STREQ("", text);
}

TEST_F(EditTest, BuildPlacesAShownChildEditOverTheItemsRectangle)
{
    cWUIItemEdit *edit = AddEdit(10, 20, 210, 44);
    ASSERT_EQ(1, edit->Build());
    HWND control = edit->m_edit;
    ASSERT_TRUE(IsWindow(control));
    EXPECT_EQ(m_hwnd, GetParent(control));
    char classname[16] = "";
    GetClassNameA(control, classname, sizeof classname);
    EXPECT_STREQ("EDIT", CharUpperA(classname));
    LONG style = GetWindowLongA(control, GWL_STYLE);
    EXPECT_TRUE(style & WS_CHILD);
    EXPECT_TRUE(style & WS_VISIBLE);
    EXPECT_FALSE(style & WS_BORDER);
    RECT rect;
    GetWindowRect(control, &rect);
    MapWindowPoints(NULL, m_hwnd, (POINT *)&rect, 2);
    EXPECT_EQ(10, rect.left);
    EXPECT_EQ(20, rect.top);
    EXPECT_EQ(210, rect.right);
    EXPECT_EQ(44, rect.bottom);
    EXPECT_EQ("", ControlText(control));
}

TEST_F(EditTest, TypedTextIsReadBackWhateverTheIdButTheCommands)
{
    cWUIItemEdit *edit = AddEdit(10, 10, 200, 40);
    ASSERT_EQ(1, edit->Build());
    for (char c : std::string("xyz")) SendMessageA(edit->m_edit, WM_CHAR, (WPARAM)c, 1);
    ASSERT_EQ("xyz", ControlText(edit->m_edit)) << "the control took the characters";
    EXPECT_EQ(nullptr, edit->GetText(IIBUTCMDTEXT)) << "typed text is no command";
    const int ids[] = {IITEXT, IICOLOR, 0, IIMAX - 1};
    for (int id : ids) {
        SCOPED_TRACE(id);
        const char *text = edit->GetText(id);
        ASSERT_NE(nullptr, text);
        EXPECT_STREQ("xyz", text);
        EXPECT_STREQ("xyz", edit->cWUIItem::GetText(IITEXT)) << "kept as the item's text";
    }
    SetWindowTextA(edit->m_edit, "changed");
    EXPECT_STREQ("changed", edit->GetText(IITEXT));
}

struct EditKeyCase {
    const char *name;
    WPARAM key;
    std::string text;                 // the control's text after the key and its character
    std::vector<std::string> cmds;    // what the dialog ran
    int focus;                        // the dialog's focus afterwards
};

// The control keeps its keys, but hands Tab, Esc and Enter to the dialog:
// the focus moves on, the cancel and the default button run.
TEST_F(EditTest, TheControlKeepsItsKeysButTabEscAndEnterGoToTheDialog)
{
    const EditKeyCase cases[] = {
        {"a letter", 'A', "a", {}, 0},
        {"Space", VK_SPACE, " ", {}, 0},
        {"Tab", VK_TAB, "", {}, 1},
        {"Esc", VK_ESCAPE, "", {"Cancel();"}, 0},
        {"Enter", VK_RETURN, "", {"Default();"}, 0},
    };
    for (const EditKeyCase &c : cases) {
        SCOPED_TRACE(c.name);
        m_dlg->PageClear();
        s_cmds.clear();
        cWUIItemEdit *edit = AddEdit(10, 10, 200, 40);
        edit->SetInt(IIINTERACTIVE, 1);
        ASSERT_EQ(1, edit->Build());
        const char *const commands[] = {"Default();", "Cancel();"};
        for (int i = 0; i < 2; i++) {
            cWUIItem *button = NEW cWUIItem();
            button->SetInt(IITYPE, IITYPE_BUTTON);
            button->SetInt(IIINTERACTIVE, 1);
            button->SetInt(i == 0 ? IIDEFAULT : IICANCEL, 1);
            button->SetRect(IIRECT, 10, 60 + 40 * i, 100, 90 + 40 * i);
            button->SetText(IIBUTCMDTEXT, commands[i]);
            m_dlg->AddItem(button);
        }
        m_dlg->FocusSet(0);
        WPARAM character = c.key == 'A' ? 'a' : c.key;
        SendMessageA(edit->m_edit, WM_KEYDOWN, c.key, 1);
        SendMessageA(edit->m_edit, WM_CHAR, character, 1);
        SendMessageA(edit->m_edit, WM_KEYUP, c.key, (LPARAM)0xC0000001);
        EXPECT_EQ(c.text, ControlText(edit->m_edit));
        EXPECT_EQ(c.cmds, s_cmds);
        EXPECT_EQ(c.focus, m_dlg->FocusItem());
    }
}

TEST_F(EditTest, TextSetAfterBuildReachesTheControlWhateverTheIdButTheCommands)
{
    cWUIItemEdit *edit = AddEdit(10, 10, 200, 40);
    ASSERT_EQ(1, edit->Build());
    const int ids[] = {IITEXT, IICOLOR};
    for (int id : ids) {
        SCOPED_TRACE(id);
        std::string text = "text " + std::to_string(id);
        edit->SetText(id, text.c_str());
        EXPECT_EQ(text, ControlText(edit->m_edit));
        EXPECT_STREQ(text.c_str(), edit->cWUIItem::GetText(IITEXT));
        EXPECT_EQ(nullptr, edit->cWUIItem::GetText(IIBUTCMDTEXT)) << "only the item's text";
    }
    edit->SetText(IITEXT, nullptr);
    EXPECT_EQ("", ControlText(edit->m_edit));
    EXPECT_EQ(nullptr, edit->cWUIItem::GetText(IITEXT));

    // A number given for the text ("ItemSet" with an int) shows as its digits.
    edit->SetInt(IITEXT, 42);
    EXPECT_EQ("42", ControlText(edit->m_edit));
    EXPECT_STREQ("42", edit->GetText(IITEXT));
}

// An edit item made a default button: Enter in its control, a key press or
// a click on the item run the command the script set, never what was typed
// into it; without a command set, nothing runs.
TEST_F(EditTest, AnEditItemMadeAButtonRunsOnlyTheCommandTheScriptSet)
{
    const struct {
        const char *name;
        const char *command;   // set before Build, or null
        std::vector<std::string> cmds;
    } cases[] = {
        {"with a command", "Script();", {"Script();"}},
        {"without one", nullptr, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        m_dlg->PageClear();
        cWUIItemEdit *edit = AddEdit(10, 10, 200, 40);
        edit->SetInt(IITYPE, IITYPE_BUTTON);
        edit->SetInt(IIINTERACTIVE, 1);
        edit->SetInt(IIDEFAULT, 1);
        edit->SetText(IIBUTCMDTEXT, c.command);
        ASSERT_EQ(1, edit->Build());
        SetWindowTextA(edit->m_edit, "Typed();");
        EXPECT_STREQ(c.command, edit->GetText(IIBUTCMDTEXT));
        EXPECT_STREQ("Typed();", edit->GetText(IITEXT));

        s_cmds.clear();
        m_dlg->FocusSet(0);
        SendMessageA(edit->m_edit, WM_KEYDOWN, VK_RETURN, 1);
        SendMessageA(edit->m_edit, WM_KEYUP, VK_RETURN, (LPARAM)0xC0000001);
        EXPECT_EQ(c.cmds, s_cmds) << "Enter in the control";

        EXPECT_EQ(nullptr, edit->Notify(WUIEV_PRESS, 20, 20));
        m_dlg->m_capture = 0;
        const char *released = edit->Notify(WUIEV_RELEASE, 20, 20);
        m_dlg->m_capture = -1;
        EXPECT_EQ(c.command ? std::string(c.command) : std::string(), released ? std::string(released) : "")
            << "a release of the item";
        EXPECT_EQ("Typed();", ControlText(edit->m_edit)) << "the command is not the control's";
    }
}

// A click made of input events at a point of the dialog's client area.
void ClickAt(HWND dialog, int x, int y)
{
    POINT p = {x, y};
    ClientToScreen(dialog, &p);
    INPUT inputs[3] = {};
    const DWORD flags[3] = {MOUSEEVENTF_MOVE, MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP};
    for (int i = 0; i < 3; i++) {
        inputs[i].type = INPUT_MOUSE;
        inputs[i].mi.dx = MulDiv(p.x, 65536, GetSystemMetrics(SM_CXSCREEN));
        inputs[i].mi.dy = MulDiv(p.y, 65536, GetSystemMetrics(SM_CYSCREEN));
        inputs[i].mi.dwFlags = flags[i] | MOUSEEVENTF_ABSOLUTE;
    }
    SendInput(3, inputs, sizeof inputs[0]);
}

struct ClickCase {
    const char *name;
    POINT point;
    std::vector<UINT> editmouse;
    std::vector<std::string> cmds;
};

TEST_F(EditTest, MouseOverTheControlGoesToTheControlNotToTheDialog)
{
    // An interactive button under the edit and beside it.
    cWUIItem *button = NEW cWUIItem();
    button->SetInt(IITYPE, IITYPE_BUTTON);
    button->SetInt(IIINTERACTIVE, 1);
    button->SetRect(IIRECT, 10, 10, 300, 100);
    button->SetText(IIBUTCMDTEXT, "Click();");
    m_dlg->AddItem(button);
    cWUIItemEdit *edit = AddEdit(10, 10, 200, 40);
    ASSERT_EQ(1, edit->Build());
    s_editproc = (WNDPROC)SetWindowLongPtrA(edit->m_edit, GWLP_WNDPROC, (LONG_PTR)EditSpy);

    const ClickCase cases[] = {
        {"on the control", {50, 25}, {WM_LBUTTONDOWN, WM_LBUTTONUP}, {}},
        {"on the button beside it", {250, 70}, {}, {"Click();"}},
    };
    for (const ClickCase &c : cases) {
        SCOPED_TRACE(c.name);
        s_editmouse.clear();
        s_cmds.clear();
        POINT screen = c.point;
        ClientToScreen(m_hwnd, &screen);
        EXPECT_EQ(c.editmouse.empty() ? m_hwnd : edit->m_edit, WindowFromPoint(screen));

        ClickAt(m_hwnd, c.point.x, c.point.y);
        bool arrived = WtPumpUntil([&] {
            return s_editmouse.size() == c.editmouse.size() && s_cmds.size() == c.cmds.size();
        });
        EXPECT_TRUE(arrived) << "the click was not delivered";
        EXPECT_EQ(c.editmouse, s_editmouse);
        EXPECT_EQ(c.cmds, s_cmds);
        EXPECT_EQ(0, button->GetInt(IIBUTPRESSED));
        EXPECT_NE(WNDDLG_DRAG, m_dlg->m_capture) << "a click on the control is no drag";

        // Leave the button before the next click.
        m_dlg->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(310, 230));
    }
    SetWindowLongPtrA(edit->m_edit, GWLP_WNDPROC, (LONG_PTR)s_editproc);
}

TEST_F(EditTest, TheControlEndsWithItsItemAndWithTheDialog)
{
    cWUIItemEdit *edit = AddEdit(10, 10, 200, 40);
    ASSERT_EQ(1, edit->Build());
    HWND first = edit->m_edit;
    m_dlg->PageClear();
    EXPECT_FALSE(IsWindow(first)) << "deleted with its page";

    edit = AddEdit(10, 10, 200, 40);
    ASSERT_EQ(1, edit->Build());
    HWND second = edit->m_edit;
    DestroyWindow(m_hwnd);
    EXPECT_FALSE(IsWindow(second)) << "gone with the dialog's window";
}

TEST_F(EditTest, ASecondBuildReplacesTheFirstControl)
{
    cWUIItemEdit *edit = AddEdit(10, 10, 200, 40);
    ASSERT_EQ(1, edit->Build());
    HWND first = edit->m_edit;
    ASSERT_EQ(1, edit->Build());
    EXPECT_NE(first, edit->m_edit);
    EXPECT_FALSE(IsWindow(first));
    EXPECT_TRUE(IsWindow(edit->m_edit));
}

TEST_F(EditTest, WithoutADialogThereIsNoControlAndNoText)
{
    cWUIItemEdit *edit = NEW cWUIItemEdit();
    EXPECT_EQ(0, edit->Build());
    EXPECT_EQ(nullptr, edit->m_edit);
    edit->SetText(IITEXT, "abc");
    EXPECT_EQ(nullptr, edit->GetText(IITEXT));
    DEL(edit);
}

} // namespace
