// Reading register runs out of a function's code (internal to the machine's
// sources; gsvmfast.cpp builds the decoded form with it).
#pragma once

#include "Gs/gsvmfast.h"

// 1 for each address of code that a jump names (size + 1 bytes, freed by
// the caller with FREE).
unsigned char *gsv_jumptargets(const gsInstr *code, int size);

// The register run starting at addr, in int form or with `flt` in float
// form, when there is one that covers at least three instructions and more
// than `shorter`: answers the count of its operations (the last one
// included), fills run (other null) and, when ops is not null, copies the
// operations there (room for that count; run->ops then points at them).
// Answers 0 when there is none.
int gsv_regread(const gsInstr *code, int size, const unsigned char *target, int addr, int shorter, int flt,
                gsRegRun *run, gsRegOp *ops);
