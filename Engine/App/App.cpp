#include "App/App.h"
#include <objbase.h>
#include <cstring>
#include <cstdlib>
#include "Debug/Debug.h"
#include "Platform/PlatformWide.h"
#include "Wui/Wnd.h"

cApp     *cApp::m_app = NULL;
char      cApp::m_apppath[PLAT_PATHSIZE];
char      cApp::m_appname[260];
char      cApp::m_appversion[32];
HINSTANCE cApp::m_hinstance = NULL;
HINSTANCE cApp::m_hprevinstance = NULL;
LPSTR     cApp::m_cmdline = NULL;
int       cApp::m_cmdshow = 0;
HICON     cApp::m_hicon = NULL;
int       cApp::m_active = 0;
int       cApp::m_paused = 0;
int       cApp::m_runalways = 0;
int       cApp::m_exitcode = 0;

cApp::cApp()
{
    GUARD_ENTER("cApp::cApp")
    ASSERT(m_app==NULL);
    m_app = this;
    m_apppath[0] = 0;
    strcpy(m_appname, "App");
    strcpy(m_appversion, "v0.0");
    WCHAR path[MAX_PATH];
    DWORD length = GetModuleFileNameW(NULL, path, MAX_PATH);
    if (length > 0 && length < MAX_PATH) plat_narrow(path, m_apppath, sizeof m_apppath);
    GUARD_LEAVE
}

const char *AppCommandTail()
{
    GUARD_ENTER("AppCommandTail")
    static char *tail;
    if (tail) return tail;
    const WCHAR *line = GetCommandLineW();
    if (*line == L'"') {
        for (line++; *line && *line != L'"'; line++) {}
        if (*line) line++;
    } else {
        while (*line && *line != L' ' && *line != L'\t') line++;
    }
    while (*line == L' ' || *line == L'\t') line++;
    // From the C runtime's heap: it lives as long as the process.
    tail = plat_narrow_text(line, -1);
    return tail ? tail : "";
    GUARD_LEAVE
}

cApp::~cApp()
{
    GUARD_ENTER("cApp::~cApp")
    ASSERT(m_app==this);
    m_app = NULL;
    GUARD_LEAVE
}

int cApp::Init(HINSTANCE hinstance, HINSTANCE hprevinstance, LPSTR cmdline, int cmdshow)
{
    GUARD_ENTER("cApp::Init")
    LogPrint(LOGC_APP, "\"%s %s\" %s\n", m_appname, m_appversion, m_apppath);
    m_hinstance = hinstance;
    m_hprevinstance = hprevinstance;
    m_cmdline = cmdline;
    m_cmdshow = cmdshow;
    return 1;
    GUARD_LEAVE
}

void cApp::Done()
{
    GUARD_ENTER("cApp::Done")
    GUARD_LEAVE
}

// The one message loop. Between messages it runs the idle step once and
// then waits for the next message, so an idle program takes no processor
// time; it ends with the quit message, which the window layer posts when
// the top-level window is destroyed.
void cApp::Run()
{
    GUARD_ENTER("cApp::Run")
    LogPrint(LOGC_APP, "Main loop start.\n");
    MSG msg;
    int idled = 0;   // the idle step ran since the last message
    for (;;) {
        if (PeekMessageW(&msg, NULL, 0, 0, PM_NOREMOVE)) {
            if (!GetMessageW(&msg, NULL, 0, 0)) break;
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
            WndThrowPending();   // an exception that stopped in a window procedure
            idled = 0;
        } else if (idled) {
            // Wakes for any message that arrived after the look above.
            WaitMessage();
            idled = 0;
        } else if ((m_active && !m_paused) || m_runalways) {
            if (!MainLoop()) break;
            idled = 1;
        } else {
            Sleep(10);
        }
    }
    WndThrowPending();   // one that ended the loop before its message came back
    LogPrint(LOGC_APP, "Main loop finished.\n");
    GUARD_LEAVE
}

int cApp::MainLoop()
{
    return 1;
}

int cApp::GetActive()
{
    return m_active;
}

void cApp::SetActive(int active, int paused)
{
    m_active = (active & 0xFF) ? 1 : 0;
    m_paused = (paused & 0xFF) ? 1 : 0;
}

void InitCOM()
{
    GUARD_ENTER("InitCOM")
    CoInitialize(NULL);   // a failure here is harmless: nothing needs COM yet
    GUARD_LEAVE
}

void DoneCOM()
{
    GUARD_ENTER("DoneCOM")
    CoUninitialize();
    GUARD_LEAVE
}
