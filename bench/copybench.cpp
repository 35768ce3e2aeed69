// The copy benchmark: one copy of the kit (the files beside this program)
// into a destination folder, timed.
//   copybench setup DEST NAME WEIGHT [NAME WEIGHT ...]
//       the setup's "AppCopyFiles" in a script machine with the toolkit's
//       and the setup's natives; the progress functions exist and do
//       nothing. Prints "setup <seconds> <chunks>".
//   copybench checked DEST NAME WEIGHT [NAME WEIGHT ...]
//       the same with the kit's list of sizes and CRCs (g_sums, computed
//       before the clock starts), as the setup copies: the sizes checked
//       first, each file's CRC on the bytes the copy reads. Prints
//       "checked <seconds> <chunks>".
//   copybench plain DEST NAME [NAME ...]
//       ReadFile/WriteFile in chunks of the setup's size, nothing else.
//       Prints "plain <seconds> <chunks>".
//   copybench paced DEST NAME [NAME ...]
//       the same with the setup's pause after each chunk (CopyPause), no
//       script and no progress. Prints "paced <seconds> <chunks>".
//   copybench pause COUNT
//       COUNT pauses of the setup's length, one run of them as a copy
//       pauses (CopyPause), nothing else.
//       Prints "pause <seconds> <count>".
// Exit status 0 on success.
#include <windows.h>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>
#include <zlib.h>
#include "Debug/Debug.h"
#include "Gs/gsinit.h"
#include "Gs/gs.h"
#include "VexSetupCopy.h"
#include "WUIApp.h"
#include "WuiScript/WUIScript.h"

namespace {

double Now()
{
    static LARGE_INTEGER frequency = {};
    if (!frequency.QuadPart) QueryPerformanceFrequency(&frequency);
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return (double)now.QuadPart / (double)frequency.QuadPart;
}

std::string ProgramFolder()
{
    char path[MAX_PATH] = "";
    GetModuleFileNameA(NULL, path, MAX_PATH);
    std::string text = path;
    return text.substr(0, text.rfind('\\'));
}

long long FileSize(const std::string &path)
{
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data)) return -1;
    return ((long long)data.nFileSizeHigh << 32) | data.nFileSizeLow;
}

// The chunks a copy of these kit files takes.
long long Chunks(const std::vector<std::string> &names)
{
    long long chunks = 0;
    for (const std::string &name : names) {
        long long size = FileSize(ProgramFolder() + "\\" + name);
        if (size < 0) return -1;
        chunks += (size + SETUP_COPYCHUNK - 1) / SETUP_COPYCHUNK;
    }
    return chunks;
}

std::string Literal(const std::string &text)
{
    std::string out = "\"";
    for (char c : text) {
        if (c == '\\' || c == '"') out += '\\';
        out += c;
    }
    return out + "\"";
}

const char kScript[] =
    "var g_path, g_files, g_sums;\n"
    "func UpdateCopyName(name) { }\n"
    "func UpdateCopyBar(size) { }\n"
    "func FinishCopy() { }\n"
    "func PageError() { }\n"
    "func Bench() { return AppCopyFiles(); }\n";

int BenchResult = -1;
int gsBenchResult(gsVM *vm)
{
    const gsObj *value = gs_arg(vm, 0);
    if (value && value->type == GS_INT) BenchResult = value->i;
    return 0;
}

// The kit's list for these files as the build writes it: name, size, CRC.
std::string SumsOf(const std::vector<std::string> &names)
{
    std::string list;
    std::vector<char> buffer(1 << 20);
    for (const std::string &name : names) {
        FILE *file = fopen((ProgramFolder() + "\\" + name).c_str(), "rb");
        if (!file) return "";
        uLong crc = crc32(0L, Z_NULL, 0);
        long long size = 0;
        size_t read;
        while ((read = fread(buffer.data(), 1, buffer.size(), file)) > 0) {
            crc = crc32(crc, (const Bytef *)buffer.data(), (uInt)read);
            size += (long long)read;
        }
        fclose(file);
        char text[64];
        snprintf(text, sizeof text, "\"%lld\", \"%08lx\"", size, (unsigned long)crc);
        list += (list.empty() ? "" : ", ") + Literal(name) + ", " + text;
    }
    return "g_sums = {" + list + "};";
}

int RunSetup(const std::string &dest, const std::vector<std::string> &args, bool checked)
{
    std::vector<std::string> names;
    std::string list;
    for (size_t i = 0; i + 1 < args.size(); i += 2) {
        names.push_back(args[i]);
        list += (i ? ", " : "") + Literal(args[i]) + ", " + args[i + 1];
    }
    long long chunks = Chunks(names);
    if (chunks < 0) {
        fprintf(stderr, "copybench: a kit file is missing\n");
        return 1;
    }
    g_wuivm = gs_init(1024);
    WUIScriptRegister();
    gs_regfns(g_wuivm, g_setupnatives, g_setupnativecount);
    gs_regfn(g_wuivm, "BenchResult", gsBenchResult);
    std::vector<char> buffer(kScript, kScript + sizeof kScript);
    buffer.push_back(0);   // the compiler is handed the text with two NULs at its end
    if (gs_compilebuffer(g_wuivm, buffer.data(), (int)buffer.size(), "copybench") != 0) {
        fprintf(stderr, "copybench: the script does not compile\n");
        return 1;
    }
    std::string globals = "g_path = " + Literal(dest) + "; g_files = {" + list + "};";
    if (checked) globals += SumsOf(names);
    if (gs_dostring(g_wuivm, globals.c_str()) != 0) return 1;
    double start = Now();
    int status = gs_dostring(g_wuivm, "BenchResult(Bench());");
    double elapsed = Now() - start;
    gs_done(g_wuivm);
    g_wuivm = NULL;
    if (status != 0 || BenchResult != 1) {
        fprintf(stderr, "copybench: the setup's copy failed (%d, %d)\n", status, BenchResult);
        return 1;
    }
    printf("%s %.3f %lld\n", checked ? "checked" : "setup", elapsed, chunks);
    return 0;
}

int RunPlain(const std::string &dest, const std::vector<std::string> &names, bool paced)
{
    long long chunks = Chunks(names);
    if (chunks < 0) {
        fprintf(stderr, "copybench: a kit file is missing\n");
        return 1;
    }
    std::vector<char> buffer(SETUP_COPYCHUNK);
    cCopyPace pace = {};
    double start = Now();
    CreateDirectoryA(dest.c_str(), NULL);
    for (const std::string &name : names) {
        std::string from = ProgramFolder() + "\\" + name, to = dest + "\\" + name;
        HANDLE source = CreateFileA(from.c_str(), GENERIC_READ, FILE_SHARE_READ, NULL, OPEN_EXISTING,
                                    FILE_FLAG_SEQUENTIAL_SCAN, NULL);
        HANDLE target = CreateFileA(to.c_str(), GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, NULL);
        if (source == INVALID_HANDLE_VALUE || target == INVALID_HANDLE_VALUE) {
            fprintf(stderr, "copybench: cannot open %s\n", name.c_str());
            return 1;
        }
        for (;;) {
            DWORD read = 0, written = 0;
            if (!ReadFile(source, buffer.data(), SETUP_COPYCHUNK, &read, NULL)) return 1;
            if (!read) break;
            if (!WriteFile(target, buffer.data(), read, &written, NULL) || written != read) {
                fprintf(stderr, "copybench: cannot write %s\n", name.c_str());
                return 1;
            }
            if (paced) CopyPause(&pace, SETUP_COPYPAUSE);
        }
        CloseHandle(source);
        CloseHandle(target);
    }
    double elapsed = Now() - start;
    printf("%s %.3f %lld\n", paced ? "paced" : "plain", elapsed, chunks);
    return 0;
}

int RunPause(int count)
{
    double start = Now();
    cCopyPace pace = {};
    for (int i = 0; i < count; i++) CopyPause(&pace, SETUP_COPYPAUSE);
    printf("pause %.3f %d\n", Now() - start, count);
    return 0;
}

// A box the program would show (an assertion, a script error) goes to
// stderr and is answered "No", so that a run never waits for a click.
int BenchBox(const char *text, const char *caption, unsigned type)
{
    fprintf(stderr, "copybench: box \"%s\": %s\n", caption ? caption : "", text ? text : "");
    return IDNO;
}

} // namespace

int main(int argc, char **argv)
{
    g_debugmsgbox = BenchBox;
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 2 && args[0] == "pause") return RunPause(atoi(args[1].c_str()));
    if (args.size() >= 3 && (args[0] == "setup" || args[0] == "checked") && args.size() % 2 == 0)
        return RunSetup(args[1], std::vector<std::string>(args.begin() + 2, args.end()), args[0] == "checked");
    if (args.size() >= 3 && (args[0] == "plain" || args[0] == "paced"))
        return RunPlain(args[1], std::vector<std::string>(args.begin() + 2, args.end()), args[0] == "paced");
    fprintf(stderr, "usage: copybench setup|checked DEST NAME WEIGHT ... | plain DEST NAME ... | "
                    "paced DEST NAME ... | pause COUNT\n");
    return 2;
}
