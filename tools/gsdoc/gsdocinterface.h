// The script interface as gsdoc shows it: the natives of each family and
// the integer constants of each group, read from the lists the programs
// register (gslib.h, WUIScriptList.h, AppNativesList.h, VexSetupList.h,
// VexRunList.h, and the constant lists WUIScriptList.h gathers).
#pragma once

struct gsdocNative {
    const char *name;
    int         minargs;
    int         maxargs;   // GS_ARGSANY: any number
    const char *arguments;
    const char *result;
};

struct gsdocFamily {
    const char        *title;    // "The toolkit"
    const char        *about;    // a sentence: who has them, where they are listed
    const char        *kind;     // "library", "toolkit" or "program": how editors mark the names
    const gsdocNative *natives;
    int                count;
};

struct gsdocConstant {
    const char *name;
    int         value;
};

struct gsdocGroup {
    const char          *title;
    const char          *about;
    const gsdocConstant *constants;
    int                  count;
};

// The families of natives, in the order the reference shows them; a
// program's family holds only its own natives, not the shared ones.
const gsdocFamily *gsdoc_families(int *count);
// The groups of constants, in registration order.
const gsdocGroup *gsdoc_groups(int *count);
