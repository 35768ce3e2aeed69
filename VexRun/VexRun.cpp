// The launcher: program entry and application class.
#include "VexRun.h"
#include <cstring>
#include "Common/Class.h"
#include "Debug/Debug.h"
#include "Debug/DebugEntry.h"

cWUIApp::cWUIApp()
{
    GUARD_ENTER("cWUIApp::cWUIApp")
    strcpy(m_appname, "VexRun");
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
    return 1;
}

// Steps of the entry that run inside its guard: class check, COM, and the
// application object's whole life.
struct EntryArgs {
    HINSTANCE hinstance;
    HINSTANCE hprevinstance;
    LPSTR     cmdline;
    int       cmdshow;
};

static void RunApplication(void *context)
{
    static const char *const _guard_name = "WinMain";
    EntryArgs *args = static_cast<EntryArgs *>(context);
    CompileReplicators();
    InitCOM();
    cApp *app = new (cMemTag(), __FILE__, 33, _guard_name) cWUIApp();
    if (app->Init(args->hinstance, args->hprevinstance, args->cmdline, args->cmdshow))
        app->Run();
    app->Done();
    MemDelete(app, __FILE__, 40, _guard_name);
    DoneCOM();
}

int WINAPI WinMain(HINSTANCE hinstance, HINSTANCE hprevinstance, LPSTR cmdline, int cmdshow)
{
    EntryArgs args = { hinstance, hprevinstance, cmdline, cmdshow };
    return DebugEntryRun(cmdline, "vexrun.log", RunApplication, &args);
}
