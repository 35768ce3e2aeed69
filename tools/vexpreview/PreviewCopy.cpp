// The setup's copy, played: "AppCopyFiles" reports its progress into the
// script as the setup's own copy does (VexSetup/VexSetupCopy.h), and on the
// calling thread as that one does, so the copy page is seen moving:
//   UpdateCopyName("copying: <name>");   before each file of g_files,
//   UpdateCopyBar(<position>);            as the file goes, position = the
//                                         weights before it + its share so far,
//   FinishCopy();                         after the last file.
// No file is read or written: the time a file takes is its weight's share
// of PREVIEW_COPYMS. Between the reports only paint messages are handled,
// as in the setup's copy (the page takes no input while it copies).
//
// With --copy-fails the copy stops at the file in the middle of the list,
// as the setup's copy stops at a file missing from its kit: no FinishCopy,
// the answer 0, and "AppCopyFault" says so as the setup's copy says it.
#include "Preview.h"
#include <cstdio>
#include <cstring>
#include "Debug/Debug.h"
#include "Wui/Wnd.h"
#include "Wui/WndDlg.h"
#include "WuiScript/WUIScript.h"

#define PREVIEW_COPYSTEP 50                          // milliseconds between two reports of the bar
#define PREVIEW_COPYCMD  (2 * PLAT_PATHSIZE + 32)    // the longest report

int g_previewcopyfails = 0;
static char s_fault[PLAT_PATHSIZE + 64];

const char *PreviewCopyFault() { return s_fault; }

// Waits ms milliseconds, painting: paint messages are dispatched, posted
// calls and the quit message wait for the loop, the rest is dropped.
static void CopyPause(int ms)
{
    DWORD end = GetTickCount() + (DWORD)ms;
    for (;;) {
        MSG msg;
        while (PeekMessageW(&msg, NULL, 0, WM_WNDDLG_POSTED - 1, PM_REMOVE) ||
               PeekMessageW(&msg, NULL, WM_WNDDLG_POSTED + 1, 0xFFFFFFFF, PM_REMOVE)) {
            if (msg.message == WM_QUIT) {
                PostQuitMessage((int)msg.wParam);
                return;
            }
            if (msg.message != WM_PAINT) continue;
            DispatchMessageW(&msg);
            WndThrowPending();
        }
        int left = (int)(end - GetTickCount());
        if (left <= 0) return;
        MsgWaitForMultipleObjects(0, NULL, FALSE, (DWORD)left, QS_ALLINPUT);
    }
}

// The name in a gs string literal, as the setup's copy writes it.
static void CopyNameReport(const char *name, char *out, int size)
{
    int used = snprintf(out, size, "UpdateCopyName(\"copying: ");
    for (const char *c = name; *c && used < size - 8; c++) {
        const char *escape = *c == '\\' ? "\\\\" : *c == '"' ? "\\\"" : *c == '\n' ? "\\n" : NULL;
        used += escape ? snprintf(out + used, size - used, "%s", escape) : snprintf(out + used, size - used, "%c", *c);
    }
    snprintf(out + used, size - used, "\");");
}

static void CopyReport(const char *command)
{
    WUIScriptDo(command);
}

// One file: its name, then the bar in steps to the end of its share.
static void CopyOne(const char *name, int base, int weight, int total)
{
    char command[PREVIEW_COPYCMD];
    CopyNameReport(name, command, sizeof command);
    CopyReport(command);
    int ms = total > 0 ? PREVIEW_COPYMS * weight / total : 0;
    int steps = ms / PREVIEW_COPYSTEP > 0 ? ms / PREVIEW_COPYSTEP : 1;
    for (int step = 1; step <= steps; step++) {
        CopyPause(ms / steps);
        snprintf(command, sizeof command, "UpdateCopyBar(%d);", base + weight * step / steps);
        CopyReport(command);
    }
}

// g_files: pairs of a file name and its weight; an odd last element is
// left out, as the setup's copy leaves it out.
int PreviewCopy(gsVM *vm)
{
    s_fault[0] = 0;
    const gsObj *files = gs_global(vm, "g_files");
    if (!files || files->type != GS_TAB) {
        PreviewSay("the copy finds no list g_files: it fails, as the setup's copy would");
        return 0;
    }
    int pairs = files->size / 2, total = 0;
    for (int i = 0; i < pairs; i++) {
        const gsObj *weight = gso_tabelem(*files, 2 * i + 1);
        total += weight->type == GS_INT ? weight->i : 0;
    }
    int base = 0;
    for (int i = 0; i < pairs; i++) {
        const gsObj *name = gso_tabelem(*files, 2 * i), *weight = gso_tabelem(*files, 2 * i + 1);
        const char *text = name->type == GS_STR && gso_text(*name) ? gso_text(*name) : "";
        int share = weight->type == GS_INT ? weight->i : 0;
        if (g_previewcopyfails && i == pairs / 2) {
            snprintf(s_fault, sizeof s_fault, "%s is missing from the setup kit.", text);
            PreviewSay("the copy fails at %s (--copy-fails)", text);
            return 0;
        }
        CopyOne(text, base, share, total);
        base += share;
    }
    CopyReport("FinishCopy();");
    return 1;
}
