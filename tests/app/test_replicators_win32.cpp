// The full class table of the programs: core and window classes, and the
// check the program entry makes of it.
#include <gtest/gtest.h>
#include <string>
#include "App/Replicators.h"
#include "Common/Class.h"
#include "Wui/WUIItemEdit.h"

namespace {

// Each name's index in this array must equal the class id it gets at registration. A class added
// to the program table must be inserted at the position of its id, or every later id check fails.
const char *const kClassesInOrder[] = {
    "cClass", "cRes", "cTexture", "cTextureS", "cShader", "cShaderG",
    "cWnd", "cWndDlg", "cResBitmap", "cResFont", "cWUIItem", "cWUIItemEdit",
};

std::string s_log;
// Keeps only the debug-channel text, so the comparison at the end sees exactly what
// CompileReplicators printed.
void CaptureLog(int channel, const char *text)
{
    if (channel == LOGC_DBG) s_log += text;
}

const int kClassCount = (int)(sizeof kClassesInOrder / sizeof kClassesInOrder[0]);

} // namespace

TEST(ClassTable, EveryClassHasItsIdInRegistrationOrder)
{
    // ASSERT rather than EXPECT: with a different count the loop below would index ids that do not
    // exist.
    ASSERT_EQ(kClassCount, cRepClass::Count());
    for (int id = 0; id < kClassCount; id++) {
        SCOPED_TRACE(kClassesInOrder[id]);
        EXPECT_EQ(id, cRepClass::GetClassId(kClassesInOrder[id]));
        cClass *object = CreateClass(id);
        ASSERT_NE(nullptr, object);
        EXPECT_EQ(id, object->GetRep()->m_id);
        DEL(object);
    }
    // The lookup is case-sensitive, so a name that differs from "cWndDlg" only in case gets -1.
    EXPECT_EQ(-1, cRepClass::GetClassId("cwnddlg"));
    EXPECT_EQ(nullptr, CreateClass(-1));
    // Valid ids run from 0 to kClassCount - 1 (0 to 11), so both -1 and 12 fall outside.
    EXPECT_EQ(nullptr, CreateClass(kClassCount));
}

TEST(ClassTable, EditItemIsAnItemButNoResource)
{
    cClass *edit = CreateClass("cWUIItemEdit");
    ASSERT_NE(nullptr, edit);
    EXPECT_EQ(1, edit->IsKindOf("cWUIItemEdit"));
    EXPECT_EQ(1, edit->IsKindOf("cWUIItem"));
    EXPECT_EQ(1, edit->IsKindOf("cClass"));
    EXPECT_EQ(0, edit->IsKindOf("cRes"));
    DEL(edit);
}

TEST(ClassTable, CompileReplicatorsReportsTheCount)
{
    LogChannelOpen(LOGC_DBG, "LOGC_DBG", LOGF_ON | LOGF_HOOK, 0);
    // The previous hook is restored before any check runs, so later tests never log into s_log.
    LogHook previous = g_loghook;
    g_loghook = CaptureLog;
    CompileReplicators();
    g_loghook = previous;
    LogChannelClose(LOGC_DBG);
    EXPECT_EQ("REPLICATORS OK: registered=" + std::to_string(kClassCount) + "\n", s_log);
}
