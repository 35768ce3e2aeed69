#include "WUIItem.h"

CLASS_DEFINE(cWUIItem, cClass);
