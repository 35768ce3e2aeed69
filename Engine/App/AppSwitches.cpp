// The switches of a program's command line and the log of a run that asks
// for them ("AppSwitch", "AppLogAll"; AppNatives.h).
#include "App/AppNatives.h"
#include <cstring>
#include "App/App.h"
#include "Debug/Debug.h"
#include "Gs/gs.h"

static int SwitchBlank(char c)
{
    return c == ' ' || c == '\t';
}

// The word at text, up to a blank, is the switch "/name" (either case),
// alone or with "=" after it: 1 alone, 2 with a value, else 0. A quote may
// open the word.
static int SwitchIs(const char *text, const char *name)
{
    GUARD_ENTER("SwitchIs")
    if (*text == '"') text++;
    size_t length = strlen(name);
    if (*text != '/' || _strnicmp(text + 1, name, length) != 0) return 0;
    char after = text[1 + length];
    if (after == '=') return 2;
    return (!after || SwitchBlank(after) || after == '"') ? 1 : 0;
    GUARD_LEAVE
}

// The value of "/name=value": the rest of the line, blanks and all, without
// blanks at its end or the quotes around it.
static int SwitchValue(gsVM *vm, const char *word, size_t namelength)
{
    GUARD_ENTER("SwitchValue")
    int quoted = *word == '"';
    const char *value = word + quoted + 2 + namelength;
    if (*value == '"') {
        value++;
        quoted = 1;
    }
    size_t length = strlen(value);
    while (length && SwitchBlank(value[length - 1])) length--;
    if (quoted && length && value[length - 1] == '"') length--;
    char *copy = (char *)MALLOC(length + 1);
    memcpy(copy, value, length);
    copy[length] = 0;
    int pushed = gs_pushstr(vm, copy);
    FREE(copy);
    return pushed;
    GUARD_LEAVE
}

int gsAppSwitch(gsVM *vm)
{
    GUARD_ENTER("gsAppSwitch")
    const char *name = gs_argstr(vm, 0);
    const char *line = cApp::m_cmdline;
    if (!name || !name[0] || !line) return gs_pushint(vm, 0);
    for (const char *word = line; *word;) {
        while (SwitchBlank(*word)) word++;
        int found = SwitchIs(word, name);
        if (found == 1) return gs_pushint(vm, 1);
        if (found == 2) return SwitchValue(vm, word, strlen(name));
        while (*word && !SwitchBlank(*word)) word++;
    }
    return gs_pushint(vm, 0);
    GUARD_LEAVE
}

int gsAppLogAll(gsVM *vm)
{
    GUARD_ENTER("gsAppLogAll")
    LogChannelsOpenAll();
    return 0;
    GUARD_LEAVE
}
