#include "Wui/WUIResource.h"

CLASS_DEFINE(cResBitmap, cRes);
CLASS_DEFINE(cResFont, cRes);
