// gsCompiler: expressions and calls. Each expression leaves one value on
// the machine's stack; a location (a variable, an element) leaves a
// reference to its slot.
#include <cstring>

#include "Debug/Debug.h"
#include "Gs/gscalls.h"
#include "Gs/gscodes.h"
#include "Gs/gscompiler.h"
#include "Gs/gsenv.h"
#include "Gs/gsnode.h"
#include "Gs/gsvm.h"

int gsCompiler::CompileExp(gsNode *node)
{
    GUARD_ENTER("gsCompiler::CompileExp")
    if (!node) return BadNode(node);
    m_line = node->m_line;
    int ret = EnterNested(node);
    if (ret == GS_OK) ret = CompileExpNode(node);
    m_depth--;
    return ret;
    GUARD_LEAVE
}

int gsCompiler::CompileExpNode(gsNode *node)
{
    GUARD_ENTER("gsCompiler::CompileExpNode")
    gsNode **child = node->m_child;
    switch (node->m_type) {
    case GSNODE_OBJ:   return CompileObj(node);
    case GSNODE_VAR:   return node->m_str ? CompileName(node) : CompileSeq(child[0], NULL, GSOP_VAR);
    case GSNODE_IDX:   return CompileSeq(child[0], child[1], GSOP_IDX);
    case GSNODE_OP1:   return CompileSeq(child[0], NULL, node->m_op);
    case GSNODE_OP2:   return CompileSeq(child[0], child[1], node->m_op);   // no short-circuit
    case GSNODE_IFEXP: return CompileIfExp(node);
    case GSNODE_NEW:   return CompileNew(node);
    case GSNODE_CAST:  return CompileCast(node);
    case GSNODE_CALL:  return CompileCall(node);
    default:           return BadNode(node);
    }
    GUARD_LEAVE
}

// [a] [b] opcode; without b: [a] opcode.
int gsCompiler::CompileSeq(gsNode *a, gsNode *b, int opcode)
{
    GUARD_ENTER("gsCompiler::CompileSeq")
    int ret = CompileExp(a);
    if (ret == GS_OK && b) ret = CompileExp(b);
    if (ret != GS_OK) return ret;
    Code(opcode);
    return GS_OK;
    GUARD_LEAVE
}

// Literals and table constructors.
int gsCompiler::CompileObj(gsNode *node)
{
    GUARD_ENTER("gsCompiler::CompileObj")
    int bits;
    switch (node->m_op) {
    case GS_NUL:
        Code(GSOP_PUSHNUL);
        return GS_OK;
    case GS_INT:
        Code(GSOP_PUSHINT, node->m_int);
        return GS_OK;
    case GS_FLT:
        memcpy(&bits, &node->m_flt, sizeof bits);
        Code(GSOP_PUSHFLT, bits);
        return GS_OK;
    case GS_STR:
        return PushText(node);
    case GS_TAB:
        return CompileTable(node);
    default:
        return GS_OK;
    }
    GUARD_LEAVE
}

// PUSHSTR of the node's text, which becomes a constant of the function.
int gsCompiler::PushText(gsNode *node)
{
    GUARD_ENTER("gsCompiler::PushText")
    if (node->m_str) {
        int ret = CheckText(node, node->m_str);
        if (ret != GS_OK) return ret;
    }
    int k = StrAdd(node->m_str);
    if (k >= 0) node->m_str = NULL;
    Code(GSOP_PUSHSTR, k);
    return GS_OK;
    GUARD_LEAVE
}

// "{a, b, c}": the elements in order, then PUSHTAB with their count.
int gsCompiler::CompileTable(gsNode *node)
{
    GUARD_ENTER("gsCompiler::CompileTable")
    int count = 0;
    for (gsNode *e = node->m_child[0]; e; e = e->m_next) count++;
    if (count > GS_MAXSIZE) return Error(UNKNOWNNODE, node->m_type, count, "table too long");
    for (gsNode *e = node->m_child[0]; e; e = e->m_next) {
        int ret = CompileExp(e);
        if (ret != GS_OK) return ret;
    }
    Code(GSOP_PUSHTAB, count);
    return GS_OK;
    GUARD_LEAVE
}

// A name: a local, else a global, else a new local. A function's name is
// no variable.
int gsCompiler::CompileName(gsNode *node)
{
    GUARD_ENTER("gsCompiler::CompileName")
    const char *name = node->m_str;
    int i = SymFind(name);
    if (i != -1) {
        Code(GSOP_PUSHLOC, i);
        return GS_OK;
    }
    int g = VarFind(name);
    if (g != -1) {
        Code(GSOP_PUSHGLB, g);
        return GS_OK;
    }
    if (FnFind(name) != -1) return Error(REDECLARATION, 0, 2, name);
    int v = SymAdd(name, 0);
    ASSERT(v!=-1);
    Code(GSOP_PUSHLOC, v);
    return GS_OK;
    GUARD_LEAVE
}

// [condition] JZ else; [then-value] JMP end; else: [else-value] end:
int gsCompiler::CompileIfExp(gsNode *node)
{
    GUARD_ENTER("gsCompiler::CompileIfExp")
    gsNode **child = node->m_child;
    int ret = CompileExp(child[0]);
    if (ret != GS_OK) return ret;
    int skipthen = Code(GSOP_JZ);
    if ((ret = CompileExp(child[1])) != GS_OK) return ret;
    int skipelse = Code(GSOP_JMP);
    Patch(skipthen, Pc());
    if ((ret = CompileExp(child[2])) != GS_OK) return ret;
    Patch(skipelse, Pc());
    return GS_OK;
    GUARD_LEAVE
}

// "str(n)", "tab(n)": [size] NEW type.
int gsCompiler::CompileNew(gsNode *node)
{
    GUARD_ENTER("gsCompiler::CompileNew")
    if (node->m_op == GS_STR || node->m_op == GS_TAB) {
        int ret = CompileExp(node->m_child[0]);
        if (ret != GS_OK) return ret;
    }
    Code(GSOP_NEW, node->m_op);
    return GS_OK;
    GUARD_LEAVE
}

// "(type) v" and "(type "format") v".
int gsCompiler::CompileCast(gsNode *node)
{
    GUARD_ENTER("gsCompiler::CompileCast")
    int ret = CompileExp(node->m_child[0]);
    if (ret != GS_OK) return ret;
    if (!node->m_str) {
        Code(GSOP_CAST, node->m_op);
        return GS_OK;
    }
    if ((ret = PushText(node)) != GS_OK) return ret;
    Code(GSOP_CAST, node->m_op | GSOP_CASTFORMAT);
    return GS_OK;
    GUARD_LEAVE
}

// The arguments left to right (a receiver before ":" is the first, passed
// as a reference), then the function's id and CALL. "call" takes the id
// from its last argument at run time. Calls never consult variables. A
// machine that records calls (gs_recordcalls) gets a note of each call by
// name, at the line of the name; the code is the same either way.
int gsCompiler::CompileCall(gsNode *node)
{
    GUARD_ENTER("gsCompiler::CompileCall")
    ASSERT(node!=NULL);
    if (!node) return BadNode(node);
    ASSERT(node->m_type==GSNODE_CALL);
    ASSERT(node->m_str!=NULL);
    if (node->m_type != GSNODE_CALL || !node->m_str || !node->m_str[0]) return BadNode(node);

    int count = 0;
    for (gsNode *arg = node->m_child[0]; arg; arg = arg->m_next, count++) {
        int ret = CompileExp(arg);
        if (ret != GS_OK) return ret;
    }
    if (strcmp(node->m_str, "call") == 0) {
        if (count == 0) return Error(BADARGCOUNT, 1, 0, NULL);
        Code(GSOP_CALL, count - 1);
        return GS_OK;
    }
    if (m_vm->m_callrecord)
        gs_callnote(m_vm->m_callrecord, node->m_str, m_file, node->m_int > 0 ? node->m_int : node->m_line, count);
    int f = FnFind(node->m_str);
    if (f == -1) f = FnAdd(node->m_str);   // a placeholder until the body is compiled
    Code(GSOP_PUSHINT, f);
    Code(GSOP_CALL, count);
    return GS_OK;
    GUARD_LEAVE
}
