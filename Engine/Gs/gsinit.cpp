// gsinit: the table of libraries, their registration and gs_init.
#include <cstring>

#include "Debug/Debug.h"
#include "Gs/gsenv.h"
#include "Gs/gsinit.h"
#include "Gs/gslib.h"
#include "Gs/gsvm.h"

// Every library a script machine can have, found by name.
static const gsLib s_libs[] = {
    {"GSL_DEFAULT", gslDefault},
};

gsVM *gs_init(int stacksize)
{
    GUARD_ENTER("gs_init")
    gsVM *vm = gs_initvm(gs_initenv(), stacksize);
    gs_reglib(vm, "GSL_DEFAULT");
    return vm;
    GUARD_LEAVE
}

int gs_reglib(gsVM *vm, const char *libname)
{
    GUARD_ENTER("gs_reglib")
    ASSERT(vm!=NULL && vm->m_env!=NULL);
    ASSERT(libname!=NULL);
    if (!vm || !vm->m_env || !libname) return 0;
    for (const gsLib &lib : s_libs) {
        if (strcmp(lib.m_name, libname) != 0) continue;
        if (vm->m_env->FindVar(lib.m_name) != -1) return 1;
        lib.m_reg(vm);
        int id = gs_regint(vm, lib.m_name, 0);
        if (id >= 0) vm->m_env->GetVar(id)->m_flags = GSVAR_DEFINED;
        return 1;
    }
    return 0;
    GUARD_LEAVE
}
