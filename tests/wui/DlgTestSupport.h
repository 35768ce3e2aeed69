// The fixture of the dialog tests: a shown dialog window with the cursors
// of a registry, buttons added by rectangle, mouse messages sent with the
// cursor placed where they say, and the commands the dialog ran (s_cmds),
// with what a command does meanwhile (s_oncmd). Each test program includes
// it once.
#pragma once

#include "WndTestSupport.h"
#include <functional>
#include <string>
#include <vector>
#include "Wui/WUIResource.h"

namespace {

// The commands the dialog ran, and what a command does meanwhile.
std::vector<std::string> s_cmds;
std::function<void()> s_oncmd;

void RecordCmd(const char *text)
{
    s_cmds.push_back(text);
    if (s_oncmd) s_oncmd();
}

// The cursors of the dialogs, one distinct system cursor per index.
const LPCSTR kCursorIds[WUI_CURSORS] = {IDC_CROSS, IDC_SIZEALL, IDC_HAND, IDC_WAIT};

HCURSOR Cursor(int index) { return LoadCursor(NULL, kCursorIds[index]); }

// An item that draws a filled rectangle and records its draws.
struct DrawnItem : cWUIItem {
    static std::vector<std::pair<int, HDC>> s_draws;   // item id, g_drawdc
    static int s_deleted;
    COLORREF m_color;
    explicit DrawnItem(COLORREF color) : m_color(color) {}
    ~DrawnItem() override { s_deleted++; }
    void Draw() override
    {
        s_draws.push_back({m_id, g_drawdc});
        RECT r = GetRect(IIRECT);
        HBRUSH brush = CreateSolidBrush(m_color);
        FillRect(g_drawdc, &r, brush);
        DeleteObject(brush);
    }
};
std::vector<std::pair<int, HDC>> DrawnItem::s_draws;
int DrawnItem::s_deleted = 0;

const int kLeft = 200, kTop = 150, kWidth = 320, kHeight = 240;
const char *const kClick = "Click();";

class DlgTest : public testing::Test {
protected:
    void SetUp() override
    {
        WtRegisterClasses();
        TestBoxReset();
        WtPump();
        s_cmds.clear();
        s_oncmd = nullptr;
        g_dlgcmd = RecordCmd;
        DrawnItem::s_draws.clear();
        DrawnItem::s_deleted = 0;
        InstallCursors();
        m_dlg = DlgNew();
        ASSERT_NE(nullptr, m_dlg);
        ASSERT_EQ(1, m_dlg->CreateDlg("dialog", WS_POPUP, kLeft, kTop, kWidth, kHeight, nullptr));
        m_hwnd = m_dlg->m_hwnd;
        WtShow(m_hwnd);
        WtPump();
        SetCursor(NULL);
    }
    void TearDown() override
    {
        s_oncmd = nullptr;
        if (IsWindow(m_hwnd)) DestroyWindow(m_hwnd);
        for (HWND hwnd : m_windows)
            if (IsWindow(hwnd)) DestroyWindow(hwnd);
        WtPump();
        g_dlgcmd = NULL;
        RemoveCursors();
        TestBoxReset();
    }

    static void InstallCursors()
    {
        cWUIResource *res = NEW cWUIResource();
        cWUIResource::m_wuiresource = res;
        for (int i = 0; i < WUI_CURSORS; i++) res->m_cursor[i] = Cursor(i);
    }
    static void RemoveCursors()
    {
        cWUIResource *res = cWUIResource::m_wuiresource;
        if (res) DEL(res);
        cWUIResource::m_wuiresource = NULL;
    }

    cWUIItem *AddButton(int l, int t, int r, int b, int check = 0, const char *cmd = kClick,
                        int interactive = 1)
    {
        cWUIItem *item = NEW cWUIItem();
        item->SetInt(IITYPE, IITYPE_BUTTON);
        item->SetInt(IIINTERACTIVE, interactive);
        item->SetInt(IIBUTCHECK, check);
        item->SetRect(IIRECT, l, t, r, b);
        item->SetText(IIBUTCMDTEXT, cmd);
        EXPECT_LE(0, m_dlg->AddItem(item));
        return item;
    }

    // Puts the cursor on the client point, then sends the message, as the
    // system would deliver it.
    void Mouse(UINT msg, int x, int y)
    {
        POINT p = {x, y};
        ClientToScreen(m_hwnd, &p);
        SetCursorPos(p.x, p.y);
        if (msg == WM_LBUTTONDOWN || msg == WM_LBUTTONDBLCLK) m_held = true;
        if (msg == WM_LBUTTONUP) m_held = false;
        SendMessageA(m_hwnd, msg, m_held ? MK_LBUTTON : 0, MAKELPARAM(x, y));
    }
    void Click(int x, int y)
    {
        Mouse(WM_MOUSEMOVE, x, y);
        Mouse(WM_LBUTTONDOWN, x, y);
        Mouse(WM_LBUTTONUP, x, y);
    }

    // The capture as the dialog and as the system see it agree.
    void ExpectCapture(int index)
    {
        EXPECT_EQ(index, m_dlg->m_capture);
        EXPECT_EQ(index == -1 ? NULL : m_hwnd, GetCapture());
    }

    HWND MakeForeign()
    {
        HWND hwnd = WtMakeForeign();
        m_windows.push_back(hwnd);
        return hwnd;
    }

    cWndDlg *m_dlg = nullptr;
    HWND m_hwnd = NULL;
    bool m_held = false;
    std::vector<HWND> m_windows;
};

}  // namespace
