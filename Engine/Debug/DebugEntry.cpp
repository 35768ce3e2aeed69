// The start and stop sequence of a program entry.
#include "Debug/DebugEntry.h"

#include <cstdio>
#include "Debug/Debug.h"
#include "Platform/PlatformBox.h"

static const char ENTRY_DASHES[] = "------------------------------------------\n";

static void EntryBanner(const char *line)
{
    LogPrint(LOGC_DBG, "%s", ENTRY_DASHES);
    LogPrint(LOGC_DBG, "%s", line);
    LogPrint(LOGC_DBG, "%s", ENTRY_DASHES);
}

void DebugEntryFinalHandler()
{
    LogPrint(LOGC_SYS, "\n");
    DebugMessageBox("EXCEPTION", MB_ICONWARNING);
    DebugReport(0);
    GuardRemoveFaults();
    MemReport(0);
    MemDone();
    GuardFree();
    EntryBanner("| KOLT DEBUG FORCE EXIT                  |\n");
    g_debugon = 0;
}

int DebugEntryRun(const char *cmdline, const char *logfile, void (*body)(void *ctx), void *ctx)
{
    // "4 file" sets level 4; a command line that does not start with a number leaves g_debuglevel
    // as it was.
    if (cmdline) sscanf(cmdline, "%i", &g_debuglevel);
    LogSetFile(logfile);
    LogChannelsOpen();
    MemInit();
    g_debugon = 1;
    LogPrint(LOGC_DBG, "%s", ENTRY_DASHES);
    LogPrint(LOGC_DBG, "| KOLT DEBUG INIT  ( %s )          |\n", "_RELEASE");
    LogPrint(LOGC_DBG, "%s", ENTRY_DASHES);
    // Set before the handler is installed, so a fault anywhere in the body reaches the final
    // handler.
    GuardSetFaultExit(DebugEntryFinalHandler);
    GuardInstallFaults();

    try {
        {
            // The inner block makes the guard close before the teardown below runs.
            GUARD_ENTER("WinMain")
            if (body) body(ctx);
            GUARD_LEAVE
        }
        // Teardown runs in the reverse order of setup: the fault handler goes first, then the
        // memory report with its list, the tracker and the guard stack.
        GuardRemoveFaults();
        MemReport(1);
        MemDone();
        GuardFree();
        EntryBanner("| KOLT DEBUG DONE                        |\n");
        g_debugon = 0;
        return 0;
    } catch (...) {
        // Any exception that escapes the guarded body, including the one the guard throws, ends
        // here and still returns 0.
        DebugEntryFinalHandler();
        return 0;
    }
}
