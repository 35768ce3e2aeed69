// A program like the launcher, for the application tests: cWUIApp with the
// launcher's start command, one native of its own ("Record" logs its int
// argument as "RECORD: %i" on LOGC_ERR), and a box hook that logs each box
// ("TEST BOX: caption") and answers "No", as nobody sits at the test
// machine. Its script is resource 110 of the .rc it is built with.
#include "App/AppEntry.h"
#include "App/WUIApp.h"
#include "Gs/gsvm.h"
#include "Platform/PlatformBox.h"

int gsRecord(gsVM *vm)
{
    GUARD_ENTER("gsRecord")
    LogPrint(LOGC_ERR, "RECORD: %i\n", vm->ParamInt(0));
    return 0;
    GUARD_LEAVE
}

#define WUIAPPTEST_NATIVES(X) X(Record)

static const cWUINative s_natives[] = { WUIAPPTEST_NATIVES(WUIAPP_NATIVE_ENTRY) WUIAPP_NATIVE_END };

const cWUIAppProgram g_wuiprogram = {
    "WUIAppTest", WUIAPP_START_MODE, s_natives, 0 WUIAPPTEST_NATIVES(WUIAPP_NATIVE_COUNT)
};

static int TestBox(const char *text, const char *caption, unsigned type)
{
    LogPrint(LOGC_ERR, "TEST BOX: %s\n", caption ? caption : "");
    return IDNO;
}

int WINAPI WinMain(HINSTANCE hinstance, HINSTANCE hprevinstance, LPSTR cmdline, int cmdshow)
{
    g_debugmsgbox = TestBox;
    return AppEntry<cWUIApp>(hinstance, hprevinstance, cmdline, cmdshow, "wuiapptest.log", __FILE__);
}
