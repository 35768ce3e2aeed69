// gsEnv: the functions and globals of the script world.
//
// Both live in slot arrays indexed by id (the operands of CALL and PUSHGLB)
// and are found by name through a gsHash. Ids never move: a deleted slot
// stays in place (null), re-adding a name replaces the record in its slot.
#pragma once

#include "Gs/gsasm.h"
#include "Gs/gsutil.h"
#include "Gs/gs.h"

// gsFn::m_flags
#define GSFN_EXPORTED 1   // native function registered by the host
#define GSFN_CODE     2   // has a compiled body
#define GSFN_TEMP     4   // anonymous function compiled from a command string
#define GSFN_DECLARED 8   // known by name only, no body yet

struct gsFn {
    char       *m_name;       // owned
    int         m_flags;
    int         m_params;
    int         m_locals;     // parameters included
    int         m_strsize;
    char      **m_strtab;     // owned string constants, PUSHSTR operand
    int         m_codesize;
    gsInstr    *m_code;       // owned; written only by gsCompiler::WriteCode
    unsigned    m_codeversion;   // changes with every write of m_code
    // The machine's decoded form of m_code (one block, owned, or null) and
    // the m_codeversion it was decoded from: the machine decodes the code
    // anew when the two versions differ.
    void       *m_fast;
    unsigned    m_fastversion;
    gsNativeFn  m_native;     // GSFN_EXPORTED: the host's function
    char       *m_file;       // owned source name, or null
    int         m_linesize;
    int        *m_lineinfo;   // low 16 bits first instruction of a run, high 16 bits its line
    int         m_scope;
};

// One line-info entry: a run of instructions starting at `addr` on `line`.
inline int gs_lineentry(int addr, int line) { return (int)(((unsigned)line << 16) | ((unsigned)addr & 0xFFFFu)); }
inline int gs_lineaddr(int entry) { return (int)((unsigned)entry & 0xFFFFu); }
inline int gs_lineline(int entry) { return (short)((unsigned)entry >> 16); }

#define GSVAR_DEFINED 1   // made by "#def" or registered by the library

struct gsVar {
    char *m_name;   // owned
    int   m_flags;
    gsObj m_obj;    // owns its string or table
    int   m_scope;
};

struct gsEnv {
    int      m_scope;
    int      m_fncnt;
    gsFn   **m_fn;
    gsHash  *m_fnhash;
    // Changes whenever a function record is added or deleted, and is never
    // 0 (the machine's mark for "no epoch", gsCallFrame): while it holds, a
    // record looked up under it is still the one in its slot. A write of a
    // record's code gives the code a new version instead (m_codeversion).
    unsigned m_fnepoch;
    int      m_varcnt;
    gsVar  **m_var;
    gsHash  *m_varhash;

    gsEnv();   // clears the fields only
    void Init();
    void Done();

    // Functions: ids are slot indices, -1 for none.
    int   FindFn(const char *name);
    int   AddFn(const char *name);
    void  DelFn(int index);
    void  NextEpoch();   // m_fnepoch moves on
    gsFn *GetFn(int index) const   // null for an invalid id or an empty slot
    {
        // One unsigned comparison: a negative id is out of range too.
        return (unsigned)index < (unsigned)m_fncnt ? m_fn[index] : NULL;
    }

    // Globals.
    int    FindVar(const char *name);
    int    AddVar(const char *name);
    void   DelVar(int index);
    gsVar *GetVar(int index) const
    {
        return (unsigned)index < (unsigned)m_varcnt ? m_var[index] : NULL;
    }

    // Source line of instruction addr of function fn, -1 when unknown.
    int GetLineInfo(int fn, int addr);
    // Text of one instruction, in a static buffer the next call overwrites.
    const char *GetCodeText(int fn, int addr);

    // Listings on the script log.
    int  LogVar(int index);
    int  LogFn(int index);
    void LogGlobals();
    void LogEnv();

    // Deletes every function and global created under the given scope.
    void DelScope(int scope);
};

// A line of copies of c on the script log, as wide as every listing's frame.
void gs_logrule(char c);
