// Inputs that once broke the engine (found by the fuzz target): each must
// now end in a result code, on a fresh machine, like any other text.
#include <dirent.h>

#include <algorithm>
#include <string>
#include <vector>

#include "GsTestFixture.h"

#ifndef GS_REGRESS_DIR
#define GS_REGRESS_DIR "tests/fuzz/regressions"
#endif

static std::vector<std::string> RegressionFiles()
{
    std::vector<std::string> files;
    if (DIR *dir = opendir(GS_REGRESS_DIR)) {
        while (dirent *entry = readdir(dir))
            if (entry->d_name[0] != '.') files.push_back(std::string(GS_REGRESS_DIR) + "/" + entry->d_name);
        closedir(dir);
    }
    std::sort(files.begin(), files.end());
    return files;
}

// As the fuzz target: "#!" starts a program whose main is then run.
static void RunInput(gsVM *vm, std::string text)
{
    text.resize(strnlen(text.c_str(), text.size()));
    if (text.compare(0, 2, "#!") == 0) {
        std::string program = text.substr(2);
        program.append(2, '\0');
        if (gs_compilebuffer(vm, &program[0], (int)program.size(), "fuzz") == GS_OK) gs_dostring(vm, "main();");
    } else {
        gs_dostring(vm, text.c_str());
    }
}

TEST_F(GsFixture, FuzzRegressionsEndInAResult)
{
    std::vector<std::string> files = RegressionFiles();
    if (files.empty()) GTEST_SKIP() << "no regression inputs in " GS_REGRESS_DIR;
    for (const std::string &file : files) {
        SCOPED_TRACE(file);
        gsVM *fresh = gs_init(1024);
        RunInput(fresh, TestReadFile(file));
        EXPECT_EQ(0, fresh->m_cp);
        gs_done(fresh);
        for (const TestBox &box : TestBoxesShown()) EXPECT_NE("ASSERTION FAILED", box.caption);
        TestBoxReset();
    }
}
