// The launcher: program entry and its application descriptor. The start
// command passes main the page to open: 2 uninstall, 1 config, 0 run.
#include "VexRun.h"
#include "App/AppEntry.h"

static const cWUINative s_natives[] = { VEXRUN_NATIVES(WUIAPP_NATIVE_ENTRY) WUIAPP_NATIVE_END };

const cWUIAppProgram g_wuiprogram = {
    "VexRun", WUIAPP_START_MODE, s_natives, 0 VEXRUN_NATIVES(WUIAPP_NATIVE_COUNT)
};

int WINAPI WinMain(HINSTANCE hinstance, HINSTANCE hprevinstance, LPSTR cmdline, int cmdshow)
{
    return AppEntry<cWUIApp>(hinstance, hprevinstance, cmdline, cmdshow, "vexrun.log", __FILE__);
}
