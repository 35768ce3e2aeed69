// gsCompiler: statements, loops and their jumps, gotos and labels.
//
// Jumps whose target is not known yet are emitted with a marker operand:
// break GSC_JMPBREAK, continue GSC_JMPCONTINUE (replaced by Link when their
// loop is finished), a goto to a label not placed yet -(entry index) - 1
// (replaced by LinkGoto at the end of the body).
#include "Debug/Debug.h"
#include "Gs/gscodes.h"
#include "Gs/gscompiler.h"
#include "Gs/gsenv.h"
#include "Gs/gsnode.h"

int gsCompiler::CompileNodes(gsNode *list)
{
    GUARD_ENTER("gsCompiler::CompileNodes")
    for (gsNode *node = list; node; node = node->m_next) {
        int ret = CompileStm(node);
        if (ret != GS_OK) return ret;
    }
    return GS_OK;
    GUARD_LEAVE
}

int gsCompiler::CompileStm(gsNode *node)
{
    GUARD_ENTER("gsCompiler::CompileStm")
    m_line = node->m_line;
    int ret = EnterNested(node);
    if (ret == GS_OK) ret = CompileStmNode(node);
    m_depth--;
    return ret;
    GUARD_LEAVE
}

int gsCompiler::CompileStmNode(gsNode *node)
{
    GUARD_ENTER("gsCompiler::CompileStmNode")
    gsNode **child = node->m_child;
    switch (node->m_type) {
    case GSNODE_NONE:     return GS_OK;
    case GSNODE_ASG0:     return CompileSeq(child[0], child[1], GSOP_SET);
    case GSNODE_ASG1:     return CompileUpdate(node, NULL);
    case GSNODE_ASG2:     return CompileUpdate(node, child[1]);
    case GSNODE_ASG3:     return CompileSetByte(node);
    case GSNODE_BLOCK:    return CompileNodes(child[0]);
    case GSNODE_BREAK:    return CompileJump(node, GSC_JMPBREAK);
    case GSNODE_CONTINUE: return CompileJump(node, GSC_JMPCONTINUE);
    case GSNODE_CALL:     return CompileCall(node);   // the POP node after it drops the result
    case GSNODE_COD0:     Code(node->m_op); return GS_OK;
    case GSNODE_RET:      return CompileReturn(node);
    case GSNODE_IF:       return CompileIf(node);
    case GSNODE_WHILE:    return CompileWhile(node);
    case GSNODE_DO:       return CompileDo(node);
    case GSNODE_FOR:      return CompileFor(node);
    case GSNODE_GOTO:     return CompileGoto(node);
    case GSNODE_LABEL:    return CompileLabel(node);
    default:              return BadNode(node);
    }
    GUARD_LEAVE
}

// "x++", "x += v": [target] [target] GET [value] op SET.
int gsCompiler::CompileUpdate(gsNode *node, gsNode *value)
{
    GUARD_ENTER("gsCompiler::CompileUpdate")
    gsNode *target = node->m_child[0];
    int ret = CompileExp(target);
    if (ret == GS_OK) ret = CompileExp(target);
    if (ret != GS_OK) return ret;
    Code(GSOP_GET);
    if (value && (ret = CompileExp(value)) != GS_OK) return ret;
    Code(node->m_op);
    Code(GSOP_SET);
    return GS_OK;
    GUARD_LEAVE
}

// "s[[i]] = c": [location] [index] [value] SETI.
int gsCompiler::CompileSetByte(gsNode *node)
{
    GUARD_ENTER("gsCompiler::CompileSetByte")
    int ret = CompileExp(node->m_child[0]);
    if (ret != GS_OK) return ret;
    return CompileSeq(node->m_child[1], node->m_child[2], node->m_op);
    GUARD_LEAVE
}

int gsCompiler::CompileReturn(gsNode *node)
{
    GUARD_ENTER("gsCompiler::CompileReturn")
    if (node->m_child[0]) {
        int ret = CompileExp(node->m_child[0]);
        if (ret != GS_OK) return ret;
    }
    Code(GSOP_RET, node->m_op);
    return GS_OK;
    GUARD_LEAVE
}

int gsCompiler::CompileIf(gsNode *node)
{
    GUARD_ENTER("gsCompiler::CompileIf")
    gsNode **child = node->m_child;
    int ret = CompileExp(child[0]);
    if (ret != GS_OK) return ret;
    int skipthen = Code(GSOP_JZ);
    if ((ret = CompileNodes(child[1])) != GS_OK) return ret;
    if (!child[2]) {
        Patch(skipthen, Pc());
        return GS_OK;
    }
    int skipelse = Code(GSOP_JMP);
    Patch(skipthen, Pc());
    if ((ret = CompileNodes(child[2])) != GS_OK) return ret;
    Patch(skipelse, Pc());
    return GS_OK;
    GUARD_LEAVE
}

// A loop body: break and continue are allowed inside.
int gsCompiler::CompileLoopBody(gsNode *body)
{
    GUARD_ENTER("gsCompiler::CompileLoopBody")
    m_loops++;
    int ret = CompileNodes(body);
    m_loops--;
    return ret;
    GUARD_LEAVE
}

// s: [condition] JZ end; body; JMP s; end:
int gsCompiler::CompileWhile(gsNode *node)
{
    GUARD_ENTER("gsCompiler::CompileWhile")
    int start = Pc();
    int ret = CompileExp(node->m_child[0]);
    if (ret != GS_OK) return ret;
    int exit = Code(GSOP_JZ);
    if ((ret = CompileLoopBody(node->m_child[1])) != GS_OK) return ret;
    Code(GSOP_JMP, start);
    Patch(exit, Pc());
    return Link(exit + 1, Pc() - 2, Pc(), start);
    GUARD_LEAVE
}

// s: body; c: [condition] JNZ s
int gsCompiler::CompileDo(gsNode *node)
{
    GUARD_ENTER("gsCompiler::CompileDo")
    int start = Pc();
    int ret = CompileLoopBody(node->m_child[0]);
    if (ret != GS_OK) return ret;
    int test = Pc();
    if ((ret = CompileExp(node->m_child[1])) != GS_OK) return ret;
    Code(GSOP_JNZ, start);
    return Link(start, test - 1, Pc(), test);
    GUARD_LEAVE
}

// init; s: [condition] JZ end; body; c: step; JMP s; end:
int gsCompiler::CompileFor(gsNode *node)
{
    GUARD_ENTER("gsCompiler::CompileFor")
    gsNode **child = node->m_child;
    int ret = CompileNodes(child[0]);
    if (ret != GS_OK) return ret;
    int start = Pc();
    if ((ret = CompileExp(child[1])) != GS_OK) return ret;
    int exit = Code(GSOP_JZ);
    if ((ret = CompileLoopBody(child[3])) != GS_OK) return ret;
    int step = Pc();
    if ((ret = CompileNodes(child[2])) != GS_OK) return ret;
    Code(GSOP_JMP, start);
    Patch(exit, Pc());
    return Link(exit + 1, step - 1, Pc(), step);
    GUARD_LEAVE
}

// break and continue: a marker jump that the enclosing loop links.
int gsCompiler::CompileJump(gsNode *node, int marker)
{
    GUARD_ENTER("gsCompiler::CompileJump")
    if (m_loops == 0) {
        const char *text = marker == GSC_JMPBREAK ? "break outside a loop" : "continue outside a loop";
        return Error(UNKNOWNNODE, node->m_type, 0, text);
    }
    Code(GSOP_JMP, marker);
    return GS_OK;
    GUARD_LEAVE
}

// Replaces the break and continue markers from address first to last.
// Inner loops have linked theirs already, so each break leaves the
// innermost loop around it.
int gsCompiler::Link(int first, int last, int breakaddr, int continueaddr)
{
    GUARD_ENTER("gsCompiler::Link")
    gsFn *fn = CurFn();
    if (!fn) return GS_OK;
    if (first < 0) first = 0;
    if (last >= fn->m_codesize) last = fn->m_codesize - 1;
    for (int i = first; i <= last; i++) {
        const gsInstr &in = fn->m_code[i];
        if (in.opcode != GSOP_JMP) continue;
        if (in.operand == GSC_JMPBREAK) Patch(i, breakaddr);
        else if (in.operand == GSC_JMPCONTINUE) Patch(i, continueaddr);
    }
    return GS_OK;
    GUARD_LEAVE
}

// --- Gotos and labels -------------------------------------------------------------------------

int gsCompiler::CompileGoto(gsNode *node)
{
    GUARD_ENTER("gsCompiler::CompileGoto")
    if (!node->m_str) return BadNode(node);
    int entry = GotoFind(node->m_str);
    if (entry == -1) {
        int ret = NewLabel(node, -1, &entry);
        if (ret != GS_OK) return ret;
    }
    int addr = m_goto[entry].m_addr;
    Code(GSOP_JMP, addr != -1 ? addr : -entry - 1);
    return GS_OK;
    GUARD_LEAVE
}

int gsCompiler::CompileLabel(gsNode *node)
{
    GUARD_ENTER("gsCompiler::CompileLabel")
    if (!node->m_str) return BadNode(node);
    int entry = GotoFind(node->m_str);
    if (entry == -1) return NewLabel(node, Pc(), &entry);
    if (m_goto[entry].m_addr != -1) return Error(LABELEXISTS, 0, 0, node->m_str);
    m_goto[entry].m_addr = Pc();
    return GS_OK;
    GUARD_LEAVE
}

// A new label entry. Entries stop at GSC_MAXLABELS: a goto placeholder of a
// higher entry would read as a break or continue marker.
int gsCompiler::NewLabel(gsNode *node, int addr, int *entry)
{
    GUARD_ENTER("gsCompiler::NewLabel")
    if (m_gotocnt >= GSC_MAXLABELS)
        return Error(UNKNOWNNODE, node->m_type, m_gotocnt, "too many labels");
    *entry = GotoAdd(node->m_str, addr, m_line);
    return GS_OK;
    GUARD_LEAVE
}

// Gives every goto placeholder its label's address.
int gsCompiler::LinkGoto()
{
    GUARD_ENTER("gsCompiler::LinkGoto")
    gsFn *fn = CurFn();
    for (int i = 0; fn && i < fn->m_codesize; i++) {
        const gsInstr &in = fn->m_code[i];
        if (in.opcode != GSOP_JMP || in.operand >= 0) continue;
        int l = -in.operand - 1;
        ASSERT(0<=l && l<m_gotocnt);
        if (l < 0 || l >= m_gotocnt) continue;
        const gsGoto &label = m_goto[l];
        if (label.m_addr == -1) return ErrorAt(label.m_line, LABELNOTFOUND, 0, 0, label.m_name);
        Patch(i, label.m_addr);
    }
    return GS_OK;
    GUARD_LEAVE
}
