// The integer and float operators of the gs machine, each defined once
// (internal to the machine's sources).
//
// The instructions' handlers (gsvmarith.cpp) and the loop (gsvmexec.cpp:
// an operator alone and every fused run that ends in one) compute ints only
// through gsv_intbinary and gsv_intunary, floats through gsv_fltbinary and
// gsv_fltunary. All are forced inline: with a
// constant operator the loop's path keeps only that operator's line.
//
// Ints wrap around in 32 bits (computed unsigned, so overflow is never
// undefined); -2147483648 / -1 gives -2147483648 and its remainder 0; a
// shift takes the low five bits of its count, and a right shift copies the
// sign bit.
#pragma once

#include <cmath>
#include "Gs/gsasm.h"

#ifdef __GNUC__
#define GSV_INLINE inline __attribute__((always_inline))
#else
#define GSV_INLINE inline
#endif

inline int gsv_wrap(unsigned v) { return (int)v; }

// The operators on two ints, a below b: the name, when the operator
// refuses the pair (a division by zero), and the result.
#define GSV_INTBINARY(X)                                                         \
    X(ANDAND, 0,      a != 0 && b != 0)                                          \
    X(OROR,   0,      a != 0 || b != 0)                                          \
    X(ADD,    0,      gsv_wrap((unsigned)a + (unsigned)b))                       \
    X(SUB,    0,      gsv_wrap((unsigned)a - (unsigned)b))                       \
    X(MUL,    0,      gsv_wrap((unsigned)a * (unsigned)b))                       \
    X(DIV,    b == 0, b == -1 ? gsv_wrap(0u - (unsigned)a) : a / b)              \
    X(MOD,    b == 0, b == -1 ? 0 : a % b)                                       \
    X(AND,    0,      a & b)                                                     \
    X(OR,     0,      a | b)                                                     \
    X(XOR,    0,      a ^ b)                                                     \
    X(SHR,    0,      a >> (b & 31))                                             \
    X(SHL,    0,      gsv_wrap((unsigned)a << (b & 31)))                         \
    X(CPE,    0,      a == b)                                                    \
    X(CPNE,   0,      a != b)                                                    \
    X(CPL,    0,      a < b)                                                     \
    X(CPLE,   0,      a <= b)                                                    \
    X(CPG,    0,      a > b)                                                     \
    X(CPGE,   0,      a >= b)

// The operators on one int a, in the same form (none refuses an int).
#define GSV_INTUNARY(X)                                                          \
    X(NOT,    0,      a == 0)                                                    \
    X(SGN,    0,      gsv_wrap(0u - (unsigned)a))                                \
    X(INC,    0,      gsv_wrap((unsigned)a + 1u))                                \
    X(DEC,    0,      gsv_wrap((unsigned)a - 1u))                                \
    X(INV,    0,      ~a)

// What an operator makes of its ints.
enum {
    GSV_INTOK,        // v holds the result
    GSV_INTNONE,      // not an operator on ints (of that many operands)
    GSV_INTDIVZERO    // a division or remainder by zero
};

#define GSV_INTCASE(name, refused, result)                                       \
    case GSOP_##name:                                                            \
        if (refused) return GSV_INTDIVZERO;                                      \
        v = (result);                                                            \
        return GSV_INTOK;

// v = a op b.
GSV_INLINE int gsv_intbinary(int op, int a, int b, int &v)
{
    switch (op) {
    GSV_INTBINARY(GSV_INTCASE)
    default: return GSV_INTNONE;
    }
}

// v = op a.
GSV_INLINE int gsv_intunary(int op, int a, int &v)
{
    switch (op) {
    GSV_INTUNARY(GSV_INTCASE)
    default: return GSV_INTNONE;
    }
}

#undef GSV_INTCASE

// The operators on two floats, a below b, in the same form, with the
// maker of their result (a float, or an int for a comparison). Other
// operators do not take floats; nothing mixes an int with a float.
#define GSV_FLTBINARY(X)                                                         \
    X(ADD,    0,         a + b,                              gso_flt)            \
    X(SUB,    0,         a - b,                              gso_flt)            \
    X(MUL,    0,         a * b,                              gso_flt)            \
    X(DIV,    b == 0.0f, a / b,                              gso_flt)            \
    X(MOD,    b == 0.0f, (float)fmod((double)a, (double)b),  gso_flt)            \
    X(CPE,    0,         a == b,                             gso_int)            \
    X(CPNE,   0,         a != b,                             gso_int)            \
    X(CPL,    0,         a < b,                              gso_int)            \
    X(CPLE,   0,         a <= b,                             gso_int)            \
    X(CPG,    0,         a > b,                              gso_int)            \
    X(CPGE,   0,         a >= b,                             gso_int)

// The operators on one float a.
#define GSV_FLTUNARY(X)                                                          \
    X(SGN,    0,         -a,                                 gso_flt)            \
    X(INC,    0,         a + 1.0f,                           gso_flt)            \
    X(DEC,    0,         a - 1.0f,                           gso_flt)

#define GSV_FLTCASE(name, refused, result, make)                                 \
    case GSOP_##name:                                                            \
        if (refused) return GSV_INTDIVZERO;                                      \
        r = make(result);                                                        \
        return GSV_INTOK;

// r = a op b, answered as the operators on ints answer.
GSV_INLINE int gsv_fltbinary(int op, float a, float b, gsObj &r)
{
    switch (op) {
    GSV_FLTBINARY(GSV_FLTCASE)
    default: return GSV_INTNONE;
    }
}

// r = op a.
GSV_INLINE int gsv_fltunary(int op, float a, gsObj &r)
{
    switch (op) {
    GSV_FLTUNARY(GSV_FLTCASE)
    default: return GSV_INTNONE;
    }
}

#undef GSV_FLTCASE

// The position of each operator on two ints in their list (the fused runs
// that end in one have a kind per operator, in this order).
enum gsIntBinaryIndex {
#define GSV_INTINDEX(name, refused, result) GSV_INTINDEX_##name,
    GSV_INTBINARY(GSV_INTINDEX)
#undef GSV_INTINDEX
    GSV_INTBINARYCOUNT
};

// op's position, -1 for an opcode that is no operator on two ints.
inline int gsv_intindex(int op)
{
    switch (op) {
#define GSV_INTINDEXCASE(name, refused, result) case GSOP_##name: return GSV_INTINDEX_##name;
    GSV_INTBINARY(GSV_INTINDEXCASE)
#undef GSV_INTINDEXCASE
    default: return -1;
    }
}

// Whether op is an operator on two ints (the fused runs end in one).
inline int gsv_isintbinary(int op)
{
    switch (op) {
#define GSV_INTNAME(name, refused, result) case GSOP_##name:
    GSV_INTBINARY(GSV_INTNAME)
#undef GSV_INTNAME
        return 1;
    default:
        return 0;
    }
}
