// The application object and the program's one message loop.
//
// cApp carries no data of its own: the application state is static, one set
// per process. Each program derives its own application class (cWUIApp) and
// the program entry creates exactly one object of it.
//
// Texts are UTF-8: the program's path and its command line (the part after
// the program's own name) are converted from the system's UTF-16 forms.
#pragma once

#include <windows.h>
#include "Platform/Platform.h"

class cApp {
public:
    cApp();
    virtual ~cApp();

    virtual int  Init(HINSTANCE hinstance, HINSTANCE hprevinstance, LPSTR cmdline, int cmdshow);
    virtual void Done();
    virtual void Run();
    virtual int  MainLoop();                 // one idle step; 0 ends the loop
    virtual int  GetActive();
    virtual void SetActive(int active, int paused);

    static cApp     *m_app;
    static char      m_apppath[PLAT_PATHSIZE];
    static char      m_appname[260];
    static char      m_appversion[32];
    static HINSTANCE m_hinstance;
    static HINSTANCE m_hprevinstance;
    static LPSTR     m_cmdline;
    static int       m_cmdshow;
    static HICON     m_hicon;
    static int       m_active;
    static int       m_paused;
    static int       m_runalways;
    static int       m_exitcode;           // what the program ends with (AppExit)
};

// The process's command line after the program's own name, as UTF-8, read
// from the system's UTF-16 form (the C runtime's rules: a quoted name ends
// at its closing quote, an unquoted one at the first blank; the blanks
// after it are skipped). Valid for the whole run.
const char *AppCommandTail();

void InitCOM();
void DoneCOM();
