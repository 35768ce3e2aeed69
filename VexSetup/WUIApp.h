// The setup's application class.
#pragma once
#include "App/App.h"

// For now the setup has no pages: Init ends the message loop at once by
// posting the quit message. The script-hosted dialog application replaces
// this once the window toolkit and the script bindings exist.
class cWUIApp : public cApp {
public:
    cWUIApp();
    ~cWUIApp() override;
    int  Init(HINSTANCE hinstance, HINSTANCE hprevinstance, LPSTR cmdline, int cmdshow) override;
    void Done() override;
    int  MainLoop() override;
};
