// The console: what the programs would put in boxes and their log, the
// preview prints.
//
// Every box of the engine goes through g_debugmsgbox (Debug/DebugGuard.h):
// the assertion ("ASSERTION FAILED", raised while the error report is
// composed), the script machine's question after an error ("GS ERROR: do
// you want to exit ?", Gs/gscfg.cpp) and the entry's "EXCEPTION". A box
// would stop the preview's loop until someone answers it, so the preview
// answers them itself, as a developer who wants the run to go on would:
// No (the assertion is ignored, the script's run stops at its error). Their
// reports are already on the console: the error's lines (GS_ERROR with the
// file and the line, GS_DESC with the error's own text, the call chain) on
// the script's channel, the assertion's on the system's.
//
// The script's own boxes ("MessageBox") are part of its pages and are
// shown, but in --shots, which no one watches: there the box is printed
// and answered with its first button.
#include "Preview.h"
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include "Debug/Debug.h"
#include "Platform/PlatformBox.h"

// The machine's question after a script error (GSErrHandler).
#define PREVIEW_GSQUESTION "GS ERROR: do you want to exit ?"

static int s_scripted;   // --shots: the script's boxes are answered here too
static int s_errors;     // engine boxes answered

int PreviewErrors() { return s_errors; }

void PreviewSay(const char *format, ...)
{
    va_list args;
    va_start(args, format);
    fputs("vexpreview: ", stdout);
    vprintf(format, args);
    fputs("\n", stdout);
    va_end(args);
}

// The first button of a box of that type: what --shots answers.
static int FirstButton(unsigned type)
{
    switch (type & MB_TYPEMASK) {
    case MB_ABORTRETRYIGNORE: return IDABORT;
    case MB_YESNOCANCEL:
    case MB_YESNO:            return IDYES;
    case MB_RETRYCANCEL:      return IDRETRY;
    default:                  return IDOK;
    }
}

static int ConsoleBox(const char *text, const char *caption, unsigned type)
{
    int engine = DebugReporting() || (caption && strcmp(caption, PREVIEW_GSQUESTION) == 0);
    if (engine) {
        s_errors++;
        PreviewSay("\"%s\" answered No: the report is above", caption ? caption : "");
        return IDNO;
    }
    if (!s_scripted) return plat_message_box(text, caption, type);
    PreviewSay("message box \"%s\": %s", caption ? caption : "", text ? text : "");
    return FirstButton(type);
}

// The system's channels that carry errors, the script's channel (its
// errors and its own print lines) and nothing else, on standard output
// only: no log file is written.
void PreviewConsoleOpen(int scripted)
{
    setvbuf(stdout, NULL, _IONBF, 0);   // each line at once, for whoever reads it live
    for (int channel = 0; channel < LOG_MAXCHANNELS; channel++) LogChannelClose(channel);
    LogChannelOpen(LOGC_SYS, "LOGC_SYS", LOGF_ON | LOGF_STDOUT | LOGF_MSGBUF, 0);
    LogChannelOpen(LOGC_ERR, "LOGC_ERR", LOGF_ON | LOGF_STDOUT | LOGF_MSGBUF, 0);
    LogChannelOpen(LOGC_GS, "LOGC_GS", LOGF_ON | LOGF_STDOUT, 0);
    g_debugmsgbox = ConsoleBox;
    s_scripted = scripted;
}
