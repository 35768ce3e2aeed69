// STUB: to be written (edit item).
#include "Wui/WUIItemEdit.h"

CLASS_DEFINE(cWUIItemEdit, cWUIItem);

cWUIItemEdit::cWUIItemEdit() : m_edit(NULL) {}
cWUIItemEdit::~cWUIItemEdit() {}
void cWUIItemEdit::SetText(int, const char *) {}
const char *cWUIItemEdit::GetText(int) { return NULL; }
int cWUIItemEdit::Build() { return 0; }
void cWUIItemEdit::Draw() {}
