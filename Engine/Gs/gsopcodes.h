// gsopcodes: the instruction set of the gs machine, as one list.
//
// Each line of GS_OPCODES is one opcode, in number order: its number is its
// position, so a new opcode goes at the end. From the list come
//   - the enumerator GSOP_<NAME> (gsasm.h),
//   - the name "<NAME>" that listings and error reports print (gs_nameop;
//     at most 15 characters, the compiler refuses a longer one),
//   - the handler gsop_<handler>: declared from the list (gsvmops.h) and
//     called through a table built from it (gsvm.cpp), so an opcode
//     without a handler does not link.
// The comment of each line: the operand, then the stack effect (before --
// after), top of the stack at the right. The handler column is only ever
// pasted onto "gsop_", so the operator words and, or, not, xor serve there.
//
// Adding an opcode: one line at the end here, its handler in the gsvm*.cpp
// file of its kind, and the compiler code that emits it.
#pragma once

#define GS_OPCODES(X)                                                                    \
    X(NOP,        nop)          /* -                    ( -- )                        */ \
    X(SET,        set)          /* -                    (ref value -- )               */ \
    X(GET,        get)          /* -                    (ref -- value)                */ \
    X(VAR,        var)          /* -                    (global id -- ref)            */ \
    X(SETI,       seti)         /* -                    (ref->STR index byte -- )     */ \
    X(GETI,       geti)         /* -                    (ref->STR index -- byte)      */ \
    X(IDX,        idx)          /* -                    (ref->TAB index -- ref)       */ \
    X(NEW,        new)          /* type                 ([size] -- value)             */ \
    X(CAST,       cast)         /* type [+ CASTFORMAT]  (value [format] -- value)     */ \
    X(TYPEOF,     typeof)       /* -                    (ref -- int)                  */ \
    X(SIZEOF,     sizeof)       /* -                    (ref -- int)                  */ \
    X(STOP,       stop)         /* -                    ( -- ), the run stops         */ \
    X(BREAKPOINT, breakpoint)   /* -                    ( -- )                        */ \
    X(POP,        pop)          /* -                    (value -- )                   */ \
    X(PUSHNUL,    pushnul)      /* -                    ( -- nul)                     */ \
    X(PUSHINT,    pushint)      /* integer              ( -- int)                     */ \
    X(PUSHFLT,    pushflt)      /* float bits           ( -- flt)                     */ \
    X(PUSHSTR,    pushstr)      /* string constant      ( -- str)                     */ \
    X(PUSHTAB,    pushtab)      /* element count n      (e1 .. en -- tab)             */ \
    X(PUSHLOC,    pushloc)      /* local index          ( -- ref)                     */ \
    X(PUSHGLB,    pushglb)      /* global id            ( -- ref)                     */ \
    X(JMP,        jmp)          /* address              ( -- )                        */ \
    X(JZ,         jz)           /* address              (int -- )                     */ \
    X(JNZ,        jnz)          /* address              (int -- )                     */ \
    X(CALL,       call)         /* argument count n     (a1 .. an fn-id -- result)    */ \
    X(RET,        ret)          /* 1 with a value       ([value] -- ), the frame ends */ \
    X(NOT,        not)          /* -                    (int -- int)                  */ \
    X(ANDAND,     andand)       /* -                    (int int -- int)              */ \
    X(OROR,       oror)         /* -                    (int int -- int)              */ \
    X(SGN,        sgn)          /* -                    (num -- -num)                 */ \
    X(ADD,        add)          /* -                    (a b -- a+b), also texts      */ \
    X(SUB,        sub)          /* -                    (a b -- a-b)                  */ \
    X(MUL,        mul)          /* -                    (a b -- a*b)                  */ \
    X(DIV,        div)          /* -                    (a b -- a/b)                  */ \
    X(MOD,        mod)          /* -                    (a b -- a%b)                  */ \
    X(INC,        inc)          /* -                    (num -- num+1)                */ \
    X(DEC,        dec)          /* -                    (num -- num-1)                */ \
    X(INV,        inv)          /* -                    (int -- ~int)                 */ \
    X(AND,        and)          /* -                    (int int -- int)              */ \
    X(OR,         or)           /* -                    (int int -- int)              */ \
    X(XOR,        xor)          /* -                    (int int -- int)              */ \
    X(SHR,        shr)          /* -                    (int int -- int)              */ \
    X(SHL,        shl)          /* -                    (int int -- int)              */ \
    X(CPE,        cpe)          /* -                    (a b -- a==b)                 */ \
    X(CPNE,       cpne)         /* -                    (a b -- a!=b)                 */ \
    X(CPL,        cpl)          /* -                    (a b -- a<b)                  */ \
    X(CPLE,       cple)         /* -                    (a b -- a<=b)                 */ \
    X(CPG,        cpg)          /* -                    (a b -- a>b)                  */ \
    X(CPGE,       cpge)         /* -                    (a b -- a>=b)                 */
