#include "Wui/Wnd.h"

CLASS_DEFINE(cWnd, cClass);
