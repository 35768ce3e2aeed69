// Names of the gs result and error codes.
#include <cstdio>
#include "Gs/gscodes.h"

// Built from the same GS_RESULTS list as the enum, so entry i names code i.
static const char *const s_errnames[] = {
#define GS_RESULT_NAME(code, name) #name,
    GS_RESULTS(GS_RESULT_NAME)
#undef GS_RESULT_NAME
};
static_assert(sizeof s_errnames / sizeof s_errnames[0] == GS_ERRCOUNT, "one name per code");

const char *gs_nameerr(int code)
{
    static char unnamed[32];
    if (code >= 0 && code < GS_ERRCOUNT) return s_errnames[code];
    // A code outside the table, such as -1, gives "ERR#-1".
    snprintf(unnamed, sizeof unnamed, "ERR#%i", code);
    return unnamed;
}
