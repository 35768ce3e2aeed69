// gsnode: syntax-tree nodes, their lists and the all-nodes list of a parse.
#include <cstring>
#include "Gs/gsnode.h"
#include "Debug/Debug.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define GSNODE_POISON(addr, size)   ASAN_POISON_MEMORY_REGION((addr), (size))
#define GSNODE_UNPOISON(addr, size) ASAN_UNPOISON_MEMORY_REGION((addr), (size))
#else
#define GSNODE_POISON(addr, size)   ((void)(addr), (void)(size))
#define GSNODE_UNPOISON(addr, size) ((void)(addr), (void)(size))
#endif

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

// --- Arenas ---------------------------------------------------------------------------------
//
// The memory of one parse: a chain of tracked blocks. Each block holds node
// records packed from its start upward and name texts from its end
// downward, so that its nodes can be visited without the all-nodes list
// and a string can be told from one of the heap by its address. The arena's
// own record sits in front of its first block. Free space is poisoned for
// the address sanitizer, which then sees a stray access between records.

struct gsTreeBlock {
    gsTreeBlock *m_next;   // the block made before this one
    char        *m_low;    // end of the node records
    char        *m_high;   // start of the name texts
    char        *m_end;    // end of the block
};

struct gsTreeArena {
    gsTreeArena *m_next;     // next arena on the list of handed-out trees
    gsTreeBlock *m_blocks;   // newest first; new records go into the first
    size_t       m_grow;     // room of the next block
};

#define GSTREE_FIRSTROOM 4096
#define GSTREE_MAXROOM   65536

static gsTreeArena *s_building = nullptr;   // arena of the parse under way
static gsTreeArena *s_trees = nullptr;      // arenas of parsed trees not yet destroyed

static constexpr size_t gs_roundup(size_t size, size_t unit)
{
    return (size + unit - 1) / unit * unit;
}

static constexpr size_t GSTREE_HEADER = gs_roundup(sizeof(gsTreeBlock), alignof(gsNode));
static constexpr size_t GSTREE_ARENA = gs_roundup(sizeof(gsTreeArena), alignof(gsNode));

static char *gs_blocknodes(gsTreeBlock *block)
{
    return (char *)block + GSTREE_HEADER;
}

// A block with room bytes for records; with the arena's record in front of
// it when arena is null (the first block). Answers the block.
static gsTreeBlock *gs_newblock(gsTreeArena **arena, size_t room, const char *file, int line)
{
    GUARD_ENTER("gs_newblock")
    size_t front = *arena ? 0 : GSTREE_ARENA;
    char *memory = (char *)Malloc(front + GSTREE_HEADER + room, file, line, "gsp_parse");
    if (!*arena) {
        *arena = (gsTreeArena *)memory;
        (*arena)->m_next = nullptr;
        (*arena)->m_blocks = nullptr;
        (*arena)->m_grow = GSTREE_FIRSTROOM;
    }
    gsTreeBlock *block = (gsTreeBlock *)(memory + front);
    block->m_next = nullptr;
    block->m_low = gs_blocknodes(block);
    block->m_end = block->m_low + room;
    block->m_high = block->m_end;
    GSNODE_POISON(block->m_low, room);
    return block;
    GUARD_LEAVE
}

// Room for size bytes in the arena of the parse under way (made at first
// use): nodes from the low end of the current block, texts from its high
// end. A text too large for a block of its own size class gets a block of
// its own behind the current one, which stays current.
static char *gs_treeroom(size_t size, int text, const char *file, int line)
{
    gsTreeArena *arena = s_building;
    if (!arena) {
        gsTreeBlock *block = gs_newblock(&arena, GSTREE_FIRSTROOM, file, line);
        arena->m_blocks = block;
        arena->m_grow = GSTREE_FIRSTROOM * 2;
        s_building = arena;
    }
    gsTreeBlock *block = arena->m_blocks;
    if ((size_t)(block->m_high - block->m_low) < size) {
        if (text && size > arena->m_grow / 4) {
            gsTreeBlock *own = gs_newblock(&arena, size, file, line);
            own->m_next = block->m_next;
            block->m_next = own;
            block = own;
        } else {
            block = gs_newblock(&arena, arena->m_grow, file, line);
            block->m_next = arena->m_blocks;
            arena->m_blocks = block;
            if (arena->m_grow < GSTREE_MAXROOM) arena->m_grow *= 2;
        }
    }
    char *room;
    if (text) {
        block->m_high -= size;
        room = block->m_high;
    } else {
        room = block->m_low;
        block->m_low += size;
    }
    GSNODE_UNPOISON(room, size);
    return room;
}

// Whether address lies in one of the arena's blocks.
static int gs_treeowns(const gsTreeArena *arena, const void *address)
{
    const char *p = (const char *)address;
    for (const gsTreeBlock *b = arena->m_blocks; b; b = b->m_next)
        if (p >= (const char *)b && p < b->m_end) return 1;
    return 0;
}

static int gs_treeempty(const gsTreeArena *arena)
{
    for (gsTreeBlock *b = arena->m_blocks; b; b = b->m_next)
        if (b->m_low != gs_blocknodes(b)) return 0;
    return 1;
}

// Frees an arena: first the strings its nodes still hold that are not its
// own (literal values from the heap), then its blocks, its record last.
// Every record is a built node by then: a parse that an error exit cut
// short, maybe between reserving a record and building its node, is let
// go by InitTree and never comes here.
static void gs_freetree(gsTreeArena *arena)
{
    GUARD_ENTER("gs_freetree")
    for (gsTreeBlock *b = arena->m_blocks; b; b = b->m_next) {
        for (char *p = gs_blocknodes(b); p < b->m_low; p += sizeof(gsNode)) {
            gsNode *node = (gsNode *)p;
            if (node->m_str && !gs_treeowns(arena, node->m_str)) FREE(node->m_str);
        }
    }
    // The arena's record is in front of its first block, which goes last.
    gsTreeBlock *first = (gsTreeBlock *)((char *)arena + GSTREE_ARENA);
    gsTreeBlock *block = arena->m_blocks;
    while (block) {
        gsTreeBlock *next = block->m_next;
        GSNODE_UNPOISON(block, (size_t)(block->m_end - (char *)block));
        if (block != first) FREE(block);
        block = next;
    }
    FREE(arena);
    GUARD_LEAVE
}

// Takes the arena holding node off the list of parsed trees, or out of the
// parse under way; null when node is not in an arena.
static gsTreeArena *gs_taketree(const gsNode *node)
{
    for (gsTreeArena **link = &s_trees; *link; link = &(*link)->m_next) {
        gsTreeArena *arena = *link;
        if (gs_treeowns(arena, node)) {
            *link = arena->m_next;
            return arena;
        }
    }
    if (s_building && gs_treeowns(s_building, node)) {
        // Destroyed before the parse was closed: its list goes with it.
        gsTreeArena *arena = s_building;
        s_building = nullptr;
        gsNode::m_memlinkhead = nullptr;
        return arena;
    }
    return nullptr;
}

// The two allocators run for every node and name of a parse: unguarded,
// like the bump helper under them; gs_newblock, which takes the memory,
// and the grammar's caller gsp_parse are guarded.
void *gsNode::NodeRoom(const char *file, int line)
{
    static_assert(sizeof(gsNode) % alignof(gsNode) == 0, "node records pack without gaps");
    return gs_treeroom(sizeof(gsNode), 0, file, line);
}

char *gsNode::NameCopy(const char *text, int len, const char *file, int line)
{
    if (len < 0) len = 0;
    char *name = gs_treeroom((size_t)len + 1, 1, file, line);
    if (len) memcpy(name, text, (size_t)len);
    name[len] = 0;
    return name;
}

// --- Tree lifetime -----------------------------------------------------------------------

// A parse left unfinished (an error exit unwound through it) leaves its
// nodes listed and its arena open: both are let go, never freed, since its
// owner may still be running; the memory tracker reports them.
void gsNode::InitTree()
{
    GUARD_ENTER("gsNode::InitTree")
    ASSERT(m_memlinkhead==NULL);
    m_memlinkhead = nullptr;
    s_building = nullptr;
    GUARD_LEAVE
}

// With destroy, the nodes of the arena go with it in one piece and the
// listed nodes from the tracked new one by one. Without, the arena joins
// the parsed trees, to be freed by DestroyTree of its root; an arena that
// holds no node is freed at once.
void gsNode::DoneTree(int destroy)
{
    GUARD_ENTER("gsNode::DoneTree")
    gsNode *node = destroy ? m_memlinkhead : nullptr;
    gsTreeArena *arena = s_building;
    m_memlinkhead = nullptr;
    s_building = nullptr;
    while (node) {
        gsNode *next = node->m_memlink;
        if (!arena || !gs_treeowns(arena, node)) DEL(node);
        node = next;
    }
    if (!arena) return;
    if (destroy || gs_treeempty(arena)) {
        gs_freetree(arena);
        return;
    }
    arena->m_next = s_trees;
    s_trees = arena;
    GUARD_LEAVE
}

// Deletes every node reachable from node: children and the m_next chain.
// Trees can be far deeper than the parser stack (a long «a.b.c...» or
// «a+b+c...» nests to the left) and lists can be long, so the walk keeps
// its pending nodes on a stack threaded through m_memlink, which has no
// further use once the parse is over, instead of recursing.
//
// A node of a parsed tree frees its whole arena instead.
void gsNode::DestroyTree(gsNode *node)
{
    GUARD_ENTER("gsNode::DestroyTree")
    if (!node) return;
    if (gsTreeArena *arena = gs_taketree(node)) {
        gs_freetree(arena);
        return;
    }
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
