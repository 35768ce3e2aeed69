/*
 * Logs the version line through cApp::Init, then posts the quit message so that cApp::Run ends at
 * its first message.
 */
#include "App/AppStandIn.h"
#include <cstring>
#include "Debug/Debug.h"

cStandInApp::cStandInApp(const char *appname)
{
    GUARD_ENTER("cStandInApp::cStandInApp")
    strncpy(m_appname, appname, sizeof(m_appname) - 1);
    // strncpy leaves no terminator when the name fills the buffer.
    m_appname[sizeof(m_appname) - 1] = 0;
    strcpy(m_appversion, "v0.41b");
    m_runalways = 1;
    GUARD_LEAVE
}

cStandInApp::~cStandInApp()
{
    GUARD_ENTER("cStandInApp::~cStandInApp")
    GUARD_LEAVE
}

int cStandInApp::Init(HINSTANCE hinstance, HINSTANCE hprevinstance, LPSTR cmdline, int cmdshow)
{
    GUARD_ENTER("cStandInApp::Init")
    if (!cApp::Init(hinstance, hprevinstance, cmdline, cmdshow)) return 0;
    // Queued before Run starts, so Run's first GetMessageW returns 0 and the loop ends.
    PostQuitMessage(0);
    return 1;
    GUARD_LEAVE
}

void cStandInApp::Done()
{
    GUARD_ENTER("cStandInApp::Done")
    cApp::Done();
    GUARD_LEAVE
}

int cStandInApp::MainLoop()
{
    return 1;
}
