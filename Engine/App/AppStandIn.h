// A stand-in application class for programs whose pages do not exist yet:
// it writes the version line like every application and ends the message
// loop at once by posting the quit message. The script-hosted dialog
// application replaces it once the window toolkit and the script bindings
// exist.
#pragma once
#include "App/App.h"

class cStandInApp : public cApp {
public:
    explicit cStandInApp(const char *appname);
    ~cStandInApp() override;
    int  Init(HINSTANCE hinstance, HINSTANCE hprevinstance, LPSTR cmdline, int cmdshow) override;
    void Done() override;
    int  MainLoop() override;
};
