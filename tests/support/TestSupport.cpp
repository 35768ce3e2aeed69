/*
 * Message boxes go to TestBoxFn once TestBoxInstall has set g_debugmsgbox, and each box takes one
 * answer queued by TestBoxAnswer, first queued first used. TestBoxReset clears both the queue and
 * the record. Files are read and checked in binary mode through plat_fopen.
 */
#include "TestSupport.h"
#include <cstdio>
#include <deque>
#include "Debug/DebugGuard.h"
#include "Platform/Platform.h"
#include "Platform/PlatformBox.h"

static std::deque<int> s_answers;
static std::vector<TestBox> s_shown;

static int TestBoxFn(const char *text, const char *caption, unsigned type)
{
    // A null caption or text is recorded as empty, because a std::string cannot be built from a
    // null pointer.
    s_shown.push_back({caption ? caption : "", text ? text : "", type});
    if (s_answers.empty()) return IDNO;
    int answer = s_answers.front();
    s_answers.pop_front();
    return answer;
}

void TestBoxInstall() { g_debugmsgbox = TestBoxFn; }
void TestBoxAnswer(int answer) { s_answers.push_back(answer); }
std::vector<TestBox> &TestBoxesShown() { return s_shown; }
void TestBoxReset() { s_answers.clear(); s_shown.clear(); }

std::string TestReadFile(const std::string &name)
{
    std::string text;
    FILE *f = plat_fopen(name.c_str(), "rb");
    if (!f) return text;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, f)) > 0) text.append(buf, n);
    fclose(f);
    return text;
}

bool TestFileExists(const std::string &name)
{
    FILE *f = plat_fopen(name.c_str(), "rb");
    if (f) fclose(f);
    return f != nullptr;
}
