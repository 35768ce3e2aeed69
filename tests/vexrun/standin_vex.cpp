// A stand-in for the game program "vex.exe", for the launcher's tests: it
// writes the arguments it was started with, as the C runtime splits the
// command line (the ordinary way), one a line in UTF-8, into "vex.cmdline"
// in its current folder, and ends. The launcher starts the game with its
// own command line, and from the installation folder. The file appears
// whole (written aside, then renamed), so a test may read it as soon as it
// exists. Started with "--hold" it writes nothing and runs until it is
// ended: a game that holds its program's file, and takes no input.
#include <windows.h>
#include <shellapi.h>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    int count = 0;
    WCHAR **args = CommandLineToArgvW(GetCommandLineW(), &count);
    if (!args) return 1;
    if (count == 2 && lstrcmpW(args[1], L"--hold") == 0) {
        Sleep(INFINITE);
        return 0;
    }
    HANDLE file = CreateFileW(L"vex.cmdline.part", GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, NULL);
    if (file == INVALID_HANDLE_VALUE) return 1;
    BOOL ok = TRUE;
    for (int i = 1; i < count && ok; i++) {
        char line[4096];
        int length = WideCharToMultiByte(CP_UTF8, 0, args[i], -1, line, sizeof line - 1, NULL, NULL);
        if (length <= 0) return 1;
        line[length - 1] = '\n';
        DWORD written = 0;
        ok = WriteFile(file, line, (DWORD)length, &written, NULL);
    }
    LocalFree(args);
    ok = CloseHandle(file) && ok;
    return ok && MoveFileExW(L"vex.cmdline.part", L"vex.cmdline", MOVEFILE_REPLACE_EXISTING) ? 0 : 1;
}
