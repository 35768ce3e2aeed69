// Instructions of the gs machine (internal to the machine's sources).
//
// Each instruction is a function of the machine and the operand. It answers
// how the run goes on: GSFLOW_NEXT (the next address), GSFLOW_JUMPED (the
// instruction has set m_fn/m_addr itself), GSFLOW_RETURNED (the call depth
// is back at m_cmark: Run returns) or an error code that stops the run at
// once. Ordinary errors are only reported (gsVM::Error); Run stops at the
// next fetch.
#pragma once

#include "Gs/gsvm.h"

#define GSFLOW_NEXT      0
#define GSFLOW_JUMPED   -1
#define GSFLOW_RETURNED -2

typedef int (*gsOpFn)(gsVM &vm, int operand);

// Typed pops. Each pops one value; on failure it reports (nothing more after
// a stack underflow), releases the value and answers 0 or null.
int    gsv_popint(gsVM &vm, int &value);
gsObj *gsv_popref(gsVM &vm);                 // the target of a live reference
gsObj *gsv_popreftype(gsVM &vm, int type);   // ... whose target has the type

// Refuses a size beyond GS_MAXSIZE with OUTBOUND (size, GS_MAXSIZE).
int    gsv_cksize(gsVM &vm, int size);

// gsvmdata.cpp: slots, values and constants.
int gsop_nop(gsVM &vm, int operand);
int gsop_set(gsVM &vm, int operand);
int gsop_get(gsVM &vm, int operand);
int gsop_var(gsVM &vm, int operand);
int gsop_seti(gsVM &vm, int operand);
int gsop_geti(gsVM &vm, int operand);
int gsop_idx(gsVM &vm, int operand);
int gsop_new(gsVM &vm, int operand);
int gsop_typeof(gsVM &vm, int operand);
int gsop_sizeof(gsVM &vm, int operand);
int gsop_pop(gsVM &vm, int operand);
int gsop_pushnul(gsVM &vm, int operand);
int gsop_pushint(gsVM &vm, int operand);
int gsop_pushflt(gsVM &vm, int operand);
int gsop_pushstr(gsVM &vm, int operand);
int gsop_pushtab(gsVM &vm, int operand);
int gsop_pushloc(gsVM &vm, int operand);
int gsop_pushglb(gsVM &vm, int operand);

// gsvmcast.cpp
int gsop_cast(gsVM &vm, int operand);

// gsvmflow.cpp: jumps, calls and stops.
int gsop_stop(gsVM &vm, int operand);
int gsop_breakpoint(gsVM &vm, int operand);
int gsop_jmp(gsVM &vm, int operand);
int gsop_jz(gsVM &vm, int operand);
int gsop_jnz(gsVM &vm, int operand);
int gsop_call(gsVM &vm, int operand);
int gsop_ret(gsVM &vm, int operand);

// gsvmarith.cpp: logic, arithmetic and comparison.
int gsop_not(gsVM &vm, int operand);
int gsop_andand(gsVM &vm, int operand);
int gsop_oror(gsVM &vm, int operand);
int gsop_sgn(gsVM &vm, int operand);
int gsop_inc(gsVM &vm, int operand);
int gsop_dec(gsVM &vm, int operand);
int gsop_inv(gsVM &vm, int operand);
int gsop_add(gsVM &vm, int operand);
int gsop_sub(gsVM &vm, int operand);
int gsop_mul(gsVM &vm, int operand);
int gsop_div(gsVM &vm, int operand);
int gsop_mod(gsVM &vm, int operand);
int gsop_and(gsVM &vm, int operand);
int gsop_or(gsVM &vm, int operand);
int gsop_xor(gsVM &vm, int operand);
int gsop_shr(gsVM &vm, int operand);
int gsop_shl(gsVM &vm, int operand);
int gsop_cpe(gsVM &vm, int operand);
int gsop_cpne(gsVM &vm, int operand);
int gsop_cpl(gsVM &vm, int operand);
int gsop_cple(gsVM &vm, int operand);
int gsop_cpg(gsVM &vm, int operand);
int gsop_cpge(gsVM &vm, int operand);
