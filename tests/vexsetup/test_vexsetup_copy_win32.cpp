// "AppCopyFiles", the copy on the calling thread, run from the setup's
// globals as the setup's copy page runs it: steps and the progress bar's
// positions, sources from the program's own folder, every fault ending with
// 0, its log line and nothing else touched, long paths refused before any
// file is opened, names reaching the script unchanged whatever they hold,
// and the page painting, never waiting and taking no input, while it
// copies.
//
// A full disk is played by replacing the write and close calls of
// the copy (g_setupcopyio): a real full drive is not at hand under Wine.
#include "SetupTest.h"
#include <zlib.h>
#include <oleacc.h>
#include <atomic>
#include <memory>
#include <thread>
#include "Gs/gsenv.h"
#include "Gs/gsvm.h"

namespace {

typedef SetupScript SetupCopy;

// --- A full disk --------------------------------------------------------------------------

// Bytes the played disk still takes; the write that passes them writes
// what fits.
LONG s_room;

BOOL WINAPI ShortWrite(HANDLE file, LPCVOID data, DWORD size, LPDWORD written, LPOVERLAPPED overlapped)
{
    DWORD fits = (LONG)size <= s_room ? size : (DWORD)(s_room > 0 ? s_room : 0);
    s_room -= (LONG)fits;
    return WriteFile(file, data, fits, written, overlapped);
}

BOOL WINAPI FailingWrite(HANDLE file, LPCVOID data, DWORD size, LPDWORD written, LPOVERLAPPED overlapped)
{
    if ((LONG)size > s_room) {
        *written = 0;
        SetLastError(ERROR_DISK_FULL);
        return FALSE;
    }
    s_room -= (LONG)size;
    return WriteFile(file, data, size, written, overlapped);
}

// The second file of a list is the one that cannot be closed.
int s_finishes;

BOOL WINAPI FailingClose(HANDLE file)
{
    CloseHandle(file);
    return ++s_finishes != 2;
}

// Three files; the faults below hit the second.
const std::vector<KitFile> kThree = {
    {"setupcopy one.bin", 150000, 10}, {"setupcopy two.bin", 250000, 20}, {"setupcopy three.bin", 1000, 30}};

std::vector<std::string> Lines(std::initializer_list<std::string> lines) { return lines; }

} // namespace

// --- Steps and the bar ------------------------------------------------------------------------

TEST_F(SetupCopy, AFileIsCopiedInStepsOfAHundredThousandBytesWithTheBarAfterEach)
{
    const struct {
        int size;
        std::vector<std::string> progress;
    } cases[] = {
        {0, Lines({"name copying: setupcopy chunks.bin", "bar 40", "finish"})},
        {100000, Lines({"name copying: setupcopy chunks.bin", "bar 40", "bar 40", "finish"})},
        {100001, Lines({"name copying: setupcopy chunks.bin", "bar 39", "bar 40", "bar 40", "finish"})},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.size);
        s_recs.clear();
        RemoveTree(m_dest);
        KitFile file = {"setupcopy chunks.bin", c.size, 40};
        Prepare({file}, m_dest);
        EXPECT_EQ(1, Call("AppCopyFiles()"));
        EXPECT_EQ(c.progress, Progress(s_recs));
        ExpectCopied(file);
        EXPECT_EQ("", LogText(LOGC_ERR));
    }
}

TEST_F(SetupCopy, TheBarMovesByEachFilesWeightInTruncatedSharesOfItsSteps)
{
    const std::vector<KitFile> files = {{"setupcopy vex.exe", 1000000, 27}, {"setupcopy fmod.dll", 300000, 5}};
    Prepare(files, m_dest);
    EXPECT_EQ(1, Call("AppCopyFiles()"));
    EXPECT_EQ(Lines({"name copying: setupcopy vex.exe", "bar 2", "bar 5", "bar 8", "bar 10", "bar 13", "bar 16",
                     "bar 18", "bar 21", "bar 24", "bar 27", "bar 27", "name copying: setupcopy fmod.dll", "bar 28",
                     "bar 30", "bar 32", "bar 32", "finish"}),
              Progress(s_recs));
    EXPECT_EQ(Progress(Expected(files)), Progress(s_recs));
    for (const KitFile &file : files) ExpectCopied(file);
}

// The current folder holds decoys of the same names: the copy takes the
// program's own files.
TEST_F(SetupCopy, SourcesAreTheProgramsOwnFilesNotTheCurrentFolders)
{
    const std::vector<KitFile> files = {{"setupcopy readme.txt", 5000, 2}, {"setupcopy vex.ini", 300, 2}};
    Prepare(files, m_dest);
    EXPECT_EQ(1, Call("AppCopyFiles()"));
    for (const KitFile &file : files) ExpectCopied(file);
    EXPECT_EQ("decoy", TestReadFile(m_elsewhere + "\\setupcopy readme.txt"));
}

TEST_F(SetupCopy, AnEmptyListMakesTheFolderAndFinishes)
{
    Prepare({}, m_dest);
    EXPECT_EQ(1, Call("AppCopyFiles()"));
    EXPECT_EQ(Lines({"finish"}), Progress(s_recs));
    EXPECT_TRUE(Exists(m_dest));
}

// --- Reinstalls and interrupted copies ---------------------------------------------------------

// The names of g_keep stay as they are when the destination has them (the
// player's settings over a reinstall), and are copied when it has not; the
// bar moves by their weight either way. Every other file is replaced.
TEST_F(SetupCopy, AKeptFileThatTheDestinationHasStaysAsItIs)
{
    const std::vector<KitFile> files = {{"setupcopy vex.ini", 300, 2}, {"setupcopy vex.exe", 150000, 8}};
    Prepare(files, m_dest);
    Do("g_keep = {\"setupcopy vex.ini\"};");
    EXPECT_EQ(1, Call("AppCopyFiles()"));
    for (const KitFile &file : files) ExpectCopied(file);

    s_recs.clear();
    WriteBytes(DestPath("setupcopy vex.ini"), "the player's own");
    WriteBytes(DestPath("setupcopy vex.exe"), "damaged");
    EXPECT_EQ(1, Call("AppCopyFiles()"));
    EXPECT_EQ("the player's own", TestReadFile(DestPath("setupcopy vex.ini")));
    ExpectCopied(files[1]);
    EXPECT_EQ(Lines({"name copying: setupcopy vex.ini", "bar 2", "name copying: setupcopy vex.exe", "bar 7", "bar 10",
                     "bar 10", "finish"}),
              Progress(s_recs));
}

// A file is written under its name and ".part" and takes its name only
// when complete: a leftover part of an interrupted run is replaced, none
// stays after a copy, and a fault removes the part and leaves an older file
// of the name as it was.
TEST_F(SetupCopy, AFileTakesItsNameOnlyWhenComplete)
{
    Prepare(kThree, m_dest);
    FreshFolder(m_dest);
    WriteBytes(DestPath("setupcopy two.bin" SETUP_PARTSUFFIX), "half of it, from a run that was killed");
    EXPECT_EQ(1, Call("AppCopyFiles()"));
    for (const KitFile &file : kThree) ExpectCopied(file);
    EXPECT_EQ((std::vector<std::string>{"setupcopy one.bin", "setupcopy three.bin", "setupcopy two.bin"}),
              Listing(m_dest));

    WriteBytes(DestPath("setupcopy two.bin"), "the older version");
    s_room = 150000 + 100000;   // the second file does not fit whole
    g_setupcopyio.write = FailingWrite;
    EXPECT_EQ(0, Call("AppCopyFiles()"));
    EXPECT_EQ("the older version", TestReadFile(DestPath("setupcopy two.bin")));
    EXPECT_FALSE(Exists(DestPath("setupcopy two.bin" SETUP_PARTSUFFIX)));
}

// --- Faults ---------------------------------------------------------------------------------------

TEST_F(SetupCopy, AMissingSourceStopsTheCopyBeforeAnyLaterFileAndUndoesIt)
{
    std::vector<KitFile> files = kThree;
    files[1].size = -1;
    Prepare(files, m_dest);
    EXPECT_EQ(0, Call("AppCopyFiles()"));
    std::vector<std::string> expected = Progress(Expected({files[0]}));
    expected.back() = "name copying: setupcopy two.bin";
    EXPECT_EQ(expected, Progress(s_recs));
    EXPECT_EQ("open file failed.\n", LogText(LOGC_ERR));
    EXPECT_FALSE(Exists(m_dest)) << "the folder the copy made goes with its files";
}

// The source is opened first: a file of an earlier installation is not
// touched for a source that is not there.
TEST_F(SetupCopy, AMissingSourceLeavesAnInstalledFileOfItsNameAsItWas)
{
    std::vector<KitFile> files = kThree;
    files[1].size = -1;
    Prepare(files, m_dest);
    FreshFolder(m_dest);
    WriteBytes(DestPath("setupcopy two.bin"), "installed before");
    EXPECT_EQ(0, Call("AppCopyFiles()"));
    EXPECT_EQ("installed before", TestReadFile(DestPath("setupcopy two.bin")));
}

// Each fault hits the second of three files: the copy ends with 0 and the
// fault's log line; the third is never made, the copy is undone (the
// folder it made goes too), and nothing outside the destination changes.
// The second file is one piece: a write fault in it comes before any of
// its steps is reported.
TEST_F(SetupCopy, EveryFaultEndsWithZeroItsLogLineAndNothingElseTouched)
{
    static_assert(SETUP_COPYPIECE >= 250000, "the second file is one piece");
    const struct {
        const char *what;
        cSetupCopyIO io;
        LONG room;
        const char *line;
        int bars;   // the second file's bars before its fault
    } cases[] = {
        {"a write that writes less", {ShortWrite, CloseHandle}, 150000 + 120000,
         "write file failed.\n", 0},
        {"a write that fails", {FailingWrite, CloseHandle}, 150000 + 200000,
         "write file failed.\n", 0},
        {"a close that fails", {WriteFile, FailingClose}, 0, "close file failed.\n", 3},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        s_recs.clear();
        s_log.clear();
        RemoveTree(m_dest);
        Prepare(kThree, m_dest);
        std::string outside = TestReadFile(m_elsewhere + "\\setupcopy two.bin");
        s_room = c.room;
        s_finishes = 0;
        g_setupcopyio = c.io;
        EXPECT_EQ(0, Call("AppCopyFiles()"));
        g_setupcopyio = m_io;
        std::vector<std::string> expected = Progress(Expected({kThree[0], kThree[1]}));
        expected.resize(Progress(Expected({kThree[0]})).size() - 1 + 1 + c.bars);
        EXPECT_EQ(expected, Progress(s_recs));
        EXPECT_EQ(c.line, LogText(LOGC_ERR));
        EXPECT_FALSE(Exists(m_dest));
        EXPECT_EQ(outside, TestReadFile(m_elsewhere + "\\setupcopy two.bin"));
    }
}

// A file of several pieces whose write fails in its third piece: the
// steps of the two pieces written before it were reported, and no other.
TEST_F(SetupCopy, AWriteFaultComesAfterTheStepsOfThePiecesWrittenBeforeIt)
{
    const KitFile file = {"setupcopy pieces.bin", 2 * SETUP_COPYPIECE + 12345, 100};
    Prepare({file}, m_dest);
    s_room = 2 * SETUP_COPYPIECE + 12344;
    g_setupcopyio.write = FailingWrite;
    EXPECT_EQ(0, Call("AppCopyFiles()"));
    g_setupcopyio = m_io;
    std::vector<std::string> expected = Progress(Expected({file}));
    expected.resize(1 + 2 * SETUP_COPYPIECE / SETUP_COPYSTEP);
    EXPECT_EQ(expected, Progress(s_recs));
    EXPECT_EQ("write file failed.\n", LogText(LOGC_ERR));
    EXPECT_FALSE(Exists(m_dest));
}

// A file where the destination folder should be: the folder cannot be made
// nor a file written into it. A folder where a file should be: that file
// cannot take its name, and the files placed before it go again.
TEST_F(SetupCopy, ADestinationThatCannotBeWrittenEndsWithZeroAndStaysAsItWas)
{
    Prepare(kThree, m_dest);
    WriteBytes(m_dest, "the player's own");
    EXPECT_EQ(0, Call("AppCopyFiles()"));
    EXPECT_EQ(Lines({"name copying: setupcopy one.bin"}), Progress(s_recs));
    EXPECT_EQ("open file failed.\n", LogText(LOGC_ERR));
    EXPECT_EQ("the player's own", TestReadFile(m_dest));

    s_recs.clear();
    s_log.clear();
    RemoveTree(m_dest);
    FreshFolder(m_dest);
    CreateDirectoryA(DestPath("setupcopy two.bin").c_str(), NULL);
    WriteBytes(DestPath("setupcopy two.bin") + "\\kept.txt", "kept");
    EXPECT_EQ(0, Call("AppCopyFiles()"));
    EXPECT_EQ("replace file failed.\n", LogText(LOGC_ERR));
    EXPECT_EQ("kept", TestReadFile(DestPath("setupcopy two.bin") + "\\kept.txt"));
    EXPECT_EQ((std::vector<std::string>{"setupcopy two.bin"}), Listing(m_dest));
    EXPECT_STREQ("setupcopy two.bin cannot replace the file of its name.", CopyFaultText());
}

// A reinstall that fails puts back what was there: the older files of the
// game's names, the player's own files, no part and no older copy left.
// A reinstall that succeeds leaves no older copy either.
TEST_F(SetupCopy, AFailedReinstallLeavesTheDestinationAsItWas)
{
    Prepare(kThree, m_dest);
    FreshFolder(m_dest);
    WriteBytes(DestPath("setupcopy one.bin"), "one, installed before");
    WriteBytes(DestPath("setupcopy two.bin"), "two, installed before");
    WriteBytes(DestPath("saved.sav"), "the player's");
    CreateDirectoryA(DestPath("setupcopy three.bin").c_str(), NULL);   // the third cannot take its name
    EXPECT_EQ(0, Call("AppCopyFiles()"));
    EXPECT_EQ("replace file failed.\n", LogText(LOGC_ERR));
    EXPECT_EQ((std::vector<std::string>{"saved.sav", "setupcopy one.bin", "setupcopy three.bin", "setupcopy two.bin"}),
              Listing(m_dest));
    EXPECT_EQ("one, installed before", TestReadFile(DestPath("setupcopy one.bin")));
    EXPECT_EQ("two, installed before", TestReadFile(DestPath("setupcopy two.bin")));

    RemoveDirectoryA(DestPath("setupcopy three.bin").c_str());
    SetFileAttributesA(DestPath("setupcopy one.bin").c_str(), FILE_ATTRIBUTE_READONLY);
    EXPECT_EQ(1, Call("AppCopyFiles()"));
    for (const KitFile &file : kThree) ExpectCopied(file);
    EXPECT_EQ((std::vector<std::string>{"saved.sav", "setupcopy one.bin", "setupcopy three.bin", "setupcopy two.bin"}),
              Listing(m_dest));
}

// The destination's missing folders are made, however deep; a copy that
// fails removes those it made and no other.
TEST_F(SetupCopy, MissingFoldersAboveTheDestinationAreMadeAndAFailedCopyRemovesThem)
{
    const std::string top = m_home + "\\setupcopy deep", dest = top + "\\a b\\c";
    RemoveTree(top);
    std::vector<KitFile> files = kThree;
    Prepare(files, dest);
    EXPECT_EQ(1, Call("AppCopyFiles()"));
    EXPECT_TRUE(Exists(dest + "\\setupcopy three.bin"));
    RemoveTree(top);

    files[2].size = -1;
    DeleteFileA(KitPath("setupcopy three.bin").c_str());
    Prepare(files, dest);
    FreshFolder(top);
    EXPECT_EQ(0, Call("AppCopyFiles()"));
    EXPECT_TRUE(Listing(top).empty()) << "the folders below the existing one go";
    EXPECT_TRUE(Exists(top));
    RemoveTree(top);
}

// Every destination path is checked before the first file is opened: a
// list whose last path would pass 259 characters while it is written (its
// name and ".part") copies nothing, makes no folder and reports nothing;
// one exactly 259 long then is copied.
TEST_F(SetupCopy, ALongDestinationPathIsRefusedBeforeAnyFileIsOpened)
{
    const std::string folder = m_home + "\\setupcopy long";
    const std::string last = "setupcopy last.bin";
    const int part = (int)strlen(SETUP_PARTSUFFIX);
    const struct {
        int length;   // of the last file's destination path
        int result;
    } cases[] = {{MAX_PATH - 1 - part, 1}, {MAX_PATH - part, 0}, {MAX_PATH + 40, 0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.length);
        s_recs.clear();
        s_log.clear();
        std::string dest = folder + std::string(c.length - folder.size() - 1 - last.size(), 'd');
        ASSERT_EQ((size_t)c.length, dest.size() + 1 + last.size());
        RemoveTree(dest);
        const std::vector<KitFile> files = {{"setupcopy 1.bin", 1000, 1}, {last, 1000, 1}};
        Prepare(files, dest);
        EXPECT_EQ(c.result, Call("AppCopyFiles()"));
        if (c.result) {
            EXPECT_EQ(Progress(Expected(files)), Progress(s_recs));
            EXPECT_EQ("", LogText(LOGC_ERR));
        } else {
            EXPECT_TRUE(Progress(s_recs).empty());
            EXPECT_NE(std::string::npos, LogText(LOGC_ERR).find("path refused, too long")) << LogText(LOGC_ERR);
            EXPECT_FALSE(Exists(dest));
        }
        RemoveTree(dest);
    }
}

// --- The kit's list -------------------------------------------------------------------------------

namespace {

// CRC-32 as zlib computes it, bit by bit.
unsigned long Crc32(const std::string &bytes)
{
    unsigned long crc = 0xFFFFFFFFul;
    for (unsigned char byte : bytes) {
        crc ^= byte;
        for (int bit = 0; bit < 8; bit++) crc = (crc >> 1) ^ (0xEDB88320ul & (0ul - (crc & 1)));
    }
    return crc ^ 0xFFFFFFFFul;
}

// g_sums for the kit's files as they are, with one file's size or CRC
// changed by the given amount.
std::string Sums(const std::vector<std::string> &names, const std::vector<std::string> &paths,
                 const std::string &changed = "", long long sizeby = 0, unsigned long crcby = 0)
{
    std::string list;
    for (size_t i = 0; i < names.size(); i++) {
        std::string bytes = TestReadFile(paths[i]);
        bool change = names[i] == changed;
        char crc[16];
        snprintf(crc, sizeof crc, "%08lx", (Crc32(bytes) ^ (change ? crcby : 0)) & 0xFFFFFFFFul);
        list += (i ? ", " : "") + Literal(names[i]) + ", \"" +
                std::to_string((long long)bytes.size() + (change ? sizeby : 0)) + "\", \"" + crc + "\"";
    }
    return "g_sums = {" + list + "};";
}

} // namespace

// The copy's CRC is zlib's, whatever the length (none, less than a block
// of a fold, any remainder), the alignment and the value it continues
// from, each way this processor has of computing it.
TEST_F(SetupCopy, TheCopysCrcIsZlibsForEveryLengthAlignmentAndStartEveryWay)
{
    std::string bytes = Pattern(3000000, 5);
    for (size_t i = 0; i < bytes.size(); i += 7) bytes[i] = (char)(bytes[i] ^ (i * 2654435761u >> 13));
    const unsigned char *data = (const unsigned char *)bytes.data();
    const unsigned long starts[] = {0, 1, 0xFFFFFFFFul, 0x12345678ul};
    const int ways = CopyCrcWays();
    EXPECT_TRUE(ways & COPYCRC_ZLIB);
    for (int way : {COPYCRC_ZLIB, COPYCRC_FOLD128, COPYCRC_FOLD256}) {
        if (!(ways & way)) continue;
        unsigned long seed = 1;
        for (int i = 0; i < 1000; i++) {
            seed = seed * 1103515245ul + 12345ul;
            size_t offset = (seed >> 8) % 64;
            size_t length = i < 300 ? (size_t)i : (seed >> 4) % (bytes.size() - 64);
            unsigned long start = starts[i % 4];
            SCOPED_TRACE(testing::Message() << "way " << way << ", offset " << offset << ", length " << length
                                            << ", from " << start);
            ASSERT_EQ(crc32(start, data + offset, (uInt)length), CopyCrcBy(way, start, data + offset, length));
        }
        EXPECT_EQ(Crc32(bytes), CopyCrcBy(way, 0, data, bytes.size())) << "way " << way;
    }
    EXPECT_EQ(crc32(7, data + 3, 99999), CopyCrc(7, data + 3, 99999));
    RecordProperty("crc_ways", ways);
}

// With the kit's list the copy checks each file: a size that differs is
// refused before anything is made, a CRC that differs ends the copy with
// everything undone; both are named for the player.
TEST_F(SetupCopy, TheKitsListAdmitsOnlyTheKitItDescribes)
{
    std::vector<std::string> names, paths;
    for (const KitFile &file : kThree) names.push_back(file.name), paths.push_back(KitPath(file.name));
    const std::string two = "setupcopy two.bin";
    const struct {
        const char *what;
        long long sizeby;
        unsigned long crcby;
        int result;
        const char *line;   // the start of the log's line
        bool progress;      // the copy started
    } cases[] = {
        {"the kit as listed", 0, 0, 1, "", true},
        {"a file shorter than listed", 1, 0, 0, "kit file setupcopy two.bin has 250000 bytes, the kit's list says 250001.\n", false},
        {"a file with another CRC", 0, 0x100, 0, "kit file setupcopy two.bin has CRC ", true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        s_recs.clear();
        s_log.clear();
        RemoveTree(m_dest);
        Prepare(kThree, m_dest);
        Do(Sums(names, paths, two, c.sizeby, c.crcby));
        EXPECT_EQ(c.result, Call("AppCopyFiles()"));
        EXPECT_EQ(0u, LogText(LOGC_ERR).find(c.line)) << LogText(LOGC_ERR);
        EXPECT_EQ(c.progress, !Progress(s_recs).empty());
        if (c.result) {
            for (const KitFile &file : kThree) ExpectCopied(file);
            EXPECT_STREQ("", CopyFaultText());
        } else {
            EXPECT_FALSE(Exists(m_dest));
            EXPECT_EQ(two + " is damaged in the setup kit.", CopyFaultText());
        }
    }
}

TEST_F(SetupCopy, AKitListThatLacksAFileOrIsMalformedOrAMissingKitFileRefusesTheCopy)
{
    const struct {
        const char *sums;
        const char *line;
        const char *fault;
    } cases[] = {
        {"{\"setupcopy one.bin\", \"150000\", \"0\"}", "copy refused: setupcopy two.bin is not in the kit's list.\n",
         "The files cannot be copied to this folder."},
        {"{\"setupcopy one.bin\", 150000, \"0\"}", "copy refused: entry 0 of the kit's list is not a name, a size and a CRC.\n",
         "The files cannot be copied to this folder."},
        {"{\"setupcopy one.bin\", \"150000\", \"x1\"}", "copy refused: entry 0 of the kit's list is not a name, a size and a CRC.\n",
         "The files cannot be copied to this folder."},
        {"{\"setupcopy one.bin\", \"150000\", \"0\", \"setupcopy two.bin\", \"1\", \"0\"}", "open file failed.\n",
         "setupcopy two.bin is missing from the setup kit."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.sums);
        s_recs.clear();
        s_log.clear();
        std::vector<KitFile> files = {kThree[0], kThree[1]};
        if (strstr(c.line, "open")) {
            files[1].size = -1;
            DeleteFileA(KitPath(files[1].name).c_str());
        }
        Prepare(files, m_dest);
        Do(std::string("g_sums = ") + c.sums + ";");
        EXPECT_EQ(0, Call("AppCopyFiles()"));
        EXPECT_EQ(c.line, LogText(LOGC_ERR));
        EXPECT_EQ(c.fault, std::string(CopyFaultText()));
        EXPECT_TRUE(Progress(s_recs).empty());
        EXPECT_FALSE(Exists(m_dest));
    }
}

// The game's kit as the setup copies it, with the kit's list: files of
// less than a step, of exactly a step's multiple, one byte over and under
// a million bytes, several millions, none. The names and the bar's
// positions are the truncated shares of hundred-thousand-byte steps, as
// ever, however the copy reads and writes.
TEST_F(SetupCopy, AKitReportsTheSameNamesAndBarPositionsWhateverItsFilesSizes)
{
    const std::vector<KitFile> kit = {
        {"setupcopy vexrun.exe", 999999, 20}, {"setupcopy vex.exe", 1000000, 27},
        {"setupcopy fmod.dll", 1000001, 5},   {"setupcopy vex.pak", 4500001, 116},
        {"setupcopy vex.mp3", 9876543, 178},  {"setupcopy vex.ini", 0, 2},
        {"setupcopy readme.txt", 12345, 2}};
    std::vector<std::string> names, paths;
    Prepare(kit, m_dest);
    for (const KitFile &file : kit) names.push_back(file.name), paths.push_back(KitPath(file.name));
    Do(Sums(names, paths));
    EXPECT_EQ(1, Call("AppCopyFiles()"));
    std::vector<std::string> progress = Progress(s_recs);
    EXPECT_EQ(Progress(Expected(kit)), progress);
    EXPECT_EQ(size_t(7 + 10 + 10 + 11 + 46 + 99 + 0 + 1 + 7 + 1), progress.size()) << "names, steps, ends, finish";
    EXPECT_EQ("bar 350", progress[progress.size() - 2]);
    for (const KitFile &file : kit) ExpectCopied(file);
    EXPECT_EQ("", LogText(LOGC_ERR));
}

// --- Lists the copy refuses ------------------------------------------------------------------

TEST_F(SetupCopy, AListWithAnEntryThatIsNoNameAndWeightOrLeavesTheDestinationCopiesNothing)
{
    const struct {
        const char *files;
        const char *line;
    } cases[] = {
        {"{\"setupcopy one.bin\", 1, 2, 3}", "entry 1 of the list is not a file name and a weight"},
        {"{\"setupcopy one.bin\", \"1\"}", "entry 0 of the list is not a file name and a weight"},
        {"{\"..\\\\setupcopy one.bin\", 1}", "..\\setupcopy one.bin is not a name inside the destination"},
        {"{\"a\\\\. .\\\\b\", 1}", "a\\. .\\b is not a name inside the destination"},
        {"{\"\\\\setupcopy one.bin\", 1}", "\\setupcopy one.bin is not a name inside the destination"},
        {"{\"C:setupcopy one.bin\", 1}", "C:setupcopy one.bin is not a name inside the destination"},
        {"{\"\", 1}", " is not a name inside the destination"},
    };
    Prepare({kThree[0]}, m_dest);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.files);
        s_recs.clear();
        s_log.clear();
        Do(std::string("g_files = ") + c.files + ";");
        EXPECT_EQ(0, Call("AppCopyFiles()"));
        EXPECT_TRUE(Progress(s_recs).empty());
        EXPECT_NE(std::string::npos, LogText(LOGC_ERR).find(c.line)) << LogText(LOGC_ERR);
        EXPECT_FALSE(Exists(m_dest));
    }
}

TEST_F(SetupCopy, AMissingOrMistypedGlobalIsAnAssertionAndCopiesNothing)
{
    const struct {
        const char *global;   // made an int
        const char *expression;
    } cases[] = {{"g_files", "a.type==GS_TAB"}, {"g_path", "a.type==GS_STR"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.global);
        gs_done(g_wuivm);
        StartMachine();
        Prepare({kThree[0]}, m_dest);
        gs_regint(g_wuivm, c.global, 5);
        TestBoxReset();
        EXPECT_EQ(0, Call("AppCopyFiles()"));
        ASSERT_EQ(1u, TestBoxesShown().size());
        EXPECT_NE(std::string::npos, TestBoxesShown()[0].text.find(c.expression)) << TestBoxesShown()[0].text;
        EXPECT_FALSE(Exists(m_dest));
    }
    gsEnv *env = g_wuivm->m_env;
    env->DelVar(env->FindVar("g_files"));
    TestBoxReset();
    EXPECT_EQ(0, Call("AppCopyFiles()"));
    ASSERT_EQ(1u, TestBoxesShown().size());
    EXPECT_NE(std::string::npos, TestBoxesShown()[0].text.find("var!=-1")) << TestBoxesShown()[0].text;
}

// --- Names in the progress commands ------------------------------------------------------------

TEST_F(SetupCopy, ANamesCommandEscapesWhatAGsLiteralCannotHoldAsItIs)
{
    const struct {
        const char *name;
        const char *command;
    } cases[] = {
        {"vex.exe", "UpdateCopyName(\"copying: vex.exe\");"},
        {"a\"b", "UpdateCopyName(\"copying: a\\\"b\");"},
        {"a\\b", "UpdateCopyName(\"copying: a\\\\b\");"},
        {"end\\", "UpdateCopyName(\"copying: end\\\\\");"},
        {"\\\"", "UpdateCopyName(\"copying: \\\\\\\"\");"},
        {"%s%i%n", "UpdateCopyName(\"copying: %s%i%n\");"},
        {"tab\tline\nreturn\r", "UpdateCopyName(\"copying: tab\\tline\\nreturn\\r\");"},
        {"", "UpdateCopyName(\"copying: \");"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        char out[SETUP_COPYCMDSIZE];
        ASSERT_EQ(1, CopyNameCommand(c.name, out, sizeof out));
        EXPECT_STREQ(c.command, out);
    }
    const int fits = (int)strlen("UpdateCopyName(\"copying: a\\\"b\");") + 1;
    char out[SETUP_COPYCMDSIZE];
    EXPECT_EQ(1, CopyNameCommand("a\"b", out, fits));
    EXPECT_EQ(0, CopyNameCommand("a\"b", out, fits - 1));
}

// Names a file cannot have still reach the script as they are (and the copy
// then fails on them); a name with a backslash names a file in a folder.
TEST_F(SetupCopy, EveryNameReachesUpdateCopyNameAsTheSameText)
{
    const char *const names[] = {
        "quote\"d.bin", "setupcopy sub\\in.bin", "back\\\"slash.bin", "ends in\\", "%s%i%n.bin", "tab\tline\n.bin",
    };
    CreateDirectoryA(KitPath("setupcopy sub").c_str(), NULL);
    m_made.push_back(KitPath("setupcopy sub"));
    WriteBytes(KitPath("setupcopy sub\\in.bin"), "in a folder");
    for (const char *name : names) {
        SCOPED_TRACE(name);
        s_recs.clear();
        Prepare({{name, -1, 1}}, m_dest);
        Call("AppCopyFiles()");
        ASSERT_FALSE(s_recs.empty());
        EXPECT_EQ("name", s_recs[0].what);
        EXPECT_EQ(std::string("copying: ") + name, s_recs[0].text);
        EXPECT_EQ("", LogText(LOGC_GS)) << "the command ran cleanly";
    }
    s_recs.clear();
    FreshFolder(m_dest);
    CreateDirectoryA(DestPath("setupcopy sub").c_str(), NULL);
    Do("g_files = {\"setupcopy sub\\\\in.bin\", 1};");
    EXPECT_EQ(1, Call("AppCopyFiles()"));
    EXPECT_EQ("in a folder", TestReadFile(DestPath("setupcopy sub\\in.bin")));
}

// --- The page during a copy ----------------------------------------------------------------------

namespace {

std::vector<UINT> s_seen;   // messages the test window received

// Paints are recorded among the copy's reports too ("paint").
LRESULT CALLBACK SeenProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam)
{
    s_seen.push_back(msg);
    if (msg == WM_PAINT) {
        s_recs.push_back({"paint", 0, "", GetCurrentThreadId()});
        PAINTSTRUCT ps;
        BeginPaint(hwnd, &ps);
        EndPaint(hwnd, &ps);
        return 0;
    }
    return DefWindowProcA(hwnd, msg, wparam, lparam);
}

HWND MakeSeenWindow()
{
    static ATOM atom = 0;
    if (!atom) {
        WNDCLASSA wc = {};
        wc.lpfnWndProc = SeenProc;
        wc.hInstance = GetModuleHandleA(NULL);
        wc.lpszClassName = "setup sleep test";
        atom = RegisterClassA(&wc);
    }
    return CreateWindowExA(0, "setup sleep test", "", WS_POPUP, 0, 0, 50, 50, NULL, NULL, GetModuleHandleA(NULL),
                           NULL);
}

bool Queued(UINT msg)
{
    MSG found;
    return PeekMessageA(&found, NULL, msg, msg, PM_NOREMOVE) != 0;
}

// What a message of the test window names.
bool Seen(UINT msg) { return std::find(s_seen.begin(), s_seen.end(), msg) != s_seen.end(); }

// A visible test window with nothing queued and nothing seen yet.
HWND FreshSeenWindow()
{
    HWND hwnd = MakeSeenWindow();
    ShowWindow(hwnd, SW_SHOWNOACTIVATE);   // only a visible window paints
    MSG msg;
    while (PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
    s_seen.clear();
    return hwnd;
}

// Input a player may give a page: clicks and keys alike.
const UINT kInput[] = {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_RBUTTONDOWN, WM_KEYDOWN,
                       WM_KEYUP, WM_CHAR, WM_SYSKEYDOWN, WM_SYSCHAR};

} // namespace

// A copy of several megabytes on the main thread, with a window that the
// script's progress functions invalidate as the page's do: the window is
// painted between the first report and FinishCopy, and the clicks and keys
// given while the copy runs (at its first report, half-way and at its last
// report) are neither dispatched nor left for the message loop after it.
TEST_F(SetupCopy, DuringACopyThePagePaintsAndClicksAndKeysAreDropped)
{
    HWND hwnd = FreshSeenWindow();
    ASSERT_NE(nullptr, hwnd);
    const KitFile file = {"setupcopy long.bin", 5000000, 350};
    int reports = 0;
    s_onrec = [&](const Rec &rec) {
        if (rec.what != "name" && rec.what != "bar") return;
        InvalidateRect(hwnd, NULL, FALSE);
        if (reports++ == 0 || rec.i == 175 || rec.i == 350)
            for (UINT input : kInput) PostMessageA(hwnd, input, 0, 0);
    };
    Prepare({file}, m_dest);
    EXPECT_EQ(1, Call("AppCopyFiles()"));
    s_onrec = nullptr;
    ExpectCopied(file);
    size_t first = FirstOf(s_recs, "name"), finish = FirstOf(s_recs, "finish");
    ASSERT_LT(finish, s_recs.size());
    EXPECT_GT(CountBetween(s_recs, "paint", first, finish), 0) << "painted while it copied";
    for (UINT input : kInput) {
        SCOPED_TRACE(input);
        EXPECT_FALSE(Seen(input)) << "dispatched";
        EXPECT_FALSE(Queued(input)) << "left for the loop";
    }
    DestroyWindow(hwnd);
    MSG msg;
    while (PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE)) {}
}

// A pass returns although the queue is empty, paints, drops input and
// other messages, and leaves posted calls and the quit message where they
// are.
TEST_F(SetupCopy, APassPaintsDropsTheRestAndNeverWaitsOnAnEmptyQueue)
{
    HWND hwnd = FreshSeenWindow();
    ASSERT_NE(nullptr, hwnd);
    EXPECT_EQ(1, CopyPassPaint());   // an empty queue
    EXPECT_TRUE(s_seen.empty());

    // Clicks and keys alike: a key pressed during the copy does nothing.
    const UINT dropped[] = {WM_LBUTTONDOWN, WM_LBUTTONDBLCLK, WM_KEYDOWN, WM_KEYUP, WM_CHAR,
                            WM_SYSKEYDOWN, WM_USER + 5};
    InvalidateRect(hwnd, NULL, FALSE);
    for (UINT input : dropped) PostMessageA(hwnd, input, 0, 0);
    PostMessageA(hwnd, WM_WNDDLG_POSTED, 0, 0);   // a posted call
    EXPECT_EQ(1, CopyPassPaint());
    EXPECT_TRUE(Seen(WM_PAINT));
    for (UINT input : dropped) {
        SCOPED_TRACE(input);
        EXPECT_FALSE(Seen(input));
        EXPECT_FALSE(Queued(input));
    }
    EXPECT_TRUE(Queued(WM_WNDDLG_POSTED));
    EXPECT_FALSE(GetUpdateRect(hwnd, NULL, FALSE)) << "painted";

    PostQuitMessage(7);
    EXPECT_EQ(0, CopyPassPaint());
    MSG msg;
    ASSERT_TRUE(PeekMessageA(&msg, NULL, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(7u, (unsigned)msg.wParam);
    DestroyWindow(hwnd);
    while (PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE)) {}
}

// A call of another apartment into an object of this thread (as a screen
// reader's from another process: both come in through COM's window of the
// thread) is answered by the copy's passes that let its page paint. Dropped, it
// would never be.
TEST_F(SetupCopy, APaintPassAnswersACallIntoThisThreadsObjects)
{
    const IID accessible = {0x618736e0, 0x3c3d, 0x11cf, {0x81, 0x0c, 0x00, 0xaa, 0x00, 0x38, 0x9b, 0x71}};
    HRESULT com = CoInitialize(NULL);
    ASSERT_TRUE(SUCCEEDED(com));
    HWND hwnd = MakeSeenWindow();
    ASSERT_NE(nullptr, hwnd);
    IUnknown *object = nullptr;
    ASSERT_EQ(S_OK, CreateStdAccessibleObject(hwnd, OBJID_WINDOW, accessible, (void **)&object));
    struct Call {
        IStream *stream = nullptr;
        std::atomic<int> answered{0};
    };
    auto call = std::make_shared<Call>();
    ASSERT_EQ(S_OK, CoMarshalInterThreadInterfaceInStream(accessible, object, &call->stream));
    std::thread caller([call, accessible] {
        CoInitializeEx(NULL, COINIT_MULTITHREADED);
        IAccessible *proxy = nullptr;
        if (SUCCEEDED(CoGetInterfaceAndReleaseStream(call->stream, accessible, (void **)&proxy))) {
            long count = 0;
            proxy->get_accChildCount(&count);   // whatever the object answers
            proxy->Release();
        }
        CoUninitialize();
        call->answered = 1;
    });
    for (int i = 0; i < 2000 && !call->answered; i++) {
        MsgWaitForMultipleObjects(0, NULL, FALSE, 5, QS_ALLINPUT);
        CopyPassPaint();
    }
    EXPECT_EQ(1, call->answered.load()) << "the call was not answered by the passes";
    if (call->answered)
        caller.join();
    else
        caller.detach();   // it waits for an answer that never comes
    object->Release();
    DestroyWindow(hwnd);
    MSG msg;
    while (PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE)) {}
    CoUninitialize();
}

// When a copy lets its page paint, from what it reported since its last
// pass and the tick count (which wraps): at its first report; when the
// page changed and a frame's time has passed; when the idle time has
// passed, changed or not; not otherwise.
TEST_F(SetupCopy, ACopyLetsItsPagePaintFirstThenAtAChangeAfterAFrameOrAfterAWhile)
{
    const DWORD frame = SETUP_PAINTFRAME, idle = SETUP_PAINTIDLE;
    static_assert(SETUP_PAINTFRAME < SETUP_PAINTIDLE, "a change paints sooner than the idle time");
    const struct {
        const char *what;
        int passes, changed;
        DWORD tick, now;
        int due;
    } cases[] = {
        {"the first report", 0, 0, 0, 0, 1},
        {"a change within a frame", 1, 1, 1000, 1000 + frame - 1, 0},
        {"a change after a frame", 1, 1, 1000, 1000 + frame, 1},
        {"no change after a frame", 3, 0, 1000, 1000 + frame, 0},
        {"no change within the idle time", 3, 0, 1000, 1000 + idle - 1, 0},
        {"no change after the idle time", 3, 0, 1000, 1000 + idle, 1},
        {"a change after a frame, across the wrap", 2, 1, 0xFFFFFFFFu - 2, frame - 3, 1},
        {"a change within a frame, across the wrap", 2, 1, 0xFFFFFFFFu - 2, frame - 4, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        cCopyPaint paint = {c.passes, 0, c.changed, c.tick};
        EXPECT_EQ(c.due, CopyPaintDue(&paint, c.now));
    }
}
