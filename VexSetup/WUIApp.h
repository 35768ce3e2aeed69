// The setup: the declarations of its natives and the services behind them.
#pragma once

#include "App/AppNatives.h"
#include "App/WUIApp.h"
#include "VexSetupList.h"

VEXSETUP_NATIVES(GS_DECLARE)

// The list as the table the setup registers (VexSetupNatives.cpp).
extern const gsReg g_setupnatives[];
extern const int   g_setupnativecount;

// The free space of the drive with this letter (either case), in bytes,
// computed in floating point so that a large drive does not overflow; 0 when
// the system cannot say. The letter must be one of A to Z.
double GetDriveFreeBytes(char drive);

// A shortcut at the link path (UTF-8, within MAX_PATH) to the target, a
// file or a folder (an address is refused: a shell link cannot start one),
// with its working folder, arguments and description. 1 when every step
// succeeded. COM must be initialised on the calling thread.
int CreateShellLink(const char *target, const char *folder, const char *arguments, const char *link,
                    const char *description);

// An Internet shortcut at the link path that opens the address: the file
// "[InternetShortcut]" with its "URL=" line. 1 when written whole.
int CreateInternetShortcut(const char *address, const char *link);
