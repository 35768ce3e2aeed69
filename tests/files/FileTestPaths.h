// Temporary file names for the file-layer tests.
#pragma once
#include <cstdio>
#include <gtest/gtest.h>
#include <string>

// A name in the temporary folder, unique to the running test.
inline std::string TempFileName(const char *suffix)
{
    const ::testing::TestInfo *info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = ::testing::TempDir() + "vex_" + info->test_suite_name() + "_" + info->name() + suffix;
    return name;
}

inline void WriteWholeFile(const std::string &name, const std::string &bytes)
{
    FILE *f = fopen(name.c_str(), "wb");
    if (!f) return;
    fwrite(bytes.data(), 1, bytes.size(), f);
    fclose(f);
}
