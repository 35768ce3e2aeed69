// A program for the tests of the natives that start programs: it records
// the command line it was given and the folder it was started in, one per
// line, into native_record.txt beside itself, and ends. The record appears
// whole (written aside, then moved into place), so a test that sees it can
// read it.
#include <windows.h>
#include <cstdio>
#include <cstring>

int WINAPI WinMain(HINSTANCE hinstance, HINSTANCE hprevinstance, LPSTR cmdline, int cmdshow)
{
    char folder[MAX_PATH], current[MAX_PATH], record[MAX_PATH + 32], aside[MAX_PATH + 32];
    GetModuleFileNameA(NULL, folder, MAX_PATH);
    char *slash = strrchr(folder, '\\');
    if (slash) *slash = 0;
    GetCurrentDirectoryA(MAX_PATH, current);
    snprintf(record, sizeof record, "%s\\native_record.txt", folder);
    snprintf(aside, sizeof aside, "%s\\native_record.tmp", folder);
    FILE *file = fopen(aside, "wb");
    if (!file) return 1;
    fprintf(file, "%s\n%s\n", GetCommandLineA(), current);
    fclose(file);
    return MoveFileExA(aside, record, MOVEFILE_REPLACE_EXISTING) ? 0 : 1;
}
