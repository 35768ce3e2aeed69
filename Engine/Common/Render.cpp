/*
 * Defines replicators for the four render classes, each naming its parent.
 */
#include "Common/Render.h"

CLASS_DEFINE(cTexture, cRes);
CLASS_DEFINE(cTextureS, cTexture);
CLASS_DEFINE(cShader, cRes);
CLASS_DEFINE(cShaderG, cShader);
