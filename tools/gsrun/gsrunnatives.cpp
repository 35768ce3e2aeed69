// The sets of natives of gsrun's check, from the programs' own lists.
#include "gsrunnatives.h"

#include <cstring>

#include "Gs/gscodes.h"
#include "Gs/gslib.h"
#include "VexRun/VexRunList.h"
#include "VexSetup/VexSetupList.h"
#include "WuiScript/WUIScriptList.h"

// The toolkit sets begin with the standard library's natives, then the toolkit's; vexsetup and
// vexrun each append their own program's list after those.
static const gsSig s_gs[] = { GSL_DEFAULT_NATIVES(GS_SIG) };
static const gsSig s_ui[] = { GSL_DEFAULT_NATIVES(GS_SIG) WUI_SCRIPT_NATIVES(GS_SIG) };
static const gsSig s_vexsetup[] = { GSL_DEFAULT_NATIVES(GS_SIG) WUI_SCRIPT_NATIVES(GS_SIG) VEXSETUP_NATIVES(GS_SIG) };
static const gsSig s_vexrun[] = { GSL_DEFAULT_NATIVES(GS_SIG) WUI_SCRIPT_NATIVES(GS_SIG) VEXRUN_NATIVES(GS_SIG) };

// The count is taken from the table itself with GS_REGCOUNT, not written by hand.
#define GSRUN_SET(name, toolkit, table) { name, toolkit, table, GS_REGCOUNT(table) }
static const gsrunNatives s_sets[] = {
    GSRUN_SET("gs", 0, s_gs),
    GSRUN_SET("ui", 1, s_ui),
    GSRUN_SET("vexsetup", 1, s_vexsetup),
    GSRUN_SET("vexrun", 1, s_vexrun),
};
#undef GSRUN_SET

// A linear search by exact name; an unknown name gives null, which gsrun_checkargs turns into the
// usage status.
const gsrunNatives *gsrun_natives(const char *name)
{
    for (const gsrunNatives &set : s_sets)
        if (strcmp(set.name, name) == 0) return &set;
    return NULL;
}

const char *gsrun_nativenames()
{
    // Filled on the first call and returned unchanged afterwards; the bar goes before every name
    // but the first, giving "gs|ui|vexsetup|vexrun".
    static char names[128];
    if (names[0]) return names;
    for (const gsrunNatives &set : s_sets) {
        if (names[0]) strncat(names, "|", sizeof names - strlen(names) - 1);
        strncat(names, set.name, sizeof names - strlen(names) - 1);
    }
    return names;
}

// What a toolkit native does in gsrun, which has no window: says so.
static int gsrun_notoolkit(gsVM *vm)
{
    gs_raise(vm, UNKNOWNFUNC, 0, 0, "the toolkit's natives do not run in gsrun");
    return 0;
}

void gsrun_regtoolkit(gsVM *vm)
{
#define GSRUN_STANDIN(name, fn, ...) gs_regfn(vm, #name, gsrun_notoolkit);
#define GSRUN_CONSTANT(name, value) gs_regint(vm, #name, (int)(value));
    WUI_SCRIPT_NATIVES(GSRUN_STANDIN)
    WUI_SCRIPT_CONSTANTS(GSRUN_CONSTANT)
#undef GSRUN_CONSTANT
#undef GSRUN_STANDIN
}
