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
    char *copy = nullptr;
    if (name) {
        size_t length = strlen(name) + 1;
        copy = (char *)MALLOC(length);
        memcpy(copy, name, length);
    }
    if (m_name) FREE(m_name);
    m_name = copy;
    GUARD_LEAVE
}
