// The setup: program entry and its application descriptor. The start
// command is "main();", whatever the command line.
#include "WUIApp.h"
#include "App/AppEntry.h"

static const cWUINative s_natives[] = { VEXSETUP_NATIVES(WUIAPP_NATIVE_ENTRY, VEXSETUP_NATIVE_ENTRYFN)
                                        WUIAPP_NATIVE_END };

const cWUIAppProgram g_wuiprogram = {
    "VexSetup", WUIAPP_START_PLAIN, s_natives,
    0 VEXSETUP_NATIVES(WUIAPP_NATIVE_COUNT, VEXSETUP_NATIVE_COUNTFN)
};

int WINAPI WinMain(HINSTANCE hinstance, HINSTANCE hprevinstance, LPSTR cmdline, int cmdshow)
{
    return AppEntry<cWUIApp>(hinstance, hprevinstance, cmdline, cmdshow, "vexsetup.log", __FILE__);
}
