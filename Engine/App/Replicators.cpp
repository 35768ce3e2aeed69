// The classes both programs contain, and the check that all of them are
// registered.
//
// The window classes are registered here, after the core classes, so that
// their ids follow the core's. CompileReplicators, called by WinMain, refers
// to every class through the two lists: this keeps the linker from dropping
// any of them from the static engine libraries.
#include "App/Replicators.h"
#include "Common/Class.h"
#include "Wui/Wnd.h"
#include "Wui/WndDlg.h"
#include "Wui/WUIItem.h"
#include "Wui/WUIItemEdit.h"
#include "Wui/WUIResource.h"

static cRepClass *const s_windowclasses[] = {
    &cWnd::m_rep,
    &cWndDlg::m_rep,
    &cResBitmap::m_rep,
    &cResFont::m_rep,
    &cWUIItem::m_rep,
    &cWUIItemEdit::m_rep,
};
static const int s_windowclasscount = (int)(sizeof s_windowclasses / sizeof s_windowclasses[0]);

static void RegisterWindowClasses()
{
    ClassRegisterCore();
    ClassRegisterList(s_windowclasses, s_windowclasscount);
}

// Runs before WinMain.
static struct cWindowClassesInit {
    cWindowClassesInit() { RegisterWindowClasses(); }
} s_windowclassesinit;

static int s_repsum;      // sum of the ids referred to; serves no other purpose
static int s_requested;   // classes the program asked for

static void RequestClasses(cRepClass *const *reps, int count)
{
    for (int i = 0; i < count; i++) s_repsum += reps[i]->m_id;
    s_requested += count;
}

void CompileReplicators()
{
    GUARD_ENTER("CompileReplicators")
    RequestClasses(g_coreclasses, g_coreclasscount);
    RequestClasses(s_windowclasses, s_windowclasscount);
    int registered = cRepClass::Count();
    if (registered == s_requested)
        LogPrint(LOGC_DBG, "REPLICATORS OK: registered=%i\n", registered);
    else
        LogPrint(LOGC_DBG, "REPLICATORS ERROR: requested=%i replicators=%i\n", s_requested, registered);
    GUARD_LEAVE
}
