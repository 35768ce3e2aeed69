// Small services of the engine: settings files, paths, a byte transform.
#pragma once

#include <cstddef>

// --- Settings (ini) files; Windows only --------------------------------------
// The file name must be a full path, or Windows looks in its own folder.
// Names and texts are UTF-8.
#ifdef _WIN32
// Reads a number ("%i": decimal, 0x hex, 0 octal). 1 and *value set when a
// number was read; 0 and *value untouched otherwise.
int  ini_getint(const char *file, const char *section, const char *key, int *value);
// Reads a text (cut to whole characters within size bytes); 1 when at least
// one character was read.
int  ini_getchr(const char *file, const char *section, const char *key, char *buffer, int size);
// Write the value, creating the file, section and key as needed; 1 when the
// system wrote it, 0 when it could not (a read-only file, a full disk...).
int  ini_setint(const char *file, const char *section, const char *key, int value);
int  ini_setstr(const char *file, const char *section, const char *key, const char *text);
#endif

// --- Paths ---------------------------------------------------------------------
// Full path of a name in a static buffer that the next call overwrites;
// null on failure, with a line on LOGC_ERR when the path would be too long
// (it is never cut: a shortened path names another file).
char *file_getfullpath(const char *name);
// Paths are cut at their last backslash, read byte by byte (UTF-8: no byte
// of another character equals '\\').
// The part after the last backslash (the whole path when there is none);
// null for a null path or one that ends with a backslash.
const char *file_path2file(const char *path);
// Cuts the path before its last backslash, leaving its folder. 0 and the
// path unchanged when it has no backslash.
int file_cutname(char *path);
// The part after the last dot; null for a null path, no dot or a final dot.
const char *file_path2ext(const char *path);

inline char *file_path2file(char *path) { return const_cast<char *>(file_path2file((const char *)path)); }
inline char *file_path2ext(char *path) { return const_cast<char *>(file_path2ext((const char *)path)); }

// --- Byte transform --------------------------------------------------------------
// Exclusive-or of every byte with the low byte of the key; its own inverse.
void encrypt_data(void *buffer, size_t length, int key);
void decrypt_data(void *buffer, size_t length, int key);
