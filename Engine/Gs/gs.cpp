// gs: the host interface of the core (gs.h): machine setup and teardown,
// registration of natives and constants, parsing, compiling and running
// source texts, running one function, and the argument checks of natives.
#include <climits>
#include <cstring>

#include "Debug/Debug.h"
#include "Files/IFile.h"
#include "Gs/gs.h"
#include "Gs/gsasm.h"
#include "Gs/gscodes.h"
#include "Gs/gscompiler.h"
#include "Gs/gsenv.h"
#include "Gs/gslex.h"
#include "Gs/gsnode.h"
#include "Gs/gsparse.h"
#include "Gs/gsvm.h"

// --- Machine and environment ----------------------------------------------------------

gsEnv *gs_initenv()
{
    GUARD_ENTER("gs_initenv")
    gsEnv *env = NEW gsEnv();
    env->Init();
    return env;
    GUARD_LEAVE
}

gsVM *gs_initvm(gsEnv *env, int stacksize)
{
    GUARD_ENTER("gs_initvm")
    gsVM *vm = NEW gsVM();
    vm->Init(stacksize);
    vm->m_env = env;
    return vm;
    GUARD_LEAVE
}

void gs_doneenv(gsEnv *env)
{
    GUARD_ENTER("gs_doneenv")
    if (!env) return;
    env->Done();
    DEL(env);
    GUARD_LEAVE
}

void gs_donevm(gsVM *vm)
{
    GUARD_ENTER("gs_donevm")
    if (!vm) return;
    // Values the host left on the stack still own their strings and tables.
    while (vm->m_cp == 0 && vm->m_sp > 0) gso_free(vm->m_stack[--vm->m_sp]);
    vm->Done();
    DEL(vm);
    GUARD_LEAVE
}

void gs_done(gsVM *vm)
{
    GUARD_ENTER("gs_done")
    if (!vm) return;
    if (vm->m_env) {
        gs_doneenv(vm->m_env);
        vm->m_env = NULL;
    }
    gs_donevm(vm);
    GUARD_LEAVE
}

// --- Registration ------------------------------------------------------------------------

int gs_regfn(gsVM *vm, const char *name, gsNativeFn native)
{
    GUARD_ENTER("gs_regfn")
    ASSERT(name!=NULL);
    ASSERT(vm->m_env!=NULL);
    if (!name || !vm->m_env) return -1;
    int id = vm->m_env->AddFn(name);   // asserts on an empty name
    if (id < 0) return -1;
    gsFn *fn = vm->m_env->GetFn(id);
    fn->m_flags = GSFN_EXPORTED;
    fn->m_native = native;
    return id;
    GUARD_LEAVE
}

int gs_regint(gsVM *vm, const char *name, int value)
{
    GUARD_ENTER("gs_regint")
    ASSERT(name!=NULL);
    ASSERT(vm->m_env!=NULL);
    if (!name || !vm->m_env) return -1;
    int id = vm->m_env->AddVar(name);
    if (id < 0) return -1;
    vm->m_env->GetVar(id)->m_obj = gso_int(value);
    return id;
    GUARD_LEAVE
}

// --- Errors ---------------------------------------------------------------------------------

gsErrHandlerFn gs_seterrhandler(gsVM *vm, gsErrHandlerFn handler)
{
    GUARD_ENTER("gs_seterrhandler")
    ASSERT(vm!=NULL);
    if (!vm) return NULL;
    gsErrHandlerFn before = vm->m_errhandler;
    vm->m_errhandler = handler;
    return before;
    GUARD_LEAVE
}

// --- Parsing and compiling -------------------------------------------------------------

// Files being compiled inside one another through "#include".
static int s_includedepth = 0;

// A source text in a buffer of its own, followed by the two NUL bytes that
// the scanner needs (m_size counts them). The buffer is freed when the
// holder ends: also when an error exit unwinds through the compile or run.
struct gsSourceText {
    char *m_buffer = NULL;
    int   m_size = 0;

    gsSourceText() = default;
    ~gsSourceText() { if (m_buffer) FREE(m_buffer); }
    gsSourceText(const gsSourceText &) = delete;
    gsSourceText &operator=(const gsSourceText &) = delete;
};

// One level of "#include" nesting, given back when the compile of the file
// ends, normally or by an error exit unwinding through it.
struct gsIncludeLevel {
    gsIncludeLevel() { s_includedepth++; }
    ~gsIncludeLevel() { s_includedepth--; }
    gsIncludeLevel(const gsIncludeLevel &) = delete;
    gsIncludeLevel &operator=(const gsIncludeLevel &) = delete;
};

int gs_parse(gsVM *vm, char *buffer, int size, gsNode **tree, const char *file)
{
    GUARD_ENTER("gs_parse")
    ASSERT(vm!=NULL);
    ASSERT(buffer!=NULL && size>=2);
    if (tree) *tree = NULL;
    if (!vm || !buffer || size < 2) return UNKNOWN;
    ASSERT(buffer[size-2]==0 && buffer[size-1]==0);
    if (buffer[size - 2] != 0 || buffer[size - 1] != 0) return UNKNOWN;

    YY_BUFFER_STATE scan = yy_scan_buffer(buffer, (size_t)size);
    if (!scan) {
        vm->Report(PARSER, 0, 0, "parse error", 0, file);
        return PARSER;
    }
    gsNode *root = gsp_parse();
    yy_delete_buffer(scan);
    if (gsp_error()) {
        vm->Report(PARSER, 0, 0, gsp_errortext(), gsp_line(), file);
        return PARSER;
    }
    if (tree) *tree = root;
    else gsNode::DestroyTree(root);
    return GS_OK;
    GUARD_LEAVE
}

// Reads a whole file into text; 0 when it cannot be opened or read completely.
static int gs_readfile(const char *name, gsSourceText &text)
{
    GUARD_ENTER("gs_readfile")
    cFile *file = file_open(name, FILE_READ);
    if (!file) return 0;
    i64 length = -1;
    if (file_seek(file, 0, FILE_SEEK_END) == 0) length = file_tell(file);
    if (file_seek(file, 0, FILE_SEEK_SET) != 0) length = -1;
    int complete = 0;
    if (length >= 0 && length <= INT_MAX - 2) {
        text.m_buffer = (char *)MALLOC((size_t)length + 2);
        text.m_size = (int)length + 2;
        complete = file_read(file, text.m_buffer, length) == length;
        text.m_buffer[length] = 0;
        text.m_buffer[length + 1] = 0;
    }
    file_close(file);
    return complete;
    GUARD_LEAVE
}

int gs_compilefile(gsVM *vm, const char *file)
{
    GUARD_ENTER("gs_compilefile")
    ASSERT(vm!=NULL);
    if (!vm || !file || !file[0]) return GS_OK;
    if (s_includedepth >= GS_MAXINCLUDEDEPTH) {
        vm->Report(FILEERROR, 0, 0, "#include nested too deeply", 0, file);
        return FILEERROR;
    }
    gsSourceText text;
    if (!gs_readfile(file, text)) return FILEERROR;
    gsIncludeLevel level;
    return gs_compilebuffer(vm, text.m_buffer, text.m_size, file);
    GUARD_LEAVE
}

// The common start of gs_compilebuffer and gs_dobuffer: checks the machine
// and parses the buffer. *tree stays null for an empty buffer or an error.
static int gs_parsebuffer(gsVM *vm, char *buffer, int size, const char *file, gsNode **tree)
{
    *tree = NULL;
    if (!vm || !vm->m_env) return UNKNOWN;
    if (!buffer || size == 0) return GS_OK;
    return gs_parse(vm, buffer, size, tree, file);
}

// A parsed tree, destroyed when the holder ends: also when an error exit
// unwinds through its compile.
struct gsParsedTree {
    gsNode *m_root;

    explicit gsParsedTree(gsNode *root) : m_root(root) {}
    ~gsParsedTree() { gsNode::DestroyTree(m_root); }
    gsParsedTree(const gsParsedTree &) = delete;
    gsParsedTree &operator=(const gsParsedTree &) = delete;
};

// Compiles a parsed tree with a compiler of its own, then destroys the
// tree: as a program, or, given fn, as the statements of a temporary
// function whose id goes to *fn (-1 when the compile failed).
static int gs_compiletree(gsVM *vm, gsNode *tree, const char *file, int *fn)
{
    GUARD_ENTER("gs_compiletree")
    gsParsedTree parsed(tree);
    gsCompiler compiler;   // on the stack, so that an error exit frees its tables too
    compiler.m_file = file;
    return fn ? compiler.CompileFunction(vm, tree, fn) : compiler.CompileProgram(vm, tree);
    GUARD_LEAVE
}

int gs_compilebuffer(gsVM *vm, char *buffer, int size, const char *file)
{
    GUARD_ENTER("gs_compilebuffer")
    ASSERT(vm!=NULL);
    ASSERT(vm->m_env!=NULL);
    gsNode *tree;
    int ret = gs_parsebuffer(vm, buffer, size, file, &tree);
    if (ret != GS_OK || !tree) return ret;
    return gs_compiletree(vm, tree, file, NULL);
    GUARD_LEAVE
}

// --- Running ---------------------------------------------------------------------------------

int gs_dostring(gsVM *vm, const char *text)
{
    GUARD_ENTER("gs_dostring")
    ASSERT(vm!=NULL);
    if (!vm || !text || !text[0]) return GS_OK;
    size_t length = strlen(text);
    if (length > INT_MAX - 2) return UNKNOWN;
    gsSourceText copy;
    copy.m_buffer = (char *)MALLOC(length + 2);
    copy.m_size = (int)length + 2;
    memcpy(copy.m_buffer, text, length);
    copy.m_buffer[length] = 0;
    copy.m_buffer[length + 1] = 0;
    return gs_dobuffer(vm, copy.m_buffer, copy.m_size, NULL);
    GUARD_LEAVE
}

int gs_dobuffer(gsVM *vm, char *buffer, int size, const char *file)
{
    GUARD_ENTER("gs_dobuffer")
    ASSERT(vm!=NULL);
    ASSERT(vm->m_env!=NULL);
    gsNode *tree;
    int ret = gs_parsebuffer(vm, buffer, size, file, &tree);
    if (ret != GS_OK || !tree) return ret;
    int fn = -1;
    ret = gs_compiletree(vm, tree, file, &fn);
    if (ret != GS_OK) return ret;

    ret = gs_runfn(vm, fn, 0);
    int hasresult = vm->m_sp > vm->m_sb;
    gsObj result = vm->Pop();   // raises STACKUNDERFLOW when the result is missing
    gso_free(result);
    vm->m_env->DelFn(fn);
    if (ret == GS_OK && !hasresult) ret = STACKUNDERFLOW;
    return ret;
    GUARD_LEAVE
}

int gs_runfn(gsVM *vm, int f, int argcount)
{
    GUARD_ENTER("gs_runfn")
    ASSERT(vm!=NULL);
    ASSERT(vm->m_env!=NULL);
    if (!vm || !vm->m_env) return UNKNOWN;
    return vm->RunFn(f, argcount);
    GUARD_LEAVE
}

// --- Inside natives --------------------------------------------------------------------

int gs_cktype(gsVM *vm, int i, int type)
{
    GUARD_ENTER("gs_cktype")
    int actual = vm->Param(i).type;   // a missing parameter reads as nul after UNKNOWNLOC
    if (actual == type) return 1;
    vm->Error(BADTYPE, type, actual, NULL);
    return 0;
    GUARD_LEAVE
}

int gs_ckreftype(gsVM *vm, int i, int type)
{
    GUARD_ENTER("gs_ckreftype")
    gsObj param = vm->Param(i);
    if (param.type != GS_REF) {
        vm->Error(BADTYPE, GS_REF, param.type, NULL);
        return 0;
    }
    gsObj *target = gso_target(param);
    if (!gso_reflive(target)) {
        vm->Error(NULLREF, 0, 0, NULL);
        return 0;
    }
    if (target->type != type) {
        vm->Error(BADTYPE, type, target->type, NULL);
        return 0;
    }
    return 1;
    GUARD_LEAVE
}
