// The file front end: FS_Open/FS_Close, the shorthands and an installed
// file system with an archive.
#include <gtest/gtest.h>
#include <cstring>
#include <string>
#include <zlib.h>
#include "Files/FileDisk.h"
#include "Files/FileGZ.h"
#include "Files/IFile.h"
#include "Debug/Debug.h"
#include "FileTestPaths.h"
#include "TestSupport.h"

namespace {

class FrontEnd : public ::testing::Test {
protected:
    std::string name;

    void SetUp() override
    {
        name = TempFileName(".txt");
        WriteWholeFile(name, "front end text");
    }
    void TearDown() override
    {
        cIFile::FS_Install(nullptr);
        remove(name.c_str());
    }
};

// An archive under "C:\Data\" that holds exactly one file.
class OneFileArchive : public cIArchive {
public:
    std::string held;
    std::string opened;
    const char *GetPath() override { return "C:\\Data\\pack.arc"; }
    int Find(const char *relname) override { return held == relname ? 0 : -1; }
    cFile *Open(const char *relname) override
    {
        opened = relname;
        return NEW cFile();
    }
};

// A file whose close always fails, as a disk file does when its buffered
// bytes cannot be written (a full disk).
class FailingClose : public cFile {
public:
    static int closes;
    int Close() override
    {
        closes++;
        return -1;
    }
};
int FailingClose::closes = 0;

} // namespace

TEST_F(FrontEnd, OpenReadSeekTellClose)
{
    cFile *file = file_open(name.c_str(), FILE_READ);
    ASSERT_NE(nullptr, file);
    EXPECT_EQ(FILETYPE_DISK, file->m_type);
    EXPECT_EQ(0, file_seek(file, 6, FILE_SEEK_SET));
    EXPECT_EQ(6, file_tell(file));
    char buffer[16] = {};
    EXPECT_EQ(3, file_read(file, buffer, 3));
    EXPECT_STREQ("end", buffer);
    EXPECT_EQ(0, file_close(file));
}

TEST_F(FrontEnd, FailedOpenGivesNull)
{
    EXPECT_EQ(nullptr, cIFile::FS_Open((name + ".missing").c_str(), FILE_READ));
    EXPECT_EQ(nullptr, cIFile::FS_Open(nullptr, FILE_READ));
}

// Without and with an installed file system: the close is tried once, -1
// is reported and the object stays the caller's.
TEST_F(FrontEnd, FailingCloseKeepsTheObject)
{
    for (bool installed : {false, true}) {
        SCOPED_TRACE(installed);
        cIFile fs;
        cIFile::FS_Install(installed ? &fs : nullptr);
        FailingClose::closes = 0;
        cFile *file = NEW FailingClose();
        EXPECT_EQ(-1, cIFile::FS_Close(file));
        EXPECT_EQ(1, FailingClose::closes);
        EXPECT_EQ(FILETYPE_BASE, file->m_type);   // still a valid object
        DEL(file);
        EXPECT_EQ(-1, cIFile::FS_Close(nullptr));
    }
}

TEST_F(FrontEnd, ShorthandsAcceptNull)
{
    char buffer[4];
    EXPECT_EQ(0, file_read(nullptr, buffer, 4));
    EXPECT_EQ(-1, file_seek(nullptr, 0, FILE_SEEK_SET));
    EXPECT_EQ(-1, file_tell(nullptr));
    EXPECT_EQ(-1, file_close(nullptr));
}

TEST_F(FrontEnd, InstalledFileSystemOpensGzNamesAsGzipFiles)
{
    std::string gzname = TempFileName(".GZ");
    gzFile out = gzopen(gzname.c_str(), "wb");
    ASSERT_NE(nullptr, out);
    gzwrite(out, "packed", 6);
    gzclose(out);

    cIFile fs;
    cIFile::FS_Install(&fs);
    cFile *gz = cIFile::FS_Open(gzname.c_str(), FILE_READ);
    cFile *disk = cIFile::FS_Open(name.c_str(), FILE_READ);
    ASSERT_NE(nullptr, gz);
    ASSERT_NE(nullptr, disk);
    EXPECT_EQ(FILETYPE_GZ, gz->m_type);
    EXPECT_EQ(FILETYPE_DISK, disk->m_type);
    char buffer[8] = {};
    EXPECT_EQ(6, gz->Read(buffer, sizeof buffer));
    EXPECT_STREQ("packed", buffer);
    EXPECT_EQ(0, cIFile::FS_Close(gz));
    EXPECT_EQ(0, cIFile::FS_Close(disk));
    EXPECT_EQ(nullptr, cIFile::FS_Open((name + ".missing").c_str(), FILE_READ));
    remove(gzname.c_str());
}

// Only the extension "gz" itself makes a gzip file: names that merely
// begin or end like it are disk files.
TEST_F(FrontEnd, InstalledFileSystemOpensOtherNamesAsDiskFiles)
{
    cIFile fs;
    cIFile::FS_Install(&fs);
    for (const char *suffix : {".gzx", ".tgz", ".g"}) {
        std::string other = TempFileName(suffix);
        WriteWholeFile(other, "plain");
        cFile *file = cIFile::FS_Open(other.c_str(), FILE_READ);
        ASSERT_NE(nullptr, file) << suffix;
        EXPECT_EQ(FILETYPE_DISK, file->m_type) << suffix;
        EXPECT_EQ(0, cIFile::FS_Close(file));
        remove(other.c_str());
    }
}

// The list holds IFILE_MAXARCHIVES archives; the next is refused and
// nothing is written past the list.
TEST_F(FrontEnd, ArchiveOnePastTheLimitIsRefused)
{
    OneFileArchive archives[IFILE_MAXARCHIVES + 1];
    cIFile fs;
    for (int i = 0; i < IFILE_MAXARCHIVES; i++) EXPECT_EQ(i, fs.ArchiveAdd(&archives[i]));
    EXPECT_EQ(-1, fs.ArchiveAdd(&archives[IFILE_MAXARCHIVES]));
    EXPECT_EQ(IFILE_MAXARCHIVES, fs.m_archivecount);
    EXPECT_EQ(&archives[IFILE_MAXARCHIVES - 1], fs.ArchiveGet(IFILE_MAXARCHIVES - 1));
    EXPECT_EQ(nullptr, fs.ArchiveGet(IFILE_MAXARCHIVES));
}

TEST_F(FrontEnd, ArchiveHoldingTheNameOpensTheRest)
{
    OneFileArchive archive;
    archive.held = "maps\\one.map";
    cIFile fs;
    EXPECT_EQ(0, fs.ArchiveAdd(&archive));
    EXPECT_EQ(&archive, fs.ArchiveGet(0));
    EXPECT_EQ(nullptr, fs.ArchiveGet(1));
    EXPECT_EQ(nullptr, fs.ArchiveGet(-1));

    struct { const char *name; int index; } cases[] = {
        {"C:\\Data\\maps\\one.map", 0},
        {"c:\\DATA\\maps\\one.map", 0},   // the folder is compared without case
        {"C:\\Data\\maps\\two.map", -1},
        {"C:\\Data\\", -1},              // not a proper prefix
        {"D:\\Data\\maps\\one.map", -1},
    };
    for (const auto &c : cases) EXPECT_EQ(c.index, fs.ArchiveFindContainingEx(c.name)) << c.name;

    cFile *file = fs.FileOpen("C:\\Data\\maps\\one.map", FILE_READ);
    ASSERT_NE(nullptr, file);
    EXPECT_EQ("maps\\one.map", archive.opened);
    DEL(file);
}
