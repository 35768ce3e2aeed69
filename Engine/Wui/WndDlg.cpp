// STUB: to be written (dialog window).
#include "Wui/WndDlg.h"
#include "Wui/WUIItem.h"
#include "Wui/WUIScript.h"

CLASS_DEFINE(cWndDlg, cWnd);

HDC g_drawdc = NULL;
WndDlgCmdFn g_dlgcmd = WUIScriptDo;

cWndDlg::cWndDlg() : m_bkdc(NULL), m_itemcount(0), m_capture(-1), m_cmd(NULL)
{
    for (int i = 0; i < MAX_WUIITEMS; i++) m_item[i] = NULL;
    m_capturepos.x = m_capturepos.y = 0;
}
cWndDlg::~cWndDlg() {}
LRESULT cWndDlg::WndProc(UINT m, WPARAM w, LPARAM l) { return cWnd::WndProc(m, w, l); }
int cWndDlg::OnHWndPaint(WPARAM) { return 0; }
int cWndDlg::OnHWndSize(int, int, int) { return 0; }
int cWndDlg::OnHWndLButtonDown(int, int, int) { return 0; }
int cWndDlg::OnHWndLButtonUp(int, int, int) { return 0; }
int cWndDlg::OnHWndMouseMove(int, int, int) { return 0; }
int cWndDlg::CreateDlg(const char *, DWORD, int, int, int, int, cWnd *) { return 0; }
void cWndDlg::Update() {}
void cWndDlg::Draw(HDC) {}
int cWndDlg::AddItem(cWUIItem *) { return -1; }
void cWndDlg::CreateBKDC() {}
void cWndDlg::DestroyBKDC() {}
void cWndDlg::PageClear() {}
void cWndDlg::SetCapture(int index) { m_capture = index; }
void cWndDlg::UpdateCapture(int, int) {}
void cWndDlg::SetCmd(const char *) {}
int cWndDlg::DlgSetRgn(const char *, COLORREF) { return 0; }
void cWndDlg::SetCursorIdx(int) {}
void cWndDlg::RunCmd() {}
int cWndDlg::ItemInside(int, int, int) { return 0; }
cWndDlg *DlgNew() { return NULL; }
cWndDlg *DlgFind(HWND) { return NULL; }
