// gscfg: how the script language reports.
//
// The script log is log channel LOGC_GS; everything the language prints
// (script output, error reports, listings) goes through gslog. Every
// machine starts with GSErrHandler as its error handler: it logs the error
// and, by default, asks whether to exit. gscfg.cpp implements this header.
#pragma once

#include <cstdarg>

struct gsVM;
struct gsErrInfo;

// Bits of gsVM::m_errflags: what GSErrHandler reports.
#define GSLOG_EXITBOX   0x01   // offer the exit question
#define GSLOG_DESC      0x02   // GS_DESC, GS_CODE and the call chain
#define GSLOG_FNCODE    0x04   // call-stack dump lists each level's function
#define GSLOG_STACK     0x08   // call-stack dump lists each level's values
#define GSLOG_CALLSTACK 0x10   // log the call-stack dump
#define GSLOG_GLOBALS   0x20   // log all globals
#define GSLOG_ENV       0x40   // log all functions
#define GSLOG_DEFAULT   (GSLOG_EXITBOX | GSLOG_DESC)

// --- Script log -------------------------------------------------------------------------
void gslog(const char *format, ...);
void gslogv(const char *format, va_list args);

// --- Error reporting ---------------------------------------------------------------------
// The standard handler: GS_ERROR (and with GSLOG_DESC the GS_DESC, GS_CODE
// and CALLSTACK lines) on the script log, then the exit question.
void GSErrHandler(gsVM *vm, gsErrInfo *info);
// Asks whether to exit; Yes takes the error exit, No returns.
void _gserrorexit(const char *text);
