// The page scripts, run against a stand-in of the window toolkit: the
// toolkit's script functions record the dialog and its items instead of
// drawing them, the programs' natives do nothing. From "main" on, every
// button's command is run (replaying the clicks that led to its page), and
// every page must be built the way the dialogs draw it:
// - every property set is a known property id, with an int or a text;
// - the frame covers the whole 400 x 400 dialog, nine-sliced with borders 2;
// - the title is keyed on white at its place; a "Q" button closes the dialog;
// - images and buttons map only what their bitmaps hold (a button's pressed
//   frame lies right of its normal one), texts name fonts;
// - every command runs without a script error, the pages change, and the
//   dialog can be closed.
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <string>
#include <vector>
#include "Debug/Debug.h"
#include "Gs/gscodes.h"
#include "Gs/gsinit.h"
#include "Gs/gsvm.h"
#include "TestSupport.h"

namespace {

// The toolkit's constants as scripts see them.
const struct {
    const char *name;
    int value;
} kConstants[] = {
    {"BOLD", 1}, {"ITALIC", 2}, {"UNDERLINE", 4}, {"STRIKEOUT", 8}, {"QUALITY", 16},
    {"IITYPE", 0}, {"IIINVISIBLE", 1}, {"IIINTERACTIVE", 2}, {"IIRECT", 3}, {"IIPOS", 3},
    {"IIX", 3}, {"IIY", 4}, {"IIPOS2", 5}, {"IIX2", 5}, {"IIY2", 6}, {"IITEXT", 7},
    {"IICOLOR", 8}, {"IITXTRES", 12}, {"IITXTALIGN", 13}, {"IITXTSINGLELINE", 14},
    {"IIIMGRES", 15}, {"IIIMG9", 16}, {"IIIMGALIGN", 17}, {"IIIMGBLEND", 18}, {"IIIMGMAP", 19},
    {"IIIMGWRAP", 23}, {"IIIMGWRAPLEFT", 24}, {"IIIMGWRAPTOP", 25}, {"IIIMGWRAPRIGHT", 26},
    {"IIIMGWRAPBOTTOM", 27}, {"IIIMGBORDER", 28}, {"IIIMGBORDERLEFT", 28}, {"IIIMGBORDERTOP", 29},
    {"IIIMGBORDERRIGHT", 30}, {"IIIMGBORDERBOTTOM", 31}, {"IIIMGSTRETCHMODE", 32},
    {"IIBUTCHECK", 33}, {"IIBUTPRESSED", 34}, {"IIBUTCMDTEXT", 35},
    {"IITYPE_RECT", 0}, {"IITYPE_COLOR", 1}, {"IITYPE_GRADIENT", 2}, {"IITYPE_IMG", 3},
    {"IITYPE_TEXT", 4}, {"IITYPE_BUTTON", 5},
    {"IIWRAP_NORMAL", 0}, {"IIWRAP_STRETCH", 1}, {"IIWRAP_REPEAT", 2},
    {"IIALIGN_NONE", 0}, {"IIALIGN_LEFT", 1}, {"IIALIGN_RIGHT", 2}, {"IIALIGN_CENTERX", 3},
    {"IIALIGN_TOP", 4}, {"IIALIGN_BOTTOM", 8}, {"IIALIGN_CENTERY", 12},
    {"IIBLEND_NORMAL", 0}, {"IIBLEND_COLORKEY", 1}, {"IIBLEND_ALPHA", 2},
    {"WS_OVERLAPPEDWINDOW", 0xcf0000}, {"WS_CLIPCHILDREN", 0x2000000}, {"WS_CHILD", 0x40000000},
    {"WS_POPUP", (int)0x80000000u},
    {"MB_ABORTRETRYIGNORE", 2}, {"MB_OK", 0}, {"MB_OKCANCEL", 1}, {"MB_RETRYCANCEL", 5},
    {"MB_YESNO", 4}, {"MB_YESNOCANCEL", 3}, {"MB_ICONEXCLAMATION", 0x30}, {"MB_ICONQUESTION", 0x20},
    {"MB_ICONERROR", 0x10}, {"MB_SYSTEMMODAL", 0x1000},
    {"IDABORT", 3}, {"IDCANCEL", 2}, {"IDIGNORE", 5}, {"IDNO", 7}, {"IDOK", 1}, {"IDRETRY", 4},
    {"IDYES", 6},
};

// Properties the checks read.
enum {
    IITYPE = 0, IIINTERACTIVE = 2, IIX = 3, IIY = 4, IIX2 = 5, IIY2 = 6, IITEXT = 7, IICOLOR = 8,
    IITXTRES = 12, IIIMGRES = 15, IIIMG9 = 16, IIIMGBLEND = 18, IIIMGMAP = 19, IIIMGBORDER = 28,
    IIBUTCMDTEXT = 35, IIMAX = 64,
};
enum { IITYPE_IMG = 3, IITYPE_BUTTON = 5 };
const int kWindowStyle = (int)(0x80000000u | 0x2000000u);   // WS_POPUP | WS_CLIPCHILDREN

struct Item {
    int prop[IIMAX] = {};
    std::string text[IIMAX];
    Item()
    {
        prop[IITYPE] = 1;
        prop[IITXTRES] = -1;
        prop[IIIMGRES] = -1;
        prop[14] = 1;   // IITXTSINGLELINE
    }
};

struct Size {
    int width;
    int height;
};

// What the scripts did to the stand-in toolkit.
struct Toolkit {
    std::map<std::string, Size> bitmap_sizes;   // the program's bitmaps
    std::vector<std::string> handles;           // "bitmap NAME" or "font FACE", by handle
    std::vector<Item> items;
    std::vector<std::string> problems;
    int opened = 0;
    bool closed = false;
};
Toolkit *s_kit = nullptr;

void Problem(const std::string &what) { s_kit->problems.push_back(what); }

int NewHandle(const std::string &what)
{
    s_kit->handles.push_back(what);
    return (int)s_kit->handles.size() - 1;
}

int gsResBitmap(gsVM *vm)
{
    const char *name = vm->ParamStr(0);
    if (!name || !s_kit->bitmap_sizes.count(name)) {
        Problem(std::string("ResBitmap of a bitmap the program lacks: ") + (name ? name : "(none)"));
        vm->Push(gso_int(-1));
        return 1;
    }
    vm->Push(gso_int(NewHandle(std::string("bitmap ") + name)));
    return 1;
}

int gsResFont(gsVM *vm)
{
    const char *face = vm->ParamStr(0);
    std::string name = face ? face : "";
    if (name != "Arial" && name != "Courier New") Problem("ResFont of an unexpected face: " + name);
    vm->Push(gso_int(NewHandle("font " + name)));
    return 1;
}

int gsDlgOpen(gsVM *vm)
{
    s_kit->opened++;
    if (vm->ParamInt(1) != kWindowStyle || vm->ParamInt(2) != -1 || vm->ParamInt(3) != -1 ||
        vm->ParamInt(4) != 400 || vm->ParamInt(5) != 400)
        Problem("DlgOpen is not a centred 400 x 400 popup");
    s_kit->items.clear();
    vm->Push(gso_int(0x1234));
    return 1;
}

int gsDlgClear(gsVM *vm)
{
    s_kit->items.clear();
    return 0;
}

int gsDlgClose(gsVM *vm)
{
    s_kit->closed = true;
    return 0;
}

int gsItemNew(gsVM *vm)
{
    if (!s_kit->opened) Problem("ItemNew without a dialog");
    s_kit->items.emplace_back();
    vm->Push(gso_int((int)s_kit->items.size() - 1));
    return 1;
}

int gsItemSet(gsVM *vm)
{
    const gsObj *id = vm->ParamSlot(0);
    if (!id || id->type != GS_INT || id->i < 0 || id->i >= IIMAX || s_kit->items.empty()) {
        Problem("ItemSet of an unknown property or without an item");
        return 0;
    }
    Item &item = s_kit->items.back();
    for (int i = 1; i < vm->ParamCount(); i++) {
        const gsObj *value = vm->ParamSlot(i);
        int target = id->i + i - 1;
        if (target >= IIMAX)
            Problem("ItemSet past the last property");
        else if (value->type == GS_INT)
            item.prop[target] = value->i;
        else if (value->type == GS_STR)
            item.text[target] = vm->ParamStr(i) ? vm->ParamStr(i) : "";
        else
            Problem("ItemSet of property " + std::to_string(target) + " with a value that is neither int nor text");
    }
    return 0;
}

// The toolkit's functions the pages may call without the stand-in keeping
// more than a note, and the programs' natives: nothing happens, an int
// result is 0.
int gsNothing(gsVM *vm) { return 0; }
int gsZero(gsVM *vm)
{
    vm->Push(gso_int(0));
    return 1;
}
int gsOk(gsVM *vm)
{
    vm->Push(gso_int(1));   // IDOK
    return 1;
}

struct Native {
    const char *name;
    gsNativeFn fn;
};

// The toolkit's functions, registered before the script compiles.
const Native kToolkit[] = {
    {"ResBitmap", gsResBitmap}, {"ResFont", gsResFont}, {"ResDelete", gsNothing},
    {"DlgOpen", gsDlgOpen}, {"DlgSelect", gsNothing}, {"DlgClose", gsDlgClose},
    {"DlgClear", gsDlgClear}, {"DlgVisible", gsNothing}, {"DlgRepaint", gsNothing},
    {"DlgSetRgn", gsNothing}, {"ItemNew", gsItemNew}, {"ItemSelect", gsNothing},
    {"ItemBuild", gsNothing}, {"ItemGet", gsZero}, {"ItemSet", gsItemSet},
    {"ItemGetText", gsNothing}, {"MessageBox", gsOk}, {"OpenFolder", gsNothing},
};

// The programs' natives, registered after it.
const Native kProgramNatives[] = {
    {"AppLaunch", gsNothing}, {"AppShell", gsNothing}, {"AppDel", gsZero}, {"AppDelExe", gsNothing},
    {"IniGetInt", gsZero}, {"IniGetStr", gsZero}, {"IniSetInt", gsZero}, {"IniSetStr", gsZero},
    {"AppGetFreeSpace", gsZero}, {"AppCopyFilesT", gsZero}, {"AppCopyFiles", gsZero},
    {"AppAddLink", gsZero},
};

struct Program {
    const char *name;
    const char *script;
    std::vector<const char *> starts;   // the start commands the program runs
    const char *frame;                  // the frame bitmap
    std::map<std::string, Size> bitmaps;
};

const Program kPrograms[] = {
    {"vexrun", VEX_REPO "/VexRun/vexrun.gs", {"main(0);", "main(1);", "main(2);"}, "#106",
     {{"#104", {194, 56}}, {"#105", {200, 32}}, {"#106", {100, 100}}}},
    {"vexsetup", VEX_REPO "/VexSetup/vexsetup.gs", {"main();"}, "#107",
     {{"#104", {194, 56}}, {"#105", {200, 32}}, {"#106", {36, 18}}, {"#107", {100, 100}}}},
};

const int kMaxClicks = 4;   // how deep the pages are explored

std::string &ScriptLog()
{
    static std::string text;
    return text;
}
void ScriptLogHook(int channel, const char *text)
{
    if (channel == LOGC_GS) ScriptLog() += text;
}

// One run: a fresh machine, the script compiled, the start command and then
// the clicks. The toolkit holds the page the last of them left.
int RunClicks(const Program &program, const char *start, const std::vector<std::string> &clicks, Toolkit &kit)
{
    kit = Toolkit();
    kit.bitmap_sizes = program.bitmaps;
    s_kit = &kit;
    gsVM *vm = gs_init(1024);
    for (const Native &n : kToolkit) gs_regfn(vm, n.name, n.fn);
    for (const auto &c : kConstants) gs_regint(vm, c.name, c.value);
    int ret = gs_compilefile(vm, program.script);
    for (const Native &n : kProgramNatives) gs_regfn(vm, n.name, n.fn);
    if (ret == GS_OK) ret = gs_dostring(vm, start);
    for (size_t i = 0; ret == GS_OK && i < clicks.size(); i++) ret = gs_dostring(vm, clicks[i].c_str());
    gs_done(vm);
    s_kit = nullptr;
    return ret;
}

std::string Rect(const Item &item)
{
    return std::to_string(item.prop[IIX]) + "," + std::to_string(item.prop[IIY]) + "," +
           std::to_string(item.prop[IIX2]) + "," + std::to_string(item.prop[IIY2]);
}

std::string Handle(const Toolkit &kit, int handle)
{
    return handle >= 0 && handle < (int)kit.handles.size() ? kit.handles[handle] : "none";
}

// The page the toolkit holds is built as the dialogs draw it.
void CheckPage(const Program &program, const Toolkit &kit)
{
    for (const std::string &problem : kit.problems) ADD_FAILURE() << problem;
    ASSERT_GE(kit.items.size(), 3u);
    const Item &frame = kit.items[0];
    EXPECT_EQ(IITYPE_IMG, frame.prop[IITYPE]);
    EXPECT_EQ("0,0,400,400", Rect(frame));
    EXPECT_EQ(std::string("bitmap ") + program.frame, Handle(kit, frame.prop[IIIMGRES]));
    EXPECT_NE(0, frame.prop[IIIMG9]);
    for (int i = 0; i < 4; i++) EXPECT_EQ(2, frame.prop[IIIMGBORDER + i]) << "frame border " << i;

    bool title = false, close = false;
    for (const Item &item : kit.items) {
        std::string bitmap = Handle(kit, item.prop[IIIMGRES]);
        if (bitmap == "bitmap #104") {
            title = true;
            EXPECT_EQ("23,23,217,79", Rect(item));
            EXPECT_EQ(1, item.prop[IIIMGBLEND]);
            EXPECT_EQ(0xffffff, item.prop[IICOLOR + 3]);
        }
        if (item.prop[IITYPE] == IITYPE_BUTTON && item.text[IITEXT] == "Q") {
            close = true;
            EXPECT_EQ("370,6,390,28", Rect(item));
            EXPECT_EQ("DlgClose();", item.text[IIBUTCMDTEXT]);
        }
        if (!item.text[IITEXT].empty()) {
            EXPECT_EQ(0u, Handle(kit, item.prop[IITXTRES]).find("font ")) << item.text[IITEXT] << " has no font";
        }
        if (bitmap.find("bitmap ") == 0) {
            Size size = program.bitmaps.at(bitmap.substr(7));
            int right = item.prop[IIIMGMAP + 2], bottom = item.prop[IIIMGMAP + 3];
            // A button's pressed frame is the one right of its map.
            if (item.prop[IITYPE] == IITYPE_BUTTON) right *= 2;
            EXPECT_LE(right, size.width) << bitmap << " mapped wider than it is, item " << Rect(item);
            EXPECT_LE(bottom, size.height) << bitmap << " mapped higher than it is, item " << Rect(item);
            EXPECT_GT(bottom, 0) << bitmap << " mapped empty, item " << Rect(item);
        }
    }
    EXPECT_TRUE(title) << "no title";
    EXPECT_TRUE(close) << "no close button";
}

// A page told apart by its texts.
std::string PageName(const Toolkit &kit)
{
    std::string name;
    for (const Item &item : kit.items) name += item.text[IITEXT] + "|";
    return name;
}

class PageScripts : public testing::TestWithParam<Program> {
protected:
    void SetUp() override
    {
        TestBoxReset();
        m_saved = g_loghook;
        g_loghook = ScriptLogHook;
        LogChannelOpen(LOGC_GS, "LOGC_GS", LOGF_ON | LOGF_HOOK, 0);
        ScriptLog().clear();
    }
    void TearDown() override
    {
        LogChannelClose(LOGC_GS);
        g_loghook = m_saved;
    }
    LogHook m_saved = nullptr;
};

TEST_P(PageScripts, EveryPageReachedByClicksIsBuiltAsTheDialogsDrawIt)
{
    const Program &program = GetParam();
    for (const char *start : program.starts) {
        SCOPED_TRACE(start);
        std::set<std::string> pages;
        bool closes = false;
        // Click paths still to follow, breadth first.
        std::vector<std::vector<std::string>> paths = {{}};
        for (size_t next = 0; next < paths.size(); next++) {
            std::vector<std::string> clicks = paths[next];
            std::string path;
            for (const std::string &click : clicks) path += " > " + click;
            SCOPED_TRACE(path);
            Toolkit kit;
            ASSERT_EQ(GS_OK, RunClicks(program, start, clicks, kit)) << ScriptLog();
            EXPECT_EQ(1, kit.opened);
            if (kit.closed) {
                closes = true;
                continue;
            }
            CheckPage(program, kit);
            if (!pages.insert(PageName(kit)).second || (int)clicks.size() == kMaxClicks) continue;
            for (const Item &item : kit.items) {
                if (item.prop[IITYPE] != IITYPE_BUTTON || !item.prop[IIINTERACTIVE]) continue;
                if (item.text[IIBUTCMDTEXT].empty()) continue;
                paths.push_back(clicks);
                paths.back().push_back(item.text[IIBUTCMDTEXT]);
            }
        }
        EXPECT_GE(pages.size(), 2u) << "the buttons lead to no second page";
        EXPECT_TRUE(closes) << "no button closes the dialog";
    }
}

INSTANTIATE_TEST_SUITE_P(Programs, PageScripts, testing::ValuesIn(kPrograms),
                         [](const testing::TestParamInfo<Program> &info) { return std::string(info.param.name); });

} // namespace
