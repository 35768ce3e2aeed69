// The classes of the engine core, in registration order (ids 0..5).
// The window classes follow them; see the application frame's list.
#include "Class.h"
#include "Res.h"
#include "Render.h"

void ClassRegisterCore()
{
    static int registered = 0;
    if (registered) return;
    registered = 1;
    static cRepClass *const core[] = {
        &cClass::m_rep,
        &cRes::m_rep,
        &cTexture::m_rep,
        &cTextureS::m_rep,
        &cShader::m_rep,
        &cShaderG::m_rep,
    };
    ClassRegisterList(core, (int)(sizeof core / sizeof core[0]));
}

// Fills the table before main; lookups call ClassRegisterCore again so that
// no static initialiser of another file can see an empty table.
static struct cCoreClassesInit {
    cCoreClassesInit() { ClassRegisterCore(); }
} s_coreclassesinit;
