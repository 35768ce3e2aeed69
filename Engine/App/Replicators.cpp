// The classes both programs contain, and the check that all of them are
// registered.
//
// The window classes are registered here, after the core classes, so that
// their ids (6..11) follow the core's (0..5). CompileReplicators, called by
// WinMain, refers to every class: this keeps the linker from dropping any of
// them from the static engine libraries.
#include "Common/Class.h"
#include "Common/Res.h"
#include "Common/Render.h"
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

static void RegisterWindowClasses()
{
    ClassRegisterCore();
    ClassRegisterList(s_windowclasses, (int)(sizeof s_windowclasses / sizeof s_windowclasses[0]));
}

// Runs before WinMain.
static struct cWindowClassesInit {
    cWindowClassesInit() { RegisterWindowClasses(); }
} s_windowclassesinit;

static int s_repsum;          // sum of the ids referred to; serves no other purpose
static int s_requested;   // classes the program asked for

void CompileReplicators()
{
    GUARD_ENTER("CompileReplicators")
    static const cRepClass *const all[] = {
        &cClass::m_rep, &cRes::m_rep,
        &cTexture::m_rep, &cTextureS::m_rep, &cShader::m_rep, &cShaderG::m_rep,
        &cWnd::m_rep, &cWndDlg::m_rep, &cResBitmap::m_rep, &cResFont::m_rep,
        &cWUIItem::m_rep, &cWUIItemEdit::m_rep,
    };
    const int count = (int)(sizeof all / sizeof all[0]);
    for (int i = 0; i < count; i++) s_repsum += all[i]->m_id;
    s_requested += count;

    int registered = cRepClass::Count();
    if (registered == s_requested)
        LogPrint(LOGC_DBG, "REPLICATORS OK: registered=%i\n", registered);
    else
        LogPrint(LOGC_DBG, "REPLICATORS ERROR: requested=%i replicators=%i\n", s_requested, registered);
    GUARD_LEAVE
}
