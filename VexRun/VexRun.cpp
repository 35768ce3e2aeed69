// The launcher: program entry.
#include "VexRun.h"
#include "App/AppEntry.h"

int WINAPI WinMain(HINSTANCE hinstance, HINSTANCE hprevinstance, LPSTR cmdline, int cmdshow)
{
    return AppEntry<cWUIApp>(hinstance, hprevinstance, cmdline, cmdshow, "vexrun.log", __FILE__);
}
