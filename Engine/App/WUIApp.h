// cWUIApp: the application class of both programs, a host for the
// program's gs script.
//
// Init brings up what the dialog toolkit needs (icon, the bitmap and font
// registry with its cursors, the window class), compiles the script stored
// as the program's resource 110 of type "SCRIPT", registers the program's
// own natives and runs the start command, whose "main" opens the dialog.
// From then on the script drives everything through button commands; the
// object keeps the message loop of cApp running and tears the toolkit down
// in Done.
//
// The programs differ only in their descriptor (cWUIAppProgram): the name,
// the start command and the natives. A program hands it to the entry
// (AppEntry), which makes the application object with it.
#pragma once

#include "App/App.h"
#include "WuiScript/WUIScript.h"

// How the start command calls "main".
enum {
    WUIAPP_START_MODE = 0,   // "main(%i);": 2 for "uninstall" on the command line, 1 for "config", else 0
    WUIAPP_START_PLAIN = 1,  // "main();"
};

struct cWUIAppProgram {
    const char  *appname;
    int          startmode;     // WUIAPP_START_*
    const gsReg *natives;       // registered after the script is compiled, in order
    int          nativecount;
};

#define WUIAPP_MAXSTART 16   // room for the longest start command
#define WUIAPP_ICON     101  // the program's icon resource

// What the dialogs need, from the resources of the module: the bitmap and
// font registry with its cursors (the module's drag and hover cursors), the
// window class with the icon; the toolkit's bitmaps and script are the
// module's from then on. cWUIApp's Init calls it with the program's own
// module; a host of the programs' pages outside them (tools/vexpreview)
// calls it with a module that holds a program's resources.
void WUIAppInitToolkit(HINSTANCE hinstance, HICON icon);

// The start command for a start mode and command line (may be null) into
// out (WUIAPP_MAXSTART). The words are searched case-sensitively anywhere
// in the line; "uninstall" wins over "config".
void WUIAppStartCommand(int startmode, const char *cmdline, char *out);

class cWUIApp : public cApp {
public:
    typedef cWUIAppProgram Program;   // what the entry makes the object with

    explicit cWUIApp(const cWUIAppProgram &program);
    ~cWUIApp() override;

    int  Init(HINSTANCE hinstance, HINSTANCE hprevinstance, LPSTR cmdline, int cmdshow) override;
    void Done() override;
    int  MainLoop() override;

    void RegisterFunc();   // the program's natives, on the script machine

private:
    const cWUIAppProgram &m_program;

    void RunStart(const char *cmdline);
};
