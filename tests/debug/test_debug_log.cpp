// Log channels, the message buffer, error reports and message boxes.
#include "DebugTestUtil.h"

#include <cstring>
#include <vector>
#include "Platform/PlatformBox.h"

namespace {

// Fixture for the log tests; it hands the base the file name that these tests compare with m_log
// and with g_logfile.
class LogTest : public DebugTest {
protected:
    LogTest() : DebugTest("t_debuglog.log") {}
};

// One recorded call to the log hook: the channel and a copy of the text, so tests can check the
// call after the hook is restored.
struct HookCall {
    int channel;
    std::string text;
};
// Shared by every test that installs RecordHook; each such test clears it first, so earlier calls
// never count.
std::vector<HookCall> g_hookcalls;
// Has the LogHook signature, so it can be assigned to g_loghook; it copies the text into a
// std::string, so the record does not depend on the caller's buffer.
void RecordHook(int channel, const char *text) { g_hookcalls.push_back({channel, text}); }

// The slot, name and color that LogChannelsOpen is expected to give one system channel when it
// opens it.
struct SystemChannel {
    int no;
    const char *name;
    unsigned color;
};
// Each row's no equals its index. ChannelConstantsNameTheirSlots checks that the row count equals
// LOGC_COUNT, so a channel added to the macro list without a row here fails that test.
const SystemChannel kSystemChannels[] = {
    {0, "LOGC_NUL", 0xFF707070u}, {1, "LOGC_SYS", 0xFFFF0000u}, {2, "LOGC_ERR", 0xFFFF0000u},
    {3, "LOGC_ENG", 0xFF0000FFu}, {4, "LOGC_DBG", 0xFFFF8000u}, {5, "LOGC_FIL", 0xFF005000u},
    {6, "LOGC_INP", 0xFF00A000u}, {7, "LOGC_RND", 0xFFFF4000u}, {8, "LOGC_SND", 0xFFFF4000u},
    {9, "LOGC_GS", 0xFF0040FFu},  {10, "LOGC_APP", 0xFF00A000u},
};

// A closed slot has an empty name, no flags and color 0xFFFFFFFF; this holds at program start and
// for every slot that LogChannelsOpen leaves unopened.
void ExpectClosed(const LogChannel &slot)
{
    EXPECT_STREQ(slot.m_name, "");
    EXPECT_EQ(slot.m_flags, 0u);
    EXPECT_EQ(slot.m_color, 0xFFFFFFFFu);
}

// Checks the live table by index; SCOPED_TRACE puts the index into any failure message.
void ExpectClosed(int channel)
{
    SCOPED_TRACE(channel);
    ExpectClosed(g_logchannel[channel]);
}

// The channel table and the log hook as the program finds them, taken while
// the static objects are constructed: before main, before any fixture or
// test could change them.
struct StartState {
    // Copied byte for byte, so later LogChannelsOpen calls in any test cannot change what
    // EverySlotStartsClosed sees.
    LogChannel channels[LOG_MAXCHANNELS];
    LogHook hook;
    StartState() : hook(g_loghook) { memcpy(channels, g_logchannel, sizeof channels); }
};
const StartState kAtStart;

}  // namespace

// Checks the startup snapshot rather than the live table, because earlier tests and fixtures may
// already have opened channels.
TEST_F(LogTest, EverySlotStartsClosed)
{
    for (int i = 0; i < LOG_MAXCHANNELS; i++) {
        SCOPED_TRACE(i);
        ExpectClosed(kAtStart.channels[i]);
    }
}

// The cases expect only the lowest bit of g_debuglevel to matter. Odd levels (1, 3, 0x11) open
// every system channel. Even levels (0, 2, 0x10) open only LOGC_SYS and LOGC_ERR.
TEST_F(LogTest, DebugLevelSelectsChannelSet)
{
    struct Case {
        int level;
        bool all;
    } cases[] = {{0, false}, {1, true}, {2, false}, {3, true}, {0x10, false}, {0x11, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.level);
        g_debuglevel = c.level;
        // Called again for each case without closing anything first, so it must also reset what
        // the previous case opened: level 1 followed by level 2 must leave LOGC_ENG closed.
        LogChannelsOpen();
        for (const SystemChannel &s : kSystemChannels) {
            bool open = c.all || s.no == LOGC_SYS || s.no == LOGC_ERR;
            if (open) {
                EXPECT_STREQ(g_logchannel[s.no].m_name, s.name);
                EXPECT_EQ(g_logchannel[s.no].m_flags, 0x3Fu);
                EXPECT_EQ(g_logchannel[s.no].m_color, s.color);
            } else {
                ExpectClosed(s.no);
            }
        }
        // Slots from LOGC_COUNT up to LOG_MAXCHANNELS stay closed at every level.
        for (int i = LOGC_COUNT; i < LOG_MAXCHANNELS; i++) ExpectClosed(i);
    }
}

TEST_F(LogTest, ChannelConstantsNameTheirSlots)
{
    g_debuglevel = 1;
    LogChannelsOpen();
    int slots = 0;
// #id turns the constant into the expected slot name. slots++ numbers the list entries, so the ids
// must run 0, 1, 2, … in list order.
#define EXPECT_CHANNEL(id, color)                  \
    EXPECT_STREQ(g_logchannel[id].m_name, #id);    \
    EXPECT_EQ(g_logchannel[id].m_color, color);    \
    EXPECT_EQ(id, slots++);
    LOG_SYSTEM_CHANNELS(EXPECT_CHANNEL)
#undef EXPECT_CHANNEL
    EXPECT_EQ(slots, LOGC_COUNT);
    EXPECT_EQ(LOGC_COUNT, (int)(sizeof kSystemChannels / sizeof kSystemChannels[0]));
}

// A log file left by an earlier run must be gone after LogChannelsOpen. Nothing is printed
// afterwards, so the file cannot have been written again.
TEST_F(LogTest, ChannelsOpenDeletesThePreviousLog)
{
    FILE *f = fopen(m_log, "w");
    ASSERT_NE(f, nullptr);
    fputs("old run\n", f);
    fclose(f);
    LogChannelsOpen();
    EXPECT_FALSE(TestFileExists(m_log));
}

// Channel numbers out of range (-1, 64, 1000) and closed slots write neither the file nor the
// message buffer. At the default level only 1 and 2 are open.
TEST_F(LogTest, PrintsOnlyToValidOpenChannels)
{
    LogChannelsOpen();   // default level: LOGC_SYS and LOGC_ERR
    struct Case {
        int channel;
        bool written;
    } cases[] = {{-1, false}, {64, false}, {1000, false}, {0, false}, {3, false},
                 {4, false},  {10, false}, {63, false},   {1, true},  {2, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.channel);
        plat_delete_file(m_log);
        // Ending and then starting a report empties g_logmsg, so each case sees only its own
        // print.
        DebugReport(0);
        DebugReport(1);
        LogPrint(c.channel, "line %d\n", c.channel);
        std::string expected = c.written ? DtFormat("line %d\n", c.channel) : "";
        EXPECT_EQ(Log(), expected);
        EXPECT_STREQ(g_logmsg, expected.c_str());
        // The file exists only when a line was actually written to it.
        EXPECT_EQ(TestFileExists(m_log), c.written);
    }
}

TEST_F(LogTest, ChannelWithoutOnFlagPrintsNothing)
{
    // LOGF_ON is left out: the file, buffer and hook flags are set, yet none of these outputs may
    // be reached.
    LogChannelOpen(5, "LOGC_FIL", LOGF_FILE | LOGF_MSGBUF | LOGF_HOOK, 0);
    g_hookcalls.clear();
    LogHook saved = g_loghook;
    g_loghook = RecordHook;
    LogPrint(5, "quiet\n");
    g_loghook = saved;
    EXPECT_FALSE(TestFileExists(m_log));
    EXPECT_STREQ(g_logmsg, "");
    EXPECT_TRUE(g_hookcalls.empty());
}

// Prints add no prefix and no newline, so consecutive prints join. Text passed through %s keeps
// its own % signs unformatted.
TEST_F(LogTest, TextIsWrittenAsIsAndAppended)
{
    LogChannelOpen(LOGC_SYS, "LOGC_SYS", DT_FLAGS, 0);
    LogPrint(LOGC_SYS, "first %s", "half");
    LogPrint(LOGC_SYS, " and %i\n", 2);
    LogPrint(LOGC_SYS, "%s", "no format %d here\n");
    EXPECT_EQ(Log(), "first half and 2\nno format %d here\n");
}

TEST_F(LogTest, PrintWhereFormat)
{
    LogChannelOpen(LOGC_SYS, "LOGC_SYS", DT_FLAGS, 0);
    LogPrintWhere(LOGC_SYS, "cApp::Run", 42, "Engine\\App\\App.cpp");
    // The where-record is "[function; line; file]", with no trailing newline.
    EXPECT_EQ(Log(), "[cApp::Run; 42; Engine\\App\\App.cpp]");
}

TEST_F(LogTest, HookGetsChannelAndText)
{
    LogChannelOpen(7, "LOGC_RND", LOGF_ON | LOGF_HOOK, 0);
    g_hookcalls.clear();
    LogHook saved = g_loghook;
    g_loghook = RecordHook;
    LogPrint(7, "value %d\n", 5);
    // Restored before ASSERT_EQ, because a failing ASSERT returns from the test and would leave
    // RecordHook installed for later tests.
    g_loghook = saved;
    ASSERT_EQ(g_hookcalls.size(), 1u);
    EXPECT_EQ(g_hookcalls[0].channel, 7);
    EXPECT_EQ(g_hookcalls[0].text, "value 5\n");
}

TEST_F(LogTest, DefaultHookDoesNothing)
{
    // LogPrint calls the default hook, so the hook must be non-null. The channel has only
    // LOGF_HOOK, so the hook is the only output that can be reached.
    ASSERT_NE(kAtStart.hook, nullptr);
    LogChannelOpen(7, "LOGC_RND", LOGF_ON | LOGF_HOOK, 0);
    LogHook saved = g_loghook;
    g_loghook = kAtStart.hook;
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    LogPrint(7, "only the hook sees %s\n", "this");
    const std::string out = testing::internal::GetCapturedStdout();
    const std::string err = testing::internal::GetCapturedStderr();
    g_loghook = saved;
    EXPECT_EQ(out, "");
    EXPECT_EQ(err, "");
    EXPECT_FALSE(TestFileExists(m_log));
    EXPECT_STREQ(g_logmsg, "");
}

TEST_F(LogTest, StdoutOutput)
{
    LogChannelOpen(LOGC_APP, "LOGC_APP", LOGF_ON | LOGF_STDOUT, 0);
    EXPECT_EQ(plat_has_stdout(), 1);
    testing::internal::CaptureStdout();
    LogPrint(LOGC_APP, "Main loop start.\n");
    // Flushed before the capture is read, so text still buffered in stdout is included.
    fflush(stdout);
    EXPECT_EQ(DtStrip(testing::internal::GetCapturedStdout()), "Main loop start.\n");
    EXPECT_FALSE(TestFileExists(m_log));
}

TEST_F(LogTest, OwnFileChannel)
{
    const char *own = "t_debuglog_own.log";
    plat_delete_file(own);
    // With LOGF_OWNFILE the channel name is used as its file name, and the common log stays
    // untouched. LogDeleteFile(12) then removes that own file.
    LogChannelOpen(12, own, LOGF_ON | LOGF_FILE | LOGF_OWNFILE, 0);
    LogPrint(12, "own %d\n", 12);
    EXPECT_EQ(DtReadLog(own), "own 12\n");
    EXPECT_FALSE(TestFileExists(m_log));
    LogDeleteFile(12);
    EXPECT_FALSE(TestFileExists(own));
}

// Out-of-range numbers delete the common log. Open channels without an own file (1 and 3) delete
// neither the common log nor a file named after the channel.
TEST_F(LogTest, DeleteFile)
{
    struct Case {
        int channel;
        bool deletes_common;
    } cases[] = {{-1, true}, {64, true}, {-100, true}, {3, false}, {1, false}};
    // A file named like channel 3 must survive: the channel has no own file.
    const char *chanfile = "LOGC_ENG";
    g_debuglevel = 1;
    LogChannelsOpen();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.channel);
        FILE *f = fopen(m_log, "w");
        ASSERT_NE(f, nullptr);
        fclose(f);
        f = fopen(chanfile, "w");
        ASSERT_NE(f, nullptr);
        fclose(f);
        LogDeleteFile(c.channel);
        EXPECT_EQ(TestFileExists(m_log), !c.deletes_common);
        EXPECT_TRUE(TestFileExists(chanfile));
    }
    // Removes the files that the last loop pass created again.
    plat_delete_file(chanfile);
    plat_delete_file(m_log);
}

TEST_F(LogTest, NamesAreTruncated)
{
    const char *longname = "a_channel_name_longer_than_thirty_one_chars";
    // Names longer than 31 characters are cut to 31; the color is stored as given.
    LogChannelOpen(20, longname, LOGF_ON, 0x12345678u);
    EXPECT_EQ(std::string(g_logchannel[20].m_name), std::string(longname, 31));
    EXPECT_EQ(g_logchannel[20].m_color, 0x12345678u);
    // Opens on slot 64 or -1 must be ignored without touching the table.
    LogChannelOpen(64, "outside", LOGF_ON, 0);   // ignored
    LogChannelOpen(-1, "outside", LOGF_ON, 0);

    // The log file name is cut to 31 characters like a channel name. Setting m_log afterwards
    // restores the name the other tests use.
    LogSetFile("a_log_file_name_longer_than_thirty_one.log");
    EXPECT_EQ(std::string(g_logfile), std::string("a_log_file_name_longer_than_thirty_one.log", 31));
    LogSetFile(m_log);
    EXPECT_STREQ(g_logfile, m_log);
}

// The buffer collects text whether or not a report runs. DebugReport(1) empties it only when a
// report starts while none is running, and DebugReport(0) keeps the text.
TEST_F(LogTest, ReportClearsTheMessageBufferOnce)
{
    LogChannelOpen(LOGC_SYS, "LOGC_SYS", DT_FLAGS, 0);
    LogPrint(LOGC_SYS, "before ");
    EXPECT_STREQ(g_logmsg, "before ");   // collected whether or not a report runs
    DebugReport(1);
    EXPECT_EQ(DebugReporting(), 1);
    EXPECT_STREQ(g_logmsg, "");
    LogPrint(LOGC_SYS, "first ");
    DebugReport(1);   // same report: keeps the text
    LogPrint(LOGC_SYS, "second");
    EXPECT_STREQ(g_logmsg, "first second");
    DebugReport(0);
    EXPECT_EQ(DebugReporting(), 0);
    EXPECT_STREQ(g_logmsg, "first second");
    DebugReport(1);   // a new report starts fresh
    EXPECT_STREQ(g_logmsg, "");
}

// 1000 'a' plus 100 'b' gives 1100 characters; the buffer keeps the first 1023, that is all 1000
// 'a' and 23 'b'. Once the buffer is full, "more" is dropped.
TEST_F(LogTest, MessageBufferHoldsAtMost1023Characters)
{
    LogChannelOpen(LOGC_SYS, "LOGC_SYS", DT_FLAGS, 0);
    g_hookcalls.clear();
    LogHook saved = g_loghook;
    g_loghook = RecordHook;
    DebugReport(1);
    std::string a(1000, 'a'), b(100, 'b'), big(3000, 'c');
    LogPrint(LOGC_SYS, "%s", a.c_str());
    LogPrint(LOGC_SYS, "%s", b.c_str());
    EXPECT_EQ(strlen(g_logmsg), 1023u);
    EXPECT_EQ(std::string(g_logmsg), a + std::string(23, 'b'));
    LogPrint(LOGC_SYS, "more");
    EXPECT_EQ(std::string(g_logmsg), a + std::string(23, 'b'));   // full: dropped

    DebugReport(0);
    DebugReport(1);
    LogPrint(LOGC_SYS, "%s", big.c_str());   // one print longer than the buffer
    g_loghook = saved;
    EXPECT_EQ(std::string(g_logmsg), std::string(1023, 'c'));
    // Four hook calls: a, b, "more" and big. The hook still receives "more" although the full
    // buffer dropped it.
    ASSERT_EQ(g_hookcalls.size(), 4u);
    EXPECT_EQ(g_hookcalls[3].text, std::string(1023, 'c'));   // buffered outputs are cut
    EXPECT_EQ(Log(), a + b + "more" + big);                    // the file gets everything
}

// DebugMessageBox shows the collected g_logmsg, while DebugMessageBoxText shows the text it is
// given. Both return the answer set by TestBoxAnswer, and both record the caption, text and type.
TEST_F(LogTest, MessageBoxesGoThroughTheReplaceableFunction)
{
    LogChannelOpen(LOGC_SYS, "LOGC_SYS", DT_FLAGS, 0);
    DebugReport(1);
    LogPrint(LOGC_SYS, "collected text\n");
    TestBoxAnswer(IDOK);
    EXPECT_EQ(DebugMessageBox("EXCEPTION", MB_ICONWARNING), IDOK);
    TestBoxAnswer(IDCANCEL);
    EXPECT_EQ(DebugMessageBoxText("CAPTION", "given text", MB_YESNOCANCEL), IDCANCEL);
    auto &shown = TestBoxesShown();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].caption, "EXCEPTION");
    EXPECT_EQ(shown[0].text, "collected text\n");
    EXPECT_EQ(shown[0].type, (unsigned)MB_ICONWARNING);
    EXPECT_EQ(shown[1].caption, "CAPTION");
    EXPECT_EQ(shown[1].text, "given text");
    EXPECT_EQ(shown[1].type, (unsigned)MB_YESNOCANCEL);
}
