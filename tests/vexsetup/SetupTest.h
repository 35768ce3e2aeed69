// The fixture of the setup's native tests: the program's script machine
// (g_wuivm) with the toolkit's natives, the setup's natives and "Record",
// and a small script whose globals g_path, g_files and g_keep the copies read and
// whose UpdateCopyName, UpdateCopyBar, FinishCopy and PageError record what
// they receive and on which thread (a test may watch each record as it
// comes, s_onrec). The memory tracker is on, so a native
// that loses memory fails its test; log lines are kept with their thread.
//
// The copies run from the kit, which is the test program's own folder,
// while the current folder is another one holding decoys of the same names.
// Boxes are answered "No" by the test main's box function.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>
#include <algorithm>
#include <cstring>
#include <functional>
#include <mutex>
#include <string>
#include <vector>
#include "Debug/Debug.h"
#include "Gs/gsenv.h"
#include "Gs/gsinit.h"
#include "Gs/gs.h"
#include "AppTestFiles.h"
#include "TestSupport.h"
#include "VexSetupCopy.h"
#include "WUIApp.h"
#include "Wui/WndDlg.h"
#include "WuiScript/WUIScript.h"

namespace {

// --- Files and folders ------------------------------------------------------------------------

// Bytes that differ from file to file and from chunk to chunk.
inline std::string Pattern(size_t size, int seed)
{
    std::string bytes(size, 0);
    for (size_t i = 0; i < size; i++) bytes[i] = (char)((i * 7 + i / 100000 * 13 + (size_t)seed * 31) & 0xff);
    return bytes;
}

// The names in a folder, sorted ("." and ".." left out).
inline std::vector<std::string> Listing(const std::string &folder)
{
    std::vector<std::string> names;
    WIN32_FIND_DATAA found;
    HANDLE find = FindFirstFileA((folder + "\\*").c_str(), &found);
    if (find == INVALID_HANDLE_VALUE) return names;
    do {
        std::string name = found.cFileName;
        if (name != "." && name != "..") names.push_back(name);
    } while (FindNextFileA(find, &found));
    FindClose(find);
    std::sort(names.begin(), names.end());
    return names;
}

// A text as a gs string literal, written independently of the natives'
// own escaping.
inline std::string Literal(const std::string &text)
{
    std::string out = "\"";
    for (char c : text) {
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '"':  out += "\\\""; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:   out += c;
        }
    }
    return out + "\"";
}

// --- What the script receives --------------------------------------------------------------------

struct Rec {
    std::string what;   // "name", "bar", "finish", "error", or the test's own
    int i;
    std::string text;
    DWORD thread;
};
std::vector<Rec> s_recs;
std::function<void(const Rec &)> s_onrec;   // called with each record as it is made

// Record(what [, int or str])
inline int gsRecord(gsVM *vm)
{
    Rec rec = {"", 0, "", GetCurrentThreadId()};
    if (gs_argstr(vm, 0)) rec.what = gs_argstr(vm, 0);
    const gsObj *value = gs_arg(vm, 1);
    if (value && value->type == GS_INT) rec.i = value->i;
    if (value && value->type == GS_STR && gso_text(*value)) rec.text = gso_text(*value);
    s_recs.push_back(rec);
    if (s_onrec) s_onrec(rec);
    return 0;
}

// Index of the first record of that kind, or the record count.
inline size_t FirstOf(const std::vector<Rec> &recs, const std::string &what)
{
    size_t i = 0;
    while (i < recs.size() && recs[i].what != what) i++;
    return i;
}

// Records of that kind between the two indices.
inline int CountBetween(const std::vector<Rec> &recs, const std::string &what, size_t from, size_t to)
{
    int count = 0;
    for (size_t i = from; i < to && i < recs.size(); i++) count += recs[i].what == what;
    return count;
}

const char kSetupScript[] =
    "var g_path, g_files, g_keep, g_sums;\n"
    "func UpdateCopyName(name) { Record(\"name\", name); }\n"
    "func UpdateCopyBar(size) { Record(\"bar\", size); }\n"
    "func FinishCopy() { Record(\"finish\"); }\n"
    "func PageError() { Record(\"error\"); }\n";

// --- Log lines -------------------------------------------------------------------------------

struct LogLine {
    int channel;
    std::string text;
    DWORD thread;
};
std::mutex s_loglock;   // a worker's fault writes its chain from its own thread
std::vector<LogLine> s_log;

inline void KeepLog(int channel, const char *text)
{
    std::lock_guard<std::mutex> lock(s_loglock);
    s_log.push_back({channel, text, GetCurrentThreadId()});
}

// The text of one channel.
inline std::string LogText(int channel)
{
    std::lock_guard<std::mutex> lock(s_loglock);
    std::string text;
    for (const LogLine &line : s_log)
        if (line.channel == channel) text += line.text;
    return text;
}

// --- The fixture -------------------------------------------------------------------------------

// One file of a copy list: its name, its size in the kit (-1: not there)
// and its weight.
struct KitFile {
    std::string name;
    int size;
    int weight;
};

class SetupScript : public testing::Test {
protected:
    std::string m_home, m_kit, m_elsewhere, m_dest;
    std::vector<std::string> m_made;   // kit files to remove
    HWND m_mainhwnd = NULL;
    cSetupCopyIO m_io;

    void SetUp() override
    {
        g_debugon = 0;
        MemInit();
        g_debugon = 1;
        for (int channel : {LOGC_SYS, LOGC_ERR, LOGC_GS, LOGC_APP})
            LogChannelOpen(channel, "LOG", LOGF_ON | LOGF_HOOK | (channel == LOGC_SYS ? LOGF_MSGBUF : 0), 0);
        g_loghook = KeepLog;
        s_log.clear();
        s_recs.clear();
        s_onrec = nullptr;
        TestBoxReset();
        m_io = g_setupcopyio;
        m_mainhwnd = g_mainhwnd;
        StartMachine();
        m_home = CurrentFolder();
        m_kit = ProgramFolder();
        m_elsewhere = FreshFolder(m_home + "\\setupcopy elsewhere");
        m_dest = m_home + "\\setupcopy dest";
        RemoveTree(m_dest);
        ASSERT_TRUE(SetCurrentDirectoryA(m_elsewhere.c_str()));
    }

    void TearDown() override
    {
        g_setupcopyio = m_io;
        g_mainhwnd = m_mainhwnd;
        s_onrec = nullptr;
        SetCurrentDirectoryA(m_home.c_str());
        RemoveTree(m_elsewhere);
        RemoveTree(m_dest);
        for (const std::string &path : m_made) RemoveTree(path);
        gs_done(g_wuivm);
        g_wuivm = NULL;
        EXPECT_EQ(0, MemGetStats().blocks) << "memory left by the natives";
        EXPECT_EQ(0, WndDlgPostedTexts());
        EXPECT_EQ(0, CopyJobsOnHeap());
        MemDone();
        GuardFree();
        g_debugon = 0;
        g_loghook = nullptr;
        for (int channel : {LOGC_SYS, LOGC_ERR, LOGC_GS, LOGC_APP}) LogChannelClose(channel);
    }

    // The machine as the setup has it, with the test's script in place of
    // the setup's.
    void StartMachine()
    {
        g_wuivm = gs_init(1024);
        WUIScriptRegister();
        gs_regfns(g_wuivm, g_setupnatives, g_setupnativecount);
        gs_regfn(g_wuivm, "Record", gsRecord);
        std::vector<char> buffer(kSetupScript, kSetupScript + sizeof kSetupScript);
        buffer.push_back(0);
        ASSERT_EQ(0, gs_compilebuffer(g_wuivm, buffer.data(), (int)buffer.size(), "setup test"));
    }

    // Runs a snippet; it must run cleanly.
    void Do(const std::string &text)
    {
        EXPECT_EQ(0, gs_dostring(g_wuivm, text.c_str())) << text << "\n" << LogText(LOGC_GS);
    }

    // The int a native call gives, through the script.
    int Call(const std::string &call)
    {
        size_t before = s_recs.size();
        Do("Record(\"result\", " + call + ");");
        for (size_t i = before; i < s_recs.size(); i++)
            if (s_recs[i].what == "result") return s_recs[i].i;
        ADD_FAILURE() << call << " gave nothing";
        return -999;
    }

    std::string KitPath(const std::string &name) { return m_kit + "\\" + name; }
    std::string DestPath(const std::string &name) { return m_dest + "\\" + name; }

    // Puts the files into the kit (and decoys of the same names into the
    // current folder) and sets g_path and g_files.
    void Prepare(const std::vector<KitFile> &files, const std::string &dest)
    {
        std::string list;
        for (size_t i = 0; i < files.size(); i++) {
            const KitFile &file = files[i];
            list += (i ? ", " : "") + Literal(file.name) + ", " + std::to_string(file.weight);
            std::string decoy = m_elsewhere + "\\" + file.name;
            if (file.name.find_first_of("\\/:*?\"<>|\t\n\r") == std::string::npos) WriteBytes(decoy, "decoy");
            if (file.size < 0) continue;
            m_made.push_back(KitPath(file.name));
            WriteBytes(KitPath(file.name), Pattern((size_t)file.size, (int)i));
        }
        Do("g_path = " + Literal(dest) + "; g_files = {" + list + "};");
    }

    // What the script should receive for a whole copy of the files.
    static std::vector<Rec> Expected(const std::vector<KitFile> &files)
    {
        std::vector<Rec> recs;
        int base = 0;
        for (const KitFile &file : files) {
            recs.push_back({"name", 0, "copying: " + file.name, 0});
            long long copied = 0;
            while (copied < file.size) {
                copied += std::min<long long>(SETUP_COPYSTEP, file.size - copied);
                recs.push_back({"bar", base + (int)((double)copied / file.size * file.weight), "", 0});
            }
            base += file.weight;
            recs.push_back({"bar", base, "", 0});
        }
        recs.push_back({"finish", 0, "", 0});
        return recs;
    }

    // The copy's records (the test's own left out), as "what i text" lines.
    static std::vector<std::string> Progress(const std::vector<Rec> &recs)
    {
        std::vector<std::string> lines;
        for (const Rec &rec : recs) {
            if (rec.what == "name") lines.push_back("name " + rec.text);
            else if (rec.what == "bar") lines.push_back("bar " + std::to_string(rec.i));
            else if (rec.what == "finish" || rec.what == "error") lines.push_back(rec.what);
        }
        return lines;
    }

    // The file in the destination holds the kit's bytes.
    void ExpectCopied(const KitFile &file)
    {
        std::string copy = TestReadFile(DestPath(file.name));
        EXPECT_EQ((size_t)file.size, copy.size()) << file.name;
        EXPECT_TRUE(copy == TestReadFile(KitPath(file.name))) << file.name;
    }
};

} // namespace
