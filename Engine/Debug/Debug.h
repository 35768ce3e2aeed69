// The debugging spine in one include: log, guard, assertions, memory tracker.
#pragma once
#include "DebugGuard.h"
#include "DebugMem.h"
