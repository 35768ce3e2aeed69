// cWUIApp: the script-hosted dialog application (WUIApp.h).
#include "App/WUIApp.h"
#include <cstdio>
#include <cstring>
#include "App/AppNatives.h"
#include "Debug/Debug.h"
#include "Wui/Wnd.h"
#include "Wui/WndDlg.h"
#include "Wui/WUIResource.h"
#include "Wui/WndScale.h"

// The program's resources the application uses besides its icon (WUIApp.h).
#define WUIAPP_CURSORDRAG  102   // while a dialog is dragged
#define WUIAPP_CURSORHOVER 103   // over the captured item
#define WUIAPP_SCRIPT      "#110"

#define WUIAPP_CLASSSTYLE (CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS)

cWUIApp::cWUIApp(const cWUIAppProgram &program) : m_program(program)
{
    GUARD_ENTER("cWUIApp::cWUIApp")
    strncpy(m_appname, program.appname, sizeof(m_appname) - 1);
    m_appname[sizeof(m_appname) - 1] = 0;
    strcpy(m_appversion, "v0.41b");
    m_runalways = 1;
    GUARD_LEAVE
}

cWUIApp::~cWUIApp()
{
    GUARD_ENTER("cWUIApp::~cWUIApp")
    GUARD_LEAVE
}

void WUIAppStartCommand(int startmode, const char *cmdline, char *out)
{
    GUARD_ENTER("WUIAppStartCommand")
    if (startmode == WUIAPP_START_PLAIN) {
        strcpy(out, "main();");
        return;
    }
    int mode = 0;
    if (cmdline && strstr(cmdline, "uninstall"))
        mode = 2;
    else if (cmdline && strstr(cmdline, "config"))
        mode = 1;
    snprintf(out, WUIAPP_MAXSTART, "main(%i);", mode);
    GUARD_LEAVE
}

// The toolkit loads its bitmaps and script from the module and shows the
// module's cursors; every dialog belongs to the one window class. The
// process is aware of each display's scale (the manifest says so; a host
// without it is made so here), so the toolkit draws the pages sharp.
void WUIAppInitToolkit(HINSTANCE hinstance, HICON icon)
{
    GUARD_ENTER("WUIAppInitToolkit")
    WndDpiAware();
    WndSetInstance(hinstance);
    InitWUIResource();
    HCURSOR arrow = LoadCursorA(NULL, IDC_ARROW);
    // Without a registry (it could not be made) the dialogs keep the class cursor.
    cWUIResource *res = cWUIResource::m_wuiresource;
    if (res) {
        res->m_cursor[WUICUR_ARROW] = arrow;
        res->m_cursor[WUICUR_DRAG] = LoadCursorA(hinstance, MAKEINTRESOURCEA(WUIAPP_CURSORDRAG));
        res->m_cursor[WUICUR_HOVER] = LoadCursorA(hinstance, MAKEINTRESOURCEA(WUIAPP_CURSORHOVER));
        res->m_cursor[WUICUR_WAIT] = LoadCursorA(NULL, IDC_WAIT);
    }
    WndRegisterClass(WND_CLASSNAME, WUIAPP_CLASSSTYLE, hinstance, icon, arrow, NULL);
    GUARD_LEAVE
}

void cWUIApp::RegisterFunc()
{
    GUARD_ENTER("cWUIApp::RegisterFunc")
    gs_regfns(g_wuivm, m_program.natives, m_program.nativecount);
    GUARD_LEAVE
}

// Runs the start command. A script that leaves no window of the toolkit on
// the screen (it did not compile, "main" failed before it opened its
// dialog, or before it showed it) would leave the message loop waiting for
// ever for a player who sees nothing: the program ends instead, and a
// hidden dialog is closed with the rest at the end (Done). A script that
// ended the program itself ("AppExit") chose to show none.
void cWUIApp::RunStart(const char *cmdline)
{
    GUARD_ENTER("cWUIApp::RunStart")
    char start[WUIAPP_MAXSTART];
    WUIAppStartCommand(m_program.startmode, cmdline, start);
    WUIScriptDo(start);
    if (WndShownCount(NULL) > 0 || AppExitRequested()) return;
    if (cWnd::m_hwndcount == 0)
        LogPrint(LOGC_ERR, "WUIApp: \"%s\" opened no window; the program ends.\n", start);
    else
        LogPrint(LOGC_ERR, "WUIApp: \"%s\" showed no window; the program ends.\n", start);
    PostQuitMessage(0);
    GUARD_LEAVE
}

int cWUIApp::Init(HINSTANCE hinstance, HINSTANCE hprevinstance, LPSTR cmdline, int cmdshow)
{
    GUARD_ENTER("cWUIApp::Init")
    m_hicon = LoadIconA(hinstance, MAKEINTRESOURCEA(WUIAPP_ICON));
    if (!cApp::Init(hinstance, hprevinstance, cmdline, cmdshow)) return 0;
    WUIAppInitToolkit(hinstance, m_hicon);
    WUIScriptInit(WUIAPP_SCRIPT);
    RegisterFunc();   // after the compile, before any script code runs
    RunStart(cmdline);
    return 1;
    GUARD_LEAVE
}

// The windows still open (a hidden dialog, or a second one when the loop
// ended) go first, with their items, while the script and the bitmaps they
// name are still there.
void cWUIApp::Done()
{
    GUARD_ENTER("cWUIApp::Done")
    int left = WndDestroyAll();
    if (left > 0) LogPrint(LOGC_APP, "WUIApp: closing the windows left open at the end: %i.\n", left);
    WUIScriptDone();
    DoneWUIResource();
    cApp::Done();
    GUARD_LEAVE
}

int cWUIApp::MainLoop()
{
    GUARD_ENTER("cWUIApp::MainLoop")
    return 1;   // all work happens in the dialogs' message handlers
    GUARD_LEAVE
}
