// The launcher's application class. Until its pages exist it is the
// stand-in that ends the message loop at once.
#pragma once
#include "App/AppStandIn.h"

class cWUIApp : public cStandInApp {
public:
    cWUIApp() : cStandInApp("VexRun") {}
};
