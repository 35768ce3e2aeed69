// The script machine of the window toolkit: its life (WUIScriptInit,
// WUIScriptDone), the compile of the program's script from its resources or
// a file, the run of command texts, and the registration of the toolkit's
// natives and of the integer constants scripts see.
//
// The constants come from the lists that define them (item properties and
// their values in WUIItemList.h, font styles in WUIFontList.h) and from the
// list of the Win32 values of the window styles and message boxes
// (WUIScriptList.h), proven equal to the system's macros here, so a
// script's WS_POPUP is the system's WS_POPUP. The natives live in
// WUIScriptDlg.cpp, WUIScriptItem.cpp and WUIScriptBox.cpp.
#include "WuiScript/WUIScript.h"
#include <cstring>
#include "Debug/Debug.h"
#include "Gs/gscodes.h"
#include "Gs/gsinit.h"
#include "Wui/Wnd.h"
#include "Wui/WndDlg.h"
#include "Wui/WUIItem.h"
#include "Wui/WUIResource.h"
#include "WuiScript/WUIScriptNative.h"

#define WUI_STACKSIZE 1024   // values on the machine's stack

gsVM    *g_wuivm = NULL;
cWndDlg *g_curdlg = NULL;
int      g_lastitem = -1;
HWND     g_mainhwnd = NULL;
WUIBrowseFn g_wuibrowse = WUIBrowseSystem;

// --- The tables ------------------------------------------------------------------------

static const gsReg s_natives[] = { WUI_SCRIPT_NATIVES(GS_REG) };

// The values the list of Win32 constants gives are the system's.
#define WUI_WIN32_SAME(name, value) static_assert((int)(value) == (int)(name), #name " differs from the system's");
WUI_WIN32_CONSTANTS(WUI_WIN32_SAME)
#undef WUI_WIN32_SAME

struct cWUIConstant {
    const char *name;
    int         value;
};

// In registration order (WUI_SCRIPT_CONSTANTS, WUIScriptList.h).
static const cWUIConstant s_constants[] = {
#define WUI_CONSTANT(name, value) { #name, (int)(value) },
    WUI_SCRIPT_CONSTANTS(WUI_CONSTANT)
#undef WUI_CONSTANT
};

// --- Registration ------------------------------------------------------------------------

void WUIScriptRegister()
{
    GUARD_ENTER("WUIScriptRegister")
    gs_regfns(g_wuivm, s_natives, GS_REGCOUNT(s_natives));
    for (const cWUIConstant &constant : s_constants) gs_regint(g_wuivm, constant.name, constant.value);
    GUARD_LEAVE
}

// --- Compiling the program's script ------------------------------------------------------

// Resource "#<n>" of type "Script" of the toolkit's instance: its bytes and
// two NUL bytes, compiled under the name. Errors of the compile are reported
// by the machine; a missing or empty resource is an assertion.
static void WUIScriptCompileResource(const char *name)
{
    GUARD_ENTER("WUIScriptCompileResource")
    HINSTANCE instance = WndInstance();
    // Resource types compare without case: the programs' type "SCRIPT" matches.
    HRSRC hrsrc = FindResourceA(instance, name, "Script");
    ASSERT(hrsrc!=NULL);
    if (!hrsrc) return;
    int size = (int)SizeofResource(instance, hrsrc);
    ASSERT(size>0);
    if (size <= 0) return;
    HGLOBAL hglobal = LoadResource(instance, hrsrc);
    ASSERT(hglobal!=NULL);
    if (!hglobal) return;
    char *buffer = (char *)MALLOC(size + 2);
    memcpy(buffer, LockResource(hglobal), size);
    buffer[size] = 0;
    buffer[size + 1] = 0;
    gs_compilebuffer(g_wuivm, buffer, size + 2, name);
    FREE(buffer);
    GUARD_LEAVE
}

static void WUIScriptCompileFile(const char *name)
{
    GUARD_ENTER("WUIScriptCompileFile")
    int ret = gs_compilefile(g_wuivm, name);
    ASSERT(ret==GS_OK);
    GUARD_LEAVE
}

int WUIScriptInit(const char *script)
{
    GUARD_ENTER("WUIScriptInit")
    ASSERT(script && script[0]);
    g_wuivm = gs_init(WUI_STACKSIZE);
    g_dlgcmd = WUIScriptDo;   // the dialogs' commands are scripts from now on
    WUIScriptRegister();
    if (!script || !script[0]) return 1;   // the assertion was answered "No": nothing to compile
    if (script[0] == '#')
        WUIScriptCompileResource(script);
    else
        WUIScriptCompileFile(script);
    return 1;
    GUARD_LEAVE
}

void WUIScriptDone()
{
    GUARD_ENTER("WUIScriptDone")
    if (g_dlgcmd == WUIScriptDo) g_dlgcmd = NULL;
    gs_done(g_wuivm);
    g_wuivm = NULL;
    GUARD_LEAVE
}

// --- Running commands ---------------------------------------------------------------------
//
// A command may run while another is running: a native that clicks runs
// the clicked button's command inside it, and a message box's loop runs the
// commands posted meanwhile. Such a command runs on the outer one's current
// dialog and item, and they are the outer one's again when it ends (when
// the dialog still exists; else there is none). Commands nested deeper
// than WUI_MAXNESTING are refused: a command that clicks its own button
// would otherwise run itself until the stack ran out.

static int s_nesting;   // commands running now, the outermost counted

// Counts a running command; when it ran inside another, puts the outer
// one's current dialog and item back at its end, however it ends.
struct cWUIScriptNested {
    cWUICurrent m_outer;

    cWUIScriptNested() { s_nesting++; }
    ~cWUIScriptNested()
    {
        s_nesting--;
        if (s_nesting > 0) m_outer.Restore();
    }
};

// The refusal goes to the log and, as an error of the native the outer
// command is running (the one that clicked), through the machine's report.
static void WUIScriptRefuse(const char *text)
{
    GUARD_ENTER("WUIScriptRefuse")
    LogPrint(LOGC_ERR, "WUI: commands nested %i deep; \"%.80s\" is not run.\n", s_nesting, text);
    gs_raise(g_wuivm, USER, s_nesting, 0, "commands nested too deep");
    GUARD_LEAVE
}

void WUIScriptDo(const char *text)
{
    GUARD_ENTER("WUIScriptDo")
    if (!text) return;
    if (s_nesting >= WUI_MAXNESTING) {
        WUIScriptRefuse(text);
        return;
    }
    cWUIScriptNested nested;
    // gs_dostring runs its own copy: the command may free or change the text.
    gs_dostring(g_wuivm, text);
    GUARD_LEAVE
}

int WUIScriptNesting()
{
    return s_nesting;
}
