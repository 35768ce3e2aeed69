// Class registry: the table of replicators and the lookups on it.
#include "Common/Class.h"
#include <cstring>

static cRepClass *s_reps[CLASS_MAXREPS];
static int        s_repcount;

// The null parent ends every IsKindOf walk at cClass.
cRepClass cClass::m_rep("cClass", (int)sizeof(cClass), nullptr, &cClass::Create_cClass);

// Registration runs during static initialisation, before the guard exists,
// so the table insert itself is kept free of guards.
static int RepTableAdd(cRepClass *rep)
{
    // On a full table the -1 is stored as the class's m_id.
    if (s_repcount >= CLASS_MAXREPS) return -1;
    s_reps[s_repcount] = rep;
    return s_repcount++;
}

static int RepIsRegistered(const cRepClass *rep)
{
    for (int i = 0; i < s_repcount; i++)
        if (s_reps[i] == rep) return 1;
    return 0;
}

void ClassRegisterList(cRepClass *const *reps, int count)
{
    for (int i = 0; i < count; i++) {
        // Skipping entries already present keeps the ids stable when a list is registered twice.
        if (RepIsRegistered(reps[i])) continue;
        reps[i]->m_id = RepTableAdd(reps[i]);
    }
}

int cRepClass::AddRep(cRepClass *rep)
{
    GUARD_ENTER("cRepClass::AddRep")
    return RepTableAdd(rep);
    GUARD_LEAVE
}

int cRepClass::GetClassId(const char *name)
{
    GUARD_ENTER("cRepClass::GetClassId")
    if (!name) return -1;
    // Fills the table even when the lookup runs from another file's static initialiser before the
    // core list's own initialiser.
    ClassRegisterCore();
    for (int i = 0; i < s_repcount; i++)
        if (strcmp(s_reps[i]->m_name, name) == 0) return i;
    return -1;
    GUARD_LEAVE
}

int cRepClass::Count()
{
    ClassRegisterCore();
    return s_repcount;
}

cRepClass *cRepClass::GetRep(int id)
{
    ClassRegisterCore();
    if (id < 0 || id >= s_repcount) return nullptr;
    return s_reps[id];
}

int cRepClass::IsKindOf(const char *name) const
{
    GUARD_ENTER("cRepClass::IsKindOf")
    if (!name) return 0;
    // Tests this class first, then each parent up to cClass.
    for (const cRepClass *rep = this; rep; rep = rep->m_parent)
        if (strcmp(rep->m_name, name) == 0) return 1;
    return 0;
    GUARD_LEAVE
}

cClass *cRepClass::Create() const
{
    GUARD_ENTER("cRepClass::Create")
    if (!m_create) return nullptr;
    return m_create();
    GUARD_LEAVE
}

cClass *CreateClass(int id)
{
    GUARD_ENTER("CreateClass")
    cRepClass *rep = cRepClass::GetRep(id);
    // An id outside the table gives null.
    return rep ? rep->Create() : nullptr;
    GUARD_LEAVE
}

cClass *CreateClass(const char *name)
{
    GUARD_ENTER("CreateClass")
    return CreateClass(cRepClass::GetClassId(name));
    GUARD_LEAVE
}
