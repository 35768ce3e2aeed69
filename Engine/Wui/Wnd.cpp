#include "Wnd.h"

CLASS_DEFINE(cWnd, cClass);
