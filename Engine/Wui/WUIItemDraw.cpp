// STUB: to be written (item drawing).
#include "Wui/WUIItem.h"

void cWUIItem::Draw() {}
void cWUIItem::DrawRect() {}
void cWUIItem::DrawColor() {}
void cWUIItem::DrawGradient() {}
void cWUIItem::DrawImg() {}
void cWUIItem::DrawImg9() {}
void cWUIItem::DrawText() {}
void cWUIItem::DrawButton() {}
