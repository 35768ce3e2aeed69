// The launcher: program entry and its application descriptor. The start
// command passes main the page to open: 2 uninstall, 1 config, 0 run.
#include "VexRun.h"
#include "App/AppEntry.h"

static const cWUIAppProgram s_program = { "VexRun", WUIAPP_START_MODE, g_vexrunnatives, g_vexrunnativecount };

int WINAPI WinMain(HINSTANCE hinstance, HINSTANCE hprevinstance, LPSTR cmdline, int cmdshow)
{
    return AppEntry<cWUIApp>(hinstance, hprevinstance, cmdline, cmdshow, "vexrun.log", __FILE__, s_program);
}
