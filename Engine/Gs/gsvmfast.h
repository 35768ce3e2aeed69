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
// A longer stretch of int arithmetic may be a register run (REGRUN, below).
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
    X(GLBVAL,     2)  /* PUSHGLB g, GET: the global's value                          */ \
    X(LOCREFVAL,  3)  /* PUSHLOC k, PUSHLOC k, GET: reference and value (k = k ...)  */ \
    X(LOCSTEP,    5)  /* PUSHLOC k, PUSHLOC k, GET, INC/DEC, SET: k++ or k--         */ \
    X(LOCELEMREF, 4)  /* PUSHLOC t, PUSHLOC i, GET, IDX: reference to t[i]           */ \
    X(LOCELEMVAL, 5)  /* PUSHLOC t, PUSHLOC i, GET, IDX, GET: the value of t[i]      */ \
    X(STROP,      2)  /* PUSHSTR s, ADD/CPE/CPNE: the text below with the constant   */ \
    X(CALLFN,     2)  /* PUSHINT f, CALL n: a call of function f (b = n)             */ \
    X(REGRUN,     0)  /* statements of ints or floats in registers (gsRegRun)        */

// The fused runs that end in an operator on ints, in the same form: each
// has one kind per operator (GSV_<NAME> + the operator's gsIntBinaryIndex,
// gsv_opkind), so that the loop's path for it computes that operator alone.
#define GSV_FUSEDOPS(X)                                                                   \
    X(LOCOP,      3)  /* PUSHLOC k, GET, op: the value below op the local            */ \
    X(LOCINTOP,   4)  /* PUSHLOC k, GET, PUSHINT b, op: the local op b               */ \
    X(LOCINTJUMP, 5)  /* PUSHLOC k, GET, PUSHINT b, compare, JZ/JNZ target           */ \
    X(INTOP,      2)  /* PUSHINT a, op: the value below op a                         */ \
    X(INTJUMP,    3)  /* PUSHINT a, compare, JZ/JNZ target                           */ \
    X(LOCSTEPLOOP, 6) /* k++ or k-- (LOCSTEP), JMP into a LOCINTJUMP of the operator */

enum gsFastKind {
    GSV_FIRSTFUSED = GSOP_COUNT - 1,
#define GSV_FUSED_ENUMERATOR(name, length) GSV_##name,
    GSV_FUSED(GSV_FUSED_ENUMERATOR)
#undef GSV_FUSED_ENUMERATOR
#define GSV_FUSEDOPS_ENUMERATOR(name, length) GSV_##name, GSV_##name##_LAST = GSV_##name + GSV_INTBINARYCOUNT - 1,
    GSV_FUSEDOPS(GSV_FUSEDOPS_ENUMERATOR)
#undef GSV_FUSEDOPS_ENUMERATOR
    GSV_BADOP,     // a number that is no opcode: its handler reports it
    GSV_END,       // the entry after the last instruction: the run ends
    GSV_KINDCOUNT
};

enum gsFastLength {
#define GSV_FUSED_LENGTH(name, length) GSV_LENGTH_##name = length,
    GSV_FUSED(GSV_FUSED_LENGTH)
    GSV_FUSEDOPS(GSV_FUSED_LENGTH)
#undef GSV_FUSED_LENGTH
};

// The kind of fused run `run` (one of GSV_FUSEDOPS) ending in operator op;
// any other kind stays as it is.
inline int gsv_opkind(int run, int op)
{
#define GSV_FUSEDOPS_IS(name, length) run == GSV_##name ||
    if (GSV_FUSEDOPS(GSV_FUSEDOPS_IS) 0) return run + gsv_intindex(op);
#undef GSV_FUSEDOPS_IS
    return run;
}

struct gsRegRun;

struct gsFastOp {
    unsigned char  kind;     // an opcode or a gsFastKind
    unsigned char  op;       // the run's operator (an opcode)
    unsigned char  flag;     // jumps: 1 for JNZ, 0 for JZ; LOCSTEP: 1 for INC, 0 for DEC
    unsigned char  alt;      // REGRUN: the kind to run when the run cannot be taken whole
    int            a;        // the operand of the first instruction (alone or of the run)
    int            b;        // runs of a local: the constant or the second local
    int            target;   // runs ending in a jump: its address
    union {
        const gsRegRun *reg;     // REGRUN: the run in register form; a..target serve alt
        const gsFastOp *loop;    // LOCSTEPLOOP: the entry of the JMP's target
    };
};

// --- Register runs ---------------------------------------------------------------------
//
// A REGRUN entry covers a stretch of instructions that only read int locals
// (PUSHLOC k, GET) and globals (PUSHGLB g, GET), int constants (PUSHINT)
// and int elements of a table in a local, or of the one a local refers to,
// at an int local (PUSHLOC t, PUSHLOC i, GET, IDX, GET; PUSHLOC r, GET,
// PUSHLOC i, GET, IDX, GET), and combine them with the operators on ints,
// optionally ending in a store to a local, a global or an element (PUSHLOC
// d or PUSHGLB d first, or an element's reference; SET last, and
// the JMP after it, if any) or a conditional jump on the last value. Its
// register form names each operand's slot or constant directly: the values
// stay in the loop's registers, not on the machine's stack, and only what
// the stretch leaves behind is pushed at its end. The run writes nothing
// before its last step, so when any operand is not an int (or an operator
// refuses, or the stack has no room for what the instructions would push)
// the loop runs the entry's `alt` kind instead, which is what the address
// decodes to without register runs, and every error is the instruction's
// own, at its own address. The loop then keeps the entry as that kind,
// until the code is decoded anew. A command string's function, which runs
// once, has register runs only when it loops.
//
// After a store the run goes on with the statements the machine would run
// next (through the JMP after the store), as long as they store or end in
// a conditional jump: a loop's body, its step and its condition become one
// run, which runs again at once when its condition holds. Those statements
// keep their own entries; when one of them is refused, the run writes
// nothing of it and stops after the store before it, for good (its
// operation becomes that store's ending one), and the loop goes on at that
// statement's own entry. These two, and the float form below, are the only
// changes the loop makes to the decoded form. The most frequent pairs of
// operations are one operation: a statement's first operator with a local
// on its left, a comparison with its JZ, a constant with its store, k++.
//
// A stretch over floats has a register run of its own, in float form: the
// same operands read as floats (float constants too), the operators that
// take two floats or one, a comparison only as its last operator (its int
// then ends the run as an int run's value does). A stretch that reads the
// same in both forms has both: the int form runs first and hands the entry
// to the float form (gsRegRun::other) when an operand is not an int, which
// then hands it to `alt` as an int run does.

// The operators on ints that also take a global as their right operand
// directly (the conditions of loops bounded by a #def): the comparisons.
#define GSV_REGGLBOPS(X) X(CPE) X(CPNE) X(CPL) X(CPLE) X(CPG) X(CPGE)

// The stores that end a statement of a register run: into local x, the
// element at local y of the table in local x, global x, the element at
// local y of the table local x refers to, and local x stepped by one up or
// down (k++, k--: the statement's one operation), then the first four of
// constant w (K: the statement's one operation); of an int, then of a
// float (whose codes lie GSV_R_FSET - GSV_R_SET further).
#define GSV_REGSTORES(X)                                                  \
    X(SET) X(SETELEM) X(SETGLB) X(SETREFELEM) X(SETINC) X(SETDEC)         \
    X(SETK) X(SETELEMK) X(SETGLBK) X(SETREFELEMK)                         \
    X(FSET) X(FSETELEM) X(FSETGLB) X(FSETREFELEM) X(FSETINC) X(FSETDEC)   \
    X(FSETK) X(FSETELEMK) X(FSETGLBK) X(FSETREFELEMK)

// The register operations, one per operand form of each operator on ints:
// the operator applied to the two top registers (R), to the top register
// and a local (L) or a constant (C); a comparison also to the top register
// and a global (G).
// The float form's codes follow the same names with an F: its reads in the
// order of the int reads (GSV_R_FLT is the distance between the two), each
// operator on two floats with all four operand forms, its endings.
enum gsRegCode {
    GSV_R_LOCAL,   // push the int in local x
    GSV_R_CONST,   // push x
    GSV_R_ELEM,    // push the int element at local y of the table in local x
    GSV_R_GLOBAL,  // push the int in global x
    GSV_R_REFELEM, // push the int element at local y of the table local x refers to
    GSV_R_LOCAL1,  // the same as the run's first operation (nothing below it yet)
    GSV_R_CONST1,
    GSV_R_ELEM1,
    GSV_R_GLOBAL1,
    GSV_R_REFELEM1,
    GSV_R_FLOCAL,  // the same reads of floats (FCONST: x holds the float's bits)
    GSV_R_FCONST,
    GSV_R_FELEM,
    GSV_R_FGLOBAL,
    GSV_R_FREFELEM,
    GSV_R_FLOCAL1,
    GSV_R_FCONST1,
    GSV_R_FELEM1,
    GSV_R_FGLOBAL1,
    GSV_R_FREFELEM1,
#define GSV_REGCODE(name, refused, result) GSV_R_##name##_R, GSV_R_##name##_L, GSV_R_##name##_C,
    GSV_INTBINARY(GSV_REGCODE)
#undef GSV_REGCODE
#define GSV_REGUNARY(name, refused, result) GSV_R_##name,
    GSV_INTUNARY(GSV_REGUNARY)
#undef GSV_REGUNARY
#define GSV_REGGLBCODE(name) GSV_R_##name##_G,
    GSV_REGGLBOPS(GSV_REGGLBCODE)
#undef GSV_REGGLBCODE
    // A statement's first two operations as one: the operator on local w
    // and a local, a constant (and, comparisons, a global): LL, LC, LG.
#define GSV_REGLEFTCODE(name, refused, result) GSV_R_##name##_LL, GSV_R_##name##_LC,
    GSV_INTBINARY(GSV_REGLEFTCODE)
#undef GSV_REGLEFTCODE
#define GSV_REGLEFTGLBCODE(name) GSV_R_##name##_LG,
    GSV_REGGLBOPS(GSV_REGLEFTGLBCODE)
#undef GSV_REGLEFTGLBCODE
    // Each comparison on ints in its four forms, ending its statement with
    // the JZ after it: to y when false, else on at z.
#define GSV_REGJUMPCODE(name) GSV_R_##name##_RJ, GSV_R_##name##_LJ, GSV_R_##name##_CJ, GSV_R_##name##_GJ,
    GSV_REGGLBOPS(GSV_REGJUMPCODE)
#undef GSV_REGJUMPCODE
    // The same at the end of a run that goes on at its own start when the
    // comparison holds, nothing pushed (GSV_R_AGAIN further): the run runs
    // again at once.
#define GSV_REGAGAINCODE(name) GSV_R_##name##_RA, GSV_R_##name##_LA, GSV_R_##name##_CA, GSV_R_##name##_GA,
    GSV_REGGLBOPS(GSV_REGAGAINCODE)
#undef GSV_REGAGAINCODE
    // The same with the left operand a local w too (the whole statement:
    // a loop's condition on its counter), its right a local, a constant or
    // a global; then the same ending the run that runs again (GSV_R_AGAIN2
    // further).
#define GSV_REGJUMPLOCALCODE(name) GSV_R_##name##_LLJ, GSV_R_##name##_LCJ, GSV_R_##name##_LGJ,
    GSV_REGGLBOPS(GSV_REGJUMPLOCALCODE)
#undef GSV_REGJUMPLOCALCODE
#define GSV_REGAGAINLOCALCODE(name) GSV_R_##name##_LLA, GSV_R_##name##_LCA, GSV_R_##name##_LGA,
    GSV_REGGLBOPS(GSV_REGAGAINLOCALCODE)
#undef GSV_REGAGAINLOCALCODE
#define GSV_REGFLTCODE(name, refused, result, make) GSV_R_F##name##_R, GSV_R_F##name##_L, GSV_R_F##name##_C, GSV_R_F##name##_G,
    GSV_FLTBINARY(GSV_REGFLTCODE)
#undef GSV_REGFLTCODE
#define GSV_REGFLTUNARY(name, refused, result, make) GSV_R_F##name,
    GSV_FLTUNARY(GSV_REGFLTUNARY)
#undef GSV_REGFLTUNARY
    // The last operation of a statement: a store (GSV_REGSTORES), whose
    // machine goes on at o->z, the same store going on with the run's next
    // statement (its name with C; GSV_R_CONT further), or an ending that
    // takes no value from a statement after it.
#define GSV_REGSTOREENUM(name) GSV_R_##name,
    GSV_REGSTORES(GSV_REGSTOREENUM)
#undef GSV_REGSTOREENUM
#define GSV_REGSTORECENUM(name) GSV_R_##name##C,
    GSV_REGSTORES(GSV_REGSTORECENUM)
#undef GSV_REGSTORECENUM
    GSV_R_JZ,      // the last value decides the jump to x, else on at z; the others are pushed
    GSV_R_JNZ,
    GSV_R_PUSH,    // the values are pushed; on at z
    GSV_R_FPUSH,   // the same, the last a float
    GSV_R_COUNT,
    GSV_R_FLT = GSV_R_FLOCAL - GSV_R_LOCAL,
    GSV_R_CONT = GSV_R_SETC - GSV_R_SET,
    GSV_R_CONSTSTORE = GSV_R_SETK - GSV_R_SET,
    GSV_R_AGAIN = GSV_R_CPE_RA - GSV_R_CPE_RJ,
    GSV_R_AGAIN2 = GSV_R_CPE_LLA - GSV_R_CPE_LLJ
};

#define GSV_REGMAX 16   // registers of one run

struct gsRegOp {
    int code;   // a gsRegCode
    int x;      // the local, the constant, the global or the table's local; a jump's target
    int y;      // elements: the index's local
    int z;      // a statement's last operation: the address the machine goes on at after it
    int w;      // operations whose left operand is a local: that local; K stores: the constant
};

// A register run: one statement, or after a store the statements the
// machine would run next, up to one that does not store (they keep their
// own entries too). The run's checks of the frame cover all of them.
struct gsRegRun {
    int length;    // instructions of the first statement, its store's JMP included
    int locals;    // the frame must hold more than this many values (the highest local named)
    int room;      // free stack slots the instructions would need on the way
    const gsRegOp *ops;      // each statement's operations, each ending in its last one
    const gsRegRun *other;   // an int run's float form of the same stretch; null: none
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
