// gs instructions of logic, arithmetic and comparison. Ints and floats are
// computed by the machine's one definition of each operator (gsvmint.h),
// which the loop uses too.
#include <cmath>
#include <cstring>
#include "Gs/gsvmint.h"
#include "Gs/gsvmops.h"

// Outcome of one operation on two values.
enum {
    ARITH_OK,         // result made
    ARITH_BADTYPES,   // the operator does not take these types
    ARITH_DIVZERO,    // division or remainder by zero
    ARITH_REPORTED    // refused, already reported
};

static int IntOp(int opcode, int a, int b, gsObj &r)
{
    int v;
    switch (gsv_intbinary(opcode, a, b, v)) {
    case GSV_INTOK: r = gso_int(v); return ARITH_OK;
    case GSV_INTDIVZERO: return ARITH_DIVZERO;
    default: return ARITH_BADTYPES;
    }
}

static int FltOp(int opcode, float a, float b, gsObj &r)
{
    switch (gsv_fltbinary(opcode, a, b, r)) {
    case GSV_INTOK: return ARITH_OK;
    case GSV_INTDIVZERO: return ARITH_DIVZERO;
    default: return ARITH_BADTYPES;
    }
}

gsObj gsv_join(const char *a, int lena, const char *b, int lenb)
{
    gsObj r = gso_strnew(lena + lenb + 1);
    char *text = gso_text(r);
    memcpy(text, a ? a : "", lena);
    memcpy(text + lena, b ? b : "", lenb);
    text[lena + lenb] = 0;
    return r;
}

// a's text followed by b's; a string without buffer counts as empty, two
// of them give a string without buffer.
static int Concat(gsVM &vm, const gsObj &a, const gsObj &b, gsObj &r)
{
    if (!a.o && !b.o) {
        r = gso_str(NULL, 0);
        return ARITH_OK;
    }
    int lena = gso_strlen(a), lenb = gso_strlen(b);
    if (!gsv_cksize(vm, lena + lenb + 1)) return ARITH_REPORTED;
    r = gsv_join(gso_text(a), lena, gso_text(b), lenb);
    return ARITH_OK;
}

static int StrOp(gsVM &vm, int opcode, const gsObj &a, const gsObj &b, gsObj &r)
{
    switch (opcode) {
    case GSOP_ADD:  return Concat(vm, a, b, r);
    case GSOP_CPE:  r = gso_int(gso_strcmp(a, b) == 0); return ARITH_OK;
    case GSOP_CPNE: r = gso_int(gso_strcmp(a, b) != 0); return ARITH_OK;
    default: return ARITH_BADTYPES;
    }
}

static int BinaryResult(gsVM &vm, int opcode, const gsObj &a, const gsObj &b, gsObj &r)
{
    if (a.type != b.type) return ARITH_BADTYPES;   // no mixing, not even int with float
    switch (a.type) {
    case GS_INT: return IntOp(opcode, a.i, b.i, r);
    case GS_FLT: return FltOp(opcode, a.f, b.f, r);
    case GS_STR: return StrOp(vm, opcode, a, b, r);
    default: return ARITH_BADTYPES;
    }
}

// (a b -- result): both operands are consumed; a refused pair gives nul.
static int Binary(gsVM &vm, int opcode)
{
    gsObj b = vm.Pop();
    gsObj a = vm.Pop();
    gsObj r = gso_nul();
    int status = BinaryResult(vm, opcode, a, b, r);
    if (status == ARITH_BADTYPES) vm.Error(BADARGTYPE, a.type, b.type, NULL);
    else if (status == ARITH_DIVZERO) vm.Error(DIVIDEBYZERO, 0, 0, NULL);
    gso_free(a);
    gso_free(b);
    vm.Push(r);
    return GSFLOW_NEXT;
}

static int UnaryResult(int opcode, const gsObj &a, gsObj &r)
{
    int v;
    if (a.type == GS_INT) {
        if (gsv_intunary(opcode, a.i, v) != GSV_INTOK) return 0;
        r = gso_int(v);
        return 1;
    }
    return a.type == GS_FLT && gsv_fltunary(opcode, a.f, r) == GSV_INTOK;
}

// (a -- result)
static int Unary(gsVM &vm, int opcode)
{
    gsObj a = vm.Pop();
    gsObj r = gso_nul();
    if (!UnaryResult(opcode, a, r)) vm.Error(BADARGTYPE, a.type, 0, NULL);
    gso_free(a);
    vm.Push(r);
    return GSFLOW_NEXT;
}

// OROR takes its operands with typed pops, unlike ANDAND.
int gsop_oror(gsVM &vm, int operand)
{
    int a = 0, b = 0;
    int okb = gsv_popint(vm, b);
    int oka = gsv_popint(vm, a);
    int v;
    if (oka && okb && gsv_intbinary(GSOP_OROR, a, b, v) == GSV_INTOK) {
        vm.Push(gso_int(v));
    } else {
        vm.Error(BADARGTYPE, oka ? GS_INT : GS_NUL, okb ? GS_INT : GS_NUL, NULL);
        vm.Push(gso_nul());
    }
    return GSFLOW_NEXT;
}

int gsop_not(gsVM &vm, int operand)    { return Unary(vm, GSOP_NOT); }
int gsop_sgn(gsVM &vm, int operand)    { return Unary(vm, GSOP_SGN); }
int gsop_inc(gsVM &vm, int operand)    { return Unary(vm, GSOP_INC); }
int gsop_dec(gsVM &vm, int operand)    { return Unary(vm, GSOP_DEC); }
int gsop_inv(gsVM &vm, int operand)    { return Unary(vm, GSOP_INV); }
int gsop_andand(gsVM &vm, int operand) { return Binary(vm, GSOP_ANDAND); }
int gsop_add(gsVM &vm, int operand)    { return Binary(vm, GSOP_ADD); }
int gsop_sub(gsVM &vm, int operand)    { return Binary(vm, GSOP_SUB); }
int gsop_mul(gsVM &vm, int operand)    { return Binary(vm, GSOP_MUL); }
int gsop_div(gsVM &vm, int operand)    { return Binary(vm, GSOP_DIV); }
int gsop_mod(gsVM &vm, int operand)    { return Binary(vm, GSOP_MOD); }
int gsop_and(gsVM &vm, int operand)    { return Binary(vm, GSOP_AND); }
int gsop_or(gsVM &vm, int operand)     { return Binary(vm, GSOP_OR); }
int gsop_xor(gsVM &vm, int operand)    { return Binary(vm, GSOP_XOR); }
int gsop_shr(gsVM &vm, int operand)    { return Binary(vm, GSOP_SHR); }
int gsop_shl(gsVM &vm, int operand)    { return Binary(vm, GSOP_SHL); }
int gsop_cpe(gsVM &vm, int operand)    { return Binary(vm, GSOP_CPE); }
int gsop_cpne(gsVM &vm, int operand)   { return Binary(vm, GSOP_CPNE); }
int gsop_cpl(gsVM &vm, int operand)    { return Binary(vm, GSOP_CPL); }
int gsop_cple(gsVM &vm, int operand)   { return Binary(vm, GSOP_CPLE); }
int gsop_cpg(gsVM &vm, int operand)    { return Binary(vm, GSOP_CPG); }
int gsop_cpge(gsVM &vm, int operand)   { return Binary(vm, GSOP_CPGE); }
