// gscalls: the calls by name that a machine's compiles note for a check
// (gs_recordcalls and gs_checkcalls of gs.h, which gscalls.cpp implements).
//
// The compiler notes each call it compiles by name (not "call", whose
// function is a value) while the machine has a record: the name, the file
// and the line of the name, the number of arguments. The record owns copies
// of the names and files, so it outlives the trees and the included texts,
// and belongs to the machine (gsVM::m_callrecord), which frees it.
#pragma once

struct gsCallSite {
    char *name;   // owned
    int   file;   // index in gsCallRecord::m_file, -1 for none (a command string)
    int   line;
    int   args;
};

struct gsCallRecord {
    gsCallSite *m_site;
    int         m_sitecnt;
    int         m_sitemax;
    char      **m_file;      // the distinct source names, owned
    int         m_filecnt;
    int         m_filemax;
};

// Notes one call. The texts are copied.
void gs_callnote(gsCallRecord *record, const char *name, const char *file, int line, int args);
// Frees the record and everything it holds; null does nothing.
void gs_callrecordfree(gsCallRecord *record);
