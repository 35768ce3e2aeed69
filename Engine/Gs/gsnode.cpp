// gsnode: syntax-tree nodes, their lists and the all-nodes list of a parse.
#include "Gs/gsnode.h"
#include "Debug/Debug.h"

gsNode *gsNode::m_memlinkhead = nullptr;

static const char *const s_nodenames[] = {
#define GSNODE_NAME(name) "NODE_" #name,
    GS_NODETYPES(GSNODE_NAME)
#undef GSNODE_NAME
};

const char *gs_nodename(int type)
{
    if (type < 0 || type >= GSNODE_COUNT) return "NODE_?";
    return s_nodenames[type];
}

// --- Construction -------------------------------------------------------------------

void gsNode::Clear(int type, int line, int op, gsNode *c0, gsNode *c1, gsNode *c2, gsNode *c3)
{
    m_type = type;
    m_line = line;
    m_op = op;
    m_int = 0;
    m_flt = 0.0f;
    m_str = nullptr;
    m_parent = m_prev = m_next = nullptr;
    m_child[0] = c0;
    m_child[1] = c1;
    m_child[2] = c2;
    m_child[3] = c3;
    m_memlink = m_memlinkhead;
    m_memlinkhead = this;
}

gsNode::gsNode(int type, int line, int op, gsNode *c0, gsNode *c1, gsNode *c2, gsNode *c3)
{
    GUARD_ENTER("gsNode::gsNode")
    Clear(type, line, op, c0, c1, c2, c3);
    GUARD_LEAVE
}

gsNode::gsNode(int type, int line, int op, int value, gsNode *c0, gsNode *c1, gsNode *c2, gsNode *c3)
{
    GUARD_ENTER("gsNode::gsNode")
    Clear(type, line, op, c0, c1, c2, c3);
    m_int = value;
    GUARD_LEAVE
}

gsNode::gsNode(int type, int line, int op, float value, gsNode *c0, gsNode *c1, gsNode *c2, gsNode *c3)
{
    GUARD_ENTER("gsNode::gsNode")
    Clear(type, line, op, c0, c1, c2, c3);
    m_flt = value;
    GUARD_LEAVE
}

gsNode::gsNode(int type, int line, int op, char *str, gsNode *c0, gsNode *c1, gsNode *c2, gsNode *c3)
{
    GUARD_ENTER("gsNode::gsNode")
    Clear(type, line, op, c0, c1, c2, c3);
    m_str = str;
    GUARD_LEAVE
}

gsNode::~gsNode()
{
    GUARD_ENTER("gsNode::~gsNode")
    if (m_str) FREE(m_str);
    m_str = nullptr;
    GUARD_LEAVE
}

// --- Lists ------------------------------------------------------------------------------

gsNode *gsNode::Append(gsNode *list, gsNode *item)
{
    if (!item) return list;
    if (!list) {
        item->m_prev = nullptr;
        item->m_parent = nullptr;
        return item;
    }
    gsNode *last = list;
    while (last->m_next) last = last->m_next;
    last->m_next = item;
    item->m_prev = last;
    item->m_parent = last->m_parent;
    return list;
}

// --- Tree lifetime -----------------------------------------------------------------------

void gsNode::InitTree()
{
    GUARD_ENTER("gsNode::InitTree")
    ASSERT(m_memlinkhead==NULL);
    m_memlinkhead = nullptr;
    GUARD_LEAVE
}

void gsNode::DoneTree(int destroy)
{
    GUARD_ENTER("gsNode::DoneTree")
    gsNode *node = destroy ? m_memlinkhead : nullptr;
    m_memlinkhead = nullptr;
    while (node) {
        gsNode *next = node->m_memlink;
        DEL(node);
        node = next;
    }
    GUARD_LEAVE
}

// Deletes every node reachable from node: children and the m_next chain.
// Trees can be far deeper than the parser stack (a long «a.b.c...» or
// «a+b+c...» nests to the left) and lists can be long, so the walk keeps
// its pending nodes on a stack threaded through m_memlink, which has no
// further use once the parse is over, instead of recursing.
void gsNode::DestroyTree(gsNode *node)
{
    GUARD_ENTER("gsNode::DestroyTree")
    if (!node) return;
    node->m_memlink = nullptr;
    gsNode *pending = node;
    while (pending) {
        gsNode *n = pending;
        pending = n->m_memlink;
        gsNode *links[5] = {n->m_next, n->m_child[3], n->m_child[2], n->m_child[1], n->m_child[0]};
        for (gsNode *link : links) {
            if (!link) continue;
            link->m_memlink = pending;
            pending = link;
        }
        DEL(n);
    }
    GUARD_LEAVE
}
