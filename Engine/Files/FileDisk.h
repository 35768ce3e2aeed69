// cFileDisk: a file on disk through the C runtime's streams.
#pragma once

#include "Files/File.h"

// The fixed one-byte key of the FILE_TRANSFORM mode. Files written with it
// can only be read back with the same key.
#define FILE_TRANSFORMKEY 0x5A

class cFileDisk : public cFile {
public:
    cFileDisk();
    ~cFileDisk() override;

    int Open(const char *name, int mode) override;
    int Close() override;
    i64 Read(void *buffer, i64 count) override;
    i64 Write(const void *buffer, i64 count) override;
    int Seek(i64 offset, int origin) override;
    i64 Tell() override;
    i64 Size() override;
    int Eof() override;
};
