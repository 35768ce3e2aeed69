// The copy of the game's files from the setup kit into the destination
// folder, with its progress reported into the setup's script.
//
// A copy works from a job that the main thread makes from the script's
// globals before any file is opened: g_path, the destination folder, and
// g_files, pairs of a file name and a weight (the pixels the progress bar
// grows while that file is copied; an odd last element is ignored), and,
// when the script has it, g_keep, names of the list that stay as they are
// when the destination has them already (the player's settings over a
// reinstall). The sources are the kit's files, in the setup program's own
// folder, whatever the current folder. Every name must stay inside the
// destination and every source and destination path must fit in MAX_PATH;
// otherwise nothing is made or copied and the native answers 0. Names and
// paths are UTF-8.
//
// For each file in list order the copy reports
//   UpdateCopyName("copying: <name>");  before it opens the file (the name
//                                        escaped for a gs string literal),
//   UpdateCopyBar(<position>);           after each chunk of SETUP_COPYCHUNK
//                                        bytes, and once more after the file,
// where position = base + trunc(copied / size * weight) in floating point
// and base is the weights of the files before; after the last file it
// reports FinishCopy();. A kept file reports its name and the bar after it.
//
// When the script has g_sums, the kit's list (triples of a file name, its
// size in bytes and its CRC-32, both as text: decimal and hexadecimal),
// every file of the copy list must be in it, and the kit's files must have
// the listed sizes before anything is written: else the copy is refused
// ("kit file %s has %s bytes, the kit's list says %s.\n"). The CRC is
// computed on the bytes the copy reads, no second pass; a file whose CRC
// differs fails ("kit file %s has CRC %08lx, the kit's list says %08lx.\n").
//
// The copy is one step for the destination: every file is first written
// under a name of its own (its name and SETUP_PARTSUFFIX, replacing a
// leftover of an earlier, interrupted run); only when all are complete and
// checked do they take their names, an older file of the name moving aside
// (SETUP_OLDSUFFIX) until all have taken theirs, then removed. The first
// fault (a missing source, a destination that cannot be made, written or
// renamed, a full disk, a close that fails, a damaged file) ends the copy
// with 0 and a line on LOGC_ERR ("open file failed.\n", "read file
// failed.\n", "write file failed.\n", "close file failed.\n", "replace file
// failed.\n", or a kit line above), and undoes it: the parts are removed,
// the files already placed removed and the older ones put back, the folders
// the copy made removed: the destination is as it was. What failed, for the
// player, is kept for "AppCopyFault" ("vex.pak is damaged in the setup kit.").
//
// "AppCopyFiles" copies on the calling (main) thread: each report runs at
// once through WUIScriptDo, and between chunks CopyPause lets only paint
// messages through. "AppCopyFilesT" copies on a worker thread that only
// copies: its reports, a fault's log line and then "PageError();" are posted
// to the dialog g_mainhwnd (WndDlgPostCall), whose thread runs them in order
// in its message loop. The memory tracker, the log and the script machine
// are the main thread's: the worker's job comes from the process heap and
// belongs to the worker, which frees it when it ends. An exception leaving
// the worker is handed to the main thread, which takes the error exit from
// the dialog's window procedure. A worker whose dialog no longer takes posts
// stops at its next report.
#pragma once

#include <windows.h>
#include "Gs/gs.h"
#include "Platform/Platform.h"

#define SETUP_COPYCHUNK   100000                 // bytes read and written at a time
#define SETUP_COPYPAUSE   5                      // milliseconds between chunks
#define SETUP_COPYCMDSIZE (2 * PLAT_PATHSIZE + 32) // the longest progress command, escaped
#define SETUP_PARTSUFFIX  ".part"                // a file's name while it is written
#define SETUP_OLDSUFFIX   ".old"                 // an older file's name while the copy takes its place
#define SETUP_UNCHECKED   (-1)                   // a size the kit's list does not give
#define SETUP_FAULTSIZE   (PLAT_PATHSIZE + 96)   // "AppCopyFault"'s text
#define SETUP_PACECARRY   4                      // pauses' worth of time one pause may carry on

// The pauses of one copy. The system's timers wake late (under Wine a 5 ms
// wait takes about 5.3 ms), and over thousands of chunks that adds up; so
// each pause is measured, and the time it took beyond its length (or short
// of it) is taken from (or added to) the next one. The pauses of a copy
// then add up to their lengths, within one pause: nothing is made up by
// waiting busily. What one pause carries on is bounded (SETUP_PACECARRY
// pauses), so a long stall does not leave the following chunks unpaused.
struct cCopyPace {
    LONGLONG over;   // microseconds paused beyond the lengths asked so far
};

// Where a file of a copy stands, for the undo: bits.
enum {
    COPY_PARTDONE = 1,   // its part is complete
    COPY_MOVEDOLD = 2,   // an older file of its name is at old
    COPY_PLACED = 4,     // the part took the file's name
};

// One file of a copy.
struct cCopyItem {
    char          name[PLAT_PATHSIZE];     // as the list gives it
    int           weight;
    int           keep;                    // stays as it is when the destination has it
    char          source[PLAT_PATHSIZE];   // in the kit
    char          dest[PLAT_PATHSIZE];     // in the destination folder
    char          part[PLAT_PATHSIZE];     // dest while it is written
    char          old[PLAT_PATHSIZE];      // an older dest while the copy takes its place
    LONGLONG      size;                    // in the kit's list, or SETUP_UNCHECKED
    unsigned long crc;                     // in the kit's list
    int           state;                   // COPY_* bits
};

// A copy's work and what it copies with, in one block.
struct cCopyJob {
    HWND       hwnd;               // the dialog reports are posted to; null: they run at once
    char       folder[PLAT_PATHSIZE];   // the destination
    int        count;
    cCopyItem *items;
    int        madefolders;        // levels of folder the copy made, the last ones of folder
    char      *buffer;             // SETUP_COPYCHUNK bytes
    cCopyPace  pace;               // between its chunks
};

// The job of the copy lists in vm's globals, reporting to hwnd (null: at
// once, on the calling thread). A posting job comes from the process heap
// so that another thread may free it, any other from the memory tracker.
// Null, with a line on LOGC_ERR or an assertion, when the list cannot be
// copied. Main thread.
cCopyJob *CopyJobNew(gsVM *vm, HWND hwnd);
void      CopyJobFree(cCopyJob *job);   // on the thread that runs the job
int       CopyJobsOnHeap();              // posting jobs not yet freed

// Copies the job's files. 1 when every file was copied and FinishCopy was
// reported; 0 after a fault, or when the dialog stopped taking posts, the
// copy undone.
int FuncCopy(cCopyJob *job);

// Makes the job's destination folder and each missing folder above it,
// counting them in madefolders; an existing folder is fine.
void CopyMakeFolder(cCopyJob *job);

// The two steps of a copy that follow the writing of the parts
// (VexSetupCopyPlace.cpp): the parts take their names (0 at the first
// that cannot), then the older files go; or the copy is undone.
int  CopyPlaceAll(cCopyJob *job);
void CopyDropOld(cCopyJob *job);
void CopyUndo(cCopyJob *job);

// What the last copy's fault was, for the player (empty: none), and the
// note of it; main thread. A worker posts its note (CopyFault).
const char *CopyFaultText();
void        CopyNoteFault(const char *text);
int         CopyFault(cCopyJob *job, const char *line, const char *name, const char *what);
void        CopyLogLine(cCopyJob *job, const char *line);   // on LOGC_ERR, posted from a worker

// The command that reports a file's name, into out (size bytes). 0 when it
// does not fit.
int CopyNameCommand(const char *name, char *out, int size);

// Waits ms milliseconds, taking the calling thread's messages as they come
// and dispatching paint messages and the calls of other processes into the
// thread's COM objects (a screen reader reading the page) only; the others
// are dropped but for posted calls (WM_WNDDLG_POSTED), which wait for the
// message loop, and the quit message, which is left for it. CopyPause is one pause of a run of them:
// it waits ms milliseconds less what the run's pauses overran so far.
void WindowsSleep(int ms);
void CopyPause(cCopyPace *pace, int ms);

// The copy workers that have not yet ended.
int SetupCopyThreads();

// The calls that write and close a destination file: WriteFile and
// CloseHandle. Tests replace them to play a full disk.
struct cSetupCopyIO {
    BOOL(WINAPI *write)(HANDLE file, LPCVOID data, DWORD size, LPDWORD written, LPOVERLAPPED overlapped);
    BOOL(WINAPI *close)(HANDLE file);
};
extern cSetupCopyIO g_setupcopyio;
