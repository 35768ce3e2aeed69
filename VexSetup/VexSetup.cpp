// The setup: program entry.
#include "WUIApp.h"
#include "App/AppEntry.h"

int WINAPI WinMain(HINSTANCE hinstance, HINSTANCE hprevinstance, LPSTR cmdline, int cmdshow)
{
    return AppEntry<cWUIApp>(hinstance, hprevinstance, cmdline, cmdshow, "vexsetup.log", __FILE__);
}
