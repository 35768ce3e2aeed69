// The platform layer: the bottom of the engine.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include "Platform/Platform.h"
#include "Platform/PlatformBox.h"

#ifdef _WIN32
#include <direct.h>
#define getcwd _getcwd
static const char SEP = '\\';
#else
#include <sys/mman.h>
#include <unistd.h>
static const char SEP = '/';
#endif

namespace {

// Returns "" when the directory cannot be read. A trailing separator is dropped so that names can
// be joined with SEP.
std::string Cwd()
{
    char buf[4096];
    if (!getcwd(buf, sizeof buf)) return "";
    std::string cwd = buf;
    if (!cwd.empty() && cwd.back() == SEP) cwd.pop_back();
    return cwd;
}

std::string Full(const char *name)
{
    char out[4096];
    // plat_full_path gives the length written, or 0 on failure, and that length must match the
    // text's own length.
    int n = plat_full_path(name, out, sizeof out);
    if (n == 0) return "";
    EXPECT_EQ(n, (int)strlen(out));
    return out;
}

// Maps one 4096-byte page, either with no access or read-only, to probe against. Returns nullptr
// when the page cannot be mapped.
void *ProtectedPage(bool readable)
{
#ifdef _WIN32
    return VirtualAlloc(nullptr, 4096, MEM_COMMIT | MEM_RESERVE, readable ? PAGE_READONLY : PAGE_NOACCESS);
#else
    void *p = mmap(nullptr, 4096, readable ? PROT_READ : PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    return p == MAP_FAILED ? nullptr : p;
#endif
}

void ReleasePage(void *p)
{
#ifdef _WIN32
    VirtualFree(p, 0, MEM_RELEASE);
#else
    munmap(p, 4096);
#endif
}

// Two distinct handlers, so each install can be checked for which one it hands back.
void NoFault(const PlatFault &) {}
void OtherFault(const PlatFault &) {}

}  // namespace

TEST(Platform, FullPathOfRelativeNames)
{
    const std::string cwd = Cwd();
    ASSERT_FALSE(cwd.empty());
    struct Case {
        const char *name;
        std::string expected;
    } cases[] = {
        {"vexrun.log", cwd + SEP + "vexrun.log"},
        {"does_not_exist/sub/file.txt", cwd + SEP + "does_not_exist" + SEP + "sub" + SEP + "file.txt"},
        {"a/./b/../c", cwd + SEP + "a" + SEP + "c"},
        {"./x", cwd + SEP + "x"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Full(c.name), c.expected);
    }
}

TEST(Platform, FullPathFailures)
{
    char small[4];
    // A buffer too small for the result gives 0, and so do an empty or null name.
    EXPECT_EQ(plat_full_path("a_rather_long_name.txt", small, sizeof small), 0);
    char out[64];
    EXPECT_EQ(plat_full_path("", out, sizeof out), 0);
    EXPECT_EQ(plat_full_path(nullptr, out, sizeof out), 0);
}

#ifndef _WIN32
TEST(Platform, FullPathOfAbsoluteNamesPosix)
{
    // Doubled separators collapse, ".." at the root stays at the root, and a trailing separator is
    // kept.
    EXPECT_EQ(Full("/abs/p"), "/abs/p");
    EXPECT_EQ(Full("/abs//p/../q/."), "/abs/q");
    EXPECT_EQ(Full("/"), "/");
    EXPECT_EQ(Full("/.."), "/");
    EXPECT_EQ(Full("/dir/"), "/dir/");
}
#else
TEST(Platform, FullPathOfAbsoluteNamesWin32)
{
    EXPECT_EQ(Full("C:\\abs\\p"), "C:\\abs\\p");
    EXPECT_EQ(Full("C:\\abs\\p\\..\\q"), "C:\\abs\\q");
}
#endif

TEST(Platform, DeletesFiles)
{
    const char *name = "t_platform_delete.tmp";
    FILE *f = fopen(name, "w");
    ASSERT_NE(f, nullptr);
    fclose(f);
    // Deleting returns 1 the first time and 0 once the file is gone.
    EXPECT_EQ(plat_delete_file(name), 1);
    EXPECT_EQ(plat_delete_file(name), 0);
    f = fopen(name, "r");
    EXPECT_EQ(f, nullptr);
    if (f) fclose(f);
}

TEST(Platform, BlockSize)
{
    for (size_t size : {1u, 16u, 100u, 4000u}) {
        void *p = malloc(size);
        // The reported size is at least the size asked for, and null gives 0.
        EXPECT_GE(plat_block_size(p), size);
        free(p);
    }
    EXPECT_EQ(plat_block_size(nullptr), 0u);
}

TEST(Platform, AccessProbes)
{
    char *heap = static_cast<char *>(malloc(64));
    for (int i = 0; i < 64; i++) heap[i] = (char)i;
    EXPECT_EQ(plat_can_read(heap, 64), 1);
    EXPECT_EQ(plat_can_write(heap, 64), 1);
    // The write probe leaves the bytes unchanged.
    for (int i = 0; i < 64; i++) ASSERT_EQ(heap[i], (char)i);   // the write probe keeps the bytes
    free(heap);

    const char *literal = "text";
    // Five bytes covers "text" and its terminator.
    EXPECT_EQ(plat_can_read(literal, 5), 1);

    void *none = ProtectedPage(false);
    void *readonly = ProtectedPage(true);
    ASSERT_NE(none, nullptr);
    ASSERT_NE(readonly, nullptr);
    EXPECT_EQ(plat_can_read(none, 1), 0);
    EXPECT_EQ(plat_can_write(none, 1), 0);
    // The read-only page can be read across all 4096 bytes but not written.
    EXPECT_EQ(plat_can_read(readonly, 4096), 1);
    EXPECT_EQ(plat_can_write(readonly, 1), 0);
    ReleasePage(none);
    ReleasePage(readonly);

    EXPECT_EQ(plat_can_read(nullptr, 1), 0);
    EXPECT_EQ(plat_can_write(nullptr, 1), 0);
}

#ifndef _WIN32
// The probes answer for the runtime's heap without the kernel: a block in it
// and a large block of its own mapping are both accessible, but a range that
// runs from the heap past the break into a page nobody may touch is not.
TEST(Platform, AccessProbesAtTheHeapsEnd)
{
    for (size_t size : {24u, 4096u, 1u << 20}) {
        SCOPED_TRACE(size);
        char *block = static_cast<char *>(malloc(size));
        ASSERT_NE(block, nullptr);
        block[size - 1] = 'z';
        EXPECT_EQ(plat_can_read(block, size), 1);
        EXPECT_EQ(plat_can_write(block, size), 1);
        EXPECT_EQ(block[size - 1], 'z');
        free(block);
    }

    char *small = static_cast<char *>(malloc(16));   // the heap holds a block, so it is not empty
    const long pagesize = sysconf(_SC_PAGESIZE);
    char *brk = static_cast<char *>(sbrk(0));
    // Rounds the break up to the next page boundary. With a 4096-byte page and the break at
    // 0x1010, the result is 0x2000.
    char *after = reinterpret_cast<char *>((reinterpret_cast<uintptr_t>(brk) + pagesize - 1) & ~(uintptr_t)(pagesize - 1));
    // MAP_FIXED_NOREPLACE fails rather than replacing a mapping already at that address. If the
    // page cannot be placed exactly at after, the checks are skipped.
    void *hole = mmap(after, (size_t)pagesize, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED_NOREPLACE, -1, 0);
    if (hole == after) {
        // The range runs from the last byte below the break to the first byte of the hole,
        // covering after - brk + 2 bytes.
        EXPECT_EQ(plat_can_read(brk - 1, (size_t)(after - brk) + 2), 0);
        EXPECT_EQ(plat_can_write(brk - 1, (size_t)(after - brk) + 2), 0);
        EXPECT_EQ(plat_can_read(after, 1), 0);
    }
    // Unmaps the hole even when it landed somewhere other than after.
    if (hole != MAP_FAILED) munmap(hole, (size_t)pagesize);
    free(small);
}
#endif

TEST(Platform, TickAndSleep)
{
    unsigned start = plat_tick_count();
    plat_sleep(30);
    // The unsigned subtraction stays right across a wrap of the counter. The bounds are loose: at
    // least half the requested sleep, and under 5000.
    unsigned elapsed = plat_tick_count() - start;
    EXPECT_GE(elapsed, 15u);
    EXPECT_LT(elapsed, 5000u);
    plat_yield();
    plat_debugger_output("platform test\n");
}

TEST(Platform, ThreadIdsNameTheirThread)
{
    const unsigned mine = plat_thread_id();
    unsigned other = 0;
    // The thread is joined before other is read.
    std::thread([&] { other = plat_thread_id(); }).join();
    EXPECT_NE(mine, 0u);
    EXPECT_NE(other, 0u);
    EXPECT_NE(other, mine);
    EXPECT_EQ(plat_thread_id(), mine);
}

TEST(Platform, HasStdout)
{
    EXPECT_EQ(plat_has_stdout(), 1);
}

TEST(Platform, FaultInstallReturnsThePreviousHandler)
{
    // The first install returns nullptr because no handler was installed before it. The last two
    // leave the process with no handler.
    EXPECT_EQ(plat_fault_install(NoFault), nullptr);
    EXPECT_EQ(plat_fault_install(OtherFault), &NoFault);
    EXPECT_EQ(plat_fault_install(nullptr), &OtherFault);
    EXPECT_EQ(plat_fault_install(nullptr), nullptr);
}

#ifndef _WIN32
TEST(Platform, MessageBoxWithoutWindowsAnswersNo)
{
    testing::internal::CaptureStderr();
    // Without a window, the yes/no types answer IDNO, the OK type answers IDOK, and both caption
    // and text are written to stderr.
    EXPECT_EQ(plat_message_box("the text", "CAPTION", MB_ICONWARNING | MB_YESNOCANCEL), IDNO);
    EXPECT_EQ(plat_message_box("the text", "CAPTION", MB_ICONWARNING | MB_YESNO), IDNO);
    EXPECT_EQ(plat_message_box("the text", "CAPTION", MB_ICONWARNING | MB_OK), IDOK);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("CAPTION"), std::string::npos);
    EXPECT_NE(err.find("the text"), std::string::npos);
}
#endif
