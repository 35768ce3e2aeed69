// gslibtab: the table natives. Each takes its table by reference.
#include "Debug/Debug.h"
#include "Gs/gsasm.h"
#include "Gs/gscodes.h"
#include "Gs/gslib.h"
#include "Gs/gsvm.h"

// The referenced table of parameter 0, or null after a reported failed check.
// A live reference to a table is taken as it lies; anything else goes
// through the library's check, which reports it.
static gsObj *gsl_tabparam(gsVM *vm)
{
    gsObj *t = vm->ParamRef(0);
    if (t && t->type == GS_TAB) return t;
    gs_ckreftype(vm, 0, GS_TAB);
    return NULL;
}

// Checks the int parameters 1 .. last; 0 after a reported failure.
static int gsl_intparams(gsVM *vm, int last)
{
    for (int i = 1; i <= last; i++) {
        const gsObj *a = vm->ParamSlot(i);
        if (a && a->type == GS_INT) continue;
        if (!gs_cktype(vm, i, GS_INT)) return 0;
    }
    return 1;
}

// A table operation refused the size it would reach.
static void gsl_toolarge(gsVM *vm, long long size)
{
    vm->Error(OUTBOUND, size > 0x7fffffff ? 0x7fffffff : (int)size, GS_MAXSIZE, NULL);
}

int gstabsize(gsVM *vm)
{
    GUARD_ENTER("gstabsize")
    gsObj *t = gsl_tabparam(vm);
    if (!t) return 0;
    return vm->Push(gso_int(t->size));
    GUARD_LEAVE
}

int gstabresize(gsVM *vm)
{
    GUARD_ENTER("gstabresize")
    gsObj *t = gsl_tabparam(vm);
    if (!t || !gsl_intparams(vm, 1)) return 0;
    int n = vm->ParamInt(1);
    if (!gso_tabresize(*t, n)) gsl_toolarge(vm, n);
    return 0;
    GUARD_LEAVE
}

int gstabdel(gsVM *vm)
{
    GUARD_ENTER("gstabdel")
    gsObj *t = gsl_tabparam(vm);
    if (!t || !gsl_intparams(vm, 2)) return 0;
    int pos = vm->ParamInt(1);
    if (pos < 0 || pos >= t->size) {
        vm->Error(OUTBOUND, pos, t->size, NULL);
        return 0;
    }
    gso_tabdel(*t, pos, vm->ParamInt(2));
    return 0;
    GUARD_LEAVE
}

int gstabins(gsVM *vm)
{
    GUARD_ENTER("gstabins")
    gsObj *t = gsl_tabparam(vm);
    if (!t || !gsl_intparams(vm, 2)) return 0;
    int pos = vm->ParamInt(1), count = vm->ParamInt(2);
    if (pos < 0 || pos > t->size) {
        vm->Error(OUTBOUND, pos, t->size, NULL);
        return 0;
    }
    if (!gso_tabins(*t, pos, count)) gsl_toolarge(vm, (long long)t->size + count);
    return 0;
    GUARD_LEAVE
}

// tabadd with its checks and reports, and every append that allocates.
static __attribute__((noinline)) int gsl_tabaddchecked(gsVM *vm)
{
    GUARD_ENTER("gstabadd")
    gsObj *t = gsl_tabparam(vm);
    if (!t || !gsl_intparams(vm, 1)) return 0;
    int count = vm->ParamInt(1);
    if (!gso_tabadd(*t, count)) gsl_toolarge(vm, (long long)t->size + count);
    return 0;
    GUARD_LEAVE
}

// The usual call, a live reference to a table and an int count that the
// array has room for, is an append without checks to report or memory to
// allocate.
int gstabadd(gsVM *vm)
{
    if (vm->ParamCount() >= 2) {
        const gsObj *ref = vm->m_stack + vm->m_sb, *count = ref + 1;
        if (ref->type == GS_REF && count->type == GS_INT) {
            gsObj *t = gso_target(*ref);
            if (gso_reflive(t) && gso_tabaddspare(*t, count->i)) return 0;
        }
    }
    return gsl_tabaddchecked(vm);
}
