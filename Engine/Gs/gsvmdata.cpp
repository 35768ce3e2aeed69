// gs instructions on slots, values and constants.
#include <cstring>
#include "Gs/gsvmops.h"

// --- Typed pops --------------------------------------------------------------------------

int gsv_popint(gsVM &vm, int &value)
{
    // The frame's values start at m_sb, so a stack top at or below it means the frame has nothing
    // to pop; `value` is left untouched and no slot is taken.
    if (vm.m_sp <= vm.m_sb) {
        vm.Error(STACKUNDERFLOW, 0, 0, NULL);
        return 0;
    }
    // The popped slot belongs to this function now, so a value of the wrong type is released here
    // before the report; on success `value` is written only on this path, which is why callers
    // preset it.
    gsObj a = vm.m_stack[--vm.m_sp];
    if (a.type != GS_INT) {
        vm.Error(BADTYPE, GS_INT, a.type, NULL);
        gso_free(a);
        return 0;
    }
    value = a.i;
    return 1;
}

gsObj *gsv_popref(gsVM &vm)
{
    if (vm.m_sp <= vm.m_sb) {
        vm.Error(STACKUNDERFLOW, 0, 0, NULL);
        return NULL;
    }
    gsObj a = vm.m_stack[--vm.m_sp];
    if (a.type != GS_REF) {
        vm.Error(BADTYPE, GS_REF, a.type, NULL);
        gso_free(a);
        return NULL;
    }
    // A reference whose target is no longer live reports NULLREF; the returned pointer is the
    // target slot itself, so callers write through it in place.
    if (!gso_reflive(gso_target(a))) {
        vm.Error(NULLREF, 0, 0, NULL);
        return NULL;
    }
    return gso_target(a);
}

gsObj *gsv_popreftype(gsVM &vm, int type)
{
    gsObj *target = gsv_popref(vm);
    // A null from gsv_popref was already reported and passes through; only a live target of
    // another type gets BADREFTYPE.
    if (target && target->type != type) {
        vm.Error(BADREFTYPE, type, target->type, NULL);
        return NULL;
    }
    return target;
}

int gsv_cksize(gsVM &vm, int size)
{
    // Callers pass sizes that include a string's terminator, e.g. 5 + 3 + 1 = 9 when joining texts
    // of 5 and 3 bytes.
    if (size <= GS_MAXSIZE) return 1;
    vm.Error(OUTBOUND, size, GS_MAXSIZE, NULL);
    return 0;
}

// --- Slots ---------------------------------------------------------------------------------

int gsop_nop(gsVM &vm, int operand)
{
    return GSFLOW_NEXT;
}

// A slot keeps the type of the first value stored in it; storing nul
// changes nothing.
int gsop_set(gsVM &vm, int operand)
{
    // Stack order is (ref value --): the value is on top, so it is popped before the reference.
    gsObj value = vm.Pop();
    gsObj *target = gsv_popref(vm);
    // A refused reference was already reported by gsv_popref; a nul value is dropped without
    // report, leaving the slot as it was.
    if (!target || value.type == GS_NUL) {
        gso_free(value);
        return GSFLOW_NEXT;
    }
    if (target->type != GS_NUL && target->type != value.type) {
        vm.Error(BADTYPE, target->type, value.type, NULL);
        gso_free(value);
        return GSFLOW_NEXT;
    }
    // The slot's old value is released before the popped value is moved in, so the slot takes over
    // ownership of it.
    gso_free(*target);
    *target = value;
    return GSFLOW_NEXT;
}

int gsop_get(gsVM &vm, int operand)
{
    gsObj *target = gsv_popref(vm);
    gsObj copy = target ? gso_share(*target) : gso_nul();
    // A table whose share does not come back as a table exceeded the nesting limit; the report is
    // made but the result is pushed anyway.
    if (target && target->type == GS_TAB && copy.type != GS_TAB)
        vm.Error(OUTBOUND, GS_MAXDEPTH + 1, GS_MAXDEPTH, NULL);   // nested too deep
    vm.Push(copy);
    return GSFLOW_NEXT;
}

static gsObj GlobalRef(gsVM &vm, int g)
{
    gsVar *var = vm.m_env->GetVar(g);
    if (var) return gso_ref(&var->m_obj);
    vm.Error(UNKNOWNGLB, g, 0, NULL);
    return gso_nul();
}

int gsop_var(gsVM &vm, int operand)
{
    int g = 0;
    // A failed pop was already reported, so nul is pushed to keep the stack's shape.
    vm.Push(gsv_popint(vm, g) ? GlobalRef(vm, g) : gso_nul());
    return GSFLOW_NEXT;
}

int gsop_pushglb(gsVM &vm, int operand)
{
    vm.Push(GlobalRef(vm, operand));
    return GSFLOW_NEXT;
}

int gsop_pushloc(gsVM &vm, int operand)
{
    // Locals are the slots from m_sb up to m_sp: with m_sb 10 and m_sp 13, operands 0 to 2 are
    // valid and 3 reports UNKNOWNLOC 3, 3.
    int count = vm.m_sp - vm.m_sb;
    if (operand >= 0 && operand < count) {
        vm.Push(gso_ref(&vm.m_stack[vm.m_sb + operand]));
    } else {
        vm.Error(UNKNOWNLOC, operand, count, NULL);
        vm.Push(gso_nul());
    }
    return GSFLOW_NEXT;
}

// --- Bytes of a string, elements of a table -------------------------------------------

static int InText(const gsObj &s, int i)
{
    // A string without buffer has no byte in range, whatever its size says.
    return s.o != NULL && 0 <= i && i < s.size;
}

int gsop_seti(gsVM &vm, int operand)
{
    // Stack order is (ref i c --); every pop runs even after an earlier one failed, so all three
    // operands are consumed.
    int c = 0, i = 0;
    int okc = gsv_popint(vm, c);
    int oki = gsv_popint(vm, i);
    gsObj *s = gsv_popreftype(vm, GS_STR);
    if (!okc || !oki || !s) return GSFLOW_NEXT;
    // Only the low byte is stored: c = 300 stores 44. Nothing is pushed.
    if (InText(*s, i)) gso_strown(*s)[i] = (char)(c & 0xFF);
    else vm.Error(OUTBOUND, i, s->size, NULL);
    return GSFLOW_NEXT;
}

int gsop_geti(gsVM &vm, int operand)
{
    int i = 0;
    int oki = gsv_popint(vm, i);
    gsObj *s = gsv_popreftype(vm, GS_STR);
    gsObj result = gso_nul();
    if (oki && s) {
        // The byte is read as signed, so 0xE9 gives -23.
        if (InText(*s, i)) result = gso_int((signed char)gso_text(*s)[i]);
        else vm.Error(OUTBOUND, i, s->size, NULL);
    }
    vm.Push(result);
    return GSFLOW_NEXT;
}

int gsop_idx(gsVM &vm, int operand)
{
    int i = 0;
    int oki = gsv_popint(vm, i);
    gsObj *t = gsv_popreftype(vm, GS_TAB);
    gsObj result = gso_nul();
    if (oki && t) {
        // A reference to the element is pushed, not its value, so GET or SET can follow.
        if (0 <= i && i < t->size) result = gso_ref(gso_tabelem(*t, i));
        else vm.Error(OUTBOUND, i, t->size, NULL);
    }
    vm.Push(result);
    return GSFLOW_NEXT;
}

// --- Values --------------------------------------------------------------------------------

// str(n) and tab(n): the size comes from the stack.
static gsObj NewSized(gsVM &vm, int type)
{
    int n = 0;
    // The size is popped first; a failed pop or a size over GS_MAXSIZE was already reported, and
    // nul is returned.
    if (!gsv_popint(vm, n) || !gsv_cksize(vm, n)) return gso_nul();
    return type == GS_STR ? gso_strnew(n) : gso_tabnew(n);
}

int gsop_new(gsVM &vm, int operand)
{
    gsObj result = gso_nul();
    switch (operand) {
    case GS_INT: result = gso_int(0); break;
    case GS_FLT: result = gso_flt(0.0f); break;
    // Only strings and tables take a size from the stack; any other type pushes nul without
    // report.
    case GS_STR: case GS_TAB: result = NewSized(vm, operand); break;
    default: break;
    }
    vm.Push(result);
    return GSFLOW_NEXT;
}

int gsop_typeof(gsVM &vm, int operand)
{
    gsObj *target = gsv_popref(vm);
    vm.Push(target ? gso_int(target->type) : gso_nul());
    return GSFLOW_NEXT;
}

int gsop_sizeof(gsVM &vm, int operand)
{
    gsObj *target = gsv_popref(vm);
    vm.Push(target ? gso_int(target->size) : gso_nul());
    return GSFLOW_NEXT;
}

// --- Stack and constants ------------------------------------------------------------------

int gsop_pop(gsVM &vm, int operand)
{
    gsObj a = vm.Pop();
    gso_free(a);
    return GSFLOW_NEXT;
}

int gsop_pushnul(gsVM &vm, int operand)
{
    vm.Push(gso_nul());
    return GSFLOW_NEXT;
}

int gsop_pushint(gsVM &vm, int operand)
{
    vm.Push(gso_int(operand));
    return GSFLOW_NEXT;
}

int gsop_pushflt(gsVM &vm, int operand)
{
    float f;
    // The operand carries the float's bits; memcpy reinterprets them without a cast between types.
    memcpy(&f, &operand, sizeof f);
    vm.Push(gso_flt(f));
    return GSFLOW_NEXT;
}

// A fresh string of constant idx; constants are never shared with the stack.
static gsObj StringConstant(gsVM &vm, int idx)
{
    const gsFn *fn = vm.m_env->GetFn(vm.m_fn);
    ASSERT(fn!=NULL);
    if (!fn) return gso_nul();
    ASSERT(0<=idx && idx<fn->m_strsize);
    // The assertions vanish in release builds, so these checks still keep a bad id from reading
    // the table.
    if (idx < 0 || idx >= fn->m_strsize) return gso_nul();
    const char *text = fn->m_strtab[idx];
    gsObj s = gso_strfrom(text);
    // A text that gso_strfrom does not turn into a string gets the size check, which reports it
    // when its length plus terminator exceeds GS_MAXSIZE.
    if (s.type != GS_STR) gsv_cksize(vm, (int)strlen(text) + 1);
    return s;
}

int gsop_pushstr(gsVM &vm, int operand)
{
    vm.Push(StringConstant(vm, operand));
    return GSFLOW_NEXT;
}

// The top n values become a table, in their order on the stack.
int gsop_pushtab(gsVM &vm, int operand)
{
    int n = operand;
    if (n <= 0) {
        vm.Push(gso_tab(NULL, 0));
        return GSFLOW_NEXT;
    }
    if (!gsv_cksize(vm, n)) {
        vm.Push(gso_nul());
        return GSFLOW_NEXT;
    }
    int available = vm.m_sp - vm.m_sb;
    if (available < n) vm.Error(STACKUNDERFLOW, 0, 0, NULL);   // once, not n times
    gsObj t = gso_tabnew(n);
    // Filling from the last index down puts the deepest value at 0: with a b c on the stack and n
    // = 3, t[0] = a and t[2] = c; on underflow the lowest indices keep what gso_tabnew gave them.
    for (int i = n - 1; i >= 0 && vm.m_sp > vm.m_sb; i--) gso_elems(t)[i] = vm.m_stack[--vm.m_sp];
    vm.Push(t);
    return GSFLOW_NEXT;
}
