// cRes: the base of every named resource kept in a resource registry.
#pragma once

#include "Common/Class.h"

class cRes : public cClass {
    CLASS_DECLARE(cRes)

    cRes();
    virtual ~cRes();

    const char *GetName() const { return m_name; }
    // Copies the name (null clears it); the previous name is freed.
    void SetName(const char *name);

    char *m_name;       // owned
    int   m_refcount;   // loads holding the resource
    int   m_group;      // for cIResource::DelGroup
    int   m_reserved;   // free for the resource classes
};
