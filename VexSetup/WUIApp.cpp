// The setup's application class.
#include "WUIApp.h"
#include <cstring>
#include "Debug/Debug.h"

cWUIApp::cWUIApp()
{
    GUARD_ENTER("cWUIApp::cWUIApp")
    strcpy(m_appname, "VexSetup");
    strcpy(m_appversion, "v0.41b");
    m_runalways = 1;
    GUARD_LEAVE
}

cWUIApp::~cWUIApp()
{
    GUARD_ENTER("cWUIApp::~cWUIApp")
    GUARD_LEAVE
}

int cWUIApp::Init(HINSTANCE hinstance, HINSTANCE hprevinstance, LPSTR cmdline, int cmdshow)
{
    GUARD_ENTER("cWUIApp::Init")
    if (!cApp::Init(hinstance, hprevinstance, cmdline, cmdshow)) return 0;
    // Once cApp::Init has succeeded, WM_QUIT is posted to this thread's queue, so the next message
    // loop that reads it ends at once. When the base init fails, nothing is posted and 0 is
    // returned.
    PostQuitMessage(0);
    return 1;
    GUARD_LEAVE
}

void cWUIApp::Done()
{
    GUARD_ENTER("cWUIApp::Done")
    cApp::Done();
    GUARD_LEAVE
}

int cWUIApp::MainLoop()
{
    // No loop runs here; 1 is returned at once.
    return 1;
}
