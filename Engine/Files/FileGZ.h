// cFileGZ: a gzip-compressed file through zlib's gzip streams.
//
// Access FILE_READ opens the stream for reading, FILE_WRITE and
// FILE_CREATERW for writing ("wb"); a gzip stream cannot be read and written
// at once, so FILE_READWRITE fails. There is no byte transform.
#pragma once

#include "Files/File.h"

class cFileGZ : public cFile {
public:
    cFileGZ();
    ~cFileGZ() override;

    int Open(const char *name, int mode) override;
    int Close() override;
    i64 Read(void *buffer, i64 count) override;
    i64 Write(const void *buffer, i64 count) override;
    int Seek(i64 offset, int origin) override;
    i64 Tell() override;
    i64 Size() override;
    int Eof() override;
};
