// The classes of the engine core, in registration order: their ids come
// first. The window classes follow them; see the application frame's list.
#include "Common/Class.h"
#include "Common/Res.h"
#include "Common/Render.h"

cRepClass *const g_coreclasses[] = {
    &cClass::m_rep,
    &cRes::m_rep,
    &cTexture::m_rep,
    &cTextureS::m_rep,
    &cShader::m_rep,
    &cShaderG::m_rep,
};
const int g_coreclasscount = (int)(sizeof g_coreclasses / sizeof g_coreclasses[0]);

void ClassRegisterCore()
{
    static int registered = 0;
    if (registered) return;
    registered = 1;
    ClassRegisterList(g_coreclasses, g_coreclasscount);
}

// Fills the table before main; lookups call ClassRegisterCore again so that
// no static initialiser of another file can see an empty table.
static struct cCoreClassesInit {
    cCoreClassesInit() { ClassRegisterCore(); }
} s_coreclassesinit;
