// The programs the preview stands in for: how each calls "main" (the
// launcher passes its page from its command line, the setup passes
// nothing: WUIAppStartCommand is the programs' own), what the build puts
// between the shared helpers and its script, and the stand-ins of its
// natives. Each program's resources are the module vexpreview-NAME.dll
// beside the preview (tools/vexpreview/CMakeLists.txt builds one per
// program from the program's own resource script).
#include "Preview.h"
#include <cstring>
#include "App/WUIApp.h"
#include "Common/Util.h"

// The setup's build puts the kit's list between the helpers and the setup's
// script (kitsums.gs, KitSums(): each file's size and CRC, which the real
// copy checks). The preview's copy checks nothing: an empty list stands in.
static const char s_kitsums[] =
    "// The kit's list, as the preview stands it in: the preview's copy checks nothing.\n"
    "func KitSums()\n"
    "{\n"
    "    return {};\n"
    "}\n";

// X(name, start mode, built part, stand-ins, their count).
#define PREVIEW_PROGRAMS(X)                                                             \
    X(vexsetup, WUIAPP_START_PLAIN, s_kitsums, g_previewsetup, g_previewsetupcount)     \
    X(vexrun, WUIAPP_START_MODE, NULL, g_previewrun, g_previewruncount)

// Made on the first call, in main, when the other files' tables are there.
static const cPreviewProgram *Programs(int *count)
{
#define PREVIEW_PROGRAM(name, mode, part, standins, standincount) { #name, mode, part, standins, standincount },
    static const cPreviewProgram programs[] = { PREVIEW_PROGRAMS(PREVIEW_PROGRAM) };
#undef PREVIEW_PROGRAM
    *count = (int)(sizeof programs / sizeof programs[0]);
    return programs;
}

const cPreviewProgram *PreviewProgramNamed(const char *name)
{
    int count;
    const cPreviewProgram *programs = Programs(&count);
    for (int i = 0; i < count; i++)
        if (name && strcmp(programs[i].name, name) == 0) return &programs[i];
    return NULL;
}

// "vexsetup.gs", "VexRun-draft.gs": the program whose name the file's name
// starts with, in either case.
const cPreviewProgram *PreviewProgramOfScript(const char *path)
{
    const char *file = file_path2file(path);
    int count;
    const cPreviewProgram *programs = Programs(&count);
    for (int i = 0; file && i < count; i++)
        if (_strnicmp(file, programs[i].name, strlen(programs[i].name)) == 0) return &programs[i];
    return NULL;
}

void PreviewRegisterStandIns(gsVM *vm, const cPreviewProgram *program)
{
    int count;
    const cPreviewProgram *programs = Programs(&count);
    for (int i = 0; i < count; i++)
        if (&programs[i] != program) gs_regfns(vm, programs[i].standins, programs[i].standincount);
    gs_regfns(vm, program->standins, program->standincount);
}
