/*
 * Defines the cRes replicator under cClass and keeps each resource's name as an owned copy.
 */
#include "Common/Res.h"
#include <cstring>

CLASS_DEFINE(cRes, cClass);

cRes::cRes() : m_name(nullptr), m_refcount(0), m_group(0), m_reserved(0) {}

cRes::~cRes()
{
    GUARD_ENTER("cRes::~cRes")
    if (m_name) FREE(m_name);
    m_name = nullptr;
    GUARD_LEAVE
}

void cRes::SetName(const char *name)
{
    GUARD_ENTER("cRes::SetName")
    char *copy = STRDUP(name);
    if (m_name) FREE(m_name);
    m_name = copy;
    GUARD_LEAVE
}
