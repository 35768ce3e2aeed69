/*
 * Path helpers split a name at its last backslash or dot and return pointers into the caller's
 * string; the full-path helper fills a static buffer, and the byte transform exclusive-ors every
 * byte with one key byte.
 */
#include "Common/Util.h"
#include <cstring>
#include "Debug/Debug.h"

char *file_getfullpath(const char *name)
{
    GUARD_ENTER("file_getfullpath")
    static char fullpath[PLAT_PATHSIZE];
    // An empty or null name returns null without a log line.
    if (!name || !name[0]) return NULL;
    if (plat_full_path(name, fullpath, PLAT_PATHSIZE) == 0) {
        LogPrint(LOGC_ERR, "path refused, too long or not a name: %s\n", name);
        return NULL;
    }
    return fullpath;
    GUARD_LEAVE
}

const char *file_path2file(const char *path)
{
    GUARD_ENTER("file_path2file")
    if (!path) return NULL;
    const char *slash = strrchr(path, '\\');
    if (!slash) return path;
    // "C:\dir\file" gives "file", while "C:\dir\" gives null.
    return slash[1] ? slash + 1 : NULL;
    GUARD_LEAVE
}

int file_cutname(char *path)
{
    GUARD_ENTER("file_cutname")
    char *slash = path ? strrchr(path, '\\') : NULL;
    if (!slash) return 0;
    *slash = 0;
    return 1;
    GUARD_LEAVE
}

const char *file_path2ext(const char *path)
{
    GUARD_ENTER("file_path2ext")
    if (!path) return NULL;
    const char *dot = strrchr(path, '.');
    // "name." gives null, and "a.b.txt" gives "txt".
    if (!dot || !dot[1]) return NULL;
    return dot + 1;
    GUARD_LEAVE
}

void encrypt_data(void *buffer, size_t length, int key)
{
    GUARD_ENTER("encrypt_data")
    if (!buffer || length == 0) return;
    unsigned char *bytes = (unsigned char *)buffer;
    // Only the low byte counts: key 0x1234 uses 0x34.
    unsigned char k = (unsigned char)(key & 0xff);
    for (size_t i = 0; i < length; i++) bytes[i] ^= k;
    GUARD_LEAVE
}

void decrypt_data(void *buffer, size_t length, int key)
{
    GUARD_ENTER("decrypt_data")
    encrypt_data(buffer, length, key);
    GUARD_LEAVE
}
