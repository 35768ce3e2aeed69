// Helpers of the debugging-spine tests: a clean spine before and after each
// test, log files read without the carriage returns of Windows text mode.
#pragma once

#include <gtest/gtest.h>
#include <cinttypes>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <string>
#include "Debug/Debug.h"
#include "TestSupport.h"

// All outputs but the standard output (the tests read the file and g_logmsg).
static const unsigned DT_FLAGS = LOGF_ON | LOGF_FILE | LOGF_MSGBUF | LOGF_HOOK | LOGF_DEBUGGER;

inline std::string DtStrip(const std::string &text)
{
    std::string out;
    out.reserve(text.size());
    for (char c : text)
        if (c != '\r') out += c;
    return out;
}

inline std::string DtReadLog(const char *name) { return DtStrip(TestReadFile(name)); }

// Hexadecimal address text as the log writes it after "0x".
inline std::string DtHex(const void *p)
{
    char buf[32];
    snprintf(buf, sizeof buf, "%" PRIxPTR, reinterpret_cast<uintptr_t>(p));
    return buf;
}

inline std::string DtFormat(const char *format, ...)
{
    char buf[2048];
    va_list args;
    va_start(args, format);
    vsnprintf(buf, sizeof buf, format, args);
    va_end(args);
    return buf;
}

// Everything back to the state before a program entry ran.
inline void DtResetSpine()
{
    GuardRemoveFaults();
    g_debugon = 1;      // MemDone and GuardFree act only while debugging is on
    MemDone();
    GuardFree();
    g_debugon = 0;
    for (int i = 0; i < LOG_MAXCHANNELS; i++) LogChannelClose(i);
    DebugReport(0);
    g_logmsg[0] = '\0';
    g_debuglevel = 0;
    g_debugbreak = plat_debug_break;
    TestBoxReset();
}

// Fixture: a clean spine, the common log file named `logname` and deleted.
class DebugTest : public testing::Test {
protected:
    explicit DebugTest(const char *logname) : m_log(logname) {}
    void SetUp() override
    {
        DtResetSpine();
        LogSetFile(m_log);
        plat_delete_file(m_log);
    }
    void TearDown() override
    {
        DtResetSpine();
        LogSetFile("debug.log");
    }
    // Opens LOGC_SYS and LOGC_DBG (the ones the spine itself writes) on the file
    // and the message buffer.
    void OpenSys()
    {
        LogChannelOpen(LOGC_SYS, "LOGC_SYS", DT_FLAGS, 0xFFFF0000u);
        LogChannelOpen(LOGC_DBG, "LOGC_DBG", DT_FLAGS, 0xFFFF8000u);
    }
    std::string Log() const { return DtReadLog(m_log); }
    const char *m_log;
};
