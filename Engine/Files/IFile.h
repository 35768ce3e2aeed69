// The file front end: opens and closes files for the engine.
//
// Without an installed file system (the normal case) FS_Open opens a disk
// file directly. An installed file system (cIFile) first looks for a name in
// its archives and opens "*.gz" names as gzip files.
#pragma once

#include "Files/File.h"

// An archive: a file that holds other files below its own folder.
class cIArchive {
public:
    virtual ~cIArchive() {}
    virtual const char *GetPath() = 0;                  // the archive's own path
    virtual int    Find(const char *relname) = 0;       // index of a held file, or -1
    virtual cFile *Open(const char *relname) = 0;       // null on failure
};

#define IFILE_MAXARCHIVES 16

class cIFile {
public:
    cIArchive *m_archives[IFILE_MAXARCHIVES];   // not owned
    int        m_archivecount;

    cIFile();
    virtual ~cIFile() {}

    virtual cFile *FileOpen(const char *name, int mode);
    virtual int    FileClose(cFile *file);

    int        ArchiveAdd(cIArchive *archive);  // its index, -1 when the list is full
    cIArchive *ArchiveGet(int index);
    int        ArchiveFindContainingEx(const char *name);

    // The process's current file system; null when none is installed.
    static cIFile *m_fs;
    static void    FS_Install(cIFile *fs) { m_fs = fs; }

    static cFile *FS_Open(const char *name, int mode);
    // 0 and the file deleted, or -1 and the file kept (null, or Close failed).
    static int    FS_Close(cFile *file);

private:
    // Opens a new file object; a failed open deletes it again.
    static cFile *OpenNew(cFile *file, const char *name, int mode);
};

// Unguarded shorthands for the script engine and the image readers. A null
// file gives null, -1 or 0 bytes.
cFile *file_open(const char *name, int mode);
int    file_close(cFile *file);
i64    file_read(cFile *file, void *buffer, i64 count);
int    file_seek(cFile *file, i64 offset, int origin);
i64    file_tell(cFile *file);
