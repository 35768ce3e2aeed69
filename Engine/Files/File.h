// cFile: the abstract file of the file layer.
//
// Implementations: cFileDisk (runtime streams) and cFileGZ (gzip streams).
// Files are opened and closed through the front end (IFile.h).
#pragma once

#include <cstdint>

typedef int64_t i64;

// Open modes: bits 0 and 1 choose the access, bit 7 asks cFileDisk to
// transform the stored bytes.
#define FILE_READ        0   // "rb"
#define FILE_WRITE       1   // "wb": create or truncate
#define FILE_READWRITE   2   // "r+b"
#define FILE_CREATERW    3   // "w+b": read and write, created or truncated
#define FILE_ACCESSMASK  3
#define FILE_TRANSFORM   128

// Origins of Seek.
#define FILE_SEEK_SET 0
#define FILE_SEEK_CUR 1
#define FILE_SEEK_END 2

#define FILETYPE_BASE 0
#define FILETYPE_DISK 1
#define FILETYPE_GZ   2

class cFile {
public:
    int   m_type;     // FILETYPE_*
    int   m_mode;     // the mode given to Open
    int   m_open;     // 1 while open
    i64   m_size;     // kept by implementations that know it
    i64   m_pos;      // likewise
    void *m_handle;   // the implementation's stream

    cFile() : m_type(FILETYPE_BASE), m_mode(0), m_open(0), m_size(0), m_pos(0), m_handle(0) {}
    virtual ~cFile() {}

    virtual int Open(const char *name, int mode) { return -1; }   // 0 or -1
    virtual int Close() { return -1; }                             // 0 or -1
    virtual i64 Read(void *buffer, i64 count) { return 0; }        // bytes read
    virtual i64 Write(const void *buffer, i64 count) { return 0; } // bytes written
    virtual int Seek(i64 offset, int origin) { return -1; }        // 0 or -1
    virtual i64 Tell() { return -1; }
    virtual i64 Size() { return -1; }
    virtual int Eof() { return m_pos >= m_size ? -1 : 0; }

protected:
    // The bookkeeping of every implementation's Open and Close. Attach takes
    // the stream the implementation has just opened: 0, or -1 when it is
    // null (the open failed). Detach forgets the stream once the
    // implementation has closed it (the stream is gone either way): 0 when
    // `closed` says the close succeeded, else -1.
    int Attach(void *stream, int mode)
    {
        if (!stream) return -1;
        m_handle = stream;
        m_mode = mode;
        m_open = 1;
        return 0;
    }
    int Detach(bool closed)
    {
        m_handle = 0;
        m_open = 0;
        return closed ? 0 : -1;
    }
};
