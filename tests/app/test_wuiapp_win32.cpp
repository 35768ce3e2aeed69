// The application class shared by both programs: what the descriptor it is
// made with gives it, and the start command it builds from the command line.
#include <gtest/gtest.h>
#include <string>
#include "App/WUIApp.h"

namespace {

// Fills a WUIAPP_MAXSTART buffer and returns it as a string, so each test compares the whole
// command text.
std::string StartCommand(int startmode, const char *cmdline)
{
    char start[WUIAPP_MAXSTART];
    WUIAppStartCommand(startmode, cmdline, start);
    return start;
}

} // namespace

TEST(WUIAppStart, TheLauncherPassesThePageNamedOnTheCommandLine)
{
    // The page is matched by exact case anywhere in the line. "uninstall" gives 2, even inside
    // "3uninstall" and even with "config" present. "config" gives 1, even inside "-configure".
    // Anything else, including an empty or null line, gives 0.
    const struct {
        const char *cmdline;
        const char *start;
    } cases[] = {
        {"config", "main(1);"},
        {"uninstall", "main(2);"},
        {"uninstall config", "main(2);"},
        {"config uninstall", "main(2);"},
        {"Config", "main(0);"},
        {"UNINSTALL", "main(0);"},
        {"3uninstall", "main(2);"},
        {"1 -configure", "main(1);"},
        {"1", "main(0);"},
        {"", "main(0);"},
        {nullptr, "main(0);"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.cmdline ? c.cmdline : "null");
        EXPECT_EQ(c.start, StartCommand(WUIAPP_START_MODE, c.cmdline));
    }
}

TEST(WUIAppStart, TheSetupCallsMainWithoutArgumentsWhateverTheCommandLine)
{
    // In plain mode the command line is ignored, even when it is null.
    const char *const cmdlines[] = {"config", "uninstall config", "1", "", nullptr};
    for (const char *cmdline : cmdlines) {
        SCOPED_TRACE(cmdline ? cmdline : "null");
        EXPECT_EQ("main();", StartCommand(WUIAPP_START_PLAIN, cmdline));
    }
}

TEST(WUIApp, TakesItsNameFromTheDescriptorAndAlwaysRunsTheIdleStep)
{
    // The fields are the name, the start mode, no natives and a native count of 0.
    const cWUIAppProgram program = { "WUIAppUnit", WUIAPP_START_MODE, NULL, 0 };
    cWUIApp *app = new cWUIApp(program);
    // Building the app sets cApp::m_app, and deleting it clears it again.
    EXPECT_EQ(app, cApp::m_app);
    EXPECT_STREQ("WUIAppUnit", cApp::m_appname);
    EXPECT_STREQ("v0.41b", cApp::m_appversion);
    EXPECT_EQ(1, cApp::m_runalways);
    EXPECT_EQ(1, app->MainLoop());
    delete app;
    EXPECT_EQ(nullptr, cApp::m_app);
}
