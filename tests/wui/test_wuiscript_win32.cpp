// The script bindings of the window toolkit: the machine and the program's
// script, the natives and constants scripts see, what each native does with
// its arguments, the current dialog and item, and the boxes.
//
// The test program carries resource 110 (wuiscript_test.gs) and bitmap 106.
// Scripts hand values back through the native "Keep", which records its
// arguments. Tests that need real dialogs or the bitmap and font registry
// skip, saying so, in a tree where those cannot be made yet.
#include <gtest/gtest.h>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <vector>
#include "Debug/Debug.h"
#include "Gs/gsenv.h"
#include "Gs/gsvm.h"
#include "Platform/Platform.h"
#include "TestSupport.h"
#include "Wui/Wnd.h"
#include "Wui/WndDlg.h"
#include "Wui/WUIItem.h"
#include "Wui/WUIItemEdit.h"
#include "Wui/WUIResource.h"
#include "Wui/WUIScript.h"

namespace {

// --- What scripts hand back --------------------------------------------------------------

struct Kept {
    // The gs type tag of the argument (GS_INT, GS_STR, GS_NUL and so on), which tests compare
    // before reading any value.
    int type;
    // Holds the argument's int only when type is GS_INT and 0 otherwise, so a value of another
    // type never reads as an int.
    int i;
    // Tells a string whose text is null apart from one with text; ItemGetText of an unset property
    // relies on this, giving a GS_STR with hastext false.
    bool hastext;
    std::string text;
};
// Filled by gsKeep in the order of the calls and arguments, and cleared by Do before each run; it
// is global because the native gets only the machine.
std::vector<Kept> s_kept;

// The native behind Keep: one entry per argument, so Keep(a, b) adds two, and Keep() or a run that
// stops before reaching Keep adds none, which Int reports as a failure.
int gsKeep(gsVM *vm)
{
    for (int i = 0; i < vm->ParamCount(); i++) {
        const gsObj *arg = vm->ParamSlot(i);
        // The int is copied only for GS_INT; other types keep 0, and strings are filled in just
        // below.
        Kept kept = {arg->type, arg->type == GS_INT ? arg->i : 0, false, ""};
        // The text is copied only when gso_text gives a pointer, since building a std::string from
        // a null pointer is undefined; a string without text keeps hastext false and text empty.
        if (arg->type == GS_STR && gso_text(*arg)) {
            kept.hastext = true;
            kept.text = gso_text(*arg);
        }
        s_kept.push_back(kept);
    }
    return 0;
}

// Everything logged on the script channel during a test; ScriptErrors parses it, and SetUp clears
// it after the machine has started.
std::string s_gslog;
// Installed as g_loghook; text from every other channel is dropped, so only script messages reach
// s_gslog.
void CaptureLog(int channel, const char *text)
{
    if (channel == LOGC_GS) s_gslog += text;
}

// Writes into a 256-byte buffer, so longer output is cut short; used mainly to put window handles
// and ids into command texts.
std::string Format(const char *format, int value)
{
    char text[256];
    snprintf(text, sizeof text, format, value);
    return text;
}

// Destroys every toolkit window and empties the queue, quit messages
// included (a quit message left behind would end the next box at once).
void CloseDialogs()
{
    // The loop ends when m_hwndcount reaches zero or a DestroyWindow call fails; it counts on each
    // destroyed window leaving m_hwndlist, and the break stops a window that cannot be destroyed
    // from being tried forever.
    while (cWnd::m_hwndcount > 0)
        if (!DestroyWindow(cWnd::m_hwndlist[cWnd::m_hwndcount - 1])) break;
    MSG msg;
    // Messages already posted to destroyed windows are dispatched here so that none reach the next
    // test.
    while (PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE))
        if (msg.message != WM_QUIT) DispatchMessageA(&msg);
}

// Dispatches everything waiting, with key translation, and skips WM_QUIT so it cannot end a later
// loop; DlgClose depends on this pump to actually close its window.
void PumpMessages()
{
    MSG msg;
    while (PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) continue;
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

// The window classes, registered as the programs register them, so that
// dialogs and items can be created by name.
void RegisterWindowClasses()
{
    // The reps of the window, dialog, bitmap, font, item and edit-item classes, which DlgNew,
    // ItemNew and the resource registry create by name.
    static cRepClass *const classes[] = {
        &cWnd::m_rep, &cWndDlg::m_rep, &cResBitmap::m_rep, &cResFont::m_rep, &cWUIItem::m_rep, &cWUIItemEdit::m_rep,
    };
    // The core classes are registered before the toolkit list.
    ClassRegisterCore();
    // The count comes from the array itself, so adding a class to the array needs no other change.
    ClassRegisterList(classes, (int)(sizeof classes / sizeof classes[0]));
}

// --- Fixtures -----------------------------------------------------------------------------

class WuiScript : public ::testing::Test {
protected:
    // The order matters: logging and the hook come first so that messages from compiling are
    // captured, classes come before the registry and the machine, and the box record and log are
    // cleared last so that startup leaves nothing behind for the assertions.
    void SetUp() override
    {
        LogChannelOpen(LOGC_SYS, "LOGC_SYS", LOGF_ON | LOGF_MSGBUF, 0);
        LogChannelOpen(LOGC_GS, "LOGC_GS", LOGF_ON | LOGF_HOOK, 0);
        // The script channel was opened with LOGF_HOOK, so its text is passed to CaptureLog.
        g_loghook = CaptureLog;
        RegisterWindowClasses();
        // Removes windows a previous test may have left before the registry and the machine are
        // set up.
        CloseDialogs();
        InitWUIResource();
        StartMachine("#110");
        TestBoxReset();
        s_gslog.clear();
    }

    // Undoes SetUp in reverse and puts back each global the natives change: current dialog,
    // current item, main window, box owner and folder browser. This way a test that opens dialogs
    // or replaces g_wuibrowse cannot affect the next one.
    void TearDown() override
    {
        CloseDialogs();
        WUIScriptDone();
        DoneWUIResource();
        g_curdlg = NULL;
        g_lastitem = -1;
        g_mainhwnd = NULL;
        plat_set_box_owner(NULL);
        g_wuibrowse = WUIBrowseSystem;
        // Runs again because ScriptBoxesDisableTheMainDialogWhileTheyAreUp points g_debugmsgbox at
        // the real plat_message_box.
        TestBoxInstall();
        TestBoxReset();
        LogChannelClose(LOGC_GS);
        LogChannelClose(LOGC_SYS);
    }

    // Keep is registered after WUIScriptInit and only when a machine exists; a script that fails
    // to compile still leaves a machine, as AMissingScriptIsAnAssertion checks.
    static void StartMachine(const char *script)
    {
        WUIScriptInit(script);
        if (g_wuivm) gs_regfn(g_wuivm, "Keep", gsKeep);
    }

    // Runs a command text; what it handed to Keep.
    static std::vector<Kept> Do(const std::string &text)
    {
        // Cleared first, so the result holds only this run's Keep calls, and a run that stops
        // before Keep gives an empty vector.
        s_kept.clear();
        WUIScriptDo(text.c_str());
        return s_kept;
    }

    // The int an expression gives; fails when it gives something else.
    static int Int(const std::string &expression)
    {
        // The expression is wrapped in Keep; a run that kept zero or several values fails the
        // expectation and returns -999, so the caller goes on with a value no test expects.
        std::vector<Kept> kept = Do("Keep(" + expression + ");");
        EXPECT_EQ(1u, kept.size()) << expression;
        if (kept.size() != 1) return -999;
        EXPECT_EQ(GS_INT, kept[0].type) << expression;
        return kept[0].i;
    }

    // 1 when an expression gives nul.
    static bool Nul(const std::string &expression)
    {
        std::vector<Kept> kept = Do("Keep(" + expression + ");");
        // Gives true only for exactly one kept value of type GS_NUL; an int, a string or a stopped
        // run all give false.
        return kept.size() == 1 && kept[0].type == GS_NUL;
    }

    // The expressions of the assertions that failed so far, in order.
    static std::vector<std::string> Assertions()
    {
        // Only boxes captioned "ASSERTION FAILED" count. The expression is the text after "ASSERT:
        // " (8 characters) up to the next newline, so "...ASSERT: dlg!=NULL\n..." gives
        // "dlg!=NULL". A text without that marker is kept whole, and one without a newline is kept
        // to its end.
        std::vector<std::string> failed;
        for (const TestBox &box : TestBoxesShown()) {
            if (box.caption != "ASSERTION FAILED") continue;
            size_t start = box.text.find("ASSERT: ");
            size_t end = box.text.find('\n', start);
            failed.push_back(start == std::string::npos ? box.text : box.text.substr(start + 8, end - start - 8));
        }
        return failed;
    }

    // The names of the script errors reported so far, in order.
    static std::vector<std::string> ScriptErrors()
    {
        // Each report is found by its head, which has three spaces, and its name runs up to the
        // next comma, so "GS_ERROR:   USER, ..." gives "USER". The search restarts one character
        // past each hit.
        std::vector<std::string> names;
        const std::string head = "GS_ERROR:   ";
        for (size_t at = s_gslog.find(head); at != std::string::npos; at = s_gslog.find(head, at + 1)) {
            size_t start = at + head.size();
            names.push_back(s_gslog.substr(start, s_gslog.find(',', start) - start));
        }
        return names;
    }

    // Counts the exit questions that script errors raise; ItemSetReportsAValue expects one per
    // float argument.
    static int ScriptBoxes()
    {
        int count = 0;
        for (const TestBox &box : TestBoxesShown())
            if (box.caption == "GS ERROR: do you want to exit ?") count++;
        return count;
    }
};

using Strings = std::vector<std::string>;

// Dialogs can be made: DlgNew gives an object.
bool DialogsExist()
{
    // A probe dialog is made and freed at once, only to learn whether DlgNew gives an object in
    // this build.
    cWndDlg *probe = DlgNew();
    if (!probe) return false;
    DEL(probe);
    return true;
}

// Every test here starts with a hidden popup dialog "Main" opened through the script, so it is
// both the current dialog and g_mainhwnd.
class WuiDialog : public WuiScript {
protected:
    HWND m_main = NULL;

    void SetUp() override
    {
        WuiScript::SetUp();
        if (!DialogsExist()) GTEST_SKIP() << "DlgNew gives no dialog in this tree: the dialog window is not merged yet";
        // The script gives the handle as an int, and LongToHandle turns it back into an HWND; the
        // boxes are cleared afterwards so that each test sees only its own.
        m_main = (HWND)LongToHandle(Int("DlgOpen(\"Main\", WS_POPUP | WS_CLIPCHILDREN, 10, 20, 300, 200)"));
        ASSERT_TRUE(IsWindow(m_main));
        TestBoxReset();
    }

    // Null when no dialog is current; the index is taken as given.
    static cWUIItem *Item(int index) { return g_curdlg ? g_curdlg->m_item[index] : NULL; }
    // The item g_lastitem names, which is the item ItemSet, ItemGet and ItemBuild work on.
    static cWUIItem *Current() { return Item(g_lastitem); }
};

// Skips when InitWUIResource left cWUIResource::m_wuiresource null, since every test here reads
// the registry directly.
class WuiResources : public WuiScript {
protected:
    void SetUp() override
    {
        WuiScript::SetUp();
        if (!cWUIResource::m_wuiresource)
            GTEST_SKIP() << "InitWUIResource makes no registry in this tree: bitmaps and fonts are not merged yet";
    }
};

} // namespace

// --- Registration -----------------------------------------------------------------------------

TEST_F(WuiScript, TheEighteenFunctionsAreRegisteredAsNativesInTheirOrder)
{
    // The natives in the order their ids must rise, which checks the order of registration and not
    // just that each one is present.
    const char *const names[] = {
        "ResBitmap", "ResFont", "ResDelete", "DlgOpen", "DlgSelect", "DlgClose",
        "DlgClear", "DlgVisible", "DlgRepaint", "DlgSetRgn", "ItemNew", "ItemSelect",
        "ItemBuild", "ItemGet", "ItemSet", "ItemGetText", "MessageBox", "OpenFolder",
    };
    int previous = -1;
    for (const char *name : names) {
        SCOPED_TRACE(name);
        // Starting previous at -1 makes ASSERT_GT also fail for a name that is not found (id -1);
        // after that each id must exceed the one before it.
        int id = g_wuivm->m_env->FindFn(name);
        ASSERT_GT(id, previous);
        gsFn *fn = g_wuivm->m_env->GetFn(id);
        // The flags must equal GSFN_EXPORTED exactly, and a native must be attached.
        EXPECT_EQ(GSFN_EXPORTED, fn->m_flags);
        EXPECT_NE(nullptr, fn->m_native);
        previous = id;
    }
}

// Aliases share values (IIRECT, IIPOS and IIX are all 3; IIIMGBORDER and IIIMGBORDERLEFT are both
// 28), but each alias is its own global whose id still rises in this order.
TEST_F(WuiScript, TheConstantsAreGlobalsWithTheirValuesInTheirOrder)
{
    const struct {
        const char *name;
        int value;
    } constants[] = {
        {"BOLD", 1}, {"ITALIC", 2}, {"UNDERLINE", 4}, {"STRIKEOUT", 8}, {"QUALITY", 16},
        {"IITYPE", 0}, {"IIINVISIBLE", 1}, {"IIINTERACTIVE", 2}, {"IIRECT", 3}, {"IIPOS", 3},
        {"IIX", 3}, {"IIY", 4}, {"IIPOS2", 5}, {"IIX2", 5}, {"IIY2", 6}, {"IITEXT", 7},
        {"IICOLOR", 8}, {"IITXTRES", 12}, {"IITXTALIGN", 13}, {"IITXTSINGLELINE", 14},
        {"IIIMGRES", 15}, {"IIIMG9", 16}, {"IIIMGALIGN", 17}, {"IIIMGBLEND", 18},
        {"IIIMGMAP", 19}, {"IIIMGWRAP", 23}, {"IIIMGWRAPLEFT", 24}, {"IIIMGWRAPTOP", 25},
        {"IIIMGWRAPRIGHT", 26}, {"IIIMGWRAPBOTTOM", 27}, {"IIIMGBORDER", 28},
        {"IIIMGBORDERLEFT", 28}, {"IIIMGBORDERTOP", 29}, {"IIIMGBORDERRIGHT", 30},
        {"IIIMGBORDERBOTTOM", 31}, {"IIIMGSTRETCHMODE", 32}, {"IIBUTCHECK", 33},
        {"IIBUTPRESSED", 34}, {"IIBUTCMDTEXT", 35},
        {"IITYPE_RECT", 0}, {"IITYPE_COLOR", 1}, {"IITYPE_GRADIENT", 2}, {"IITYPE_IMG", 3},
        {"IITYPE_TEXT", 4}, {"IITYPE_BUTTON", 5},
        {"IIWRAP_NORMAL", 0}, {"IIWRAP_STRETCH", 1}, {"IIWRAP_REPEAT", 2},
        {"IIALIGN_NONE", 0}, {"IIALIGN_LEFT", 1}, {"IIALIGN_RIGHT", 2}, {"IIALIGN_CENTERX", 3},
        {"IIALIGN_TOP", 4}, {"IIALIGN_BOTTOM", 8}, {"IIALIGN_CENTERY", 12},
        {"IIBLEND_NORMAL", 0}, {"IIBLEND_COLORKEY", 1}, {"IIBLEND_ALPHA", 2},
        {"WS_OVERLAPPEDWINDOW", 0xcf0000}, {"WS_CLIPCHILDREN", 0x2000000},
        {"WS_CHILD", 0x40000000}, {"WS_POPUP", (int)0x80000000u},
        {"MB_ABORTRETRYIGNORE", 2}, {"MB_OK", 0}, {"MB_OKCANCEL", 1}, {"MB_RETRYCANCEL", 5},
        {"MB_YESNO", 4}, {"MB_YESNOCANCEL", 3}, {"MB_ICONEXCLAMATION", 0x30},
        {"MB_ICONQUESTION", 0x20}, {"MB_ICONERROR", 0x10}, {"MB_SYSTEMMODAL", 0x1000},
        {"IDABORT", 3}, {"IDCANCEL", 2}, {"IDIGNORE", 5}, {"IDNO", 7}, {"IDOK", 1},
        {"IDRETRY", 4}, {"IDYES", 6},
    };
    int previous = -1;
    for (const auto &constant : constants) {
        SCOPED_TRACE(constant.name);
        int id = g_wuivm->m_env->FindVar(constant.name);
        ASSERT_GT(id, previous);
        gsVar *var = g_wuivm->m_env->GetVar(id);
        EXPECT_EQ(GS_INT, var->m_obj.type);
        EXPECT_EQ(constant.value, var->m_obj.i);
        // The constant is also read through a script run, so the stored value is what scripts
        // actually see.
        EXPECT_EQ(constant.value, Int(constant.name));
        previous = id;
    }
}

// --- The machine and the program's script ----------------------------------------------------

TEST_F(WuiScript, TheProgramScriptIsResource110OfTypeScript)
{
    // Loaded is a function of the program's script; its answer shows that resource 110 was
    // compiled, and the empty box record shows the startup raised nothing.
    std::vector<Kept> kept = Do("Keep(Loaded());");
    ASSERT_EQ(1u, kept.size());
    EXPECT_EQ("resource 110", kept[0].text);
    EXPECT_TRUE(TestBoxesShown().empty());
}

TEST_F(WuiScript, AScriptFileIsCompiled)
{
    // The file is written, the machine is restarted with it, and the file is removed before
    // FromFile is called, so the code must have been compiled at start.
    FILE *file = fopen("wuiscript_file.gs", "wb");
    ASSERT_NE(nullptr, file);
    fputs("func FromFile() { return 7; }\n", file);
    fclose(file);
    WUIScriptDone();
    StartMachine("wuiscript_file.gs");
    remove("wuiscript_file.gs");
    EXPECT_EQ(7, Int("FromFile()"));
    EXPECT_TRUE(TestBoxesShown().empty());
}

// Answered "No", each leaves a machine with the toolkit's natives, nothing compiled.
TEST_F(WuiScript, AMissingScriptIsAnAssertion)
{
    // A missing resource, a missing file, an empty name and a null name, each paired with the only
    // assertion text it must raise.
    const struct {
        const char *script;
        const char *assertion;
    } cases[] = {
        {"#111", "hrsrc!=NULL"},
        {"wuiscript_missing.gs", "ret==GS_OK"},
        {"", "script && script[0]"},
        {nullptr, "script && script[0]"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.script ? c.script : "null");
        WUIScriptDone();
        TestBoxReset();
        StartMachine(c.script);
        // After each start, the machine must exist and carry DlgOpen, which shows the natives were
        // registered, while Loaded must be missing, which shows no script was compiled.
        EXPECT_EQ(Strings{c.assertion}, Assertions());
        ASSERT_NE(nullptr, g_wuivm);
        EXPECT_GE(g_wuivm->m_env->FindFn("DlgOpen"), 0);
        EXPECT_LT(g_wuivm->m_env->FindFn("Loaded"), 0);
    }
}

TEST_F(WuiScript, ACommandTextIsRunAndANullTextIsNot)
{
    // A null text must do nothing: the next command still runs and no script error is logged.
    WUIScriptDo(nullptr);
    EXPECT_EQ(3, Int("1 + 2"));
    EXPECT_TRUE(ScriptErrors().empty());
}

// --- Natives without a dialog --------------------------------------------------------------

TEST_F(WuiScript, DialogAndItemFunctionsWithoutADialogAreAssertions)
{
    // Each call gives nul, raises only "dlg!=NULL" and leaves no dialog current; DlgSelect(0) is
    // last so that it also shows a selection of handle 0 finds nothing.
    const char *const calls[] = {
        "DlgClose()", "DlgClear()", "DlgVisible(1)", "DlgRepaint()", "DlgSetRgn(\"#106\", 0)",
        "ItemNew()", "ItemSelect(0)", "ItemBuild()", "ItemGet(IITYPE)", "ItemSet(IITYPE, 1)",
        "ItemGetText(IITEXT)", "DlgSelect(0)",
    };
    for (const char *call : calls) {
        SCOPED_TRACE(call);
        TestBoxReset();
        EXPECT_TRUE(Nul(call));
        EXPECT_EQ(Strings{"dlg!=NULL"}, Assertions());
        EXPECT_EQ(nullptr, g_curdlg);
    }
}

TEST_F(WuiScript, DlgSelectOfAWindowThatIsNoDialogSelectsNone)
{
    // The desktop is a real window but not a toolkit dialog, so it is refused like any other
    // handle and no item is current.
    Do(Format("DlgSelect(%d);", HandleToLong(GetDesktopWindow())));
    EXPECT_EQ(Strings{"dlg!=NULL"}, Assertions());
    EXPECT_EQ(nullptr, g_curdlg);
    EXPECT_EQ(-1, g_lastitem);
}

TEST_F(WuiScript, ArgumentsOfOtherTypesReadAsTheirDefaults)
{
    // An int text, a float caption and a string type read as "", "" and 0 without raising a script
    // error, unlike missing arguments; the answer set beforehand is what the native returns.
    TestBoxAnswer(IDRETRY);
    EXPECT_EQ(IDRETRY, Int("MessageBox(1, 2.5, \"type\")"));
    ASSERT_EQ(1u, TestBoxesShown().size());
    EXPECT_EQ("", TestBoxesShown()[0].text);
    EXPECT_EQ("", TestBoxesShown()[0].caption);
    EXPECT_EQ(0u, TestBoxesShown()[0].type);
    EXPECT_TRUE(ScriptErrors().empty());
}

// Each missing argument is reported (its exit question answered "No") and
// read as nul; the call itself still happens, and the run stops after it.
TEST_F(WuiScript, MissingArgumentsAreReportedAndReadAsTheirDefaults)
{
    // Two exit questions, one per missing argument, come before the message box itself, which is
    // why the box is entry 2; Keep never runs because the run stops after the call.
    EXPECT_TRUE(Do("Keep(MessageBox(\"only text\"));").empty());
    EXPECT_EQ((Strings{"UNKNOWNLOC", "UNKNOWNLOC"}), ScriptErrors());
    ASSERT_EQ(3u, TestBoxesShown().size());
    const TestBox &box = TestBoxesShown()[2];
    EXPECT_EQ("only text", box.text);
    EXPECT_EQ("", box.caption);
    EXPECT_EQ(0u, box.type);
}

// --- Boxes -----------------------------------------------------------------------------------

TEST_F(WuiScript, MessageBoxAsksThroughTheReplaceableBoxFunction)
{
    // The box records the caption and the style flags exactly as the script passed them, and the
    // native returns the answer TestBoxAnswer set.
    TestBoxAnswer(IDOK);
    EXPECT_EQ(IDOK, Int("MessageBox(\"Not enough space.\", \"Vexmoor\", MB_OK | MB_ICONERROR)"));
    ASSERT_EQ(1u, TestBoxesShown().size());
    EXPECT_EQ("Not enough space.", TestBoxesShown()[0].text);
    EXPECT_EQ("Vexmoor", TestBoxesShown()[0].caption);
    EXPECT_EQ((unsigned)(MB_OK | MB_ICONERROR), TestBoxesShown()[0].type);
}

namespace {

// Watches for the box of that caption from a second thread: records whether
// the window was enabled while the box was up, then presses the button.
struct BoxWatch {
    // The window whose enabled state is sampled while the box is up.
    HWND window;
    const char *caption;
    WPARAM button;
    // Stays false when no box with the caption appeared within the polling time.
    bool found = false;
    // Starts true and is sampled only once the box has been found.
    bool enabled = true;

    void Run()
    {
        HWND box = NULL;
        // Polls up to 1000 times with 10 ms between tries, about ten seconds in all, for a window
        // of the standard dialog class "#32770" with the given caption.
        for (int tries = 0; tries < 1000 && !box; tries++) {
            box = FindWindowA("#32770", caption);
            if (!box) Sleep(10);
        }
        if (!box) return;
        found = true;
        // Sampled before the button is pressed, while the box is still up.
        enabled = IsWindowEnabled(window) != 0;
        // Posting WM_COMMAND with the button id ends the box as if that button had been clicked,
        // so show() returns that id.
        PostMessageA(box, WM_COMMAND, button, 0);
    }
};

// Shows a real box owned as set, from this thread, while a second thread
// watches the window and presses the button.
int ShowWatchedBox(BoxWatch &watch, const std::function<int()> &show)
{
    // The watcher starts first because show() blocks this thread inside the modal box until the
    // watcher presses its button; join comes after so that watch is read only once the thread is
    // done.
    std::thread watcher(&BoxWatch::Run, &watch);
    int answer = show();
    watcher.join();
    return answer;
}

HWND PlainWindow()
{
    // A visible popup with no owner, used to observe whether a box disables it.
    return CreateWindowExA(0, "STATIC", "box owner", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100, NULL, NULL,
                           GetModuleHandleA(NULL), NULL);
}

} // namespace

TEST_F(WuiScript, ABoxDisablesItsOwnerWhileItIsUp)
{
    // Owned, the window must be disabled while the box is up; with no owner it stays enabled; when
    // the owner is destroyed before the box appears, the other window is watched instead and must
    // stay enabled.
    const struct {
        const char *what;
        bool owned;
        bool destroyed;
    } cases[] = {
        {"owner set", true, false},
        {"no owner", false, false},
        {"owner destroyed", true, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        HWND window = PlainWindow();
        HWND other = PlainWindow();   // a window no box may disable
        ASSERT_NE(nullptr, window);
        ASSERT_NE(nullptr, other);
        plat_set_box_owner(c.owned ? window : NULL);
        if (c.destroyed) DestroyWindow(window);
        // A destroyed window cannot be sampled, so in that case the watch samples the other
        // window.
        BoxWatch watch = {c.destroyed ? other : window, "box owner test", IDOK};
        int answer = ShowWatchedBox(watch, [] { return plat_message_box("text", "box owner test", MB_OK); });
        EXPECT_EQ(IDOK, answer);
        EXPECT_TRUE(watch.found);
        EXPECT_EQ(c.owned && !c.destroyed, !watch.enabled);
        // The window that no box owns is enabled after every case.
        EXPECT_TRUE(IsWindowEnabled(other));
        plat_set_box_owner(NULL);
        DestroyWindow(other);
        if (!c.destroyed) DestroyWindow(window);
    }
}

TEST_F(WuiScript, OpenFolderGivesThePathWithoutItsTrailingBackslash)
{
    // Static because g_wuibrowse is given a lambda without captures, which converts to a plain
    // function pointer and can reach only statics.
    static struct {
        int chosen;
        const char *path;
        HWND owner;
        std::string title;
    } seam;
    // Chosen paths lose one trailing backslash, so "C:\\" becomes "C:" and "D:\\Games\\" becomes
    // "D:\\Games"; an empty chosen path, or any cancelled choice, gives nul.
    const struct {
        int chosen;
        const char *path;
        const char *result;   // null: nul
    } cases[] = {
        {1, "C:\\", "C:"},
        {1, "C:\\Games\\Vexmoor", "C:\\Games\\Vexmoor"},
        {1, "D:\\Games\\", "D:\\Games"},
        {1, "", nullptr},
        {0, "", nullptr},
        {0, "C:\\Games", nullptr},
    };
    g_wuibrowse = [](HWND owner, const char *title, char *path) {
        seam.owner = owner;
        seam.title = title;
        // Copies the case's path into the native's buffer, as a folder dialog would fill it.
        strcpy(path, seam.path);
        return seam.chosen;
    };
    // The desktop is set as the main window so the owner passed to the browser can be checked.
    g_mainhwnd = GetDesktopWindow();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.path);
        seam.chosen = c.chosen;
        seam.path = c.path;
        seam.owner = NULL;
        std::vector<Kept> kept = Do("Keep(OpenFolder());");
        ASSERT_EQ(1u, kept.size());
        if (c.result) {
            EXPECT_EQ(GS_STR, kept[0].type);
            EXPECT_EQ(c.result, kept[0].text);
        } else {
            EXPECT_EQ(GS_NUL, kept[0].type);
        }
        EXPECT_EQ(GetDesktopWindow(), seam.owner);
        EXPECT_EQ("Select installation directory", seam.title);
    }
}

// --- Bitmaps and fonts ------------------------------------------------------------------------

TEST_F(WuiResources, ResBitmapSharesOneBitmapPerName)
{
    // The same name gives back the same index, an unknown resource gives -1, and bitmap 106 loads
    // as 4 by 2 pixels.
    int bitmap = Int("ResBitmap(\"#106\")");
    EXPECT_GE(bitmap, 0);
    EXPECT_EQ(bitmap, Int("ResBitmap(\"#106\")"));
    EXPECT_EQ(-1, Int("ResBitmap(\"#999\")"));
    cResBitmap *loaded = cWUIResource::m_wuiresource->GetBitmap(bitmap);
    ASSERT_NE(nullptr, loaded);
    EXPECT_EQ(4, loaded->m_width);
    EXPECT_EQ(2, loaded->m_height);
}

TEST_F(WuiResources, ResFontMakesANewFontEachTime)
{
    // Two identical calls give two distinct indexes; width, height and style (QUALITY, 16) are
    // stored as passed.
    int first = Int("ResFont(\"Arial\", 6, 16, QUALITY)");
    int second = Int("ResFont(\"Arial\", 6, 16, QUALITY)");
    EXPECT_GE(first, 0);
    EXPECT_GE(second, 0);
    EXPECT_NE(first, second);
    cResFont *font = cWUIResource::m_wuiresource->GetFont(second);
    ASSERT_NE(nullptr, font);
    EXPECT_EQ(6, font->m_width);
    EXPECT_EQ(16, font->m_height);
    EXPECT_EQ(16, font->m_style);
}

TEST_F(WuiResources, ResFontReadsOtherTypesAsDefaults)
{
    // An int name, a string width, a float height and a string style all read as defaults, and a
    // font is still made with 0 for each number, without any script error.
    int font = Int("ResFont(1, \"w\", 2.5, \"style\")");
    ASSERT_GE(font, 0);
    cResFont *made = cWUIResource::m_wuiresource->GetFont(font);
    ASSERT_NE(nullptr, made);
    EXPECT_EQ(0, made->m_width);
    EXPECT_EQ(0, made->m_height);
    EXPECT_EQ(0, made->m_style);
    EXPECT_TRUE(ScriptErrors().empty());
}

TEST_F(WuiResources, ResBitmapWithoutANameIsTheRegistrysAssertion)
{
    // An int where the name should be leads the registry to assert "name" and give -1.
    EXPECT_EQ(-1, Int("ResBitmap(5)"));
    EXPECT_EQ(Strings{"name"}, Assertions());
}

// A bitmap loaded twice goes with its second delete; a handle that is not
// an int reads as 0, the first handle.
TEST_F(WuiResources, ResDeleteDropsOneReference)
{
    // Both loads give index 0, so the bitmap now holds two references.
    ASSERT_EQ(0, Int("ResBitmap(\"#106\")"));
    ASSERT_EQ(0, Int("ResBitmap(\"#106\")"));
    int font = Int("ResFont(\"Arial\", 6, 16, 0)");
    // A string handle reads as 0, so this drops the first reference and the bitmap survives until
    // ResDelete(0) drops the second.
    Do("ResDelete(\"first\");");
    EXPECT_NE(nullptr, cWUIResource::m_wuiresource->GetBitmap(0));
    Do("ResDelete(0);");
    EXPECT_EQ(nullptr, cWUIResource::m_wuiresource->GetBitmap(0));
    Do(Format("ResDelete(%d);", font));
    EXPECT_EQ(nullptr, cWUIResource::m_wuiresource->GetFont(font));
    EXPECT_TRUE(ScriptErrors().empty());
}

// --- Dialogs -----------------------------------------------------------------------------------

TEST_F(WuiDialog, DlgOpenMakesTheCurrentDialogAndTheFirstIsTheMainWindow)
{
    // The first DlgOpen becomes g_mainhwnd; the dialog is titled and placed as asked, stays
    // hidden, and leaves no item current.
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

    // An item is made first so that a second DlgOpen can be seen resetting g_lastitem to -1 while
    // g_mainhwnd stays on the first dialog.
    Do("ItemNew();");
    HWND second = (HWND)LongToHandle(Int("DlgOpen(\"Second\", WS_POPUP, 0, 0, 50, 50)"));
    ASSERT_TRUE(IsWindow(second));
    EXPECT_EQ(second, g_curdlg->m_hwnd);
    EXPECT_EQ(-1, g_lastitem);
    EXPECT_EQ(m_main, g_mainhwnd);
}

TEST_F(WuiDialog, DlgOpenCentresOnTheScreenForMinusOne)
{
    // -1 centres along that axis as half the screen minus half the size, so width 401 gives cx / 2
    // - 200 through integer division; non-int coordinates read as 0.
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

TEST_F(WuiDialog, DlgOpenTakesItsParentOnlyFromASeventhIntArgument)
{
    // Only a seventh argument that is an int and a real window becomes the parent: a string, the
    // unknown handle 12345, or a call with an eighth argument all give a parentless popup, and
    // g_mainhwnd never changes.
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
        EXPECT_EQ(m_main, g_mainhwnd);
    }
}

// A child window needs a parent: without one the window is not made.
TEST_F(WuiDialog, AFailedDlgOpenGivesNulAndLeavesNoCurrentDialog)
{
    // A child style without a parent gives nul, leaves no dialog or item current, and adds nothing
    // to the window list; DlgClear then finds no dialog.
    int windows = cWnd::m_hwndcount;
    EXPECT_TRUE(Nul("DlgOpen(\"orphan\", WS_CHILD, 0, 0, 50, 50)"));
    EXPECT_EQ(nullptr, g_curdlg);
    EXPECT_EQ(-1, g_lastitem);
    EXPECT_EQ(windows, cWnd::m_hwndcount);
    Do("DlgClear();");
    EXPECT_EQ(Strings{"dlg!=NULL"}, Assertions());
}

TEST_F(WuiDialog, DlgSelectChoosesADialogAndNoItem)
{
    // Items are made in both dialogs so the selection can be seen clearing g_lastitem; a string
    // handle then selects no dialog and raises "dlg!=NULL".
    Do("ItemNew();");
    Do("DlgOpen(\"Second\", WS_POPUP, 0, 0, 50, 50);");
    Do("ItemNew();");
    Do(Format("DlgSelect(%d);", HandleToLong(m_main)));
    ASSERT_NE(nullptr, g_curdlg);
    EXPECT_EQ(m_main, g_curdlg->m_hwnd);
    EXPECT_EQ(-1, g_lastitem);
    EXPECT_TRUE(Assertions().empty());
    Do("DlgSelect(\"main\");");
    EXPECT_EQ(Strings{"dlg!=NULL"}, Assertions());
    EXPECT_EQ(nullptr, g_curdlg);
}

TEST_F(WuiDialog, DlgCloseUnselectsAndTheLoopClosesTheWindow)
{
    // The dialog is unselected at once, but the window survives until queued messages are pumped,
    // after which neither Windows nor cWnd knows it.
    Do("ItemNew(); DlgClose();");
    EXPECT_EQ(nullptr, g_curdlg);
    EXPECT_EQ(-1, g_lastitem);
    EXPECT_TRUE(IsWindow(m_main));
    PumpMessages();
    EXPECT_FALSE(IsWindow(m_main));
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
        // The window is disabled before each call to show that DlgVisible always enables it; any
        // nonzero int shows it, and a string reads as 0 and hides it.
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
    // Validating empties the update region, so any region found afterwards can only come from
    // DlgRepaint, which must cover the whole client area.
    ValidateRect(m_main, NULL);
    RECT update;
    ASSERT_FALSE(GetUpdateRect(m_main, &update, FALSE));
    Do("DlgRepaint();");
    ASSERT_TRUE(GetUpdateRect(m_main, &update, FALSE));
    RECT client;
    GetClientRect(m_main, &client);
    EXPECT_TRUE(EqualRect(&client, &update));
}

TEST_F(WuiDialog, DlgSetRgnShapesTheWindowAndANullNameRemovesTheShape)
{
    // An empty region is created only to receive the window's shape; bitmap 106 with key 0xffffff
    // gives the box the test expects, and an int name removes the shape so GetWindowRgn reports
    // ERROR.
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    Do("DlgSetRgn(\"#106\", 0xffffff);");
    RECT box;
    EXPECT_NE(ERROR, GetWindowRgn(m_main, region));
    GetRgnBox(region, &box);
    EXPECT_EQ(1, box.left);
    EXPECT_EQ(3, box.right);
    EXPECT_EQ(0, box.top);
    EXPECT_EQ(1, box.bottom);
    Do("DlgSetRgn(0, 0xffffff);");
    EXPECT_EQ(ERROR, GetWindowRgn(m_main, region));
    DeleteObject(region);
}

TEST_F(WuiDialog, DlgClearEmptiesThePage)
{
    // Clearing drops both items and the selection, so a following ItemSet raises the index
    // assertion.
    Do("ItemNew(); ItemNew();");
    Do("DlgClear();");
    EXPECT_EQ(0, g_curdlg->m_itemcount);
    EXPECT_EQ(-1, g_lastitem);
    Do("ItemSet(IIX, 1);");
    EXPECT_EQ(Strings{"0<=g_lastitem && g_lastitem<dlg->m_itemcount"}, Assertions());
}

// --- Items --------------------------------------------------------------------------------------

TEST_F(WuiDialog, ItemNewAdds128ItemsAndThenNoMore)
{
    // Each new item is numbered by its place, points at its dialog and becomes current; the next
    // ItemNew past MAX_WUIITEMS gives nul and leaves both the count and the current item
    // unchanged.
    for (int i = 0; i < MAX_WUIITEMS; i++) {
        ASSERT_EQ(i, Int("ItemNew()"));
        ASSERT_EQ(i, g_lastitem);
        EXPECT_EQ(i, Item(i)->m_id);
        EXPECT_EQ(g_curdlg, Item(i)->m_dlg);
    }
    EXPECT_TRUE(Assertions().empty());
    EXPECT_TRUE(Nul("ItemNew()"));
    EXPECT_EQ(Strings{"dlg->m_itemcount<MAX_WUIITEMS"}, Assertions());
    EXPECT_EQ(MAX_WUIITEMS, g_curdlg->m_itemcount);
    EXPECT_EQ(MAX_WUIITEMS - 1, g_lastitem);
}

TEST_F(WuiDialog, ItemNewMakesTheNamedItemClass)
{
    // An empty name, an int name, or any second argument give a plain cWUIItem; a class that is no
    // item, or an unknown one, makes nothing and raises its own assertion. Every new item starts
    // as IITYPE_COLOR.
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
        TestBoxReset();
        // Clearing between cases makes each new item index 0.
        Do("DlgClear();");
        Do(c.call + std::string(";"));
        if (c.kind) {
            ASSERT_EQ(1, g_curdlg->m_itemcount);
            EXPECT_EQ(0, g_lastitem);
            EXPECT_TRUE(Item(0)->IsKindOf(c.kind));
            EXPECT_EQ(std::string(c.kind) == "cWUIItemEdit", Item(0)->IsKindOf("cWUIItemEdit") != 0);
            EXPECT_EQ(IITYPE_COLOR, Item(0)->GetInt(IITYPE));
            EXPECT_TRUE(Assertions().empty());
        } else {
            EXPECT_EQ(0, g_curdlg->m_itemcount);
            EXPECT_EQ(-1, g_lastitem);
            EXPECT_EQ(Strings{c.assertion}, Assertions());
        }
    }
}

TEST_F(WuiDialog, ItemSelectChoosesTheItemThatFollowingCallsChange)
{
    Do("ItemNew(); ItemNew(); ItemNew();");
    Do("ItemSelect(1); ItemSet(IIX, 9);");
    EXPECT_EQ(1, g_lastitem);
    EXPECT_EQ(9, Item(1)->GetInt(IIX));
    EXPECT_EQ(0, Item(2)->GetInt(IIX));
    EXPECT_TRUE(Assertions().empty());

    const char *const outside[] = {"ItemSelect(3)", "ItemSelect(-1)"};
    for (const char *call : outside) {
        SCOPED_TRACE(call);
        TestBoxReset();
        Do(std::string(call) + "; ItemSet(IIX, 5);");
        EXPECT_EQ(Strings(2, "0<=g_lastitem && g_lastitem<dlg->m_itemcount"), Assertions());
        for (int i = 0; i < 3; i++) EXPECT_NE(5, Item(i)->GetInt(IIX));
    }
}

TEST_F(WuiDialog, ItemSetSpreadsOverConsecutiveProperties)
{
    // The values fill ids one after another from the first, so ItemSet(IIRECT, 10, 20, 110, 52)
    // sets ids 3 to 6; all other int properties must still equal those of a fresh item, and text
    // properties are skipped.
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
        // A default item built per case, as the reference for every property that was not set.
        cWUIItem fresh;
        Do(std::string(c.call) + ";");
        for (int id = 0; id < IIMAX; id++) {
            if (cWUIItem::IsTextProperty(id)) continue;
            bool set = c.first <= id && id < c.first + c.count;
            EXPECT_EQ(set ? c.values[id - c.first] : fresh.GetInt(id), Current()->GetInt(id)) << "property " << id;
        }
    }
    EXPECT_TRUE(ScriptErrors().empty());
    EXPECT_TRUE(Assertions().empty());
}

TEST_F(WuiDialog, ItemSetPutsStringsIntoTextProperties)
{
    // Strings go into text properties; IIBUTCMDTEXT - 1 is IIBUTPRESSED, so the 1 lands there and
    // the string in IIBUTCMDTEXT.
    Do("ItemNew(); ItemSet(IITEXT, \"Play\"); ItemSet(IIBUTCMDTEXT, \"PageMain();\");");
    EXPECT_STREQ("Play", Current()->GetText(IITEXT));
    EXPECT_STREQ("PageMain();", Current()->GetText(IIBUTCMDTEXT));
    Do("ItemSet(IIBUTCMDTEXT - 1, 1, \"PageRun();\");");
    EXPECT_EQ(1, Current()->GetInt(IIBUTPRESSED));
    EXPECT_STREQ("PageRun();", Current()->GetText(IIBUTCMDTEXT));
}

// The float is reported (its exit question answered "No") and sets
// nothing; the values after it still go to their properties.
TEST_F(WuiDialog, ItemSetReportsAValueThatIsNeitherIntNorString)
{
    Do("ItemNew(); ItemSet(IIRECT, 1, 2, 3, 4);");
    Do("ItemSet(IIX, 1.5);");
    EXPECT_EQ(Strings{"USER"}, ScriptErrors());
    // IIX keeps its earlier 1; later IIY still reads 2 from the IIRECT call, because the float in
    // its place set nothing.
    EXPECT_EQ(1, Current()->GetInt(IIX));
    Do("ItemSet(IIX, 7, 2.5, 9);");
    EXPECT_EQ((Strings{"USER", "USER"}), ScriptErrors());
    EXPECT_EQ(7, Current()->GetInt(IIX));
    EXPECT_EQ(2, Current()->GetInt(IIY));
    EXPECT_EQ(9, Current()->GetInt(IIX2));
    EXPECT_EQ(2, ScriptBoxes());
}

TEST_F(WuiDialog, PropertyFunctionsDemandAnIntIdWithinTheItem)
{
    // An id of the wrong type is a BADTYPE script error that stops the run before Keep, while an
    // int id outside 0 to 63 gives nul with the range assertion; neither touches the item.
    Do("ItemNew(); ItemSet(IIX, 3); ItemSet(IITEXT, \"t\");");
    const char *const badtype[] = {"ItemSet(\"x\", 1)", "ItemGet(2.0)", "ItemGetText(\"x\")"};
    for (const char *call : badtype) {
        SCOPED_TRACE(call);
        s_gslog.clear();
        EXPECT_TRUE(Do("Keep(" + std::string(call) + ");").empty());
        EXPECT_EQ(Strings{"BADTYPE"}, ScriptErrors());
    }
    const char *const outside[] = {"ItemSet(64, 1)", "ItemSet(-1, 1)", "ItemGet(64)", "ItemGetText(-1)"};
    for (const char *call : outside) {
        SCOPED_TRACE(call);
        TestBoxReset();
        EXPECT_TRUE(Nul(call));
        EXPECT_EQ(Strings{"0<=var && var<IIMAX"}, Assertions());
    }
    EXPECT_EQ(3, Current()->GetInt(IIX));
    EXPECT_STREQ("t", Current()->GetText(IITEXT));
}

// The item's own accessor refuses the property after the last.
TEST_F(WuiDialog, ItemSetPastTheLastPropertyTouchesNothingBeyondIt)
{
    // Id 63 is set, and the 2 meant for id 64 is refused by the item's own accessor with its "idx"
    // assertion.
    Do("ItemNew(); ItemSet(63, 1, 2);");
    EXPECT_EQ(1, Current()->GetInt(63));
    EXPECT_EQ(Strings{"0<=idx && idx<IIMAX"}, Assertions());
}

TEST_F(WuiDialog, ItemGetAndItemGetTextReadTheCurrentItem)
{
    // A new item's IITXTRES reads -1, and its unset text comes back as a string object without
    // text.
    Do("ItemNew(); ItemSet(IIX, 42);");
    EXPECT_EQ(42, Int("ItemGet(IIX)"));
    EXPECT_EQ(-1, Int("ItemGet(IITXTRES)"));
    std::vector<Kept> kept = Do("Keep(ItemGetText(IITEXT));");
    ASSERT_EQ(1u, kept.size());
    EXPECT_EQ(GS_STR, kept[0].type);
    EXPECT_FALSE(kept[0].hastext);
    Do("ItemSet(IITEXT, \"Play\");");
    kept = Do("Keep(ItemGetText(IITEXT));");
    ASSERT_EQ(1u, kept.size());
    EXPECT_EQ("Play", kept[0].text);
}

TEST_F(WuiDialog, ItemBuildBuildsTheCurrentItem)
{
    // Building an edit item creates its control as a child of the current dialog.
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
    // PageOne and PageTwo belong to the program's script; PageTwo clears the page and makes three
    // items, the last with text "last", and that one must remain current.
    Do("PageOne();");
    ASSERT_EQ(5, g_curdlg->m_itemcount);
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
    // The dialog is shown, and assertions go to the real box, so all three kinds of box (message,
    // script error, assertion) are real windows the watcher can find and answer.
    Do("DlgVisible(1);");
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
        BoxWatch watch = {m_main, c.caption, c.button};
        ShowWatchedBox(watch, [&] {
            WUIScriptDo(c.command);
            return 0;
        });
        EXPECT_TRUE(watch.found);
        EXPECT_FALSE(watch.enabled);
        EXPECT_TRUE(IsWindowEnabled(m_main));
        // The assertion case leaves no dialog selected, so Main is selected again before the next
        // case.
        Do(Format("DlgSelect(%d);", HandleToLong(m_main)));
    }
}
