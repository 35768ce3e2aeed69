#include "Wui/WUIItem.h"

CLASS_DEFINE(cWUIItem, cClass);
