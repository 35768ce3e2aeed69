// A stand-in for the launcher in the self-delete tests: copied into a
// folder of its own and started there, it writes and starts the launcher's
// self-delete batch (DelExe) and ends, as the launcher ends right after its
// last native. Exit code 0 when the batch was started, 1 when not.
#include "VexRun.h"

int WINAPI WinMain(HINSTANCE hinstance, HINSTANCE hprevinstance, LPSTR cmdline, int cmdshow)
{
    return DelExe() ? 0 : 1;
}
