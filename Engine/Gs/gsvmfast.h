// The machine's private, decoded form of a function's code (internal to the
// machine's sources).
//
// For each address of a function's code there is one gsFastOp: either the
// instruction at that address alone (kind = its opcode, `a` its operand) or
// a short run of instructions starting there that the machine may take as
// one step (a fused kind, with the operands of the run decoded into a, b,
// op, flag and target). Which runs fuse is decided here from the opcodes
// and constants alone; whether a run may be taken as a whole is decided
// when it runs (the types on the stack), else its first instruction runs
// alone. Jumps may land inside a run: that address has an entry of its own.
//
// The decoded form hangs on the function's record (gsFn::m_fast, freed with
// the record) together with the version of the code it was decoded from
// (gsFn::m_fastversion). It is built when the function first runs and built
// anew when it runs after its code has changed (every write of code gives
// the code a new version, gsFn::m_codeversion), so no writer of code needs
// to know of it: the code stays what listings, line info and error reports
// show.
#pragma once

#include "Gs/gsenv.h"
#include "Gs/gsvmint.h"

// The fused kinds, numbered after the opcodes. Per line: the instructions
// the run covers, which is where the loop goes on after taking the run
// whole (GSV_LENGTH_<NAME>; the decoder asserts that each run it matches
// has that length), and the run itself.
#define GSV_FUSED(X)                                                                      \
    X(LOCVAL,     2)  /* PUSHLOC k, GET: the local's value                           */ \
    X(LOCOP,      3)  /* PUSHLOC k, GET, op: the value below op the local            */ \
    X(LOCINTOP,   4)  /* PUSHLOC k, GET, PUSHINT b, op: the local op b               */ \
    X(LOCINTJUMP, 5)  /* PUSHLOC k, GET, PUSHINT b, compare, JZ/JNZ target           */ \
    X(LOCREFVAL,  3)  /* PUSHLOC k, PUSHLOC k, GET: reference and value (k = k ...)  */ \
    X(LOCSTEP,    5)  /* PUSHLOC k, PUSHLOC k, GET, INC/DEC, SET: k++ or k--         */ \
    X(LOCELEMREF, 4)  /* PUSHLOC t, PUSHLOC i, GET, IDX: reference to t[i]           */ \
    X(LOCELEMVAL, 5)  /* PUSHLOC t, PUSHLOC i, GET, IDX, GET: the value of t[i]      */ \
    X(INTOP,      2)  /* PUSHINT a, op: the value below op a                         */ \
    X(INTJUMP,    3)  /* PUSHINT a, compare, JZ/JNZ target                           */ \
    X(STROP,      2)  /* PUSHSTR s, ADD/CPE/CPNE: the text below with the constant   */

enum gsFastKind {
    GSV_FIRSTFUSED = GSOP_COUNT - 1,
#define GSV_FUSED_ENUMERATOR(name, length) GSV_##name,
    GSV_FUSED(GSV_FUSED_ENUMERATOR)
#undef GSV_FUSED_ENUMERATOR
    GSV_BADOP,     // a number that is no opcode: its handler reports it
    GSV_END,       // the entry after the last instruction: the run ends
    GSV_KINDCOUNT
};

enum gsFastLength {
#define GSV_FUSED_LENGTH(name, length) GSV_LENGTH_##name = length,
    GSV_FUSED(GSV_FUSED_LENGTH)
#undef GSV_FUSED_LENGTH
};

struct gsFastOp {
    unsigned char  kind;     // an opcode or a gsFastKind
    unsigned char  op;       // the run's operator (an opcode)
    unsigned char  flag;     // jumps: 1 for JNZ, 0 for JZ; LOCSTEP: 1 for INC, 0 for DEC
    int            a;        // the operand of the first instruction (alone or of the run)
    int            b;        // runs of a local: the constant or the second local
    int            target;   // runs ending in a jump: its address
};

// The decoded form of fn's code (fn->m_codesize entries and a GSV_END
// entry after them), decoded now if fn has none of its current code; null
// for a function without code.
const gsFastOp *gsv_fastdecode(gsFn *fn);

inline const gsFastOp *gsv_fastcode(gsFn *fn)
{
    if (fn->m_fast && fn->m_fastversion == fn->m_codeversion) return (const gsFastOp *)fn->m_fast;
    return gsv_fastdecode(fn);
}
