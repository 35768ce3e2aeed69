// gsnode: the syntax tree of one gs text.
//
// The grammar builds one tree of gsNode records per parsed text, bottom-up;
// the compiler walks it once and takes over some of its strings; the caller
// of the parse destroys it with DestroyTree when the compile is over.
//
// Every node built since InitTree is also threaded on one process-wide list
// (m_memlinkhead / m_memlink), so that a failed parse can free everything it
// built with one walk, without needing a consistent tree.
//
// Memory. The grammar builds its nodes, and the names they hold, in the
// arena of the parse (NodeRoom, NameCopy): a few large tracked blocks that
// are freed together, with the literal strings that the nodes still hold,
// by DoneTree(1) after a failed parse or by DestroyTree of the tree's root.
// A parsed tree is therefore destroyed as a whole: DestroyTree of its root
// frees every node of that parse, and no other node of it may be destroyed
// on its own. Nodes made with the tracked new (trees built by hand) are
// freed one by one as before; the two kinds are not mixed in one tree.
// Several parsed trees may be alive at once (a program's tree while an
// "#include" parses and compiles its own).
#pragma once

#include <cstddef>

// Node types, one line each in number order (the position is the number:
// UNKNOWNNODE reports carry it; a new type goes at the end). Each gives the
// enumerator GSNODE_<NAME> and the display name "NODE_<NAME>" (gs_nodename).
// The comment: what the grammar builds it for, and the fields it uses.
#define GS_NODETYPES(X)                                                                     \
    X(NONE)       /* never built                                                         */ \
    X(ABORT)      /* "#abort"                                                            */ \
    X(ASG0)       /* location = value              m_op SET                              */ \
    X(ASG1)       /* location ++ / --              m_op INC, DEC                         */ \
    X(ASG2)       /* location op= value            m_op ADD .. SHL                       */ \
    X(ASG3)       /* location [[ index ]] = value  m_op SETI                             */ \
    X(BLOCK)      /* { statements }                                                      */ \
    X(BREAK)      /* "break"                                                             */ \
    X(CALL)       /* m_str function name, m_int the name's line, child 0 arguments       */ \
    X(CAST)       /* m_op target type, m_str format or null                              */ \
    X(COD0)       /* m_op BREAKPOINT, STOP or POP                                        */ \
    X(CONTINUE)   /* "continue"                                                          */ \
    X(DECVAR)     /* m_op declared type (0 for var), child 0 names                       */ \
    X(DECFN)      /* m_str name (null: name list), child 0 names, child 1 body           */ \
    X(DEFINE)     /* m_str name, child 0 value (NODE_OBJ)                                */ \
    X(DO)         /* child 0 body, child 1 condition                                     */ \
    X(IDD)        /* m_str a declared name                                               */ \
    X(IDX)        /* m_op 0 brackets, 1 dot; child 0 base, child 1 index                 */ \
    X(IF)         /* condition, then, else or null                                       */ \
    X(IFDEF)      /* m_str name, child 0 guarded directive                               */ \
    X(IFEXP)      /* condition, then-value, else-value                                   */ \
    X(IFNDEF)     /* m_str name, child 0 guarded directive                               */ \
    X(INCLUDE)    /* m_str file name                                                     */ \
    X(FOR)        /* init, condition, step, body                                         */ \
    X(GOTO)       /* m_str label                                                         */ \
    X(LABEL)      /* m_str label                                                         */ \
    X(NEW)        /* m_op 3 (str) or 4 (tab), child 0 size                               */ \
    X(OP1)        /* m_op SGN NOT INV GET TYPEOF SIZEOF, child 0 operand                 */ \
    X(OP2)        /* m_op binary opcode or GETI, children left, right                    */ \
    X(OBJ)        /* m_op value type; m_int, m_flt, m_str, child 0 elements              */ \
    X(RET)        /* m_op 1 with value (child 0), 0 without                              */ \
    X(SCOPE)      /* m_int scope number                                                  */ \
    X(VAR)        /* m_op 0: m_str name; 1: child 0 name expression                      */ \
    X(WHILE)      /* condition, body                                                     */

enum {
#define GSNODE_ENUMERATOR(name) GSNODE_##name,
    GS_NODETYPES(GSNODE_ENUMERATOR)
#undef GSNODE_ENUMERATOR
    GSNODE_COUNT
};

// Display name of a node type ("NODE_CALL"); "NODE_?" for an unknown type.
const char *gs_nodename(int type);

struct gsNode {
    int     m_type;
    int     m_line;        // scanner line when the node was built
    int     m_op;          // opcode, value type or selector (see the enum)
    int     m_int;
    float   m_flt;
    char   *m_str;         // owned, from the memory tracker; null when taken over
    gsNode *m_parent;      // copied along lists; the grammar leaves it null
    gsNode *m_prev;        // list links
    gsNode *m_next;
    gsNode *m_child[4];    // each child may be the head of a list
    gsNode *m_memlink;     // next node on the all-nodes list of the parse

    static gsNode *m_memlinkhead;

    // Each constructor clears the fields it is not given and puts the node
    // at the head of the all-nodes list. The string form takes ownership of
    // a buffer from the memory tracker (MALLOC).
    gsNode(int type, int line, int op, gsNode *c0 = nullptr, gsNode *c1 = nullptr,
           gsNode *c2 = nullptr, gsNode *c3 = nullptr);
    gsNode(int type, int line, int op, int value, gsNode *c0 = nullptr,
           gsNode *c1 = nullptr, gsNode *c2 = nullptr, gsNode *c3 = nullptr);
    gsNode(int type, int line, int op, float value, gsNode *c0 = nullptr,
           gsNode *c1 = nullptr, gsNode *c2 = nullptr, gsNode *c3 = nullptr);
    gsNode(int type, int line, int op, char *str, gsNode *c0 = nullptr,
           gsNode *c1 = nullptr, gsNode *c2 = nullptr, gsNode *c3 = nullptr);
    virtual ~gsNode();     // frees m_str

    gsNode(const gsNode &) = delete;
    gsNode &operator=(const gsNode &) = delete;

    // Appends item (itself possibly a chain) at the end of list and returns
    // the list head. A null item changes nothing; an empty list becomes item.
    static gsNode *Append(gsNode *list, gsNode *item);

    static void InitTree();                // before a parse: the list must be empty
    static void DoneTree(int destroy);     // after a parse: free all nodes, or forget them
    static void DestroyTree(gsNode *node); // children, the m_next chain, the node

    // Room for one node in the arena of the parse under way (made at first
    // use), for a placement new that must follow. Blocks are tracked under
    // file and line.
    static void *NodeRoom(const char *file, int line);
    // A copy of len bytes of text, terminated, in the same arena; the node
    // that takes it must be built in that arena too.
    static char *NameCopy(const char *text, int len, const char *file, int line);

private:
    void Clear(int type, int line, int op, gsNode *c0, gsNode *c1, gsNode *c2, gsNode *c3);
};
