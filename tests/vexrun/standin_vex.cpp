// A stand-in for the game program "vex.exe", for the launcher's tests: it
// writes the command line it was started with, exactly as the system gives
// it, into "vex.cmdline" in its current folder, and ends. The launcher
// starts the game with its own command line, and from the installation
// folder. The file appears whole (written aside, then renamed), so a test
// may read it as soon as it exists.
#include <windows.h>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    const char *line = GetCommandLineA();
    HANDLE file = CreateFileA("vex.cmdline.part", GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, NULL);
    if (file == INVALID_HANDLE_VALUE) return 1;
    DWORD written = 0;
    BOOL ok = WriteFile(file, line, lstrlenA(line), &written, NULL);
    ok = CloseHandle(file) && ok;
    return ok && MoveFileExA("vex.cmdline.part", "vex.cmdline", MOVEFILE_REPLACE_EXISTING) ? 0 : 1;
}
