/*
 * Picks and builds the file object for a name and mode, and releases it again. When the static
 * m_fs is set, FS_Open and FS_Close hand every call to it; otherwise a plain cFileDisk is used.
 * FileOpen first asks the registered archives for read access, then chooses cFileGZ for names
 * ending in "gz" and cFileDisk for the rest. Each object is created with NEW and released with
 * DEL, after a failed open or a successful close.
 */
#include "Files/IFile.h"
#include <cctype>
#include <cstring>
#include "Debug/Debug.h"
#include "Common/Util.h"
#include "Files/FileDisk.h"
#include "Files/FileGZ.h"

cIFile *cIFile::m_fs = NULL;

static int SameTextN(const char *a, const char *b, size_t length)
{
    for (size_t i = 0; i < length; i++)
        if (tolower((unsigned char)a[i]) != tolower((unsigned char)b[i])) return 0;
    return 1;
}

// The extension must be exactly two letters, letter case ignored: "a.GZ" matches, "a.gzip" does
// not, and a null extension never does.
static int IsGzName(const char *name)
{
    const char *ext = file_path2ext(name);
    return ext && strlen(ext) == 2 && SameTextN(ext, "gz", 2);
}

// Takes ownership of file: it comes back open, or is deleted here when Open fails, so the caller
// frees nothing on a null result.
cFile *cIFile::OpenNew(cFile *file, const char *name, int mode)
{
    GUARD_ENTER("cIFile::OpenNew")
    if (file->Open(name, mode) == 0) return file;
    DEL(file);
    return NULL;
    GUARD_LEAVE
}

cIFile::cIFile() : m_archivecount(0)
{
    for (int i = 0; i < IFILE_MAXARCHIVES; i++) m_archives[i] = NULL;
}

cFile *cIFile::FS_Open(const char *name, int mode)
{
    GUARD_ENTER("cIFile::FS_Open")
    if (m_fs) return m_fs->FileOpen(name, mode);
    return OpenNew(NEW cFileDisk(), name, mode);
    GUARD_LEAVE
}

int cIFile::FS_Close(cFile *file)
{
    GUARD_ENTER("cIFile::FS_Close")
    if (!file) return -1;
    if (m_fs) return m_fs->FileClose(file);
    // Only a file that closed without error is deleted; after a failed close the object stays
    // alive and -1 is returned.
    if (file->Close() != 0) return -1;
    DEL(file);
    return 0;
    GUARD_LEAVE
}

cFile *cIFile::FileOpen(const char *name, int mode)
{
    GUARD_ENTER("cIFile::FileOpen")
    if (!name) return NULL;
    // Only read access looks into archives; any writing mode goes straight to disk.
    if ((mode & FILE_ACCESSMASK) == FILE_READ) {
        int index = ArchiveFindContainingEx(name);
        if (index != -1) {
            cIArchive *archive = m_archives[index];
            // The name is cut by the archive's folder length: if file_path2file points at
            // "pak.arc" in "data/pak.arc", folder is 5 and "data/tex/a.png" is opened as
            // "tex/a.png".
            size_t folder = file_path2file(archive->GetPath()) - archive->GetPath();
            return archive->Open(name + folder);
        }
    }
    if (IsGzName(name)) return OpenNew(NEW cFileGZ(), name, mode);
    return OpenNew(NEW cFileDisk(), name, mode);
    GUARD_LEAVE
}

int cIFile::FileClose(cFile *file)
{
    GUARD_ENTER("cIFile::FileClose")
    if (!file || file->Close() != 0) return -1;
    DEL(file);
    return 0;
    GUARD_LEAVE
}

int cIFile::ArchiveAdd(cIArchive *archive)
{
    GUARD_ENTER("cIFile::ArchiveAdd")
    if (!archive || m_archivecount >= IFILE_MAXARCHIVES) return -1;
    m_archives[m_archivecount] = archive;
    return m_archivecount++;
    GUARD_LEAVE
}

cIArchive *cIFile::ArchiveGet(int index)
{
    GUARD_ENTER("cIFile::ArchiveGet")
    if (index < 0 || index >= m_archivecount) return NULL;
    return m_archives[index];
    GUARD_LEAVE
}

// The first archive whose folder is a proper prefix of the name (letter
// case ignored) and which holds the rest of the name.
int cIFile::ArchiveFindContainingEx(const char *name)
{
    GUARD_ENTER("cIFile::ArchiveFindContainingEx")
    if (!name) return -1;
    size_t namelength = strlen(name);
    for (int i = 0; i < m_archivecount; i++) {
        const char *arcname = m_archives[i]->GetPath();
        ASSERT(arcname);
        if (!arcname) continue;
        const char *sz = file_path2file(arcname);
        ASSERT(sz);
        if (!sz) continue;
        size_t folder = (size_t)(sz - arcname);
        // The name must be longer than the folder, so the part asked of the archive is never
        // empty; archives are tried in the order they were added.
        if (namelength <= folder || !SameTextN(name, arcname, folder)) continue;
        if (m_archives[i]->Find(name + folder) != -1) return i;
    }
    return -1;
    GUARD_LEAVE
}

cFile *file_open(const char *name, int mode) { return cIFile::FS_Open(name, mode); }
int    file_close(cFile *file) { return cIFile::FS_Close(file); }
// A null file reads 0 bytes, and seek and tell give -1.
i64    file_read(cFile *file, void *buffer, i64 count) { return file ? file->Read(buffer, count) : 0; }
int    file_seek(cFile *file, i64 offset, int origin) { return file ? file->Seek(offset, origin) : -1; }
i64    file_tell(cFile *file) { return file ? file->Tell() : -1; }
