// gsnode: the syntax tree of one gs text.
//
// The grammar builds one tree of gsNode records per parsed text, bottom-up;
// the compiler walks it once and takes over some of its strings; the caller
// of the parse destroys it with DestroyTree when the compile is over.
//
// Every node built since InitTree is also threaded on one process-wide list
// (m_memlinkhead / m_memlink), so that a failed parse can free everything it
// built with one walk, without needing a consistent tree.
#pragma once

// Node types. gs_nodename gives the display name ("NODE_" + suffix).
enum {
    GSNODE_NONE = 0,
    GSNODE_ABORT,       //  1 "#abort"
    GSNODE_ASG0,        //  2 location = value            m_op SET
    GSNODE_ASG1,        //  3 location ++ / --            m_op INC, DEC
    GSNODE_ASG2,        //  4 location op= value          m_op ADD .. SHL
    GSNODE_ASG3,        //  5 location [[ index ]] = value m_op SETI
    GSNODE_BLOCK,       //  6 { statements }
    GSNODE_BREAK,       //  7
    GSNODE_CALL,        //  8 m_str function name, child 0 arguments
    GSNODE_CAST,        //  9 m_op target type, m_str format or null
    GSNODE_COD0,        // 10 m_op BREAKPOINT, STOP or POP
    GSNODE_CONTINUE,    // 11
    GSNODE_DECVAR,      // 12 m_op declared type (0 for var), child 0 names
    GSNODE_DECFN,       // 13 m_str name (null: name list), child 0 names, child 1 body
    GSNODE_DEFINE,      // 14 m_str name, child 0 value (NODE_OBJ)
    GSNODE_DO,          // 15 child 0 body, child 1 condition
    GSNODE_IDD,         // 16 m_str a declared name
    GSNODE_IDX,         // 17 m_op 0 brackets, 1 dot; child 0 base, child 1 index
    GSNODE_IF,          // 18 condition, then, else or null
    GSNODE_IFDEF,       // 19 m_str name, child 0 guarded directive
    GSNODE_IFEXP,       // 20 condition, then-value, else-value
    GSNODE_IFNDEF,      // 21 m_str name, child 0 guarded directive
    GSNODE_INCLUDE,     // 22 m_str file name
    GSNODE_FOR,         // 23 init, condition, step, body
    GSNODE_GOTO,        // 24 m_str label
    GSNODE_LABEL,       // 25 m_str label
    GSNODE_NEW,         // 26 m_op 3 (str) or 4 (tab), child 0 size
    GSNODE_OP1,         // 27 m_op SGN NOT INV GET TYPEOF SIZEOF, child 0 operand
    GSNODE_OP2,         // 28 m_op binary opcode or GETI, children left, right
    GSNODE_OBJ,         // 29 m_op value type; m_int, m_flt, m_str, child 0 elements
    GSNODE_RET,         // 30 m_op 1 with value (child 0), 0 without
    GSNODE_SCOPE,       // 31 m_int scope number
    GSNODE_VAR,         // 32 m_op 0: m_str name; 1: child 0 name expression
    GSNODE_WHILE,       // 33 condition, body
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

private:
    void Clear(int type, int line, int op, gsNode *c0, gsNode *c1, gsNode *c2, gsNode *c3);
};
