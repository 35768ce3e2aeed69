// The setup: program entry and its application descriptor. The start
// command is "main();", whatever the command line.
#include "WUIApp.h"
#include "App/AppEntry.h"

static const cWUIAppProgram s_program = { "VexSetup", WUIAPP_START_PLAIN, g_setupnatives, g_setupnativecount };

int WINAPI WinMain(HINSTANCE hinstance, HINSTANCE hprevinstance, LPSTR cmdline, int cmdshow)
{
    return AppEntry<cWUIApp>(hinstance, hprevinstance, cmdline, cmdshow, "vexsetup.log", __FILE__, s_program);
}
