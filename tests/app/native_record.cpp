// A program for the tests of the natives that start programs: it records
// the command line it was given, whole, and the folder it was started in,
// one per line in UTF-8, into native_record.txt beside itself, and ends.
// The record appears whole (written aside, then moved into place), so a
// test that sees it can read it.
#include <windows.h>
#include <cstdio>
#include <cwchar>

static void WriteUtf8(FILE *file, const WCHAR *text)
{
    char utf8[4 * 4096];
    if (WideCharToMultiByte(CP_UTF8, 0, text, -1, utf8, sizeof utf8, NULL, NULL) > 0) fprintf(file, "%s\n", utf8);
}

int WINAPI WinMain(HINSTANCE hinstance, HINSTANCE hprevinstance, LPSTR cmdline, int cmdshow)
{
    WCHAR folder[MAX_PATH], current[MAX_PATH], record[MAX_PATH + 32], aside[MAX_PATH + 32];
    GetModuleFileNameW(NULL, folder, MAX_PATH);
    WCHAR *slash = wcsrchr(folder, L'\\');
    if (slash) *slash = 0;
    GetCurrentDirectoryW(MAX_PATH, current);
    _snwprintf(record, MAX_PATH + 32, L"%ls\\native_record.txt", folder);
    _snwprintf(aside, MAX_PATH + 32, L"%ls\\native_record.tmp", folder);
    FILE *file = _wfopen(aside, L"wb");
    if (!file) return 1;
    WriteUtf8(file, GetCommandLineW());
    WriteUtf8(file, current);
    fclose(file);
    return MoveFileExW(aside, record, MOVEFILE_REPLACE_EXISTING) ? 0 : 1;
}
