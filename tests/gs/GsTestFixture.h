// A fresh machine per test with the script log captured, for the gs tests.
#pragma once
#include <gtest/gtest.h>
#include <regex>
#include <string>

#include "Debug/Debug.h"
#include "TestSupport.h"
#include "Gs/gsinit.h"
#include "Gs/gscodes.h"
#include "Gs/gsvm.h"

class GsFixture : public ::testing::Test {
protected:
    gsVM *vm = nullptr;

    static std::string &Log()
    {
        static std::string log;
        return log;
    }
    static void Capture(int channel, const char *text)
    {
        if (channel == LOGC_GS) Log() += text;
    }

    void SetUp() override
    {
        LogChannelOpen(LOGC_GS, "LOGC_GS", LOGF_ON | LOGF_HOOK, 0);
        g_loghook = Capture;
        Log().clear();
        TestBoxReset();
        vm = gs_init(1024);
    }
    void TearDown() override
    {
        gs_done(vm);
        LogChannelClose(LOGC_GS);
    }

    // The log so far, with the running counter of snippet functions
    // ("__fn17") written as "__fn".
    static std::string LogText()
    {
        return std::regex_replace(Log(), std::regex("__fn[0-9]+"), "__fn");
    }
};
