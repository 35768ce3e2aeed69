// The copy benchmark: one copy of the kit (the files beside this program)
// into a destination folder, timed.
//   copybench setup DEST NAME WEIGHT [NAME WEIGHT ...]
//       the setup's "AppCopyFiles" in a script machine with the toolkit's
//       and the setup's natives; the progress functions exist and do
//       nothing.
//   copybench checked DEST NAME WEIGHT [NAME WEIGHT ...]
//       the same with the kit's list of sizes and CRCs (g_sums, computed
//       before the clock starts), as the setup copies: the sizes checked
//       first, each file's CRC on the bytes the copy reads.
//   copybench page DEST NAME WEIGHT [NAME WEIGHT ...]
//       the same as checked, from a shown 400 x 400 page with a frame, the
//       bar, the name line and a button, and the setup's own progress
//       functions (the bar's width set and the page repainted when a
//       report changes it): the copy as the player's setup makes it, painting
//       included.
//   copybench plain DEST BYTES NAME [NAME ...]
//       ReadFile/WriteFile in pieces of BYTES, nothing else.
//   copybench info
//       prints the setup's copy's sizes and times: "step BYTES piece BYTES
//       frame MS idle MS" (VexSetupCopy.h).
//   copybench kitsums FILE NAME [NAME ...]
//       writes the kit's list of these files (their sizes and CRC-32) to
//       FILE as the build writes it (VexGame/KitSums.cmake): the script
//       part a setup for this kit is built with.
// Each copy prints "<mode> <seconds> <steps> <processor seconds> <paints>":
// the wall time of the copy, the bar's steps of the kit (SETUP_COPYSTEP),
// the process's processor time (user and system) over the copy, which a
// busy machine disturbs less than the wall time, and the paint messages
// the page took (0 without a page). Exit status 0 on success.
#include <windows.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>
#include <zlib.h>
#include "App/Replicators.h"
#include "Debug/Debug.h"
#include "Gs/gsinit.h"
#include "Gs/gs.h"
#include "VexSetupCopy.h"
#include "WUIApp.h"
#include "Wui/Wnd.h"
#include "Wui/WUIResource.h"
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

// The process's user and system time so far.
double ProcessorTime()
{
    FILETIME created, ended, kernel, user;
    if (!GetProcessTimes(GetCurrentProcess(), &created, &ended, &kernel, &user)) return 0;
    ULARGE_INTEGER k, u;
    k.LowPart = kernel.dwLowDateTime, k.HighPart = kernel.dwHighDateTime;
    u.LowPart = user.dwLowDateTime, u.HighPart = user.dwHighDateTime;
    return (double)(k.QuadPart + u.QuadPart) / 1e7;
}

// The wall and processor time of one copy.
struct Clock {
    double wall = Now(), cpu = ProcessorTime();
    void Print(const char *mode, long long steps, int paints) const
    {
        printf("%s %.3f %lld %.3f %d\n", mode, Now() - wall, steps, ProcessorTime() - cpu, paints);
    }
};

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

// The bar's steps a copy of these kit files takes.
long long Steps(const std::vector<std::string> &names)
{
    long long steps = 0;
    for (const std::string &name : names) {
        long long size = FileSize(ProgramFolder() + "\\" + name);
        if (size < 0) return -1;
        steps += (size + SETUP_COPYSTEP - 1) / SETUP_COPYSTEP;
    }
    return steps;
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

// --- The setup's copy ------------------------------------------------------------------------

const char kScript[] =
    "var g_path, g_files, g_sums;\n"
    "func UpdateCopyName(name) { }\n"
    "func UpdateCopyBar(size) { }\n"
    "func FinishCopy() { }\n"
    "func PageError() { }\n"
    "func Bench() { return AppCopyFiles(); }\n";

// The copy page: its items as the setup's copy page has them (but the
// art), and the setup's progress functions (VexSetup/vexsetup.gs).
const char kPageScript[] =
    "var g_path, g_files, g_sums, g_iibar, g_iinext, g_barsize;\n"
    "func label(text, x, y, w, h, font) {\n"
    "    i = ItemNew(); ItemSet(IITYPE, IITYPE_TEXT); ItemSet(IIRECT, x, y, x + w, y + h);\n"
    "    ItemSet(IITEXT, text); ItemSet(IITXTRES, font); ItemSet(IICOLOR, 0x000000); return i;\n"
    "}\n"
    "func Page() {\n"
    "    font = ResFont(\"Arial\", 6, 16, QUALITY);\n"
    "    DlgOpen(\"copybench\", WS_POPUP | WS_CLIPCHILDREN, -1, -1, 400, 400);\n"
    "    DlgVisible(1);\n"
    "    ItemNew(); ItemSet(IITYPE, IITYPE_COLOR); ItemSet(IIRECT, 0, 0, 400, 400); ItemSet(IICOLOR, 0xd8e0e8);\n"
    "    label(\"Please whait while setup is copying game files.\", 24, 140, 350, 200, font);\n"
    "    ItemNew(); ItemSet(IITYPE, IITYPE_RECT); ItemSet(IIRECT, 23, 159, 375, 181);\n"
    "    g_iibar = ItemNew(); ItemSet(IITYPE, IITYPE_GRADIENT); ItemSet(IIRECT, 24, 160, 24, 180);\n"
    "    ItemSet(IICOLOR, 0x000040, 0x0000ff, 0x0000ff, 0x000040);\n"
    "    label(\"copying...\", 24, 184, 350, 20, font);\n"
    "    g_iinext = label(\"wait\", 16, 352, 100, 32, font);\n"
    "    g_barsize = 0;\n"
    "    DlgRepaint();\n"
    "}\n"
    "func UpdateCopyBar(size) {\n"
    "    if (size == g_barsize) return;\n"
    "    g_barsize = size; ItemSelect(g_iibar); ItemSet(IIX2, 24 + size); DlgRepaint();\n"
    "}\n"
    "func UpdateCopyName(name) { ItemSelect(g_iibar + 1); ItemSet(IITEXT, name); DlgRepaint(); }\n"
    "func FinishCopy() {\n"
    "    UpdateCopyName(\"\"); ItemSelect(g_iibar - 2); ItemSet(IITEXT, \"Setup has successfully copied the files.\");\n"
    "    ItemSelect(g_iinext); ItemSet(IITEXT, \"next\"); DlgRepaint();\n"
    "}\n"
    "func PageError() { }\n"
    "func Bench() { return AppCopyFiles(); }\n";

int BenchResult = -1;
int gsBenchResult(gsVM *vm)
{
    const gsObj *value = gs_arg(vm, 0);
    if (value && value->type == GS_INT) BenchResult = value->i;
    return 0;
}

// The kit's list for these files as the build writes it: name, size, CRC
// (a gs table's elements, or the lines of KitSums()).
std::string SumsOf(const std::vector<std::string> &names, const char *between)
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
        list += (list.empty() ? "" : between) + Literal(name) + ", " + text;
    }
    return list;
}

// The paint messages the copying thread takes, counted as they leave its
// queue.
int s_paints;
LRESULT CALLBACK CountPaints(int code, WPARAM wparam, LPARAM lparam)
{
    const MSG *msg = (const MSG *)lparam;
    if (code == HC_ACTION && wparam == PM_REMOVE && msg->message == WM_PAINT) s_paints++;
    return CallNextHookEx(NULL, code, wparam, lparam);
}

// The toolkit as the setup starts it, for the page: the window classes,
// the bitmap and font registry, the dialogs' window class.
void StartToolkit()
{
    CompileReplicators();
    HINSTANCE instance = GetModuleHandleA(NULL);
    WndSetInstance(instance);
    InitWUIResource();
    WndRegisterClass(WND_CLASSNAME, CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS, instance, NULL,
                     LoadCursorA(NULL, IDC_ARROW), NULL);
}

// Takes what the page's window still has to do (its last paint).
void Drain()
{
    MSG msg;
    while (PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
}

int RunSetup(const std::string &mode, const std::string &dest, const std::vector<std::string> &args)
{
    std::vector<std::string> names;
    std::string list;
    for (size_t i = 0; i + 1 < args.size(); i += 2) {
        names.push_back(args[i]);
        list += (i ? ", " : "") + Literal(args[i]) + ", " + args[i + 1];
    }
    long long steps = Steps(names);
    if (steps < 0) {
        fprintf(stderr, "copybench: a kit file is missing\n");
        return 1;
    }
    bool page = mode == "page";
    if (page) StartToolkit();
    g_wuivm = gs_init(1024);
    WUIScriptRegister();
    gs_regfns(g_wuivm, g_setupnatives, g_setupnativecount);
    gs_regfn(g_wuivm, "BenchResult", gsBenchResult);
    const char *script = page ? kPageScript : kScript;
    std::vector<char> buffer(script, script + strlen(script) + 1);
    buffer.push_back(0);   // the compiler is handed the text with two NULs at its end
    if (gs_compilebuffer(g_wuivm, buffer.data(), (int)buffer.size(), "copybench") != 0) {
        fprintf(stderr, "copybench: the script does not compile\n");
        return 1;
    }
    std::string globals = "g_path = " + Literal(dest) + "; g_files = {" + list + "};";
    if (mode != "setup") globals += "g_sums = {" + SumsOf(names, ", ") + "};";
    if (page) globals += "Page();";
    if (gs_dostring(g_wuivm, globals.c_str()) != 0) return 1;
    Drain();
    HHOOK hook = page ? SetWindowsHookExA(WH_GETMESSAGE, CountPaints, NULL, GetCurrentThreadId()) : NULL;
    Clock clock;
    int status = gs_dostring(g_wuivm, "BenchResult(Bench());");
    clock.Print(mode.c_str(), steps, s_paints);
    if (hook) UnhookWindowsHookEx(hook);
    Drain();
    gs_done(g_wuivm);
    g_wuivm = NULL;
    if (status != 0 || BenchResult != 1) {
        fprintf(stderr, "copybench: the setup's copy failed (%d, %d)\n", status, BenchResult);
        return 1;
    }
    return 0;
}

// --- The plain copy -------------------------------------------------------------------------

int RunPlain(const std::string &dest, DWORD piece, const std::vector<std::string> &names)
{
    long long steps = Steps(names);
    if (steps < 0 || !piece) {
        fprintf(stderr, "copybench: a kit file is missing, or no piece size\n");
        return 1;
    }
    std::vector<char> buffer(piece);
    Clock clock;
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
            if (!ReadFile(source, buffer.data(), piece, &read, NULL)) return 1;
            if (!read) break;
            if (!WriteFile(target, buffer.data(), read, &written, NULL) || written != read) {
                fprintf(stderr, "copybench: cannot write %s\n", name.c_str());
                return 1;
            }
        }
        CloseHandle(source);
        CloseHandle(target);
    }
    clock.Print("plain", steps, 0);
    return 0;
}

// --- The kit's list ---------------------------------------------------------------------------

int WriteKitSums(const std::string &path, const std::vector<std::string> &names)
{
    std::string list = SumsOf(names, ",\n            ");
    FILE *file = list.empty() ? NULL : fopen(path.c_str(), "wb");
    if (!file) {
        fprintf(stderr, "copybench: a kit file is missing, or %s cannot be written\n", path.c_str());
        return 1;
    }
    fprintf(file,
            "// kitsums.gs: made by bench/copybench from the bench's kit, as the build\n"
            "// makes the setup's (VexGame/KitSums.cmake).\n\n"
            "func KitSums()\n{\n    return {\n            %s};\n}\n",
            list.c_str());
    return fclose(file) == 0 ? 0 : 1;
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
    std::string mode = args.empty() ? "" : args[0];
    if (args.size() >= 3 && (mode == "setup" || mode == "checked" || mode == "page") && args.size() % 2 == 0)
        return RunSetup(mode, args[1], std::vector<std::string>(args.begin() + 2, args.end()));
    if (args.size() >= 4 && mode == "plain")
        return RunPlain(args[1], (DWORD)strtoul(args[2].c_str(), NULL, 10),
                        std::vector<std::string>(args.begin() + 3, args.end()));
    if (mode == "info") {
        printf("step %d piece %d frame %d idle %d\n", SETUP_COPYSTEP, SETUP_COPYPIECE, SETUP_PAINTFRAME,
               SETUP_PAINTIDLE);
        return 0;
    }
    if (args.size() >= 3 && mode == "kitsums")
        return WriteKitSums(args[1], std::vector<std::string>(args.begin() + 2, args.end()));
    fprintf(stderr, "usage: copybench setup|checked|page DEST NAME WEIGHT ... | plain DEST BYTES NAME ... | "
                    "info | kitsums FILE NAME ...\n");
    return 2;
}
