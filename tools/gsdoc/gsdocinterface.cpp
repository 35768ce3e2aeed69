// The tables of the script interface, made from the programs' lists with
// macros of the lists' shape, (name, fn, ...): X(name, fn, minargs,
// maxargs, "arguments", "result") for natives, X(name, value) for
// constants.
#include "gsdocinterface.h"

#include <cstring>

#include "Gs/gslib.h"
#include "VexRun/VexRunList.h"
#include "VexSetup/VexSetupList.h"
#include "WuiScript/WUIScriptList.h"

// The list's columns arrive in order and fn is dropped: the table keeps the stringized name, the
// two counts and the two texts, and the trailing ... takes any further columns, so no native's
// function is referenced here.
#define GSDOC_NATIVE(name, fn, minargs, maxargs, arguments, result, ...) \
    { #name, minargs, maxargs, arguments, result },
// Whatever type the list's value expression has, it is stored as int; the reference prints its hex
// from this same int.
#define GSDOC_CONSTANT(name, value) { #name, (int)(value) },
// This is the element count of a real array, known at compile time; given a pointer it would give
// a wrong number, so only the static arrays below are passed to it.
#define GSDOC_COUNT(table) ((int)(sizeof(table) / sizeof((table)[0])))

// Each table is one brace list of the macro's rows in the list's own order, and the reference
// prints them in that order.
static const gsdocNative s_library[] = { GSL_DEFAULT_NATIVES(GSDOC_NATIVE) };
static const gsdocNative s_toolkit[] = { WUI_SCRIPT_NATIVES(GSDOC_NATIVE) };
static const gsdocNative s_shared[] = { APP_SHARED_NATIVES(GSDOC_NATIVE) };
// The programs' lists begin with the shared natives, which the program's
// own family leaves out.
static const gsdocNative s_setuplist[] = { VEXSETUP_NATIVES(GSDOC_NATIVE) };
static const gsdocNative s_launcherlist[] = { VEXRUN_NATIVES(GSDOC_NATIVE) };
// The offset at which each program's own natives begin: with 3 shared natives and a setup list of
// 10, the setup family starts at s_setuplist + 3 and holds 7.
static const int s_sharedcount = GSDOC_COUNT(s_shared);

static const gsdocConstant s_fonts[] = { WUI_FONT_STYLES(GSDOC_CONSTANT) };
static const gsdocConstant s_properties[] = { WUI_ITEM_PROPERTIES(GSDOC_CONSTANT) };
static const gsdocConstant s_types[] = { WUI_ITEM_TYPES(GSDOC_CONSTANT) };
static const gsdocConstant s_wraps[] = { WUI_ITEM_WRAPS(GSDOC_CONSTANT) };
static const gsdocConstant s_aligns[] = { WUI_ITEM_ALIGNS(GSDOC_CONSTANT) };
static const gsdocConstant s_blends[] = { WUI_ITEM_BLENDS(GSDOC_CONSTANT) };
static const gsdocConstant s_win32[] = { WUI_WIN32_CONSTANTS(GSDOC_CONSTANT) };
// s_all serves only the static_assert below, which compares counts and not names: a list added to
// WUI_SCRIPT_CONSTANTS but to no group here fails the build.
static const gsdocConstant s_all[] = { WUI_SCRIPT_CONSTANTS(GSDOC_CONSTANT) };
// The groups below are every list WUI_SCRIPT_CONSTANTS gathers.
static_assert(GSDOC_COUNT(s_fonts) + GSDOC_COUNT(s_properties) + GSDOC_COUNT(s_types) + GSDOC_COUNT(s_wraps) +
                      GSDOC_COUNT(s_aligns) + GSDOC_COUNT(s_blends) + GSDOC_COUNT(s_win32) ==
                  GSDOC_COUNT(s_all),
              "a list of constants is missing from gsdoc's groups");

// The shared natives lead each program's list, in their order.
static bool gsdoc_sharedfirst(const gsdocNative *list, int count)
{
    // A shorter list cannot begin with the shared natives, and this check also keeps list[i] in
    // range below.
    if (count < s_sharedcount) return false;
    // Names are compared position by position, so a shared native that is missing, renamed or
    // moved in a program's list gives false.
    for (int i = 0; i < s_sharedcount; i++)
        if (strcmp(list[i].name, s_shared[i].name) != 0) return false;
    return true;
}

// On success it returns the static table and writes its length to *count; on a failed prefix check
// it returns NULL and leaves *count untouched, so callers start count at 0.
const gsdocFamily *gsdoc_families(int *count)
{
    // The table is built once; the last two families point into their lists past the shared
    // prefix, so no native is shown twice.
    static const gsdocFamily families[] = {
        { "The standard library", "Every script has them (GSL_DEFAULT_NATIVES, Engine/Gs/gslib.h).", "library",
          s_library, GSDOC_COUNT(s_library) },
        { "The toolkit", "Both programs' scripts build their pages with them (WUI_SCRIPT_NATIVES, "
          "Engine/WuiScript/WUIScriptList.h); they are registered before the script is compiled.", "toolkit",
          s_toolkit, GSDOC_COUNT(s_toolkit) },
        { "Both programs", "The setup and the launcher register them after the script is compiled "
          "(APP_SHARED_NATIVES, Engine/App/AppNativesList.h).", "program", s_shared, s_sharedcount },
        { "The setup", "The setup's own (VEXSETUP_NATIVES, VexSetup/VexSetupList.h).", "program",
          s_setuplist + s_sharedcount, GSDOC_COUNT(s_setuplist) - s_sharedcount },
        { "The launcher", "The launcher's own (VEXRUN_NATIVES, VexRun/VexRunList.h).", "program",
          s_launcherlist + s_sharedcount, GSDOC_COUNT(s_launcherlist) - s_sharedcount },
    };
    // These checks only compare sizes at compile time; the names are checked at run time below.
    static_assert(GSDOC_COUNT(s_setuplist) >= GSDOC_COUNT(s_shared), "the setup lists the shared natives");
    static_assert(GSDOC_COUNT(s_launcherlist) >= GSDOC_COUNT(s_shared), "the launcher lists the shared natives");
    if (!gsdoc_sharedfirst(s_setuplist, GSDOC_COUNT(s_setuplist)) ||
        !gsdoc_sharedfirst(s_launcherlist, GSDOC_COUNT(s_launcherlist)))
        return NULL;
    *count = GSDOC_COUNT(families);
    return families;
}

// Unlike gsdoc_families this has no failing case, so *count is always set.
const gsdocGroup *gsdoc_groups(int *count)
{
    static const gsdocGroup groups[] = {
        { "Font styles", "The style flags of ResFont, to be or-ed (WUI_FONT_STYLES, Engine/Wui/WUIFontList.h).",
          s_fonts, GSDOC_COUNT(s_fonts) },
        { "Item properties", "The ids ItemSet, ItemGet and ItemGetText take; several names share an id "
          "(WUI_ITEM_PROPERTIES, Engine/Wui/WUIItemList.h).", s_properties, GSDOC_COUNT(s_properties) },
        { "Item types", "The values of IITYPE (WUI_ITEM_TYPES).", s_types, GSDOC_COUNT(s_types) },
        { "Image wraps", "The values of IIIMGWRAP and the four after it (WUI_ITEM_WRAPS).", s_wraps,
          GSDOC_COUNT(s_wraps) },
        { "Alignments", "The values of IITXTALIGN and IIIMGALIGN: bits 0-1 horizontal, bits 2-3 vertical "
          "(WUI_ITEM_ALIGNS).", s_aligns, GSDOC_COUNT(s_aligns) },
        { "Blends", "The values of IIIMGBLEND (WUI_ITEM_BLENDS).", s_blends, GSDOC_COUNT(s_blends) },
        { "Win32 values", "DlgOpen's window styles, MessageBox's types and its results, the system's values "
          "(WUI_WIN32_CONSTANTS, Engine/WuiScript/WUIScriptList.h).", s_win32, GSDOC_COUNT(s_win32) },
    };
    *count = GSDOC_COUNT(groups);
    return groups;
}
