// The page scripts, run on the window toolkit itself: each program's script
// as the built program carries it (resource 110: the shared helpers and the
// program's own part) compiled by the toolkit's bindings with their natives
// and constants, the programs' own natives as stand-ins that do nothing, and
// the bitmaps loaded from the built program. From each start command on,
// every interactive button's command is run (replaying, on a fresh start,
// the clicks that led to its page), and every page the real dialog then
// holds must be built the way the dialogs draw it:
// - the dialog is a centred 400 x 400 popup; the frame covers all of it,
//   nine-sliced with borders 2, from the program's frame bitmap;
// - the title is keyed on white at its place; a "Q" button at its place
//   closes the dialog;
// - every item lies inside the dialog, and no two buttons share a pixel (a
//   click would take the first one only);
// - images and buttons map only what their loaded bitmaps hold (a button's
//   pressed frame lies right of its normal one); texts name loaded fonts of
//   the faces the programs are drawn with;
// - no command raises a script error, an assertion or an error line (an
//   unknown property, a text set on a number);
// - each start command opens its own first page, the buttons lead to every
//   page the program has, and no page is a dead end that only Q leaves;
// - a screen reader hears a name for every button (a check box by the
//   words beside it).
// A page is told apart by its layout, not by the captions its buttons show,
// so a button that only changes a caption (a setting's value) stays on its
// page.
// The setup's last page is also run with each combination of its ticked
// boxes: "done" makes exactly the shortcuts and the launch they ask for;
// its copy page's bar reads to a screen reader as a progress bar.
//
// The windows are real and shown, as the scripts show them; a hook keeps
// them from being activated (an activated window would take the focus of a
// developer's desktop, and under Wine without a window manager it may make
// hiding and destroying it wait for one).
#include <gtest/gtest.h>
#include <windows.h>
#include <climits>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>
#include "Debug/Debug.h"
#include "Gs/gs.h"
#include "Platform/Platform.h"
#include "TestSupport.h"
#include "WndTestSupport.h"
#include "WuiDrawTestUtil.h"
#include "Wui/Wnd.h"
#include "Wui/WndDlg.h"
#include "Wui/WndDlgAcc.h"
#include "Wui/WUIItem.h"
#include "Wui/WUIResource.h"
#include "WuiScript/WUIScript.h"

namespace {

// The programs' natives, registered after the compile as the programs do:
// nothing happens, the result is the int 0 (nothing failed, no other copy
// runs), or 1 where 1 says that all went well; "AppFolder" names the
// default installation. The launcher's first deletion of a run fails as if
// the game were running, so that its uninstall shows what is left, and its
// "retry" then removes everything.
int gsStandIn(gsVM *vm) { return gs_pushint(vm, 0); }
int gsStandInDone(gsVM *vm) { return gs_pushint(vm, 1); }
int gsStandInFolder(gsVM *vm) { return gs_pushstr(vm, "C:\\Vexmoor95"); }
int gsStandInText(gsVM *vm) { return gs_pushstr(vm, ""); }

int g_deletions = 0;   // reset by each run
int gsStandInDel(gsVM *vm) { return gs_pushint(vm, g_deletions++ > 0); }
int gsStandInDelReason(gsVM *vm) { return gs_pushint(vm, g_deletions == 1 ? 1 : 0); }

const std::vector<gsReg> kLauncherNatives = {
    {"AppLaunch", gsStandIn},        {"AppShell", gsStandIn},           {"AppInstance", gsStandIn},
    {"AppExit", gsStandIn},          {"AppFolder", gsStandInFolder},    {"AppSwitch", gsStandIn},
    {"AppLogAll", gsStandIn},        {"AppDel", gsStandInDel},          {"AppDelReason", gsStandInDelReason},
    {"AppHasFile", gsStandInDone},   {"AppDelExe", gsStandInDone},      {"AppUnregister", gsStandInDone},
    {"IniGetInt", gsStandIn},        {"IniGetStr", gsStandIn},          {"IniSetInt", gsStandInDone},
    {"IniSetStr", gsStandInDone},
};

// The setup's pages lead on only when the copy reports back and the drive
// has room, so its stand-ins do a little more: every drive has 100 MB free;
// the folder browser always picks "C:\Games"; the copy into the default
// folder reports its one file and the full bar and succeeds, the copy into
// a browsed folder fails (so that the error page is reached too).
bool g_browsed = false;   // reset by each run

int gsStandInFreeSpace(gsVM *vm) { return gs_pushint(vm, 100); }

int StandInBrowse(HWND, const char *, char *path)
{
    strcpy(path, "C:\\Games");
    g_browsed = true;
    return 1;
}

int gsStandInCopy(gsVM *vm)
{
    if (g_browsed) return gs_pushint(vm, 0);
    WUIScriptDo("UpdateCopyName(\"copying: vex.exe\");");
    WUIScriptDo("UpdateCopyBar(350);");
    WUIScriptDo("FinishCopy();");
    return gs_pushint(vm, 1);
}

const std::vector<gsReg> kSetupNatives = {
    {"AppLaunch", gsStandIn},     {"AppShell", gsStandIn},         {"AppInstance", gsStandIn},
    {"AppExit", gsStandIn},       {"AppFolder", gsStandInFolder},  {"AppSwitch", gsStandIn},
    {"AppLogAll", gsStandIn},     {"AppGetFreeSpace", gsStandInFreeSpace},
    {"AppCopyFilesT", gsStandIn}, {"AppCopyFiles", gsStandInCopy}, {"AppAddLink", gsStandInDone},
    {"AppCopyFault", gsStandInText}, {"AppRegister", gsStandInDone}, {"AppInstalledKB", gsStandIn},
};

// A start command and a text that only the page it opens shows.
struct Start {
    const char *command;
    const char *page_text;
};

struct Program {
    const char *name;                   // for the test names
    const char *exe;                    // the built program: its script, its bitmaps
    std::vector<Start> starts;          // the start commands the program runs
    int page_count;                     // the pages its buttons lead to
    const char *frame;                  // the frame bitmap
    const std::vector<gsReg> *natives;
};

// Test names and messages show a program by its name.
void PrintTo(const Program &program, std::ostream *out) { *out << program.name; }

// The launcher: the main page, the settings, the uninstall page and the
// two that follow the uninstall (what is left, everything removed). The
// setup: about, the path page with the default folder and with a browsed
// one, the finished copy, the shortcuts and the error page.
const Program kPrograms[] = {
    {"vexrun", VEX_VEXRUN_EXE,
     {{"main(0);", "Game launcher"}, {"main(1);", "advanced"}, {"main(2);", "Are you shure you want to proceed ?"}},
     5, "#106", &kLauncherNatives},
    {"vexsetup", VEX_VEXSETUP_EXE, {{"main();", "http://vexmoor.example.com"}}, 6, "#107", &kSetupNatives},
};

// The script as the program carries it.
const char *const kScript = "#110";

// The faces the programs' look is drawn with (the test prefix maps these).
const char *const kFaces[] = {"Arial", "Courier New"};

const int kDialogSize = 400;
const int kMaxClicks = 4;      // how deep the pages are explored
const int kProblemLines = 12;  // of a run's problems, shown

std::string FirstLines(const std::string &text, int count)
{
    size_t end = 0;
    for (int line = 0; line < count && end != std::string::npos; line++) {
        end = text.find('\n', end);
        if (end != std::string::npos) end++;
    }
    if (end == std::string::npos || end >= text.size()) return text;
    return text.substr(0, end) + "...\n";
}

// --- One run --------------------------------------------------------------------------

// Keeps every window of this thread from being activated.
LRESULT CALLBACK KeepInactive(int code, WPARAM wparam, LPARAM lparam)
{
    if (code == HCBT_ACTIVATE) return 1;
    return CallNextHookEx(NULL, code, wparam, lparam);
}

// A fresh start of a program's script: the registry and the machine made as
// the program makes them, the start command and then the clicks run, the
// messages they posted dispatched after each. While it exists, the page
// the last step left is in g_curdlg (none when the dialog closed); its end
// destroys the windows and everything the run made.
class PageRun {
public:
    PageRun(const Program &program, const char *start, const std::vector<std::string> &clicks)
    {
        TestBoxReset();
        g_browsed = false;
        g_deletions = 0;
        LogChannelOpen(LOGC_GS, "LOGC_GS", LOGF_ON | LOGF_HOOK, 0);
        InitWUIResource();
        WUIScriptInit(kScript);
        gs_regfns(g_wuivm, program.natives->data(), (int)program.natives->size());
        Step(start);
        for (const std::string &click : clicks) Step(click.c_str());
    }
    ~PageRun()
    {
        while (cWnd::m_hwndcount > 0)
            if (!DestroyWindow(cWnd::m_hwndlist[cWnd::m_hwndcount - 1])) break;
        WtPump();
        WUIScriptDone();
        DoneWUIResource();
        g_curdlg = NULL;
        g_lastitem = -1;
        g_mainhwnd = NULL;
        plat_set_box_owner(NULL);
        LogChannelClose(LOGC_GS);
    }

    // The dialog the start opened, when it is still open.
    cWndDlg *Dialog() const { return IsWindow(g_mainhwnd) ? g_curdlg : NULL; }

    // What went wrong: the lines printed on the script, error and system
    // channels (script errors, assertions, refused properties) and the
    // captions of the boxes shown, each answered "No"; the first lines of
    // it, since a script that failed early fails on every later call too.
    std::string Problems() const
    {
        std::string text = m_log.text();
        for (const TestBox &box : TestBoxesShown()) text += "box: " + box.caption + "\n";
        return FirstLines(text, kProblemLines);
    }

private:
    static void Step(const char *command)
    {
        WUIScriptDo(command);
        WtPump();
    }
    WtLog m_log;   // opens the error and system channels, hooks the log
};

// --- What a page holds ----------------------------------------------------------------------

std::string Text(cWUIItem *item, int id)
{
    const char *text = item->GetText(id);
    return text ? text : "";
}

std::string Rect(const RECT &r)
{
    return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
           std::to_string(r.bottom);
}

std::string Where(cWUIItem *item)
{
    return "item " + std::to_string(item->m_id) + " \"" + Text(item, IITEXT) + "\" at " + Rect(item->GetRect(IIRECT));
}

cResBitmap *Bitmap(cWUIItem *item)
{
    return cWUIResource::m_wuiresource->GetBitmap(item->GetInt(IIIMGRES));
}

std::string BitmapName(cWUIItem *item)
{
    cResBitmap *bitmap = Bitmap(item);
    return bitmap && bitmap->GetName() ? bitmap->GetName() : "";
}

bool IsButton(cWUIItem *item) { return item->GetInt(IITYPE) == IITYPE_BUTTON; }
bool IsClose(cWUIItem *item) { return IsButton(item) && Text(item, IITEXT) == "Q"; }

// The dialog's window: a popup of the full size, centred on the screen,
// shown but not active.
void CheckWindow(cWndDlg *dlg)
{
    EXPECT_TRUE(IsWindowVisible(dlg->m_hwnd)) << "the dialog is not shown";
    EXPECT_NE(dlg->m_hwnd, GetActiveWindow()) << "the dialog was activated";
    EXPECT_NE(0, GetWindowLongA(dlg->m_hwnd, GWL_STYLE) & WS_POPUP) << "the dialog is no popup";
    RECT window;
    GetWindowRect(dlg->m_hwnd, &window);
    EXPECT_EQ(kDialogSize, window.right - window.left);
    EXPECT_EQ(kDialogSize, window.bottom - window.top);
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN) / 2 - kDialogSize / 2, window.left) << "not centred";
    EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN) / 2 - kDialogSize / 2, window.top) << "not centred";
}

void CheckFrame(const Program &program, cWndDlg *dlg, cWUIItem *frame)
{
    RECT client;
    GetClientRect(dlg->m_hwnd, &client);
    EXPECT_EQ(IITYPE_IMG, frame->GetInt(IITYPE)) << "the first item is no image";
    EXPECT_EQ(Rect(client), Rect(frame->GetRect(IIRECT))) << "the frame does not cover the dialog";
    EXPECT_EQ(program.frame, BitmapName(frame));
    EXPECT_NE(0, frame->GetInt(IIIMG9)) << "the frame is not nine-sliced";
    for (int side = IIIMGBORDERLEFT; side <= IIIMGBORDERBOTTOM; side++)
        EXPECT_EQ(2, frame->GetInt(side)) << "frame border " << side - IIIMGBORDERLEFT;
}

void CheckTitle(cWUIItem *item)
{
    EXPECT_EQ("23,23,217,79", Rect(item->GetRect(IIRECT)));
    EXPECT_EQ(IIBLEND_COLORKEY, item->GetInt(IIIMGBLEND)) << "the title is not keyed";
    EXPECT_EQ(0xffffff, item->GetInt(IICOLOR + 3)) << "the title's key is not white";
}

void CheckClose(cWUIItem *item)
{
    EXPECT_EQ("370,6,390,28", Rect(item->GetRect(IIRECT)));
    EXPECT_NE(0, item->GetInt(IIINTERACTIVE)) << "Q takes no clicks";
}

// A text's font is one the registry holds, of a face the programs use.
void CheckFont(cWUIItem *item)
{
    cResFont *font = cWUIResource::m_wuiresource->GetFont(item->GetInt(IITXTRES));
    LOGFONTA face = {};
    if (!font || !font->m_hfont || !GetObjectA(font->m_hfont, sizeof face, &face)) {
        ADD_FAILURE() << Where(item) << " has no font";
        return;
    }
    bool known = false;
    for (const char *name : kFaces) known = known || strcmp(name, face.lfFaceName) == 0;
    EXPECT_TRUE(known) << Where(item) << " is in the face " << face.lfFaceName;
}

// The part of its bitmap an image or a button maps lies inside the bitmap;
// for a button, its pressed frame too.
void CheckMap(cWUIItem *item)
{
    RECT map = item->GetRect(IIIMGMAP);
    bool maps = map.right != 0 || map.bottom != 0;
    if (!maps && item->GetInt(IITYPE) != IITYPE_IMG) return;
    cResBitmap *bitmap = Bitmap(item);
    if (!bitmap || !bitmap->m_hbitmap) {
        ADD_FAILURE() << Where(item) << " maps " << Rect(map) << " of no loaded bitmap";
        return;
    }
    std::string what = Where(item) + " maps " + Rect(map) + " of " + BitmapName(item) + " (" +
                       std::to_string(bitmap->m_width) + " x " + std::to_string(bitmap->m_height) + ")";
    int right = IsButton(item) ? 2 * map.right : map.right;
    EXPECT_TRUE(map.left >= 0 && map.top >= 0) << what;
    EXPECT_TRUE(map.left < map.right && map.top < map.bottom) << what << ": nothing";
    EXPECT_LE(right, bitmap->m_width) << what << (IsButton(item) ? " with its pressed frame" : "");
    EXPECT_LE(map.bottom, bitmap->m_height) << what;
}

// An item lies inside the dialog and covers something.
// A text's rectangle only bounds where its lines wrap and are clipped, so
// it may run past the dialog's right or bottom edge as long as it starts
// inside; everything else lies wholly inside.
void CheckInside(cWUIItem *item)
{
    RECT r = item->GetRect(IIRECT);
    int limit = item->GetInt(IITYPE) == IITYPE_TEXT ? INT_MAX : kDialogSize;
    EXPECT_TRUE(0 <= r.left && r.left < r.right && r.left < kDialogSize && r.right <= limit) << "not inside the dialog";
    EXPECT_TRUE(0 <= r.top && r.top < r.bottom && r.top < kDialogSize && r.bottom <= limit) << "not inside the dialog";
}

// No two buttons share a pixel.
void CheckButtonsApart(cWndDlg *dlg)
{
    for (int i = 0; i < dlg->m_itemcount; i++) {
        for (int j = i + 1; j < dlg->m_itemcount; j++) {
            cWUIItem *a = dlg->m_item[i], *b = dlg->m_item[j];
            if (!IsButton(a) || !IsButton(b)) continue;
            RECT ra = a->GetRect(IIRECT), rb = b->GetRect(IIRECT), both;
            EXPECT_FALSE(IntersectRect(&both, &ra, &rb)) << Where(a) << " overlaps " << Where(b);
        }
    }
}

// Every button a screen reader finds on the page has a name to speak.
void CheckReadable(cWndDlg *dlg)
{
    for (int i = 0; i < dlg->m_itemcount; i++) {
        int role = wndacc_role(dlg->m_item[i]);
        if (role != ROLE_SYSTEM_PUSHBUTTON && role != ROLE_SYSTEM_CHECKBUTTON) continue;
        BSTR name = wndacc_name(dlg, i);
        EXPECT_NE(nullptr, name) << Where(dlg->m_item[i]) << " has no name for a screen reader";
        SysFreeString(name);
    }
}

// The page the dialog holds is built as the dialogs draw it.
void CheckPage(const Program &program, cWndDlg *dlg)
{
    CheckWindow(dlg);
    ASSERT_GE(dlg->m_itemcount, 3);
    CheckFrame(program, dlg, dlg->m_item[0]);
    CheckButtonsApart(dlg);
    int titles = 0, closes = 0;
    for (int i = 0; i < dlg->m_itemcount; i++) {
        cWUIItem *item = dlg->m_item[i];
        SCOPED_TRACE(Where(item));
        CheckInside(item);
        if (BitmapName(item) == "#104") {
            titles++;
            CheckTitle(item);
        }
        if (IsClose(item)) {
            closes++;
            CheckClose(item);
        }
        if (!Text(item, IITEXT).empty()) CheckFont(item);
        CheckMap(item);
    }
    EXPECT_EQ(1, titles) << "titles";
    EXPECT_EQ(1, closes) << "close buttons";
    CheckReadable(dlg);
}

// A page told apart by its layout: each item's type, place and command,
// and the texts of the items that are not buttons.
std::string PageName(cWndDlg *dlg)
{
    std::string name;
    for (int i = 0; i < dlg->m_itemcount; i++) {
        cWUIItem *item = dlg->m_item[i];
        name += std::to_string(item->GetInt(IITYPE)) + " " + Rect(item->GetRect(IIRECT)) + " " +
                (IsButton(item) ? Text(item, IIBUTCMDTEXT) : Text(item, IITEXT)) + "|";
    }
    return name;
}

// Whether an item of the page shows the text.
bool Shows(cWndDlg *dlg, const std::string &text)
{
    for (int i = 0; i < dlg->m_itemcount; i++)
        if (Text(dlg->m_item[i], IITEXT) == text) return true;
    return false;
}

// --- The walk through the pages -------------------------------------------------------

// A click path still to follow: the clicks from the start, the page its
// last click was made on, and whether that click was on Q.
struct Path {
    std::vector<std::string> clicks;
    std::string from;
    bool close;
};

std::string Describe(const std::vector<std::string> &clicks)
{
    std::string text = "clicks:";
    for (const std::string &click : clicks) text += " > " + click;
    return text;
}

// --- The setup's last page ---------------------------------------------------------------

// The setup's natives with the shortcut and launch calls recorded: the
// name and the arguments, "|" between them.
std::vector<std::string> g_calls;

int Record(gsVM *vm, const char *name)
{
    std::string call = name;
    for (int i = 0; i < gs_argcount(vm); i++) {
        const char *text = gs_argstr(vm, i);
        call += "|" + (text ? std::string(text) : std::to_string(gs_argint(vm, i)));
    }
    g_calls.push_back(call);
    return 0;
}
int gsRecordLink(gsVM *vm)
{
    Record(vm, "AppAddLink");
    return gs_pushint(vm, 1);
}
int gsRecordLaunch(gsVM *vm) { return Record(vm, "AppLaunch"); }

const std::vector<gsReg> kSetupRecorded = {
    {"AppLaunch", gsRecordLaunch}, {"AppShell", gsStandIn},         {"AppInstance", gsStandIn},
    {"AppExit", gsStandIn},        {"AppFolder", gsStandInFolder},  {"AppSwitch", gsStandIn},
    {"AppLogAll", gsStandIn},     {"AppGetFreeSpace", gsStandInFreeSpace},
    {"AppCopyFilesT", gsStandIn},  {"AppCopyFiles", gsStandInCopy}, {"AppAddLink", gsRecordLink},
    {"AppCopyFault", gsStandInText}, {"AppRegister", gsStandInDone}, {"AppInstalledKB", gsStandIn},
};

// A program's windows as the program itself would have them, for one test.
class ProgramWindows {
protected:
    void Open(const char *exe)
    {
        m_browse = g_wuibrowse;
        g_wuibrowse = StandInBrowse;
        WtRegisterClasses();
        WuiTestRegisterClasses();
        // The toolkit loads "#n" bitmaps from its instance, and its dialogs'
        // window class is looked up under that instance: the class is
        // registered for the program's module too.
        m_module = LoadLibraryExA(exe, NULL, LOAD_LIBRARY_AS_DATAFILE);
        ASSERT_NE(nullptr, m_module) << exe << " does not load";
        WndSetInstance(m_module);
        ASSERT_NE(0, WndRegisterClass(WND_CLASSNAME, 0, m_module, NULL, NULL, NULL));
        m_hook = SetWindowsHookExA(WH_CBT, KeepInactive, NULL, GetCurrentThreadId());
        ASSERT_NE(nullptr, m_hook);
    }
    void Close()
    {
        if (m_hook) UnhookWindowsHookEx(m_hook);
        g_wuibrowse = m_browse;
        if (m_module) UnregisterClassA(WND_CLASSNAME, m_module);
        WndSetInstance(NULL);
        if (m_module) FreeLibrary(m_module);
    }
    HMODULE m_module = NULL;
    HHOOK m_hook = NULL;
    WUIBrowseFn m_browse = NULL;
};

class PageScripts : public testing::TestWithParam<Program>, protected ProgramWindows {
protected:
    void SetUp() override { Open(GetParam().exe); }
    void TearDown() override { Close(); }
};

// The setup's script with its shortcut and launch calls recorded.
class SetupDone : public testing::Test, protected ProgramWindows {
protected:
    void SetUp() override { Open(m_program.exe); }
    void TearDown() override { Close(); }
    const Program m_program = {"vexsetup", VEX_VEXSETUP_EXE, {}, 0, "#107", &kSetupRecorded};
};

// For each page explored, where its buttons other than Q lead: other pages,
// or kClosed for a closed dialog; the page itself is left out.
using Ways = std::map<std::string, std::set<std::string>>;
const char *const kClosed = "(closed)";

TEST_P(PageScripts, EveryPageReachedByClicksIsBuiltAsTheDialogsDrawIt)
{
    const Program &program = GetParam();
    for (const Start &start : program.starts) {
        SCOPED_TRACE(start.command);
        std::set<std::string> pages;
        Ways ways;
        std::vector<Path> paths = {{{}, "", false}};   // breadth first
        for (size_t next = 0; next < paths.size(); next++) {
            const Path path = paths[next];
            SCOPED_TRACE(Describe(path.clicks));
            PageRun run(program, start.command, path.clicks);
            EXPECT_EQ("", run.Problems());
            cWndDlg *dlg = run.Dialog();
            if (path.close) {
                EXPECT_EQ(nullptr, dlg) << "Q leaves the dialog open";
                continue;
            }
            ASSERT_TRUE(dlg || !path.clicks.empty()) << "the start opens no dialog";
            if (path.clicks.empty()) {
                EXPECT_TRUE(Shows(dlg, start.page_text)) << "the start opens a page without \"" << start.page_text << "\"";
            }
            std::string page = dlg ? PageName(dlg) : kClosed;
            if (!path.clicks.empty() && page != path.from) ways[path.from].insert(page);
            if (!dlg) continue;
            CheckPage(program, dlg);
            if (!pages.insert(page).second || (int)path.clicks.size() == kMaxClicks) continue;
            ways[page];
            for (int i = 0; i < dlg->m_itemcount; i++) {
                cWUIItem *item = dlg->m_item[i];
                std::string command = Text(item, IIBUTCMDTEXT);
                if (!IsButton(item) || !item->GetInt(IIINTERACTIVE) || command.empty()) continue;
                Path click = {path.clicks, page, IsClose(item)};
                click.clicks.push_back(command);
                paths.push_back(click);
            }
        }
        EXPECT_EQ((size_t)program.page_count, pages.size()) << "pages reached by clicks";
        for (const auto &way : ways) EXPECT_FALSE(way.second.empty()) << "only Q leaves the page " << way.first;
    }
}

// The calls each ticked box of the last page makes, in their order.
const std::vector<std::string> kDesktopCalls = {
    "AppAddLink|0||vexmoor95.lnk|Vexmoor95|C:\\Vexmoor95\\vexrun.exe|C:\\Vexmoor95|",
};
const std::vector<std::string> kGroupCalls = {
    "AppAddLink|1|Vexmoor95|vexmoor95.lnk|Vexmoor95|C:\\Vexmoor95\\vexrun.exe|C:\\Vexmoor95|",
    "AppAddLink|1|Vexmoor95|config.lnk|config|C:\\Vexmoor95\\vexrun.exe|C:\\Vexmoor95|config",
    "AppAddLink|1|Vexmoor95|uninstall.lnk|uninstall|C:\\Vexmoor95\\vexrun.exe|C:\\Vexmoor95|uninstall",
    "AppAddLink|1|Vexmoor95|readme.lnk|readme|C:\\Vexmoor95\\readme.txt|C:\\Vexmoor95|",
    "AppAddLink|1|Vexmoor95|website.url|web site|http://vexmoor.example.com||",
};
const std::vector<std::string> kLaunchCalls = {
    "AppLaunch|C:\\Vexmoor95\\vexrun.exe|C:\\Vexmoor95",
};

// Every combination of ticked boxes on the last page: "done" makes the
// desktop shortcut, the group and the launch of exactly those ticked, in
// that order, and closes the setup.
TEST_F(SetupDone, MakesWhatTheTickedBoxesAsk)
{
    const char *const boxes[] = {"desktop", "group", "launch"};
    const std::vector<std::string> *calls[] = {&kDesktopCalls, &kGroupCalls, &kLaunchCalls};
    for (int ticked = 0; ticked < 8; ticked++) {
        std::vector<std::string> clicks = {"PagePath();", "PageCopy();", "PageDone();"};
        std::vector<std::string> expected;
        std::string trace = "ticked:";
        for (int box = 0; box < 3; box++) {
            if (ticked & (1 << box)) {
                trace += std::string(" ") + boxes[box];
                expected.insert(expected.end(), calls[box]->begin(), calls[box]->end());
            } else {
                // The box is item g_iinext - 3 + box; a click clears it.
                clicks.push_back("ItemSelect(g_iinext - " + std::to_string(3 - box) + "); ItemSet(IIBUTPRESSED, 0);");
            }
        }
        clicks.push_back("SetupDone();");
        SCOPED_TRACE(trace);
        g_calls.clear();
        PageRun run(m_program, "main();", clicks);
        EXPECT_EQ("", run.Problems());
        EXPECT_EQ(expected, g_calls);
        EXPECT_EQ(nullptr, run.Dialog()) << "done leaves the setup open";
    }
}

// The copy's bar, full once the stand-in copy has reported all of it, is
// the page's one progress bar, at 100%; the forward button is then free.
TEST_F(SetupDone, TheCopyPagesBarReadsAsAProgressBar)
{
    PageRun run(m_program, "main();", {"PagePath();", "PageCopy();"});
    EXPECT_EQ("", run.Problems());
    cWndDlg *dlg = run.Dialog();
    ASSERT_NE(nullptr, dlg);
    std::vector<std::string> bars;
    for (int i = 0; i < dlg->m_itemcount; i++) {
        if (wndacc_role(dlg->m_item[i]) != ROLE_SYSTEM_PROGRESSBAR) continue;
        BSTR value = wndacc_value(dlg, i);
        bars.push_back(value ? std::string(value, value + SysStringLen(value)) : "");
        SysFreeString(value);
        EXPECT_EQ("24,160,374,180", Rect(dlg->m_item[i]->GetRect(IIRECT)));
    }
    EXPECT_EQ(std::vector<std::string>{"100%"}, bars);
}

INSTANTIATE_TEST_SUITE_P(Programs, PageScripts, testing::ValuesIn(kPrograms),
                         [](const testing::TestParamInfo<Program> &info) { return std::string(info.param.name); });

} // namespace
