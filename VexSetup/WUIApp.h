// The setup: its natives, as one list.
//
// VEXSETUP_NATIVES lists the natives the setup registers after its script
// is compiled, in registration order: X(name) for the native gs<name> that
// scripts call "name". The setup's own natives are still to come.
#pragma once

#include "App/WUIApp.h"

#define VEXSETUP_NATIVES(X)
