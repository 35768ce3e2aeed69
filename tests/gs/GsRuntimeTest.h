// Helpers of the gs runtime tests (values, environment, machine): the
// memory tracker on, the script log captured, hand-assembled functions.
#pragma once

#include <gtest/gtest.h>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>
#include "Debug/Debug.h"
#include "TestSupport.h"
#include "Gs/gsvm.h"

// --- Script log capture ----------------------------------------------------------------

inline std::string &GsLogText()
{
    static std::string text;
    return text;
}

inline void GsLogHook(int channel, const char *text)
{
    if (channel == LOGC_GS) GsLogText() += text;
}

// The printed form of a value (gso_logobj) as a string.
inline std::string GsPrinted(const gsObj &a)
{
    std::string saved = GsLogText();
    GsLogText().clear();
    gso_logobj(a);
    std::string printed = GsLogText();
    GsLogText() = saved;
    return printed;
}

// --- Fixture: tracker on, log captured, no leak at the end ---------------------------

class GsRuntimeTest : public testing::Test {
protected:
    void SetUp() override
    {
        TestBoxReset();
        MemInit();
        g_debugon = 1;
        m_saved = g_loghook;
        g_loghook = GsLogHook;
        LogChannelOpen(LOGC_GS, "LOGC_GS", LOGF_ON | LOGF_HOOK, 0xFF0040FFu);
        // Assertion boxes show the message buffer: keep channel 1 there.
        LogChannelOpen(LOGC_SYS, "LOGC_SYS", LOGF_ON | LOGF_MSGBUF, 0xFFFF0000u);
        GsLogText().clear();
        m_start = MemGetStats();
    }
    void TearDown() override
    {
        MemStats end = MemGetStats();
        EXPECT_EQ(m_start.current, end.current) << "tracked bytes leaked";
        EXPECT_EQ(m_start.blocks, end.blocks) << "tracked blocks leaked";
        EXPECT_EQ(0, Asserts()) << "unexpected assertion";
        LogChannelClose(LOGC_GS);
        LogChannelClose(LOGC_SYS);
        g_loghook = m_saved;
        MemDone();
        GuardFree();
        g_debugon = 0;
        TestBoxReset();
    }
    // Assertion boxes shown so far (the test answer is NO: go on).
    static int Asserts()
    {
        int n = 0;
        for (const TestBox &box : TestBoxesShown())
            if (box.caption == "ASSERTION FAILED") n++;
        return n;
    }
    static void ForgetAsserts() { TestBoxReset(); }
    std::string Log() const { return GsLogText(); }
    void ClearLog() { GsLogText().clear(); }

    MemStats m_start;
    LogHook m_saved = nullptr;
};

// --- Hand-assembled functions ------------------------------------------------------------

inline gsInstr I(int opcode, int operand = 0) { return gsInstr{opcode, operand}; }

inline int FloatBits(float f)
{
    int bits;
    memcpy(&bits, &f, sizeof bits);
    return bits;
}

template <class T>
T *GsCopyArray(const std::vector<T> &items)
{
    if (items.empty()) return nullptr;
    T *array = (T *)MALLOC(items.size() * sizeof(T));
    memcpy(array, items.data(), items.size() * sizeof(T));
    return array;
}

inline char *GsCopyText(const char *text)
{
    if (!text) return nullptr;
    char *copy = (char *)MALLOC(strlen(text) + 1);
    strcpy(copy, text);
    return copy;
}

struct GsFnShape {
    std::vector<gsInstr> code;
    int params = 0;
    int locals = 0;
    std::vector<const char *> strings;
    std::vector<int> lines;        // line-info entries (gs_lineentry)
    const char *file = nullptr;
};

// Defines (or replaces) a compiled function in the environment.
inline int GsDefine(gsEnv &env, const char *name, const GsFnShape &shape)
{
    int id = env.AddFn(name);
    gsFn *fn = env.m_fn[id];
    fn->m_flags = GSFN_CODE;
    fn->m_params = shape.params;
    fn->m_locals = shape.locals > shape.params ? shape.locals : shape.params;
    fn->m_codesize = (int)shape.code.size();
    fn->m_code = GsCopyArray(shape.code);
    fn->m_strsize = (int)shape.strings.size();
    if (!shape.strings.empty()) {
        fn->m_strtab = (char **)MALLOC(shape.strings.size() * sizeof(char *));
        for (size_t i = 0; i < shape.strings.size(); i++) fn->m_strtab[i] = GsCopyText(shape.strings[i]);
    }
    fn->m_linesize = (int)shape.lines.size();
    fn->m_lineinfo = GsCopyArray(shape.lines);
    fn->m_file = GsCopyText(shape.file);
    return id;
}

inline int GsDefineNative(gsEnv &env, const char *name, gsNativeFn native)
{
    int id = env.AddFn(name);
    env.m_fn[id]->m_flags = GSFN_EXPORTED;
    env.m_fn[id]->m_native = native;
    return id;
}

// --- Fixture with a machine: errors recorded as "NAME(info1,info2)" -----------------------

struct GsReport {
    int code, info1, info2;
    std::string text;
    int line;
    std::string file;
};

inline std::vector<GsReport> &GsReports()
{
    static std::vector<GsReport> reports;
    return reports;
}

inline void GsRecordError(gsVM *vm, gsErrInfo *info)
{
    GsReports().push_back({info->code, info->info1, info->info2, info->text ? info->text : "",
                           info->line, info->file ? info->file : ""});
}

// The recorded errors as "BADTYPE(1,3) OUTBOUND(4,4)".
inline std::string GsReportList()
{
    std::string list;
    for (const GsReport &r : GsReports()) {
        char one[96];
        snprintf(one, sizeof one, "%s%s(%i,%i)", list.empty() ? "" : " ", gs_nameerr(r.code), r.info1, r.info2);
        list += one;
    }
    return list;
}

class GsVmTest : public GsRuntimeTest {
protected:
    void SetUp() override
    {
        GsRuntimeTest::SetUp();
        GsReports().clear();
        m_env = NEW gsEnv;
        m_env->Init();
        m_vm = NEW gsVM;
        m_vm->Init(kStack);
        m_vm->m_env = m_env;
        m_vm->m_errhandler = GsRecordError;
    }
    void TearDown() override
    {
        m_vm->Done();
        DEL(m_vm);
        m_env->Done();
        DEL(m_env);
        GsRuntimeTest::TearDown();
    }
    // Runs function f with the given arguments (moved onto the stack) and
    // takes its result off the stack: the printed form of the result.
    std::string Call(int f, std::vector<gsObj> args, int *code = nullptr)
    {
        int before = m_vm->m_sp;
        for (const gsObj &a : args) m_vm->Push(a);
        int ret = m_vm->RunFn(f, (int)args.size());
        if (code) *code = ret;
        EXPECT_EQ(before + 1, m_vm->m_sp) << "one result in place of the arguments";
        EXPECT_EQ(0, m_vm->m_cp);
        gsObj result = m_vm->Pop();
        std::string printed = GsPrinted(result);
        gso_free(result);
        return printed;
    }
    // Defines "t" with the code and runs it without arguments.
    std::string RunCode(const std::vector<gsInstr> &code, int *ret = nullptr,
                        std::vector<const char *> strings = {}, int locals = 0)
    {
        GsFnShape shape;
        shape.code = code;
        shape.strings = strings;
        shape.locals = locals;
        return Call(GsDefine(*m_env, "t", shape), {}, ret);
    }

    static const int kStack = 64;
    gsEnv *m_env = nullptr;
    gsVM *m_vm = nullptr;
};
