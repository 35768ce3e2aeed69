// STUB: to be written (bitmaps and fonts).
#include "Wui/WUIResource.h"

CLASS_DEFINE(cResBitmap, cRes);
CLASS_DEFINE(cResFont, cRes);

cWUIResource *cWUIResource::m_wuiresource = NULL;

cResBitmap::cResBitmap() : m_hdc(NULL), m_hbitmap(NULL), m_width(0), m_height(0), m_oldbitmap(NULL) {}
cResBitmap::~cResBitmap() {}
int cResBitmap::Create(const char *) { return 0; }
COLORREF cResBitmap::GetPixel(int, int) { return 0; }
COLORREF cResBitmap::SetPixel(int, int, COLORREF) { return 0; }
cResFont::cResFont() : m_hfont(NULL), m_width(0), m_height(0), m_style(0) {}
cResFont::~cResFont() {}
int cResFont::Create(const char *, int, int, int) { return 0; }
cWUIResource::cWUIResource() { for (int i = 0; i < WUI_CURSORS; i++) m_cursor[i] = NULL; }
cWUIResource::~cWUIResource() {}
int cWUIResource::LoadBitmap(const char *) { return -1; }
int cWUIResource::CreateFont(const char *, int, int, int) { return -1; }
cResBitmap *cWUIResource::GetBitmap(int) { return NULL; }
cResFont *cWUIResource::GetFont(int) { return NULL; }
int InitWUIResource() { return 0; }
void DoneWUIResource() {}
