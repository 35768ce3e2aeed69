// The program entry shared by both programs: WinMain calls AppEntry with its
// own application class, log file name and source file. The command line
// the program reads (the debug level, the application's m_cmdline) is the
// system's UTF-16 one as UTF-8 (AppCommandTail), not WinMain's, which is
// in the legacy code page. The program ends with cApp::m_exitcode.
#pragma once

#include "App/App.h"
#include "App/Replicators.h"
#include "Common/Class.h"
#include "Debug/Debug.h"
#include "Debug/DebugEntry.h"

template <class App>
struct cAppEntryArgs {
    HINSTANCE                     hinstance;
    HINSTANCE                     hprevinstance;
    LPSTR                         cmdline;
    int                           cmdshow;
    const char                   *mainfile;   // the program's main source file, for the tracker
    const typename App::Program  *program;    // what the application object is made with
};

// The entry's guarded steps: the class check, COM, and the application
// object's whole life. The tracker records the object as allocated by
// "WinMain" at lines 33 and 40 of the program's main source file.
template <class App>
void AppEntryBody(void *context)
{
    cAppEntryArgs<App> *args = static_cast<cAppEntryArgs<App> *>(context);
    CompileReplicators();
    InitCOM();
    cApp *app = new (cMemTag(), args->mainfile, 33, "WinMain") App(*args->program);
    if (app->Init(args->hinstance, args->hprevinstance, args->cmdline, args->cmdshow))
        app->Run();
    app->Done();
    MemDelete(app, args->mainfile, 40, "WinMain");
    DoneCOM();
}

// WinMain's whole body: the program's application class App, made with
// the program's descriptor (App::Program), its log file and its main
// source file.
template <class App>
int AppEntry(HINSTANCE hinstance, HINSTANCE hprevinstance, LPSTR, int cmdshow, const char *logfile,
             const char *mainfile, const typename App::Program &program)
{
    cAppEntryArgs<App> args = { hinstance, hprevinstance, const_cast<LPSTR>(AppCommandTail()), cmdshow, mainfile,
                                &program };
    DebugEntryRun(args.cmdline, logfile, AppEntryBody<App>, &args);
    return cApp::m_exitcode;
}
