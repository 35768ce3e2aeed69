// --shots FOLDER: a picture of every page reachable from the start page by
// pressing buttons, and a contact sheet of them all.
//
// From the start page on, each page is built fresh (the start command,
// then its function), pictured as FOLDER\<function>.bmp, and each of its
// interactive buttons with a command is pressed in a run of its own, fresh
// from that page: the mouse moves onto the button, presses and lets go, as
// the dialog takes a click, and the command runs through the real dialog.
// A press that builds a page whose function has no picture yet adds that
// page to the list; a press that closes the dialog, or builds no page, or
// a page no function names (it could not be built fresh), adds nothing.
// The pages are pictured in the order they were reached, and
// FOLDER\contact.bmp shows them side by side with their names.
//
// The folder browser is not shown (no one would answer it): "OpenFolder"
// answers as if it was cancelled. The script's boxes are answered on the
// console (PreviewConsole.cpp).
#include "Preview.h"
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>
#include "Platform/PlatformWide.h"
#include "Wui/WndDlg.h"
#include "Wui/WUIItem.h"
#include "WuiScript/WUIScript.h"

struct cButton {
    POINT       at;        // its centre, in the dialog
    std::string caption;   // its text, or its command when it has none
};

static int NoBrowser(HWND owner, const char *title, char *path)
{
    PreviewSay("the folder browser \"%s\" is answered as cancelled", title ? title : "");
    return 0;
}

// The page's buttons a click would run a command of, in slot order.
static std::vector<cButton> Buttons(HWND window)
{
    std::vector<cButton> buttons;
    cWndDlg *dlg = DlgFind(window);
    for (int i = 0; dlg && i < dlg->m_itemcount; i++) {
        cWUIItem *item = dlg->m_item[i];
        const char *command = item->GetText(IIBUTCMDTEXT);
        if (item->GetInt(IITYPE) != IITYPE_BUTTON || !item->GetInt(IIINTERACTIVE) || item->GetInt(IIINVISIBLE) ||
            !command || !command[0])
            continue;
        RECT rect = item->GetRect(IIRECT);
        const char *text = item->GetText(IITEXT);
        buttons.push_back({ { (rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2 },
                            text && text[0] ? text : command });
    }
    return buttons;
}

// A click as the dialog takes it: the pointer comes onto the button, which
// takes the capture, then the press and the release.
static void Press(HWND window, POINT at)
{
    LPARAM point = MAKELPARAM(at.x, at.y);
    SendMessageW(window, WM_MOUSEMOVE, 0, point);
    SendMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, point);
    if (IsWindow(window)) SendMessageW(window, WM_LBUTTONUP, 0, point);
}

static int Closing(HWND window)
{
    MSG msg;
    return !IsWindow(window) || PeekMessageW(&msg, window, WM_CLOSE, WM_CLOSE, PM_NOREMOVE);
}

// Presses the button in a fresh run of the page (the first one in the run
// already made); the page it builds, if one not yet listed, joins the list.
static void Follow(const char *page, const cButton &button, int fresh, std::vector<std::string> *pages)
{
    if (fresh && !PreviewBuild(page, NULL)) return;
    HWND window = PreviewWindow();
    Press(window, button.at);
    char built[PREVIEW_NAMESIZE];
    if (Closing(window)) {
        PreviewSay("%s: \"%s\" closes the dialog", page, button.caption.c_str());
    } else if (!PreviewLastBuilt(built)) {
        PreviewSay("%s: \"%s\" builds no page", page, button.caption.c_str());
    } else if (!built[0]) {
        PreviewSay("%s: \"%s\" builds a page no function names: not pictured", page, button.caption.c_str());
    } else {
        int known = 0;
        for (const std::string &listed : *pages) known |= listed == built;
        PreviewSay("%s: \"%s\" opens %s%s", page, button.caption.c_str(), built, known ? "" : " (new)");
        if (!known) pages->push_back(built);
    }
}

static int MakeFolder(const char *folder)
{
    WCHAR wide[MAX_PATH];
    if (plat_widen(folder, wide, MAX_PATH) < 0) return 0;
    return CreateDirectoryW(wide, NULL) || GetLastError() == ERROR_ALREADY_EXISTS;
}

static int WritePicture(HBITMAP picture, const char *folder, const char *name)
{
    char path[PLAT_PATHSIZE];
    snprintf(path, sizeof path, "%s\\%s.bmp", folder, name);
    if (picture && PreviewWriteBmp(picture, path)) return 1;
    PreviewSay("cannot write %s", path);
    return 0;
}

int PreviewShots(const char *page, const char *folder)
{
    if (!MakeFolder(folder)) {
        PreviewSay("cannot make the folder %s", folder);
        return 1;
    }
    g_wuibrowse = NoBrowser;
    if (!PreviewBuild(page, NULL) || !PreviewPage()[0]) {
        PreviewSay("the start page cannot be built by a function of the script: no pictures");
        return 1;
    }
    std::vector<std::string> pages = { PreviewPage() };
    std::vector<HBITMAP> pictures;
    std::vector<std::string> named;   // the pictures' pages
    int written = 1;
    for (size_t p = 0; p < pages.size(); p++) {
        std::string name = pages[p];
        if (p > 0 && !PreviewBuild(name.c_str(), NULL)) {
            PreviewSay("%s cannot be built fresh: not pictured", name.c_str());
            written = 0;
            continue;
        }
        HBITMAP picture = PreviewPicture(PreviewWindow());
        written &= WritePicture(picture, folder, name.c_str());
        pictures.push_back(picture);
        named.push_back(name);
        std::vector<cButton> buttons = Buttons(PreviewWindow());
        for (size_t b = 0; b < buttons.size(); b++) Follow(name.c_str(), buttons[b], b > 0, &pages);
    }
    PreviewEnd();

    std::vector<const char *> names;
    for (const std::string &name : named) names.push_back(name.c_str());
    HBITMAP sheet = PreviewContactSheet(pictures.data(), names.data(), (int)pictures.size());
    written &= WritePicture(sheet, folder, "contact");
    if (sheet) DeleteObject(sheet);
    for (HBITMAP picture : pictures) if (picture) DeleteObject(picture);
    PreviewSay("%d pages pictured in %s", (int)pictures.size(), folder);
    return written ? 0 : 1;
}
