// A program like the launcher, for the application tests: cWUIApp with the
// launcher's start command, the natives both programs share, natives of its own ("Record" logs its int
// argument as "RECORD: %i" on LOGC_ERR; "Click" (x, y [, dialog]) posts a
// click at that point of the main dialog, or of the dialog given, as a
// player's mouse would; "Press" (x, y) sends the same click to the main
// dialog, so that the button's command runs inside the call), and a box hook that
// logs each box ("TEST BOX: caption") and answers "No", as nobody sits at
// the test machine, or "Yes" when the command line holds "yes". Its script
// is resource 110 of the .rc it is built with.
#include "App/AppEntry.h"
#include "App/AppNatives.h"
#include "App/WUIApp.h"
#include "Gs/gs.h"
#include "Platform/PlatformBox.h"
#include "WuiScript/WUIScript.h"
#include <cstring>

int gsRecord(gsVM *vm)
{
    GUARD_ENTER("gsRecord")
    LogPrint(LOGC_ERR, "RECORD: %i\n", gs_argint(vm, 0));
    return 0;
    GUARD_LEAVE
}

int gsClick(gsVM *vm)
{
    GUARD_ENTER("gsClick")
    LPARAM point = MAKELPARAM(gs_argint(vm, 0), gs_argint(vm, 1));
    HWND dialog = gs_argcount(vm) > 2 ? (HWND)LongToHandle(gs_argint(vm, 2)) : g_mainhwnd;
    PostMessageA(dialog, WM_MOUSEMOVE, 0, point);
    PostMessageA(dialog, WM_LBUTTONDOWN, MK_LBUTTON, point);
    PostMessageA(dialog, WM_LBUTTONUP, 0, point);
    return 0;
    GUARD_LEAVE
}

int gsPress(gsVM *vm)
{
    GUARD_ENTER("gsPress")
    LPARAM point = MAKELPARAM(gs_argint(vm, 0), gs_argint(vm, 1));
    SendMessageA(g_mainhwnd, WM_MOUSEMOVE, 0, point);
    SendMessageA(g_mainhwnd, WM_LBUTTONDOWN, MK_LBUTTON, point);
    SendMessageA(g_mainhwnd, WM_LBUTTONUP, 0, point);
    return 0;
    GUARD_LEAVE
}

#define WUIAPPTEST_NATIVES(X)                                  \
    APP_SHARED_NATIVES(X)                                      \
    X(Record, gsRecord, 1, 1, "number: int", "- (logged)")      \
    X(Click, gsClick, 2, 2, "x, y: int", "- (a click is posted)") \
    X(Press, gsPress, 2, 2, "x, y: int", "- (a click is sent)")

static const gsReg s_natives[] = { WUIAPPTEST_NATIVES(GS_REG) };
static const cWUIAppProgram s_program = { "WUIAppTest", WUIAPP_START_MODE, s_natives, GS_REGCOUNT(s_natives) };

static int s_answer = IDNO;

static int TestBox(const char *text, const char *caption, unsigned type)
{
    LogPrint(LOGC_ERR, "TEST BOX: %s\n", caption ? caption : "");
    return s_answer;
}

int WINAPI WinMain(HINSTANCE hinstance, HINSTANCE hprevinstance, LPSTR cmdline, int cmdshow)
{
    g_debugmsgbox = TestBox;
    if (cmdline && strstr(cmdline, "yes")) s_answer = IDYES;
    return AppEntry<cWUIApp>(hinstance, hprevinstance, cmdline, cmdshow, "wuiapptest.log", __FILE__, s_program);
}
