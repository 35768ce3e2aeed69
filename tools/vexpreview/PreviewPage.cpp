// Which function of the script built the page on screen, so that a reload
// reopens it and --shots names its picture after it; and the place of the
// dialog a reload opens.
//
// The page's function is the innermost function that both cleared the
// page and made its last item: the functions running when "DlgClear" was
// called and when the page's last "ItemNew" was, compared from the
// outermost, have it as their deepest common one. So a page that clears
// through a helper (the setup's pages call PageBegin, which clears) is
// its own page, not the helper's, and a function that moves on to another
// page by calling that page's function shows that page. A page whose clear
// and items have only the command text itself in common was built by no
// function of the script: it has no name, and a reload reopens the start
// page instead.
//
// The toolkit's "DlgOpen", "DlgClear" and "ItemNew" stay the toolkit's
// own: the preview registers functions under their names that call them
// (gsDlgOpen, gsDlgClear, gsItemNew) and note what they need besides.
#include "Preview.h"
#include <cctype>
#include <cstdio>
#include <cstring>
#include "Wui/WndDlg.h"
#include "WuiScript/WUIScript.h"

#define PREVIEW_CHAIN 32   // levels of a chain kept, the outermost ones

// The functions running at a call, outermost first, the native itself
// left out.
struct cChain {
    int  depth;
    char name[PREVIEW_CHAIN][PREVIEW_NAMESIZE];
};

static cChain s_clear;      // at the run's last "DlgClear"
static cChain s_item;       // at the last "ItemNew" after it
static int    s_cleared;    // the run cleared a page
static int    s_itemmade;   // and made an item after its last clear

static RECT s_place;
static int  s_placing;

static void ChainTake(gsVM *vm, cChain *chain)
{
    int levels = 0;
    while (gs_callname(vm, levels + 1)) levels++;
    chain->depth = levels < PREVIEW_CHAIN ? levels : PREVIEW_CHAIN;
    for (int i = 0; i < chain->depth; i++)
        snprintf(chain->name[i], PREVIEW_NAMESIZE, "%s", gs_callname(vm, levels - i));
}

// The compiler's name of a command text's function ("__fn12").
static int CommandFunction(const char *name) { return strncmp(name, "__fn", 4) == 0; }

static void PageName(char *page)
{
    int common = 0;
    if (s_itemmade)
        while (common < s_clear.depth && common < s_item.depth &&
               strcmp(s_clear.name[common], s_item.name[common]) == 0)
            common++;
    else
        common = s_clear.depth;   // nothing made after the clear: the function that cleared
    const char *name = common > 0 ? s_clear.name[common - 1] : "";
    snprintf(page, PREVIEW_NAMESIZE, "%s", CommandFunction(name) ? "" : name);
}

void PreviewPageBegin()
{
    s_cleared = 0;
    s_itemmade = 0;
}

int PreviewPageEnd(char *page)
{
    if (!s_cleared) return 0;
    PageName(page);
    return 1;
}

void PreviewPlaceNextDialog(const RECT *place)
{
    s_placing = place != NULL;
    if (place) s_place = *place;
}

// --- The watched natives ------------------------------------------------------------

static int WatchDlgOpen(gsVM *vm)
{
    int pushed = gsDlgOpen(vm);
    if (s_placing && g_curdlg) {
        SetWindowPos(g_curdlg->m_hwnd, NULL, s_place.left, s_place.top, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        s_placing = 0;
    }
    return pushed;
}

static int WatchDlgClear(gsVM *vm)
{
    ChainTake(vm, &s_clear);
    s_cleared = 1;
    s_itemmade = 0;
    return gsDlgClear(vm);
}

static int WatchItemNew(gsVM *vm)
{
    if (s_cleared) {
        ChainTake(vm, &s_item);
        s_itemmade = 1;
    }
    return gsItemNew(vm);
}

static int s_found;

// PreviewFound(id): the answer of the script's own gs_fid.
static int PreviewFound(gsVM *vm)
{
    s_found = gs_argint(vm, 0) >= 0;
    return 0;
}

static const gsReg s_watched[] = {
    { "DlgOpen", WatchDlgOpen },
    { "DlgClear", WatchDlgClear },
    { "ItemNew", WatchItemNew },
    { "PreviewFound", PreviewFound },
};

void PreviewPageRegister(gsVM *vm)
{
    gs_regfns(vm, s_watched, GS_REGCOUNT(s_watched));
}

// A name made of letters, digits and underscores, not starting with a digit.
static int Identifier(const char *name)
{
    if (!name || !name[0] || isdigit((unsigned char)name[0])) return 0;
    for (const char *c = name; *c; c++)
        if (*c != '_' && !isalnum((unsigned char)*c)) return 0;
    return 1;
}

int PreviewHasFunction(gsVM *vm, const char *name)
{
    if (!Identifier(name) || strlen(name) >= PREVIEW_NAMESIZE) return 0;
    char command[PREVIEW_NAMESIZE + 48];
    snprintf(command, sizeof command, "PreviewFound(gs_fid(\"%s\"));", name);
    s_found = 0;
    gs_dostring(vm, command);
    return s_found;
}
