// Path helpers and the byte transform.
#include <gtest/gtest.h>
#include <cstring>
#include <string>
#include "Common/Util.h"

namespace {

// One row of expected results; a null expectation means the helper returns null.
struct PathCase {
    const char *path;
    const char *file;   // expected file_path2file; null = null
    const char *ext;    // expected file_path2ext; null = null
};

// The file part is the text after the last backslash, and it is null when the path ends in one.
// The extension is the text after the last dot, and it is null when nothing follows that dot. The
// dot search ignores separators, so "C:\\dir.d\\file" gives "d\\file".
const PathCase kPaths[] = {
    {"C:\\Games\\Vexmoor\\vex.exe", "vex.exe", "exe"},
    {"vex.ini", "vex.ini", "ini"},
    {"C:\\Games\\Vexmoor\\", nullptr, nullptr},
    {"\\", nullptr, nullptr},
    {"archive.tar.gz", "archive.tar.gz", "gz"},
    {"name.", "name.", nullptr},
    {"noext", "noext", nullptr},
    {"C:\\dir.d\\file", "file", "d\\file"},           // only the last dot counts
    {"C:\\dir\\.hidden", ".hidden", "hidden"},
    {"data/sub/file.txt", "data/sub/file.txt", "txt"},  // only backslashes separate
    {"", "", nullptr},
};

// Turns null into "(null)" so that EXPECT_EQ can compare a null result against an expected string.
std::string Text(const char *p) { return p ? p : "(null)"; }

} // namespace

TEST(PathHelpers, SplitPathsAtTheLastBackslashAndDot)
{
    for (const PathCase &c : kPaths) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(Text(c.file), Text(file_path2file(c.path)));
        EXPECT_EQ(Text(c.ext), Text(file_path2ext(c.path)));
    }
}

// file_cutname ends the text at the last backslash and returns 1. Without any backslash it returns
// 0 and leaves the text alone. Multibyte characters in the folder part have no effect on where the
// cut falls.
TEST(PathHelpers, CutANameOffItsFolderAtTheLastBackslashWhateverTheLettersBefore)
{
    const struct {
        const char *path;
        int cut;
        const char *folder;
    } cases[] = {
        {"C:\\Games\\Vexmoor\\vexrun.exe", 1, "C:\\Games\\Vexmoor"},
        {"C:\\vexrun.exe", 1, "C:"},
        {"C:\\Games\\", 1, "C:\\Games"},
        {"C:\\\xE6\xBC\xA2\\\xC3\x89preuve\\vexrun.exe", 1, "C:\\\xE6\xBC\xA2\\\xC3\x89preuve"},
        {"vexrun.exe", 0, "vexrun.exe"},
        {"", 0, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.path);
        // 64 bytes hold the longest path in the table, including its terminator.
        char text[64];
        strcpy(text, c.path);
        EXPECT_EQ(c.cut, file_cutname(text));
        EXPECT_STREQ(c.folder, text);
    }
}

TEST(PathHelpers, ResultsPointIntoThePath)
{
    const char *path = "C:\\a\\b.txt";
    // "C:\\a\\b.txt" has 'b' at index 5 and 't' at index 7, which shows the helpers return
    // pointers into the argument rather than copies.
    EXPECT_EQ(path + 5, file_path2file(path));
    EXPECT_EQ(path + 7, file_path2ext(path));
}

// A null argument gives null from all three helpers.
TEST(PathHelpers, NullPathGivesNull)
{
    EXPECT_EQ(nullptr, file_path2file((const char *)nullptr));
    EXPECT_EQ(nullptr, file_path2ext((const char *)nullptr));
    EXPECT_EQ(nullptr, file_getfullpath(nullptr));
}

TEST(PathHelpers, FullPathOfARelativeNameEndsWithTheName)
{
    const char *full = file_getfullpath("vex.ini");
    ASSERT_NE(nullptr, full);
    std::string path = full;
    ASSERT_GT(path.size(), strlen("vex.ini"));
    // 7 is strlen("vex.ini"), so the full path must end in the relative name.
    EXPECT_EQ("vex.ini", path.substr(path.size() - 7));
    // One static buffer, overwritten by the next call.
    EXPECT_EQ(full, file_getfullpath("other.ini"));
}

TEST(ByteTransform, UsesTheLowByteOfTheKeyAndIsItsOwnInverse)
{
    unsigned char data[] = {0x00, 0xff, 0x5a, 0x12};
    const unsigned char original[] = {0x00, 0xff, 0x5a, 0x12};
    // Only the key's low byte 0x34 is used, and each byte is XORed with it: 0x00 becomes 0x34, and
    // 0xff ^ 0x34 = 0xcb.
    encrypt_data(data, sizeof data, 0x1234);
    const unsigned char expected[] = {0x34, 0xcb, 0x6e, 0x26};
    EXPECT_EQ(0, memcmp(expected, data, sizeof data));
    // Decrypting with the same low byte restores the original bytes.
    decrypt_data(data, sizeof data, 0x34);
    EXPECT_EQ(0, memcmp(original, data, sizeof data));
}

TEST(ByteTransform, NullBufferOrZeroLengthDoNothing)
{
    unsigned char data[] = {1, 2, 3};
    // A zero length leaves the buffer untouched, and a null buffer is ignored even with a nonzero
    // length.
    encrypt_data(data, 0, 0xff);
    EXPECT_EQ(1, data[0]);
    encrypt_data(nullptr, 3, 0xff);   // must not crash
}
