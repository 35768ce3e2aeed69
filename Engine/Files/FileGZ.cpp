#include "Files/FileGZ.h"
#include <climits>
#include <zlib.h>
#include "Debug/Debug.h"

#define GZ_SIZECHUNK 4096

static gzFile Stream(void *handle) { return (gzFile)handle; }

// One zlib call takes at most an unsigned int of bytes and reports an int.
static unsigned ClipCount(i64 count)
{
    if (count <= 0) return 0;
    return count > INT_MAX ? (unsigned)INT_MAX : (unsigned)count;
}

cFileGZ::cFileGZ()
{
    m_type = FILETYPE_GZ;
}

cFileGZ::~cFileGZ()
{
    GUARD_ENTER("cFileGZ::~cFileGZ")
    if (m_open) Close();
    GUARD_LEAVE
}

int cFileGZ::Open(const char *name, int mode)
{
    GUARD_ENTER("cFileGZ::Open")
    if (m_open) Close();
    if (!name) return -1;
    int access = mode & FILE_ACCESSMASK;
    if (access == FILE_READWRITE) return -1;
    return Attach(gzopen(name, access == FILE_READ ? "rb" : "wb"), mode);
    GUARD_LEAVE
}

int cFileGZ::Close()
{
    GUARD_ENTER("cFileGZ::Close")
    if (!m_open) return -1;
    return Detach(!m_handle || gzclose(Stream(m_handle)) == Z_OK);   // gzclose frees the stream in any case
    GUARD_LEAVE
}

i64 cFileGZ::Read(void *buffer, i64 count)
{
    GUARD_ENTER("cFileGZ::Read")
    if (!m_open || !m_handle || !buffer) return 0;
    int done = gzread(Stream(m_handle), buffer, ClipCount(count));
    return done > 0 ? done : 0;
    GUARD_LEAVE
}

i64 cFileGZ::Write(const void *buffer, i64 count)
{
    GUARD_ENTER("cFileGZ::Write")
    if (!m_open || !m_handle || !buffer) return 0;
    int done = gzwrite(Stream(m_handle), buffer, ClipCount(count));
    return done > 0 ? done : 0;
    GUARD_LEAVE
}

int cFileGZ::Seek(i64 offset, int origin)
{
    GUARD_ENTER("cFileGZ::Seek")
    if (!m_open || !m_handle) return -1;
    if (offset > LONG_MAX || offset < LONG_MIN) return -1;
    return gzseek(Stream(m_handle), (z_off_t)offset, origin) == -1 ? -1 : 0;
    GUARD_LEAVE
}

i64 cFileGZ::Tell()
{
    GUARD_ENTER("cFileGZ::Tell")
    if (!m_open || !m_handle) return -1;
    return (i64)gztell(Stream(m_handle));
    GUARD_LEAVE
}

// Only from position 0, like cFileDisk. A gzip stream cannot seek to its
// end, so the size of the uncompressed data is found by reading through it
// and rewinding.
i64 cFileGZ::Size()
{
    GUARD_ENTER("cFileGZ::Pos")
    if (!m_open || !m_handle) return -1;
    if ((m_mode & FILE_ACCESSMASK) != FILE_READ) return -1;
    if (Tell() != 0) return -1;
    gzFile stream = Stream(m_handle);
    unsigned char chunk[GZ_SIZECHUNK];
    i64 size = 0;
    int done;
    while ((done = gzread(stream, chunk, sizeof chunk)) > 0) size += done;
    if (gzrewind(stream) != 0 || done < 0) return -1;
    m_size = size;
    return size;
    GUARD_LEAVE
}

int cFileGZ::Eof()
{
    GUARD_ENTER("cFileGZ::Eof")
    if (!m_open || !m_handle) return -1;
    return gzeof(Stream(m_handle));
    GUARD_LEAVE
}
