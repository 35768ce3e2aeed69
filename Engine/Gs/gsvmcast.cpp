// gs CAST: conversions between int, float and string.
//
// Formats come from the script source. Before one reaches the C library's
// formatted print or scan it is checked to hold exactly one conversion that
// fits the value (no '*', no 'n', no length modifiers, widths and
// precisions of at most CAST_DIGITSMAX digits); any other format is refused
// with BADARGTYPE, with the format as the report's text.
#include <cctype>
#include <cstdio>
#include <cstring>
#include "Gs/gsvmops.h"

#define CAST_TEXTMAX   128   // buffer of a printed result, its terminator included
#define CAST_DIGITSMAX 3     // digits of a width or a precision

// What a format may hold for one kind of conversion.
struct gsFormatRule {
    const char *flags;        // flag characters allowed before the width
    int         precision;    // whether ".digits" is allowed
    const char *conversions;  // conversion characters allowed
};

static const gsFormatRule PRINT_INT = { "-+ #0", 1, "diouxXc" };
static const gsFormatRule PRINT_FLT = { "-+ #0", 1, "fFeEgGaA" };
static const gsFormatRule SCAN_INT  = { "", 0, "diouxX" };
static const gsFormatRule SCAN_FLT  = { "", 0, "fFeEgGaA" };

static const char *SkipDigits(const char *p)
{
    for (int n = 0; n <= CAST_DIGITSMAX && isdigit((unsigned char)*p); n++) p++;
    return p;
}

static int IsOneOf(char c, const char *set)
{
    return c != 0 && strchr(set, c) != NULL;
}

// The conversion character of a usable format, 0 for an unusable one.
static char FormatConversion(const char *f, const gsFormatRule &rule)
{
    char found = 0;
    for (const char *p = f; *p; p++) {
        if (*p != '%') continue;
        p++;
        if (*p == '%') continue;
        while (IsOneOf(*p, rule.flags)) p++;
        const char *width = p;
        p = SkipDigits(p);
        if (p - width > CAST_DIGITSMAX) return 0;
        if (rule.precision && *p == '.') {
            const char *digits = ++p;
            p = SkipDigits(p);
            if (p - digits > CAST_DIGITSMAX) return 0;
        }
        if (found || !IsOneOf(*p, rule.conversions)) return 0;
        found = *p;
    }
    return found;
}

static gsObj BadFormat(gsVM &vm, const gsObj &v, int type, const char *f)
{
    vm.Error(BADARGTYPE, v.type, type, f);
    return gso_nul();
}

// --- To int and float ---------------------------------------------------------------------

// Truncated toward zero; out of range and NaN are pinned instead of undefined.
static int FloatToInt(float f)
{
    if (f != f) return 0;
    if (f >= 2147483648.0f) return 2147483647;
    if (f <= -2147483648.0f) return -2147483647 - 1;
    return (int)f;
}

static gsObj ScanInt(gsVM &vm, const gsObj &v, const char *f)
{
    const char *format = f ? f : "%i";
    char conversion = FormatConversion(format, SCAN_INT);
    if (!conversion) return BadFormat(vm, v, GS_INT, f);
    if (!v.o) return gso_int(0);
    if (IsOneOf(conversion, "ouxX")) {
        unsigned u = 0;
        sscanf(gso_text(v), format, &u);
        return gso_int((int)u);
    }
    int i = 0;
    sscanf(gso_text(v), format, &i);
    return gso_int(i);
}

static gsObj ScanFloat(gsVM &vm, const gsObj &v, const char *f)
{
    const char *format = f ? f : "%f";
    if (!FormatConversion(format, SCAN_FLT)) return BadFormat(vm, v, GS_FLT, f);
    float value = 0.0f;
    if (v.o) sscanf(gso_text(v), format, &value);
    return gso_flt(value);
}

static gsObj ToInt(gsVM &vm, const gsObj &v, const char *f)
{
    switch (v.type) {
    case GS_FLT: return gso_int(FloatToInt(v.f));
    case GS_STR: return ScanInt(vm, v, f);
    default: return gso_int(0);
    }
}

static gsObj ToFloat(gsVM &vm, const gsObj &v, const char *f)
{
    switch (v.type) {
    case GS_INT: return gso_flt((float)v.i);
    case GS_STR: return ScanFloat(vm, v, f);
    default: return gso_flt(0.0f);
    }
}

// --- To string --------------------------------------------------------------------------------

gsObj gsv_intstr(int v)
{
    char digits[12], text[16];
    int n = 0, len = 0;
    unsigned u = v < 0 ? 0u - (unsigned)v : (unsigned)v;
    do {
        digits[n++] = (char)('0' + u % 10);
        u /= 10;
    } while (u);
    if (v < 0) text[len++] = '-';
    while (n) text[len++] = digits[--n];
    text[len] = 0;
    return gso_strfrom(text);
}

static gsObj PrintInt(gsVM &vm, const gsObj &v, const char *f)
{
    if (!f) return gsv_intstr(v.i);
    const char *format = f;
    if (!FormatConversion(format, PRINT_INT)) return BadFormat(vm, v, GS_STR, f);
    char text[CAST_TEXTMAX] = "";
    if (snprintf(text, sizeof text, format, v.i) < 0) text[0] = 0;
    return gso_strfrom(text);
}

static gsObj PrintFloat(gsVM &vm, const gsObj &v, const char *f)
{
    const char *format = f ? f : "%f";
    if (!FormatConversion(format, PRINT_FLT)) return BadFormat(vm, v, GS_STR, f);
    char text[CAST_TEXTMAX] = "";
    if (snprintf(text, sizeof text, format, (double)v.f) < 0) text[0] = 0;
    return gso_strfrom(text);
}

static gsObj ToString(gsVM &vm, const gsObj &v, const char *f)
{
    switch (v.type) {
    case GS_INT: return PrintInt(vm, v, f);
    case GS_FLT: return PrintFloat(vm, v, f);
    default: return gso_str(NULL, 0);
    }
}

// --- The instruction -----------------------------------------------------------------------------

static gsObj Convert(gsVM &vm, const gsObj &v, int type, const char *f)
{
    if (v.type == GS_NUL) return gso_nul();
    if (v.type == type) return gso_copy(v);
    switch (type) {
    case GS_INT: return ToInt(vm, v, f);
    case GS_FLT: return ToFloat(vm, v, f);
    case GS_STR: return ToString(vm, v, f);
    default: return gso_nul();
    }
}

// CAST t: with GSOP_CASTFORMAT the format string lies above the value.
int gsop_cast(gsVM &vm, int operand)
{
    gsObj format = (operand & GSOP_CASTFORMAT) ? vm.Pop() : gso_nul();
    gsObj v = vm.Pop();
    const char *f = (format.type == GS_STR) ? gso_text(format) : NULL;
    vm.Push(Convert(vm, v, operand & GSOP_CASTTYPE, f));
    gso_free(v);
    gso_free(format);
    return GSFLOW_NEXT;
}
