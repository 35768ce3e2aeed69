// Settings files through the Windows private-profile functions.
#include <gtest/gtest.h>
#include <cstdio>
#include <string>
#include <windows.h>
#include "Common/Util.h"

namespace {

// A real ini file in the temporary folder.
class IniFile : public ::testing::Test {
protected:
    // The file's full path, rebuilt in each SetUp.
    std::string path;

    void SetUp() override
    {
        char folder[MAX_PATH];
        GetTempPathA(sizeof folder, folder);
        path = std::string(folder) + "vex_test_ini.ini";
        // Binary mode with explicit "\r\n", so the file holds exactly these bytes.
        FILE *f = fopen(path.c_str(), "wb");
        ASSERT_NE(nullptr, f);
        fputs("[VIDEO]\r\n"
              "padded=  12abc\r\n"
              "letters=abc\r\n"
              "hex=0x1F\r\n"
              "octal=017\r\n"
              "negative=-5\r\n"
              "empty=\r\n"
              "[SOUND]\r\n"
              "name=Vexmoor sound\r\n",
              f);
        fclose(f);
    }
    // The file is deleted after each test, so values written by one test never reach another.
    void TearDown() override { DeleteFileA(path.c_str()); }
};

} // namespace

TEST_F(IniFile, GetIntConvertsLikePercentI)
{
    // Each case gives either 1 with the parsed value, or 0 with the value left at 77. Parsing
    // works like %i. Leading spaces are skipped and reading stops at the first non-digit ("
    // 12abc" gives 12). A "0x" prefix means hex ("0x1F" gives 31), and a leading 0 means octal
    // ("017" gives 15).
    struct { const char *key; int result; int value; } cases[] = {
        {"padded", 1, 12}, {"hex", 1, 31}, {"octal", 1, 15}, {"negative", 1, -5},
        {"letters", 0, 77}, {"empty", 0, 77}, {"missing", 0, 77},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.key);
        int value = 77;
        EXPECT_EQ(c.result, ini_getint(path.c_str(), "VIDEO", c.key, &value));
        EXPECT_EQ(c.value, value);
    }
}

TEST_F(IniFile, GetChrReportsWhetherTextWasRead)
{
    char text[64] = "unchanged";
    EXPECT_EQ(1, ini_getchr(path.c_str(), "SOUND", "name", text, sizeof text));
    EXPECT_STREQ("Vexmoor sound", text);
    // An empty value counts as not read, just like a missing key or a missing file.
    EXPECT_EQ(0, ini_getchr(path.c_str(), "VIDEO", "empty", text, sizeof text));
    EXPECT_EQ(0, ini_getchr(path.c_str(), "SOUND", "missing", text, sizeof text));
    EXPECT_EQ(0, ini_getchr((path + ".none").c_str(), "SOUND", "name", text, sizeof text));
}

TEST_F(IniFile, SetValuesAreReadBack)
{
    // The new keys are written into the existing sections, then read back with the same getters.
    ini_setint(path.c_str(), "VIDEO", "width", -640);
    ini_setstr(path.c_str(), "SOUND", "device", "primary");
    int value = 0;
    EXPECT_EQ(1, ini_getint(path.c_str(), "VIDEO", "width", &value));
    EXPECT_EQ(-640, value);
    char text[32];
    EXPECT_EQ(1, ini_getchr(path.c_str(), "SOUND", "device", text, sizeof text));
    EXPECT_STREQ("primary", text);
}
