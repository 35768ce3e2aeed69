// The script bindings of the window toolkit without dialogs: the machine
// and the program's script, the natives and constants scripts see, their
// arguments and assertions before a dialog is needed, the boxes, the folder
// browser, and bitmaps and fonts.
#include "WuiScriptTest.h"
#include "Gs/gsenv.h"
#include "Gs/gsvm.h"

// --- Registration -----------------------------------------------------------------------------

TEST_F(WuiScript, TheEighteenFunctionsAreRegisteredAsNativesInTheirOrder)
{
    // The names are in the order they are registered, so each one's id must be greater than the
    // previous one's.
    const char *const names[] = {
        "ResBitmap", "ResFont", "ResDelete", "DlgOpen", "DlgSelect", "DlgClose",
        "DlgClear", "DlgVisible", "DlgRepaint", "DlgSetRgn", "ItemNew", "ItemSelect",
        "ItemBuild", "ItemGet", "ItemSet", "ItemGetText", "MessageBox", "OpenFolder",
    };
    int previous = -1;
    for (const char *name : names) {
        SCOPED_TRACE(name);
        int id = g_wuivm->m_env->FindFn(name);
        ASSERT_GT(id, previous);
        gsFn *fn = g_wuivm->m_env->GetFn(id);
        // Every function is exported and has a native function behind it.
        EXPECT_EQ(GSFN_EXPORTED, fn->m_flags);
        EXPECT_NE(nullptr, fn->m_native);
        previous = id;
    }
}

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
        {"IIBUTPRESSED", 34}, {"IIBUTCMDTEXT", 35}, {"IIDEFAULT", 36}, {"IICANCEL", 37},
        {"IIBARMAX", 38},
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
    // Each constant is an int global, and the ids rise in the listed order. Aliases share a value:
    // IIRECT, IIPOS and IIX are all 3. WS_POPUP is 0x80000000, which is stored as a negative int.
    int previous = -1;
    for (const auto &constant : constants) {
        SCOPED_TRACE(constant.name);
        int id = g_wuivm->m_env->FindVar(constant.name);
        ASSERT_GT(id, previous);
        gsVar *var = g_wuivm->m_env->GetVar(id);
        EXPECT_EQ(GS_INT, var->m_obj.type);
        EXPECT_EQ(constant.value, var->m_obj.i);
        // Evaluating the name in a script gives the same value as the global read directly.
        EXPECT_EQ(constant.value, Int(constant.name));
        previous = id;
    }
}

// --- The machine and the program's script ----------------------------------------------------

TEST_F(WuiScript, TheProgramScriptIsResource110OfTypeScript)
{
    // Loaded() exists only in the program script. Its answer shows that resource 110 was compiled,
    // and no box was shown.
    std::vector<Kept> kept = Do("Keep(Loaded());");
    ASSERT_EQ(1u, kept.size());
    EXPECT_EQ("resource 110", kept[0].text);
    EXPECT_TRUE(TestBoxesShown().empty());
}

TEST_F(WuiScript, AScriptFileIsCompiled)
{
    FILE *file = fopen("wuiscript_file.gs", "wb");
    ASSERT_NE(nullptr, file);
    fputs("func FromFile() { return 7; }\n", file);
    fclose(file);
    // The running machine is stopped first, so StartMachine makes a new one from the file.
    WUIScriptDone();
    StartMachine("wuiscript_file.gs");
    // The file is needed only while StartMachine compiles it.
    remove("wuiscript_file.gs");
    EXPECT_EQ(7, Int("FromFile()"));
    EXPECT_TRUE(TestBoxesShown().empty());
}

// Answered "No", each leaves a machine with the toolkit's natives, nothing compiled.
TEST_F(WuiScript, AMissingScriptIsAnAssertion)
{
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
        // Each case starts a new machine. The natives are registered even when the script fails,
        // so DlgOpen exists while the script's own Loaded does not.
        WUIScriptDone();
        TestBoxReset();
        StartMachine(c.script);
        EXPECT_EQ(Strings{c.assertion}, Assertions());
        ASSERT_NE(nullptr, g_wuivm);
        EXPECT_GE(g_wuivm->m_env->FindFn("DlgOpen"), 0);
        EXPECT_LT(g_wuivm->m_env->FindFn("Loaded"), 0);
    }
}

TEST_F(WuiScript, ACommandTextIsRunAndANullTextIsNot)
{
    // A null text runs nothing, and the machine still works afterwards.
    WUIScriptDo(nullptr);
    EXPECT_EQ(3, Int("1 + 2"));
    EXPECT_TRUE(ScriptErrors().empty());
}

// --- Natives without a dialog --------------------------------------------------------------

TEST_F(WuiScript, DialogAndItemFunctionsWithoutADialogAreAssertions)
{
    // This fixture has no dialog. Every dialog and item call, ItemNew and DlgSelect included,
    // fails "dlg!=NULL", gives nul and leaves no current dialog.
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
    // The desktop window has no dialog behind it, so selecting it leaves no dialog and no item
    // chosen.
    Do(Format("DlgSelect(%d);", HandleToLong(GetDesktopWindow())));
    EXPECT_EQ(Strings{"dlg!=NULL"}, Assertions());
    EXPECT_EQ(nullptr, g_curdlg);
    EXPECT_EQ(-1, g_lastitem);
}

TEST_F(WuiScript, ArgumentsOfOtherTypesReadAsTheirDefaults)
{
    // The preset answer IDRETRY must come back as MessageBox's result. Text 1 and caption 2.5 are
    // read as "", and type "type" is read as 0.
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
    // Two of the three arguments are missing. Each is reported with a box (UNKNOWNLOC), and then
    // the real box is shown as the third. The run stops after the call, so Keep receives nothing.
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
    TestBoxAnswer(IDOK);
    EXPECT_EQ(IDOK, Int("MessageBox(\"Not enough space.\", \"Vexmoor\", MB_OK | MB_ICONERROR)"));
    ASSERT_EQ(1u, TestBoxesShown().size());
    EXPECT_EQ("Not enough space.", TestBoxesShown()[0].text);
    EXPECT_EQ("Vexmoor", TestBoxesShown()[0].caption);
    // The type flags reach the box function unchanged.
    EXPECT_EQ((unsigned)(MB_OK | MB_ICONERROR), TestBoxesShown()[0].type);
}


TEST_F(WuiScript, ABoxDisablesItsOwnerWhileItIsUp)
{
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
        // A second window that must stay enabled in every case.
        HWND other = PlainWindow();   // a window no box may disable
        ASSERT_NE(nullptr, window);
        ASSERT_NE(nullptr, other);
        // With an owner set, the box disables that owner while it is up. With none, or with a
        // destroyed owner, nothing is disabled.
        plat_set_box_owner(c.owned ? window : NULL);
        if (c.destroyed) DestroyWindow(window);
        // Once the owner is destroyed, the watcher looks at the other window instead, which must
        // not be disabled.
        BoxWatch watch = {c.destroyed ? other : window, "box owner test", IDOK};
        int answer = ShowWatchedBox(watch, [] { return plat_message_box("text", "box owner test", MB_OK); });
        EXPECT_EQ(IDOK, answer);
        EXPECT_TRUE(watch.found);
        EXPECT_EQ(c.owned && !c.destroyed, !watch.enabled);
        EXPECT_TRUE(IsWindowEnabled(other));
        // The owner is cleared so that later cases and tests start with none.
        plat_set_box_owner(NULL);
        DestroyWindow(other);
        if (!c.destroyed) DestroyWindow(window);
    }
}

TEST_F(WuiScript, OpenFolderGivesThePathWithoutItsTrailingBackslash)
{
    // The seam is static so that the lambda below, which captures nothing, can still reach it.
    static struct {
        int chosen;
        const char *path;
        HWND owner;
        std::string title;
    } seam;
    const struct {
        int chosen;
        const char *path;
        // "C:\" becomes "C:" because the trailing backslash is removed even at a root. An empty
        // path that was chosen, or any cancelled choice, gives nul.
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
        strcpy(path, seam.path);
        return seam.chosen;
    };
    // The browser's owner must be g_mainhwnd; it is set to the desktop so the check has a known
    // window.
    g_mainhwnd = GetDesktopWindow();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.path);
        seam.chosen = c.chosen;
        seam.path = c.path;
        // The owner is reset before each case, so the check below fails if the browser was never
        // called.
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
    // Loading the same name twice gives the same handle. An unknown resource gives -1, and bitmap
    // #106 is 4 by 2 pixels.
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
    // Identical requests still make separate fonts with separate handles. The width, height and
    // style (QUALITY is 16) are stored as given.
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
    // Arguments that are not the expected types are read as 0 for width, height and style.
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
    // A name that is no string reaches the resource registry, which asserts "name" and gives -1.
    EXPECT_EQ(-1, Int("ResBitmap(5)"));
    EXPECT_EQ(Strings{"name"}, Assertions());
}

// A bitmap loaded twice goes with its second delete; a handle that is not
// an int deletes nothing.
TEST_F(WuiResources, ResDeleteDropsOneReference)
{
    // In a new fixture the first bitmap takes handle 0. The second load of the same name gives the
    // same handle and adds a reference.
    ASSERT_EQ(0, Int("ResBitmap(\"#106\")"));
    ASSERT_EQ(0, Int("ResBitmap(\"#106\")"));
    int font = Int("ResFont(\"Arial\", 6, 16, 0)");
    // A string handle deletes nothing, so both references remain.
    Do("ResDelete(\"first\");");
    ASSERT_NE(nullptr, cWUIResource::m_wuiresource->GetBitmap(0));
    EXPECT_EQ(2, cWUIResource::m_wuiresource->GetBitmap(0)->m_refcount);
    Do("ResDelete(0);");
    EXPECT_NE(nullptr, cWUIResource::m_wuiresource->GetBitmap(0));
    // The second delete drops the last reference, and the bitmap is gone.
    Do("ResDelete(0);");
    EXPECT_EQ(nullptr, cWUIResource::m_wuiresource->GetBitmap(0));
    Do(Format("ResDelete(%d);", font));
    EXPECT_EQ(nullptr, cWUIResource::m_wuiresource->GetFont(font));
    EXPECT_TRUE(ScriptErrors().empty());
}

// Only the int handle of a loaded bitmap or font deletes: an undefined
// variable, a string or a float (once read as 0, the first bitmap loaded),
// a handle of nothing, or a stale handle (its bitmap deleted, the slot
// taken since) deletes nothing and says so.
TEST_F(WuiResources, ResDeleteRefusesAnythingButTheHandleOfALoadedResource)
{
    // The font is made and then deleted. The bitmap then takes its slot: the low 16 bits match but
    // the whole handle differs, so the stale font handle names nothing.
    int stale = Int("ResFont(\"Arial\", 6, 16, 0)");
    Do(Format("ResDelete(%d);", stale));
    int bitmap = Int("ResBitmap(\"#106\")");
    ASSERT_EQ(stale & 0xffff, bitmap & 0xffff) << "the bitmap took the font's slot";
    ASSERT_NE(stale, bitmap);
    const std::string nohandle = " is no handle of a loaded bitmap or font; nothing is deleted.\n";
    const struct {
        std::string handle;
        std::string line;
    } cases[] = {
        {"g_nothing", "WUI: ResDelete: the handle is no int; nothing is deleted.\n"},
        {"\"0\"", "WUI: ResDelete: the handle is no int; nothing is deleted.\n"},
        {"0.0", "WUI: ResDelete: the handle is no int; nothing is deleted.\n"},
        {"-1", "WUI: ResDelete: -1" + nohandle},
        {"99", "WUI: ResDelete: 99" + nohandle},
        {std::to_string(stale), "WUI: ResDelete: " + std::to_string(stale) + nohandle},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.handle);
        s_errlog.clear();
        Do("ResDelete(" + c.handle + ");");
        cResBitmap *kept = cWUIResource::m_wuiresource->GetBitmap(bitmap);
        ASSERT_NE(nullptr, kept);
        EXPECT_EQ(1, kept->m_refcount);
        // After each refused delete, the bitmap keeps its single reference and the log names the
        // reason.
        EXPECT_NE(std::string::npos, s_errlog.find(c.line)) << s_errlog;
    }
    EXPECT_TRUE(ScriptErrors().empty());
}

// A handle names its bitmap for as long as the bitmap lives: once it is
// deleted, an item that still holds the handle draws nothing, though
// another bitmap took the slot.
TEST_F(WuiResources, AnItemThatNamesADeletedBitmapDrawsNothing)
{
    int first = Int("ResBitmap(\"#106\")");
    Do(Format("ResDelete(%d);", first));
    // The second load reuses the freed slot but with a new handle, so the first handle names
    // nothing.
    int second = Int("ResBitmap(\"#106\")");
    ASSERT_NE(-1, second);
    EXPECT_NE(first, second);
    EXPECT_EQ(first & 0xffff, second & 0xffff) << "the same slot";

    const COLORREF ground = RGB(0x12, 0x34, 0x56);
    const struct {
        const char *what;
        int handle;
        bool draws;
    } cases[] = {{"the deleted bitmap's handle", first, false}, {"the live one", second, true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // An item outside any dialog, set up to draw the whole 4 by 2 bitmap into a 4 by 2
        // rectangle.
        cWUIItem item;
        item.SetInt(IITYPE, IITYPE_IMG);
        item.SetRect(IIRECT, 0, 0, 4, 2);
        item.SetRect(IIIMGMAP, 0, 0, 4, 2);
        item.SetInt(IIIMGRES, c.handle);
        HDC screen = GetDC(NULL);
        // A memory target filled with a known ground colour: anything drawn shows up as a changed
        // pixel.
        HDC dc = CreateCompatibleDC(screen);
        HBITMAP target = CreateCompatibleBitmap(screen, 4, 2);
        ReleaseDC(NULL, screen);
        HGDIOBJ old = SelectObject(dc, target);
        RECT all = {0, 0, 4, 2};
        HBRUSH brush = CreateSolidBrush(ground);
        FillRect(dc, &all, brush);
        DeleteObject(brush);
        // g_drawdc sends the item's drawing to the memory target; it is cleared again afterwards.
        g_drawdc = dc;
        item.Draw();
        g_drawdc = NULL;
        // With the live handle, the bottom-right pixel must differ from the ground. With the
        // deleted handle it must remain the ground.
        EXPECT_EQ(c.draws, GetPixel(dc, 3, 1) != ground);
        SelectObject(dc, old);
        DeleteObject(target);
        DeleteDC(dc);
    }
}

// A bitmap that does not load gives -1 and a line with the name and the
// reason.
TEST_F(WuiResources, ABitmapThatDoesNotLoadSaysWhichAndWhy)
{
    // One file is empty and one holds text that is not a readable bitmap, so that each gives its
    // own reason.
    const char *const empty = "t_wuiscript_empty.bmp", *const corrupt = "t_wuiscript_corrupt.bmp";
    FILE *f = fopen(empty, "wb");
    ASSERT_NE(nullptr, f);
    fclose(f);
    f = fopen(corrupt, "wb");
    ASSERT_NE(nullptr, f);
    fputs("BM this is no bitmap at all, only a few words", f);
    fclose(f);
    const struct {
        const char *name;
        const char *line;
    } cases[] = {
        {"t_wuiscript_missing.bmp", "WUI: bitmap \"t_wuiscript_missing.bmp\" not loaded: no such file.\n"},
        {empty, "WUI: bitmap \"t_wuiscript_empty.bmp\" not loaded: the file is empty.\n"},
        {corrupt, "WUI: bitmap \"t_wuiscript_corrupt.bmp\" not loaded: the file is no bitmap the system can read.\n"},
        {"#999", "WUI: bitmap \"#999\" not loaded: the program has no bitmap resource 999.\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        s_errlog.clear();
        EXPECT_EQ(-1, Int(std::string("ResBitmap(\"") + c.name + "\")"));
        // Exact equality: each failed load writes exactly one line.
        EXPECT_EQ(c.line, s_errlog);
    }
    DeleteFileA(empty);
    DeleteFileA(corrupt);
}
