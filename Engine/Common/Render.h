// The resource classes of the rendering subsystem. Only their registration
// lives in the engine core; the renderer gives them their content.
#pragma once

#include "Common/Res.h"

class cTexture : public cRes {
    CLASS_DECLARE(cTexture)
};

class cTextureS : public cTexture {
    CLASS_DECLARE(cTextureS)
};

class cShader : public cRes {
    CLASS_DECLARE(cShader)
};

class cShaderG : public cShader {
    CLASS_DECLARE(cShaderG)
};
