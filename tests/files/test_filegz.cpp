// cFileGZ: reading and writing gzip files.
#include <gtest/gtest.h>
#include <string>
#include <zlib.h>
#include "Files/FileGZ.h"
#include "FileTestPaths.h"
#include "TestSupport.h"

namespace {

// The text is 50 bytes with no NUL inside, so its size is both the uncompressed length the tests
// expect and a plain string compare after Read.
const std::string kText = "line one\nline two\nthe end of the compressed text\n";

class GzFile : public ::testing::Test {
protected:
    std::string name;
    cFileGZ file;

    void SetUp() override { name = TempFileName(".gz"); }
    void TearDown() override
    {
        file.Close();
        remove(name.c_str());
    }

    // Written with zlib directly, independent of the class under test.
    void WriteGzip(const std::string &text)
    {
        gzFile out = gzopen(name.c_str(), "wb");
        // A failed ASSERT here returns only from this helper, so the calling test goes on with a
        // missing or partial file.
        ASSERT_NE(nullptr, out);
        ASSERT_EQ((int)text.size(), gzwrite(out, text.data(), (unsigned)text.size()));
        ASSERT_EQ(Z_OK, gzclose(out));
    }
};

} // namespace

TEST_F(GzFile, ReadsTheUncompressedText)
{
    WriteGzip(kText);
    ASSERT_EQ(0, file.Open(name.c_str(), FILE_READ));
    EXPECT_EQ((i64)kText.size(), file.Size());
    char buffer[256] = {};
    // One byte less than the buffer keeps a final zero, so the read bytes compare as a C string.
    EXPECT_EQ((i64)kText.size(), file.Read(buffer, sizeof buffer - 1));
    EXPECT_EQ(kText, buffer);
    EXPECT_NE(0, file.Eof());
    EXPECT_EQ(0, file.Close());
}

TEST_F(GzFile, SeekAndTellCountUncompressedBytes)
{
    WriteGzip(kText);
    ASSERT_EQ(0, file.Open(name.c_str(), FILE_READ));
    // Offset 9 skips "line one\n" (8 letters plus the newline), so the next four bytes are "line"
    // of the second line.
    EXPECT_EQ(0, file.Seek(9, FILE_SEEK_SET));
    EXPECT_EQ(9, file.Tell());
    char buffer[8] = {};
    EXPECT_EQ(4, file.Read(buffer, 4));
    EXPECT_STREQ("line", buffer);
    EXPECT_EQ(-1, file.Size());                 // only from position 0
}

TEST_F(GzFile, WrittenFileIsAGzipStream)
{
    ASSERT_EQ(0, file.Open(name.c_str(), FILE_WRITE));
    EXPECT_EQ((i64)kText.size(), file.Write(kText.data(), kText.size()));
    EXPECT_EQ(0, file.Close());

    std::string raw = TestReadFile(name);
    ASSERT_GE(raw.size(), 2u);
    // A gzip stream always begins with the bytes 0x1f 0x8b.
    EXPECT_EQ('\x1f', raw[0]);
    EXPECT_EQ('\x8b', raw[1]);

    ASSERT_EQ(0, file.Open(name.c_str(), FILE_READ));
    char buffer[256] = {};
    EXPECT_EQ((i64)kText.size(), file.Read(buffer, sizeof buffer - 1));
    EXPECT_EQ(kText, buffer);
}

TEST_F(GzFile, ReadWriteAccessAndMissingFilesFail)
{
    WriteGzip(kText);
    EXPECT_EQ(-1, file.Open(name.c_str(), FILE_READWRITE));
    EXPECT_EQ(-1, file.Open((name + ".missing").c_str(), FILE_READ));
    EXPECT_EQ(-1, file.Open(nullptr, FILE_READ));
    // Every open above failed, so nothing is open.
    EXPECT_EQ(-1, file.Close());
    EXPECT_EQ(-1, file.Tell());
}
