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
//   UpdateCopyBar(<position>);           after each step of SETUP_COPYSTEP
//                                        bytes copied, and once more after
//                                        the file,
// where position = base + trunc(copied / size * weight) in floating point
// and base is the weights of the files before; after the last file it
// reports FinishCopy();. A kept file reports its name and the bar after it.
// The step is the grain of the reports only: the files are read and written
// in pieces of SETUP_COPYPIECE bytes, a whole number of steps (fewer calls
// into the system, much faster under Wine), and a piece's steps are
// reported once it is read, written and added to the CRC. A copy that
// succeeds reports what a copy step by step would; a fault comes after
// the steps of the pieces before it. A file is copied as far as the steps
// its size gave when it was opened; one that shrank meanwhile ends where
// its data does.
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
// once through WUIScriptDo, and the copy never waits. Between its reports
// it lets the page paint when the page would look different (another
// name, another position of the bar, that is another width) and
// SETUP_PAINTFRAME milliseconds have passed since it last did, or whenever
// SETUP_PAINTIDLE milliseconds have passed; and once more when the copy
// ends, before FinishCopy or the undo. Each time it takes every message
// waiting for the thread and dispatches the paint messages only: clicks
// and keys given during the copy are dropped.
//
// "AppCopyFilesT" copies on a worker thread that only copies (its passes
// find its own queue empty): its reports, a fault's log line and then
// "PageError();" are posted to the dialog g_mainhwnd (WndDlgPostCall),
// whose thread runs them in order in its message loop. The memory tracker,
// the log and the script machine are the main thread's: the worker's job
// comes from the process heap and belongs to the worker, which frees it
// when it ends. An exception leaving the worker is handed to the main
// thread, which takes the error exit from the dialog's window procedure. A
// worker whose dialog no longer takes posts stops at its next report.
#pragma once

#include <windows.h>
#include "Gs/gs.h"
#include "Platform/Platform.h"

#define SETUP_COPYSTEP    100000                 // bytes copied between two reports of the bar
#define SETUP_COPYPIECE   (10 * SETUP_COPYSTEP)  // bytes read and written at a time
#define SETUP_PAINTFRAME  30                     // ms after a pass when a changed page paints again
#define SETUP_PAINTIDLE   50                     // ms after a pass when the page paints, changed or not
#define SETUP_COPYCMDSIZE (2 * PLAT_PATHSIZE + 32) // the longest progress command, escaped
#define SETUP_PARTSUFFIX  ".part"                // a file's name while it is written
#define SETUP_OLDSUFFIX   ".old"                 // an older file's name while the copy takes its place
#define SETUP_UNCHECKED   (-1)                   // a size the kit's list does not give
#define SETUP_FAULTSIZE   (PLAT_PATHSIZE + 96)   // "AppCopyFault"'s text

static_assert(SETUP_COPYPIECE % SETUP_COPYSTEP == 0, "a piece is a whole number of steps");

// When a copy lets its page paint. The page changes at each report of a
// name and at each report of the bar that moves it; painting it costs more
// than copying a step, so the changes of a frame's time are painted once.
// The first report of a copy is always let through.
struct cCopyPaint {
    int   passes;     // times the copy let the page paint
    int   position;   // the bar's position last reported
    int   changed;    // the page changed since the last pass
    DWORD tick;       // GetTickCount when the last pass ended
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
    char      *buffer;             // SETUP_COPYPIECE bytes
    cCopyPaint paint;              // when it lets the page paint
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

// zlib's crc32 (continued from crc, which starts at 0), computed the
// fastest way the processor has (VexSetupCopyCrc.cpp); CopyCrcBy computes
// it one way, one of the processor's (CopyCrcWays, bits). Any thread.
enum {
    COPYCRC_ZLIB = 1,      // zlib's own code
    COPYCRC_FOLD128 = 2,   // folds with the carry-less multiply on 128 bits
    COPYCRC_FOLD256 = 4,   // on 256 bits (64-bit builds)
};
unsigned long CopyCrc(unsigned long crc, const void *data, size_t size);
unsigned long CopyCrcBy(int way, unsigned long crc, const void *data, size_t size);
int           CopyCrcWays();

// The command that reports a file's name, into out (size bytes). 0 when it
// does not fit.
int CopyNameCommand(const char *name, char *out, int size);

// Letting the page paint (VexSetupCopyPaint.cpp). CopyPassPaint takes
// every message waiting for the calling thread, without waiting for any:
// paint messages and the calls of other processes into the thread's COM
// objects (a screen reader reading the page) are dispatched, posted calls
// (WM_WNDDLG_POSTED) and the quit message are left for the message loop,
// everything else is dropped;
// 0 when the quit message is waiting. CopyPaintDue says whether a copy
// lets the page paint now (a GetTickCount), after a report; CopyPaintStep
// makes the pass when it is due, CopyPaintNow at once (a copy's end).
int  CopyPassPaint();
int  CopyPaintDue(const cCopyPaint *paint, DWORD now);
void CopyPaintStep(cCopyPaint *paint);
void CopyPaintNow(cCopyPaint *paint);

// The copy workers that have not yet ended.
int SetupCopyThreads();

// The calls that write and close a destination file: WriteFile and
// CloseHandle. Tests replace them to play a full disk.
struct cSetupCopyIO {
    BOOL(WINAPI *write)(HANDLE file, LPCVOID data, DWORD size, LPDWORD written, LPOVERLAPPED overlapped);
    BOOL(WINAPI *close)(HANDLE file);
};
extern cSetupCopyIO g_setupcopyio;
