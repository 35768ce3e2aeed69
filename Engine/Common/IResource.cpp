/*
 * Keeps resources in a slot array that owns them and a string-keyed hash from each name to its
 * slot, so a handle is a slot index and names stay unique. Add checks the hash for the name, takes
 * a free slot (doubling the array when none is left) and then indexes the name. Del removes the
 * hash entry before the slot deletes the resource. Init must run before any other call, and Done
 * deletes every resource.
 */
#include "Common/IResource.h"
#include <cstdio>

// Generated names are numbered across all registries of the process.
static int s_resnamecounter = 0;

cIResource::cIResource()
{
    GUARD_ENTER("cIResource::cIResource")
    GUARD_LEAVE
}

cIResource::~cIResource()
{
    GUARD_ENTER("cIResource::~cIResource")
    GUARD_LEAVE
}

int cIResource::Init()
{
    GUARD_ENTER("cIResource::Init")
    m_array.Init();
    m_hash.Init();
    return 1;
    GUARD_LEAVE
}

void cIResource::Done()
{
    GUARD_ENTER("cIResource::Done")
    DelAll();
    m_hash.Done();
    m_array.Done();
    GUARD_LEAVE
}

cRes *cIResource::New(const char *classname)
{
    GUARD_ENTER("cIResource::New")
    ASSERT(classname!=NULL && classname[0]!=0);
    if (classname == NULL || classname[0] == 0) return NULL;
    cClass *object = CreateClass(classname);
    if (!object) return NULL;
    // Walks the parent chain of the object's replicator, so cTextureS passes through cTexture to
    // cRes; an object of any other class is deleted and null returned.
    if (object->IsKindOf("cRes") != 1) {
        DEL(object);
        return NULL;
    }
    cRes *res = static_cast<cRes *>(object);
    char name[32];
    // The counter is shared by every registry: value 12 gives "_RES0012", and past 9999 the name
    // just grows longer, well within 32 bytes.
    snprintf(name, sizeof name, "_RES%04i", s_resnamecounter);
    res->SetName(name);
    s_resnamecounter++;
    return res;
    GUARD_LEAVE
}

int cIResource::Size()
{
    GUARD_ENTER("cIResource::Size")
    return m_array.Size();
    GUARD_LEAVE
}

cRes *cIResource::Get(int index)
{
    GUARD_ENTER("cIResource::Get")
    return m_array.Get(index);
    GUARD_LEAVE
}

int cIResource::Find(const char *name)
{
    GUARD_ENTER("cIResource::Find")
    if (name == NULL || name[0] == 0) return -1;
    return m_hash.Find(name);
    GUARD_LEAVE
}

int cIResource::Add(cRes *res)
{
    GUARD_ENTER("cIResource::Add")
    ASSERT(res!=NULL);
    if (res == NULL) return -1;
    ASSERT(res->GetName()!=NULL && res->GetName()[0]!=0);
    if (res->GetName() == NULL || res->GetName()[0] == 0) return -1;

    // The hash is the only duplicate check, so two resources with equal names never share a
    // registry.
    if (Find(res->GetName()) != -1) {
        LogPrint(LOGC_ENG, "RESOURCES: trying to add a duplicate resource.\n");
        return -1;
    }
    int index = m_array.FindFree();
    if (index == -1) {
        // From 256 slots to 512; an array that was never given slots stays at 0, so FindFree still
        // fails and the add is refused below.
        m_array.Resize(m_array.Size() * 2);
        index = m_array.FindFree();
    }
    if (index == -1) {
        LogPrint(LOGC_ENG, "RESOURCES: unable to add resource.\n");
        return -1;
    }
    m_array.Set(index, res);
    m_hash.Insert(NEW cHashNode(res->GetName(), index));
    return index;
    GUARD_LEAVE
}

void cIResource::Del(int index)
{
    GUARD_ENTER("cIResource::Del")
    cRes *res = Get(index);
    if (!res) return;
    // Must come before the slot is freed: the hash node's key is the resource's own name, which
    // dies with the resource.
    m_hash.Del(res->GetName());
    m_array.Del(index);     // deletes the resource; the hint moves to index
    GUARD_LEAVE
}

void cIResource::DelGroup(int group)
{
    GUARD_ENTER("cIResource::DelGroup")
    for (int i = 0; i < Size(); i++) {
        cRes *res = Get(i);
        if (res && res->m_group == group) Del(i);
    }
    GUARD_LEAVE
}

void cIResource::DelAll()
{
    GUARD_ENTER("cIResource::DelAll")
    for (int i = 0; i < Size(); i++) Del(i);
    GUARD_LEAVE
}

int cIResource::Unload(int index)
{
    GUARD_ENTER("cIResource::Unload")
    cRes *res = Get(index);
    if (!res) return 0;
    // A count of 2 drops to 1 and the resource stays; a count of 1 or 0 reaches the deletion.
    res->m_refcount--;
    if (res->m_refcount > 0) return 0;
    Del(index);
    return 1;
    GUARD_LEAVE
}
