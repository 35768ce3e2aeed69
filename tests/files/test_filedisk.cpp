// cFileDisk: plain and transformed disk files.
#include <gtest/gtest.h>
#include <cstdio>
#include <cstring>
#include <string>
#ifndef _WIN32
#include <csignal>
#include <sys/resource.h>
#endif
#include "Files/FileDisk.h"
#include "FileTestPaths.h"
#include "TestSupport.h"

namespace {

class DiskFile : public ::testing::Test {
protected:
    std::string name;
    cFileDisk file;

    void SetUp() override { name = TempFileName(".bin"); }
    void TearDown() override
    {
        file.Close();
        remove(name.c_str());
    }
};

} // namespace

TEST_F(DiskFile, TransformedWriteStoresOtherBytesAndReadsBack)
{
    char data[] = "Vexmoor settings";
    const std::string original = data;
    ASSERT_EQ(0, file.Open(name.c_str(), FILE_TRANSFORM | FILE_WRITE));
    EXPECT_EQ((i64)original.size(), file.Write(data, original.size()));
    EXPECT_EQ(original, data);                 // the caller's buffer is unchanged
    EXPECT_EQ(0, file.Close());

    std::string stored = TestReadFile(name);
    ASSERT_EQ(original.size(), stored.size());
    EXPECT_NE(original, stored);
    EXPECT_EQ((char)(original[0] ^ FILE_TRANSFORMKEY), stored[0]);

    char back[64] = {};
    ASSERT_EQ(0, file.Open(name.c_str(), FILE_TRANSFORM | FILE_READ));
    EXPECT_EQ((i64)original.size(), file.Read(back, sizeof back));
    EXPECT_EQ(original, back);
}

TEST_F(DiskFile, TransformedWriteAcceptsReadOnlyData)
{
    static const char text[] = "a constant text";
    ASSERT_EQ(0, file.Open(name.c_str(), FILE_TRANSFORM | FILE_WRITE));
    EXPECT_EQ((i64)strlen(text), file.Write(text, strlen(text)));
}

TEST_F(DiskFile, SizeOnlyFromPositionZero)
{
    WriteWholeFile(name, "0123456789");
    ASSERT_EQ(0, file.Open(name.c_str(), FILE_READ));
    EXPECT_EQ(10, file.Size());
    EXPECT_EQ(0, file.Tell());                 // Size went back to the start
    char buffer[4];
    EXPECT_EQ(4, file.Read(buffer, sizeof buffer));
    EXPECT_EQ(-1, file.Size());
    EXPECT_EQ(4, file.Tell());
}

TEST_F(DiskFile, SeekTellAndEof)
{
    WriteWholeFile(name, "0123456789");
    ASSERT_EQ(0, file.Open(name.c_str(), FILE_READ));
    EXPECT_EQ(0, file.Seek(-3, FILE_SEEK_END));
    EXPECT_EQ(7, file.Tell());
    char buffer[8];
    EXPECT_EQ(0, file.Eof());
    EXPECT_EQ(3, file.Read(buffer, sizeof buffer));
    EXPECT_NE(0, file.Eof());
    EXPECT_EQ(0, file.Seek(2, FILE_SEEK_SET));
    EXPECT_EQ(1, file.Read(buffer, 1));
    EXPECT_EQ('2', buffer[0]);
}

TEST_F(DiskFile, OpenModesChooseTheAccess)
{
    WriteWholeFile(name, "abcdef");
    ASSERT_EQ(0, file.Open(name.c_str(), FILE_READWRITE));   // keeps the content
    EXPECT_EQ(0, file.Seek(0, FILE_SEEK_END));
    EXPECT_EQ(2, file.Write("gh", 2));
    ASSERT_EQ(0, file.Open(name.c_str(), FILE_READ));        // reopening closes first
    EXPECT_EQ(8, file.Size());
    ASSERT_EQ(0, file.Open(name.c_str(), FILE_CREATERW));    // truncates
    EXPECT_EQ(0, file.Size());
    EXPECT_EQ(3, file.Write("xyz", 3));
    EXPECT_EQ(0, file.Seek(0, FILE_SEEK_SET));
    char buffer[8] = {};
    EXPECT_EQ(3, file.Read(buffer, sizeof buffer));
    EXPECT_STREQ("xyz", buffer);
}

TEST_F(DiskFile, ClosedFileRefusesEverything)
{
    char buffer[4];
    EXPECT_EQ(-1, file.Close());
    EXPECT_EQ(0, file.Read(buffer, sizeof buffer));
    EXPECT_EQ(0, file.Write(buffer, sizeof buffer));
    EXPECT_EQ(-1, file.Seek(0, FILE_SEEK_SET));
    EXPECT_EQ(-1, file.Tell());
    EXPECT_EQ(-1, file.Size());
    EXPECT_EQ(-1, file.Eof());
}

TEST_F(DiskFile, OpenFailures)
{
    EXPECT_EQ(-1, file.Open(nullptr, FILE_READ));
    EXPECT_EQ(-1, file.Open((name + ".missing").c_str(), FILE_READ));
    EXPECT_EQ(0, file.m_open);
}

TEST(BaseFile, BaseOperationsFail)
{
    cFile file;
    char buffer[4];
    EXPECT_EQ(-1, file.Open("x", FILE_READ));
    EXPECT_EQ(-1, file.Close());
    EXPECT_EQ(0, file.Read(buffer, 4));
    EXPECT_EQ(0, file.Write(buffer, 4));
    EXPECT_EQ(-1, file.Seek(0, FILE_SEEK_SET));
    EXPECT_EQ(-1, file.Tell());
    EXPECT_EQ(-1, file.Size());
    EXPECT_EQ(-1, file.Eof());   // kept position 0 is at the kept size 0
    file.m_size = 5;
    EXPECT_EQ(0, file.Eof());
}

#ifndef _WIN32
// A disk that takes only the first `limit` bytes of any file, while the
// object lives: the process's file size limit, with its signal ignored so
// that a write beyond it fails instead of ending the process.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t limit)
    {
        getrlimit(RLIMIT_FSIZE, &m_saved);
        m_handler = signal(SIGXFSZ, SIG_IGN);
        rlimit cut = m_saved;
        cut.rlim_cur = limit;
        setrlimit(RLIMIT_FSIZE, &cut);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_saved);
        signal(SIGXFSZ, m_handler);
    }

private:
    rlimit m_saved;
    void (*m_handler)(int);
};

// A transformed write longer than the copy it is transformed in, which the
// disk cuts short in the middle: the count is what reached the disk.
TEST_F(DiskFile, TransformedWriteCutShortReportsTheBytesWritten)
{
    const std::string data(3 * 4096 + 100, 'v');
    ASSERT_EQ(0, file.Open(name.c_str(), FILE_TRANSFORM | FILE_WRITE));
    setvbuf((FILE *)file.m_handle, nullptr, _IONBF, 0);   // each write reaches the disk at once
    i64 written = 0;
    {
        FileSizeLimit limit(6000);
        written = file.Write(data.data(), (i64)data.size());
    }
    EXPECT_EQ(6000, written);
    EXPECT_EQ(0, file.Close());
    EXPECT_EQ(std::string(6000, (char)('v' ^ FILE_TRANSFORMKEY)), TestReadFile(name));
}

// A close whose buffered bytes cannot be written fails, and the file is
// closed anyway. /dev/full refuses every write with "no space left".
TEST(DiskFileOnAFullDevice, CloseThatCannotFlushFails)
{
    cFileDisk file;
    ASSERT_EQ(0, file.Open("/dev/full", FILE_WRITE));
    EXPECT_EQ(5, file.Write("bytes", 5));   // buffered, not yet written
    EXPECT_EQ(-1, file.Close());
    EXPECT_EQ(0, file.m_open);
    EXPECT_EQ(nullptr, file.m_handle);
    EXPECT_EQ(-1, file.Close());
}
#endif
