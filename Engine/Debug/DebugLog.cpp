// Log channels, the message buffer, error reports and message boxes.
#include "Debug/DebugGuard.h"

#include <cstdio>
#include <cstring>

// Every slot starts closed: empty name, no flags, colour 0xFFFFFFFF. Written
// out so that the table is constant-initialised, before any static
// constructor of the program could print.
#define LOGC_EMPTY  {"", 0u, 0xFFFFFFFFu}
#define LOGC_EMPTY4 LOGC_EMPTY, LOGC_EMPTY, LOGC_EMPTY, LOGC_EMPTY
#define LOGC_EMPTY16 LOGC_EMPTY4, LOGC_EMPTY4, LOGC_EMPTY4, LOGC_EMPTY4
LogChannel g_logchannel[LOG_MAXCHANNELS] = {LOGC_EMPTY16, LOGC_EMPTY16, LOGC_EMPTY16, LOGC_EMPTY16};
static_assert(LOG_MAXCHANNELS == 64, "the initialiser above must fill every slot");

static void LogHookNone(int, const char *) {}

char    g_logfile[32] = "debug.log";
char    g_logmsg[1024];
LogHook g_loghook = LogHookNone;
int     g_debuglevel = 0;
int     g_debugon = 0;

DebugMessageBoxFn g_debugmsgbox = plat_message_box;

static char s_logbuf[1024];   // shared by the debugger, hook and message-buffer outputs
static int  s_report = 0;     // an error report is being composed

// Names and colours of the channels the system defines, indexed by channel.
#define LOG_CHANNEL_ROW(id, color) {#id, color},
static const struct {
    const char *name;
    unsigned    color;
} s_syschannels[LOGC_COUNT] = {LOG_SYSTEM_CHANNELS(LOG_CHANNEL_ROW)};
#undef LOG_CHANNEL_ROW
static const unsigned LOGF_SYSTEM = LOGF_ON | LOGF_FILE | LOGF_STDOUT | LOGF_DEBUGGER | LOGF_HOOK | LOGF_MSGBUF;

static int LogValid(int channel) { return channel >= 0 && channel < LOG_MAXCHANNELS; }

// Copies at most size-1 characters and always terminates.
static void CopyTruncated(char *dst, size_t size, const char *src)
{
    size_t n = src ? strlen(src) : 0;
    if (n > size - 1) n = size - 1;
    if (n) memcpy(dst, src, n);
    dst[n] = '\0';
}

void LogSetFile(const char *name)
{
    CopyTruncated(g_logfile, sizeof g_logfile, name);
}

void LogChannelOpen(int channel, const char *name, unsigned flags, unsigned color)
{
    if (!LogValid(channel)) return;
    LogChannel &c = g_logchannel[channel];
    CopyTruncated(c.m_name, sizeof c.m_name, name);
    c.m_flags = flags;
    c.m_color = color;
}

void LogChannelClose(int channel)
{
    if (!LogValid(channel)) return;
    LogChannel &c = g_logchannel[channel];
    c.m_name[0] = '\0';
    c.m_flags = 0;
    c.m_color = 0xFFFFFFFFu;
}

void LogChannelsOpenAll()
{
    GUARD_ENTER("LogChannelsOpenAll")
    for (int i = 0; i < LOGC_COUNT; i++) LogChannelOpen(i, s_syschannels[i].name, LOGF_SYSTEM, s_syschannels[i].color);
    GUARD_LEAVE
}

void LogChannelsOpen()
{
    GUARD_ENTER("LogChannelsOpen")
    LogDeleteFile(-1);
    for (int i = 0; i < LOGC_COUNT; i++) LogChannelClose(i);
    if (g_debuglevel & 1) {
        LogChannelsOpenAll();
    } else {
        LogChannelOpen(LOGC_ERR, s_syschannels[LOGC_ERR].name, LOGF_SYSTEM, s_syschannels[LOGC_ERR].color);
        LogChannelOpen(LOGC_SYS, s_syschannels[LOGC_SYS].name, LOGF_SYSTEM, s_syschannels[LOGC_SYS].color);
    }
    GUARD_LEAVE
}

void LogDeleteFile(int channel)
{
    if (!LogValid(channel)) {
        plat_delete_file(g_logfile);
        return;
    }
    const LogChannel &c = g_logchannel[channel];
    if (c.m_flags & LOGF_OWNFILE) plat_delete_file(c.m_name);
}

// A log file that cannot be opened (its folder read-only, its path longer
// than the system takes) loses its lines: that is said once, where a
// developer can still see it, the debugger's output.
static void LogFileRefused(const char *name)
{
    static int told;
    if (told) return;
    told = 1;
    char line[PLAT_PATHSIZE + 64];
    snprintf(line, sizeof line, "log file %s cannot be written; its lines are lost\n", name ? name : "(none)");
    plat_debugger_output(line);
}

static void LogFormat(const char *format, va_list args)
{
    va_list copy;
    va_copy(copy, args);
    vsnprintf(s_logbuf, sizeof s_logbuf, format, copy);
    va_end(copy);
    s_logbuf[sizeof s_logbuf - 1] = '\0';
}

void LogPrintV(int channel, const char *format, va_list args)
{
    if (!LogValid(channel)) return;
    const LogChannel &c = g_logchannel[channel];
    const unsigned flags = c.m_flags;
    if (!(flags & LOGF_ON)) return;

    if (flags & LOGF_FILE) {
#ifdef _WIN32
        FILE *f = plat_fopen((flags & LOGF_OWNFILE) ? c.m_name : g_logfile, "at");
#else
        FILE *f = plat_fopen((flags & LOGF_OWNFILE) ? c.m_name : g_logfile, "a");
#endif
        if (f) {
            va_list copy;
            va_copy(copy, args);
            vfprintf(f, format, copy);
            va_end(copy);
            fclose(f);
        } else {
            LogFileRefused((flags & LOGF_OWNFILE) ? c.m_name : g_logfile);
        }
    }
    if ((flags & LOGF_STDOUT) && plat_has_stdout()) {
        va_list copy;
        va_copy(copy, args);
        vprintf(format, copy);
        va_end(copy);
        plat_yield();
    }
    if (flags & LOGF_DEBUGGER) {
        LogFormat(format, args);
        plat_debugger_output(s_logbuf);
    }
    if (flags & LOGF_HOOK) {
        LogFormat(format, args);
        g_loghook(channel, s_logbuf);
    }
    if (flags & LOGF_MSGBUF) {
        LogFormat(format, args);
        size_t used = strnlen(g_logmsg, sizeof g_logmsg - 1);
        size_t room = sizeof g_logmsg - 1 - used;
        size_t n = strlen(s_logbuf);
        if (n > room) n = room;
        memcpy(g_logmsg + used, s_logbuf, n);
        g_logmsg[used + n] = '\0';
    }
}

void LogPrint(int channel, const char *format, ...)
{
    va_list args;
    va_start(args, format);
    LogPrintV(channel, format, args);
    va_end(args);
}

void LogPrintWhere(int channel, const char *function, int line, const char *file)
{
    LogPrint(channel, "[%s; %i; %s]", function, line, file);
}

// --- Error reports and message boxes ----------------------------------------------

void DebugReport(int on)
{
    if (on && !s_report) g_logmsg[0] = '\0';
    s_report = on;
}

int DebugReporting() { return s_report; }

int DebugMessageBox(const char *caption, unsigned type)
{
    return g_debugmsgbox(g_logmsg, caption, type);
}

int DebugMessageBoxText(const char *caption, const char *text, unsigned type)
{
    return g_debugmsgbox(text, caption, type);
}
