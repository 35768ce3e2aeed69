// Names of the gs result and error codes.
#include <cstdio>
#include "Gs/gscodes.h"

static const char *const s_errnames[GS_ERRCOUNT] = {
    "NONE", "UNKNOWN", "FILEERROR", "PARSER", "UNKNOWNNODE", "REDECLARATION",
    "LABELNOTFOUND", "LABELEXISTS", "UNKNOWNOP", "BADTYPE", "BADREFTYPE",
    "BADARGTYPE", "BADARGCOUNT", "NULLREF", "OUTBOUND", "STACKUNDERFLOW",
    "STACKOVERFLOW", "UNKNOWNLOC", "UNKNOWNGLB", "UNKNOWNFUNC", "DIVIDEBYZERO",
    "STOPPED", "USER"
};

const char *gs_nameerr(int code)
{
    static char unnamed[32];
    if (code >= 0 && code < GS_ERRCOUNT) return s_errnames[code];
    snprintf(unnamed, sizeof unnamed, "ERR#%i", code);
    return unnamed;
}
