#include "Wui/WUIItemEdit.h"

CLASS_DEFINE(cWUIItemEdit, cWUIItem);
