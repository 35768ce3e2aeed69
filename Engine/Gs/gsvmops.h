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

// A new string of lena bytes of a then lenb bytes of b (null texts count as
// empty), size lena + lenb + 1; the caller has checked that size.
gsObj  gsv_join(const char *a, int lena, const char *b, int lenb);

// The text of v as a cast without format makes it ("%i"), as a new string.
gsObj  gsv_intstr(int v);

// Refuses a size beyond GS_MAXSIZE with OUTBOUND (size, GS_MAXSIZE).
int    gsv_cksize(gsVM &vm, int size);

// The handlers, one per opcode (gsopcodes.h): gsop_nop, gsop_set, ... They
// live by kind in gsvmdata.cpp (slots, values and constants), gsvmcast.cpp
// (CAST), gsvmflow.cpp (stops, jumps, calls and returns) and gsvmarith.cpp
// (logic, arithmetic and comparison).
#define GSOP_DECLARE(name, handler) int gsop_##handler(gsVM &vm, int operand);
GS_OPCODES(GSOP_DECLARE)
#undef GSOP_DECLARE
