// Feeds arbitrary text to gs_dostring, each input on a fresh machine.
// An input starting with "#!" is compiled as a program first (the rest of
// the text), and then "main();" is run, so that functions get fuzzed too.
//
// Error questions are answered No, so every error ends the snippet with its
// code; the script log is closed. Anything the sanitizers or the guard see
// is a finding.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "Debug/Debug.h"
#include "Gs/gsinit.h"
#include "Platform/PlatformBox.h"

// Script errors are answered No; an assertion reached from script text is
// a finding.
static int fuzz_answerbox(const char *text, const char *caption, unsigned type)
{
    if (strcmp(caption, "GS ERROR: do you want to exit ?") != 0) {
        fprintf(stderr, "box \"%s\": %s\n", caption, text);
        abort();
    }
    return IDNO;
}

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    for (int channel = 0; channel < LOG_MAXCHANNELS; channel++) LogChannelClose(channel);
    g_debugmsgbox = fuzz_answerbox;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // The text ends at its first NUL byte; two NUL bytes end the buffer, as
    // the compile functions need.
    size = strnlen((const char *)data, size);
    char *text = (char *)malloc(size + 2);
    memcpy(text, data, size);
    text[size] = 0;
    text[size + 1] = 0;
    gsVM *vm = gs_init(1024);
    if (size >= 2 && text[0] == '#' && text[1] == '!') {
        if (gs_compilebuffer(vm, text + 2, (int)size, "fuzz") == 0)
            gs_dostring(vm, "main();");
    } else {
        gs_dostring(vm, text);
    }
    gs_done(vm);
    free(text);
    return 0;
}
