// vexpreview: a live preview of a program's page script, for the authors
// of pages and skins (a developer's tool of the Windows trees; not part of
// the kit).
//
//   vexpreview [--program vexsetup|vexrun] [--page FUNCTION] [--common FILE|none]
//              [--shots FOLDER] [--copy-fails] SCRIPT [ARGUMENTS...]
//   vexpreview --help
//
// SCRIPT is a program's page script (VexSetup/vexsetup.gs,
// VexRun/vexrun.gs, or a copy being edited). It is compiled as the build
// joins it: the shared page helpers first (--common, by default
// VexCommon/vexui.gs in the script's folder or one above it), for the
// setup the kit's list (stood in: an empty list), then the script. The
// program is --program, or the one the script's file name starts with; it
// decides how "main" is called (the launcher's from ARGUMENTS, its command
// line: "config" opens the settings page; the setup's with nothing) and
// whose art the pages get. --page runs that page function after "main".
//
// The pages are the real toolkit's (Engine/Wui, Engine/WuiScript): every
// UI function is the programs' own, the buttons run their commands through
// the real dialog. The programs' natives (APP_SHARED_NATIVES, the setup's
// VEXSETUP_NATIVES and the launcher's VEXRUN_NATIVES) are stand-ins made
// from those lists: they print what they would do and change nothing, and
// answer so that the pages build (PreviewStandIns.cpp); the setup's copy
// is played over a second and a half (PreviewCopy.cpp, --copy-fails plays
// a copy that fails). The natives of both programs are there, so a script
// may call either set.
//
// The art: the preview links the programs' own resources. The build makes
// one module per program beside the preview, vexpreview-vexsetup.dll and
// vexpreview-vexrun.dll, from the program's own resource script (the art
// that tools/art draws, by the numbers the program gives it: the setup's
// frame is its #107, the launcher's its #106), and the toolkit loads "#n"
// from the module of the program shown. So the pages carry exactly the
// bitmaps, cursors and icon the program carries, and the script needs no
// change; loading from the art folder would need a second table of the
// numbers, which could drift from the programs'. An art change is a
// rebuild of the target vexpreview and a new start of the preview; the
// fonts are the system's, as in the programs.
//
// Live (without --shots): the preview shows the start page (or --page)
// and rebuilds it within a second of a save of a source or of a file one
// "#include"s (PreviewLoop.cpp), at the place its dialog was, and on the
// page that was shown: the function that built the page on screen, as
// PreviewPage.cpp finds it, runs again after "main". A script that does not
// compile, or fails while it builds its page, leaves the last good page on
// screen, working, and its errors on the console: the engine's reports
// (file, line and the error's own text) and every box it would have shown
// are console lines (PreviewConsole.cpp). Closing the page's dialog (its
// "Q", "exit", or the end of the setup) ends the preview, as it ends the
// program; "AppExit" is a stand-in and ends nothing.
//
// --shots FOLDER: pictures of every page the buttons lead to, named after
// their functions, and a contact sheet (PreviewShots.cpp); then the preview
// ends, with 0 when every picture was written.
#include "Preview.h"
#include <shellapi.h>
#include <cstdio>
#include <cstring>
#include <string>
#include "App/App.h"
#include "App/AppNatives.h"
#include "App/Replicators.h"
#include "App/WUIApp.h"
#include "Common/Util.h"
#include "Debug/Debug.h"
#include "Platform/PlatformWide.h"
#include "Wui/WndDlg.h"
#include "Wui/WUIResource.h"

#define PREVIEW_EXIT_USAGE 64    // a command line the preview cannot take
#define PREVIEW_EXIT_FATAL 100   // the engine took its error exit outside a build

static const char s_usage[] =
    "usage: vexpreview [--program vexsetup|vexrun] [--page FUNCTION] [--common FILE|none]\n"
    "                  [--shots FOLDER] [--copy-fails] SCRIPT [ARGUMENTS...]\n"
    "Shows the program's pages from SCRIPT and rebuilds them when a source is saved;\n"
    "with --shots, writes a picture of every page the buttons lead to, and contact.bmp.\n";

struct cPreviewOptions {
    const char *program = NULL;   // --program
    const char *page = "";        // --page
    const char *common = NULL;    // --common; null: found beside the script
    const char *shots = NULL;     // --shots
    const char *script = NULL;
    std::string arguments;        // the program's command line
};

// The arguments as UTF-8, from the system's UTF-16 command line.
static int Arguments(std::string **out)
{
    int count = 0;
    LPWSTR *wide = CommandLineToArgvW(GetCommandLineW(), &count);
    if (!wide) return 0;
    *out = new std::string[count];
    for (int i = 0; i < count; i++) {
        char *text = plat_narrow_text(wide[i], -1);
        (*out)[i] = text ? text : "";
        free(text);
    }
    LocalFree(wide);
    return count;
}

// 1 when the command line was understood.
static int ReadOptions(int count, const std::string *args, cPreviewOptions *options)
{
    int i = 1;
    for (; i < count && args[i].compare(0, 2, "--") == 0; i++) {
        const std::string &option = args[i];
        const char *value = i + 1 < count ? args[i + 1].c_str() : NULL;
        if (option == "--copy-fails") {
            g_previewcopyfails = 1;
            continue;
        }
        if (!value) return 0;
        if (option == "--program") options->program = value;
        else if (option == "--page") options->page = value;
        else if (option == "--common") options->common = value;
        else if (option == "--shots") options->shots = value;
        else return 0;
        i++;
    }
    if (i >= count) return 0;
    options->script = args[i++].c_str();
    for (; i < count; i++) options->arguments += (options->arguments.empty() ? "" : " ") + args[i];
    return 1;
}

static int FullPath(const char *name, char *out)
{
    return plat_full_path(name, out, PLAT_PATHSIZE) > 0;
}

// The sources from the options. 1 when they name a program and files.
static int SetSources(const cPreviewOptions &options)
{
    cPreviewSources &sources = g_previewsources;
    if (!FullPath(options.script, sources.script)) {
        PreviewSay("cannot take the path %s", options.script);
        return 0;
    }
    sources.program = options.program ? PreviewProgramNamed(options.program) : PreviewProgramOfScript(sources.script);
    if (!sources.program && options.program) {
        PreviewSay("no program %s: vexsetup or vexrun", options.program);
        return 0;
    }
    if (!sources.program) {
        PreviewSay("which program's is %s? Give --program vexsetup or vexrun", options.script);
        return 0;
    }
    sources.common[0] = 0;
    if (options.common && strcmp(options.common, "none") != 0 && !FullPath(options.common, sources.common)) {
        PreviewSay("cannot take the path %s", options.common);
        return 0;
    }
    if (!options.common && !PreviewFindCommon(sources.script, sources.common))
        PreviewSay("no shared helpers (VexCommon\\vexui.gs) above %s: the script is compiled alone", sources.script);
    return 1;
}

// The program's resources: its module beside the preview.
static HMODULE LoadResources(const cPreviewProgram *program)
{
    char folder[PLAT_PATHSIZE], name[64], path[PLAT_PATHSIZE];
    WCHAR wide[MAX_PATH];
    snprintf(name, sizeof name, "vexpreview-%s.dll", program->name);
    if (!AppModuleFolder(folder) || !AppPathJoin(path, folder, name) || plat_widen(path, wide, MAX_PATH) < 0)
        return NULL;
    HMODULE module = LoadLibraryW(wide);   // resources only: no code of it runs
    if (!module) PreviewSay("cannot load %s, the program's resources", path);
    return module;
}

static int Run(const cPreviewOptions &options)
{
    if (!SetSources(options)) return PREVIEW_EXIT_USAGE;
    HMODULE resources = LoadResources(g_previewsources.program);
    if (!resources) return 1;
    CompileReplicators();
    InitCOM();
    WUIAppInitToolkit(resources, LoadIconA(resources, MAKEINTRESOURCEA(WUIAPP_ICON)));
    g_dlgcmd = PreviewDo;
    g_previewarg = options.arguments.c_str();
    PreviewSay("%s as %s's pages%s", g_previewsources.script, g_previewsources.program->name,
               options.shots ? "" : "; a save rebuilds the page, closing its dialog ends the preview");
    int code = options.shots ? PreviewShots(options.page, options.shots) : PreviewLive(options.page);
    DoneWUIResource();
    DoneCOM();
    return code;
}

int main()
{
    std::string *args = NULL;
    int count = Arguments(&args);
    cPreviewOptions options;
    if (count == 2 && args[1] == "--help") {
        fputs(s_usage, stdout);
        delete[] args;
        return 0;
    }
    if (!ReadOptions(count, args, &options)) {
        fputs(s_usage, stderr);
        delete[] args;
        return PREVIEW_EXIT_USAGE;
    }
    PreviewConsoleOpen(options.shots != NULL);
    // The tracker and the guard stack on, as the programs run.
    MemInit();
    g_debugon = 1;
    int code;
    try {
        code = Run(options);
    } catch (cDebugGuardCatchDummy &) {
        PreviewSay("the engine took its error exit (its chain is above)");
        code = PREVIEW_EXIT_FATAL;
    }
    MemReport(1);   // as the programs end: leaks, if any, on the console
    MemDone();
    GuardFree();
    g_debugon = 0;
    delete[] args;
    return code;
}
