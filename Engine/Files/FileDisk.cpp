#include "Files/FileDisk.h"
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include "Debug/Debug.h"
#include "Common/Util.h"

static const char *const s_diskmodes[4] = { "rb", "wb", "r+b", "w+b" };

// Transformed writes go through a copy in chunks of this size, so that the
// caller's buffer is never touched (it may well be read-only).
#define FILEDISK_CHUNK 4096

// Counts beyond what one runtime call can take are clipped.
static size_t ClipCount(i64 count)
{
    if (count <= 0) return 0;
    if ((uint64_t)count > (uint64_t)SIZE_MAX) return SIZE_MAX;
    return (size_t)count;
}

cFileDisk::cFileDisk()
{
    m_type = FILETYPE_DISK;
}

cFileDisk::~cFileDisk()
{
    GUARD_ENTER("cFileDisk::~cFileDisk")
    if (m_open) Close();
    GUARD_LEAVE
}

int cFileDisk::Open(const char *name, int mode)
{
    GUARD_ENTER("cFileDisk::Open")
    if (m_open) Close();
    if (!name) return -1;
    return Attach(plat_fopen(name, s_diskmodes[mode & FILE_ACCESSMASK]), mode);
    GUARD_LEAVE
}

int cFileDisk::Close()
{
    GUARD_ENTER("cFileDisk::Close")
    if (!m_open) return -1;
    // fclose fails when buffered bytes cannot be written: a failed close.
    return Detach(!m_handle || fclose((FILE *)m_handle) == 0);
    GUARD_LEAVE
}

i64 cFileDisk::Read(void *buffer, i64 count)
{
    GUARD_ENTER("cFileDisk::Read")
    if (!m_open || !m_handle || !buffer) return 0;
    size_t done = fread(buffer, 1, ClipCount(count), (FILE *)m_handle);
    if (m_mode & FILE_TRANSFORM) decrypt_data(buffer, done, FILE_TRANSFORMKEY);
    return (i64)done;
    GUARD_LEAVE
}

i64 cFileDisk::Write(const void *buffer, i64 count)
{
    GUARD_ENTER("cFileDisk::Write")
    if (!m_open || !m_handle || !buffer) return 0;
    FILE *stream = (FILE *)m_handle;
    size_t total = ClipCount(count);
    if (!(m_mode & FILE_TRANSFORM)) return (i64)fwrite(buffer, 1, total, stream);

    const unsigned char *source = (const unsigned char *)buffer;
    unsigned char chunk[FILEDISK_CHUNK];
    size_t written = 0;
    while (written < total) {
        size_t length = total - written < FILEDISK_CHUNK ? total - written : FILEDISK_CHUNK;
        memcpy(chunk, source + written, length);
        encrypt_data(chunk, length, FILE_TRANSFORMKEY);
        size_t done = fwrite(chunk, 1, length, stream);
        written += done;
        if (done < length) break;
    }
    return (i64)written;
    GUARD_LEAVE
}

int cFileDisk::Seek(i64 offset, int origin)
{
    GUARD_ENTER("cFileDisk::Seek")
    if (!m_open || !m_handle) return -1;
    // The runtime seek takes 32-bit offsets; larger ones cannot be reached.
    if (offset > LONG_MAX || offset < LONG_MIN) return -1;
    return fseek((FILE *)m_handle, (long)offset, origin) == 0 ? 0 : -1;
    GUARD_LEAVE
}

i64 cFileDisk::Tell()
{
    GUARD_ENTER("cFileDisk::Tell")
    if (!m_open || !m_handle) return -1;
    return (i64)ftell((FILE *)m_handle);
    GUARD_LEAVE
}

// Only from position 0: the size is taken by seeking to the end and back.
i64 cFileDisk::Size()
{
    GUARD_ENTER("cFileDisk::Size")
    if (!m_open || !m_handle) return -1;
    if (Tell() != 0) return -1;
    if (Seek(0, FILE_SEEK_END) != 0) return -1;
    i64 size = Tell();
    if (Seek(0, FILE_SEEK_SET) != 0) return -1;
    m_size = size;
    return size;
    GUARD_LEAVE
}

int cFileDisk::Eof()
{
    GUARD_ENTER("cFileDisk::Eof")
    if (!m_open || !m_handle) return -1;
    return feof((FILE *)m_handle);
    GUARD_LEAVE
}
