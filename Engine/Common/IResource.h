// cIResource: a registry of named resources. A resource's handle is its
// slot index; names are unique within one registry.
#pragma once

#include "Common/Res.h"
#include "Common/TypeArray.h"
#include "Common/TypeHash.h"

class cIResource {
public:
    cArray<cRes> m_array;   // owned resources, by handle
    cHash        m_hash;    // name -> handle

    cIResource();
    virtual ~cIResource();

    virtual int   Init();
    virtual void  Done();
    // Creates a resource of a registered class and gives it a generated
    // name; the caller fills it and hands it to Add.
    virtual cRes *New(const char *classname);
    virtual int   Size();
    virtual cRes *Get(int index);
    virtual int   Find(const char *name);
    // Takes the resource over and returns its handle; -1 (resource not
    // taken over) for a duplicate name or when no slot can be had.
    virtual int   Add(cRes *res);
    virtual void  Del(int index);
    virtual void  DelGroup(int group);
    virtual void  DelAll();
    // Drops one reference; deletes the resource when none is left (returns 1).
    virtual int   Unload(int index);
};
