// Class registry: create engine objects by class name and test their class.
//
// Every registered class derives from cClass and carries one static
// replicator (cRepClass) with its name, its parent's replicator and its
// creation function. The replicators are entered into one table in a fixed
// order, so that a class's id (its table index) is the same in every build.
#pragma once

#include "Debug/Debug.h"

class cClass;
typedef cClass *(*cClassCreateFn)();

#define CLASS_MAXREPS 512

class cRepClass {
public:
    const char     *m_name;    // class name exactly as spelled in the code
    int             m_id;      // table index; -1 until registered or when the table was full
    int             m_size;    // sizeof one object
    cRepClass      *m_parent;  // replicator of the direct base; null for cClass
    cClassCreateFn  m_create;  // null: the class cannot be created by name

    // constexpr so that every replicator is initialised before any code of
    // the program runs, whatever the order of static initialisation.
    constexpr cRepClass(const char *name, int size, cRepClass *parent, cClassCreateFn create)
        : m_name(name), m_id(-1), m_size(size), m_parent(parent), m_create(create) {}

    int     IsKindOf(const char *name) const;
    cClass *Create() const;

    static int        AddRep(cRepClass *rep);      // table index, -1 when full
    static int        GetClassId(const char *name);
    static int        Count();                     // entries in the table
    static cRepClass *GetRep(int id);              // null outside 0..Count()-1
};

// Registers a list of replicators in order, each one only once; sets m_id.
void ClassRegisterList(cRepClass *const *reps, int count);
// The classes of the engine core, in registration order (their ids are the
// first ones), and their registration. ClassRegisterCore is idempotent; it
// runs before main through a static initialiser and again from every lookup.
extern cRepClass *const g_coreclasses[];
extern const int g_coreclasscount;
void ClassRegisterCore();

cClass *CreateClass(int id);
cClass *CreateClass(const char *name);

// The root of all registered classes. Its two first virtual operations are
// GetRep and IsKindOf; the destructor follows them so that objects created
// by name can be deleted through a cClass pointer.
class cClass {
public:
    static cRepClass m_rep;

    virtual cRepClass *GetRep() const { return &m_rep; }
    virtual int IsKindOf(const char *name) const { return m_rep.IsKindOf(name); }
    virtual ~cClass() {}

    static cClass *Create_cClass()
    {
        GUARD_ENTER("Create_cClass")
        return NEW cClass();
        GUARD_LEAVE
    }
};

// Declaration macro for a registered class: put it first in the class body.
// It leaves the following members public. The creation function is defined
// here so that the tracked new records this header and this line.
#define CLASS_DECLARE(cls)                                                     \
public:                                                                        \
    static cRepClass m_rep;                                                    \
    cRepClass *GetRep() const override { return &m_rep; }                      \
    int IsKindOf(const char *name) const override { return m_rep.IsKindOf(name); } \
    static cClass *Create_##cls()                                              \
    {                                                                          \
        GUARD_ENTER("Create_" #cls)                                            \
        return NEW cls();                                                      \
        GUARD_LEAVE                                                            \
    }

// Definition of the replicator; put it in the class's source file.
#define CLASS_DEFINE(cls, parent) \
    cRepClass cls::m_rep(#cls, (int)sizeof(cls), &parent::m_rep, &cls::Create_##cls)
