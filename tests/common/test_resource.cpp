// The named-resource registry and its containers.
#include <gtest/gtest.h>
#include <cstdio>
#include <cstring>
#include <string>
#include "Common/IResource.h"
#include "TestSupport.h"

namespace {

// A registry made ready with Init; the memory tracker runs during each test
// so that the test can see what Done leaves behind.
class ResourceRegistry : public ::testing::Test {
protected:
    // The registry under test; SetUp's Init and TearDown's Done bracket every test, so a test that
    // calls Done itself must call Init again before it ends.
    cIResource reg;

    // MemInit runs before Init, so whatever Init allocates is counted too; that is why
    // DoneDeletesEverythingItOwns can expect zero blocks once Done has run.
    void SetUp() override
    {
        MemInit();
        g_debugon = 1;
        reg.Init();
    }
    // Done comes before MemDone so the registry releases its objects while the tracker is still
    // counting; g_debugon is cleared last.
    void TearDown() override
    {
        reg.Done();
        MemDone();
        g_debugon = 0;
    }

    // Builds a resource through the class factory without registering it, so the caller owns it
    // until an Add succeeds; the cast relies on "cRes" creating a cRes.
    cRes *MakeRes(const char *name, int group = 0)
    {
        cRes *res = static_cast<cRes *>(CreateClass("cRes"));
        res->SetName(name);
        res->m_group = group;
        return res;
    }
    // Returns the slot index Add chose, or -1 when Add refuses the resource.
    int AddNamed(const char *name, int group = 0) { return reg.Add(MakeRes(name, group)); }
};

std::string s_syslog;
// Keeps only LOGC_SYS text, so the assertion test can search it for the "ASSERT: " lines.
void CaptureSysLog(int channel, const char *text)
{
    if (channel == LOGC_SYS) s_syslog += text;
}

// Builds names such as "r0" or "r299"; snprintf cuts anything past 31 characters.
std::string Numbered(const char *prefix, int n)
{
    char name[32];
    snprintf(name, sizeof name, "%s%d", prefix, n);
    return name;
}

} // namespace

// The array starts at 256 slots. The 257th Add finds no free slot, doubles the array to 512 and
// takes index 256. Every earlier entry keeps its index and can still be found by name after the
// growth.
TEST_F(ResourceRegistry, AddFillsSlotsInOrderThenDoublesTheArray)
{
    EXPECT_EQ(256, reg.Size());
    for (int i = 0; i < 256; i++) ASSERT_EQ(i, AddNamed(Numbered("r", i).c_str()));
    EXPECT_EQ(256, reg.Size());
    EXPECT_EQ(256, AddNamed("one more"));
    EXPECT_EQ(512, reg.Size());
    EXPECT_EQ(257, AddNamed("and another"));
    for (int i = 0; i < 256; i++) ASSERT_EQ(i, reg.Find(Numbered("r", i).c_str()));
}

// Del empties slot 5 and drops its name, so the next Add takes 5 instead of 10.
TEST_F(ResourceRegistry, DeletedSlotIsReusedFirst)
{
    for (int i = 0; i < 10; i++) AddNamed(Numbered("r", i).c_str());
    reg.Del(5);
    EXPECT_EQ(nullptr, reg.Get(5));
    EXPECT_EQ(-1, reg.Find("r5"));
    EXPECT_EQ(5, AddNamed("new"));
}

// After Del(2) and then Del(7), the hint is 7, so "a" lands at 7. The search for "b" goes on from
// there: 8 and 9 are taken, so it gets 10, and slot 2 stays empty.
TEST_F(ResourceRegistry, FreeSlotSearchStartsAtTheLastSlotTouched)
{
    for (int i = 0; i < 10; i++) AddNamed(Numbered("r", i).c_str());
    reg.Del(2);
    reg.Del(7);
    EXPECT_EQ(7, AddNamed("a"));    // the hint is the last deleted slot
    EXPECT_EQ(10, AddNamed("b"));   // then onwards from there, not from 0
}

// Names must match exactly; an empty name and a null name both give -1.
TEST_F(ResourceRegistry, FindIsCaseSensitive)
{
    int index = AddNamed("Splash");
    EXPECT_EQ(index, reg.Find("Splash"));
    EXPECT_EQ(-1, reg.Find("splash"));
    EXPECT_EQ(-1, reg.Find("SPLASH"));
    EXPECT_EQ(-1, reg.Find(""));
    EXPECT_EQ(-1, reg.Find(nullptr));
}

TEST_F(ResourceRegistry, NamesSharingABucketAreKeptApart)
{
    // Same characters, so the same bucket.
    int ab = AddNamed("ab");
    int ba = AddNamed("ba");
    // The bucket depends on the characters and not on their order, so "ab" and "ba" collide. Find
    // must compare full names inside a bucket, and deleting one of them must leave the other
    // findable.
    EXPECT_EQ(reg.m_hash.Bucket("ab"), reg.m_hash.Bucket("ba"));
    EXPECT_EQ(ab, reg.Find("ab"));
    EXPECT_EQ(ba, reg.Find("ba"));
    reg.Del(ba);
    EXPECT_EQ(ab, reg.Find("ab"));
    EXPECT_EQ(-1, reg.Find("ba"));
}

TEST_F(ResourceRegistry, NamesWithHighBytesHashIntoRange)
{
    const char name[] = "\xe9\xe9\xe9";
    int bucket = reg.m_hash.Bucket(name);
    // The expected value counts each byte as -23, giving -69. The C++ % operator keeps the sign,
    // so the remainder is -69, and adding 256 gives bucket 187.
    EXPECT_EQ((3 * -23) % 256 + 256, bucket);
    int index = AddNamed(name);
    EXPECT_EQ(index, reg.Find(name));
}

TEST_F(ResourceRegistry, DuplicateNameIsRefusedAndLeftToTheCaller)
{
    AddNamed("logo");
    cRes *duplicate = MakeRes("logo");
    // A name already in use is refused with -1; the object is not taken, so the test must delete
    // it.
    EXPECT_EQ(-1, reg.Add(duplicate));
    EXPECT_STREQ("logo", duplicate->GetName());   // still the caller's
    DEL(duplicate);
}

// With a reference count of 2, the first Unload returns 0 and keeps the entry. The second returns
// 1 and removes both the slot and the name. A third call on the empty slot returns 0.
TEST_F(ResourceRegistry, UnloadDeletesWhenTheLastReferenceGoes)
{
    cRes *res = MakeRes("shared");
    res->m_refcount = 2;
    int index = reg.Add(res);
    EXPECT_EQ(0, reg.Unload(index));
    EXPECT_EQ(res, reg.Get(index));
    EXPECT_EQ(1, reg.Unload(index));
    EXPECT_EQ(nullptr, reg.Get(index));
    EXPECT_EQ(-1, reg.Find("shared"));
    EXPECT_EQ(0, reg.Unload(index));
}

TEST_F(ResourceRegistry, DelGroupRemovesExactlyThatGroup)
{
    // Groups follow i % 4, so DelGroup(3) must clear exactly slots 3, 7 and 11; all the others
    // keep their index and name.
    for (int i = 0; i < 12; i++) AddNamed(Numbered("r", i).c_str(), i % 4);
    reg.DelGroup(3);
    for (int i = 0; i < 12; i++) {
        bool ingroup = i % 4 == 3;
        EXPECT_EQ(ingroup, reg.Get(i) == nullptr) << i;
        EXPECT_EQ(ingroup ? -1 : i, reg.Find(Numbered("r", i).c_str())) << i;
    }
}

TEST_F(ResourceRegistry, GetOutsideTheSlotsIsNull)
{
    AddNamed("first");
    EXPECT_EQ(nullptr, reg.Get(-1));
    EXPECT_EQ(nullptr, reg.Get(reg.Size()));
    // Slot 1 lies inside the array but is empty; -1 and Size() lie outside it; all three give
    // null.
    EXPECT_EQ(nullptr, reg.Get(1));
    EXPECT_NE(nullptr, reg.Get(0));
}

TEST_F(ResourceRegistry, NewGivesNumberedNamesAcrossRegistries)
{
    cIResource other;
    other.Init();
    cRes *a = reg.New("cRes");
    cRes *b = other.New("cTexture");
    ASSERT_NE(nullptr, a);
    ASSERT_NE(nullptr, b);
    int n = -1;
    // New names each object "_RES" followed by four digits. The counter is shared between
    // registries, so b gets a's number plus one.
    ASSERT_EQ(1, sscanf(a->GetName(), "_RES%4d", &n));
    // "_RES" plus four digits makes 8 characters.
    EXPECT_EQ(8u, strlen(a->GetName()));
    char expected[16];
    snprintf(expected, sizeof expected, "_RES%04i", n + 1);
    EXPECT_STREQ(expected, b->GetName());
    EXPECT_TRUE(b->IsKindOf("cTexture"));
    EXPECT_EQ(-1, reg.Find(a->GetName()));   // New does not add
    // b is the first entry of the fresh registry, so it gets index 0. a was never added, so the
    // test deletes it itself.
    EXPECT_EQ(0, other.Add(b));
    DEL(a);
    other.Done();
}

// New returns null both for an unknown class and for a class that is not a resource. The unchanged
// block count shows that the non-resource object was created and then deleted.
TEST_F(ResourceRegistry, NewRefusesUnknownClassesAndNonResources)
{
    int before = MemGetStats().blocks;
    EXPECT_EQ(nullptr, reg.New("cNoSuchClass"));
    EXPECT_EQ(nullptr, reg.New("cClass"));
    EXPECT_EQ(before, MemGetStats().blocks);   // the cClass object was deleted
}

TEST_F(ResourceRegistry, MissingNamesAreAssertionFailures)
{
    TestBoxReset();
    s_syslog.clear();
    // The channel is opened with the hook flag and CaptureSysLog is installed, so each assertion's
    // log line reaches s_syslog. The previous hook is put back before the channel closes.
    LogChannelOpen(LOGC_SYS, "LOGC_SYS", LOGF_ON | LOGF_HOOK, 0);
    LogHook previous = g_loghook;
    g_loghook = CaptureSysLog;

    EXPECT_EQ(nullptr, reg.New(""));
    EXPECT_EQ(-1, reg.Add(nullptr));
    cRes *unnamed = MakeRes(nullptr);
    EXPECT_EQ(-1, reg.Add(unnamed));
    DEL(unnamed);

    g_loghook = previous;
    LogChannelClose(LOGC_SYS);
    EXPECT_EQ(3u, TestBoxesShown().size());
    for (const char *expression : {"classname!=NULL && classname[0]!=0", "res!=NULL",
                                   "res->GetName()!=NULL && res->GetName()[0]!=0"})
        EXPECT_NE(std::string::npos, s_syslog.find(std::string("ASSERT: ") + expression + "\n")) << expression;
}

// The second Init shows two assertion boxes, yet the existing entry keeps both its index and its
// object.
TEST_F(ResourceRegistry, SecondInitIsAnAssertionFailureAndKeepsTheContents)
{
    TestBoxReset();
    int index = AddNamed("kept");
    reg.Init();
    EXPECT_EQ(2u, TestBoxesShown().size());
    EXPECT_EQ(index, reg.Find("kept"));
    EXPECT_NE(nullptr, reg.Get(index));
}

TEST_F(ResourceRegistry, DoneDeletesEverythingItOwns)
{
    // 300 entries force the array past 256, so Done must release the grown array as well as every
    // resource.
    for (int i = 0; i < 300; i++) AddNamed(Numbered("r", i).c_str());
    reg.Done();
    EXPECT_EQ(0, reg.Size());
    EXPECT_EQ(0, MemGetStats().blocks);
    reg.Init();   // TearDown's Done needs a ready registry
}
