// gsCompiler: the two entry points, the top level of a program (declarations,
// function definitions, directives) and the frame around each function body.
#include <cstdio>
#include <cstring>

#include "Debug/Debug.h"
#include "Gs/gs.h"
#include "Gs/gscodes.h"
#include "Gs/gscompiler.h"
#include "Gs/gsenv.h"
#include "Gs/gsnode.h"
#include "Gs/gsvm.h"

// Numbers the temporary functions of command strings: "__fn0", "__fn1", ...
static unsigned s_tempcount = 0;

gsCompiler::gsCompiler()
{
    GUARD_ENTER("gsCompiler::gsCompiler")
    m_mode = GSC_NONE;
    m_fn = -1;
    m_codemax = m_strmax = m_linemax = 0;
    m_symmax = m_symcnt = 0;
    m_sym = NULL;
    m_symhash = NULL;
    m_gotomax = m_gotocnt = 0;
    m_goto = NULL;
    m_vm = NULL;
    m_env = NULL;
    m_line = 0;
    m_file = NULL;
    m_loops = 0;
    m_depth = 0;
    m_aborted = 0;
    GUARD_LEAVE
}

gsCompiler::~gsCompiler()
{
    GUARD_ENTER("gsCompiler::~gsCompiler")
    SymDestroy();
    GotoDestroy();
    GUARD_LEAVE
}

// --- Entry points ------------------------------------------------------------------------

// Checks the arguments of both entry points; GS_OK when they are usable.
int gsCompiler::CheckEntry(gsVM *vm, gsNode *tree)
{
    GUARD_ENTER("gsCompiler::CheckEntry")
    ASSERT(vm!=NULL);
    if (!vm) return UNKNOWN;
    ASSERT(vm->m_env!=NULL);
    ASSERT(tree!=NULL);
    ASSERT(m_mode==GSC_NONE);
    if (!vm->m_env || m_mode != GSC_NONE) return UNKNOWN;
    return GS_OK;   // a null tree compiles to nothing
    GUARD_LEAVE
}

void gsCompiler::Begin(gsVM *vm, int mode)
{
    m_mode = mode;
    m_vm = vm;
    m_env = vm->m_env;
    m_aborted = 0;
}

void gsCompiler::End()
{
    SymDestroy();
    GotoDestroy();
    m_vm = NULL;
    m_env = NULL;
    m_mode = GSC_NONE;
}

int gsCompiler::CompileProgram(gsVM *vm, gsNode *tree)
{
    GUARD_ENTER("gsCompiler::CompileProgram")
    int ret = CheckEntry(vm, tree);
    if (ret != GS_OK) return ret;
    Begin(vm, GSC_PROGRAM);
    for (gsNode *node = tree; node && ret == GS_OK && !m_aborted; node = node->m_next)
        ret = CompileTop(node);
    End();
    return ret;
    GUARD_LEAVE
}

int gsCompiler::CompileFunction(gsVM *vm, gsNode *tree, int *fn)
{
    GUARD_ENTER("gsCompiler::CompileFunction")
    if (fn) *fn = -1;
    int ret = CheckEntry(vm, tree);
    if (ret != GS_OK) return ret;
    Begin(vm, GSC_FUNCTION);

    // A script may itself have defined a function of the next name: never
    // replace it, take the next free number.
    char name[32];
    do {
        snprintf(name, sizeof name, "__fn%u", s_tempcount++);
    } while (FnFind(name) != -1);

    ret = BeginFn(name, GSFN_CODE | GSFN_TEMP);
    if (ret == GS_OK) ret = CompileCode(tree);
    End();
    if (fn) *fn = m_fn;
    return ret;
    GUARD_LEAVE
}

// --- Top level of a program ------------------------------------------------------------

int gsCompiler::CompileTop(gsNode *node)
{
    GUARD_ENTER("gsCompiler::CompileTop")
    m_line = node->m_line;
    switch (node->m_type) {
    case GSNODE_NONE:   return GS_OK;
    case GSNODE_DECVAR: return DeclareVars(node);
    case GSNODE_DECFN:  return node->m_str ? DefineFn(node) : DeclareFns(node);
    default:            return CompileDir(node);
    }
    GUARD_LEAVE
}

// A node of a declaration list must be a name. The names are not entered
// like statements: their reports keep the line of the declaration itself.
int gsCompiler::CheckName(gsNode *n)
{
    GUARD_ENTER("gsCompiler::CheckName")
    ASSERT(n->m_type==GSNODE_IDD);
    if (n->m_type != GSNODE_IDD || !n->m_str || !n->m_str[0]) return BadNode(n);
    return GS_OK;
    GUARD_LEAVE
}

// "int a, b" and friends: each name becomes a fresh empty global of the type.
int gsCompiler::DeclareVars(gsNode *node)
{
    GUARD_ENTER("gsCompiler::DeclareVars")
    int type = node->m_op;
    for (gsNode *n = node->m_child[0]; n; n = n->m_next) {
        int ret = CheckName(n);
        if (ret != GS_OK) return ret;
        const char *name = n->m_str;
        if (FnFind(name) != -1) return Error(REDECLARATION, 1, 2, name);
        int v = VarFind(name);
        if (v != -1) {
            int old = m_env->GetVar(v)->m_obj.type;
            if (old != GS_NUL && old != type) return Error(REDECLARATION, 1, 1, name);
        }
        v = VarAdd(name, type);
        ASSERT(v!=-1);
    }
    return GS_OK;
    GUARD_LEAVE
}

// "func a, b": placeholders for functions defined later (or never).
int gsCompiler::DeclareFns(gsNode *node)
{
    GUARD_ENTER("gsCompiler::DeclareFns")
    for (gsNode *n = node->m_child[0]; n; n = n->m_next) {
        int ret = CheckName(n);
        if (ret != GS_OK) return ret;
        const char *name = n->m_str;
        if (VarFind(name) != -1) return Error(REDECLARATION, 2, 1, name);
        if (FnFind(name) == -1) {
            int f = FnAdd(name);
            ASSERT(f!=-1);
        }
    }
    return GS_OK;
    GUARD_LEAVE
}

int gsCompiler::DefineFn(gsNode *node)
{
    GUARD_ENTER("gsCompiler::DefineFn")
    const char *name = node->m_str;
    if (VarFind(name) != -1) return Error(REDECLARATION, 2, 1, name);
    int f = FnFind(name);
    if (f != -1 && !(m_env->GetFn(f)->m_flags & GSFN_DECLARED))
        return Error(REDECLARATION, 2, 2, name);

    // A placeholder is replaced in its slot: calls compiled earlier reach the body.
    int ret = BeginFn(name, GSFN_CODE);
    if (ret != GS_OK) return ret;
    ret = EnterParams(node->m_child[0]);
    if (ret != GS_OK) {
        m_env->DelFn(m_fn);
        m_fn = -1;
        SymClear();
        return ret;
    }
    if (m_file) {
        size_t size = strlen(m_file) + 1;
        char *file = (char *)MALLOC(size);
        memcpy(file, m_file, size);
        CurFn()->m_file = file;
    }
    ret = CompileCode(node->m_child[1]);
    m_fn = -1;
    return ret;
    GUARD_LEAVE
}

// Makes the function whose body is compiled next (m_fn), with empty tables.
int gsCompiler::BeginFn(const char *name, int flags)
{
    GUARD_ENTER("gsCompiler::BeginFn")
    m_fn = FnAdd(name);
    ASSERT(m_fn!=-1);
    if (m_fn == -1) return UNKNOWN;
    CurFn()->m_flags = flags;
    m_codemax = m_strmax = m_linemax = 0;
    return GS_OK;
    GUARD_LEAVE
}

// Parameters are the first locals, 0 to n-1 in their written order.
int gsCompiler::EnterParams(gsNode *list)
{
    GUARD_ENTER("gsCompiler::EnterParams")
    for (gsNode *n = list; n; n = n->m_next) {
        int ret = CheckName(n);
        if (ret != GS_OK) return ret;
        const char *name = n->m_str;
        if (FnFind(name) != -1) return Error(REDECLARATION, 0, 2, name);
        if (VarFind(name) != -1) return Error(REDECLARATION, 0, 1, name);
        if (SymFind(name) != -1) return Error(REDECLARATION, 0, 0, name);
        SymAdd(name, 0);
        CurFn()->m_params++;
    }
    return GS_OK;
    GUARD_LEAVE
}

// --- Directives ----------------------------------------------------------------------------

int gsCompiler::CompileDir(gsNode *node)
{
    GUARD_ENTER("gsCompiler::CompileDir")
    if (!node) return GS_OK;
    m_line = node->m_line;
    switch (node->m_type) {
    case GSNODE_ABORT:
        m_aborted = 1;
        return GS_OK;
    case GSNODE_DEFINE:
        return DefineConst(node);
    case GSNODE_IFDEF:
        return VarFind(node->m_str) != -1 ? CompileDir(node->m_child[0]) : GS_OK;
    case GSNODE_IFNDEF:
        return VarFind(node->m_str) == -1 ? CompileDir(node->m_child[0]) : GS_OK;
    case GSNODE_INCLUDE:
        return gs_compilefile(m_vm, node->m_str);
    case GSNODE_SCOPE:
        m_env->m_scope = node->m_int;
        return GS_OK;
    default:
        return BadNode(node);
    }
    GUARD_LEAVE
}

// "#def name value": a global with flags 1. A global that already exists
// with the same type (or nul) keeps its value: the host's or an earlier
// "#def" wins.
int gsCompiler::DefineConst(gsNode *node)
{
    GUARD_ENTER("gsCompiler::DefineConst")
    const char *name = node->m_str;
    gsNode *value = node->m_child[0];
    int type = value ? value->m_op : GS_NUL;
    if (FnFind(name) != -1) return Error(REDECLARATION, 1, 2, name);
    int v = VarFind(name);
    if (v != -1) {
        int old = m_env->GetVar(v)->m_obj.type;
        if (old == GS_NUL || old == type) return GS_OK;
        return Error(REDECLARATION, 1, 1, name);
    }
    if (type == GS_STR && value->m_str) {
        int ret = CheckText(value, value->m_str);
        if (ret != GS_OK) return ret;
    }
    v = VarAdd(name, type);
    ASSERT(v!=-1);
    if (v == -1) return UNKNOWN;
    gsVar *var = m_env->GetVar(v);
    var->m_flags = GSVAR_DEFINED;
    SetConst(var->m_obj, value);
    return GS_OK;
    GUARD_LEAVE
}

// Gives a "#def" global the literal's value. A string is taken from the node
// (its m_str becomes null); the value's buffer is made in the layout that
// values need, one byte beyond the terminator.
void gsCompiler::SetConst(gsObj &obj, gsNode *value)
{
    GUARD_ENTER("gsCompiler::SetConst")
    if (!value) return;
    switch (value->m_op) {
    case GS_INT:
        obj = gso_int(value->m_int);
        break;
    case GS_FLT:
        obj = gso_flt(value->m_flt);
        break;
    case GS_STR:
        if (value->m_str) {
            obj = gso_strfrom(value->m_str);
            FREE(value->m_str);
            value->m_str = NULL;
        }
        break;
    default:   // nul stays nul
        break;
    }
    GUARD_LEAVE
}

// --- Function bodies ----------------------------------------------------------------------

int gsCompiler::CompileCode(gsNode *body)
{
    GUARD_ENTER("gsCompiler::CompileCode")
    gsFn *fn = CurFn();
    ASSERT(fn!=NULL);
    if (!fn) return UNKNOWN;
    m_line = 1;
    m_loops = 0;
    m_depth = 0;
    int ret = CompileNodes(body);
    if (ret == GS_OK) ret = LinkGoto();
    if (ret == GS_OK) ret = FinishCode();
    if (ret != GS_OK) {
        // Nothing half-built stays behind to be run later.
        m_env->DelFn(m_fn);
        m_fn = -1;
    }
    SymClear();
    GotoClear();
    return ret;
    GUARD_LEAVE
}

// Closes a body that compiled: the final RET when one is needed, the local count.
int gsCompiler::FinishCode()
{
    GUARD_ENTER("gsCompiler::FinishCode")
    gsFn *fn = CurFn();
    int end = fn->m_codesize;
    if (end == 0 || fn->m_code[end - 1].opcode != GSOP_RET || JumpsTo(end))
        Code(GSOP_RET, 0);
    fn = CurFn();
    fn->m_locals = m_symcnt;
    // Line info keeps instruction addresses in 16 bits.
    if (fn->m_codesize > GSC_MAXCODE)
        return Error(UNKNOWNNODE, 0, fn->m_codesize, "function too long");
    return GS_OK;
    GUARD_LEAVE
}

// Whether any jump of the current function targets addr.
int gsCompiler::JumpsTo(int addr)
{
    GUARD_ENTER("gsCompiler::JumpsTo")
    gsFn *fn = CurFn();
    for (int i = 0; fn && i < fn->m_codesize; i++) {
        const gsInstr &in = fn->m_code[i];
        int jump = in.opcode == GSOP_JMP || in.opcode == GSOP_JZ || in.opcode == GSOP_JNZ;
        if (jump && in.operand == addr) return 1;
    }
    return 0;
    GUARD_LEAVE
}

// --- Error reports ------------------------------------------------------------------------

int gsCompiler::Error(int code, int info1, int info2, const char *text)
{
    return ErrorAt(m_line, code, info1, info2, text);
}

// Reports once to the machine's error handler; answers the code. The error
// is not recorded in the machine: a command string that a native compiles
// must not stop the script that runs the native.
int gsCompiler::ErrorAt(int line, int code, int info1, int info2, const char *text)
{
    GUARD_ENTER("gsCompiler::ErrorAt")
    if (m_vm) m_vm->Report(code, info1, info2, text, line, m_file);
    return code;
    GUARD_LEAVE
}

// Counts one more level of nested statements and expressions (the caller
// takes it back). The compiler recurses along the tree: a limit keeps a
// deeply nested text, such as a very long chain "a + b + c + ...", from
// exhausting the stack.
int gsCompiler::EnterNested(gsNode *node)
{
    if (++m_depth <= GSC_MAXDEPTH) return GS_OK;
    return Error(UNKNOWNNODE, node->m_type, GSC_MAXDEPTH, "nested too deeply");
}

int gsCompiler::BadNode(gsNode *node)
{
    return Error(UNKNOWNNODE, node ? node->m_type : GSNODE_NONE, 0, NULL);
}

// Texts become script values, whose size (terminator included) is 16 bits.
int gsCompiler::CheckText(gsNode *node, const char *text)
{
    size_t length = strlen(text);
    if (length < GS_MAXSIZE) return GS_OK;
    return Error(UNKNOWNNODE, node->m_type, (int)length, "string too long");
}
