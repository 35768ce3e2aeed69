// gs: machine setup and teardown, registration of natives and constants,
// and the argument checks that natives use.
#include "Debug/Debug.h"
#include "Gs/gs.h"
#include "Gs/gsasm.h"
#include "Gs/gscodes.h"
#include "Gs/gsenv.h"
#include "Gs/gslib.h"
#include "Gs/gsvm.h"

gsEnv *gs_initenv()
{
    GUARD_ENTER("gs_initenv")
    gsEnv *env = NEW gsEnv();
    env->Init();
    return env;
    GUARD_LEAVE
}

gsVM *gs_initvm(gsEnv *env, int stacksize)
{
    GUARD_ENTER("gs_initvm")
    gsVM *vm = NEW gsVM();
    vm->Init(stacksize);
    vm->m_env = env;
    return vm;
    GUARD_LEAVE
}

gsVM *gs_init(int stacksize)
{
    GUARD_ENTER("gs_init")
    gsVM *vm = gs_initvm(gs_initenv(), stacksize);
    gs_reglib(vm, "GSL_DEFAULT");
    return vm;
    GUARD_LEAVE
}

void gs_doneenv(gsEnv *env)
{
    GUARD_ENTER("gs_doneenv")
    if (!env) return;
    env->Done();
    DEL(env);
    GUARD_LEAVE
}

void gs_donevm(gsVM *vm)
{
    GUARD_ENTER("gs_donevm")
    if (!vm) return;
    // Values the host left on the stack still own their strings and tables.
    while (vm->m_cp == 0 && vm->m_sp > 0) gso_free(vm->m_stack[--vm->m_sp]);
    vm->Done();
    DEL(vm);
    GUARD_LEAVE
}

void gs_done(gsVM *vm)
{
    GUARD_ENTER("gs_done")
    if (!vm) return;
    if (vm->m_env) {
        gs_doneenv(vm->m_env);
        vm->m_env = NULL;
    }
    gs_donevm(vm);
    GUARD_LEAVE
}

int gs_regfn(gsVM *vm, const char *name, gsNativeFn native)
{
    GUARD_ENTER("gs_regfn")
    ASSERT(name!=NULL);
    ASSERT(vm->m_env!=NULL);
    if (!name || !vm->m_env) return -1;
    int id = vm->m_env->AddFn(name);   // asserts on an empty name
    if (id < 0) return -1;
    gsFn *fn = vm->m_env->GetFn(id);
    fn->m_flags = GSFN_EXPORTED;
    fn->m_native = native;
    return id;
    GUARD_LEAVE
}

int gs_regint(gsVM *vm, const char *name, int value)
{
    GUARD_ENTER("gs_regint")
    ASSERT(name!=NULL);
    ASSERT(vm->m_env!=NULL);
    if (!name || !vm->m_env) return -1;
    int id = vm->m_env->AddVar(name);
    if (id < 0) return -1;
    vm->m_env->GetVar(id)->m_obj = gso_int(value);
    return id;
    GUARD_LEAVE
}

int gs_cktype(gsVM *vm, int i, int type)
{
    GUARD_ENTER("gs_cktype")
    int actual = vm->Param(i).type;   // a missing parameter reads as nul after UNKNOWNLOC
    if (actual == type) return 1;
    vm->Error(BADTYPE, type, actual, NULL);
    return 0;
    GUARD_LEAVE
}

int gs_ckreftype(gsVM *vm, int i, int type)
{
    GUARD_ENTER("gs_ckreftype")
    gsObj param = vm->Param(i);
    if (param.type != GS_REF) {
        vm->Error(BADTYPE, GS_REF, param.type, NULL);
        return 0;
    }
    gsObj *target = gso_target(param);
    if (!gso_reflive(target)) {
        vm->Error(NULLREF, 0, 0, NULL);
        return 0;
    }
    if (target->type != type) {
        vm->Error(BADTYPE, type, target->type, NULL);
        return 0;
    }
    return 1;
    GUARD_LEAVE
}
