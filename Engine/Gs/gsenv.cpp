// gsEnv: function and global slots, found by name through two hashes.
#include <cstring>
#include "Gs/gsenv.h"

static char *CopyText(const char *text)
{
    size_t size = strlen(text) + 1;
    char *copy = (char *)MALLOC(size);
    memcpy(copy, text, size);
    return copy;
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

gsEnv::gsEnv()
    : m_scope(0), m_fncnt(0), m_fn(NULL), m_fnhash(NULL),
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

int gsEnv::FindFn(const char *name)
{
    GUARD_ENTER("gsEnv::FindFn")
    ASSERT(name && name[0]);
    int i = -1;
    if (!name || !m_fnhash || !m_fnhash->Find(name, i)) return -1;
    ASSERT(i!=-1 && m_fn[i]!=NULL);
    return i;
    GUARD_LEAVE
}

int gsEnv::AddFn(const char *name)
{
    GUARD_ENTER("gsEnv::AddFn")
    ASSERT(name && name[0]);
    if (!name || !name[0]) return -1;
    int i = FindFn(name);
    if (i != -1) DelFn(i);
    else i = FreeSlot(m_fn, m_fncnt);
    gsFn *fn = NEW gsFn;
    memset(fn, 0, sizeof *fn);
    fn->m_name = CopyText(name);
    fn->m_flags = GSFN_DECLARED;
    fn->m_scope = m_scope;
    m_fn[i] = fn;
    int ret = m_fnhash->Add(fn->m_name, i);
    ASSERT(ret);
    return i;
    GUARD_LEAVE
}

void gsEnv::DelFn(int index)
{
    GUARD_ENTER("gsEnv::DelFn")
    gsFn *fn = GetFn(index);
    if (!fn) return;
    int ret = m_fnhash->Del(fn->m_name);
    ASSERT(ret);
    for (int i = 0; i < fn->m_strsize; i++)
        if (fn->m_strtab[i]) FREE(fn->m_strtab[i]);
    FREE(fn->m_name);
    if (fn->m_strtab) FREE(fn->m_strtab);
    if (fn->m_code) FREE(fn->m_code);
    if (fn->m_file) FREE(fn->m_file);
    if (fn->m_lineinfo) FREE(fn->m_lineinfo);
    DEL(fn);
    m_fn[index] = NULL;
    GUARD_LEAVE
}

// --- Globals -------------------------------------------------------------------------------

int gsEnv::FindVar(const char *name)
{
    GUARD_ENTER("gsEnv::FindVar")
    ASSERT(name && name[0]);
    int i = -1;
    if (!name || !m_varhash || !m_varhash->Find(name, i)) return -1;
    ASSERT(i!=-1 && m_var[i]!=NULL);
    return i;
    GUARD_LEAVE
}

int gsEnv::AddVar(const char *name)
{
    GUARD_ENTER("gsEnv::AddVar")
    ASSERT(name);
    if (!name) return -1;
    int i = FindVar(name);   // asserts on an empty name
    if (!name[0]) return -1;
    if (i != -1) DelVar(i);
    else i = FreeSlot(m_var, m_varcnt);
    gsVar *var = NEW gsVar;
    var->m_name = CopyText(name);
    var->m_flags = 0;
    var->m_obj = gso_nul();
    var->m_scope = m_scope;
    m_var[i] = var;
    gs_slotsadd(&var->m_obj, 1);
    int ret = m_varhash->Add(var->m_name, i);
    ASSERT(ret);
    return i;
    GUARD_LEAVE
}

void gsEnv::DelVar(int index)
{
    GUARD_ENTER("gsEnv::DelVar")
    gsVar *var = GetVar(index);
    if (!var) return;
    int ret = m_varhash->Del(var->m_name);
    ASSERT(ret);
    FREE(var->m_name);
    gso_free(var->m_obj);
    gs_slotsdel(&var->m_obj);
    DEL(var);
    m_var[index] = NULL;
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
