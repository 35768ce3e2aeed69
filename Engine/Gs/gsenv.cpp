// gsEnv: function and global slots, found by name through two hashes.
#include <cstring>
#include "Gs/gsenv.h"

// --- The two tables --------------------------------------------------------------------------
//
// Functions and globals are kept alike: a slot array whose index is the id
// and a hash from name to slot. These helpers do what both tables need;
// the methods below add what their own records need.

// Slot of name in a table's hash, -1 when absent.
static int FindSlot(const gsHash *hash, const char *name)
{
    int i = -1;
    if (!name || !hash || !hash->Find(name, i)) return -1;
    return i;
}

// First empty slot of a slot array, or a new one at the end.
template <class T>
static int FreeSlot(T **&slots, int &count)
{
    for (int i = 0; i < count; i++)
        if (!slots[i]) return i;
    slots = (T **)REALLOC(slots, (count + 1) * sizeof(T *));
    slots[count] = NULL;
    return count++;
}

// Enters a new record: into slot `replaced` (that of the record of the same
// name, already deleted) or else a free slot, and its name into the hash.
// Answers its id.
template <class T>
static int PutRecord(T **&slots, int &count, gsHash *hash, int replaced, T *record)
{
    int i = replaced != -1 ? replaced : FreeSlot(slots, count);
    slots[i] = record;
    int ret = hash->Add(record->m_name, i);
    ASSERT(ret);
    return i;
}

// Takes the record of an id out of its slot and its name out of the hash,
// for the caller to free; null for an invalid id or an empty slot.
template <class T>
static T *TakeRecord(T **slots, int count, gsHash *hash, int index)
{
    T *record = (index >= 0 && index < count) ? slots[index] : NULL;
    if (!record) return NULL;
    int ret = hash->Del(record->m_name);
    ASSERT(ret);
    slots[index] = NULL;
    return record;
}

gsEnv::gsEnv()
    : m_scope(0), m_fncnt(0), m_fn(NULL), m_fnhash(NULL), m_fnepoch(1),
      m_varcnt(0), m_var(NULL), m_varhash(NULL)
{
}

void gsEnv::Init()
{
    GUARD_ENTER("gsEnv::Init")
    m_fnhash = NEW gsHash;
    m_varhash = NEW gsHash;
    GUARD_LEAVE
}

void gsEnv::Done()
{
    GUARD_ENTER("gsEnv::Done")
    for (int i = 0; i < m_fncnt; i++) DelFn(i);
    for (int i = 0; i < m_varcnt; i++) DelVar(i);
    if (m_fn) FREE(m_fn);
    if (m_var) FREE(m_var);
    if (m_fnhash) DEL(m_fnhash);
    if (m_varhash) DEL(m_varhash);
    m_fn = NULL;
    m_var = NULL;
    m_fnhash = NULL;
    m_varhash = NULL;
    m_fncnt = 0;
    m_varcnt = 0;
    GUARD_LEAVE
}

// --- Functions ----------------------------------------------------------------------------

void gsEnv::NextEpoch()
{
    if (++m_fnepoch == 0) m_fnepoch = 1;
}

int gsEnv::FindFn(const char *name)
{
    GUARD_ENTER("gsEnv::FindFn")
    ASSERT(name && name[0]);
    int i = FindSlot(m_fnhash, name);
    if (i == -1) return -1;
    ASSERT(i!=-1 && m_fn[i]!=NULL);
    return i;
    GUARD_LEAVE
}

int gsEnv::AddFn(const char *name)
{
    GUARD_ENTER("gsEnv::AddFn")
    ASSERT(name && name[0]);
    if (!name || !name[0]) return -1;
    int replaced = FindFn(name);
    if (replaced != -1) DelFn(replaced);
    gsFn *fn = NEW gsFn;
    memset(fn, 0, sizeof *fn);
    fn->m_name = STRDUP(name);
    fn->m_flags = GSFN_DECLARED;
    fn->m_scope = m_scope;
    NextEpoch();
    return PutRecord(m_fn, m_fncnt, m_fnhash, replaced, fn);
    GUARD_LEAVE
}

void gsEnv::DelFn(int index)
{
    GUARD_ENTER("gsEnv::DelFn")
    gsFn *fn = TakeRecord(m_fn, m_fncnt, m_fnhash, index);
    if (!fn) return;
    NextEpoch();
    for (int i = 0; i < fn->m_strsize; i++)
        if (fn->m_strtab[i]) FREE(fn->m_strtab[i]);
    FREE(fn->m_name);
    if (fn->m_strtab) FREE(fn->m_strtab);
    if (fn->m_code) FREE(fn->m_code);
    if (fn->m_fast) FREE(fn->m_fast);
    if (fn->m_file) FREE(fn->m_file);
    if (fn->m_lineinfo) FREE(fn->m_lineinfo);
    DEL(fn);
    GUARD_LEAVE
}

// --- Globals -------------------------------------------------------------------------------

int gsEnv::FindVar(const char *name)
{
    GUARD_ENTER("gsEnv::FindVar")
    ASSERT(name && name[0]);
    int i = FindSlot(m_varhash, name);
    if (i == -1) return -1;
    ASSERT(i!=-1 && m_var[i]!=NULL);
    return i;
    GUARD_LEAVE
}

int gsEnv::AddVar(const char *name)
{
    GUARD_ENTER("gsEnv::AddVar")
    ASSERT(name);
    if (!name) return -1;
    int replaced = FindVar(name);   // asserts on an empty name
    if (!name[0]) return -1;
    if (replaced != -1) DelVar(replaced);
    gsVar *var = NEW gsVar;
    var->m_name = STRDUP(name);
    var->m_flags = 0;
    var->m_obj = gso_nul();
    var->m_scope = m_scope;
    gs_slotsadd(&var->m_obj, 1);
    return PutRecord(m_var, m_varcnt, m_varhash, replaced, var);
    GUARD_LEAVE
}

void gsEnv::DelVar(int index)
{
    GUARD_ENTER("gsEnv::DelVar")
    gsVar *var = TakeRecord(m_var, m_varcnt, m_varhash, index);
    if (!var) return;
    FREE(var->m_name);
    gso_free(var->m_obj);
    gs_slotsdel(&var->m_obj);
    DEL(var);
    GUARD_LEAVE
}

void gsEnv::DelScope(int scope)
{
    GUARD_ENTER("gsEnv::DelScope")
    for (int i = 0; i < m_fncnt; i++)
        if (m_fn[i] && m_fn[i]->m_scope == scope) DelFn(i);
    for (int i = 0; i < m_varcnt; i++)
        if (m_var[i] && m_var[i]->m_scope == scope) DelVar(i);
    GUARD_LEAVE
}

// --- Line info -------------------------------------------------------------------------------

int gsEnv::GetLineInfo(int fn, int addr)
{
    GUARD_ENTER("gsEnv::GetLineInfo")
    gsFn *f = GetFn(fn);
    if (!f || !f->m_code || !f->m_lineinfo || f->m_linesize <= 0) return -1;
    if (addr < 0 || addr >= f->m_codesize) return -1;
    int i = 0;
    while (i < f->m_linesize - 1 && addr >= gs_lineaddr(f->m_lineinfo[i + 1])) i++;
    return gs_lineline(f->m_lineinfo[i]);
    GUARD_LEAVE
}
