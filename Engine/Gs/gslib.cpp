// gslib: the registration of GSL_DEFAULT and its natives for output,
// errors, name lookups, time and random numbers.
#include <cstdlib>
#include <cstring>

#include "Debug/Debug.h"
#include "Gs/gsasm.h"
#include "Gs/gscodes.h"
#include "Gs/gsenv.h"
#include "Gs/gslib.h"
#include "Gs/gsvm.h"

int gslDefault(gsVM *vm)
{
    GUARD_ENTER("gslDefault")
    static const gsReg natives[] = { GSL_DEFAULT_NATIVES(GS_REG) };
    gs_regfns(vm, natives, GS_REGCOUNT(natives));
    return 0;
    GUARD_LEAVE
}

// --- Helpers --------------------------------------------------------------------------------

// The checks that report: a parameter of another type, or a reference that
// is dead or refers to another type.
static const gsObj *gsl_paramchecked(gsVM *vm, int i, int type)
{
    GUARD_ENTER("gsl_param")
    const gsObj *slot = vm->ParamSlot(i);
    if (slot && slot->type == GS_REF)
        return gs_ckreftype(vm, i, type) ? gso_target(*slot) : NULL;
    return gs_cktype(vm, i, type) ? slot : NULL;
    GUARD_LEAVE
}

// A parameter that passes the checks is taken as it lies.
const gsObj *gsl_param(gsVM *vm, int i, int type)
{
    const gsObj *slot = vm->ParamSlot(i);
    if (slot && slot->type == GS_REF) {
        const gsObj *target = gso_target(*slot);
        if (gso_reflive(target) && target->type == type) return target;
    } else if (slot && slot->type == type) {
        return slot;
    }
    return gsl_paramchecked(vm, i, type);
}

// --- Output and errors ---------------------------------------------------------------------

int gserror(gsVM *vm)
{
    GUARD_ENTER("gserror")
    const char *message = vm->ParamCount() == 1 ? vm->ParamStr(0) : NULL;
    vm->Error(USER, 0, 0, message);
    vm->m_error = USER;
    return 0;
    GUARD_LEAVE
}

static void gsl_printargs(gsVM *vm)
{
    for (int i = 0; i < vm->ParamCount(); i++) gso_logobj(*vm->ParamSlot(i));
}

int gsprint(gsVM *vm)
{
    GUARD_ENTER("gsprint")
    gsl_printargs(vm);
    return 0;
    GUARD_LEAVE
}

int gsprintln(gsVM *vm)
{
    GUARD_ENTER("gsprintln")
    gsl_printargs(vm);
    gslog("\n");
    return 0;
    GUARD_LEAVE
}

// --- Names and ids ---------------------------------------------------------------------------

// Id of a global or function by name; -1 when there is none. A string
// without text or an empty name finds nothing (the environment asserts on
// empty names).
static int gsl_findid(gsVM *vm, int functions)
{
    const gsObj *name = gsl_param(vm, 0, GS_STR);
    if (!name) return -2;
    const char *text = gso_text(*name);
    if (!text || !text[0]) return -1;
    return functions ? vm->m_env->FindFn(text) : vm->m_env->FindVar(text);
}

int gsgs_gid(gsVM *vm)
{
    GUARD_ENTER("gsgs_gid")
    int id = gsl_findid(vm, 0);
    return id == -2 ? 0 : vm->Push(gso_int(id));
    GUARD_LEAVE
}

int gsgs_fid(gsVM *vm)
{
    GUARD_ENTER("gsgs_fid")
    int id = gsl_findid(vm, 1);
    return id == -2 ? 0 : vm->Push(gso_int(id));
    GUARD_LEAVE
}

int gsgs_gidname(gsVM *vm)
{
    GUARD_ENTER("gsgs_gidname")
    if (!gs_cktype(vm, 0, GS_INT)) return 0;
    gsVar *var = vm->m_env->GetVar(vm->ParamInt(0));
    return vm->Push(gso_strfrom(var ? var->m_name : NULL));
    GUARD_LEAVE
}

int gsgs_fidname(gsVM *vm)
{
    GUARD_ENTER("gsgs_fidname")
    if (!gs_cktype(vm, 0, GS_INT)) return 0;
    gsFn *fn = vm->m_env->GetFn(vm->ParamInt(0));
    return vm->Push(gso_strfrom(fn ? fn->m_name : NULL));
    GUARD_LEAVE
}

// --- Time and random numbers ----------------------------------------------------------------

int gsgs_time(gsVM *vm)
{
    GUARD_ENTER("gsgs_time")
    return vm->Push(gso_int((int)plat_tick_count()));
    GUARD_LEAVE
}

// The optional argument: a missing one is reported, then reads as default.
static void gsl_needarg(gsVM *vm)
{
    vm->Param(0);
}

int gsgs_rand(gsVM *vm)
{
    GUARD_ENTER("gsgs_rand")
    gsl_needarg(vm);
    int n = vm->ParamInt(0);
    int r = rand();
    return vm->Push(gso_int(n != 0 ? r % n : 0));
    GUARD_LEAVE
}

int gsgs_frand(gsVM *vm)
{
    GUARD_ENTER("gsgs_frand")
    gsl_needarg(vm);
    float f = vm->ParamFlt(0);
    return vm->Push(gso_flt((float)((rand() % 1000) / 10000.0 * f)));
    GUARD_LEAVE
}

int gsgs_srand(gsVM *vm)
{
    GUARD_ENTER("gsgs_srand")
    gsl_needarg(vm);
    srand((unsigned)vm->ParamInt(0));
    return 0;
    GUARD_LEAVE
}
