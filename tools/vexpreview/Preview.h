// vexpreview's parts and what they share (vexpreview.cpp says what the tool
// is and why it is built so).
//
//   PreviewPrograms.cpp  the two programs: start command, parts, stand-ins
//   PreviewStandIns.cpp  the stand-ins of the programs' natives, from their lists
//   PreviewCopy.cpp      the setup's copy, simulated
//   PreviewConsole.cpp   the engine's reports and boxes as console lines
//   PreviewSources.cpp   the files a page is compiled from, and their watch
//   PreviewPage.cpp      which function built the page on screen; the dialog's place
//   PreviewSession.cpp   a page built in a fresh machine, swapped in whole or not at all
//   PreviewLoop.cpp      the live preview: the message loop and the reloads
//   PreviewShots.cpp     --shots: every page reachable by its buttons, pictured
//   PreviewPicture.cpp   pictures of a dialog, BMP files, the contact sheet
//
// Everything runs on the one thread of the dialogs' message loop.
#pragma once

#include <windows.h>
#include "Gs/gs.h"
#include "Platform/Platform.h"

#define PREVIEW_NAMESIZE 64   // a page function's name, with its terminator

// --- The programs -------------------------------------------------------------------

struct cPreviewProgram {
    const char  *name;           // "vexsetup": --program, the script's file name, the resource module
    int          startmode;      // WUIAPP_START_*: how the program calls "main"
    const char  *builtpart;      // the text the build puts between the shared helpers and the
                                 // program's script, as the preview stands it in; null for none
    const gsReg *standins;       // its natives' stand-ins, in its registration order
    int          standincount;
};

const cPreviewProgram *PreviewProgramNamed(const char *name);     // null when unknown
const cPreviewProgram *PreviewProgramOfScript(const char *path);  // by the file's name; null when none fits
// The stand-ins of every program's natives, the given program's last, so
// that a script may call the natives of either program.
void PreviewRegisterStandIns(gsVM *vm, const cPreviewProgram *program);

// --- The stand-ins -----------------------------------------------------------------

// The stand-ins of one list of natives as a table (PreviewStandIns.cpp).
extern const gsReg *const g_previewsetup;
extern const int          g_previewsetupcount;
extern const gsReg *const g_previewrun;
extern const int          g_previewruncount;

// The copy (PreviewCopy.cpp): drives the script's progress callbacks over
// PREVIEW_COPYMS as the setup's own copy calls them; 1 when it "copied", 0
// when it plays a failed copy (--copy-fails).
#define PREVIEW_COPYMS 1500
int         PreviewCopy(gsVM *vm);
const char *PreviewCopyFault();   // what the last copy's fault was, "" for none
extern int  g_previewcopyfails;

// --- The console -----------------------------------------------------------------

// Opens the log channels the preview prints (errors, assertions, the
// script's own output) on standard output and answers the engine's boxes
// there. With `scripted` (--shots) the script's own message boxes are
// answered there too, with their first button; else they are shown.
void PreviewConsoleOpen(int scripted);
void PreviewSay(const char *format, ...);   // "vexpreview: " and the line
int  PreviewErrors();                       // script errors and assertions reported so far

// --- The sources --------------------------------------------------------------------

struct cPreviewSources {
    char script[PLAT_PATHSIZE];   // the page script, a full path
    char common[PLAT_PATHSIZE];   // the shared helpers compiled first; "" for none
    const cPreviewProgram *program;
};
extern cPreviewSources g_previewsources;

// The shared helpers of the programs' layout: VexCommon/vexui.gs in the
// script's folder or a folder above it. 1 and the full path when found.
int  PreviewFindCommon(const char *script, char *out);
// Compiles the helpers, the program's built part and the script into vm,
// as the build joins them: GS_OK or the first error's code (reported).
int  PreviewCompile(gsVM *vm);
// Notes the write times of the sources and of the files their "#include"
// lines name; PreviewSourcesChanged answers the first file that changed
// since (null when none did). PreviewSourcesWaits gives the change
// notifications of their folders, to wait on; PreviewSourcesNoted re-arms
// the one that was signalled.
void        PreviewSourcesTake();
const char *PreviewSourcesChanged();
int         PreviewSourcesWaits(HANDLE **handles);
void        PreviewSourcesNoted(int index);

// --- Pages ------------------------------------------------------------------------

// Registers the preview's watch on the toolkit: "DlgOpen", "DlgClear" and
// "ItemNew" run the toolkit's own functions and note, besides, the page's
// function and the place of the dialog; "PreviewFound" lets the preview ask
// the script whether it has a function.
void PreviewPageRegister(gsVM *vm);
// A run of script code (a command, "main", a page function) between these
// two: PreviewPageEnd answers 1 when the run built a page (cleared the
// dialog), with the page's function in page ("" when the page was built by
// no function of the script).
void PreviewPageBegin();
int  PreviewPageEnd(char *page);
// The next dialog the script opens goes to this place (its top left corner)
// instead of where the script puts it; null: where the script puts it.
void PreviewPlaceNextDialog(const RECT *place);
// 1 when the machine has a function of that name (an identifier).
int  PreviewHasFunction(gsVM *vm, const char *name);
// The dialogs' command runner: the toolkit's own (WUIScriptDo), with the
// page each command builds noted for the live page.
void PreviewDo(const char *text);

// --- Sessions ----------------------------------------------------------------------

// The program's command line, which the start command is made from.
extern const char *g_previewarg;

// Builds a page in a fresh machine: compiles the sources, runs the start
// command and then the page function `page` (null or "": the start page),
// the first dialog at `place` (null: where the script puts it). When all of
// it ran without an error it replaces the page on screen (1); otherwise
// what it made is taken away again and the page on screen stays (0).
int         PreviewBuild(const char *page, const RECT *place);
void        PreviewEnd();               // takes the page on screen away
HWND        PreviewWindow();            // the page's first dialog; null when none
const char *PreviewPage();              // its function; "" when none is named
int         PreviewLastBuilt(char *page);   // 1 when the last command built a page: its function
// Takes the waiting messages; 0 when the quit message came (the page's
// dialog closed). A command that took the error exit ends here: its chain
// is in the log, and the preview goes on.
int         PreviewPump();

// --- The two modes ------------------------------------------------------------------

int PreviewLive(const char *page);                      // the live preview; its exit code
int PreviewShots(const char *page, const char *folder); // --shots; its exit code

// --- Pictures -----------------------------------------------------------------------

// The dialog's page as its paint draws it, in a 24-bit bitmap of the
// dialog's size (deleted with DeleteObject); null when it cannot be made.
HBITMAP PreviewPicture(HWND dialog);
// Writes a 24-bit picture (a DIB section) as a BMP file. 1 when written.
int     PreviewWriteBmp(HBITMAP picture, const char *path);
// The pictures side by side in rows, each with its name under it.
HBITMAP PreviewContactSheet(const HBITMAP *pictures, const char *const *names, int count);
