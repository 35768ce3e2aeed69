#include "WUIItemEdit.h"

CLASS_DEFINE(cWUIItemEdit, cWUIItem);
