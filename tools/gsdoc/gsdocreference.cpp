// The reference of the script interface, docs/script-interface.md: each
// native with its arguments, how many it takes and its result, family by
// family; each integer constant with its value, group by group; and the
// words of the language as the lexer knows them.
#include <cstring>

#include "Gs/gs.h"
#include "gsdocinterface.h"
#include "gsdocwrite.h"

// A table cell: '|' would end it.
static std::string gsdoc_cell(const char *text)
{
    std::string out;
    for (const char *p = text; *p; p++) out += *p == '|' ? std::string("\\|") : std::string(1, *p);
    return out.empty() ? "-" : out;
}

static std::string gsdoc_count(const gsdocNative &native)
{
    char text[64];
    if (native.maxargs == GS_ARGSANY) snprintf(text, sizeof text, "%d or more", native.minargs);
    else if (native.minargs == native.maxargs) snprintf(text, sizeof text, "%d", native.minargs);
    else snprintf(text, sizeof text, "%d to %d", native.minargs, native.maxargs);
    return text;
}

static void gsdoc_family(FILE *out, const gsdocFamily &family)
{
    fprintf(out, "### %s\n\n%s\n\n", family.title, family.about);
    fprintf(out, "| function | arguments | count | result |\n|---|---|---|---|\n");
    for (int i = 0; i < family.count; i++) {
        const gsdocNative &native = family.natives[i];
        fprintf(out, "| `%s` | %s | %s | %s |\n", native.name, gsdoc_cell(native.arguments).c_str(),
                gsdoc_count(native).c_str(), gsdoc_cell(native.result).c_str());
    }
    fprintf(out, "\n");
}

static void gsdoc_group(FILE *out, const gsdocGroup &group)
{
    fprintf(out, "### %s\n\n%s\n\n", group.title, group.about);
    fprintf(out, "| name | value | hex |\n|---|---|---|\n");
    for (int i = 0; i < group.count; i++) {
        const gsdocConstant &constant = group.constants[i];
        fprintf(out, "| `%s` | %d | 0x%x |\n", constant.name, constant.value, (unsigned)constant.value);
    }
    fprintf(out, "\n");
}

static std::string gsdoc_wordlist(const std::vector<gsdocWord> &words)
{
    std::string out;
    for (const gsdocWord &word : words) out += (out.empty() ? "`" : ", `") + word.text + "`";
    return out;
}

static void gsdoc_language(FILE *out, const gsdocLexer &lexer)
{
    fprintf(out, "## The words of the language\n\n");
    fprintf(out, "As the lexer reads them (Engine/Gs/gslexer.l).\n\n");
    fprintf(out, "- keywords: %s\n", gsdoc_wordlist(lexer.keywords).c_str());
    fprintf(out, "- directives: %s\n", gsdoc_wordlist(lexer.directives).c_str());
    std::string ops;
    for (const std::string &op : lexer.operators) ops += (ops.empty() ? "`" : ", `") + op + "`";
    for (char c : lexer.singles) ops += std::string(", `") + c + "`";
    fprintf(out, "- operators and punctuation: %s\n\n", ops.c_str());
}

void gsdoc_reference(FILE *out, const gsdocLexer &lexer)
{
    fprintf(out, "# The script interface\n\n");
    fprintf(out, "What a page script can call and name: the natives the programs register and the integer\n"
                 "constants they give it. Made by tools/gsdoc from the lists the programs register, so it\n"
                 "says what they do; do not edit. After a change of a list, refresh it (with the editor\n"
                 "files in tools/editor) by\n\n"
                 "    cmake --build --preset native --target gsdoc_refresh\n\n"
                 "A count is how many arguments the native reads; `gsrun -c --natives PROGRAM FILE` warns\n"
                 "about a call with another number and refuses a call of a function that neither the\n"
                 "script defines nor its program gives. In the arguments, `[type, default]` means the\n"
                 "default is read, without a type error, for an argument of another type, and `[name]` an\n"
                 "argument that may be left out; a result `-` is none (the call's value is nul).\n\n");
    int count = 0;
    fprintf(out, "## Natives\n\n");
    const gsdocFamily *families = gsdoc_families(&count);
    for (int f = 0; families && f < count; f++) gsdoc_family(out, families[f]);
    fprintf(out, "## Constants\n\n");
    fprintf(out, "Globals the toolkit registers before the script is compiled, for both programs. Every\n"
                 "script also has the global `GSL_DEFAULT` (0), which marks the standard library.\n\n");
    const gsdocGroup *groups = gsdoc_groups(&count);
    for (int g = 0; g < count; g++) gsdoc_group(out, groups[g]);
    gsdoc_language(out, lexer);
}
