// The debugging spine in one include: log, guard, assertions, memory tracker.
#pragma once
#include "Debug/DebugGuard.h"
#include "Debug/DebugMem.h"
