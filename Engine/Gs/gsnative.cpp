// The host's view of the machine from inside a native (gs.h): tables of
// natives, the running native's arguments and result, errors, the script's
// globals and the listing of the environment.
#include "Debug/Debug.h"
#include "Gs/gs.h"
#include "Gs/gscodes.h"
#include "Gs/gsenv.h"
#include "Gs/gsvm.h"

int gs_regfns(gsVM *vm, const gsReg *natives, int count)
{
    GUARD_ENTER("gs_regfns")
    int registered = 0;
    for (int i = 0; i < count; i++) registered += gs_regfn(vm, natives[i].name, natives[i].fn) >= 0;
    return registered;
    GUARD_LEAVE
}

int          gs_argcount(gsVM *vm) { return vm->ParamCount(); }
const gsObj *gs_arg(gsVM *vm, int i) { return vm->ParamSlot(i); }
gsObj        gs_argneed(gsVM *vm, int i) { return vm->Param(i); }
int          gs_argint(gsVM *vm, int i) { return vm->ParamInt(i); }
float        gs_argflt(gsVM *vm, int i) { return vm->ParamFlt(i); }
const char  *gs_argstr(gsVM *vm, int i) { return vm->ParamStr(i); }
gsObj       *gs_argref(gsVM *vm, int i) { return vm->ParamRef(i); }

int gs_push(gsVM *vm, const gsObj &value) { return vm->Push(value); }
int gs_pushint(gsVM *vm, int value) { return vm->Push(gso_int(value)); }
int gs_pushstr(gsVM *vm, const char *text) { return vm->Push(gso_strfrom(text)); }

void gs_raise(gsVM *vm, int code, int info1, int info2, const char *text)
{
    GUARD_ENTER("gs_raise")
    vm->Error(code, info1, info2, text);
    GUARD_LEAVE
}

// Level m_cp is the running function; every lower level k is the caller
// saved in m_calls[k]. The host's levels (no function) are not counted.
const char *gs_callname(gsVM *vm, int level)
{
    GUARD_ENTER("gs_callname")
    if (!vm || !vm->m_env || level < 0) return NULL;
    for (int k = vm->m_cp; k >= 0; k--) {
        int fn = k == vm->m_cp ? vm->m_fn : vm->m_calls[k].fn;
        if (fn == -1) continue;
        if (level > 0) {
            level--;
            continue;
        }
        gsFn *running = vm->m_env->GetFn(fn);
        return running ? running->m_name : NULL;
    }
    return NULL;
    GUARD_LEAVE
}

int gs_globalid(gsVM *vm, const char *name)
{
    GUARD_ENTER("gs_globalid")
    return vm && vm->m_env && name ? vm->m_env->FindVar(name) : -1;
    GUARD_LEAVE
}

const gsObj *gs_globalat(gsVM *vm, int id)
{
    GUARD_ENTER("gs_globalat")
    gsVar *var = vm && vm->m_env ? vm->m_env->GetVar(id) : NULL;
    return var ? &var->m_obj : NULL;
    GUARD_LEAVE
}

const gsObj *gs_global(gsVM *vm, const char *name) { return gs_globalat(vm, gs_globalid(vm, name)); }

void gs_listenv(gsVM *vm)
{
    GUARD_ENTER("gs_listenv")
    if (!vm || !vm->m_env) return;
    vm->m_env->LogEnv();
    vm->m_env->LogGlobals();
    GUARD_LEAVE
}
