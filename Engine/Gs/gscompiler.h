// gsCompiler: turns one syntax tree into functions and globals of the
// machine's environment.
//
// One pass over the tree, in source order, with no separate resolution
// phase: a name means what the environment and the current function's
// locals hold at the moment its node is compiled. Calls bind by function id
// (a placeholder is made for a function not seen yet); variables do not, so
// a global must be declared before the functions that use it.
//
// A compiler object serves one compilation and is then deleted:
//
//     gsCompiler c;
//     c.m_file = file;                        // source name, or null
//     ret = c.CompileProgram(vm, tree);       // or CompileFunction(vm, tree, &id)
//
// Errors are reported once, where they are found, to the machine's error
// handler; the code then travels back up and ends the compilation.
#pragma once

#include "Gs/gsasm.h"

struct gsVM;
struct gsEnv;
struct gsFn;
struct gsHash;
struct gsNode;

// gsCompiler::m_mode
#define GSC_NONE     0   // idle
#define GSC_PROGRAM  1   // CompileProgram: directives, declarations, functions
#define GSC_FUNCTION 2   // CompileFunction: statements of a command string

// Operands of jumps that are not placed yet. A goto to a label that is not
// placed yet carries -(label entry index) - 1.
#define GSC_JMPBREAK    (-10000)
#define GSC_JMPCONTINUE (-10001)

// Label entries stop below the index whose goto placeholder would read as a
// break marker.
#define GSC_MAXLABELS 9999

// Tables of the function being compiled grow in steps of this many entries.
#define GSC_GROW 128

// Most instructions a function may have: line info holds their addresses
// in 16 bits.
#define GSC_MAXCODE 65536

// Deepest nesting of statements and expressions the compiler follows.
#define GSC_MAXDEPTH 2000

// A local symbol. The name points into the tree; the value is always 0.
struct gsSym {
    const char *m_name;
    int         m_value;
};

// A label of the function being compiled. The name points into the tree;
// m_addr is -1 while the label is not placed; m_line is the line of the
// node that made the entry (a goto's line for a label not placed yet).
struct gsGoto {
    const char *m_name;
    int         m_addr;
    int         m_line;
};

struct gsCompiler {
    int         m_mode;
    int         m_fn;        // function being compiled, -1 when none
    int         m_codemax;   // capacities of that function's tables
    int         m_strmax;
    int         m_linemax;
    int         m_symmax;
    int         m_symcnt;
    gsSym      *m_sym;
    gsHash     *m_symhash;   // local name to symbol index; made at the first symbol
    int         m_gotomax;
    int         m_gotocnt;
    gsGoto     *m_goto;
    gsVM       *m_vm;        // receives the error reports
    gsEnv      *m_env;       // the machine's environment, written to
    int         m_line;      // line of the node most recently entered
    const char *m_file;      // source name, not owned; null for command strings
    int         m_loops;     // loops around the statement being compiled
    int         m_depth;     // statements and expressions being compiled, nested
    int         m_aborted;   // "#abort" met: the rest of the program is skipped

    gsCompiler();
    ~gsCompiler();

    // Whole program: directives, declarations and function definitions.
    int CompileProgram(gsVM *vm, gsNode *tree);
    // Statement list of a command string: one temporary function "__fn<n>";
    // its id in *fn, or -1 when the compile failed.
    int CompileFunction(gsVM *vm, gsNode *tree, int *fn);

    // --- Environment ---------------------------------------------------------------
    int VarFind(const char *name);
    int VarAdd(const char *name, int type);
    int FnFind(const char *name);
    int FnAdd(const char *name);

    // --- Current function ----------------------------------------------------------
    // Each does nothing and answers -1 when no function is being compiled.
    int Code(gsInstr instr);
    int Code(int opcode, int operand = 0);
    int LineInfo(int addr, int line);
    int StrAdd(char *text);   // takes ownership of text

    // --- Local symbols ---------------------------------------------------------------
    int  SymFind(const char *name);
    int  SymAdd(const char *name, int value);
    void SymClear();
    void SymDestroy();

    // --- Labels ------------------------------------------------------------------------
    int  GotoFind(const char *name);
    int  GotoAdd(const char *name, int addr, int line);
    void GotoClear();
    void GotoDestroy();

    // --- Compilation steps (0 or an error code) ----------------------------------------
    int CompileDir(gsNode *node);
    int CompileCode(gsNode *body);
    int CompileNodes(gsNode *list);
    int CompileExp(gsNode *node);
    int CompileCall(gsNode *node);
    int Link(int first, int last, int breakaddr, int continueaddr);
    int LinkGoto();

private:
    gsFn *CurFn();
    int   Pc();
    int   WriteCode(gsFn *fn, int addr, gsInstr instr);
    void  Patch(int addr, int target);
    int   CheckEntry(gsVM *vm, gsNode *tree);
    void  Begin(gsVM *vm, int mode);
    void  End();

    // Top level and function frames (gscompiler.cpp).
    int  CompileTop(gsNode *node);
    int  CheckName(gsNode *n);
    int  DeclareVars(gsNode *node);
    int  DeclareFns(gsNode *node);
    int  DefineFn(gsNode *node);
    int  BeginFn(const char *name, int flags);
    int  EnterParams(gsNode *list);
    int  DefineConst(gsNode *node);
    void SetConst(gsObj &obj, gsNode *value);
    int  FinishCode();
    int  JumpsTo(int addr);

    // Error reports (gscompiler.cpp); each answers the code.
    int Error(int code, int info1, int info2, const char *text);
    int ErrorAt(int line, int code, int info1, int info2, const char *text);
    int BadNode(gsNode *node);
    int EnterNested(gsNode *node);
    int CheckText(gsNode *node, const char *text);

    // Statements (gscompiler_stm.cpp).
    int CompileStm(gsNode *node);
    int CompileStmNode(gsNode *node);
    int CompileUpdate(gsNode *node, gsNode *value);
    int CompileSetByte(gsNode *node);
    int CompileReturn(gsNode *node);
    int CompileIf(gsNode *node);
    int CompileLoopBody(gsNode *body);
    int CompileWhile(gsNode *node);
    int CompileDo(gsNode *node);
    int CompileFor(gsNode *node);
    int CompileJump(gsNode *node, int marker);
    int CompileGoto(gsNode *node);
    int CompileLabel(gsNode *node);
    int NewLabel(gsNode *node, int addr, int *entry);

    // Expressions (gscompiler_exp.cpp).
    int CompileExpNode(gsNode *node);
    int CompileSeq(gsNode *a, gsNode *b, int opcode);
    int CompileObj(gsNode *node);
    int PushText(gsNode *node);
    int CompileTable(gsNode *node);
    int CompileName(gsNode *node);
    int CompileIfExp(gsNode *node);
    int CompileNew(gsNode *node);
    int CompileCast(gsNode *node);
};
