// gsVM: the script machine.
//
// The machine owns the value stack (expressions, locals and arguments of
// every running function) and the array of saved call frames. Run fetches
// and executes instructions of the function m_fn from m_addr until the call
// depth returns to m_cmark or an error stops it. Errors are reported
// through m_errhandler and stop the run at the next fetch.
//
// The stack and call functions below are inline: natives use them to read
// their parameters and push their result.
#pragma once

#include "Gs/gs.h"
#include "Gs/gscodes.h"
#include "Gs/gsasm.h"
#include "Gs/gsenv.h"

struct gsCallRecord;

// The caller's state, saved at a call.
struct gsCallFrame {
    int fn;     // caller's m_fn
    int addr;   // where the caller continues (the CALL's address + 1)
    int sb;     // caller's m_sb
    int sp;     // caller's m_sp without the call's arguments
    // The caller's record as the loop's inline call found it (its decoded
    // form current), and the environment's function epoch then; epoch 0,
    // which the environment never has, when the frame was saved elsewhere.
    // The loop's inline return goes on in that record without looking it
    // up while the epoch holds and the record's code keeps its version.
    gsFn    *rec;
    unsigned epoch;
};

struct gsVM {
    int            m_fn;      // running function, -1 when none
    int            m_addr;    // address in it, -1 while a native runs
    int            m_sp;      // values on the stack; the next free slot
    int            m_sb;      // first slot of the current frame (local 0)
    int            m_ss;      // stack capacity in values
    gsObj         *m_stack;
    int            m_cp;      // saved call frames (call depth)
    int            m_cmark;   // depth at which the running Run returns
    int            m_cs;      // call-frame capacity
    gsCallFrame   *m_calls;
    gsEnv         *m_env;     // not owned
    int            m_error;   // last error code, GS_OK when none
    int            m_errflags;
    gsErrHandlerFn m_errhandler;
    gsCallRecord  *m_callrecord;   // the calls compiles note (gs_recordcalls), owned; null: none
#ifdef GS_FUZZ_MAXSTEPS
    int            m_steps;   // instructions run since the outermost Run started
#endif

    gsVM();
    void Init(int n);
    void Done();
    int  Recover();
    int  Run();
    // The machine's own errors (instructions, natives): records the code,
    // which stops the run at its next fetch, and reports it with the line
    // and file of the running function.
    void Error(int code, int info1, int info2, const char *text);
    // Calls the error handler, if any, with one report; the recorded error
    // stays as it is. Error reports through it, and so do the parser and
    // the compiler, whose errors must not stop a run that compiles a text.
    void Report(int code, int info1, int info2, const char *text, int line, const char *file);
    // Runs function f with its n arguments already pushed (gs_runfn); leaves
    // the result (nul after an error) in place of the arguments. Entered
    // while something runs, it keeps the running address and an error that
    // the outer run has yet to stop on (unless it fails itself).
    int  RunFn(int f, int n);

    // --- Stack --------------------------------------------------------------------------
    // A full stack raises STACKOVERFLOW and releases the value; 0 then.
    int Push(const gsObj &value)
    {
        if (m_sp >= m_ss) {
            Error(STACKOVERFLOW, m_sp, m_ss, NULL);
            gsObj lost = value;
            gso_free(lost);
            return 0;
        }
        m_stack[m_sp++] = value;
        return 1;
    }

    gsObj Pop()
    {
        if (m_sp <= m_sb) {
            Error(STACKUNDERFLOW, 0, 0, NULL);
            return gso_nul();
        }
        return m_stack[--m_sp];
    }

    // 1 when n more values fit on the stack; else raises STACKOVERFLOW.
    int Reserve(int n)
    {
        if (n <= m_ss - m_sp) return 1;
        Error(STACKOVERFLOW, m_sp + n, m_ss, NULL);
        return 0;
    }

    // --- Parameters of the running native (or locals of the running frame) -------
    // Param gives the value itself (still owned by the machine), or nul after
    // raising UNKNOWNLOC. The typed reads raise nothing: a missing parameter
    // or one of another type gives 0, 0.0 or null.
    int ParamCount() const { return m_sp - m_sb; }

    gsObj Param(int i)
    {
        if (i < 0 || i >= m_sp - m_sb) {
            Error(UNKNOWNLOC, i, m_sp - m_sb, NULL);
            return gso_nul();
        }
        return m_stack[m_sb + i];
    }

    const gsObj *ParamSlot(int i) const
    {
        return (i >= 0 && i < m_sp - m_sb) ? &m_stack[m_sb + i] : NULL;
    }
    int ParamInt(int i) const
    {
        const gsObj *a = ParamSlot(i);
        return (a && a->type == GS_INT) ? a->i : 0;
    }
    float ParamFlt(int i) const
    {
        const gsObj *a = ParamSlot(i);
        return (a && a->type == GS_FLT) ? a->f : 0.0f;
    }
    char *ParamStr(int i) const
    {
        const gsObj *a = ParamSlot(i);
        return (a && a->type == GS_STR) ? gso_text(*a) : NULL;
    }
    // The target of a reference parameter; null also for a reference whose
    // slot no longer exists (detected with GS_CHECKED).
    gsObj *ParamRef(int i) const
    {
        const gsObj *a = ParamSlot(i);
        if (!a || a->type != GS_REF) return NULL;
        return gso_reflive(gso_target(*a)) ? gso_target(*a) : NULL;
    }

    // --- Calls ------------------------------------------------------------------------------
    // The call protocols: the CALL instruction (its handler and the loop's
    // inline path) and the host's entry (RunFn) all go through them.
    int  CallScript(int f, int n);
    int  EnterScript(gsFn *fn, int f, int n);
    int  CallNative(int f, int n);
    int  Return(int withvalue);
    void PopFrame();

private:
    int   Execute();
    int   Step(int addr, int sp);
    gsFn *CallTarget(int f, int params);
    int  SaveFrame(int n);
    void WriteFrame(int cp, int addr, int sp, gsFn *rec, unsigned epoch);
    void ReleaseFrame();
    void ReleaseOwned();
    const gsCallFrame &ResumeCaller();
    void LeaveFrame(int top, int withvalue);
};

// The locals of a frame of fn: its parameters at least.
inline int gsv_framesize(const gsFn *fn)
{
    return fn->m_locals > fn->m_params ? fn->m_locals : fn->m_params;
}

// The locals of a new frame after its arguments, [first, end), become nul
// (the arguments stay where they lie).
inline void gsv_nullocals(gsObj *first, gsObj *end)
{
    for (gsObj *a = first; a < end; a++) *a = gso_nul();
}

// Whether no value in [first, top) owns memory (a frame whose release
// frees nothing), scanned from the top.
inline bool gsv_plain(const gsObj *first, const gsObj *top)
{
    for (const gsObj *a = top; a > first;)
        if (gso_owns(*--a)) return false;
    return true;
}

// --- Call protocols ---------------------------------------------------------------------

// The function both call protocols enter, with their common checks: it
// exists and the frame holds its arguments. A failed check is asserted,
// then reported instead of run (null then).
inline gsFn *gsVM::CallTarget(int f, int params)
{
    gsFn *fn = m_env ? m_env->GetFn(f) : NULL;
    // The assertions on the refused paths only, in the order they were made.
    if (!fn) {
        ASSERT(m_sp-params>=m_sb);
        ASSERT(fn!=NULL);
        Error(UNKNOWNFUNC, f, 0, NULL);
        return NULL;
    }
    if (params < 0 || m_sp - params < m_sb) {
        ASSERT(m_sp-params>=m_sb);
        Error(STACKUNDERFLOW, 0, 0, NULL);
        return NULL;
    }
    return fn;
}

// Saves the caller, whose n arguments lie on top of the stack. A full
// call-frame array raises STACKOVERFLOW (0 then).
inline int gsVM::SaveFrame(int n)
{
    int cp = m_cp;
    if (cp >= m_cs) {
        Error(STACKOVERFLOW, cp, m_cs, NULL);
        return 0;
    }
    WriteFrame(cp, m_addr + 1, m_sp - n, NULL, 0);
    return 1;
}

// Saves the caller (m_fn, m_sb) at depth cp (below m_cs): it goes on at
// addr, its top sp; rec and epoch as gsCallFrame keeps them.
inline void gsVM::WriteFrame(int cp, int addr, int sp, gsFn *rec, unsigned epoch)
{
    // Read before the frame is written: its fields may alias the members.
    int fn = m_fn, sb = m_sb;
    gsCallFrame &frame = m_calls[cp];
    frame.fn = fn;
    frame.addr = addr;
    frame.sb = sb;
    frame.sp = sp;
    frame.rec = rec;
    frame.epoch = epoch;
    m_cp = cp + 1;
}

// Releases every value of the current frame, from local 0 to the top.
inline void gsVM::ReleaseFrame()
{
    // The top in a local; the member follows before each free, which may
    // ask whether a slot is still on the stack.
    gsObj *stack = m_stack;
    int sp = m_sp, sb = m_sb;
    while (sp > sb) {
        gsObj &a = stack[--sp];
        if (gso_owns(a)) {
            m_sp = sp;
            gso_free(a);
        }
    }
    m_sp = sp;
}

// ReleaseFrame for a return: a frame of plain values (the usual one) frees
// nothing, and the top goes straight to the frame's base.
inline void gsVM::ReleaseOwned()
{
    if (__builtin_expect(!gsv_plain(m_stack + m_sb, m_stack + m_sp), 0)) ReleaseFrame();
    else m_sp = m_sb;
}

inline void gsVM::PopFrame()
{
    ReleaseFrame();
    if (m_cp <= 0) return;
    int cp = m_cp - 1;
    const gsCallFrame frame = m_calls[cp];
    m_cp = cp;
    m_fn = frame.fn;
    m_addr = frame.addr;
    m_sb = frame.sb;
    m_sp = frame.sp;
}

// Enters script function f with n arguments on the stack: missing trailing
// arguments and the other locals become nul. Answers 0 or an error code.
inline int gsVM::CallScript(int f, int n)
{
    gsFn *fn = CallTarget(f, n);
    if (!fn) return m_error;
    return EnterScript(fn, f, n);
}

// CallScript after CallTarget's checks: fn is the record of f, and the frame
// holds the n arguments.
inline int gsVM::EnterScript(gsFn *fn, int f, int n)
{
    ASSERT((fn->m_flags & GSFN_EXPORTED)==0);
    int p = fn->m_params;
    if (n > p) {
        Error(BADARGCOUNT, p, n, NULL);
        return BADARGCOUNT;
    }
    int locals = gsv_framesize(fn);
    int sp = m_sp;
    if (locals - n > m_ss - sp) {
        Error(STACKOVERFLOW, sp + locals - n, m_ss, NULL);
        return STACKOVERFLOW;
    }
    if (!SaveFrame(n)) return STACKOVERFLOW;
    int sb = sp - n;
    gsv_nullocals(m_stack + sb + n, m_stack + sb + locals);
    m_sb = sb;
    m_sp = sb + locals;
    m_fn = f;
    m_addr = 0;
    return GS_OK;
}

// Leaves the current frame for the caller saved below it (m_cp > 0, and
// the depth is not m_cmark): the values under `top` are released (the
// member top following before each free, as Pop and ReleaseFrame leave
// it), then the result, the value at `top` with `withvalue`, else nul,
// moves once to the caller's top.
inline void gsVM::LeaveFrame(int top, int withvalue)
{
    gsObj *stack = m_stack;
    m_sp = top;
    ReleaseOwned();
    const gsCallFrame &frame = ResumeCaller();
    if (withvalue) stack[frame.sp] = stack[top];
    else stack[frame.sp] = gso_nul();
    m_addr = frame.addr;
    m_sp = frame.sp + 1;
}

// Takes the frame saved last (m_cp > 0): its function and frame base run
// again; the address and the top, which the frame also holds, are the
// caller's to set.
inline const gsCallFrame &gsVM::ResumeCaller()
{
    const gsCallFrame &frame = m_calls[--m_cp];
    int fn = frame.fn, sb = frame.sb;
    m_fn = fn;
    m_sb = sb;
    return frame;
}

// Calls native f with its n arguments on the stack and pushes its result
// (nul when it returned 0). Answers 0 or an error code.
inline int gsVM::CallNative(int f, int n)
{
    gsFn *fn = CallTarget(f, n);
    if (!fn) return m_error;
    ASSERT((fn->m_flags & GSFN_EXPORTED)!=0);
    gsNativeFn native = fn->m_native;
    if (!native) {
        Error(UNKNOWNFUNC, f, 0, fn->m_name);
        return UNKNOWNFUNC;
    }
    if (!SaveFrame(n)) return STACKOVERFLOW;
    int tcp = m_cp;
    m_sb = m_sp - n;
    m_fn = f;
    m_addr = -1;
    int ret = native(this);
    ASSERT(ret==0 || ret==1);
    ASSERT(m_cp==tcp);
    // A failed Push (full stack) leaves nothing to take: the error is already reported.
    if (m_error != STACKOVERFLOW) ASSERT(m_sp-m_sb>=ret);
    gsObj result = (ret == 1 && m_sp > m_sb) ? m_stack[--m_sp] : gso_nul();
    if (m_cp == m_cmark) {
        Push(result);
        return GS_OK;
    }
    PopFrame();
    // The caller's top lies below the released frame: the result fits.
    m_stack[m_sp++] = result;
    return GS_OK;
}

// Ends the running script function (RET): its result, the popped value
// with `withvalue`, else nul, takes the place of its frame in the caller's
// frame, which runs on from m_fn/m_addr. At the depth m_cmark the frame
// stays and the result is left on top for whoever started the run. Answers
// 1 when the depth is m_cmark (the run returns), else 0.
inline int gsVM::Return(int withvalue)
{
    int top = m_sp - (withvalue ? 1 : 0);   // the result's slot, or the top without one
    if (m_cp != m_cmark && m_cp > 0 && top >= m_sb) {
        LeaveFrame(top, withvalue);
        return m_cp == m_cmark;
    }
    gsObj result = withvalue ? Pop() : gso_nul();
    if (m_cp != m_cmark) PopFrame();
    Push(result);
    return m_cp == m_cmark;
}

// --- Call-stack reports on the script log -------------------------------------------

void gs_logcall(gsVM *vm);
void gs_logcallex(gsVM *vm);
