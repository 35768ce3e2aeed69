// The launcher: its natives, as one list.
//
// VEXRUN_NATIVES lists the natives the launcher registers after its script
// is compiled, in registration order: X(name) for the native gs<name> that
// scripts call "name". The launcher's own natives are still to come.
#pragma once

#include "App/WUIApp.h"

#define VEXRUN_NATIVES(X)
