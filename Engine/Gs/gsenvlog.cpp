// gsEnv listings: instruction texts and the function and global dumps.
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include "Gs/gsenv.h"

#define GSENV_LINEWIDTH 67   // characters of the lines that frame a listing
#define GSENV_STRSHOWN  64   // characters of a string constant shown in a listing

void gs_logrule(char c)
{
    // One byte more than the width for the line end and one for the terminating NUL.
    char rule[GSENV_LINEWIDTH + 2];
    memset(rule, c, GSENV_LINEWIDTH);
    rule[GSENV_LINEWIDTH] = '\n';
    rule[GSENV_LINEWIDTH + 1] = 0;
    // The rule is passed as an argument to "%s", so a rule of '%' characters is printed as it is
    // rather than read as a format.
    gslog("%s", rule);
}

// --- Instruction text ------------------------------------------------------------------------

static char s_codetext[256];

// Writes after the text already in s_codetext, so that buffer must be terminated first, as
// GetCodeText does. vsnprintf cuts off whatever would pass the 256-byte end and keeps the buffer
// terminated.
static void AppendText(const char *format, ...)
{
    size_t used = strlen(s_codetext);
    va_list args;
    va_start(args, format);
    vsnprintf(s_codetext + used, sizeof s_codetext - used, format, args);
    va_end(args);
}

// Copies the operand's bits into a float rather than converting the int's value.
static float OperandFloat(int operand)
{
    float value;
    memcpy(&value, &operand, sizeof value);
    return value;
}

// The name of the function a CALL at addr calls, when the instruction
// before it pushes a constant function id.
static void AppendCallee(gsEnv *env, const gsFn *f, int addr)
{
    // Only a PUSHINT right before the CALL gives a known callee, and the id is that PUSHINT's
    // operand. For PUSHINT 3 then CALL, the name of function 3 is shown after CALL's own number.
    if (addr <= 0 || f->m_code[addr - 1].opcode != GSOP_PUSHINT) return;
    const gsFn *callee = env->GetFn(f->m_code[addr - 1].operand);
    AppendText("%s", callee && callee->m_name ? callee->m_name : "<invalid>");
}

static void AppendString(const gsFn *f, int k)
{
    // An index outside the table gives "<invalid>" and a null entry gives "NULL". Otherwise the
    // text is quoted and cut to GSENV_STRSHOWN characters.
    if (k < 0 || k >= f->m_strsize) AppendText("<invalid>");
    else if (!f->m_strtab[k]) AppendText("NULL");
    else AppendText("\"%.*s\"", GSENV_STRSHOWN, f->m_strtab[k]);
}

static void AppendGlobal(gsEnv *env, int g)
{
    const gsVar *var = env->GetVar(g);
    AppendText("%s", var && var->m_name ? var->m_name : "<invalid>");
}

const char *gsEnv::GetCodeText(int fn, int addr)
{
    GUARD_ENTER("gsEnv::GetCodeText")
    s_codetext[0] = 0;
    const gsFn *f = GetFn(fn);
    // A bad function or address still answers text, so a listing can always print the result.
    if (!f || !f->m_code || addr < 0 || addr >= f->m_codesize) {
        AppendText("<invalid>");
        return s_codetext;
    }
    const gsInstr &in = f->m_code[addr];
    const char *name = gs_nameop(in.opcode);
    if (!name) {
        AppendText("<unknown op>");
        return s_codetext;
    }
    // The name is padded to ten columns so the operands line up.
    AppendText("%-10s", name);
    switch (in.opcode) {
    // Only the bits under GSOP_CASTTYPE are shown.
    case GSOP_CAST: AppendText("%i    ", in.operand & GSOP_CASTTYPE); break;
    case GSOP_PUSHINT: case GSOP_PUSHTAB: case GSOP_PUSHLOC:
    case GSOP_JMP: case GSOP_JZ: case GSOP_JNZ: case GSOP_RET:
        AppendText("%i", in.operand);
        break;
    case GSOP_PUSHFLT: AppendText("%f", OperandFloat(in.operand)); break;
    case GSOP_PUSHSTR:
        AppendText("%i    ", in.operand);
        AppendString(f, in.operand);
        break;
    case GSOP_PUSHGLB:
        AppendText("%i    ", in.operand);
        AppendGlobal(this, in.operand);
        break;
    case GSOP_CALL:
        AppendText("%i    ", in.operand);
        AppendCallee(this, f, addr);
        break;
    default: break;
    }
    return s_codetext;
    GUARD_LEAVE
}

// --- Dumps -------------------------------------------------------------------------------------

int gsEnv::LogVar(int index)
{
    GUARD_ENTER("gsEnv::LogVar")
    const gsVar *var = GetVar(index);
    if (!var) return 0;
    // Each line shows the slot id, the value's type name and the variable's name, then the value
    // as gso_logobj prints it.
    gslog("%3i %s %s = ", index, gs_nametype(var->m_obj.type), var->m_name);
    gso_logobj(var->m_obj);
    gslog("\n");
    return 1;
    GUARD_LEAVE
}

int gsEnv::LogFn(int index)
{
    GUARD_ENTER("gsEnv::LogFn")
    const gsFn *f = GetFn(index);
    // Empty slots and host natives answer 0, so LogEnv draws no dotted rule for them.
    if (!f || (f->m_flags & GSFN_EXPORTED)) return 0;
    gslog("  func\t = %i\n", index);
    gslog("  name    = '%s'\n", f->m_name);
    gslog("  flags   = %i\n", f->m_flags);
    gslog("  params  = %i\n", f->m_params);
    gslog("  locals  = %i\n", f->m_locals);
    gslog("  strings = %i\n", f->m_strsize);
    if (f->m_strsize > 0) {
        gslog("  string  :\n");
        for (int i = 0; i < f->m_strsize; i++)
            gslog("  %4i \"%s\"\n", i, f->m_strtab[i] ? f->m_strtab[i] : "NULL");
    }
    gslog("  codes   = %i\n", f->m_codesize);
    if (f->m_codesize > 0 && f->m_code) {
        gslog("  code    :\n");
        for (int i = 0; i < f->m_codesize; i++)
            gslog("  %04i.%3iL  %s\n", i, GetLineInfo(index, i), GetCodeText(index, i));
    }
    gslog("\n");
    return 1;
    GUARD_LEAVE
}

void gsEnv::LogGlobals()
{
    GUARD_ENTER("gsEnv::LogGlobals")
    gs_logrule('=');
    // The count is of slots, deleted ones included, while LogVar prints only filled ones. Five
    // slots with two deleted show "5 variables" and three lines.
    gslog("LOGGLOBALS: %i variables\n", m_varcnt);
    for (int i = 0; i < m_varcnt; i++) LogVar(i);
    gs_logrule('=');
    gslog("\n");
    GUARD_LEAVE
}

void gsEnv::LogEnv()
{
    GUARD_ENTER("gsEnv::LogEnv")
    gs_logrule('=');
    gslog("LOGENV: %i functions\n", m_fncnt);
    for (int i = 0; i < m_fncnt; i++)
        if (LogFn(i)) gs_logrule('.');
    gs_logrule('=');
    gslog("\n");
    GUARD_LEAVE
}
