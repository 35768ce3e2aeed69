// gs result and error codes.
//
// Every compile and run function of the script language answers GS_OK or
// one of these codes. The machine records the code of the last error in
// gsVM::m_error; gs_nameerr gives the name the error report prints.
//
// Each line of GS_RESULTS is one code, in number order (its position is its
// number, so a new code goes at the end): the enumerator and the name. The
// comment says what raises it, with the report's (info1, info2, text).
#pragma once

#define GS_RESULTS(X)                                                                          \
    X(GS_OK,          NONE)             /* success                                          */ \
    X(UNKNOWN,        UNKNOWN)          /* no code to run at the address (not reported)     */ \
    X(FILEERROR,      FILEERROR)        /* source file cannot be opened or read             */ \
    X(PARSER,         PARSER)           /* syntax error, (0, 0, the parser's message)       */ \
    X(UNKNOWNNODE,    UNKNOWNNODE)      /* compiler: node it cannot compile here            */ \
    X(REDECLARATION,  REDECLARATION)    /* compiler: name declared twice                    */ \
    X(LABELNOTFOUND,  LABELNOTFOUND)    /* compiler: goto to a missing label                */ \
    X(LABELEXISTS,    LABELEXISTS)      /* compiler: label placed twice                     */ \
    X(UNKNOWNOP,      UNKNOWNOP)        /* no such opcode, (opcode, 0)                      */ \
    X(BADTYPE,        BADTYPE)          /* value of the wrong type, (expected, actual)      */ \
    X(BADREFTYPE,     BADREFTYPE)       /* target of the wrong type, (expected, actual)     */ \
    X(BADARGTYPE,     BADARGTYPE)       /* operand types an operator refuses, (left, right) */ \
    X(BADARGCOUNT,    BADARGCOUNT)      /* more arguments than parameters, (params, args)   */ \
    X(NULLREF,        NULLREF)          /* null (or no longer valid) reference              */ \
    X(OUTBOUND,       OUTBOUND)         /* index outside a string or table, (index, size)   */ \
    X(STACKUNDERFLOW, STACKUNDERFLOW)   /* pop from an empty frame                          */ \
    X(STACKOVERFLOW,  STACKOVERFLOW)    /* value stack or call-frame array full             */ \
    X(UNKNOWNLOC,     UNKNOWNLOC)       /* local outside the frame, (index, count)          */ \
    X(UNKNOWNGLB,     UNKNOWNGLB)       /* no global with that id, (id, 0)                  */ \
    X(UNKNOWNFUNC,    UNKNOWNFUNC)      /* no callable function, (id, 0, name or null)      */ \
    X(DIVIDEBYZERO,   DIVIDEBYZERO)     /* division or remainder by zero                    */ \
    X(STOPPED,        STOPPED)          /* STOP instruction (not reported)                  */ \
    X(USER,           USER)             /* library function error(), with its message       */

enum gsResult {
#define GS_RESULT_ENUMERATOR(code, name) code,
    GS_RESULTS(GS_RESULT_ENUMERATOR)
#undef GS_RESULT_ENUMERATOR
    GS_ERRCOUNT   // the number of codes
};

// Name of a code ("NONE", "UNKNOWN", ... as listed); any other code gives
// "ERR#<code>" in a static buffer that the next such call overwrites.
const char *gs_nameerr(int code);
