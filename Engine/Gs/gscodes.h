// gs result and error codes.
//
// Every compile and run function of the script language answers GS_OK or
// one of these codes. The machine records the code of the last error in
// gsVM::m_error; gs_nameerr gives the name the error report prints.
#pragma once

enum gsResult {
    GS_OK          = 0,   // "NONE"
    UNKNOWN        = 1,   // address or function to execute does not exist (not reported)
    FILEERROR      = 2,   // source file cannot be opened or read (not reported)
    PARSER         = 3,   // syntax error
    UNKNOWNNODE    = 4,   // compiler: node it cannot compile here
    REDECLARATION  = 5,   // compiler: name declared twice
    LABELNOTFOUND  = 6,   // compiler: goto to a missing label
    LABELEXISTS    = 7,   // compiler: label placed twice
    UNKNOWNOP      = 8,   // opcode outside 0..48, (opcode, 0)
    BADTYPE        = 9,   // value of the wrong type, (expected, actual)
    BADREFTYPE     = 10,  // reference target of the wrong type, (expected, actual)
    BADARGTYPE     = 11,  // operand types an operator refuses, (left, right)
    BADARGCOUNT    = 12,  // more arguments than parameters, (parameters, arguments)
    NULLREF        = 13,  // null (or no longer valid) reference
    OUTBOUND       = 14,  // index outside a string or table, (index, size)
    STACKUNDERFLOW = 15,  // pop from an empty frame
    STACKOVERFLOW  = 16,  // value stack or call-frame array full
    UNKNOWNLOC     = 17,  // local or parameter index outside the frame, (index, count)
    UNKNOWNGLB     = 18,  // no global with that id, (id, 0)
    UNKNOWNFUNC    = 19,  // no callable function with that id, (id, 0, name or null)
    DIVIDEBYZERO   = 20,  // division or remainder by zero
    STOPPED        = 21,  // STOP instruction (not reported)
    USER           = 22   // library function error(), with the script's message
};

#define GS_ERRCOUNT 23

// Name of a code ("NONE", "UNKNOWN", ... "USER"); any other code gives
// "ERR#<code>" in a static buffer that the next such call overwrites.
const char *gs_nameerr(int code);
