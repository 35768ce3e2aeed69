// gsVM::Execute: the machine's loop over the decoded form of the code.
//
// One large function on purpose: the decoded code, the address, the stack
// top and the frame base stay in locals, and the frequent instructions run
// inline. Each inline path takes only the case in which its instruction can
// neither fail nor report (ints where ints are due, room on the stack, a
// live reference); every other case goes through Step and the instruction's
// handler, on the unchanged stack, exactly as the handlers alone would run
// it. Calls and returns are the exception: their inline paths run the call
// protocols themselves, which report what they refuse as under the handler.
//
// The fused runs of the decoded form (gsvmfast.h) are taken as a whole only
// when none of their instructions could fail; otherwise the run's first
// instruction runs alone, through its own inline path. Register runs keep
// their values in the loop's own variables and write the machine's state
// only at the end of each statement; one whose first statement cannot be
// taken whole hands its address to its float form or to the entry it
// replaced, for good, and one refused in a later statement stops after the
// statement before it, for good.
//
// Ints are computed by the machine's one definition of each operator
// (gsvmint.h), which the handlers use too; calls and returns go through the
// machine's call protocols (gsvm.h), which the handlers and the host's entry
// use too. The loop only keeps what they need in its locals.
//
// After Step the function record is read anew (handlers may run natives,
// which may change or delete records, and with them the decoded form).
// After a native called inline, and on an inline return to a frame that the
// loop's call saved, the loop goes on in the record it knew while the
// environment's function epoch (gsEnv::m_fnepoch, which moves whenever a
// record is added or deleted) and the code's version show that it is still
// what a lookup would give; otherwise it reads it anew. An inline call
// enters the record it has looked up.
#include <cstring>
#include "Gs/gsvmops.h"
#include "Gs/gsvmfast.h"
#include "Gs/gsvmint.h"

// Reference targets on the fast paths: with GS_CHECKED a stack slot is live
// only below m_sp, which must then hold the top the handler would see.
#ifdef GS_CHECKED
#define GSV_LIVE(slot, top) (m_sp = (top), gso_reflive(slot))
#else
#define GSV_LIVE(slot, top) ((slot) != NULL)
#endif

// Dispatch. With GCC and clang each inline path fetches the next entry
// itself and jumps through a table of label addresses (threaded code, no
// return to a loop head); elsewhere, or with GS_SWITCH_DISPATCH, one switch
// in a loop. The instructions that begin fused runs have a label in both
// (GSV_OP_ALONE): a run that cannot be taken whole hands its first
// instruction to that instruction's own path.
#if defined(__GNUC__) && !defined(GS_SWITCH_DISPATCH)
#define GSV_THREADED
#endif

#ifdef GS_FUZZ_MAXSTEPS
#define GSV_COUNTSTEP() if (++m_steps > GS_FUZZ_MAXSTEPS) goto outofsteps
#else
#define GSV_COUNTSTEP() (void)0
#endif

// `in` points at the entry to run. Going on past an entry needs no check:
// no run reaches past the code, and the entry after the last one ends the
// run (GSV_END). A jump checks its target.
#define GSV_ADDR() ((int)(in - fast))
// (Braces, not do-while: GSV_DISPATCH is `continue` in the switch loop.)
#define GSV_NEXT(n)                                                                 \
    {                                                                               \
        in += (n);                                                                  \
        GSV_DISPATCH();                                                             \
    }
#define GSV_JUMP(target)                                                            \
    {                                                                               \
        offaddr = (target);                                                         \
        if ((unsigned)offaddr >= (unsigned)size) goto offend;                       \
        in = fast + offaddr;                                                        \
        GSV_DISPATCH();                                                             \
    }

#ifdef GSV_THREADED
#define GSV_LABEL(name, handler) &&op_##name,
#define GSV_FUSEDLABEL(name, length) &&fused_##name,
#define GSV_OP(name) op_##name:
#define GSV_OP_ALONE(name) op_##name:
#define GSV_FUSED_OP(name) fused_##name:
#define GSV_SLOW(name) op_##name:
#define GSV_DISPATCH()                                                              \
    do {                                                                            \
        GSV_COUNTSTEP();                                                            \
        goto *labels[in->kind];                                                     \
    } while (0)
#else
#define GSV_OP(name) case GSOP_##name:
#define GSV_OP_ALONE(name) case GSOP_##name: op_##name:
#define GSV_FUSED_OP(name) case GSV_##name:
#define GSV_SLOW(name)
#define GSV_DISPATCH() continue
#endif

// Runs the entry `in` as the given kind (a register run that cannot be
// taken whole hands its address to the kind it decodes to without it).
#ifdef GSV_THREADED
#define GSV_RUNKIND(k) goto *labels[k]
#else
#define GSV_RUNKIND(k)                                                              \
    {                                                                               \
        kind = (k);                                                                 \
        goto dispatchkind;                                                          \
    }
#endif

// A call or a return that the loop took inline goes on in the code of
// `record` (checked to hold `at`) without a round through the loop head: no
// handler ran since, so no error is pending and the record is current. The
// stack top and the frame base come from the members, which the call
// protocols have set.
#define GSV_ENTER(record, at)                                                       \
    {                                                                               \
        fn = (record);                                                              \
        fast = gsv_fastcode(fn);                                                    \
        size = fn->m_codesize;                                                      \
        base = stack + m_sb;                                                        \
        sp = stack + m_sp;                                                          \
        in = fast + (at);                                                           \
        GSV_DISPATCH();                                                             \
    }

// Goes on after a fused run that was taken whole, by the instructions its
// kind covers (the list of gsvmfast.h, which the decoder checks its runs
// against).
#define GSV_NEXTRUN(kind) GSV_NEXT(GSV_LENGTH_##kind)

// The inline path of each operator on two ints, (a b -- a op b), and on
// one int, (a -- op a), for the operator lists of gsvmint.h (gsv_intbinary
// and gsv_intunary read their other columns). A division by zero goes to
// the handler, which reports it.
#define GSV_INTOP2(opcode, refused, result)                                         \
    GSV_OP(opcode) {                                                                \
        int v;                                                                      \
        if (sp - base < 2 || sp[-1].type != GS_INT || sp[-2].type != GS_INT ||      \
            gsv_intbinary(GSOP_##opcode, sp[-2].i, sp[-1].i, v) != GSV_INTOK) {     \
            if (GSV_ISSTROP(GSOP_##opcode)) goto strop;                             \
            goto fltop;                                                             \
        }                                                                           \
        sp[-2] = gso_int(v);                                                        \
        sp--;                                                                       \
        GSV_NEXT(1);                                                                \
    }

#define GSV_INTOP1(opcode, refused, result)                                         \
    GSV_OP(opcode) {                                                                \
        int v;                                                                      \
        if (sp <= base || sp[-1].type != GS_INT ||                                  \
            gsv_intunary(GSOP_##opcode, sp[-1].i, v) != GSV_INTOK)                  \
            goto fltop1;                                                            \
        sp[-1] = gso_int(v);                                                        \
        GSV_NEXT(1);                                                                \
    }

// The register operations of each operator on two ints, its right operand
// the top register (R), a local (L) or a constant (C), and of each operator
// on one int (gsvmfast.h); in the loop of a register run, whose other
// operands are already checked. A refused operand leaves the run to its
// single instructions.
// Leaves a register run that cannot be taken whole to the kind its address
// decodes to without it, for this time and every later one: an operand of
// another type is likely to come again, and checking the run each time
// would cost more than the single steps.
// An int run with a float form hands the entry to that form instead, which
// runs at once. A run refused after one of its stores went on (found from
// the operation refused, which `o` names) stops after that store instead,
// for good (regresume).
#define GSV_REGLEAVE()                                                              \
    {                                                                               \
        if ((cont = gsv_regcont(run->ops, o)) != NULL) goto regresume;              \
        if (run->other) {                                                           \
            const_cast<gsFastOp *>(in)->reg = run->other;                           \
            goto regrun;                                                            \
        }                                                                           \
        const_cast<gsFastOp *>(in)->kind = in->alt;                                 \
        GSV_RUNKIND(in->alt);                                                       \
    }

// A register operation: a label of its own with GCC and clang (the next
// operation is fetched through a table of labels), else a case of a switch
// in a loop. The push of the operations that read a value falls through to
// the read of the run's first operation.
#ifdef GSV_THREADED
#define GSV_REG(code) reg_##code:
#define GSV_REGNEXT() goto *reglabels[(++o)->code]
#define GSV_REGAGAIN()                                                              \
    {                                                                               \
        GSV_COUNTSTEP();                                                            \
        o = run->ops;                                                               \
        goto *reglabels[o->code];                                                   \
    }
#define GSV_REGFALL()
#define GSV_REGBINLABEL(opcode, refused, result) &&reg_##opcode##_R, &&reg_##opcode##_L, &&reg_##opcode##_C,
#define GSV_REGGLBLABEL(opcode) &&reg_##opcode##_G,
#define GSV_REGLEFTLABEL(opcode, refused, result) &&reg_##opcode##_LL, &&reg_##opcode##_LC,
#define GSV_REGLEFTGLBLABEL(opcode) &&reg_##opcode##_LG,
#define GSV_REGJUMPLABEL(opcode) &&reg_##opcode##_RJ, &&reg_##opcode##_LJ, &&reg_##opcode##_CJ, &&reg_##opcode##_GJ,
#define GSV_REGAGAINLABEL(opcode) &&reg_##opcode##_RA, &&reg_##opcode##_LA, &&reg_##opcode##_CA, &&reg_##opcode##_GA,
#define GSV_REGJUMPLOCALLABEL(opcode) &&reg_##opcode##_LLJ, &&reg_##opcode##_LCJ, &&reg_##opcode##_LGJ,
#define GSV_REGAGAINLOCALLABEL(opcode) &&reg_##opcode##_LLA, &&reg_##opcode##_LCA, &&reg_##opcode##_LGA,
#define GSV_REGUNLABEL(opcode, refused, result) &&reg_##opcode,
#define GSV_REGFLTLABEL(opcode, refused, result, make) \
    &&reg_F##opcode##_R, &&reg_F##opcode##_L, &&reg_F##opcode##_C, &&reg_F##opcode##_G,
#define GSV_REGFLTUNLABEL(opcode, refused, result, make) &&reg_F##opcode,
#define GSV_REGSTORELABEL(name) &&reg_##name,
#define GSV_REGSTORECLABEL(name) &&reg_##name##C,
#else
#define GSV_REG(code) case GSV_R_##code:
#define GSV_REGNEXT() continue
#define GSV_REGAGAIN()                                                              \
    {                                                                               \
        GSV_COUNTSTEP();                                                            \
        goto regrun;                                                                \
    }
#define GSV_REGFALL() [[fallthrough]]
#endif

// The register operations of each operator on two ints, its right operand
// the register below the last value (R), a local (L) or a constant (C), of
// each comparison with a global (G), and of each operator on one int
// (gsvmfast.h); in the loop of a register run. A refused operand leaves the
// run to its single instructions.
#define GSV_REGBINARY(opcode, refused, result)                                      \
    GSV_REG(opcode##_R)                                                             \
        if (gsv_intbinary(GSOP_##opcode, top[-1].i, acc, acc) != GSV_INTOK)         \
            GSV_REGLEAVE();                                                   \
        top--;                                                                      \
        GSV_REGNEXT();                                                              \
    GSV_REG(opcode##_L)                                                             \
        if (base[o->x].type != GS_INT ||                                            \
            gsv_intbinary(GSOP_##opcode, acc, base[o->x].i, acc) != GSV_INTOK)      \
            GSV_REGLEAVE();                                                   \
        GSV_REGNEXT();                                                              \
    GSV_REG(opcode##_C)                                                             \
        if (gsv_intbinary(GSOP_##opcode, acc, o->x, acc) != GSV_INTOK)              \
            GSV_REGLEAVE();                                                   \
        GSV_REGNEXT();

// The same operators with their left operand local o->w (LL, LC, LG).
#define GSV_REGLEFTBINARY(opcode, refused, result)                                  \
    GSV_REG(opcode##_LL)                                                            \
        if (base[o->w].type != GS_INT || base[o->x].type != GS_INT ||               \
            gsv_intbinary(GSOP_##opcode, base[o->w].i, base[o->x].i, acc) != GSV_INTOK) \
            GSV_REGLEAVE();                                                         \
        GSV_REGNEXT();                                                              \
    GSV_REG(opcode##_LC)                                                            \
        if (base[o->w].type != GS_INT ||                                            \
            gsv_intbinary(GSOP_##opcode, base[o->w].i, o->x, acc) != GSV_INTOK)     \
            GSV_REGLEAVE();                                                         \
        GSV_REGNEXT();
#define GSV_REGLEFTGLOBALOP(opcode)                                                 \
    GSV_REG(opcode##_LG)                                                            \
        if (base[o->w].type != GS_INT || !gsv_regglobal(m_env, o->x, rhs) ||        \
            gsv_intbinary(GSOP_##opcode, base[o->w].i, rhs, acc) != GSV_INTOK)      \
            GSV_REGLEAVE();                                                         \
        GSV_REGNEXT();

#define GSV_REGGLOBALOP(opcode)                                                     \
    GSV_REG(opcode##_G)                                                             \
        if (!gsv_regglobal(m_env, o->x, rhs) ||                                     \
            gsv_intbinary(GSOP_##opcode, acc, rhs, acc) != GSV_INTOK)               \
            GSV_REGLEAVE();                                                         \
        GSV_REGNEXT();

// Each comparison on ints with the JZ after it (gsvmfast.h), in the four
// forms: to o->y when false.
// The _A forms end a run that goes on at its own start (a loop's body,
// step and condition) with nothing pushed: it runs again at once, the
// frame's checks still holding.
#define GSV_REGJUMPIF(opcode, left, right)                                          \
    {                                                                               \
        int v;                                                                      \
        gsv_intbinary(GSOP_##opcode, left, right, v);                               \
        sp = top;                                                                   \
        if (!v) goto regjumpy;                                                      \
        goto regdone;                                                               \
    }
#define GSV_REGAGAINIF(opcode, left, right)                                         \
    {                                                                               \
        int v;                                                                      \
        gsv_intbinary(GSOP_##opcode, left, right, v);                               \
        if (v) GSV_REGAGAIN();                                                      \
        goto regjumpy;                                                              \
    }
#define GSV_REGJUMPFORMS(opcode, J, IF)                                             \
    GSV_REG(opcode##_R##J)                                                          \
        top--;                                                                      \
        IF(opcode, top->i, acc)                                                     \
    GSV_REG(opcode##_L##J)                                                          \
        if (base[o->x].type != GS_INT) GSV_REGLEAVE();                              \
        IF(opcode, acc, base[o->x].i)                                               \
    GSV_REG(opcode##_C##J)                                                          \
        IF(opcode, acc, o->x)                                                       \
    GSV_REG(opcode##_G##J)                                                          \
        if (!gsv_regglobal(m_env, o->x, rhs)) GSV_REGLEAVE();                       \
        IF(opcode, acc, rhs)
#define GSV_REGLEFT()                                                               \
    if (base[o->w].type != GS_INT) GSV_REGLEAVE();
#define GSV_REGJUMPLOCALFORMS(opcode, J, IF)                                        \
    GSV_REG(opcode##_LL##J)                                                         \
        GSV_REGLEFT()                                                               \
        if (base[o->x].type != GS_INT) GSV_REGLEAVE();                              \
        IF(opcode, base[o->w].i, base[o->x].i)                                      \
    GSV_REG(opcode##_LC##J)                                                         \
        GSV_REGLEFT()                                                               \
        IF(opcode, base[o->w].i, o->x)                                              \
    GSV_REG(opcode##_LG##J)                                                         \
        GSV_REGLEFT()                                                               \
        if (!gsv_regglobal(m_env, o->x, rhs)) GSV_REGLEAVE();                       \
        IF(opcode, base[o->w].i, rhs)
#define GSV_REGJUMPOP(opcode)                                                       \
    GSV_REGJUMPFORMS(opcode, J, GSV_REGJUMPIF)                                      \
    GSV_REGJUMPFORMS(opcode, A, GSV_REGAGAINIF)                                     \
    GSV_REGJUMPLOCALFORMS(opcode, J, GSV_REGJUMPIF)                                 \
    GSV_REGJUMPLOCALFORMS(opcode, A, GSV_REGAGAINIF)

#define GSV_REGUNARY(opcode, refused, result)                                       \
    GSV_REG(opcode)                                                                 \
        gsv_intunary(GSOP_##opcode, acc, acc);                                      \
        GSV_REGNEXT();

// The table an element operation names: the one in `slot`, or the one
// the reference in `slot` refers to (GSV_REGREF; null when slot holds no
// live reference). The run's operands and stores of an element check the
// table, the int index in local o->y (run->index for a store) and the
// element's type, and leave the run when any is refused.
#define GSV_REGREF(slot)                                                            \
    ((slot)->type == GS_REF && GSV_LIVE(gso_target(*(slot)), sp - stack) ? gso_target(*(slot)) : NULL)
#define GSV_REGELEM(table, want, read)                                              \
    {                                                                               \
        const gsObj *t = (table), *i = base + o->y;                                 \
        if (!t || t->type != GS_TAB || i->type != GS_INT ||                         \
            (unsigned)i->i >= (unsigned)t->size)                                    \
            GSV_REGLEAVE();                                                         \
        const gsObj *elem = gsv_elem(*t, i->i);                                     \
        if (elem->type != (want)) GSV_REGLEAVE();                                   \
        read;                                                                       \
        GSV_REGNEXT();                                                              \
    }
#define GSV_REGSETELEM(table, want, value, then)                                    \
    {                                                                               \
        const gsObj *t = (table), *i = base + o->y;                                 \
        if (!t || t->type != GS_TAB || i->type != GS_INT ||                         \
            (unsigned)i->i >= (unsigned)t->size)                                    \
            GSV_REGLEAVE();                                                         \
        gsObj *slot = gsv_elem(*t, i->i);                                           \
        if (slot->type != (want) && slot->type != GS_NUL) GSV_REGLEAVE();           \
        *slot = (value);                                                            \
        then;                                                                       \
    }
#define GSV_REGSETLOCAL(want, value, then)                                          \
    {                                                                               \
        gsObj *slot = base + o->x;                                                  \
        if (slot->type != (want) && slot->type != GS_NUL) GSV_REGLEAVE();           \
        *slot = (value);                                                            \
        then;                                                                       \
    }
#define GSV_REGSETGLB(want, value, then)                                            \
    {                                                                               \
        gsVar *var = m_env->GetVar(o->x);                                           \
        if (!var || (var->m_obj.type != (want) && var->m_obj.type != GS_NUL))       \
            GSV_REGLEAVE();                                                         \
        var->m_obj = (value);                                                       \
        then;                                                                       \
    }

// Each store of the list (gsvmfast.h, GSV_REGSTORES): into local x, the
// element of the table in local x, global x, the element of the table
// local x refers to; of an int, then of a float. `then` ends the run there
// (regdone: on at o->z) or goes on with its next statement (GSV_REGGOON).
#define GSV_REGSTORE_SET(then)        GSV_REGSETLOCAL(GS_INT, gso_int(acc), then)
#define GSV_REGSTORE_SETELEM(then)    GSV_REGSETELEM(base + o->x, GS_INT, gso_int(acc), then)
#define GSV_REGSTORE_SETGLB(then)     GSV_REGSETGLB(GS_INT, gso_int(acc), then)
#define GSV_REGSTORE_SETREFELEM(then) GSV_REGSETELEM(GSV_REGREF(base + o->x), GS_INT, gso_int(acc), then)
#define GSV_REGSTORE_FSET(then)        GSV_REGSETLOCAL(GS_FLT, gso_flt(facc), then)
#define GSV_REGSTORE_FSETELEM(then)    GSV_REGSETELEM(base + o->x, GS_FLT, gso_flt(facc), then)
#define GSV_REGSTORE_FSETGLB(then)     GSV_REGSETGLB(GS_FLT, gso_flt(facc), then)
#define GSV_REGSTORE_FSETREFELEM(then) GSV_REGSETELEM(GSV_REGREF(base + o->x), GS_FLT, gso_flt(facc), then)
#define GSV_REGSTORE_SETK(then)        GSV_REGSETLOCAL(GS_INT, gso_int(o->w), then)
#define GSV_REGSTORE_SETELEMK(then)    GSV_REGSETELEM(base + o->x, GS_INT, gso_int(o->w), then)
#define GSV_REGSTORE_SETGLBK(then)     GSV_REGSETGLB(GS_INT, gso_int(o->w), then)
#define GSV_REGSTORE_SETREFELEMK(then) GSV_REGSETELEM(GSV_REGREF(base + o->x), GS_INT, gso_int(o->w), then)
#define GSV_REGSTORE_FSETK(then)        GSV_REGSETLOCAL(GS_FLT, gso_flt(gsv_regfloat(o->w)), then)
#define GSV_REGSTORE_FSETELEMK(then)    GSV_REGSETELEM(base + o->x, GS_FLT, gso_flt(gsv_regfloat(o->w)), then)
#define GSV_REGSTORE_FSETGLBK(then)     GSV_REGSETGLB(GS_FLT, gso_flt(gsv_regfloat(o->w)), then)
#define GSV_REGSTORE_FSETREFELEMK(then) \
    GSV_REGSETELEM(GSV_REGREF(base + o->x), GS_FLT, gso_flt(gsv_regfloat(o->w)), then)
#define GSV_REGSTORE_SETINC(then)     GSV_REGSTEP(GS_INT, gsv_intunary(GSOP_INC, slot->i, slot->i), then)
#define GSV_REGSTORE_SETDEC(then)     GSV_REGSTEP(GS_INT, gsv_intunary(GSOP_DEC, slot->i, slot->i), then)
#define GSV_REGSTORE_FSETINC(then)    GSV_REGSTEP(GS_FLT, gsv_fltunary(GSOP_INC, slot->f, *slot), then)
#define GSV_REGSTORE_FSETDEC(then)    GSV_REGSTEP(GS_FLT, gsv_fltunary(GSOP_DEC, slot->f, *slot), then)
#define GSV_REGSTEP(want, step, then)                                               \
    {                                                                               \
        gsObj *slot = base + o->x;                                                  \
        if (slot->type != (want)) GSV_REGLEAVE();                                   \
        step;                                                                       \
        then;                                                                       \
    }
#define GSV_REGGOON() GSV_REGNEXT()
#define GSV_REGSTORECASES(name)                                                     \
    GSV_REG(name) GSV_REGSTORE_##name(goto regdone)                                 \
    GSV_REG(name##C) GSV_REGSTORE_##name(GSV_REGGOON())

// The reads of each form (F empty: ints; F: floats, into `facc`): a local,
// a constant, an element of a table in a local or one a local refers to,
// a global. Each first pushes the value before it, then falls through to
// the read of a run's first value (the 1 form), which checks the type.
#define GSV_REGREADS(F, want, value, field, make, constant)                         \
    GSV_REG(F##LOCAL)                                                               \
        *top++ = make(value);                                                       \
        GSV_REGFALL();                                                              \
    GSV_REG(F##LOCAL1)                                                              \
        if (base[o->x].type != (want)) GSV_REGLEAVE();                              \
        value = base[o->x].field;                                                   \
        GSV_REGNEXT();                                                              \
    GSV_REG(F##CONST)                                                               \
        *top++ = make(value);                                                       \
        GSV_REGFALL();                                                              \
    GSV_REG(F##CONST1)                                                              \
        value = (constant);                                                         \
        GSV_REGNEXT();                                                              \
    GSV_REG(F##ELEM)                                                                \
        *top++ = make(value);                                                       \
        GSV_REGFALL();                                                              \
    GSV_REG(F##ELEM1)                                                               \
        GSV_REGELEM(base + o->x, want, value = elem->field)                         \
    GSV_REG(F##REFELEM)                                                             \
        *top++ = make(value);                                                       \
        GSV_REGFALL();                                                              \
    GSV_REG(F##REFELEM1)                                                            \
        GSV_REGELEM(GSV_REGREF(base + o->x), want, value = elem->field)             \
    GSV_REG(F##GLOBAL)                                                              \
        *top++ = make(value);                                                       \
        GSV_REGFALL();                                                              \
    GSV_REG(F##GLOBAL1) {                                                           \
        const gsVar *var = m_env->GetVar(o->x);                                     \
        if (!var || var->m_obj.type != (want)) GSV_REGLEAVE();                      \
        value = var->m_obj.field;                                                   \
        GSV_REGNEXT();                                                              \
    }

// The float form's operations: each operator on two floats with its right
// operand the last value and its left the register below (R), or its left
// the last value and its right a local (L), a constant (C) or a global (G);
// each operator on one float. A float result stays in `facc`, a
// comparison's int in `acc`.
#define GSV_FRESULT_gso_flt(r) facc = (r).f
#define GSV_FRESULT_gso_int(r) acc = (r).i
#define GSV_REGFLTOP(opcode, make, left, right)                                     \
    {                                                                               \
        gsObj r;                                                                    \
        if (gsv_fltbinary(GSOP_##opcode, left, right, r) != GSV_INTOK) GSV_REGLEAVE(); \
        GSV_FRESULT_##make(r);                                                      \
        GSV_REGNEXT();                                                              \
    }
#define GSV_REGFLTBINARY(opcode, refused, result, make)                             \
    GSV_REG(F##opcode##_R)                                                          \
        top--;                                                                      \
        GSV_REGFLTOP(opcode, make, top->f, facc)                                    \
    GSV_REG(F##opcode##_L)                                                          \
        if (base[o->x].type != GS_FLT) GSV_REGLEAVE();                              \
        GSV_REGFLTOP(opcode, make, facc, base[o->x].f)                              \
    GSV_REG(F##opcode##_C)                                                          \
        GSV_REGFLTOP(opcode, make, facc, gsv_regfloat(o->x))                        \
    GSV_REG(F##opcode##_G)                                                          \
        if (!gsv_regglobalflt(m_env, o->x, frhs)) GSV_REGLEAVE();                   \
        GSV_REGFLTOP(opcode, make, facc, frhs)

#define GSV_REGFLTUNARY(opcode, refused, result, make)                              \
    GSV_REG(F##opcode) {                                                            \
        gsObj r;                                                                    \
        gsv_fltunary(GSOP_##opcode, facc, r);                                       \
        facc = r.f;                                                                 \
        GSV_REGNEXT();                                                              \
    }

// The fused runs that end in an operator on ints, one path per operator
// (gsvmfast.h, GSV_FUSEDOPS): the operator is a constant of each path. A
// run that could fail hands its first instruction to that instruction's
// own path.
#ifdef GSV_THREADED
#define GSV_OPRUN(run, opcode) fused_##run##_##opcode:
#define GSV_OPRUNLABEL(run, opcode) &&fused_##run##_##opcode,
#else
#define GSV_OPRUN(run, opcode) case GSV_##run + GSV_INTINDEX_##opcode:
#define GSV_OPRUNLABEL(run, opcode)
#endif
#define GSV_LABEL_LOCOP(opcode, refused, result) GSV_OPRUNLABEL(LOCOP, opcode)
#define GSV_LABEL_LOCINTOP(opcode, refused, result) GSV_OPRUNLABEL(LOCINTOP, opcode)
#define GSV_LABEL_LOCINTJUMP(opcode, refused, result) GSV_OPRUNLABEL(LOCINTJUMP, opcode)
#define GSV_LABEL_INTOP(opcode, refused, result) GSV_OPRUNLABEL(INTOP, opcode)
#define GSV_LABEL_INTJUMP(opcode, refused, result) GSV_OPRUNLABEL(INTJUMP, opcode)

#define GSV_PATH_LOCOP(opcode, refused, result)                                     \
    GSV_OPRUN(LOCOP, opcode) {                                                      \
        gsObj *slot = GSV_LOCAL(in->a);                                             \
        int v;                                                                      \
        if (!slot || sp >= limit || slot->type != GS_INT || sp <= base ||           \
            sp[-1].type != GS_INT ||                                                \
            gsv_intbinary(GSOP_##opcode, sp[-1].i, slot->i, v) != GSV_INTOK)        \
            goto op_PUSHLOC;                                                        \
        sp[-1] = gso_int(v);                                                        \
        GSV_NEXTRUN(LOCOP);                                                         \
    }

#define GSV_PATH_LOCINTOP(opcode, refused, result)                                  \
    GSV_OPRUN(LOCINTOP, opcode) {                                                   \
        gsObj *slot = GSV_LOCAL(in->a);                                             \
        int v;                                                                      \
        if (!slot || limit - sp < 2 || slot->type != GS_INT ||                      \
            gsv_intbinary(GSOP_##opcode, slot->i, in->b, v) != GSV_INTOK)           \
            goto op_PUSHLOC;                                                        \
        *sp++ = gso_int(v);                                                         \
        GSV_NEXTRUN(LOCINTOP);                                                      \
    }

#define GSV_PATH_LOCINTJUMP(opcode, refused, result)                                \
    GSV_OPRUN(LOCINTJUMP, opcode) {                                                 \
        gsObj *slot = GSV_LOCAL(in->a);                                             \
        int v;                                                                      \
        if (!slot || limit - sp < 2 || slot->type != GS_INT ||                      \
            gsv_intbinary(GSOP_##opcode, slot->i, in->b, v) != GSV_INTOK)           \
            goto op_PUSHLOC;                                                        \
        if ((v != 0) == in->flag) GSV_JUMP(in->target);                             \
        GSV_NEXTRUN(LOCINTJUMP);                                                    \
    }

#define GSV_PATH_INTOP(opcode, refused, result)                                     \
    GSV_OPRUN(INTOP, opcode) {                                                      \
        int v;                                                                      \
        if (sp >= limit || sp <= base || sp[-1].type != GS_INT ||                   \
            gsv_intbinary(GSOP_##opcode, sp[-1].i, in->a, v) != GSV_INTOK)          \
            goto op_PUSHINT;                                                        \
        sp[-1] = gso_int(v);                                                        \
        GSV_NEXTRUN(INTOP);                                                         \
    }

#define GSV_PATH_INTJUMP(opcode, refused, result)                                   \
    GSV_OPRUN(INTJUMP, opcode) {                                                    \
        int v;                                                                      \
        if (sp >= limit || sp <= base || sp[-1].type != GS_INT ||                   \
            gsv_intbinary(GSOP_##opcode, sp[-1].i, in->a, v) != GSV_INTOK)          \
            goto op_PUSHINT;                                                        \
        sp--;                                                                       \
        if ((v != 0) == in->flag) GSV_JUMP(in->target);                             \
        GSV_NEXTRUN(INTJUMP);                                                       \
    }

// Whether the loop calls fn itself: a native, or a script function with a
// body (any other callee goes to the CALL handler, which reports it).
#define GSV_CALLABLE(fn)                                                            \
    ((fn) && !((fn)->m_flags & GSFN_DECLARED) && ((fn)->m_flags & (GSFN_EXPORTED | GSFN_CODE)))

#define GSV_LABEL_LOCSTEPLOOP(opcode, refused, result) GSV_OPRUNLABEL(LOCSTEPLOOP, opcode)

// k++ or k-- as LOCSTEP, then the JMP into the loop's condition, a
// LOCINTJUMP of this operator at in->loop, taken here too when it can be
// taken whole (else the JMP alone: the condition's entry runs next).
#define GSV_PATH_LOCSTEPLOOP(opcode, refused, result)                               \
    GSV_OPRUN(LOCSTEPLOOP, opcode) {                                                \
        gsObj *slot = GSV_LOCAL(in->a);                                             \
        int v;                                                                      \
        if (!slot || limit - sp < 2 || slot->type != GS_INT ||                      \
            gsv_intunary(in->flag ? GSOP_INC : GSOP_DEC, slot->i, v) != GSV_INTOK)  \
            goto op_PUSHLOC;                                                        \
        slot->i = v;                                                                \
        in = in->loop;                                                              \
        gsObj *cond = GSV_LOCAL(in->a);                                             \
        if (!cond || cond->type != GS_INT ||                                        \
            gsv_intbinary(GSOP_##opcode, cond->i, in->b, v) != GSV_INTOK)           \
            GSV_DISPATCH();                                                         \
        if ((v != 0) == in->flag) GSV_JUMP(in->target);                             \
        GSV_NEXTRUN(LOCINTJUMP);                                                    \
    }

// The operators that also take two strings (strop: the loop's path for them).
#define GSV_ISSTROP(op) ((op) == GSOP_ADD || (op) == GSOP_CPE || (op) == GSOP_CPNE)

// The value a read pushes: strings share their buffer, other values are
// copied bit for bit (never a table: its read goes through the handler).
#define GSV_READ(slot) ((slot)->type == GS_STR ? gso_share(*(slot)) : *(slot))

// Element i of table t, whose bounds the caller checked: gso_tabelem
// without its checks, which are not wanted on the loop's paths (and whose
// cost keeps the compiler from inlining it into the loop).
static GSV_INLINE gsObj *gsv_elem(const gsObj &t, int i)
{
    return gso_elems(t) + i;
}

// The float in global g into v; false when there is none.
static inline bool gsv_regglobalflt(const gsEnv *env, int g, float &v)
{
    const gsVar *var = env->GetVar(g);
    if (!var || var->m_obj.type != GS_FLT) return false;
    v = var->m_obj.f;
    return true;
}

// The float whose bits a register operation holds.
static inline float gsv_regfloat(int bits)
{
    float f;
    memcpy(&f, &bits, sizeof f);
    return f;
}

// The last store before operation o of a run (whose first is `first`)
// that went on with the statement after it; null when none did.
static inline const gsRegOp *gsv_regcont(const gsRegOp *first, const gsRegOp *o)
{
    while (o > first) {
        --o;
        if (o->code >= GSV_R_SETC && o->code < GSV_R_SETC + GSV_R_CONT) return o;
    }
    return NULL;
}

// Local k of the frame, null when the frame has no such local.
#define GSV_LOCAL(k) ((unsigned)(k) < (unsigned)(sp - base) ? base + (k) : NULL)

// The int in global g into v; false when there is none.
static inline bool gsv_regglobal(const gsEnv *env, int g, int &v)
{
    const gsVar *var = env->GetVar(g);
    if (!var || var->m_obj.type != GS_INT) return false;
    v = var->m_obj.i;
    return true;
}

int gsVM::Execute()
{
    gsObj *const stack = m_stack;
    gsObj *const limit = m_stack + m_ss;
    for (;;) {
        if (m_error != GS_OK) return m_error;
        gsFn *fn = m_env->GetFn(m_fn);
        if (!fn || !fn->m_code || m_addr < 0 || m_addr >= fn->m_codesize) return UNKNOWN;
        const gsFastOp *fast = gsv_fastcode(fn);
        int size = fn->m_codesize;
        gsObj *base = stack + m_sb;           // local 0 of the running frame
        const gsFastOp *in = fast + m_addr;   // the entry to run
        int offaddr;                          // a jump's target outside the code
        gsObj *sp = stack + m_sp;             // the next free slot
        int flow;
        // The register run being taken: its operation, its last value and
        // the slot above the values below it (initialised here only for the
        // compiler: a computed goto could reach any label as far as it knows).
        const gsRegRun *run = NULL;
        int callf = 0;                        // a call's function: its id and record
        gsFn *callee = NULL;
        const gsRegOp *o = NULL;
        const gsRegOp *cont = NULL;           // a refused run's last store that went on
        int acc = 0;
        float facc = 0.0f;                    // the float form's last value
        int rhs = 0;                          // a global operand's value
        float frhs = 0.0f;
        gsObj *top = NULL;
#ifndef GSV_THREADED
        int kind;                             // the kind the switch runs
#endif
#ifdef GSV_THREADED
        static void *const labels[] = {
            GS_OPCODES(GSV_LABEL)
            GSV_FUSED(GSV_FUSEDLABEL)
            GSV_INTBINARY(GSV_LABEL_LOCOP)
            GSV_INTBINARY(GSV_LABEL_LOCINTOP)
            GSV_INTBINARY(GSV_LABEL_LOCINTJUMP)
            GSV_INTBINARY(GSV_LABEL_INTOP)
            GSV_INTBINARY(GSV_LABEL_INTJUMP)
            GSV_INTBINARY(GSV_LABEL_LOCSTEPLOOP)
            &&op_slow,  // GSV_BADOP
            &&op_end    // GSV_END
        };
        static_assert(sizeof labels / sizeof labels[0] == GSV_KINDCOUNT, "a label for every kind");
        GSV_DISPATCH();
        {
#else
        for (;;) {
            GSV_COUNTSTEP();
            kind = in->kind;
        dispatchkind:
            switch (kind) {
#endif
            // --- Single instructions ---------------------------------------------

            GSV_OP(NOP)
                GSV_NEXT(1);

            GSV_OP_ALONE(PUSHINT)
                if (sp >= limit) goto op_slow;
                *sp++ = gso_int(in->a);
                GSV_NEXT(1);

            GSV_OP(PUSHFLT) {
                // The operand holds the float's bits.
                if (sp >= limit) goto op_slow;
                float f;
                memcpy(&f, &in->a, sizeof f);
                *sp++ = gso_flt(f);
                GSV_NEXT(1);
            }

            GSV_OP(PUSHNUL)
                if (sp >= limit) goto op_slow;
                *sp++ = gso_nul();
                GSV_NEXT(1);

            GSV_OP_ALONE(PUSHLOC) {
                gsObj *slot = GSV_LOCAL(in->a);
                if (!slot || sp >= limit) goto op_slow;
                *sp++ = gso_ref(slot);
                GSV_NEXT(1);
            }

            GSV_OP_ALONE(PUSHGLB) {
                gsVar *var = m_env->GetVar(in->a);
                if (!var || sp >= limit) goto op_slow;
                *sp++ = gso_ref(&var->m_obj);
                GSV_NEXT(1);
            }

            GSV_OP_ALONE(PUSHSTR) {
                // A fresh string of the constant (a text too long for a
                // string goes to the handler, which reports it).
                if (sp >= limit || in->a < 0 || in->a >= fn->m_strsize || !fn->m_strtab[in->a]) goto op_slow;
                gsObj text = gso_strfrom(fn->m_strtab[in->a]);
                if (text.type != GS_STR) goto op_slow;
                *sp++ = text;
                GSV_NEXT(1);
            }

            GSV_OP(GETI) {
                if (sp - base < 2 || sp[-1].type != GS_INT || sp[-2].type != GS_REF) goto op_slow;
                int i = sp[-1].i;
                gsObj *s = gso_target(sp[-2]);
                if (!GSV_LIVE(s, sp - 2 - stack) || s->type != GS_STR || !s->o || i < 0 || i >= s->size) goto op_slow;
                sp[-2] = gso_int((signed char)gso_text(*s)[i]);
                sp--;
                GSV_NEXT(1);
            }

            GSV_OP(CAST)
                // An int to a string without format; every other cast
                // through the handler.
                if (in->a != GS_STR || sp <= base || sp[-1].type != GS_INT) goto op_slow;
                sp[-1] = gsv_intstr(sp[-1].i);
                GSV_NEXT(1);

            GSV_OP(GET) {
                if (sp <= base || sp[-1].type != GS_REF) goto op_slow;
                gsObj *target = gso_target(sp[-1]);
                if (!GSV_LIVE(target, sp - 1 - stack) || target->type == GS_TAB) goto op_slow;
                sp[-1] = GSV_READ(target);
                GSV_NEXT(1);
            }

            GSV_OP(SET) {
                if (sp - base < 2 || sp[-2].type != GS_REF) goto op_slow;
                gsObj value = sp[-1];
                gsObj *target = gso_target(sp[-2]);
                if (!GSV_LIVE(target, sp - 2 - stack) || value.type == GS_NUL) goto op_slow;
                if (target->type != GS_NUL && target->type != value.type) goto op_slow;
                if (gso_owns(*target)) gso_free(*target);
                *target = value;
                sp -= 2;
                GSV_NEXT(1);
            }

            GSV_OP(IDX) {
                if (sp - base < 2 || sp[-1].type != GS_INT || sp[-2].type != GS_REF) goto op_slow;
                int i = sp[-1].i;
                gsObj *t = gso_target(sp[-2]);
                if (!GSV_LIVE(t, sp - 2 - stack) || t->type != GS_TAB || i < 0 || i >= t->size) goto op_slow;
                sp[-2] = gso_ref(gsv_elem(*t, i));
                sp--;
                GSV_NEXT(1);
            }

            GSV_OP(POP)
                if (sp <= base) goto op_slow;
                sp--;
                if (gso_owns(*sp)) gso_free(*sp);
                GSV_NEXT(1);

            GSV_OP(JMP)
                GSV_JUMP(in->a);

            GSV_OP(JZ)
                if (sp <= base || sp[-1].type != GS_INT) goto op_slow;
                if ((--sp)->i == 0) GSV_JUMP(in->a);
                GSV_NEXT(1);

            GSV_OP(JNZ)
                if (sp <= base || sp[-1].type != GS_INT) goto op_slow;
                if ((--sp)->i != 0) GSV_JUMP(in->a);
                GSV_NEXT(1);

            GSV_INTBINARY(GSV_INTOP2)
            GSV_INTUNARY(GSV_INTOP1)

            GSV_OP(CALL) {
                // A native, or a script function with a body, through the
                // call protocols as the handler calls them (which report
                // what they refuse); any other callee through Step.
                if (sp <= base || sp[-1].type != GS_INT) goto op_slow;
                callf = sp[-1].i;
                callee = m_env->GetFn(callf);
                if (!callee) goto op_slow;
                if ((callee->m_flags & (GSFN_DECLARED | GSFN_EXPORTED | GSFN_CODE)) == GSFN_CODE) {
                    sp--;   // the function's id
                    goto callscript;
                }
                if (!GSV_CALLABLE(callee)) goto op_slow;
                sp--;
                goto callnative;
            }

            GSV_FUSED_OP(CALLFN) {
                // The id as a constant, never pushed; a callee the loop does
                // not call, or a full stack, through PUSHINT alone.
                callf = in->a;
                callee = m_env->GetFn(callf);
                if (!callee || sp >= limit) goto op_PUSHINT;
                if ((callee->m_flags & (GSFN_DECLARED | GSFN_EXPORTED | GSFN_CODE)) == GSFN_CODE) {
                    in++;   // the CALL
                    goto callscript;
                }
                if (!GSV_CALLABLE(callee)) goto op_PUSHINT;
                in++;
                goto callnative;
            }

            fltop: {
                // An operator alone (in->kind) on two floats; anything else,
                // and a division by zero, through the handler.
                if (sp - base < 2 || sp[-1].type != GS_FLT || sp[-2].type != GS_FLT) goto op_slow;
                gsObj r;
                if (gsv_fltbinary(in->kind, sp[-2].f, sp[-1].f, r) != GSV_INTOK) goto op_slow;
                sp[-2] = r;
                sp--;
                GSV_NEXT(1);
            }

            fltop1: {
                // An operator alone (in->kind) on one float.
                if (sp <= base || sp[-1].type != GS_FLT) goto op_slow;
                gsObj r;
                if (gsv_fltunary(in->kind, sp[-1].f, r) != GSV_INTOK) goto op_slow;
                sp[-1] = r;
                GSV_NEXT(1);
            }

            strop: {
                // ADD, CPE or CPNE alone (in->kind) on two strings with
                // text; two floats on their path, anything else through the
                // handler.
                if (sp - base < 2 || sp[-1].type != GS_STR || sp[-2].type != GS_STR) goto fltop;
                gsObj &a = sp[-2], &b = sp[-1];
                if (!a.o || !b.o) goto op_slow;
                gsObj r;
                if (in->kind == GSOP_ADD) {
                    int lena = gso_strlen(a), lenb = gso_strlen(b);
                    if (lena + lenb + 1 > GS_MAXSIZE) goto op_slow;
                    r = gsv_join(gso_text(a), lena, gso_text(b), lenb);
                } else {
                    int equal = gso_strcmp(a, b) == 0;
                    r = gso_int(in->kind == GSOP_CPE ? equal : !equal);
                }
                gso_free(a);
                gso_free(b);
                a = r;
                sp--;
                GSV_NEXT(1);
            }

            callscript: {
                // The script function `callee` (id callf) of the CALL at
                // `in`, its arguments on top of the stack: entered here when
                // its decoded form is current and EnterScript would refuse
                // nothing, else through the protocol.
                int n = in->a;
                int params = callee->m_params;
                int locals = gsv_framesize(callee);
                const gsFastOp *entry = (const gsFastOp *)callee->m_fast;
                int cp = m_cp;
                // (A parameter count is never negative: one unsigned
                // comparison refuses n < 0 and n > params alike.)
                if (!entry || callee->m_fastversion != callee->m_codeversion || (unsigned)n > (unsigned)params ||
                    sp < base + n || sp + (locals - n) > limit || cp >= m_cs)
                    goto callprotocol;
                int sb = (int)(sp - stack) - n;
                WriteFrame(cp, GSV_ADDR() + 1, sb, fn, m_env->m_fnepoch);
                m_sb = sb;
                m_fn = callf;
                base = sp - n;
                sp = base + locals;
                gsv_nullocals(base + n, sp);
                fn = callee;
                fast = entry;
                size = fn->m_codesize;
                in = entry;
                GSV_DISPATCH();
            }

            callprotocol: {
                // EnterScript, and what it refuses, as the handler runs it.
                int ret;
                m_addr = GSV_ADDR();
                m_sp = (int)(sp - stack);
                // CallScript: its checks of the frame (reported by it), then
                // the entry into the record the loop has looked up.
                if (in->a < 0 || sp - base < in->a) return CallScript(callf, in->a);
                ret = EnterScript(callee, callf, in->a);
                if (ret != GS_OK) return ret;
                if (!callee->m_code || callee->m_codesize <= 0) goto reload;
                GSV_ENTER(callee, 0)
            }

            callnative: {
                // The native `callee` (id callf) of the CALL at `in`,
                // through the protocol.
                int self = m_fn;
                unsigned epoch = m_env->m_fnepoch;
                m_addr = GSV_ADDR();
                m_sp = (int)(sp - stack);
                int ret = CallNative(callf, in->a);
                if (ret != GS_OK) return ret;
                // The native may have changed any record: unless the epoch
                // and the code's version tell that the running one is as it
                // was (and the native left the machine in it, as the
                // protocol does), the record is read anew.
                if (m_error != GS_OK || m_fn != self || m_env->m_fnepoch != epoch ||
                    fn->m_fastversion != fn->m_codeversion || (unsigned)m_addr >= (unsigned)size)
                    goto reload;
                base = stack + m_sb;
                sp = stack + m_sp;
                in = fast + m_addr;
                GSV_DISPATCH();
            }

            GSV_OP(RET) {
                // The return protocol as the handler runs it; a missing
                // result through Step, which reports it.
                int withvalue = in->a;
                gsObj *result = withvalue ? sp - 1 : sp;
                int cp = m_cp;
                if (result < base) {
                    if (withvalue) goto op_slow;
                    goto retprotocol;
                }
                // Above the depth m_cmark (never negative), so above 0 too.
                if (cp <= m_cmark) goto retprotocol;
                // LeaveFrame, the values under the result released as its
                // ReleaseOwned releases them (a frame of plain values needs
                // nothing).
                if (!gsv_plain(base, result)) {
                    m_sp = (int)(result - stack);
                    ReleaseFrame();
                }
                {
                    // A frame saved by the loop's call names the caller's
                    // record; while the epoch holds and the code keeps the
                    // version it was decoded from, that is the record and
                    // decoded form GetFn and gsv_fastcode would give (an
                    // address past the code reaches the entry that ends the
                    // run, as the loop's head would end it).
                    const gsCallFrame &frame = ResumeCaller();
                    gsObj *dest = stack + frame.sp;
                    *dest = withvalue ? *result : gso_nul();
                    if (cp - 1 == m_cmark || frame.epoch != m_env->m_fnepoch ||
                        frame.rec->m_fastversion != frame.rec->m_codeversion) {
                        m_addr = frame.addr;
                        m_sp = frame.sp + 1;
                        if (cp - 1 == m_cmark) return m_error;
                        goto reload;
                    }
                    fn = frame.rec;
                    fast = (const gsFastOp *)fn->m_fast;
                    size = fn->m_codesize;
                    base = stack + frame.sb;
                    sp = dest + 1;
                    in = fast + frame.addr;
                    GSV_DISPATCH();
                }
            retprotocol:
                m_addr = GSV_ADDR();
                m_sp = (int)(sp - stack);
                if (Return(withvalue)) return m_error;
                gsFn *caller = m_env->GetFn(m_fn);
                if (!caller || !caller->m_code || m_addr < 0 || m_addr >= caller->m_codesize) goto reload;
                GSV_ENTER(caller, m_addr)
            }

            // --- Fused runs (gsvmfast.h) -------------------------------------------

            GSV_FUSED_OP(LOCVAL) {
                gsObj *slot = GSV_LOCAL(in->a);
                if (!slot || sp >= limit || slot->type == GS_TAB) goto op_PUSHLOC;
                *sp++ = GSV_READ(slot);
                GSV_NEXTRUN(LOCVAL);
            }

            GSV_FUSED_OP(GLBVAL) {
                gsVar *var = m_env->GetVar(in->a);
                if (!var || sp >= limit || var->m_obj.type == GS_TAB) goto op_PUSHGLB;
                *sp++ = GSV_READ(&var->m_obj);
                GSV_NEXTRUN(GLBVAL);
            }

            GSV_INTBINARY(GSV_PATH_LOCOP)
            GSV_INTBINARY(GSV_PATH_LOCINTOP)
            GSV_INTBINARY(GSV_PATH_LOCINTJUMP)
            GSV_INTBINARY(GSV_PATH_INTOP)
            GSV_INTBINARY(GSV_PATH_INTJUMP)
            GSV_INTBINARY(GSV_PATH_LOCSTEPLOOP)

            GSV_FUSED_OP(LOCREFVAL) {
                gsObj *slot = GSV_LOCAL(in->a);
                if (!slot || limit - sp < 2 || slot->type == GS_TAB) goto op_PUSHLOC;
                sp[0] = gso_ref(slot);
                sp[1] = GSV_READ(slot);
                sp += 2;
                GSV_NEXTRUN(LOCREFVAL);
            }

            GSV_FUSED_OP(LOCSTEP) {
                gsObj *slot = GSV_LOCAL(in->a);
                int v;
                // The operator from the flag: a choice of two constants
                // leaves two lines of gsv_intunary, not a switch.
                if (!slot || limit - sp < 2 || slot->type != GS_INT ||
                    gsv_intunary(in->flag ? GSOP_INC : GSOP_DEC, slot->i, v) != GSV_INTOK)
                    goto op_PUSHLOC;
                slot->i = v;
                GSV_NEXTRUN(LOCSTEP);
            }

            GSV_FUSED_OP(LOCELEMREF)
            GSV_FUSED_OP(LOCELEMVAL) {
                gsObj *t = GSV_LOCAL(in->a), *i = GSV_LOCAL(in->b);
                if (!t || !i || limit - sp < 2 || t->type != GS_TAB || i->type != GS_INT) goto op_PUSHLOC;
                if (i->i < 0 || i->i >= t->size) goto op_PUSHLOC;
                gsObj *elem = gsv_elem(*t, i->i);
                if (in->kind == GSV_LOCELEMREF) {
                    *sp++ = gso_ref(elem);
                    GSV_NEXTRUN(LOCELEMREF);
                }
                if (elem->type == GS_TAB) goto op_PUSHLOC;
                *sp++ = GSV_READ(elem);
                GSV_NEXTRUN(LOCELEMVAL);
            }

            GSV_FUSED_OP(STROP) {
                // The constant's text read in place, with a string below.
                if (sp <= base || sp >= limit || sp[-1].type != GS_STR) goto op_PUSHSTR;
                if (in->a < 0 || in->a >= fn->m_strsize || !fn->m_strtab[in->a]) goto op_PUSHSTR;
                const char *text = fn->m_strtab[in->a];
                int len = (int)strlen(text);
                gsObj &a = sp[-1];
                gsObj r;
                if (in->op == GSOP_ADD) {
                    int lena = gso_strlen(a);
                    if (len + 1 > GS_MAXSIZE || lena + len + 1 > GS_MAXSIZE) goto op_PUSHSTR;
                    r = gsv_join(gso_text(a), lena, text, len);
                } else {
                    if (len + 1 > GS_MAXSIZE) goto op_PUSHSTR;
                    int equal = a.o != NULL && strcmp(gso_text(a), text) == 0;
                    r = gso_int(in->op == GSOP_CPE ? equal : !equal);
                }
                gso_free(a);
                a = r;
                GSV_NEXTRUN(STROP);
            }

            GSV_FUSED_OP(REGRUN) {
                // The operands' types are checked as they are read; the
                // machine's state changes only at the end of a statement.
                // The last value stays in `acc` (`facc` in the float form),
                // those below it go to the free slots above the stack top
                // (pushed by moving the top at the end; forgotten when the
                // statement is not taken whole).
            regrun:
                run = in->reg;
                o = run->ops;
                if (run->locals >= (int)(sp - base) || limit - sp < run->room) GSV_REGLEAVE();
                top = sp;
#ifdef GSV_THREADED
                static void *const reglabels[GSV_R_COUNT] = {
                    &&reg_LOCAL, &&reg_CONST, &&reg_ELEM, &&reg_GLOBAL, &&reg_REFELEM,
                    &&reg_LOCAL1, &&reg_CONST1, &&reg_ELEM1, &&reg_GLOBAL1, &&reg_REFELEM1,
                    &&reg_FLOCAL, &&reg_FCONST, &&reg_FELEM, &&reg_FGLOBAL, &&reg_FREFELEM,
                    &&reg_FLOCAL1, &&reg_FCONST1, &&reg_FELEM1, &&reg_FGLOBAL1, &&reg_FREFELEM1,
                    GSV_INTBINARY(GSV_REGBINLABEL)
                    GSV_INTUNARY(GSV_REGUNLABEL)
                    GSV_REGGLBOPS(GSV_REGGLBLABEL)
                    GSV_INTBINARY(GSV_REGLEFTLABEL)
                    GSV_REGGLBOPS(GSV_REGLEFTGLBLABEL)
                    GSV_REGGLBOPS(GSV_REGJUMPLABEL)
                    GSV_REGGLBOPS(GSV_REGAGAINLABEL)
                    GSV_REGGLBOPS(GSV_REGJUMPLOCALLABEL)
                    GSV_REGGLBOPS(GSV_REGAGAINLOCALLABEL)
                    GSV_FLTBINARY(GSV_REGFLTLABEL)
                    GSV_FLTUNARY(GSV_REGFLTUNLABEL)
                    GSV_REGSTORES(GSV_REGSTORELABEL)
                    GSV_REGSTORES(GSV_REGSTORECLABEL)
                    &&reg_JZ, &&reg_JNZ, &&reg_PUSH, &&reg_FPUSH
                };
                static_assert(sizeof reglabels / sizeof reglabels[0] == GSV_R_COUNT, "a label for every operation");
                goto *reglabels[o->code];
                {
#else
                for (;; o++) {
                    switch (o->code) {
#endif
                    GSV_REGREADS(, GS_INT, acc, i, gso_int, o->x)
                    GSV_INTBINARY(GSV_REGBINARY)
                    GSV_INTUNARY(GSV_REGUNARY)
                    GSV_REGGLBOPS(GSV_REGGLOBALOP)
                    GSV_INTBINARY(GSV_REGLEFTBINARY)
                    GSV_REGGLBOPS(GSV_REGLEFTGLOBALOP)
                    GSV_REGGLBOPS(GSV_REGJUMPOP)
                    GSV_REGREADS(F, GS_FLT, facc, f, gso_flt, gsv_regfloat(o->x))
                    GSV_FLTBINARY(GSV_REGFLTBINARY)
                    GSV_FLTUNARY(GSV_REGFLTUNARY)
                    GSV_REGSTORES(GSV_REGSTORECASES)
                    GSV_REG(JZ)
                        sp = top;
                        if (acc == 0) goto regtarget;
                        goto regdone;
                    GSV_REG(JNZ)
                        sp = top;
                        if (acc != 0) goto regtarget;
                        goto regdone;
                    GSV_REG(PUSH)
                        *top++ = gso_int(acc);
                        sp = top;
                        goto regdone;
                    GSV_REG(FPUSH)
                        *top++ = gso_flt(facc);
                        sp = top;
                        goto regdone;
#ifndef GSV_THREADED
                    default:
                        goto op_slow;   // no operation of the decoder
                    }
#endif
                }
            regdone:
                in = fast + o->z;
                GSV_DISPATCH();
            regtarget:
                GSV_JUMP(o->x);
            regjumpy:
                GSV_JUMP(o->y);
            regresume:
                // A later statement refused: the run keeps the statements
                // before it from now on, and the single steps go on after
                // the last store made.
                const_cast<gsRegOp *>(cont)->code -= GSV_R_CONT;
                in = fast + cont->z;
                GSV_DISPATCH();
            }

#ifndef GSV_THREADED
            case GSV_END:
                goto op_end;
            default:
                goto op_slow;
            }
#endif
        }
        // Instructions without an inline path: VAR, SETI, NEW, TYPEOF,
        // SIZEOF, STOP, BREAKPOINT, PUSHTAB.
        GSV_SLOW(VAR) GSV_SLOW(SETI) GSV_SLOW(NEW) GSV_SLOW(TYPEOF)
        GSV_SLOW(SIZEOF) GSV_SLOW(STOP) GSV_SLOW(BREAKPOINT) GSV_SLOW(PUSHTAB)
    op_slow:
        flow = Step(GSV_ADDR(), (int)(sp - stack));
        if (flow != GSFLOW_JUMPED) return flow;
        continue;
    op_end:
        offaddr = size;
    offend:
        // Past the code (or a jump outside it): Run ends without report.
        m_addr = offaddr;
        m_sp = (int)(sp - stack);
        return UNKNOWN;
#ifdef GS_FUZZ_MAXSTEPS
    outofsteps:
        m_addr = GSV_ADDR();
        m_sp = (int)(sp - stack);
        m_error = STOPPED;
        return STOPPED;
#endif
    reload:
        // After a native, or a call or a return into unusual code: the
        // record of the function now running is read anew and checked.
        continue;
    }
}
