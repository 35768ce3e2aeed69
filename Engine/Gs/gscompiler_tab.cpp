// gsCompiler: the tables the compiler writes and reads. The environment's
// functions and globals, the code, line info and string constants of the
// function being compiled, and the local symbols and labels of its body.
#include <cstring>

#include "Debug/Debug.h"
#include "Gs/gscodes.h"
#include "Gs/gscompiler.h"
#include "Gs/gsenv.h"
#include "Gs/gsutil.h"

// --- Environment -------------------------------------------------------------------------

int gsCompiler::VarFind(const char *name)
{
    GUARD_ENTER("gsCompiler::VarFind")
    ASSERT(m_env!=NULL);
    return m_env ? m_env->FindVar(name) : -1;
    GUARD_LEAVE
}

// A new global holding an empty value of the type (payload 0, size 0).
int gsCompiler::VarAdd(const char *name, int type)
{
    GUARD_ENTER("gsCompiler::VarAdd")
    ASSERT(m_env!=NULL);
    if (!m_env) return -1;
    int v = m_env->AddVar(name);
    gsVar *var = m_env->GetVar(v);
    if (!var) return -1;
    var->m_flags = 0;
    var->m_obj = gso_nul();
    var->m_obj.type = (unsigned short)type;
    return v;
    GUARD_LEAVE
}

int gsCompiler::FnFind(const char *name)
{
    GUARD_ENTER("gsCompiler::FnFind")
    ASSERT(m_env!=NULL);
    return m_env ? m_env->FindFn(name) : -1;
    GUARD_LEAVE
}

int gsCompiler::FnAdd(const char *name)
{
    GUARD_ENTER("gsCompiler::FnAdd")
    ASSERT(m_env!=NULL);
    return m_env ? m_env->AddFn(name) : -1;
    GUARD_LEAVE
}

// --- Current function ----------------------------------------------------------------------

// The record is looked up on every use: adding a function (a call to a name
// not seen yet) may move the environment's slot array.
gsFn *gsCompiler::CurFn()
{
    return (m_env && m_fn != -1) ? m_env->GetFn(m_fn) : NULL;
}

// Address the next instruction will get.
int gsCompiler::Pc()
{
    gsFn *fn = CurFn();
    return fn ? fn->m_codesize : 0;
}

// Sets the target of the jump at addr.
void gsCompiler::Patch(int addr, int target)
{
    gsFn *fn = CurFn();
    if (fn && 0 <= addr && addr < fn->m_codesize) {
        gsInstr instr = fn->m_code[addr];
        instr.operand = target;
        WriteCode(fn, addr, instr);
    }
}

// --- Growing tables ---------------------------------------------------------------------
//
// Every table the compiler fills (the current function's code, line info
// and string constants, the local symbols, the labels) is an array with a
// count and a capacity, growing by GSC_GROW entries when full.

// Appends item; answers its index. Unguarded: it runs for every
// instruction, and its callers are guarded.
template <class T>
static inline int Append(T *&array, int &count, int &max, const T &item)
{
    if (count >= max) {
        max += GSC_GROW;
        array = (T *)REALLOC(array, (size_t)max * sizeof(T));
    }
    array[count] = item;
    return count++;
}

// Frees the array; count and capacity start again from 0.
template <class T>
static void Release(T *&array, int &count, int &max)
{
    GUARD_ENTER("gsCompiler::Release")
    if (array) FREE(array);
    array = NULL;
    count = max = 0;
    GUARD_LEAVE
}

// The one writer of the current function's code: instruction addr becomes
// instr, and addr equal to the code's size appends it. Every write gives
// the code a new version, so whatever the machine has decoded from the
// code before is decoded anew when the function runs next. Unguarded, like
// Append; answers addr.
int gsCompiler::WriteCode(gsFn *fn, int addr, gsInstr instr)
{
    if (addr == fn->m_codesize) Append(fn->m_code, fn->m_codesize, m_codemax, instr);
    else fn->m_code[addr] = instr;
    fn->m_codeversion++;
    return addr;
}

// Most instructions continue the line of the one before them: their line
// info needs no new entry, which is what LineInfo would find too.
int gsCompiler::Code(gsInstr instr)
{
    GUARD_ENTER("gsCompiler::Code")
    gsFn *fn = CurFn();
    if (!fn) return -1;
    int addr = WriteCode(fn, fn->m_codesize, instr);
    int last = fn->m_linesize - 1;
    if (last < 0 || gs_lineline(fn->m_lineinfo[last]) != gs_lineline(gs_lineentry(addr, m_line)))
        LineInfo(addr, m_line);
    return addr;
    GUARD_LEAVE
}

int gsCompiler::Code(int opcode, int operand)
{
    gsInstr instr;
    instr.opcode = opcode;
    instr.operand = operand;
    return Code(instr);
}

// One entry per run of instructions on the same line.
int gsCompiler::LineInfo(int addr, int line)
{
    GUARD_ENTER("gsCompiler::LineInfo")
    gsFn *fn = CurFn();
    if (!fn) return -1;
    int entry = gs_lineentry(addr, line);
    int last = fn->m_linesize - 1;
    if (last >= 0 && gs_lineline(fn->m_lineinfo[last]) == gs_lineline(entry)) return last;
    return Append(fn->m_lineinfo, fn->m_linesize, m_linemax, entry);
    GUARD_LEAVE
}

// Appends a string constant; the function owns the text from now on.
int gsCompiler::StrAdd(char *text)
{
    GUARD_ENTER("gsCompiler::StrAdd")
    gsFn *fn = CurFn();
    if (!fn) return -1;
    return Append(fn->m_strtab, fn->m_strsize, m_strmax, text);
    GUARD_LEAVE
}

// --- Local symbols -------------------------------------------------------------------------

int gsCompiler::SymFind(const char *name)
{
    GUARD_ENTER("gsCompiler::SymFind")
    ASSERT(name && name[0]);
    if (!name || !name[0] || !m_symhash) return -1;
    int i = -1;
    if (!m_symhash->Find(name, i)) return -1;
    ASSERT(i!=-1 && i<m_symcnt);
    return (i >= 0 && i < m_symcnt) ? i : -1;
    GUARD_LEAVE
}

int gsCompiler::SymAdd(const char *name, int value)
{
    GUARD_ENTER("gsCompiler::SymAdd")
    ASSERT(name && name[0]);
    if (!name || !name[0]) return -1;
    gsSym sym = {name, value};
    int i = SymFind(name);
    if (i != -1) {
        m_sym[i] = sym;
        return i;
    }
    i = Append(m_sym, m_symcnt, m_symmax, sym);
    if (!m_symhash) m_symhash = NEW gsHash();
    int ret = m_symhash->Add(name, i);
    ASSERT(ret);
    return i;
    GUARD_LEAVE
}

void gsCompiler::SymClear()
{
    GUARD_ENTER("gsCompiler::SymClear")
    m_symcnt = 0;
    if (m_symhash) m_symhash->Reset();
    GUARD_LEAVE
}

void gsCompiler::SymDestroy()
{
    GUARD_ENTER("gsCompiler::SymDestroy")
    Release(m_sym, m_symcnt, m_symmax);
    if (m_symhash) DEL(m_symhash);
    m_symhash = NULL;
    GUARD_LEAVE
}

// --- Labels ----------------------------------------------------------------------------------

int gsCompiler::GotoFind(const char *name)
{
    GUARD_ENTER("gsCompiler::GotoFind")
    for (int i = 0; name && i < m_gotocnt; i++)
        if (strcmp(m_goto[i].m_name, name) == 0) return i;
    return -1;
    GUARD_LEAVE
}

int gsCompiler::GotoAdd(const char *name, int addr, int line)
{
    GUARD_ENTER("gsCompiler::GotoAdd")
    gsGoto label = {name, addr, line};
    return Append(m_goto, m_gotocnt, m_gotomax, label);
    GUARD_LEAVE
}

void gsCompiler::GotoClear()
{
    GUARD_ENTER("gsCompiler::GotoClear")
    m_gotocnt = 0;
    GUARD_LEAVE
}

void gsCompiler::GotoDestroy()
{
    GUARD_ENTER("gsCompiler::GotoDestroy")
    Release(m_goto, m_gotocnt, m_gotomax);
    GUARD_LEAVE
}
