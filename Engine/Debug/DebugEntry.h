// The start and stop sequence of a program entry, shared by both programs.
//
// DebugEntryRun brings the debugging spine up (debug level from the command
// line, log file, log channels, memory tracker, start banner, fault handler),
// runs `body` as the guarded function "WinMain", and tears everything down
// again (memory report, end banner). An exception or a processor fault in the
// body ends in the final handler instead: the "EXCEPTION" box with the
// collected error text, the memory report without the list and the
// force-exit banner. Returns 0 in every case that returns at all (after a
// processor fault the process ends with code 0 in the final handler).
#pragma once

// `cmdline`: the command line without the program name, may be null; its
// leading integer ("%i") sets g_debuglevel. `logfile`: the log file name
// (cut to what g_logfile holds).
int DebugEntryRun(const char *cmdline, const char *logfile, void (*body)(void *ctx), void *ctx);

// The final handler's steps (also the fault-exit function of DebugEntryRun):
// "\n" on channel 1, the "EXCEPTION" box, the end of the report, removal of
// the fault handler, the memory report without the list, the end of the
// tracker and the guard stack, the force-exit banner, g_debugon = 0.
void DebugEntryFinalHandler();
