// The fixture of the program-native tests: a script machine with the natives
// under test registered, snippets that hand values back through "Keep", the
// application and error log lines they wrote, and the memory tracker on, so
// that a native that loses a value's memory fails its test. Plus the file
// and folder helpers the tests share.
//
// Boxes (the script error's exit question) are answered "No" by the test
// main's box function.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>
#include <shlobj.h>
#include <cstring>
#include <string>
#include <utility>
#include <vector>
#include "Debug/Debug.h"
#include "Gs/gsinit.h"
#include "Gs/gs.h"
#include "AppTestFiles.h"
#include "TestSupport.h"

namespace {

// --- Files and folders ------------------------------------------------------------------------

inline std::string ShellFolder(int csidl)
{
    char path[MAX_PATH] = "";
    SHGetSpecialFolderPathA(NULL, path, csidl, FALSE);
    return path;
}

// Waits until the condition holds, at most limitms; whether it held.
template <typename Condition>
inline bool WaitUntil(Condition condition, DWORD limitms)
{
    for (DWORD start = GetTickCount(); !condition();) {
        if (GetTickCount() - start > limitms) return condition();
        Sleep(50);
    }
    return true;
}

// A text as a gs string literal.
inline std::string Quote(const std::string &text)
{
    std::string out = "\"";
    for (char c : text) {
        if (c == '\\' || c == '"') out += '\\';
        out += c;
    }
    return out + "\"";
}

// --- What scripts hand back ------------------------------------------------------------------

struct Kept {
    int type;
    int i;
    std::string text;
};
std::vector<Kept> s_kept;

inline int gsKeep(gsVM *vm)
{
    for (int i = 0; i < gs_argcount(vm); i++) {
        const gsObj *arg = gs_arg(vm, i);
        Kept kept = {arg->type, arg->type == GS_INT ? arg->i : 0, ""};
        if (arg->type == GS_STR && gso_text(*arg)) kept.text = gso_text(*arg);
        s_kept.push_back(kept);
    }
    return 0;
}

std::string s_applog, s_errlog, s_gslog;

inline void CaptureLog(int channel, const char *text)
{
    if (channel == LOGC_APP) s_applog += text;
    if (channel == LOGC_ERR) s_errlog += text;
    if (channel == LOGC_GS) s_gslog += text;
}

// --- The fixture -------------------------------------------------------------------------------

typedef std::vector<gsReg> NativeList;

class NativeScript : public testing::Test {
protected:
    gsVM *m_vm = nullptr;

    // The natives under test, in registration order.
    virtual NativeList Natives() = 0;

    void SetUp() override
    {
        g_debugon = 0;
        MemInit();
        g_debugon = 1;
        LogChannelOpen(LOGC_ERR, "LOGC_ERR", LOGF_ON | LOGF_HOOK, 0);
        LogChannelOpen(LOGC_GS, "LOGC_GS", LOGF_ON | LOGF_HOOK, 0);
        LogChannelOpen(LOGC_APP, "LOGC_APP", LOGF_ON | LOGF_HOOK, 0);
        g_loghook = CaptureLog;
        s_applog.clear();
        s_errlog.clear();
        s_gslog.clear();
        TestBoxReset();
        m_vm = gs_init(1024);
        NativeList natives = Natives();
        gs_regfns(m_vm, natives.data(), (int)natives.size());
        gs_regfn(m_vm, "Keep", gsKeep);
    }

    void TearDown() override
    {
        gs_done(m_vm);
        m_vm = nullptr;
        EXPECT_EQ(0, MemGetStats().blocks) << "memory left by the natives";
        MemDone();
        g_debugon = 0;
        g_loghook = nullptr;
        LogChannelClose(LOGC_APP);
        LogChannelClose(LOGC_GS);
        LogChannelClose(LOGC_ERR);
    }

    // Runs a snippet; what it handed to Keep. The snippet must run cleanly.
    std::vector<Kept> Do(const std::string &text)
    {
        s_kept.clear();
        EXPECT_EQ(0, gs_dostring(m_vm, text.c_str())) << text << "\n" << s_gslog;
        return s_kept;
    }

    // The int an expression gives.
    int Int(const std::string &expression)
    {
        std::vector<Kept> kept = Do("Keep(" + expression + ");");
        EXPECT_EQ(1u, kept.size()) << expression;
        if (kept.size() != 1) return -999;
        EXPECT_EQ(GS_INT, kept[0].type) << expression;
        return kept[0].i;
    }
};

} // namespace
